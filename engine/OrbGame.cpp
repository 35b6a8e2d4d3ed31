/*
 * Runs the game in two stages: the constructor registers it with OrbG, and create() finishes the
 * setup once a stage is there, then hands over to onEnterFrame. Each step settles resets,
 * recording or replay requests and the state switch before it reads input and updates, so a new
 * state starts with its random stream already chosen. Stage events pass the debugger first, then
 * the replay checks, and only then reach OrbG's keys and mouse. The flags _recording and
 * _replaying decide whether input is live, noted or taken from the record.
 */
#include "engine/OrbGame.h"

#include <cmath>
#include <cstring>
#include <string>
#include <utility>

#include "engine/OrbCamera.h"
#include "engine/OrbG.h"
#include "engine/OrbSound.h"
#include "engine/OrbU.h"
#include "engine/plugin/TimerManager.h"
#include "engine/system/debug/OrbDebugger.h"
#include "engine/system/input/Keyboard.h"
#include "engine/system/input/Mouse.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Stage.h"
#include "runtime/events/Mouse.h"
#include "runtime/player/Player.h"
#include "runtime/values/Keyboard.h"
#include "runtime/values/Random.h"
#include "runtime/values/Timer.h"

namespace {

using Key = rt::Keyboard;

constexpr uint32_t kDebuggerKeys[] = {Key::BACKQUOTE, Key::BACKSLASH};
constexpr uint32_t kMuteKeys[] = {Key::digit(0), Key::numpad(0)};
constexpr uint32_t kVolumeDownKeys[] = {Key::MINUS, Key::NUMPAD_SUBTRACT};
constexpr uint32_t kVolumeUpKeys[] = {Key::EQUAL, Key::NUMPAD_ADD};
constexpr double kLostFocusFrameRate = 10;

template <size_t N>
bool isOneOf(uint32_t code, const uint32_t (&codes)[N]) {
  for (uint32_t c : codes)
    if (c == code) return true;
  return false;
}

}  // namespace

OrbGame::OrbGame(uint32_t gameSizeX, uint32_t gameSizeY, StateClass initialState, double zoom,
                 uint32_t gameFramerate, uint32_t flashFramerate, bool systemCursor)
    : useSystemCursor(systemCursor),
      _iState(std::move(initialState)),
      _mouse(rt::Sprite::create()),
      _focus(rt::Sprite::create()),
      _soundTray(std::make_shared<SoundTray>()) {
  _focus->visible = false;
  OrbG::init(this, gameSizeX, gameSizeY, zoom);
  OrbG::framerate(gameFramerate);
  OrbG::flashFramerate(flashFramerate);
  // Seeded after the framerate calls with exactly one step, so the first frame with any elapsed
  // time simulates: with a step of 16, 1 ms gives 17, which is over 16.
  _accumulator = int32_t(_step);
  _total = 0;
  if (!useSystemCursor) rt::Mouse::hide();
  // There may be no stage during construction, so setup waits for a frame event.
  _createListener = addEventListener(rt::Event::ENTER_FRAME, [this](rt::Event&) { create(); });
}

// The stage listeners capture this and must go first. If another game has since taken OrbG::_game,
// the shared random stream and sounds belong to it and are left alone.
OrbGame::~OrbGame() {
  forgetStage();
  if (_state) _state->destroy();
  if (OrbG::_game != this) return;
  if (_recording || _replaying) drawFromRecord(std::nullopt);
  OrbG::destroySounds(true);
  OrbG::_game = nullptr;
}

void OrbGame::forgetStage() {
  // The stage may be gone already; the ids are then simply dropped.
  const auto stage = _listenedStage.lock();
  if (stage)
    for (auto id : _stageListeners) stage->removeEventListener(id);
  _stageListeners.clear();
  _listenedStage.reset();
}

void OrbGame::create() {
  rt::Stage* s = stage();
  // The listener stays in place, so the next frame tries again.
  if (s == nullptr) return;
  removeEventListener(_createListener);
  // Time starts counting here, so the wait for the stage is not simulated.
  _total = uint32_t(rt::getTimer());
  s->scaleMode = "noScale";
  s->align = "TL";
  s->setFrameRate(_flashFramerate);
  listenOnStage();
  // The pointer goes in before the debugger, sound tray and focus screen. Cameras are inserted at
  // its index, so all of these stay above the game picture.
  addChild(_mouse);
  if (OrbG::debug || forceDebugger) {
    _debugger = std::make_shared<OrbDebugger>(OrbG::width * OrbCamera::defaultZoom,
                                              OrbG::height * OrbCamera::defaultZoom);
    addChild(_debugger);
    _debugger->listenOn(*s);
  }
  createSoundTray();
  createFocusScreen();
  _frameListener = addEventListener(rt::Event::ENTER_FRAME, [this](rt::Event&) { onEnterFrame(); });
}

