/*
 * Tests the briefing and debriefing texts and the victory rule as plain functions, without a
 * player or a screen. The text tests share the worked example network, whose first saboteur H is
 * the Teacher and whose last, F, is the Wrangler.
 */
#include <gtest/gtest.h>

#include "game/MenuState.h"
#include "game/Network.h"
#include "tests/game/ExampleNetwork.h"
#include "tests/support/ScriptedRandom.h"

namespace {

class MenuMessage : public testing::Test {
 protected:
  MenuMessage() {
    // The script needs to last only while the network is built, because the tests draw no further
    // numbers.
    ScriptedRandom random(example_network::exampleDraws());
    network = std::make_unique<Network>();
  }
  std::unique_ptr<Network> network;
};

size_t count(const std::string& text, const std::string& part) {
  size_t n = 0;
  // The search resumes one character after each match, so overlapping matches count too: "aa"
  // occurs twice in "aaa".
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST_F(MenuMessage, BriefingNamesTheFirstAndLastSaboteurTwiceEach) {
  const std::string chain = network->getSaboteurIds(true);
  // Only the ends of the hidden chain are readable, and they supply both names in the text below.
  ASSERT_EQ(chain, "H???F");
  const std::string text = MenuState::message(true, false, chain, *network);
  EXPECT_EQ(text,
            "One hour ago, a bomb exploded at the mayor's rally.\n\n"
            "We have gathered intelligence that implicates the Teacher as the mastermind behind "
            "the attack. However, the Wrangler was seen placing the bomb at the rally. We believe "
            "the Teacher does not personally know the Wrangler.\n\n"
            "There is a network of saboteurs disguised among groups of innocent citizens. Bomb "
            "instructions were passed between multiple pairs of saboteur acquaintances.\n\n"
            "Review the security tapes from today to track the note and uncover the saboteurs.");
  EXPECT_EQ(count(text, "["), 0u);
}

TEST_F(MenuMessage, DebriefingsHaveNoTokensAndTheWonOneEndsInABlankLine) {
  const std::string chain = network->getSaboteurIds(false);
  const std::string won = MenuState::message(false, true, chain, *network);
  const std::string lost = MenuState::message(false, false, chain, *network);
  // 15 characters of greeting and two newlines make 17; the lost text has 9 and two, making 11.
  EXPECT_EQ(won.substr(0, 17), "Fantastic work!\n\n");
  EXPECT_EQ(won.substr(won.size() - 3), "!\n\n");
  EXPECT_EQ(lost.substr(0, 11), "Blast it!\n\n");
  EXPECT_NE(lost.find("other saboteur in a different group. He will pass"), std::string::npos);
  EXPECT_EQ(lost.substr(lost.size() - 8), "the day.");
  // The four counts are added, so a zero total means neither text names either end of the chain.
  EXPECT_EQ(count(won + lost, "Teacher") + count(won + lost, "Wrangler"), 0u);
}

TEST(MenuVictory, EverySaboteurMustBeAmongTheShots) {
  struct Case {
    const char* killed;
    bool victory;
  } cases[] = {
      {"HCDBF", true}, {"FBDCH", true}, {"HCEBF", false}, {"?????", false}, {"HCDB?", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MenuState::isVictory("HCDBF", c.killed), c.victory) << c.killed;
}

}  // namespace
