#pragma once

namespace rt {

// How loud a channel plays and where it sits between the speakers: volume 0..1, pan from
// -1 (left only) through 0 (both at full level) to 1 (right only).
struct SoundTransform {
  double volume = 1;
  double pan = 0;

  // The level of each speaker: panning one way only attenuates the other side.
  double leftGain() const;
  double rightGain() const;
};

}  // namespace rt