// Needs a stage, which create() has checked. The ids are kept so that forgetStage can remove each
// listener.
void OrbGame::listenOnStage() {
  rt::Stage* s = stage();
  _listenedStage = s->weak_from_this();
  using rt::KeyboardEvent;
  using rt::MouseEvent;
  _stageListeners = {
      s->on<MouseEvent>(MouseEvent::MOUSE_DOWN, [this](MouseEvent& e) { onMouseDown(e); }),
      s->on<MouseEvent>(MouseEvent::MOUSE_UP, [this](MouseEvent& e) { onMouseUp(e); }),
      s->on<MouseEvent>(MouseEvent::MOUSE_WHEEL, [this](MouseEvent& e) { onMouseWheel(e); }),
      s->on<KeyboardEvent>(KeyboardEvent::KEY_DOWN, [this](KeyboardEvent& e) { onKeyDown(e); }),
      s->on<KeyboardEvent>(KeyboardEvent::KEY_UP, [this](KeyboardEvent& e) { onKeyUp(e); }),
      s->addEventListener(rt::Event::DEACTIVATE, [this](rt::Event&) { onFocusLost(); }),
      s->addEventListener(rt::Event::ACTIVATE, [this](rt::Event&) { onFocus(); }),
  };
}

void OrbGame::onEnterFrame() {
  const auto now = uint32_t(rt::getTimer());
  // Unsigned subtraction stays right when the timer wraps: from 4294967290 to 5 gives 11.
  const uint32_t elapsedMs = now - _total;
  _total = now;
  updateSoundTray(elapsedMs);
  // _total has already moved on, so time spent without focus is never caught up; only the sound
  // tray keeps running.
  if (_lostFocus) return;
  if (_debugger && _debugger->vcr->paused) {
    // Paused time is not kept: the accumulator goes on from where it stood.
    if (_debugger->vcr->stepRequested) {
      _debugger->vcr->stepRequested = false;
      step();
    }
  } else {
    _accumulator += int32_t(elapsedMs);
    // The cap limits the catch-up after a long frame. With a step of 16 and a cap of 40, a 500 ms
    // frame leaves 40, which runs two steps and keeps 8.
    if (_accumulator > int32_t(_maxAccumulation)) _accumulator = int32_t(_maxAccumulation);
    // _step must be above 0 or this loop would not end. A remainder of exactly one step waits for
    // the next frame.
    while (_accumulator > int32_t(_step)) {
      step();
      _accumulator -= int32_t(_step);
    }
  }
  OrbBasic::_VISIBLECOUNT = 0;
  timedDraw();
  if (debuggerShows()) _debugger->reportFrame(elapsedMs, OrbBasic::_VISIBLECOUNT);
}

void OrbGame::step() {
  // Comes before any switch or input, since live mouse events also arrive between steps.
  if (_replaying) replayMouseEvents();
  if (_requestedReset) {
    _requestedReset = false;
    // The factory builds a new object, so the comparison below sees a change and a reset restarts
    // even the same kind of state.
    _requestedState = _iState ? _iState() : nullptr;
    _replayTimer = 0;
    _replayCancelKeys.reset();
    OrbG::reset();
  }
  // Must come before switchState, so that the new state's create() already draws from the record's
  // seed.
  startRecordingOrReplay();
  if (_state != _requestedState) switchState();
  OrbBasic::_ACTIVECOUNT = 0;
  advanceInput();
  if (_recording) {
    _replay.recordFrame();
    if (_debugger) _debugger->vcr->updateRuntime(_step);
  }
  // Cleared only after input and recordFrame, so the letters gathered since the last step are
  // still there for them.
  if (OrbG::mouse) OrbG::mouse->heard.clear();
  timedUpdate();
  _drawnSinceStep = false;
  // Wheel movement is visible to one update only; without this, one turn would count again in each
  // later step.
  if (OrbG::mouse) OrbG::mouse->wheel = 0;
  if (debuggerShows()) _debugger->reportStep(OrbBasic::_ACTIVECOUNT);
}

