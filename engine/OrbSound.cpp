/*
 * Runs one sound through at most one runtime channel. Loading stops and clears the previous state,
 * play and resume open a channel through startFrom, and stop or the end of an unlooped pass leads
 * to onSoundComplete. The sign of _position steers the calls: zero lets update work, a positive
 * value is a point to resume from, and a negative one makes play return at once. Each update folds
 * distance and fade into _volumeAdjust, which updateTransform multiplies into the volume sent to
 * the channel.
 */
#include "engine/OrbSound.h"

#include <algorithm>
#include <cmath>

#include "engine/OrbG.h"
#include "engine/OrbObject.h"
#include "runtime/events/Event.h"

namespace {

// A looped sound plays this many passes; after the last it falls silent.
constexpr int kLoopRepeats = 9999;

}  // namespace

OrbSound::OrbSound() {
  reset();
  exists = false;
}

OrbSound::~OrbSound() {
  // Stops the channel directly, because stop() would go through onSoundComplete and could run
  // destroy.
  if (_channel) _channel->stop();
  dropChannel();
}

void OrbSound::reset() {
  x = y = 0;
  survive = false;
  name.reset();
  artist.reset();
  amplitude = amplitudeLeft = amplitudeRight = 0;
  autoDestroy = false;
  _sound.reset();
  dropChannel();
  _transform = rt::SoundTransform{1, 0};
  _position = 0;
  _volume = 1;
  _volumeAdjust = 1;
  _looped = false;
  _target.reset();
  _radius = 0;
  _pan = false;
  _fadeOutTimer = _fadeOutTotal = 0;
  _pauseOnFadeOut = false;
  _fadeInTimer = _fadeInTotal = 0;
  alive = true;
  active = false;
  visible = false;
}

OrbSound& OrbSound::loadEmbedded(const std::string& soundClass, bool looped) {
  // Must come before reset, which only lets go of the channel and would leave it sounding.
  stop();
  reset();
  _sound = rt::Sound::embedded(soundClass);
  _looped = looped;
  updateTransform();
  exists = true;
  return *this;
}

OrbSound& OrbSound::loadStream(const std::string&, bool looped) {
  stop();
  reset();
  _looped = looped;
  updateTransform();
  exists = true;
  return *this;
}

OrbSound& OrbSound::proximity(double px, double py, const std::shared_ptr<OrbObject>& target,
                              double radius, bool pan) {
  x = px;
  y = py;
  _target = target;
  _radius = radius;
  _pan = pan;
  return *this;
}

void OrbSound::play(bool forceRestart) {
  if (_position < 0) return;
  if (forceRestart) {
    // stop() destroys a sound whose autoDestroy is set, so the flag is lifted for the restart and
    // then put back.
    const bool destroyAfter = autoDestroy;
    autoDestroy = false;
    stop();
    autoDestroy = destroyAfter;
  }
  // One channel at most: a channel left running here could never be stopped again.
  if (!_channel) {
    // From zero the runtime repeats the sound itself; from a later point the remainder plays once,
    // and onLoopComplete then begins the repeated run from zero.
    if (_position == 0 && _looped)
      startFrom(0, kLoopRepeats, OnComplete::Nothing);
    else
      startFrom(_position, 0, _looped ? OnComplete::Loop : OnComplete::End);
  }
  active = _channel != nullptr;
  _position = 0;
}

void OrbSound::resume() {
  if (_position <= 0 || _channel) return;
  startFrom(_position, 0, _looped ? OnComplete::Loop : OnComplete::End);
  active = _channel != nullptr;
  // Playing again: the next updates apply the volume, and a later play() is not a second start.
  if (_channel) _position = 0;
}

void OrbSound::pause() {
  if (!_channel) {
    _position = -1;
    return;
  }
  _position = _channel->position();
  _channel->stop();
  const double length = _sound ? _sound->length() : 0;
  // Brings the position back into a single pass: with a length of 3000, 7500 becomes 4500 and then
  // 1500.
  if (_looped && length > 0)
    while (_position >= length) _position -= length;
  // Zero would mean not paused, so resume would ignore it and update would carry on.
  if (_position <= 0) _position = 1;
  dropChannel();
  active = false;
}

void OrbSound::stop() {
  _position = 0;
  if (!_channel) return;
  _channel->stop();
  onSoundComplete();
}

