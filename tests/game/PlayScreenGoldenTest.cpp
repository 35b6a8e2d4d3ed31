// The play screen of a fixed network and random source, kept as expected images: each day of
// tape, and a shot on the last day with its sight, splatter and flash.

#include <gtest/gtest.h>

#include "game/Game.h"
#include "game/PlayState.h"
#include "runtime/display/StageScaler.h"
#include "tests/game/GameFixture.h"
#include "tests/support/GoldenImage.h"

namespace {

constexpr uint64_t kSeed = 2024;
// Over the backdrop, away from the window and the buttons: no button lights up.
constexpr double kRestX = 40;
constexpr double kRestY = 200;

class PlayScreenGolden : public GameFixture {
 protected:
  void SetUp() override {
    start(kSeed);
    clickAt(405, 365);  // "BEGIN"
    ASSERT_NE(play(), nullptr);
  }
  PlayState* play() const { return dynamic_cast<PlayState*>(state()); }
  // Leaves the pointer at rest and lets the tape run for a second.
  void settle() {
    player->mouseMove(kRestX * 2, kRestY * 2);
    frames(30);
  }
};

TEST_F(PlayScreenGolden, EachDay) {
  for (int day = 0; day < 5; ++day) {
    if (day > 0) clickAt(405, 365);  // "LATER"
    ASSERT_EQ(play()->curDay, day);
    settle();
    golden::expectMatches(*screenshot(), "game", "play_day_" + std::to_string(day));
  }
}

TEST_F(PlayScreenGolden, FirstTapeInFullScreenAt1920x1080) {
  settle();
  const auto stage = screenshot();
  const rt::StageFit fit = rt::StageFit::within({stage->width(), stage->height()}, {1920, 1080});
  rt::BitmapData screen(1920, 1080, false);
  rt::StageScaler().draw(*stage, fit, screen);
  golden::expectMatches(screen, "game", "play_day_0_full_screen_1920x1080");
}

TEST_F(PlayScreenGolden, ShotInProgressOnTheLastDay) {
  for (int day = 0; day < 4; ++day) clickAt(405, 365);
  settle();
  Crowd& running = *play()->crowds.back();
  // Anybody near the middle of the window, so that the sight and splatter show whole.
  ASSERT_TRUE(shootFirst(running, "?", {170, 110, 110, 140}));
  frames(4);  // with the frame after the shot: the splatter at its largest, the flash fading
  ASSERT_GE(running.bloodSplatterSprite->x, 0);
  golden::expectMatches(*screenshot(), "game", "play_shot");
  frames(15);  // the splatter gone, the flash nearly out: the sight and the dying walker show
  golden::expectMatches(*screenshot(), "game", "play_shot_later");
}

}  // namespace
