/*
 * Holds the game-wide state in static members and forwards requests to the OrbGame given to init.
 * State switches, resets, recordings and replays are only stored on the game here, and the game
 * loop carries them out later. The functions that reach into the game test for it first, so they
 * can be called before init. init builds the services and must run before reset, which restores
 * the values of a single run and takes the world bounds from the size init stored. Bitmaps are
 * shared through a cache keyed by text, and plugins run in the order they were added.
 */
#include "engine/OrbG.h"

#include <algorithm>
#include <cmath>

#include "engine/OrbCamera.h"
#include "engine/OrbGame.h"
#include "engine/OrbGroup.h"
#include "engine/OrbU.h"
#include "engine/plugin/DebugPathDisplay.h"
#include "engine/plugin/TimerManager.h"
#include "engine/system/debug/OrbDebugger.h"
#include "engine/system/input/Keyboard.h"
#include "engine/system/input/Mouse.h"
#include "runtime/display/Stage.h"
#include "runtime/player/Player.h"
#include "runtime/values/Random.h"

// A plain pointer that does not own the game.
OrbGame* OrbG::_game = nullptr;
uint32_t OrbG::width = 0;
uint32_t OrbG::height = 0;
double OrbG::elapsed = 0;
double OrbG::timeScale = 1;
bool OrbG::paused = false;
bool OrbG::debug = false;
bool OrbG::visualDebug = false;
bool OrbG::mobile = false;
double OrbG::globalSeed = 0;
std::shared_ptr<OrbRect> OrbG::worldBounds = std::make_shared<OrbRect>();
uint32_t OrbG::worldDivisions = 6;
std::vector<double> OrbG::levels;
std::vector<double> OrbG::scores;
int32_t OrbG::level = 0;
int32_t OrbG::score = 0;
std::vector<double> OrbG::saves;
int32_t OrbG::save = 0;
std::shared_ptr<Mouse> OrbG::mouse;
std::shared_ptr<Keyboard> OrbG::keys;
std::shared_ptr<OrbGroup> OrbG::sounds;
bool OrbG::mute = false;
std::function<void(double)> OrbG::volumeHandler;
std::shared_ptr<OrbCameraList> OrbG::cameras;
std::shared_ptr<OrbCamera> OrbG::camera;
bool OrbG::useBufferLocking = false;
std::vector<std::shared_ptr<OrbBasic>> OrbG::plugins;
std::shared_ptr<rt::Sprite> OrbG::flashGfxSprite;
// Points into flashGfxSprite, so it is valid only while that sprite lives; init sets the two
// together.
rt::Graphics* OrbG::flashGfx = nullptr;
double OrbG::_volume = 0.5;
std::map<std::string, std::shared_ptr<rt::BitmapData>> OrbG::_cache;

std::string OrbG::getLibraryName() {
  return std::string(LIBRARY_NAME) + " v" + std::to_string(LIBRARY_MAJOR_VERSION) + "." +
         std::to_string(LIBRARY_MINOR_VERSION);
}

// --- loop control

double OrbG::framerate() {
  return _game && _game->_step > 0 ? 1000.0 / _game->_step : 0;
}

void OrbG::framerate(double rate) {
  if (!_game) return;
  _game->_step = OrbU::toUint32(1000 / rate);
  // The accumulation cap is kept at one step or more, here and in flashFramerate.
  if (_game->_maxAccumulation < _game->_step) _game->_maxAccumulation = _game->_step;
}

double OrbG::flashFramerate() {
  rt::Stage* s = stage();
  return s ? s->frameRate() : 0;
}

void OrbG::flashFramerate(double rate) {
  if (!_game) return;
  _game->_flashFramerate = OrbU::toUint32(rate);
  if (rt::Stage* s = stage()) s->setFrameRate(_game->_flashFramerate);
  // The cap is two frames' time less one millisecond: at 60 frames a second 2000 / 60 - 1 is 32.3,
  // stored as 32. A longer step then raises it.
  _game->_maxAccumulation = OrbU::toUint32(2000 / rate - 1);
  if (_game->_maxAccumulation < _game->_step) _game->_maxAccumulation = _game->_step;
}

void OrbG::switchState(std::shared_ptr<OrbState> state) {
  if (_game) _game->_requestedState = std::move(state);
}

