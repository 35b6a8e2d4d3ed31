/*
 * Checks the game loop and the global services around it: stepping, state switches, focus, the
 * debugger, the log, the bitmap cache, plugins and the random seed. Most timing tests depend on
 * one rule: a frame adds its milliseconds to an accumulator, and 16 ms steps run while more than
 * 16 remain. Some tests set that accumulator directly, so that the number of steps in the next
 * frame is exact and not affected by what the fixture's frames left over.
 */
#include <gtest/gtest.h>

#include "engine/OrbCamera.h"
#include "engine/OrbG.h"
#include "engine/OrbObject.h"
#include "engine/OrbU.h"
#include "engine/system/debug/OrbDebugger.h"
#include "engine/system/input/Keyboard.h"
#include "engine/system/input/Mouse.h"
#include "tests/engine/EngineFixture.h"

namespace {

using OrbGameTest = EngineFixture;

// Steps are whole milliseconds, so the 60 frames per second asked for become 16 ms steps, and the
// rate reported back is 1000 / 16 = 62.5.
TEST_F(OrbGameTest, StartsWithTheInitialStateAndTheTimingValues) {
  EXPECT_EQ(state().creates, 1);
  EXPECT_EQ(game->_step, 16u);
  EXPECT_EQ(game->_maxAccumulation, 65u);
  EXPECT_EQ(OrbG::framerate(), 62.5);
  EXPECT_EQ(OrbG::flashFramerate(), 30);
  ASSERT_NE(OrbG::camera, nullptr);
  EXPECT_EQ(OrbG::camera->width, 450u);
  EXPECT_EQ(OrbG::camera->zoom(), 2);
}

// A step needs more than 16 ms in the accumulator, so exactly 16 stays there unused. Drawing does
// not depend on a step having run.
TEST_F(OrbGameTest, AFrameOfExactlyOneStepRunsNoStepButDraws) {
  game->_accumulator = 0;
  const int before = state().updates;
  // A colour that drawing has to wipe out, so that the black pixel below proves the camera was
  // cleared.
  OrbG::camera->buffer->fillRect(OrbG::camera->buffer->rect(), 0xFF123456);
  frame(16);
  EXPECT_EQ(state().updates, before);
  EXPECT_EQ(game->_accumulator, 16);
  EXPECT_EQ(OrbG::camera->buffer->getPixel32(0, 0), OrbG::BLACK);  // drawn: cleared
}

// The accumulator is capped at 65 ms, so five seconds do not turn into hundreds of steps: 65, 49,
// 33 and 17 each allow one step, and 1 is left.
TEST_F(OrbGameTest, ALongStallRunsExactlyFourSteps) {
  const auto before = state().steps.size();
  frame(5000);
  ASSERT_EQ(state().steps.size() - before, 4u);
  for (size_t i = before; i < state().steps.size(); ++i) EXPECT_EQ(state().steps[i], 0.016);
  EXPECT_EQ(game->_accumulator, 1);
}

TEST_F(OrbGameTest, ASwitchRequestedInAStepTakesEffectAtTheNextStep) {
  auto next = std::make_shared<ProbeState>();
  struct Counter : OrbBasic {
    int updates = 0;
    void update() override { ++updates; }
  };
  auto counter = std::make_shared<Counter>();
  state().onUpdate = [&](ProbeState& s) {
    OrbG::switchState(next);
    s.onUpdate = nullptr;
  };
  state().add(counter);
  game->_accumulator = 1;
  frame(32);                       // 33 → one step then 17 → a second step
  // The probe state runs its hook before it updates its members, so the counter was reached after
  // the switch had been requested. One update shows that the request does not cut the step short,
  // and that the old state gets no second step.
  EXPECT_EQ(counter->updates, 1);  // the old state finished its step
  EXPECT_EQ(next->creates, 1);
  EXPECT_EQ(next->updates, 1);  // create and first update in the same step
  EXPECT_EQ(game->_state, next);
}

// Either key toggles the overlay. The release that toggles it does not reach the game's keyboard,
// which is why BACKSLASH still reads as pressed afterwards.
TEST_F(OrbGameTest, DebuggerKeysToggleTheOverlay) {
  ASSERT_NE(game->_debugger, nullptr);
  EXPECT_FALSE(game->_debugger->visible);
  player->keyDown(192);
  player->keyUp(192);
  EXPECT_TRUE(game->_debugger->visible);
  player->keyDown(220);
  player->keyUp(220);
  EXPECT_FALSE(game->_debugger->visible);
  EXPECT_TRUE(OrbG::keys->pressed("BACKSLASH"));  // its key-down was recorded
  // While a watch value is edited, keys stay away from the game.
  game->_debugger->visible = true;
  auto watched = std::make_shared<OrbObject>(3, 4);
  game->_debugger->watch->add(watched, "x");
  // From here on even the toggle key is held back: releasing 192 leaves the overlay open.
  game->_debugger->watch->entries().front()->startEditing();
  player->keyDown(65);
  EXPECT_FALSE(OrbG::keys->pressed("A"));
  player->keyUp(192);
  EXPECT_TRUE(game->_debugger->visible);
}

// Three seconds pass without focus and must not be made up for later. A backlog, even capped at 65
// ms, would run four steps in the first frame after the return, hence the limit of two. The key
// held when focus was lost reads as up again.
TEST_F(OrbGameTest, LostFocusFreezesWithoutABurstAfterwards) {
  player->keyDown(65);
  player->deactivate();
  EXPECT_TRUE(game->_focus->visible);
  EXPECT_EQ(player->stage().frameRate(), 10);
  const int before = state().updates;
  for (int i = 0; i < 30; ++i) frame(100);
  EXPECT_EQ(state().updates, before);
  player->activate();
  EXPECT_FALSE(game->_focus->visible);
  EXPECT_FALSE(OrbG::keys->pressed("A"));
  EXPECT_EQ(player->stage().frameRate(), 30);
  frame(33);
  EXPECT_LE(state().updates - before, 2);
}

TEST_F(OrbGameTest, MouseButtonAndWheelReachTheMouse) {
  player->mouseMove(899, 759);
  player->mouseDown();
  player->mouseWheel(3);
  game->_accumulator = 0;
  // 17 ms from an empty accumulator is exactly one step. A second step would already have turned
  // justPressed into a plain hold.
  frame(17);
  EXPECT_EQ(OrbG::mouse->x, 449);
  EXPECT_EQ(OrbG::mouse->y, 379);
  EXPECT_TRUE(OrbG::mouse->justPressed());
  EXPECT_EQ(OrbG::mouse->wheel, 0);  // cleared at the end of the step
}

TEST_F(OrbGameTest, LogKeepsTheLast200LinesAndDropsEarlyOnes) {
  // A reference, so it follows the lines logged later in the test.
  const auto& lines = game->_debugger->log->lines();
  for (const auto& line : lines) EXPECT_NE(line, "logged before the overlay exists");
  for (int i = 1; i <= 201; ++i) OrbG::log("line " + std::to_string(i));
  ASSERT_EQ(lines.size(), 200u);
  EXPECT_EQ(lines.front(), "line 2");
  EXPECT_EQ(lines.back(), "line 201");
  OrbG::log(static_cast<const char*>(nullptr));
  EXPECT_EQ(lines.back(), "ERROR: null object");
}

// A cache key is width, height and the colour in decimal: 0x7F000000 is 2130706432. Asking for a
// unique bitmap appends a number, here 0, to a key already taken. A key given by the caller is
// used as it is, so the second request for "mine" returns the 1 × 1 bitmap despite asking for 2 ×
// 2.
TEST_F(OrbGameTest, BitmapCacheKeys) {
  auto a = OrbG::createBitmap(80, 30, 0x7F000000);
  EXPECT_EQ(OrbG::createBitmap(80, 30, 0x7F000000), a);
  EXPECT_TRUE(OrbG::checkBitmapCache("80x30:2130706432"));
  auto b = OrbG::createBitmap(80, 30, 0x7F000000, true);
  EXPECT_NE(b, a);
  EXPECT_TRUE(OrbG::checkBitmapCache("80x30:21307064320"));
  EXPECT_EQ(OrbG::createBitmap(1, 1, 0, true, std::string("mine")),
            OrbG::createBitmap(2, 2, 0, true, std::string("mine")));
  OrbG::clearBitmapCache();
  EXPECT_FALSE(OrbG::checkBitmapCache("80x30:2130706432"));
}

// The sheet is twice as wide, with the mirror image in its right half: column 0 reappears at 31
// and column 15 at 16. Asking again must return the same sheet, not one widened a second time.
TEST_F(OrbGameTest, MirroredSheetIsMadeOnce) {
  auto plain = OrbG::addBitmap("TestImage");
  ASSERT_NE(plain, nullptr);
  EXPECT_TRUE(OrbG::checkBitmapCache("[class TestImage]"));
  auto sheet = OrbG::addBitmap("TestImage", true);
  ASSERT_EQ(sheet->width(), 32);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 16; ++x) {
      EXPECT_EQ(sheet->getPixel32(x, y), plain->getPixel32(x, y));
      EXPECT_EQ(sheet->getPixel32(31 - x, y), plain->getPixel32(x, y));
    }
  EXPECT_EQ(OrbG::addBitmap("TestImage", true), sheet);
  EXPECT_EQ(OrbG::addBitmap("NoSuchImage"), nullptr);
}

