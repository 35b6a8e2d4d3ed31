/*
 * Packs a tiny movie in memory, starts a player on it and steps that player by hand. SetUp
 * registers the document class, seeds the random numbers and picks a save folder before start()
 * opens a loopback sound output, loads the movie and runs two frames. The clock and the folder
 * outlive the player, so restart() can bring up a second game that finds what the first one saved.
 * stop() lets go of the game before the player and resets globals that would otherwise reach the
 * next test.
 */
#include "tests/engine/EngineFixture.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>

#include "engine/system/debug/OrbDebugger.h"
#include "runtime/sound/LoopbackSoundOutput.h"
#include "runtime/storage/SharedObject.h"

#include "runtime/values/ClassRegistry.h"
#include "runtime/values/Random.h"
#include "tools/pack/MovieWriter.h"

namespace {

// A 16 × 2 picture whose pixels are all different, so a mirror image is easy to check.
std::vector<uint32_t> testPixels() {
  std::vector<uint32_t> pixels;
  // The factor keeps each colour channel below 256, so nothing carries into the next: the last
  // pixel, i = 31, is 0xFFD99B5D.
  for (uint32_t i = 0; i < 32; ++i) pixels.push_back(0xFF000000u | (i * 0x070503u));
  return pixels;
}

// Mono 16-bit PCM at 44100 Hz holding one level throughout.
std::vector<uint8_t> constantPcm(uint32_t frames, int16_t level) {
  std::vector<uint8_t> data;
  for (uint32_t i = 0; i < frames; ++i) {
    // Low byte first: a level of 8000, 0x1F40, is stored as 0x40, 0x1F. Going through uint16_t
    // keeps the bit pattern of negative levels.
    data.push_back(uint8_t(uint16_t(level) & 0xFF));
    data.push_back(uint8_t(uint16_t(level) >> 8));
  }
  return data;
}

std::vector<uint8_t> probeMovie() {
  pack::MovieWriter writer(900, 760, 24, 0x000000);
  writer.setDocumentClass("ProbeGame");
  writer.addSymbol(writer.addImage(16, 2, testPixels()), "TestImage");
  writer.addSymbol(writer.addImage(24, 32, std::vector<uint32_t>(24 * 32, 0xFFFFFFFF)),
                   "Mouse_ImgDefaultCursor");
  writer.addSymbol(writer.addSound(3, 44100, false, 4410, 0, constantPcm(4410, 12000)),
                   "OrbGame_SndBeep");
  writer.addSymbol(
      writer.addSound(3, 44100, false, 44100, 0, constantPcm(44100, EngineFixture::kToneLevel)),
      "TestTone");
  return writer.file();
}

// The process id keeps parallel test runs apart and the counter keeps tests within one run apart.
// A folder left behind under the same name is emptied first.
std::string freshDirectory() {
  static std::atomic<int> counter = 0;
  const auto dir =
      std::filesystem::temp_directory_path() /
      ("varnholt-engine-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

}  // namespace

void EngineFixture::SetUp() {
  rt::ClassRegistry::add<ProbeGame, rt::DisplayObject>("ProbeGame");
  rt::Random::seed(7);
  saveDirectory = freshDirectory();
  rt::SharedObject::setDirectory(saveDirectory);
  start();
}

void EngineFixture::start() {
  OrbG::debug = false;
  auto output = rt::LoopbackSoundOutput::open([this](const int16_t* samples, size_t frames) {
    // A frame holds a left and a right sample, hence twice as many values as frames.
    captured.insert(captured.end(), samples, samples + 2 * frames);
  });
  ASSERT_NE(output, nullptr) << "OpenAL Soft has no loopback device";
  player = std::make_unique<rt::Player>(clock, std::move(output));
  ASSERT_TRUE(player->loadMovieBytes(movie())) << player->error();
  game = std::dynamic_pointer_cast<ProbeGame>(player->stage().getChildAt(0));
  ASSERT_NE(game, nullptr);
  frame(0);   // create
  frame(33);  // the first steps make the first state
}

std::vector<uint8_t> EngineFixture::movie() {
  return probeMovie();
}

void EngineFixture::stop() {
  // The hook is static, so it would go on running in the states of later tests, with whatever it
  // captured.
  ProbeState::everyUpdate = nullptr;
  game.reset();
  player.reset();
  OrbG::debug = false;
}

void EngineFixture::restart() {
  stop();
  // Sample positions count from the start of the new player, so the old sound must go.
  captured.clear();
  start();
}

void EngineFixture::TearDown() {
  stop();
  std::filesystem::remove_all(saveDirectory);
}

std::vector<std::string> EngineFixture::logLines() const {
  if (!game || !game->_debugger) return {};
  const auto& lines = game->_debugger->log->lines();
  return {lines.begin(), lines.end()};
}

// Two samples per frame turn the frame number into an index. A start beyond the captured sound
// gives true.
bool EngineFixture::silentFrom(size_t sampleFrame) const {
  for (size_t i = 2 * sampleFrame; i < captured.size(); ++i)
    if (captured[i] != 0) return false;
  return true;
}

void EngineFixture::frame(int64_t ms) {
  // The clock moves first, so that the frame sees these milliseconds as elapsed.
  clock->advance(ms);
  player->frame();
}
