/*
 * Checks what game code sees of keys, buttons, wheel and pointer at each fixed step. A hook on the
 * running state records the input during every update; tests send events through the player,
 * advance the clock by frames and compare the records. A 33 ms frame runs two 16 ms steps here, so
 * records come in pairs: the first shows events sent before the frame, the second how they have
 * aged one step. Two tests look at the keyboard's name table and the cursor image instead.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/OrbCamera.h"
#include "engine/OrbG.h"
#include "engine/system/input/Keyboard.h"
#include "engine/system/input/Mouse.h"
#include "tests/engine/EngineFixture.h"

namespace {

// What each step's update saw of one key and of the mouse button.
struct Seen {
  bool pressed, justPressed, justReleased, mousePressed, mouseJustPressed, mouseJustReleased;
  int32_t wheel;
};

class InputTest : public EngineFixture {
 protected:
  // The fixture has already run its first steps by the time the hook is set, so seen starts empty
  // and index 0 is the first step of the test's own first frame.
  void SetUp() override {
    EngineFixture::SetUp();
    watch();
  }
  // The hook belongs to one state object, so it must be set again after a state switch.
  void watch() {
    state().onUpdate = [this](ProbeState&) {
      const Mouse& m = *OrbG::mouse;
      seen.push_back({OrbG::keys->pressed("A"), OrbG::keys->justPressed("A"),
                      OrbG::keys->justReleased("A"), m.pressed(), m.justPressed(), m.justReleased(),
                      m.wheel});
    };
  }
  std::vector<Seen> seen;
};

TEST_F(InputTest, TheKeyboardHas91NamesOn90Codes) {
  Keyboard keys;
  std::set<int32_t> codes;
  int names = 0;
#define COUNT_KEY(name, code) \
  ++names;                    \
  codes.insert(code);         \
  EXPECT_EQ(keys.getKeyCode(#name), code) << #name;
  ORB_KEYBOARD_KEYS(COUNT_KEY)
#undef COUNT_KEY
  EXPECT_EQ(names, 91);
  // One code fewer than names means that two names share a code. It is 191: pressing it sets
  // NUMPADSLASH and leaves SLASH up, as checked below.
  EXPECT_EQ(codes.size(), 90u);
  EXPECT_EQ(keys.getKeyCode("NOSUCHKEY"), 0);
  keys.handleKeyDown(rt::KeyboardEvent(rt::KeyboardEvent::KEY_DOWN, 191));
  EXPECT_TRUE(keys.NUMPADSLASH);
  EXPECT_FALSE(keys.SLASH);
  EXPECT_TRUE(keys.pressed("NUMPADSLASH"));
  EXPECT_FALSE(keys.pressed("SLASH"));
  keys.handleKeyDown(rt::KeyboardEvent(rt::KeyboardEvent::KEY_DOWN, 300));  // ignored
  EXPECT_TRUE(keys.any());
  keys.reset();
  EXPECT_FALSE(keys.any());
  EXPECT_FALSE(keys.NUMPADSLASH);
}

TEST_F(InputTest, JustStatesLastExactlyOneStep) {
  player->keyDown(65);
  frame(33);
  player->keyDown(65);  // a repeat keeps it held
  EXPECT_TRUE(OrbG::keys->A);
  player->keyUp(65);
  frame(33);
  frame(33);
  ASSERT_EQ(seen.size(), 6u);
  // Two rows per frame: the press shows in row 0 and is merely held in row 1, then the release
  // shows in row 2 and is over by row 3. The repeated key-down sent after the first frame must not
  // produce another justPressed.
  const bool expected[6][3] = {{true, true, false},   {true, false, false},  {false, false, true},
                               {false, false, false}, {false, false, false}, {false, false, false}};
  for (size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(seen[i].pressed, expected[i][0]);
    EXPECT_EQ(seen[i].justPressed, expected[i][1]);
    EXPECT_EQ(seen[i].justReleased, expected[i][2]);
  }
}

// A key pressed and released between steps is seen as just released only. The mouse button
// is not: the player holds such a release back until after the next frame.
TEST_F(InputTest, APressAndReleaseBetweenStepsIsSeenAsJustReleasedOnlyExceptForATap) {
  player->keyDown(65);
  player->keyUp(65);
  player->mouseMove(100, 100);
  player->mouseDown();
  player->mouseUp();
  frame(33);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_FALSE(seen[0].pressed);
  EXPECT_FALSE(seen[0].justPressed);
  EXPECT_TRUE(seen[0].justReleased);
  EXPECT_FALSE(seen[1].justReleased);
  EXPECT_TRUE(seen[0].mouseJustPressed);
  EXPECT_TRUE(seen[1].mousePressed);
  EXPECT_FALSE(seen[1].mouseJustReleased);
  // The held-back button release reaches the game only now, so it shows in the third record, and
  // for that one step.
  frame(33);
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_TRUE(seen[2].mouseJustReleased);
  EXPECT_FALSE(seen[3].mouseJustReleased);
  EXPECT_FALSE(seen[3].mousePressed);
}

TEST_F(InputTest, AKeyHeldAcrossASwitchReadsUpAndItsReleaseIsNotSeen) {
  player->keyDown(65);
  frame(33);
  OrbG::switchState(std::make_shared<ProbeState>());
  frame(33);
  // The switch took effect during the last frame, so state() is now the new state, which has no
  // hook yet.
  watch();
  EXPECT_FALSE(OrbG::keys->A);
  EXPECT_FALSE(OrbG::keys->any());
  seen.clear();
  player->keyUp(65);
  frame(33);
  for (const Seen& s : seen) {
    EXPECT_FALSE(s.pressed);
    EXPECT_FALSE(s.justReleased);
  }
}

TEST_F(InputTest, ThePointerIsInGamePixelsOfTheMainCamera) {
  struct Case {
    double wx, wy;
    double x, y;
  };
  // The camera zooms by 2, so positions are halved and cut to whole pixels: 899 / 2 = 449.5 gives
  // 449 and 301 / 2 = 150.5 gives 150.
  for (const Case& c : {Case{899, 759, 449, 379}, Case{1, 1, 0, 0}, Case{301, 41, 150, 20}}) {
    player->mouseMove(c.wx, c.wy);
    frame(33);
    EXPECT_EQ(OrbG::mouse->x, c.x);
    EXPECT_EQ(OrbG::mouse->y, c.y);
    EXPECT_EQ(OrbG::mouse->screenX, int32_t(c.x));
    EXPECT_EQ(OrbG::mouse->screenY, int32_t(c.y));
  }
  // Untruncated, and shifted by the scroll for the world.
  EXPECT_EQ(OrbG::mouse->getScreenPosition()->x, 150.5);
  // The pointer is still at (301, 41) from the last case, which is (150.5, 20.5) unrounded; adding
  // the scroll of (10, 20) gives (160.5, 40.5).
  OrbG::camera->scroll->make(10, 20);
  const auto world = OrbG::mouse->getWorldPosition();
  EXPECT_EQ(world->x, 160.5);
  EXPECT_EQ(world->y, 40.5);
}

// The event sets the wheel at once, before any step runs. The first step of the frame reads 3 and
// clears it at its end, so the second reads 0.
TEST_F(InputTest, TheWheelLastsUntilTheEndOfTheNextStep) {
  player->mouseWheel(3);
  EXPECT_EQ(OrbG::mouse->wheel, 3);
  frame(33);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].wheel, 3);
  EXPECT_EQ(seen[1].wheel, 0);
  EXPECT_EQ(OrbG::mouse->wheel, 0);
}

// Widths tell the images apart: the default cursor in the test movie is 24 pixels wide and
// TestImage 16. The layer counts as visible from the start, but has no image until show() is
// called.
TEST_F(InputTest, TheCursorLayerStartsVisibleAndEmpty) {
  Mouse& mouse = *OrbG::mouse;
  EXPECT_TRUE(mouse.visible());
  EXPECT_EQ(mouse.cursor(), nullptr);
  mouse.show();
  ASSERT_NE(mouse.cursor(), nullptr);
  EXPECT_EQ(mouse.cursor()->bitmapData->width(), 24);
  mouse.load("TestImage", 2, -3, -4);
  // Still 16 at a scale of 2, because the scale applies to the displayed object and not to its
  // pixels.
  EXPECT_EQ(mouse.cursor()->bitmapData->width(), 16);
  EXPECT_EQ(mouse.cursor()->scaleX, 2);
  EXPECT_EQ(mouse.cursor()->x, -3);
  mouse.unload();  // shown: back to the default
  EXPECT_EQ(mouse.cursor()->bitmapData->width(), 24);
  mouse.hide();
  EXPECT_FALSE(mouse.visible());
  // Kept so that its parent can be checked after unload() lets go of it. With the layer hidden,
  // unloading puts no default image in its place.
  const auto image = mouse.cursor();
  mouse.unload();
  EXPECT_EQ(mouse.cursor(), nullptr);
  EXPECT_EQ(image->parent(), nullptr);
}

}  // namespace
