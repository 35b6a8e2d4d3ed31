#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/OrbBasic.h"
#include "engine/OrbCallback.h"
#include "engine/OrbClass.h"
#include "engine/OrbRect.h"
#include "runtime/bitmap/BitmapData.h"
#include "runtime/display/Sprite.h"

class OrbCamera;
class OrbGame;
class OrbGroup;
class OrbState;
class Keyboard;
class Mouse;
class OrbDebugger;
class OrbSound;

// The engine's global services: the game area, the step, the frame rates, the log, input,
// sound settings, cameras, plugins, the seeded random source and the bitmap cache. Game code and
// engine objects reach the game loop only through here.
class OrbG {
 public:
  OrbG() = delete;

  static constexpr const char* LIBRARY_NAME = "orbwick";
  static constexpr uint32_t LIBRARY_MAJOR_VERSION = 1;
  static constexpr uint32_t LIBRARY_MINOR_VERSION = 0;
  static constexpr uint32_t DEBUGGER_STANDARD = 0;
  static constexpr uint32_t DEBUGGER_MICRO = 1;
  static constexpr uint32_t DEBUGGER_BIG = 2;
  static constexpr uint32_t DEBUGGER_TOP = 3;
  static constexpr uint32_t DEBUGGER_LEFT = 4;
  static constexpr uint32_t DEBUGGER_RIGHT = 5;
  static constexpr uint32_t RED = 0xFFFF0012;
  static constexpr uint32_t GREEN = 0xFF00F225;
  static constexpr uint32_t BLUE = 0xFF0090E9;
  static constexpr uint32_t PINK = 0xFFF01EFF;
  static constexpr uint32_t WHITE = 0xFFFFFFFF;
  static constexpr uint32_t BLACK = 0xFF000000;

  static OrbGame* _game;
  static uint32_t width;
  static uint32_t height;
  static double elapsed;
  static double timeScale;
  static bool paused;
  static bool debug;
  static bool visualDebug;
  static bool mobile;
  static double globalSeed;
  static std::shared_ptr<OrbRect> worldBounds;
  static uint32_t worldDivisions;
  static std::vector<double> levels;
  static std::vector<double> scores;
  static int32_t level;
  static int32_t score;
  static std::vector<double> saves;
  static int32_t save;
  static std::shared_ptr<Mouse> mouse;
  static std::shared_ptr<Keyboard> keys;
  static std::shared_ptr<OrbGroup> sounds;
  static std::shared_ptr<OrbSound> music;
  static bool mute;
  static std::function<void(double)> volumeHandler;
  static std::shared_ptr<OrbCameraList> cameras;
  static std::shared_ptr<OrbCamera> camera;
  static bool useBufferLocking;
  static std::vector<std::shared_ptr<OrbBasic>> plugins;
  static std::shared_ptr<rt::Sprite> flashGfxSprite;
  static rt::Graphics* flashGfx;

  static std::string getLibraryName();

  // Loop control: the step is 1000 / rate whole milliseconds (60 reads back as 62.5).
  static double framerate();
  static void framerate(double rate);
  static double flashFramerate();
  static void flashFramerate(double rate);
  static void switchState(std::shared_ptr<OrbState> state);
  static void resetState();
  static void resetGame();
  static OrbState* state();
  static rt::Stage* stage();

  // A line in the debugger overlay's log; dropped while there is no overlay.
  static void log(const std::string& text);
  static void log(const char* text);
  static void watch(const std::shared_ptr<OrbBasic>& object, const std::string& property,
                    std::optional<std::string> displayName = std::nullopt);
  static void unwatch(const std::shared_ptr<OrbBasic>& object, const std::string& property = "");
  static void setDebuggerLayout(uint32_t layout);
  static void resetDebuggerLayout();

  // Input recording and replay. A standard mode restarts the whole game, otherwise only the
  // current state; either takes effect at the next step.
  static void recordReplay(bool standardMode = true);
  // The record's text, or none when nothing was recorded (with keepEmpty, the text all the
  // same: its seed and notes).
  static std::optional<std::string> stopRecording(bool keepEmpty = false);
  // Plays the record back from a game reset, or from the given state. A replay ends at its
  // last record, at the timeout (seconds, 0 for none) or on a cancel key ("ANY", "MOUSE" or a
  // key name), through the callback when there is one. False, with nothing started, when the
  // text is not taken (see OrbReplay::load).
  static bool loadReplay(const std::string& text, std::shared_ptr<OrbState> state = nullptr,
                         std::optional<std::vector<std::string>> cancelKeys = std::nullopt,
                         double timeout = 0, OrbCallback callback = nullptr);
  static void reloadReplay(bool standardMode = true);
  static void stopReplay();