TEST_F(OrbGameTest, ASwitchEmptiesTheCacheAndMakesAFreshCamera) {
  OrbG::bgColor(0xFF202020);
  const auto oldCamera = OrbG::camera;
  OrbG::createBitmap(4, 4, 0);
  OrbG::switchState(std::make_shared<ProbeState>());
  frame(33);
  EXPECT_NE(OrbG::camera, oldCamera);
  EXPECT_EQ(OrbG::cameras->size(), 1u);
  EXPECT_EQ(OrbG::bgColor(), 0xFF202020u);  // carried over to the fresh camera
  EXPECT_FALSE(OrbG::checkBitmapCache("4x4:0"));
  // Cameras sit below the cursor layer.
  const auto container = OrbG::camera->getContainerSprite();
  // Children with a lower index are drawn first, so the camera also stays beneath the debugger.
  EXPECT_LT(game->getChildIndex(container.get()), game->getChildIndex(game->_debugger.get()));
}

TEST_F(OrbGameTest, PluginsAreUniquePerClass) {
  // The game starts with two plugins of its own. The second Extra is turned away, so the count
  // stops at 3 and the first one is kept.
  ASSERT_EQ(OrbG::plugins.size(), 2u);
  struct Extra : OrbBasic {};
  auto extra = std::make_shared<Extra>();
  OrbG::addPlugin(extra);
  OrbG::addPlugin(std::make_shared<Extra>());
  EXPECT_EQ(OrbG::plugins.size(), 3u);
  EXPECT_EQ(OrbG::getPlugin<Extra>(), extra);
  EXPECT_TRUE(OrbG::removePluginType(OrbClass::of<Extra>()));
  EXPECT_EQ(OrbG::plugins.size(), 2u);
}

// Each random number becomes the seed of the next, so setting the seed fixes the whole sequence
// after it.
TEST_F(OrbGameTest, RandomIsFixedBySeed) {
  OrbG::globalSeed = 0.5;
  const double first = OrbG::random();
  EXPECT_EQ(first, OrbU::srand(0.5));
  EXPECT_EQ(OrbG::globalSeed, first);
}

}  // namespace