void OrbG::resetState() {
  if (!_game || !_game->_state) return;
  // The new state is made by its class name, so it starts from its constructor and takes nothing
  // from the running one. When no maker is found for the name, or it makes nothing, no switch is
  // requested.
  const auto make = OrbU::getClass<OrbState>(OrbU::getClassName(*_game->_state));
  if (!make) return;
  if (auto fresh = make()) _game->_requestedState = std::move(fresh);
}

void OrbG::resetGame() {
  if (_game) _game->_requestedReset = true;
}

OrbState* OrbG::state() {
  return _game ? _game->_state.get() : nullptr;
}

rt::Stage* OrbG::stage() {
  return _game ? _game->stage() : nullptr;
}

// --- replay

void OrbG::recordReplay(bool standardMode) {
  if (_game == nullptr) return;
  if (standardMode)
    resetGame();
  else
    resetState();
  _game->_recordingRequested = true;
}

std::optional<std::string> OrbG::stopRecording(bool keepEmpty) {
  if (_game == nullptr) return std::nullopt;
  if (_game->_recording) OrbGame::drawFromRecord(std::nullopt);
  _game->_recording = false;
  if (OrbDebugger* d = debugger()) d->vcr->stopped();
  if (keepEmpty) return _game->_replay.text();
  return _game->_replay.save();
}

bool OrbG::loadReplay(const std::string& text, std::shared_ptr<OrbState> newState,
                      std::optional<std::vector<std::string>> cancelKeys, double timeout,
                      OrbCallback callback) {
  if (_game == nullptr) return false;
  // Loading comes first, so refused text returns before a state switch, a reset or a cancel
  // setting is stored.
  if (!_game->_replay.load(text)) return false;
  if (newState)
    switchState(std::move(newState));
  else
    resetGame();
  _game->_replayCancelKeys = std::move(cancelKeys);
  // Seconds become whole milliseconds: a timeout of 2.5 is stored as 2500.
  _game->_replayTimer = OrbU::toInt32(timeout * 1000);
  _game->_replayCallback = std::move(callback);
  _game->_replayRequested = true;
  return true;
}

void OrbG::reloadReplay(bool standardMode) {
  if (_game == nullptr) return;
  if (standardMode)
    resetGame();
  else
    resetState();
  // The reset is requested in either case, but playback only when the record holds frames.
  if (_game->_replay.frameCount > 0) _game->_replayRequested = true;
}

void OrbG::stopReplay() {
  if (_game == nullptr) return;
  if (_game->_replaying) OrbGame::drawFromRecord(std::nullopt);
  _game->_replaying = false;
  if (OrbDebugger* d = debugger()) d->vcr->stopped();
  resetInput();
}

// --- log and watch

OrbDebugger* OrbG::debugger() {
  return _game ? _game->_debugger.get() : nullptr;
}

void OrbG::log(const std::string& text) {
  if (OrbDebugger* d = debugger()) d->log->add(text);
}

void OrbG::log(const char* text) {
  // A null pointer is logged as a message, since building a std::string from it is undefined.
  log(std::string(text ? text : "ERROR: null object"));
}

void OrbG::watch(const std::shared_ptr<OrbBasic>& object, const std::string& property,
                 std::optional<std::string> displayName) {
  if (OrbDebugger* d = debugger()) d->watch->add(object, property, std::move(displayName));
}

void OrbG::unwatch(const std::shared_ptr<OrbBasic>& object, const std::string& property) {
  if (OrbDebugger* d = debugger()) d->watch->remove(object, property);
}

void OrbG::setDebuggerLayout(uint32_t layout) {
  if (OrbDebugger* d = debugger()) d->setLayout(layout);
}

void OrbG::resetDebuggerLayout() {
  if (OrbDebugger* d = debugger()) d->resetLayout();
}

// --- random

double OrbG::random() {
  // Each result is also the next seed, so the sequence follows from globalSeed alone. An extra or
  // missing call shifts the later results, those of shuffle and getRandom included.
  globalSeed = OrbU::srand(globalSeed);
  return globalSeed;
}

// --- input

void OrbG::resetInput() {
  if (keys) keys->reset();
  if (mouse) mouse->reset();
}

void OrbG::updateInput() {
  if (keys) keys->update();
  const OrbDebugger* d = debugger();
  // While the visible debugger has the mouse, the game's mouse keeps its last state. Keys are
  // updated before this test and so go on working.
  if (d && d->visible && d->hasMouse) return;
  if (mouse && _game) mouse->update(OrbU::toInt32(_game->mouseX()), OrbU::toInt32(_game->mouseY()));
}

// --- bitmap cache