  static double random();
  template <class T>
  static std::vector<T>& shuffle(std::vector<T>& array, uint32_t howManyTimes);
  // None for an empty range; a count of 0 (or beyond the end) means up to the end.
  template <class T>
  static std::optional<T> getRandom(const std::vector<T>& array, uint32_t start = 0,
                                    uint32_t count = 0);

  static void resetInput();
  static void updateInput();

  // Sound settings; the sounds themselves live in `sounds`, where destroyed ones are reused.
  static double volume() { return _volume; }
  static void volume(double value);
  // None, with a warning in the log, when neither a class nor a URL is given.
  static std::shared_ptr<OrbSound> loadSound(std::optional<std::string> soundClass = {},
                                             double volume = 1, bool looped = false,
                                             bool autoPlay = false,
                                             std::optional<std::string> url = {});
  static std::shared_ptr<OrbSound> play(const std::string& soundClass, double volume = 1,
                                        bool looped = false);
  static std::shared_ptr<OrbSound> stream(const std::string& url, double volume = 1,
                                          bool looped = false);
  // Loops the class in the music slot, which survives state switches.
  static void playMusic(const std::string& soundClass, double volume = 1);
  static void updateSounds();
  static void pauseSounds();
  static void resumeSounds();
  static void destroySounds(bool force = false);

  static bool checkBitmapCache(const std::string& key);
  static std::shared_ptr<rt::BitmapData> createBitmap(uint32_t width, uint32_t height,
                                                      uint32_t color, bool unique = false,
                                                      std::optional<std::string> key = {});
  // The embedded picture of the class; with reverse, the sheet doubled in width whose right
  // half mirrors the left. None when the content has no such picture.
  static std::shared_ptr<rt::BitmapData> addBitmap(const std::string& imageClass,
                                                   bool reverse = false, bool unique = false,
                                                   std::optional<std::string> key = {});
  static void clearBitmapCache();

  static std::shared_ptr<OrbCamera> addCamera(std::shared_ptr<OrbCamera> newCamera);
  static void removeCamera(const std::shared_ptr<OrbCamera>& oldCamera, bool destroy = true);
  static void resetCameras(std::shared_ptr<OrbCamera> newCamera = nullptr);
  static uint32_t bgColor();
  static void bgColor(uint32_t color);
  // Passed unchanged to every camera, in order.
  static void flash(uint32_t color = WHITE, double duration = 1, OrbCallback onComplete = nullptr,
                    bool force = false);
  static void fade(uint32_t color = BLACK, double duration = 1, OrbCallback onComplete = nullptr,
                   bool force = false);
  static void shake(double intensity = 0.05, double duration = 0.5,
                    OrbCallback onComplete = nullptr, bool force = true, uint32_t direction = 0);
  static void lockCameras();
  static void unlockCameras();
  static void updateCameras();

  static std::shared_ptr<OrbBasic> addPlugin(std::shared_ptr<OrbBasic> plugin);
  static std::shared_ptr<OrbBasic> getPlugin(const OrbClass& type);
  template <class T>
  static std::shared_ptr<T> getPlugin() {
    return std::dynamic_pointer_cast<T>(getPlugin(OrbClass::of<T>()));
  }
  static std::shared_ptr<OrbBasic> removePlugin(const std::shared_ptr<OrbBasic>& plugin);
  static bool removePluginType(const OrbClass& type);
  static void updatePlugins();
  static void drawPlugins();

  // A one-pixel outline at alpha 0.5 from (x, y) to (x + w, y + h), laid over the target;
  // the path is left on the scratch canvas flashGfx.
  static void drawOutline(rt::BitmapData& target, double x, double y, double w, double h,
                          uint32_t color);

  static void init(OrbGame* game, uint32_t width, uint32_t height, double zoom);
  static void reset();

 private:
  static std::string freeKey(const std::string& key);
  static OrbDebugger* debugger();

  static double _volume;
  static std::map<std::string, std::shared_ptr<rt::BitmapData>> _cache;
};

template <class T>
std::vector<T>& OrbG::shuffle(std::vector<T>& array, uint32_t howManyTimes) {
  for (uint32_t i = 0; i < howManyTimes; ++i) {
    const auto a = size_t(random() * double(array.size()));
    const auto b = size_t(random() * double(array.size()));
    if (a < array.size() && b < array.size()) std::swap(array[a], array[b]);
  }
  return array;
}

template <class T>
std::optional<T> OrbG::getRandom(const std::vector<T>& array, uint32_t start, uint32_t count) {
  const double available = double(array.size()) - double(start);
  double n = count;
  if (count == 0 || n > available) n = available;
  if (n <= 0) return std::nullopt;
  const auto i = size_t(start) + size_t(random() * n);
  if (i >= array.size()) return std::nullopt;
  return array[i];
}
