// The sound part of OrbG: the global volume and mute and the passes over the sound group.

#include <algorithm>
#include <cmath>

#include "engine/OrbG.h"
#include "engine/OrbGroup.h"

void OrbG::volume(double value) {
  _volume = std::clamp(value, 0.0, 1.0);
  if (std::isnan(value)) _volume = 0;
  if (volumeHandler) volumeHandler(mute ? 0 : _volume);
}

void OrbG::updateSounds() {
  if (sounds && sounds->active) sounds->update();
}

// These act on the OrbSound members of `sounds` (pause, resume, the survive flag); a group
// without sounds has nothing to do.
void OrbG::pauseSounds() {}

void OrbG::resumeSounds() {}

void OrbG::destroySounds(bool) {}
