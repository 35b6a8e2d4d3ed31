/*
 * Plays whole games through clicks and shots, from the briefing over the days of tape to the
 * debriefing and on into the next game. The helpers follow that order, and each needs the screen
 * the one before it leaves: begin, toLastDay, shoot, waitForDebriefing. Results are read from the
 * static members of Game and from the log the fixture gathers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/OrbG.h"
#include "game/Game.h"
#include "game/MenuState.h"
#include "game/PlayState.h"
#include "tests/game/GameFixture.h"

namespace {

class WholeGame : public GameFixture {
 protected:
  // Null on any screen but the play screen, which is also how waitForDebriefing notices that the
  // game has ended.
  PlayState* play() const { return dynamic_cast<PlayState*>(state()); }

  void begin() {
    clickAt(405, 365);  // "BEGIN"
    ASSERT_NE(play(), nullptr);
  }

  void toLastDay() {
    for (int i = 0; i < 4; ++i) clickAt(405, 365);  // "LATER"
    ASSERT_EQ(play()->curDay, 4);
  }

  bool shoot(const std::string& id) { return shootFirst(*play()->crowds.back(), id); }

  void waitForDebriefing() {
    for (int i = 0; i < 200 && play(); ++i) frames(1);
    ASSERT_NE(dynamic_cast<MenuState*>(state()), nullptr);
  }
};

TEST_F(WholeGame, WonLostAndBystandersThenAgain) {
  start(11);
  begin();
  EXPECT_TRUE(logged("Cur day = 0"));
  // A button with no day to lead to is parked far above the screen: the earlier one on the first
  // day, the later one on the last.
  EXPECT_EQ(play()->prevButton->y, -1000);
  toLastDay();
  EXPECT_EQ(play()->nextButton->y, -1000);
  EXPECT_TRUE(play()->gunHud->exists);
  // Copied now, because AGAIN replaces the network.
  const std::string chain = Game::network->getSaboteurIds(false);
  for (char id : chain) ASSERT_TRUE(shoot(std::string(1, id))) << id;
  waitForDebriefing();
  EXPECT_EQ(Game::recentKilledPeopleIds.size(), 5u);
  for (char id : chain) EXPECT_NE(Game::recentKilledPeopleIds.find(id), std::string::npos);
  EXPECT_TRUE(logged("saboteurIds = " + chain + " recentKilledPeopleIds = " +
                     Game::recentKilledPeopleIds + " victory = true"));

  clickAt(405, 365);  // "AGAIN"
  frames(2);
  EXPECT_EQ(Game::recentKilledPeopleIds, "");
  // Read only after AGAIN has been handled, so that it belongs to the new network.
  const std::string chain2 = Game::network->getSaboteurIds(false);
  EXPECT_TRUE(logged("saboteurIds = " + Game::network->getSaboteurIds(true) +
                     " recentKilledPeopleIds =  victory = false"));

  // Lost: four saboteurs and a bystander.
  begin();
  toLastDay();
  for (size_t i = 0; i < 4; ++i) ASSERT_TRUE(shoot(chain2.substr(i, 1)));
  ASSERT_TRUE(shoot("?"));
  waitForDebriefing();
  EXPECT_EQ(Game::recentKilledPeopleIds, chain2.substr(0, 4) + "?");
  EXPECT_TRUE(logged("saboteurIds = " + chain2 + " recentKilledPeopleIds = " + chain2.substr(0, 4) +
                     "? victory = false"));

  // Five bystanders.
  clickAt(405, 365);
  frames(2);
  begin();
  toLastDay();
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(shoot("?"));
  waitForDebriefing();
  EXPECT_EQ(Game::recentKilledPeopleIds, "?????");
}

// A record begun on the debriefing of a finished game plays the same in a game that never
// played it: the record carries the network and the shots, and AGAIN draws the next network
// from the record's seed.
TEST_F(WholeGame, ARecordBegunOnADebriefingPlaysTheSameInAnotherProcess) {
  // Drops the lines that start with ORBWICK: and everything before the given index, which leaves
  // the game's own lines to compare.
  const auto gameLines = [this](size_t from) {
    std::vector<std::string> lines;
    for (size_t i = from; i < log.size(); ++i)
      if (log[i].rfind("ORBWICK:", 0) != 0) lines.push_back(log[i]);
    return lines;
  };
  start(5);
  begin();
  toLastDay();
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(shoot("?"));
  waitForDebriefing();
  OrbG::recordReplay();
  // The replay below also runs 30 frames before its screenshot; the two counts must stay equal for
  // the pictures to match.
  frames(30);
  const auto debriefing = screenshot();
  clickAt(405, 365);  // AGAIN
  begin();
  frames(10);
  const auto text = OrbG::stopRecording();
  ASSERT_TRUE(text);
  const auto recorded = gameLines(0);
  const std::string network = Game::network->write();

  player.reset();
  log.clear();
  // Another seed, so the network and the five shots can only come from the record.
  start(6);
  ASSERT_EQ(Game::recentKilledPeopleIds, "");
  const size_t from = log.size();
  OrbG::loadReplay(*text);
  frames(30);
  const auto again = screenshot();
  EXPECT_TRUE(std::equal(again->data(), again->data() + again->width() * again->height(),
                         debriefing->data()));
  // Carries the replay past its clicks on AGAIN and BEGIN.
  frames(30);
  EXPECT_NE(play(), nullptr);
  EXPECT_EQ(Game::network->write(), network);
  const auto replayed = gameLines(from);
  // The recorded lines end with those of the replay.
  ASSERT_GE(recorded.size(), replayed.size());
  // Only the tail is compared, since the first game's lines came before the record began. The size
  // check above keeps the subtraction inside the vector.
  EXPECT_EQ(std::vector<std::string>(recorded.end() - long(replayed.size()), recorded.end()),
            replayed);
  // An empty replay would match any tail.
  EXPECT_GT(replayed.size(), 20u);
}

}  // namespace
