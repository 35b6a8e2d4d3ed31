#include "tests/engine/EngineFixture.h"

#include "runtime/values/ClassRegistry.h"
#include "runtime/values/Random.h"
#include "tools/pack/MovieWriter.h"

namespace {

// A 16 × 2 picture whose pixels are all different, so a mirror image is easy to check.
std::vector<uint32_t> testPixels() {
  std::vector<uint32_t> pixels;
  for (uint32_t i = 0; i < 32; ++i) pixels.push_back(0xFF000000u | (i * 0x070503u));
  return pixels;
}

std::vector<uint8_t> probeMovie() {
  pack::MovieWriter writer(900, 760, 24, 0x000000);
  writer.setDocumentClass("ProbeGame");
  writer.addSymbol(writer.addImage(16, 2, testPixels()), "TestImage");
  return writer.file();
}

}  // namespace

void EngineFixture::SetUp() {
  rt::ClassRegistry::add<ProbeGame, rt::DisplayObject>("ProbeGame");
  rt::Random::seed(7);
  OrbG::debug = false;
  player = std::make_unique<rt::Player>(clock);
  ASSERT_TRUE(player->loadMovieBytes(probeMovie())) << player->error();
  game = std::dynamic_pointer_cast<ProbeGame>(player->stage().getChildAt(0));
  ASSERT_NE(game, nullptr);
  frame(0);   // create
  frame(33);  // the first steps make the first state
}

void EngineFixture::TearDown() {
  ProbeState::everyUpdate = nullptr;
  game.reset();
  player.reset();
  OrbG::debug = false;
}

void EngineFixture::frame(int64_t ms) {
  clock->advance(ms);
  player->frame();
}