// If both are requested, recording goes first and the replay request stays set for the next step.
void OrbGame::startRecordingOrReplay() {
  if (_recordingRequested) {
    _recordingRequested = false;
    _replay.create(OrbG::globalSeed);
    _replay.staticState = staticState();
    if (OrbG::mouse) _replay.startPointer = OrbG::mouse->startRecord();
    drawFromRecord(_replay.seed);
    _recording = true;
    if (_debugger) _debugger->vcr->recording();
    OrbG::log("ORBWICK: starting new orbwick gameplay record.");
  } else if (_replayRequested) {
    _replayRequested = false;
    _replay.rewind();
    OrbG::globalSeed = _replay.seed;
    restoreStaticState(_replay.staticState);
    if (_replay.startPointer && OrbG::mouse) OrbG::mouse->playback(*_replay.startPointer);
    _replayedButton = 0;
    drawFromRecord(_replay.seed);
    if (_debugger) _debugger->vcr->playing();
    _replaying = true;
  }
}

void OrbGame::drawFromRecord(std::optional<double> seed) {
  if (!seed) {
    rt::Random::setStream(std::nullopt);
    return;
  }
  // The seed's bits, every one of them: two seeds that differ anywhere draw apart.
  uint64_t bits = 0;
  std::memcpy(&bits, &*seed, sizeof bits);
  rt::Random::setStream(bits);
}

// Gives the coming step's events as letters in order, d for a press and u for a release. In older
// records, a button held before (1) and just pressed now (2) gives "ud"; one that was up (0) and
// is just released now (-1) gives "du".
std::string OrbGame::replayedMouseEvents() {
  const auto upcoming = _replay.upcomingMouse();
  // Records that note their length note the mouse events too.
  if (_replay.length > 0) return upcoming ? upcoming->events : "";
  // Older records: the events follow from the button states, as far as those tell. A press
  // shows as just pressed (2), a release as just released (−1); one the state alone cannot
  // show (a release right before a press, or a press right before a release) came first.
  const int32_t next = upcoming ? upcoming->button : 0;
  const int32_t before = std::exchange(_replayedButton, next);
  if (next == 2) return before > 0 ? "ud" : "d";
  if (next == -1) return before <= 0 ? "du" : "u";
  return "";
}

void OrbGame::replayMouseEvents() {
  const std::string events = replayedMouseEvents();
  if (events.empty()) return;
  // Live events come after a frame is drawn, and the crowds test their people as drawn.
  if (!_drawnSinceStep) draw();
  for (char event : events)
    sendMouseEvent(event == 'd' ? rt::MouseEvent::MOUSE_DOWN : rt::MouseEvent::MOUSE_UP);
}

// Dispatches straight to the game's listeners, without touching the mouse's button state or heard.
// The position is read before advanceInput moves the replay on.
void OrbGame::sendMouseEvent(const char* type) {
  if (!OrbG::mouse) return;
  const OrbPoint& pointer = OrbG::mouse->globalPosition();
  rt::MouseEvent event(type, true, pointer.x, pointer.y);
  OrbG::mouse->events.dispatchEvent(event);
}

void OrbGame::advanceInput() {
  if (!_replaying) {
    OrbG::updateInput();
    return;
  }
  _replay.playNextFrame();
  // Counts milliseconds of simulated time; 0 means no limit. With 40 left and a step of 16 it goes
  // 24, 8, -8, and the replay ends on the third step.
  if (_replayTimer > 0) {
    _replayTimer -= int32_t(_step);
    if (_replayTimer <= 0) endReplayThroughCallback();
  }
  // _replaying is tested again because the time limit above may just have ended the replay.
  if (_replaying && _replay.finished) {
    OrbG::stopReplay();
    if (_replayCallback) {
      // Moved out and cleared before the call, so a callback that sets a new one does not lose it.
      const OrbCallback callback = std::move(_replayCallback);
      _replayCallback = nullptr;
      callback();
    }
  }
  if (_debugger) _debugger->vcr->updateRuntime(_step);
}

// With a callback set, only the callback runs here, and what becomes of the replay is left to it;
// without one the replay is stopped.
void OrbGame::endReplayThroughCallback() {
  if (!_replayCallback) {
    OrbG::stopReplay();
    return;
  }
  // Forgotten before the call, which may well start another replay with a new callback.
  const OrbCallback callback = std::move(_replayCallback);
  _replayCallback = nullptr;
  callback();
}

