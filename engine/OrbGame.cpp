#include "engine/OrbGame.h"

#include <cmath>

#include "engine/OrbCamera.h"
#include "engine/OrbG.h"
#include "engine/OrbSound.h"
#include "engine/OrbU.h"
#include "engine/plugin/TimerManager.h"
#include "engine/system/OrbSave.h"
#include "engine/system/debug/OrbDebugger.h"
#include "engine/system/input/Keyboard.h"
#include "engine/system/input/Mouse.h"
#include "runtime/display/Stage.h"
#include "runtime/events/Mouse.h"
#include "runtime/player/Player.h"
#include "runtime/text/TextField.h"
#include "runtime/values/Timer.h"

namespace {

constexpr uint32_t kDebuggerKeys[] = {192, 220};
constexpr uint32_t kVolumeKeys[] = {48, 96, 109, 189, 107, 187};
constexpr double kLostFocusFrameRate = 10;
// Tray layout, in tray units (drawn at scale 2): an 80 × 30 backdrop, the "VOLUME" text box
// below the bars at (0, 16) of 80 × 30, ten bars standing on y = 15.
constexpr double kTrayScale = 2;
constexpr double kTrayWidth = 80;
constexpr double kTrayHeight = 30;
constexpr double kTrayTextTop = 16;
constexpr double kTrayTextHeight = 30;
constexpr double kTrayShownSeconds = 1;
constexpr const char* kSaveName = "orbwick";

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
      _soundTray(rt::Sprite::create()) {
  _focus->visible = false;
  OrbG::init(this, gameSizeX, gameSizeY, zoom);
  OrbG::framerate(gameFramerate);
  OrbG::flashFramerate(flashFramerate);
  _accumulator = int32_t(_step);
  _total = 0;
  if (!useSystemCursor) rt::Mouse::hide();
  _createListener = addEventListener(rt::Event::ENTER_FRAME, [this](rt::Event&) { create(); });
}

OrbGame::~OrbGame() {
  forgetStage();
  if (_state) _state->destroy();
  if (OrbG::_game != this) return;
  OrbG::destroySounds(true);
  OrbG::_game = nullptr;
}

void OrbGame::forgetStage() {
  const auto stage = _listenedStage.lock();
  if (stage)
    for (auto id : _stageListeners) stage->removeEventListener(id);
  _stageListeners.clear();
  _listenedStage.reset();
}

void OrbGame::create() {
  rt::Stage* s = stage();
  if (s == nullptr) return;
  removeEventListener(_createListener);
  _total = uint32_t(rt::getTimer());
  s->scaleMode = "noScale";
  s->align = "TL";
  s->setFrameRate(_flashFramerate);
  listenOnStage();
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
  const uint32_t elapsedMs = now - _total;
  _total = now;
  updateSoundTray(elapsedMs);
  if (_lostFocus) return;
  if (_debugger && _debugger->vcr->paused) {
    // Paused time is not kept: the accumulator goes on from where it stood.
    if (_debugger->vcr->stepRequested) {
      _debugger->vcr->stepRequested = false;
      step();
    }
  } else {
    _accumulator += int32_t(elapsedMs);
    if (_accumulator > int32_t(_maxAccumulation)) _accumulator = int32_t(_maxAccumulation);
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
  if (_requestedReset) {
    _requestedReset = false;
    _requestedState = _iState ? _iState() : nullptr;
    _replayTimer = 0;
    _replayCancelKeys.reset();
    OrbG::reset();
  }
  startRecordingOrReplay();
  if (_state != _requestedState) switchState();
  OrbBasic::_ACTIVECOUNT = 0;
  advanceInput();
  if (_recording) {
    _replay.recordFrame();
    if (_debugger) _debugger->vcr->updateRuntime(_step);
  }
  timedUpdate();
  if (OrbG::mouse) OrbG::mouse->wheel = 0;
  if (debuggerShows()) _debugger->reportStep(OrbBasic::_ACTIVECOUNT);
}

void OrbGame::startRecordingOrReplay() {
  if (_recordingRequested) {
    _recordingRequested = false;
    _replay.create(OrbG::globalSeed);
    _recording = true;
    if (_debugger) _debugger->vcr->recording();
    OrbG::log("ORBWICK: starting new orbwick gameplay record.");
  } else if (_replayRequested) {
    _replayRequested = false;
    _replay.rewind();
    OrbG::globalSeed = _replay.seed;
    if (_debugger) _debugger->vcr->playing();
    _replaying = true;
  }
}

void OrbGame::advanceInput() {
  if (!_replaying) {
    OrbG::updateInput();
    return;
  }
  _replay.playNextFrame();
  if (_replayTimer > 0) {
    _replayTimer -= int32_t(_step);
    if (_replayTimer <= 0) endReplayThroughCallback();
  }
  if (_replaying && _replay.finished) {
    OrbG::stopReplay();
    if (_replayCallback) {
      const OrbCallback callback = std::move(_replayCallback);
      _replayCallback = nullptr;
      callback();
    }
  }
  if (_debugger) _debugger->vcr->updateRuntime(_step);
}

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

bool OrbGame::replayCancelledBy(uint32_t keyCode, bool mouse) {
  for (const auto& key : *_replayCancelKeys) {
    const bool matches =
        key == "ANY" || (mouse && key == "MOUSE") ||
        (!mouse && OrbG::keys && OrbG::keys->getKeyCode(key) == int32_t(keyCode) && key != "MOUSE");
    if (matches) {
      endReplayThroughCallback();
      return true;
    }
  }
  return false;
}

void OrbGame::update() {
  OrbG::elapsed = OrbG::timeScale * (_step / 1000.0);
  OrbG::updateSounds();
  OrbG::updatePlugins();
  if (_state) _state->update();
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

void OrbGame::switchState() {
  OrbG::resetCameras();
  OrbG::resetInput();
  OrbG::destroySounds();
  OrbG::clearBitmapCache();
  if (_debugger) _debugger->watch->removeAll();
  if (auto timers = OrbG::getPlugin<TimerManager>()) timers->clear();
  if (_state) _state->destroy();
  _state = _requestedState;
  if (_state) _state->create();
}

void OrbGame::draw() {
  if (!_state) return;
  OrbG::lockCameras();
  _state->draw();
  OrbG::drawPlugins();
  OrbG::unlockCameras();
}

bool OrbGame::debuggerShows() const {
  return _debugger && _debugger->visible;
}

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
  if (useSoundHotKeys && isOneOf(code, kVolumeKeys)) {
    applyVolumeKey(code);
    showSoundTray();
    return;
  }
  if (_replaying) return;
  if (OrbG::keys) OrbG::keys->handleKeyUp(event);
}

void OrbGame::onKeyDown(rt::KeyboardEvent& event) {
  if (debuggerShows() && _debugger->watch->editing()) return;
  if (_replaying && _replayCancelKeys && !_debugger && !isOneOf(event.keyCode, kDebuggerKeys)) {
    replayCancelledBy(event.keyCode, false);
    return;
  }
  if (OrbG::keys) OrbG::keys->handleKeyDown(event);
}

void OrbGame::applyVolumeKey(uint32_t code) {
  if (code == 48 || code == 96) {
    OrbG::mute = !OrbG::mute;
    if (OrbG::volumeHandler) OrbG::volumeHandler(OrbG::mute ? 0 : OrbG::volume());
  } else if (code == 109 || code == 189) {
    OrbG::mute = false;
    OrbG::volume(OrbG::volume() - 0.1);
  } else if (code == 107 || code == 187) {
    OrbG::mute = false;
    OrbG::volume(OrbG::volume() + 0.1);
  }
}

void OrbGame::onMouseDown(rt::MouseEvent& event) {
  if (debuggerShows()) {
    if (_debugger->hasMouse) return;
    if (_debugger->watch->editing()) _debugger->watch->submit();
  }
  if (_replaying && _replayCancelKeys) {
    replayCancelledBy(0, true);
    return;
  }
  if (OrbG::mouse) OrbG::mouse->handleMouseDown(event);
}

void OrbGame::onMouseUp(rt::MouseEvent& event) {
  if ((debuggerShows() && _debugger->hasMouse) || _replaying) return;
  if (OrbG::mouse) OrbG::mouse->handleMouseUp(event);
}

void OrbGame::onMouseWheel(rt::MouseEvent& event) {
  if ((debuggerShows() && _debugger->hasMouse) || _replaying) return;
  if (OrbG::mouse) OrbG::mouse->handleMouseWheel(event);
}

void OrbGame::onFocusLost() {
  if (x != 0 || y != 0) x = y = 0;
  rt::Mouse::show();
  _focus->visible = true;
  _lostFocus = true;
  if (rt::Stage* s = stage()) s->setFrameRate(kLostFocusFrameRate);
  OrbG::pauseSounds();
}

void OrbGame::onFocus() {
  if (!debuggerShows() && !useSystemCursor) rt::Mouse::hide();
  OrbG::resetInput();
  _focus->visible = false;
  _lostFocus = false;
  if (rt::Stage* s = stage()) s->setFrameRate(_flashFramerate);
  OrbG::resumeSounds();
}

void OrbGame::createSoundTray() {
  _soundTray->x = (OrbG::width / 2.0) * OrbCamera::defaultZoom - (kTrayWidth / 2) * kTrayScale;
  _soundTray->scaleX = _soundTray->scaleY = kTrayScale;
  auto backdrop = rt::Bitmap::create(
      std::make_shared<rt::BitmapData>(int(kTrayWidth), int(kTrayHeight), true, 0x7F000000));
  _soundTray->addChild(backdrop);
  for (int i = 1; i <= 10; ++i) {
    auto bar = rt::Bitmap::create(std::make_shared<rt::BitmapData>(4, i, false, 0xFFFFFFFF));
    bar->x = 10 + 6 * (i - 1);
    bar->y = 15 - i;
    _soundTrayBars[size_t(i - 1)] = bar;
    _soundTray->addChild(bar);
  }
  _soundTray->addChild(createSoundTrayText());
  _soundTray->y = -soundTrayHeight();
  _soundTray->visible = false;
  addChild(_soundTray);
  loadSoundSettings();
}

std::shared_ptr<rt::TextField> OrbGame::createSoundTrayText() const {
  auto text = rt::TextField::create();
  text->setWidth(kTrayWidth);
  text->setHeight(kTrayTextHeight);
  text->x = 0;
  text->y = kTrayTextTop;
  text->multiline = true;
  text->wordWrap = true;
  text->selectable = false;
  text->embedFonts = true;
  text->antiAliasType = "normal";
  text->gridFitType = "pixel";
  rt::TextFormat format;
  format.font = "system";
  format.size = 8;
  format.color = 0xFFFFFF;
  format.align = "center";
  text->setDefaultTextFormat(format);
  text->setText("VOLUME");
  return text;
}

void OrbGame::loadSoundSettings() {
  OrbSave save;
  if (!save.bind(kSaveName)) return;
  if (const rt::Value* sound = save.data->find("sound")) {
    if (const rt::Value* volume = sound->find("volume")) OrbG::volume(volume->toNumber());
    if (const rt::Value* mute = sound->find("mute")) OrbG::mute = mute->toBoolean();
  }
  save.destroy();
}

void OrbGame::saveSoundSettings() {
  OrbSave save;
  if (!save.bind(kSaveName)) return;
  rt::Value& sound = (*save.data)["sound"];
  if (!sound.isObject()) sound = rt::Value::object();
  sound["mute"] = OrbG::mute;
  sound["volume"] = OrbG::volume();
  save.close();
}

double OrbGame::soundTrayHeight() const {
  // The text box is the lowest part of the tray.
  return (kTrayTextTop + kTrayTextHeight) * kTrayScale;
}

void OrbGame::showSoundTray(bool silent) {
  if (!silent) OrbG::play(SndBeep);
  _soundTrayTimer = kTrayShownSeconds;
  _soundTray->y = 0;
  _soundTray->visible = true;
  const auto lit = OrbG::mute ? 0 : int(std::floor(OrbG::volume() * 10 + 0.5));
  for (int i = 0; i < 10; ++i) _soundTrayBars[size_t(i)]->alpha = i < lit ? 1 : 0.5;
}

void OrbGame::updateSoundTray(double ms) {
  if (_soundTrayTimer && *_soundTrayTimer > 0) {
    *_soundTrayTimer -= ms / 1000;
    return;
  }
  const double h = soundTrayHeight();
  if (_soundTray->y <= -h) return;
  _soundTray->y -= (ms / 1000) * OrbG::height * 2;
  if (_soundTray->y > -h) return;
  _soundTray->visible = false;
  saveSoundSettings();
}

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
  rt::Player* player = rt::Player::current();
  const auto movie = player ? player->movie() : nullptr;
  if (auto logo = movie ? movie->image(ImgLogo) : nullptr) {
    auto bitmap = rt::Bitmap::create(std::move(logo));
    const double s = std::max(1.0, std::trunc(r / 10));
    bitmap->scaleX = bitmap->scaleY = s;
    bitmap->x = -s;
    bitmap->y = 0;
    bitmap->alpha = 0.35;
    _focus->addChild(bitmap);
  }
  addChild(_focus);
}
