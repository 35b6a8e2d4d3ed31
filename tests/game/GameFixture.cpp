/*
 * Runs the real movie on a virtual clock, so that a test decides when time passes and what the
 * mouse does. start() prepares the global services and builds the player, frames() moves the clock
 * and the player together, and the click and shoot helpers are built on both. The log sink, random
 * seed and engine flags are global, so TearDown() puts them back for the next test.
 */
#include "tests/game/GameFixture.h"

#include <algorithm>
#include <cmath>

#include "engine/OrbG.h"
#include "engine/OrbGroup.h"
#include "engine/OrbSound.h"
#include "game/Crowd.h"
#include "game/GameClasses.h"
#include "runtime/storage/SharedObject.h"
#include "runtime/values/LogSink.h"
#include "runtime/values/Random.h"

namespace {
constexpr double kZoom = 2;
constexpr int64_t kFrameMs = 33;
}  // namespace

void GameFixture::start(uint64_t seed) {
  registerGameClasses();
  // The sink and the seed are set before the player exists, so lines logged and numbers drawn
  // while the movie loads are already captured and repeatable.
  rt::LogSink::set([this](const std::string& line) { log.push_back(line); });
  rt::Random::seed(seed);
  rt::SharedObject::setDirectory(saveDirectory.path().toStdString());
  player = std::make_unique<rt::Player>(clock);
  ASSERT_TRUE(player->loadMovie(std::string(VARNHOLT_BIN_DIR) + "/VRNHT.swf")) << player->error();
  frames(2);
}

void GameFixture::TearDown() {
  // The player goes first, while the sink it may still log to points at a live fixture.
  player.reset();
  rt::LogSink::set(nullptr);
  rt::Random::seed(std::nullopt);
  OrbG::debug = false;
  OrbG::mute = false;
}

void GameFixture::frames(int count) {
  for (int i = 0; i < count; ++i) {
    clock->advance(kFrameMs);
    player->frame();
  }
}

void GameFixture::clickAt(double x, double y) {
  player->mouseMove(x * kZoom, y * kZoom);
  frames(1);
  player->mouseDown();
  frames(1);
  player->mouseUp();
  frames(2);
}

bool GameFixture::shootFirst(Crowd& crowd, const std::string& id, const rt::Rectangle& aimArea) {
  for (int attempt = 0; attempt < 150; ++attempt) {
    for (const auto& p : crowd.people) {
      if (p->id != id || p->getShot()) continue;
      // (12.5, 20) is the middle of the 25 × 40 frame. It is floored to a whole pixel, and the
      // walker is skipped if another figure would be hit there.
      const rt::Point aim = p->getMatrix().transformPoint({12.5, 20});
      const double x = std::floor(aim.x);
      const double y = std::floor(aim.y);
      if (!aimArea.contains(x, y) || !crowd.insideWindow(x, y) || crowd.personAt(x, y) != p)
        continue;
      const int before = crowd.numBulletsFired;
      player->mouseMove(x * kZoom, y * kZoom);
      frames(1);
      player->mouseDown();
      player->mouseUp();
      frames(1);  // a release in the press's own frame lands after the next one
      // Someone else may have stepped into the line of fire, so the last id killed decides the
      // result.
      if (crowd.numBulletsFired > before) return crowd.killedPeopleIds.back() == id;
      // After a miss the walkers have moved, so the search restarts from the first one with fresh
      // positions.
      break;
    }
    frames(3);  // let the crowd run on and try again
  }
  return false;
}

OrbState* GameFixture::state() const {
  return OrbG::state();
}

std::shared_ptr<rt::BitmapData> GameFixture::screenshot() {
  auto frame = std::make_shared<rt::BitmapData>(player->stage().stageWidth(),
                                                player->stage().stageHeight(), false);
  player->render(*frame);
  return frame;
}

bool GameFixture::logged(const std::string& line) const {
  return std::find(log.begin(), log.end(), line) != log.end();
}

int GameFixture::playingSounds() const {
  int playing = 0;
  for (const auto& member : OrbG::sounds->members) {
    auto sound = std::dynamic_pointer_cast<OrbSound>(member);
    playing += sound && sound->exists && sound->playing();
  }
  return playing;
}