bool OrbG::checkBitmapCache(const std::string& key) {
  // An entry holding null counts as absent. The count is tested first because operator[] would
  // insert an empty entry for an unknown key.
  return _cache.count(key) > 0 && _cache[key] != nullptr;
}

std::string OrbG::freeKey(const std::string& key) {
  if (!checkBitmapCache(key)) return key;
  // Tries the suffixes 0, 1, 2 and so on: with "hero" and "hero0" taken, the result is "hero1".
  for (uint32_t i = 0;; ++i)
    if (!checkBitmapCache(key + std::to_string(i))) return key + std::to_string(i);
}

std::shared_ptr<rt::BitmapData> OrbG::createBitmap(uint32_t w, uint32_t h, uint32_t color,
                                                   bool unique, std::optional<std::string> key) {
  if (!key) {
    // Requests of the same size and colour share one bitmap, so drawing into it shows for each
    // holder unless unique is set. The colour is written in decimal: 32 by 16 in 0xFF000000 gives
    // "32x16:4278190080".
    key = std::to_string(w) + "x" + std::to_string(h) + ":" + std::to_string(color);
    if (unique) key = freeKey(*key);
  }
  // The reference creates the entry when it is missing. A bitmap already stored under a given key
  // is returned as it is, whatever size and colour are asked for.
  auto& slot = _cache[*key];
  if (!slot) slot = std::make_shared<rt::BitmapData>(int(w), int(h), true, color);
  return slot;
}

namespace {

// The picture beside its mirror image, in a transparent sheet twice as wide.
std::shared_ptr<rt::BitmapData> mirroredSheet(const rt::BitmapData& image) {
  const int w = image.width();
  const int h = image.height();
  auto sheet = std::make_shared<rt::BitmapData>(w * 2, h, true, 0x00000000);
  sheet->copyPixels(image, image.rect(), {0, 0}, true);
  // A scale of −1 then a shift by the sheet's width puts source column c at 2w − 1 − c.
  const uint32_t* src = image.data();
  // Source rows are w pixels long and sheet rows 2w. With w = 3, column 0 goes to 5 and column 2
  // to 3, next to the original's last column.
  uint32_t* dst = sheet->data();
  for (int y = 0; y < h; ++y)
    for (int c = 0; c < w; ++c) dst[y * 2 * w + (2 * w - 1 - c)] = src[y * w + c];
  return sheet;
}

}  // namespace

std::shared_ptr<rt::BitmapData> OrbG::addBitmap(const std::string& imageClass, bool reverse,
                                                bool unique, std::optional<std::string> key) {
  if (!key) {
    // Plain and mirrored pictures get separate default keys, so asking for one does not change the
    // other.
    key = "[class " + imageClass + "]" + (reverse ? "_REVERSE_" : "");
    if (unique) key = freeKey(*key);
  }
  bool needsMirror = false;
  if (!checkBitmapCache(*key)) {
    auto image = rt::Player::embeddedImage(imageClass);
    if (!image) return nullptr;
    _cache[*key] = std::move(image);
    needsMirror = reverse;
  }
  std::shared_ptr<rt::BitmapData> stored = _cache[*key];
  // Under a caller's key the stored picture may be plain or already mirrored, and its width tells
  // which. For a 32-pixel original, a stored width of 32 is mirrored now, while 64 is left alone
  // instead of growing to 128.
  if (!needsMirror && reverse) {
    const auto fresh = rt::Player::embeddedImage(imageClass);
    needsMirror = fresh && stored->width() == fresh->width();
  }
  if (!needsMirror) return stored;
  stored = mirroredSheet(*stored);
  // The sheet takes the place of the plain picture under this key; earlier holders keep the plain
  // one through their own pointers.
  _cache[*key] = stored;
  return stored;
}

void OrbG::clearBitmapCache() {
  // Only the cache's references go; bitmaps still held elsewhere live on.
  _cache.clear();
}

// --- plugins

std::shared_ptr<OrbBasic> OrbG::addPlugin(std::shared_ptr<OrbBasic> plugin) {
  if (!plugin) return plugin;
  const std::string name = plugin->toString();
  // One plugin is kept per toString() name. A second one is handed back to the caller without
  // being added, so use getPlugin to reach the one that runs.
  for (const auto& p : plugins)
    if (p && p->toString() == name) return plugin;
  plugins.push_back(plugin);
  return plugin;
}

std::shared_ptr<OrbBasic> OrbG::getPlugin(const OrbClass& type) {
  for (const auto& p : plugins)
    if (p && type.isInstance(*p)) return p;
  return nullptr;
}