// The cancel list must be set, which both callers check. "ANY" matches keys and presses alike,
// "MOUSE" presses only.
bool OrbGame::replayCancelledBy(uint32_t keyCode, bool mouse) {
  for (const auto& key : *_replayCancelKeys) {
    const bool matches =
        key == "ANY" || (mouse && key == "MOUSE") ||
        (!mouse && OrbG::keys && OrbG::keys->getKeyCode(key) == int32_t(keyCode) && key != "MOUSE");
    if (matches) {
      endReplayThroughCallback();
      // Leaves the loop at once, since the callback may have replaced the list being walked.
      return true;
    }
  }
  return false;
}

void OrbGame::update() {
  // Seconds of game time per step: 20 ms at a time scale of 0.5 gives 0.01.
  OrbG::elapsed = OrbG::timeScale * (_step / 1000.0);
  OrbG::updateSounds();
  OrbG::updatePlugins();
  if (_state) _state->update();
  // Last, so cameras see the objects where this step left them.
  OrbG::updateCameras();
}

void OrbGame::timedUpdate() {
  const int64_t start = rt::getTimer();
  update();
  if (debuggerShows()) _debugger->reportUpdate(uint32_t(rt::getTimer() - start));
}

void OrbGame::timedDraw() {
  const int64_t start = rt::getTimer();
  draw();
  if (debuggerShows()) _debugger->reportDraw(uint32_t(rt::getTimer() - start));
}

// The old state's surroundings are cleared before it is destroyed, and a fresh main camera exists
// before the new state's create() runs. Sounds marked survive carry over.
void OrbGame::switchState() {
  OrbG::resetCameras();
  OrbG::resetInput();
  OrbG::destroySounds();
  OrbG::clearBitmapCache();
  if (_debugger) _debugger->watch->removeAll();
  if (auto timers = OrbG::getPlugin<TimerManager>()) timers->clear();
  if (_state) _state->destroy();
  // Set before create(), so code called from there already finds the new state as the current one.
  _state = _requestedState;
  if (_state) _state->create();
}

// The order matters: locking clears the cameras, the state draws, plugins draw over it, and
// unlocking adds the camera effects.
void OrbGame::draw() {
  _drawnSinceStep = true;
  if (!_state) return;
  OrbG::lockCameras();
  _state->draw();
  OrbG::drawPlugins();
  OrbG::unlockCameras();
}

bool OrbGame::debuggerShows() const {
  return _debugger && _debugger->visible;
}

// Debugger and volume keys are handled before the replay check, so they work during a replay too;
// other key releases are then ignored.
void OrbGame::onKeyUp(rt::KeyboardEvent& event) {
  if (debuggerShows() && _debugger->watch->editing()) return;
  const uint32_t code = event.keyCode;
  if (_debugger && isOneOf(code, kDebuggerKeys)) {
    _debugger->visible = !_debugger->visible;
    _debuggerUp = _debugger->visible;
    if (_debuggerUp)
      rt::Mouse::show();
    else if (!useSystemCursor)
      rt::Mouse::hide();
    return;
  }
  if (useSoundHotKeys && applyVolumeKey(code)) {
    showSoundTray();
    return;
  }
  if (_replaying) return;
  if (OrbG::keys) OrbG::keys->handleKeyUp(event);
}

void OrbGame::onKeyDown(rt::KeyboardEvent& event) {
  if (debuggerShows() && _debugger->watch->editing()) return;
  // Cancel keys count only when there is no debugger. The key goes no further, whether or not it
  // matches.
  if (_replaying && _replayCancelKeys && !_debugger && !isOneOf(event.keyCode, kDebuggerKeys)) {
    replayCancelledBy(event.keyCode, false);
    return;
  }
  if (OrbG::keys) OrbG::keys->handleKeyDown(event);
}

bool OrbGame::applyVolumeKey(uint32_t code) {
  if (isOneOf(code, kMuteKeys)) {
    OrbG::mute = !OrbG::mute;
    if (OrbG::volumeHandler) OrbG::volumeHandler(OrbG::mute ? 0 : OrbG::volume());
  } else if (isOneOf(code, kVolumeDownKeys)) {
    OrbG::mute = false;
    OrbG::volume(OrbG::volume() - 0.1);
  } else if (isOneOf(code, kVolumeUpKeys)) {
    OrbG::mute = false;
    OrbG::volume(OrbG::volume() + 0.1);
  } else {
    return false;
  }
  return true;
}

