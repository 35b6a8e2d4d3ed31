#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/OrbCallback.h"
#include "engine/OrbState.h"
#include "engine/system/SoundTray.h"
#include "engine/system/replay/OrbReplay.h"
#include "runtime/display/Sprite.h"
#include "runtime/events/EventDispatcher.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/events/MouseEvent.h"

class OrbDebugger;

// The root of the game content and its frame loop: real time is gathered in an accumulator
// (capped) and simulated in equal steps, then the frame is drawn once. It switches states at
// the start of a step, routes the stage's key, mouse and focus events, freezes while focus is
// lost, and shows the sound tray.
class OrbGame : public rt::Sprite {
 public:
  using StateClass = std::function<std::shared_ptr<OrbState>()>;
  template <class T>
  static StateClass stateClass() {
    return [] { return std::shared_ptr<OrbState>(std::make_shared<T>()); };
  }

  OrbGame(uint32_t gameSizeX, uint32_t gameSizeY, StateClass initialState, double zoom = 1,
          uint32_t gameFramerate = 60, uint32_t flashFramerate = 30, bool useSystemCursor = false);
  ~OrbGame() override;

  // The tray's beep and the focus screen's logo, as embedded class names.
  std::string SndBeep = "OrbGame_SndBeep";
  std::string ImgLogo = "OrbGame_ImgLogo";
  std::string junk = "OrbGame_junk";

  bool useSoundHotKeys = true;
  bool useSystemCursor;
  bool forceDebugger = false;

  // The game's state that outlives a restart, which a record carries so that its replay
  // starts from the same state in any process; none by default.
  virtual OrbReplay::StaticState staticState() const { return {}; }
  // Takes that state back from a record being played. It comes from a file: what does not
  // make sense is left as it is.
  virtual void restoreStaticState(const OrbReplay::StaticState&) {}

 protected:
  friend class OrbG;

  void create();
  void onEnterFrame();
  void step();
  void update();
  void timedUpdate();
  void timedDraw();
  void draw();
  void switchState();
  void onKeyUp(rt::KeyboardEvent& event);
  void onKeyDown(rt::KeyboardEvent& event);
  void onMouseDown(rt::MouseEvent& event);
  void onMouseUp(rt::MouseEvent& event);
  void onMouseWheel(rt::MouseEvent& event);
  void onFocusLost();
  void onFocus();
  void createSoundTray();
  void showSoundTray(bool silent = false);
  void updateSoundTray(double ms);
  void createFocusScreen();
  // The volume keys' action on the sound settings; false for any other key.
  bool applyVolumeKey(uint32_t keyCode);
  bool debuggerShows() const;
  // The recording and playback part of a step, before and after the state switch.
  void startRecordingOrReplay();
  void advanceInput();
  // During a replay, the mouse events that live input would have sent before this step.
  void replayMouseEvents();
  std::string replayedMouseEvents();
  void sendMouseEvent(const char* type);
  // The game objects hear the live mouse events the mouse state took.
  void forwardToGame(const rt::MouseEvent& event);
  // The game's random draws while a record is made or played: from the record's seed.
  static void drawFromRecord(std::optional<double> seed);
  // A live key or press during a replay with cancel keys: true when it ends the replay.
  bool replayCancelledBy(uint32_t keyCode, bool mouse);
  void endReplayThroughCallback();

  std::shared_ptr<OrbState> _state;
  std::shared_ptr<OrbState> _requestedState;
  bool _requestedReset = true;
  StateClass _iState;
  uint32_t _step = 0;
  uint32_t _maxAccumulation = 0;
  int32_t _accumulator = 0;
  uint32_t _total = 0;
  uint32_t _flashFramerate = 0;
  bool _lostFocus = false;
  std::shared_ptr<rt::Sprite> _mouse;
  std::shared_ptr<rt::Sprite> _focus;
  std::shared_ptr<SoundTray> _soundTray;
  std::shared_ptr<OrbDebugger> _debugger;
  bool _debuggerUp = false;

  OrbReplay _replay;
  bool _replayRequested = false;
  bool _recordingRequested = false;
  bool _replaying = false;
  bool _recording = false;
  std::optional<std::vector<std::string>> _replayCancelKeys;
  int32_t _replayTimer = 0;
  OrbCallback _replayCallback;
  // The mouse button as the last replayed step left it.
  int32_t _replayedButton = 0;
  bool _drawnSinceStep = false;

 private:
  void listenOnStage();
  void forgetStage();

  rt::EventDispatcher::ListenerId _createListener = 0;
  rt::EventDispatcher::ListenerId _frameListener = 0;
  // Listeners on the stage, removed when the game goes away.
  std::weak_ptr<rt::DisplayObject> _listenedStage;
  std::vector<rt::EventDispatcher::ListenerId> _stageListeners;
};
