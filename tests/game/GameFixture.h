#pragma once

// The real content (VRNHT.swf with the document class Game) in a player on a virtual clock,
// driven with mouse events at game coordinates; the log lines are collected.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

#include "runtime/bitmap/BitmapData.h"
#include "runtime/geom/Rectangle.h"
#include "runtime/player/Clock.h"
#include "runtime/player/Player.h"

class Crowd;
class OrbState;

class GameFixture : public testing::Test {
 protected:
  void TearDown() override;

  // Loads the content with Math.random seeded and runs until the first screen is built.
  void start(uint64_t seed);
  void frames(int count = 1);
  // A press and release at a point of the 450 × 380 game screen, with frames in between so
  // that the buttons see the press.
  void clickAt(double x, double y);
  // Shoots the first walker of the running crowd with this id (a bystander for "?") at a
  // pixel of the aim area where it is the figure hit, re-aiming after the pointer has been
  // sampled. The pointer stays where it was. Returns whether that walker was shot.
  bool shootFirst(Crowd& crowd, const std::string& id,
                  const rt::Rectangle& aimArea = {0, 0, 450, 380});
  OrbState* state() const;
  std::shared_ptr<rt::BitmapData> screenshot();
  bool logged(const std::string& line) const;
  int playingSounds() const;

  std::shared_ptr<rt::VirtualClock> clock = std::make_shared<rt::VirtualClock>();
  std::unique_ptr<rt::Player> player;
  std::vector<std::string> log;
  // Saved sound settings stay inside the test.
  QTemporaryDir saveDirectory;
};
