#pragma once

#include <memory>
#include <string>

#include "runtime/movie/Movie.h"
#include "runtime/sound/SoundChannel.h"
#include "runtime/sound/SoundTransform.h"

namespace rt {

class DecodedSound;

// A sound of the movie that can be played any number of times, also at once. Making one
// costs nothing on the caller's thread: the samples are decoded in the background, once per
// embedded sound, and shared by every Sound made from it.
class Sound {
 public:
  explicit Sound(std::shared_ptr<const SoundAsset> asset);
  ~Sound();

  // The sound bound to the class name in the running movie; none when there is none.
  static std::shared_ptr<Sound> embedded(const std::string& className);

  // Milliseconds: sample count × 1000 / rate.
  double length() const;

  // Plays from startTime (ms) to the end, max(loops, 1) times, each repeat from startTime.
  // None when startTime is not before the end, when no player is running, or when the
  // output has no room for another voice.
  std::shared_ptr<SoundChannel> play(double startTime = 0, int loops = 0,
                                     const SoundTransform& transform = {});

 private:
  std::shared_ptr<const SoundAsset> asset_;
  std::shared_ptr<DecodedSound> decoded_;
};

}  // namespace rt
