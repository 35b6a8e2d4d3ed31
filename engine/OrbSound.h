#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/OrbBasic.h"
#include "runtime/events/EventDispatcher.h"
#include "runtime/sound/Sound.h"
#include "runtime/sound/SoundChannel.h"
#include "runtime/sound/SoundTransform.h"

class OrbObject;

// One playable sound under the global volume and mute: load, play (once or looped), pause
// and resume from the position, stop, fades, and a per-step volume update. Never drawn. A
// sound is playing while it holds a channel; a destroyed sound can be loaded again.
class OrbSound : public OrbBasic {
 public:
  OrbSound();
  ~OrbSound() override;

  double x = 0;
  double y = 0;
  // Outlives state switches (OrbG::destroySounds without force).
  bool survive = false;
  std::optional<std::string> name;
  std::optional<std::string> artist;
  // The channel's peaks divided by the applied volume; amplitude is their mean.
  double amplitude = 0;
  double amplitudeLeft = 0;
  double amplitudeRight = 0;
  // Destroy on reaching the end or on stop. Loads reset it.
  bool autoDestroy = false;

  // Rebuilds every field, then binds the embedded sound class; nothing plays yet.
  OrbSound& loadEmbedded(const std::string& soundClass, bool looped = false);
  // The runtime cannot fetch sounds from URLs: the sound loads, but playing it gives no
  // channel, so it stops existing at the first play.
  OrbSound& loadStream(const std::string& url, bool looped = false);
  // The target's distance sets the volume: full at the sound, silent at the radius or beyond.
  OrbSound& proximity(double x, double y, const std::shared_ptr<OrbObject>& target, double radius,
                      bool pan = true);
  // Ignored while already playing, unless forced (which restarts from the beginning), and
  // ignored after a pause that found nothing playing, until stop or a new load.
  void play(bool forceRestart = false);
  void resume();
  void pause();
  void stop();
  void fadeOut(double seconds, bool pauseInstead = false);
  void fadeIn(double seconds);
  double volume() const { return _volume; }
  void volume(double value);
  double getActualVolume() const { return _volume * _volumeAdjust; }
  // Mute × global volume × own volume × fade and proximity, handed to the channel.
  void updateTransform();

  void update() override;
  void kill() override;
  void destroy() override;

  bool playing() const { return _channel != nullptr; }
  // Milliseconds to resume from; 0 when not paused, −1 after a pause with nothing playing.
  double pausedPosition() const { return _position; }
  const rt::SoundChannel* channel() const { return _channel.get(); }
  const std::optional<rt::SoundTransform>& transform() const { return _transform; }

 protected:
  enum class OnComplete { Nothing, Loop, End };

  void reset();
  // Asks the runtime for a channel; none makes the sound stop existing.
  void startFrom(double position, int loops, OnComplete onComplete);
  void dropChannel();
  void onLoopComplete();
  void onSoundComplete();
  // The volume factor from the target's distance; sets the pan when panning.
  double proximityFactor();

  std::shared_ptr<rt::Sound> _sound;
  std::shared_ptr<rt::SoundChannel> _channel;
  rt::EventDispatcher::ListenerId _completeListener = 0;
  std::optional<rt::SoundTransform> _transform;
  double _position = 0;
  double _volume = 1;
  double _volumeAdjust = 1;
  bool _looped = false;
  std::weak_ptr<OrbObject> _target;
  double _radius = 0;
  bool _pan = false;
  double _fadeOutTimer = 0;
  double _fadeOutTotal = 0;
  bool _pauseOnFadeOut = false;
  double _fadeInTimer = 0;
  double _fadeInTotal = 0;
};
