/*
 * Puts a single Crowd on screen and checks its logging, depth order, hit testing, shooting and
 * lighting through the running player. Each test calls start() first and then show(), which
 * switches to a bare state holding the crowd and renames the walkers to their indices, so that a
 * clicked or killed id tells exactly who was hit. Expected hits are worked out independently by
 * reading the walkers' frame pixels through their matrices. Clicks then go through the player's
 * mouse events, so timing in frames matters: most expectations hold only after the frames that
 * precede them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/OrbG.h"
#include "engine/OrbState.h"
#include "game/Crowd.h"
#include "tests/game/GameFixture.h"

namespace {

// A screen holding one crowd and nothing else.
class CrowdOnlyState : public OrbState {
 public:
  CrowdOnlyState(int32_t day, int32_t config) : day(day), config(config) {}
  void create() override { crowd = add(std::make_shared<Crowd>(day, config)); }
  int32_t day;
  int32_t config;
  std::shared_ptr<Crowd> crowd;
};

// Sort key in which y outweighs x: a walker at (50, 200) gives 200050 and one at (300, 199) gives
// 199300, so the lower one on screen counts as nearer. The rule holds while x values differ by
// less than 1000.
double depth(const Person& p) {
  return p.y * 1000 + p.x;
}

// Alpha of the person's frame pixel under a game-screen point, or none outside its frame.
std::optional<uint32_t> alphaUnder(const Person& p, int x, int y) {
  // The matrix takes frame pixels to the screen, so its inverse takes the screen point back to a
  // frame pixel. Adding 0.5 before the floor rounds to the nearest pixel. A point outside the 25 ×
  // 40 frame gives no value at all, which callers must tell apart from a covered pixel whose alpha
  // is 0.
  rt::Matrix inverse = p.getMatrix();
  inverse.invert();
  const rt::Point f = inverse.transformPoint({double(x), double(y)});
  const auto u = int(std::floor(f.x + 0.5));
  const auto v = int(std::floor(f.y + 0.5));
  if (u < 0 || v < 0 || u >= 25 || v >= 40) return std::nullopt;
  return p.framePixels->getPixel32(u, v) >> 24;
}

class CrowdTest : public GameFixture {
 protected:
  std::shared_ptr<Crowd> show(int32_t day, int32_t config) {
    auto state = std::make_shared<CrowdOnlyState>(day, config);
    OrbG::switchState(state);
    // The crowd pointer stays null until create() has run, so the frames must pass before the
    // walkers are renamed.
    frames(2);
    // Name every walker by its index so a click tells who was hit.
    for (size_t i = 0; i < state->crowd->people.size(); ++i)
      state->crowd->people[i]->id = std::to_string(i);
    return state->crowd;
  }

  // A point inside the window where the front-most figure covering it is see-through and
  // a figure behind it is solid; returns that figure.
  std::shared_ptr<Person> findSeeThrough(const Crowd& crowd, int& outX, int& outY) {
    // This is a copy of the list, so sorting it front to back leaves the crowd's own order alone.
    auto people = crowd.people;
    std::sort(people.begin(), people.end(),
              [](const auto& a, const auto& b) { return depth(*a) > depth(*b); });
    // The scan takes every third pixel and keeps well inside the window, whose edges are 100 to
    // 350 across and 10 to 350 down, so a point it finds is always clickable.
    for (int y = 60; y < 340; y += 3)
      for (int x = 110; x < 340; x += 3) {
        bool frontSeen = false;
        for (const auto& p : people) {
          const auto a = alphaUnder(*p, x, y);
          if (!a) continue;
          if (*a >= 128) {
            // Leaves only the loop over people; the scan goes on with the next point.
            if (!frontSeen) break;  // the front figure is solid here
            outX = x;
            outY = y;
            return p;
          }
          // An alpha below 128 counts as see-through. Further see-through figures may follow
          // before a solid one is reached.
          frontSeen = true;
        }
      }
    return nullptr;
  }
};

TEST_F(CrowdTest, LogsItsGridAndVisibleRowsForEveryConfiguration) {
  start(5);
  const char* lines[] = {
      "cellCount = 13,11(143) cellSize = 20,38", "cellCount = 8,17(136) cellSize = 32,23",
      "cellCount = 9,11(99) cellSize = 28,38", "cellCount = 11,11(121) cellSize = 23,38",
      "cellCount = 13,11(143) cellSize = 20,38"};
  const char* rows[] = {
      "visibleRowMin = 2 visibleRowMax = 9", "visibleRowMin = 4 visibleRowMax = 16",
      "visibleRowMin = 3 visibleRowMax = 9", "visibleRowMin = 2 visibleRowMax = 9",
      "visibleRowMin = 2 visibleRowMax = 9"};
  // The configuration number doubles as the day. Clearing the log first keeps a line from the
  // previous crowd from satisfying this round.
  for (int32_t config = 0; config < 5; ++config) {
    log.clear();
    const auto crowd = show(config, config);
    EXPECT_TRUE(logged("--------------"));
    EXPECT_TRUE(logged(lines[config])) << config;
    EXPECT_TRUE(logged(rows[config])) << config;
    EXPECT_TRUE(logged(config == 0 || config == 4 ? "avoidTopAndBottomRows = false"
                                                  : "avoidTopAndBottomRows = true"));
    EXPECT_EQ(crowd->people.size(), size_t(crowd->grid.numCells()));
    EXPECT_EQ(crowd->numBulletsAtStart, 5);
    // Only the walking configuration starts with a person already selected; the others start with
    // none.
    EXPECT_EQ(crowd->clickedPersonId.has_value(), config == 0);
  }
}

TEST_F(CrowdTest, ClickEdgesOfTheWindow) {
  start(5);
  const auto crowd = show(1, Crowd::kConfigWatchingMovie);
  // The left and top edges belong to the window and the right and bottom ones do not: 349 is
  // inside, 350 is outside.
  EXPECT_TRUE(crowd->insideWindow(100, 10));
  EXPECT_TRUE(crowd->insideWindow(349, 349));
  EXPECT_FALSE(crowd->insideWindow(350, 100));
  EXPECT_FALSE(crowd->insideWindow(200, 350));
  EXPECT_FALSE(crowd->insideWindow(99, 100));
  EXPECT_FALSE(crowd->insideWindow(200, 9));
  // Walkers stand below the window too: a click there selects nobody.
  clickAt(200, 355);
  EXPECT_FALSE(crowd->clickedPersonId.has_value());
}

TEST_F(CrowdTest, MembersAreKeptInDepthOrderWithTheDecorationsLast) {
  start(5);
  const auto crowd = show(0, Crowd::kConfigWalking);
  frames(3);
  const auto n = crowd->length;
  ASSERT_EQ(n, crowd->people.size() + 3);
  EXPECT_EQ(crowd->members[n - 3], crowd->gunsiteSprite);
  EXPECT_EQ(crowd->members[n - 2], crowd->overlaySprite);
  EXPECT_EQ(crowd->members[n - 1], crowd->bloodSplatterSprite);
  // Stops before the three decorations, which are not Person objects and must not reach the
  // static_cast.
  for (uint32_t i = 1; i + 3 < n; ++i) {
    const auto& a = static_cast<const Person&>(*crowd->members[i - 1]);
    const auto& b = static_cast<const Person&>(*crowd->members[i]);
    // Neighbours may be out of order by less than one depth unit, which is under a pixel of x
    // within a row.
    EXPECT_LT(depth(a) - depth(b), 1) << i;
  }
}

TEST_F(CrowdTest, AClickOnASeeThroughPixelReachesTheFigureBehind) {
  start(5);
  const auto crowd = show(1, Crowd::kConfigWatchingMovie);  // seated: nobody moves
  int x = 0;
  int y = 0;
  const auto behind = findSeeThrough(*crowd, x, y);
  ASSERT_NE(behind, nullptr);
  clickAt(x, y);
  ASSERT_TRUE(crowd->clickedPersonId.has_value());
  EXPECT_EQ(*crowd->clickedPersonId, behind->id);
}

TEST_F(CrowdTest, FiveBulletsThenTheGunFallsSilent) {
  start(5);
  const auto crowd = show(4, Crowd::kConfigRunning);
  // The player takes stage coordinates, which are twice the game's. The sight then sits 25 left of
  // and above the pointer: 225 − 25 = 200 and 200 − 25 = 175.
  player->mouseMove(225 * 2, 200 * 2);
  frames(1);
  EXPECT_EQ(crowd->gunsiteSprite->x, 200);
  EXPECT_EQ(crowd->gunsiteSprite->y, 175);
  int shots = 0;
  // Click down the middle of the crowd until five people are hit; misses cost nothing.
  for (int y = 120; y < 340 && crowd->numBulletsFired < 5; y += 4) {
    // Comparing the count before and after tells a hit from a miss, since a miss leaves it
    // unchanged.
    const int before = crowd->numBulletsFired;
    clickAt(225, y);
    if (crowd->numBulletsFired > before) {
      ++shots;
      EXPECT_NEAR(crowd->bloodSplatterSprite->x, 200, 1e-9);
      EXPECT_EQ(crowd->killedPeopleIds.size(), size_t(shots));
    }
  }
  ASSERT_EQ(crowd->numBulletsFired, 5);
  int shotPeople = 0;
  // getShot() adds one for each walker hit, so a total of 5 also shows that no walker took two
  // bullets.
  for (const auto& p : crowd->people) shotPeople += p->getShot();
  EXPECT_EQ(shotPeople, 5);
  // Flash just after the shot.
  EXPECT_TRUE(crowd->overlaySprite->exists);
  EXPECT_EQ(crowd->overlaySprite->blend, "screen");
  frames(1);
  EXPECT_LT(crowd->gunsiteSprite->x, -1000);  // no sight with no bullets
  clickAt(225, 200);
  EXPECT_EQ(crowd->numBulletsFired, 5);
  EXPECT_EQ(crowd->killedPeopleIds.size(), 5u);
  // 40 frames of 33 ms make 1320 ms.
  frames(40);  // over a second: the flash and the splatter are gone
  EXPECT_FALSE(crowd->overlaySprite->exists);
  EXPECT_EQ(crowd->bloodSplatterSprite->x, -1000);
}

TEST_F(CrowdTest, HiddenCrowdIgnoresClicks) {
  start(5);
  const auto crowd = show(1, Crowd::kConfigWatchingMovie);
  int x = 0;
  int y = 0;
  // Proves that a solid figure stands under the point, so the ignored click can only come from the
  // crowd being hidden.
  ASSERT_NE(findSeeThrough(*crowd, x, y), nullptr);
  crowd->exists = false;
  clickAt(x, y);
  EXPECT_FALSE(crowd->clickedPersonId.has_value());
}

TEST_F(CrowdTest, LightingWashFollowsTheStrip) {
  start(5);
  const auto crowd = show(2, Crowd::kConfigRidingBus);
  frames(1);
  EXPECT_TRUE(crowd->overlaySprite->exists);
  EXPECT_EQ(crowd->overlaySprite->blend, "multiply");
  EXPECT_DOUBLE_EQ(crowd->overlaySprite->alpha(), 0.5);
  // The colour was taken before the clock advanced in this step.
  const double t = crowd->grid.time - OrbG::elapsed;
  // The strip is read at four columns per unit of time, wrapping after 100, so t = 0.3 reads
  // column 1. Configuration 2 reads row 2 × 4 + 1 = 9. The mask below drops the alpha byte,
  // because color() is compared as plain RGB.
  const uint32_t expected =
      crowd->lightsSprite->framePixels->getPixel32(int(std::fmod(t * 4, 100)), 2 * 4 + 1);
  EXPECT_EQ(crowd->overlaySprite->color(), expected & 0xFFFFFF);
  EXPECT_NEAR(crowd->grid.peopleOffset.x, 10 * std::cos(t), 1e-9);
}

}  // namespace
