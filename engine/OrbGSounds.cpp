// The sound part of OrbG: the global volume and mute, the sound group and the music slot.

#include <algorithm>
#include <cmath>

#include "engine/OrbG.h"
#include "engine/OrbGroup.h"
#include "engine/OrbSound.h"

std::shared_ptr<OrbSound> OrbG::music;

void OrbG::volume(double value) {
  // NaN is caught first because clamp would let it through. While muted the handler hears 0, but
  // _volume keeps the real value for when the mute ends.
  _volume = std::isnan(value) ? 0 : std::clamp(value, 0.0, 1.0);
  if (volumeHandler) volumeHandler(mute ? 0 : _volume);
}

// An embedded class wins over a URL when both are given. The sound comes from the group through
// recycle, so callers must expect null both when no source is given and when the group yields no
// sound.
std::shared_ptr<OrbSound> OrbG::loadSound(std::optional<std::string> soundClass, double volume,
                                          bool looped, bool autoPlay,
                                          std::optional<std::string> url) {
  if (!soundClass && !url) {
    log("WARNING: OrbG.loadSound() requires either\nan embedded sound or a URL to work.");
    return nullptr;
  }
  if (!sounds) sounds = std::make_shared<OrbGroup>();
  auto sound = sounds->recycle<OrbSound>();
  if (!sound) return nullptr;
  if (soundClass)
    sound->loadEmbedded(*soundClass, looped);
  else
    sound->loadStream(*url, looped);
  sound->volume(volume);
  if (autoPlay) sound->play();
  return sound;
}

std::shared_ptr<OrbSound> OrbG::play(const std::string& soundClass, double volume, bool looped) {
  return loadSound(soundClass, volume, looped, true);
}

std::shared_ptr<OrbSound> OrbG::stream(const std::string& url, double volume, bool looped) {
  return loadSound(std::nullopt, volume, looped, true, url);
}

// One music object is reused for each track and stopped first if it is still active. Setting
// survive lets it play on through a state switch, where destroySounds is called without force.
void OrbG::playMusic(const std::string& soundClass, double volume) {
  if (!music)
    music = std::make_shared<OrbSound>();
  else if (music->active)
    music->stop();
  music->loadEmbedded(soundClass, true);
  music->volume(volume);
  music->survive = true;
  music->play();
}

namespace {

// Each existing OrbSound member of the group, by slot.
template <class F>
void forEachSound(const OrbGroup& group, F f) {
  // Both bounds are needed: length says how many slots are in use, and the vector may hold fewer.
  for (uint32_t i = 0; i < group.length && i < group.members.size(); ++i) {
    const auto sound = std::dynamic_pointer_cast<OrbSound>(group.members[i]);
    if (sound && sound->exists) f(*sound);
  }
}

}  // namespace

// The music is not a member of the sound group, so each pass over the sounds handles it
// separately.
void OrbG::updateSounds() {
  if (music && music->exists && music->active) music->update();
  if (sounds && sounds->active) sounds->update();
}

void OrbG::pauseSounds() {
  if (music && music->exists && music->active) music->pause();
  if (sounds)
    forEachSound(*sounds, [](OrbSound& s) {
      if (s.active) s.pause();
    });
}

void OrbG::resumeSounds() {
  if (music && music->exists) music->play();
  if (sounds) forEachSound(*sounds, [](OrbSound& s) { s.resume(); });
}

// With force, even sounds marked survive are destroyed. The music slot is emptied, so the next
// playMusic builds a new object, while group members keep their slots. Unlike forEachSound, this
// loop also reaches sounds that do not exist.
void OrbG::destroySounds(bool force) {
  if (music && (force || !music->survive)) {
    music->destroy();
    music.reset();
  }
  if (!sounds) return;
  for (uint32_t i = 0; i < sounds->length && i < sounds->members.size(); ++i) {
    const auto sound = std::dynamic_pointer_cast<OrbSound>(sounds->members[i]);
    if (sound && (force || !sound->survive)) sound->destroy();
  }
}
