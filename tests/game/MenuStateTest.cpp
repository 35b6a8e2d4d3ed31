/*
 * Drives the menu screen in the running game, in its three forms: the first briefing, the lost
 * debriefing and the won one. Which form appears follows from Game's static network and shot
 * record, so debrief() sets the shots and switches to a new MenuState. The tests then read texts,
 * portraits, colours and sounds from the current state's members, and a few compare a whole
 * screenshot with a stored picture. SetUp() starts every test from the same seed.
 */
#include <gtest/gtest.h>

#include "engine/OrbButton.h"
#include "engine/OrbG.h"
#include "engine/OrbText.h"
#include "game/Game.h"
#include "game/MenuState.h"
#include "game/NamedSprite.h"
#include "game/OrbCheckButton.h"
#include "tests/game/GameFixture.h"
#include "tests/support/GoldenImage.h"

namespace {

// Fixes the network drawn at the start, on which the names and faces in the golden pictures
// depend.
constexpr uint64_t kSeed = 2024;

class MenuScreen : public GameFixture {
 protected:
  void SetUp() override { start(kSeed); }

  MenuState& menu() {
    // Looks the state up on each call, so it follows a switch of screen; a reference kept from
    // before debrief() would belong to the old screen. A wrong screen throws instead of giving a
    // null pointer.
    auto* m = dynamic_cast<MenuState*>(state());
    if (m == nullptr) throw std::logic_error("the screen is not a MenuState");
    return *m;
  }
  template <class T>
  std::vector<std::shared_ptr<T>> members() {
    // Keeps the order of the state's member list, on which the tests rely when they match portrait
    // i with letter i of the chain.
    std::vector<std::shared_ptr<T>> found;
    for (const auto& m : state()->members)
      if (auto t = std::dynamic_pointer_cast<T>(m)) found.push_back(t);
    return found;
  }
  // Ends a game with these shots and shows the debriefing.
  void debrief(const std::string& killed) {
    // The shots must be in place before the new screen comes up, as its title and verdicts depend
    // on them.
    Game::recentKilledPeopleIds = killed;
    OrbG::switchState(std::make_shared<MenuState>());
    frames(2);
  }
  std::string chain() const { return Game::network->getSaboteurIds(false); }
};

TEST_F(MenuScreen, FirstBriefingNamesOnlyTheEnds) {
  const std::string hidden = Game::network->getSaboteurIds(true);
  EXPECT_EQ(menu().titleText->text(), "ALERT!");
  EXPECT_EQ(menu().nextButton->label->text(), "BEGIN");
  EXPECT_EQ(playingSounds(), 1);
  EXPECT_TRUE(logged("saboteurIds = " + hidden + " recentKilledPeopleIds =  victory = false"));

  const auto portraits = members<NamedSprite>();
  ASSERT_EQ(portraits.size(), 5u);
  const Network& n = *Game::network;
  // The first and last portraits are the ends of the chain and carry real names; the three between
  // them stay "Unknown" and show frame 0.
  EXPECT_EQ(portraits[0]->getName(), n.getPersonName(chain().substr(0, 1)));
  EXPECT_EQ(portraits[4]->getName(), n.getPersonName(chain().substr(4, 1)));
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(portraits[size_t(i)]->getName(), "Unknown");
    EXPECT_EQ(portraits[size_t(i)]->sprite->frame(), 0u);
  }
  for (const auto& p : portraits) EXPECT_EQ(p->verdictText->text(), "");
  // In chain order: the first saboteur is at the upper left, the middle three run along the lower
  // row 90 apart, and the last is at the upper right.
  const int32_t anchors[5][2] = {{195, 192}, {135, 280}, {225, 280}, {315, 280}, {255, 192}};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(portraits[i]->pos.x, anchors[i][0]);
    EXPECT_EQ(portraits[i]->pos.y, anchors[i][1]);
  }
  EXPECT_NE(menu().messageText->text().find("implicates the " + portraits[0]->getName() + " as"),
            std::string::npos);
}

