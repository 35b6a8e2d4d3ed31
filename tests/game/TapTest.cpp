// Quick taps on the game's buttons: a press and release that come between the same two frames,
// as a touchpad's tap-to-click and `xdotool click` deliver them.

#include <gtest/gtest.h>

#include "engine/OrbG.h"
#include "game/MenuState.h"
#include "game/PlayState.h"
#include "tests/game/GameFixture.h"

namespace {

constexpr double kNextX = 405;  // "BEGIN" on the briefing, "LATER" on the tapes
constexpr double kNextY = 365;

class Taps : public GameFixture {
 protected:
  void SetUp() override { start(2024); }
  void tap(double x, double y) {
    player->mouseMove(x * 2, y * 2);
    player->mouseDown();
    player->mouseUp();
    frames(3);
  }
  PlayState* play() const { return dynamic_cast<PlayState*>(state()); }
};

TEST_F(Taps, ATapOnAButtonActs) {
  tap(kNextX, kNextY);
  ASSERT_NE(play(), nullptr) << "BEGIN did not start the first tape";
  tap(kNextX, kNextY);
  EXPECT_EQ(play()->curDay, 1);
  tap(434, 16);  // the mute button
  EXPECT_TRUE(OrbG::mute);
}

TEST_F(Taps, APressHeldOverSeveralFramesActsOnce) {
  clickAt(kNextX, kNextY);
  ASSERT_NE(play(), nullptr);
  player->mouseMove(kNextX * 2, kNextY * 2);
  player->mouseDown();
  frames(6);
  player->mouseUp();
  frames(3);
  EXPECT_EQ(play()->curDay, 1);
}

TEST_F(Taps, TwoTapsBeforeAFrameCountOnce) {
  clickAt(kNextX, kNextY);
  player->mouseMove(kNextX * 2, kNextY * 2);
  for (int i = 0; i < 2; ++i) {
    player->mouseDown();
    player->mouseUp();
  }
  frames(3);
  ASSERT_NE(play(), nullptr);
  EXPECT_EQ(play()->curDay, 1);
}

TEST_F(Taps, ATapBesideTheButtonsDoesNothing) {
  tap(40, 200);
  tap(250, kNextY);  // the bar between the buttons
  EXPECT_NE(dynamic_cast<MenuState*>(state()), nullptr);
}

}  // namespace
