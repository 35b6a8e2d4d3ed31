/*
 * Checks how Game's static network and shot record are set up, first by calling startNewGame()
 * directly with scripted draws and then by opening the real movie with a fixed seed.
 */
#include <gtest/gtest.h>

#include "engine/OrbG.h"
#include "game/Game.h"
#include "game/MenuState.h"
#include "tests/game/ExampleNetwork.h"
#include "tests/game/GameFixture.h"
#include "tests/support/ScriptedRandom.h"

namespace {

TEST(GameStatics, StartNewGameForgetsTheShotsAndDrawsAFreshNetwork) {
  Game::recentKilledPeopleIds = "CF?B?";
  const auto before = Game::network;
  {
    ScriptedRandom random(example_network::exampleDraws());
    Game::startNewGame();
    // The script is used up exactly, so the new game draws numbers for one network and nothing
    // else.
    EXPECT_EQ(random.remaining(), 0u);
  }
  EXPECT_EQ(Game::recentKilledPeopleIds, "");
  ASSERT_NE(Game::network, nullptr);
  EXPECT_NE(Game::network, before);
  EXPECT_EQ(Game::network->getSaboteurIds(false), "HCDBF");
}

class GameStart : public GameFixture {};

TEST_F(GameStart, OpensOnTheFirstBriefingOfTheNetworkDrawnAtConstruction) {
  start(17);
  EXPECT_NE(dynamic_cast<MenuState*>(state()), nullptr);
  EXPECT_TRUE(OrbG::debug);
  EXPECT_EQ(OrbG::width, 450u);
  EXPECT_EQ(OrbG::height, 380u);
  // The network's own lines came before the overlay existed; the briefing's line did not.
  EXPECT_FALSE(logged("Saboteurs:"));
  // The shots are still empty here, which leaves two spaces before "victory".
  EXPECT_TRUE(logged("saboteurIds = " + Game::network->getSaboteurIds(true) +
                     " recentKilledPeopleIds =  victory = false"));
}

TEST_F(GameStart, SameSeedSameNetwork) {
  start(17);
  const std::string first = Game::network->peopleIds;
  // Removes the old player before start() seeds again, so it cannot disturb the repeated sequence.
  player.reset();
  start(17);
  EXPECT_EQ(Game::network->peopleIds, first);
}

}  // namespace