TEST_F(MenuScreen, LostDebriefingStampsOnlyTheMissedSaboteurEscaped) {
  std::string killed = chain();
  // Replaces the third saboteur with a bystander, so only portrait 2 may read "ESCAPED" and the
  // mission fails despite four correct shots.
  killed[2] = '?';
  debrief(killed);
  EXPECT_EQ(menu().titleText->text(), "MISSION FAILED");
  EXPECT_EQ(playingSounds(), 1);  // the briefing's sound went with its screen
  EXPECT_EQ(menu().nextButton->label->text(), "AGAIN");
  EXPECT_TRUE(logged("saboteurIds = " + chain() + " recentKilledPeopleIds = " + killed +
                     " victory = false"));
  const auto portraits = members<NamedSprite>();
  ASSERT_EQ(portraits.size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(portraits[i]->getName(), Game::network->getPersonName(chain().substr(i, 1)));
    EXPECT_EQ(portraits[i]->verdictText->text(), i == 2 ? "ESCAPED" : "ELIMINATED") << i;
    EXPECT_EQ(portraits[i]->verdictText->color(),
              (i == 2 ? MenuState::kEscapedColor : MenuState::kEliminatedColor));
  }
}

TEST_F(MenuScreen, WonInAnyOrderOfShots) {
  const std::string saboteurs = chain();
  // The same five letters backwards, so a comparison of the two strings as they stand would fail.
  const std::string killed(saboteurs.rbegin(), saboteurs.rend());
  debrief(killed);
  EXPECT_EQ(menu().titleText->text(), "MISSION ACCOMPLISHED!");
  EXPECT_TRUE(logged("saboteurIds = " + chain() + " recentKilledPeopleIds = " + killed +
                     " victory = true"));
  for (const auto& p : members<NamedSprite>()) EXPECT_EQ(p->verdictText->text(), "ELIMINATED");
}

TEST_F(MenuScreen, AgainDrawsANewNetworkAndBriefsIt) {
  // Five bystanders shot: a lost game, whose button reads "AGAIN".
  debrief("?????");
  const auto before = Game::network;
  clickAt(405, 365);
  // A different pointer shows that a new network was made, and the logged line below shows that
  // the new screen briefs that one.
  EXPECT_NE(Game::network, before);
  EXPECT_EQ(Game::recentKilledPeopleIds, "");
  EXPECT_EQ(menu().titleText->text(), "ALERT!");
  EXPECT_TRUE(logged("saboteurIds = " + Game::network->getSaboteurIds(true) +
                     " recentKilledPeopleIds =  victory = false"));
}

TEST_F(MenuScreen, MuteButtonShowsTheFlagItToggles) {
  const auto mutes = members<OrbCheckButton>();
  ASSERT_EQ(mutes.size(), 1u);
  const auto& mute = *mutes[0];
  EXPECT_EQ(mute.x, 428);
  EXPECT_EQ(mute.y, 10);
  // Six pixels in from the button's corner at (428, 10).
  clickAt(434, 16);
  EXPECT_TRUE(OrbG::mute);
  EXPECT_EQ(mute.frame(),
            1u);  // pressed and still under the pointer: the flag wins
  // The second click returns both the flag and the frame to their first values, so the test leaves
  // the sound on.
  clickAt(434, 16);
  EXPECT_FALSE(OrbG::mute);
  EXPECT_EQ(mute.frame(), 0u);
}

TEST_F(MenuScreen, EveryButtonGetsThePressAndReleaseSounds) {
  for (const auto& button : members<OrbButton>()) {
    EXPECT_NE(button->soundDown, nullptr);
    EXPECT_NE(button->soundUp, nullptr);
    // Hovering has no sound; only the press and the release do.
    EXPECT_EQ(button->soundOver, nullptr);
  }
}

TEST_F(MenuScreen, GoldenFirstBriefing) {
  golden::expectMatches(*screenshot(), "game", "first_briefing");
}

TEST_F(MenuScreen, GoldenWonDebriefing) {
  debrief(chain());
  golden::expectMatches(*screenshot(), "game", "won_debriefing");
}

TEST_F(MenuScreen, GoldenLostDebriefing) {
  std::string killed = chain();
  // Here the second saboteur gets away, so the picture shows one "ESCAPED" among four
  // "ELIMINATED".
  killed[1] = '?';
  debrief(killed);
  golden::expectMatches(*screenshot(), "game", "lost_debriefing");
}

}  // namespace