void OrbGame::onMouseDown(rt::MouseEvent& event) {
  if (debuggerShows()) {
    if (_debugger->hasMouse) return;
    // A click outside the debugger closes an open watch edit by submitting it.
    if (_debugger->watch->editing()) _debugger->watch->submit();
  }
  if (_replaying && _replayCancelKeys) {
    replayCancelledBy(0, true);
    return;
  }
  if (!OrbG::mouse) return;
  OrbG::mouse->handleMouseDown(event);
  // During a replay the listeners get the record's presses from replayMouseEvents instead.
  if (!_replaying) forwardToGame(event);
}

void OrbGame::onMouseUp(rt::MouseEvent& event) {
  if ((debuggerShows() && _debugger->hasMouse) || _replaying) return;
  if (!OrbG::mouse) return;
  OrbG::mouse->handleMouseUp(event);
  forwardToGame(event);
}

// Callers make sure OrbG::mouse is set. The letter is added before listeners run and uses the same
// d and u that a replay reads back.
void OrbGame::forwardToGame(const rt::MouseEvent& event) {
  rt::MouseEvent copy(event.type(), event.bubbles(), event.stageX, event.stageY, event.delta);
  copy.buttonDown = event.buttonDown;
  copy.shiftKey = event.shiftKey;
  copy.ctrlKey = event.ctrlKey;
  copy.altKey = event.altKey;
  OrbG::mouse->heard += event.type() == rt::MouseEvent::MOUSE_DOWN ? 'd' : 'u';
  OrbG::mouse->events.dispatchEvent(copy);
}

void OrbGame::onMouseWheel(rt::MouseEvent& event) {
  if ((debuggerShows() && _debugger->hasMouse) || _replaying) return;
  if (OrbG::mouse) OrbG::mouse->handleMouseWheel(event);
}

void OrbGame::onFocusLost() {
  // No steps run without focus, so a shifted root would stay shifted and the focus screen with it.
  if (x != 0 || y != 0) x = y = 0;
  rt::Mouse::show();
  _focus->visible = true;
  _lostFocus = true;
  if (rt::Stage* s = stage()) s->setFrameRate(kLostFocusFrameRate);
  OrbG::pauseSounds();
}

void OrbGame::onFocus() {
  if (!debuggerShows() && !useSystemCursor) rt::Mouse::hide();
  // A key released while another window had focus may never be reported, so held input is
  // forgotten.
  OrbG::resetInput();
  _focus->visible = false;
  _lostFocus = false;
  if (rt::Stage* s = stage()) s->setFrameRate(_flashFramerate);
  OrbG::resumeSounds();
}

void OrbGame::createSoundTray() {
  _soundTray->build();
  addChild(_soundTray);
}

void OrbGame::showSoundTray(bool silent) {
  if (!silent) OrbG::play(SndBeep);
  _soundTray->show();
}

void OrbGame::updateSoundTray(double ms) {
  _soundTray->update(ms);
}

// Sized in stage pixels, game size times default zoom. At 640 by 480 the centre is 320, 240 and r
// is 80, so the triangle's corners are 240, 160, then 400, 240, then 240, 320.
void OrbGame::createFocusScreen() {
  const uint32_t w = OrbU::toUint32(OrbG::width * OrbCamera::defaultZoom);
  const uint32_t h = OrbU::toUint32(OrbG::height * OrbCamera::defaultZoom);
  rt::Graphics& g = _focus->graphics();
  g.moveTo(0, 0);
  g.beginFill(0, 0.5);
  g.drawRect(0, 0, w, h);
  g.endFill();
  const uint32_t cx = w / 2;
  const uint32_t cy = h / 2;
  const double r = OrbU::toUint32(OrbU::min(cx, cy) / 3);
  g.beginFill(0xFFFFFF, 0.65);
  g.moveTo(cx - r, cy - r);
  g.lineTo(cx + r, cy);
  g.lineTo(cx - r, cy + r);
  g.lineTo(cx - r, cy - r);
  g.endFill();
  if (auto logo = rt::Player::embeddedImage(ImgLogo)) {
    auto bitmap = rt::Bitmap::create(std::move(logo));
    // Whole-number scale, at least 1: r of 80 gives 8, while r of 9 would truncate to 0.
    const double s = std::max(1.0, std::trunc(r / 10));
    bitmap->scaleX = bitmap->scaleY = s;
    bitmap->x = -s;
    bitmap->y = 0;
    bitmap->alpha = 0.35;
    _focus->addChild(bitmap);
  }
  // Added last to lie over everything else; it stays hidden until onFocusLost.
  addChild(_focus);
}