std::shared_ptr<OrbBasic> OrbG::removePlugin(const std::shared_ptr<OrbBasic>& plugin) {
  // Drops the list's reference and does not call destroy on the plugin.
  std::erase(plugins, plugin);
  return plugin;
}

bool OrbG::removePluginType(const OrbClass& type) {
  return std::erase_if(plugins, [&](const auto& p) { return p && type.isInstance(*p); }) > 0;
}

void OrbG::updatePlugins() {
  // The count is taken up front, so a plugin added during the pass waits for the next one. The
  // second bound covers removals, and the copied pointer keeps alive a plugin that removes itself
  // while it runs.
  const size_t n = plugins.size();
  for (size_t i = 0; i < n && i < plugins.size(); ++i) {
    const auto p = plugins[i];
    if (p && p->exists && p->active) p->update();
  }
}

void OrbG::drawPlugins() {
  const size_t n = plugins.size();
  for (size_t i = 0; i < n && i < plugins.size(); ++i) {
    const auto p = plugins[i];
    if (p && p->exists && p->visible) p->draw();
  }
}

// --- scratch drawing

void OrbG::drawOutline(rt::BitmapData& target, double x, double y, double w, double h,
                       uint32_t color) {
  if (flashGfx) {
    flashGfx->clear();
    flashGfx->lineStyle(1, color, 0.5);
    flashGfx->moveTo(x, y);
    flashGfx->lineTo(x + w, y);
    flashGfx->lineTo(x + w, y + h);
    flashGfx->lineTo(x, y + h);
    flashGfx->lineTo(x, y);
  }
  // The pixels of that one-pixel path, each laid over the target once at half alpha.
  const rt::BitmapData dot(1, 1, true, (color & 0x00FFFFFF) | 0x80000000);
  const rt::Rectangle one{0, 0, 1, 1};
  auto plot = [&](double px, double py) { target.copyPixels(dot, one, {px, py}, true); };
  // The horizontal edges include the corners, so the sides run from 1 to below h and no pixel is
  // blended twice. With w = 3 and h = 2 that is 4 + 4 + 2 pixels. A flat outline skips the second
  // edge, which would fall on the first.
  for (double i = 0; i <= w; ++i) {
    plot(x + i, y);
    if (h > 0) plot(x + i, y + h);
  }
  for (double j = 1; j < h; ++j) {
    plot(x, y + j);
    if (w > 0) plot(x + w, y + j);
  }
}

// --- life cycle

void OrbG::init(OrbGame* game, uint32_t w, uint32_t h, double zoom) {
  _game = game;
  width = w;
  height = h;
  mute = false;
  _volume = 0.5;
  sounds = std::make_shared<OrbGroup>();
  volumeHandler = nullptr;
  clearBitmapCache();
  // The scratch sprite is made once and kept over later calls, so flashGfx stays valid.
  if (!flashGfxSprite) {
    flashGfxSprite = rt::Sprite::create();
    flashGfx = &flashGfxSprite->graphics();
  }
  // Set before a camera is made, since a camera made with zoom 0 takes its zoom from here.
  OrbCamera::defaultZoom = zoom;
  cameras = std::make_shared<OrbCameraList>();
  camera.reset();
  useBufferLocking = false;
  // The list starts again with the two built-in plugins, added first and so run before those of
  // the game.
  plugins.clear();
  addPlugin(std::make_shared<DebugPathDisplay>());
  addPlugin(std::make_shared<TimerManager>());
  mouse = std::make_shared<Mouse>(game ? game->_mouse : nullptr);
  keys = std::make_shared<Keyboard>();
  mobile = false;
  levels.clear();
  scores.clear();
  visualDebug = false;
}

// Cameras, the plugin list, saves and the volume are not reassigned here and carry over from one
// run to the next.
void OrbG::reset() {
  clearBitmapCache();
  resetInput();
  destroySounds(true);
  levels.clear();
  scores.clear();
  level = 0;
  score = 0;
  paused = false;
  timeScale = 1;
  elapsed = 0;
  globalSeed = rt::Random::next();
  // The game area with a margin of 10 on each side: 320 by 240 gives a rectangle at (-10, -10) of
  // 340 by 260.
  worldBounds = std::make_shared<OrbRect>(-10, -10, double(width) + 20, double(height) + 20);
  worldDivisions = 6;
  // The plugin may have been removed, so the lookup can give null.
  if (auto paths = getPlugin<DebugPathDisplay>()) paths->clear();
}