void OrbSound::startFrom(double position, int loops, OnComplete onComplete) {
  _channel =
      _sound ? _sound->play(position, loops, _transform.value_or(rt::SoundTransform{})) : nullptr;
  if (!_channel) {
    exists = false;
    return;
  }
  if (onComplete == OnComplete::Nothing) return;
  const bool loop = onComplete == OnComplete::Loop;
  _completeListener =
      _channel->addEventListener(rt::Event::SOUND_COMPLETE, [this, loop](rt::Event&) {
        if (loop)
          onLoopComplete();
        else
          onSoundComplete();
      });
}

void OrbSound::dropChannel() {
  // The listener captures this, so it must not outlive the sound's hold on the channel.
  if (_channel && _completeListener) _channel->removeEventListener(_completeListener);
  _completeListener = 0;
  _channel.reset();
}

void OrbSound::onLoopComplete() {
  // play() starts nothing while a channel is held, so the finished one goes first.
  dropChannel();
  _position = 0;
  play();
}

void OrbSound::onSoundComplete() {
  dropChannel();
  active = false;
  if (autoDestroy) destroy();
}

void OrbSound::fadeOut(double seconds, bool pauseInstead) {
  _pauseOnFadeOut = pauseInstead;
  _fadeInTimer = 0;
  _fadeOutTimer = _fadeOutTotal = seconds;
}

void OrbSound::fadeIn(double seconds) {
  _fadeOutTimer = 0;
  _fadeInTimer = _fadeInTotal = seconds;
  play();
}

void OrbSound::volume(double value) {
  // std::clamp would let NaN through, hence the separate test.
  _volume = std::isnan(value) ? 0 : std::clamp(value, 0.0, 1.0);
  updateTransform();
}

void OrbSound::updateTransform() {
  if (!_transform) return;
  _transform->volume = (OrbG::mute ? 0 : 1) * OrbG::volume() * _volume * _volumeAdjust;
  if (_channel) _channel->setSoundTransform(*_transform);
}

double OrbSound::proximityFactor() {
  const auto target = _target.lock();
  if (!target) return 1;
  const double dx = target->x - x;
  const double dy = target->y - y;
  const double distance = std::sqrt(dx * dx + dy * dy);
  // Avoids dividing by a zero radius: the sound is then heard only with the target exactly on it.
  // Otherwise, for dx 30, dy 40 and radius 100, the distance is 50, the factor 0.5 and the pan
  // 0.3.
  if (_radius <= 0) return distance > 0 ? 0 : 1;
  if (_pan && _transform) _transform->pan = std::clamp(dx / _radius, -1.0, 1.0);
  return 1 - std::clamp(distance / _radius, 0.0, 1.0);
}

void OrbSound::update() {
  // While paused, the fade timers stand still too.
  if (_position != 0) return;
  const double near = proximityFactor();
  double fade = 1;
  if (_fadeOutTimer > 0) {
    _fadeOutTimer -= OrbG::elapsed;
    if (_fadeOutTimer <= 0) {
      if (_pauseOnFadeOut)
        pause();
      else
        stop();
    }
    fade = std::max(0.0, _fadeOutTimer / _fadeOutTotal);
  } else if (_fadeInTimer > 0) {
    _fadeInTimer -= OrbG::elapsed;
    fade = 1 - std::max(0.0, _fadeInTimer / _fadeInTotal);
  }
  // A sound that destroyed itself at the end of its fade has nothing left to update.
  if (!_transform) return;
  _volumeAdjust = near * fade;
  updateTransform();
  const double applied = _transform->volume;
  if (applied > 0 && _channel) {
    const rt::SoundChannel::Peaks peaks = _channel->peaks();
    amplitudeLeft = peaks.left / applied;
    amplitudeRight = peaks.right / applied;
    amplitude = (amplitudeLeft + amplitudeRight) / 2;
  }
}

void OrbSound::kill() {
  alive = false;
  exists = false;
  if (_channel) stop();
}

void OrbSound::destroy() {
  // With autoDestroy set, kill can re-enter destroy through stop. The nested call finds the
  // channel already dropped, so it ends there, and the resets below are harmless when repeated.
  kill();
  _transform.reset();
  _sound.reset();
  dropChannel();
  _target.reset();
  name.reset();
  artist.reset();
}
