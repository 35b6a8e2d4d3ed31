// Mouse events on the display list, as the player delivers them between frames.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/bitmap/BitmapData.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Sprite.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/player/Player.h"

namespace rt {
namespace {

// The square is drawn from the sprite's own origin, so x and y alone place it in its parent, and
// scaling leaves its top-left corner where it is.
std::shared_ptr<Sprite> box(const std::string& name, double x, double y, double size) {
  auto s = Sprite::create();
  s->name = name;
  s->x = x;
  s->y = y;
  s->graphics().beginFill(0xFF0000);
  s->graphics().drawRect(0, 0, size, size);
  s->graphics().endFill();
  return s;
}

// outer covers (100..300, 100..300) on the stage; inner covers (150..200, 150..200).
class MouseEventsTest : public ::testing::Test {
 protected:
  // inner's 50, 50 are in outer's coordinates, which puts it at 150, 150 on the stage. A repeated
  // call makes fresh boxes but does not take the former outer off the stage; the caller has to do
  // that first.
  void SetUp() override {
    outer = box("outer", 100, 100, 200);
    inner = box("inner", 50, 50, 50);
    outer->addChild(inner);
    stage().addChild(outer);
  }

  Stage& stage() { return player.stage(); }

  // Records "who:type" for every listed type on the object.
  void watch(DisplayObject& object, const std::string& who, std::vector<std::string> types) {
    // Each listener holds its own copy of who, because it outlives this call. The logged type
    // comes from the event itself, so the log shows what was delivered and in which order.
    for (const auto& type : types)
      object.addEventListener(type, [this, who](Event& e) { log.push_back(who + ":" + e.type()); });
  }
  void watchAll(std::vector<std::string> types) {
    watch(*inner, "inner", types);
    watch(*outer, "outer", types);
    watch(stage(), "stage", types);
  }

  Player player{std::make_shared<VirtualClock>()};
  // The test's own strong reference: a box taken off the display list is not destroyed until this
  // pointer is reset too.
  std::shared_ptr<Sprite> outer;
  std::shared_ptr<Sprite> inner;
  std::vector<std::string> log;
};

// Over and out bubble, so outer and the stage log them for inner as well. The roll pair goes to
// each box entered or left, and the stage logs none.
const std::vector<std::string> kOverOut = {MouseEvent::MOUSE_OVER, MouseEvent::MOUSE_OUT,
                                           MouseEvent::ROLL_OVER, MouseEvent::ROLL_OUT};

// The press climbs from inner through outer to the stage. The stage's three listeners come last
// although they were added before those of the boxes.
TEST_F(MouseEventsTest, StageListenersRunInRegistrationOrderAfterTheTargetsAncestors) {
  for (const char* who : {"stage1", "stage2", "stage3"})
    stage().addEventListener(MouseEvent::MOUSE_DOWN,
                             [this, who](Event&) { log.push_back(std::string(who)); });
  watch(*inner, "inner", {MouseEvent::MOUSE_DOWN});
  watch(*outer, "outer", {MouseEvent::MOUSE_DOWN});

  // mouseDown takes no position: it acts where the last mouseMove left the pointer.
  player.mouseMove(160, 160);
  player.mouseDown();
  EXPECT_EQ(log, (std::vector<std::string>{"inner:mouseDown", "outer:mouseDown", "stage1", "stage2",
                                           "stage3"}));

  log.clear();
  player.mouseMove(10, 10);  // over nothing: the stage is the target
  player.mouseDown();
  EXPECT_EQ(log, (std::vector<std::string>{"stage1", "stage2", "stage3"}));
}

// The target stays inner on the way up, while currentTarget and the local coordinates change with
// each object. From x = 230, outer gets 230 - 100 = 130 and the stage 230.
TEST_F(MouseEventsTest, BubblingCarriesTargetCurrentTargetAndLocalCoordinates) {
  inner->scaleX = 2;  // inner now covers 150..250 across
  struct Seen {
    EventDispatcher* target;
    EventDispatcher* current;
    double localX, localY, stageX;
  };
  // The values are copied inside the listeners, because localX is different at each object.
  std::vector<Seen> seen;
  for (DisplayObject* o :
       {static_cast<DisplayObject*>(inner.get()), static_cast<DisplayObject*>(outer.get()),
        static_cast<DisplayObject*>(&stage())}) {
    o->on<MouseEvent>(MouseEvent::MOUSE_UP, [&seen](MouseEvent& e) {
      seen.push_back({e.target(), e.currentTarget(), e.localX, e.localY, e.stageX});
    });
  }
  player.mouseMove(230, 170);
  // No press came before, so this release is delivered at once, without a frame.
  player.mouseUp();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].target, inner.get());
  EXPECT_EQ(seen[0].current, inner.get());
  EXPECT_DOUBLE_EQ(seen[0].localX, 40);  // (230 - 150) / 2
  EXPECT_DOUBLE_EQ(seen[0].localY, 20);
  EXPECT_EQ(seen[1].target, inner.get());
  EXPECT_EQ(seen[1].current, outer.get());
  EXPECT_DOUBLE_EQ(seen[1].localX, 130);
  EXPECT_DOUBLE_EQ(seen[1].localY, 70);
  EXPECT_EQ(seen[2].current, &stage());
  EXPECT_DOUBLE_EQ(seen[2].localX, 230);
  EXPECT_DOUBLE_EQ(seen[2].stageX, 230);
}

// Stopping in the first of outer's listeners still lets the second run; only the stage, further
// up, hears nothing.
TEST_F(MouseEventsTest, StopPropagationEndsTheBubblingAfterThatObjectsListeners) {
  outer->addEventListener(MouseEvent::MOUSE_DOWN, [this](Event& e) {
    log.push_back("outer:first");
    e.stopPropagation();
  });
  outer->addEventListener(MouseEvent::MOUSE_DOWN,
                          [this](Event&) { log.push_back("outer:second"); });
  watch(*inner, "inner", {MouseEvent::MOUSE_DOWN});
  watch(stage(), "stage", {MouseEvent::MOUSE_DOWN});
  player.mouseMove(160, 160);
  player.mouseDown();
  EXPECT_EQ(log, (std::vector<std::string>{"inner:mouseDown", "outer:first", "outer:second"}));
}

TEST_F(MouseEventsTest, ClickNeedsPressAndReleaseOnTheSameObject) {
  watchAll({MouseEvent::CLICK});
  player.mouseMove(160, 160);
  player.mouseDown();
  player.frame();  // a release with no frame after its press would wait for one
  player.mouseUp();
  EXPECT_EQ(log, (std::vector<std::string>{"inner:click", "outer:click", "stage:click"}));

  log.clear();
  player.mouseDown();
  player.frame();
  // (260, 260) is within outer but past inner's edge at 200. Press and release then have different
  // targets, and no click is sent at all, not even to outer or the stage.
  player.mouseMove(260, 260);  // released over outer only
  player.mouseUp();
  EXPECT_TRUE(log.empty());
}

// A release with no frame since its press is held back, and what follows queues behind it. The
// frame delivers mouseUp and click at (160, 160), then the move, which rolls out of both boxes,
// and last the wheel, whose target is by then the stage.
TEST_F(MouseEventsTest, AQuickTapIsReleasedWhereItWasMadeThoughThePointerMovedOn) {
  watchAll(
      {MouseEvent::MOUSE_UP, MouseEvent::CLICK, MouseEvent::ROLL_OUT, MouseEvent::MOUSE_WHEEL});
  player.mouseMove(160, 160);
  player.mouseDown();
  player.mouseUp();
  player.mouseMove(10, 10);  // off both boxes before the frame
  player.mouseWheel(3);
  EXPECT_TRUE(log.empty());
  player.frame();
  EXPECT_EQ(log, (std::vector<std::string>{"inner:mouseUp", "outer:mouseUp", "stage:mouseUp",
                                           "inner:click", "outer:click", "stage:click",
                                           "inner:rollOut", "outer:rollOut", "stage:mouseWheel"}));

  // A second tap first delivers the first one's release and the moves after it.
  log.clear();
  player.mouseMove(160, 160);
  player.mouseDown();
  player.mouseUp();
  player.mouseMove(260, 260);
  // This press first lets out what is held. The move to (260, 260) leaves inner but stays within
  // outer, so there is a single rollOut.
  player.mouseDown();
  EXPECT_EQ(log, (std::vector<std::string>{"inner:mouseUp", "outer:mouseUp", "stage:mouseUp",
                                           "inner:click", "outer:click", "stage:click",
                                           "inner:rollOut"}));
}

// The player remembers the keys and marks each mouse event with them. The click shows no "down",
// because the button is already up when it is sent.
TEST_F(MouseEventsTest, EventsReportTheButtonAndTheModifierKeysHeld) {
  std::vector<std::string> seen;
  auto note = [&seen](MouseEvent& e) {
    seen.push_back(e.type() + (e.buttonDown ? " down" : "") + (e.altKey ? " alt" : "") +
                   (e.shiftKey ? " shift" : ""));
  };
  for (const char* type : {MouseEvent::MOUSE_MOVE, MouseEvent::CLICK})
    stage().on<MouseEvent>(type, note);
  player.keyDown(18);  // Alt, as a click on the recorder's restart button may carry
  player.mouseMove(160, 160);
  player.mouseDown();
  // Without this frame the release would be held back, and the click would miss the Alt key let go
  // below.
  player.frame();
  player.mouseMove(165, 165);
  player.mouseUp();
  player.keyUp(18);
  player.keyDown(16);
  // The held keys must be forgotten here, as no keyUp(16) follows; otherwise the last move would
  // read "mouseMove shift".
  player.deactivate();  // Shift is let go in another window
  player.activate();
  player.mouseMove(170, 170);
  EXPECT_EQ(seen, (std::vector<std::string>{"mouseMove alt", "mouseMove down alt", "click alt",
                                            "mouseMove"}));
}

TEST_F(MouseEventsTest, OverOutAndRollEventsOnANestedObject) {
  watchAll(kOverOut);
  struct Step {
    double x, y;
    std::vector<std::string> expected;
  };
  // Each step starts where the one before ended, so their order matters. From (120, 120) to (160,
  // 160) the pointer stays within outer, which therefore gets a mouseOut but no rollOut.
  const std::vector<Step> steps = {
      {120, 120, {"stage:mouseOut", "outer:rollOver", "outer:mouseOver", "stage:mouseOver"}},
      {125, 125, {}},
      {160,
       160,
       {"outer:mouseOut", "stage:mouseOut", "inner:rollOver", "inner:mouseOver", "outer:mouseOver",
        "stage:mouseOver"}},
      {10,
       10,
       {"inner:mouseOut", "outer:mouseOut", "stage:mouseOut", "inner:rollOut", "outer:rollOut",
        "stage:mouseOver"}},
      // Straight from outside onto the inner object: the outer one is entered first.
      {170,
       170,
       {"stage:mouseOut", "outer:rollOver", "inner:rollOver", "inner:mouseOver", "outer:mouseOver",
        "stage:mouseOver"}},
  };
  // Puts the pointer on the bare stage, which the first step then leaves. The loop clears whatever
  // this move logs.
  player.mouseMove(0, 0);
  for (const Step& step : steps) {
    log.clear();
    player.mouseMove(step.x, step.y);
    EXPECT_EQ(log, step.expected) << "moving to " << step.x << ", " << step.y;
  }
  log.clear();
  // The same as the move to (10, 10) but without the closing stage:mouseOver, since nothing is
  // entered.
  player.mouseLeave();
  EXPECT_EQ(log, (std::vector<std::string>{"inner:mouseOut", "outer:mouseOut", "stage:mouseOut",
                                           "inner:rollOut", "outer:rollOut"}));
}

// The target is looked up after the ENTER_FRAME listeners have run, so "frame" comes first. outer
// then covers 0 to 200, while inner, at 50 to 100, misses the pointer at (20, 20).
TEST_F(MouseEventsTest, ObjectsMovingUnderAStillPointerAreCheckedAfterTheFrame) {
  player.mouseMove(20, 20);
  watchAll(kOverOut);
  stage().addEventListener(Event::ENTER_FRAME, [this](Event&) {
    log.push_back("frame");
    outer->x = 0;  // slides under the pointer
    outer->y = 0;
  });
  player.frame();
  EXPECT_EQ(log, (std::vector<std::string>{"frame", "stage:mouseOut", "outer:rollOver",
                                           "outer:mouseOver", "stage:mouseOver"}));
  log.clear();
  // outer is set to the same place again; the target does not change, so no mouse event follows.
  player.frame();
  EXPECT_EQ(log, (std::vector<std::string>{"frame"}));
}

// The removed inner gets neither mouseOut nor rollOut. outer becomes the target and gets
// mouseOver, but no rollOver, because the pointer was inside it all along.
TEST_F(MouseEventsTest, AnObjectRemovedUnderThePointerIsLeftAndMayBeDestroyed) {
  watchAll(kOverOut);
  player.mouseMove(160, 160);
  log.clear();
  outer->removeChild(inner);
  inner.reset();  // the display list and the router hold no strong reference
  player.frame();
  EXPECT_EQ(log, (std::vector<std::string>{"outer:mouseOver", "stage:mouseOver"}));
  player.mouseMove(165, 165);
  player.mouseDown();
  EXPECT_EQ(player.pointerTarget(), outer);
}

TEST_F(MouseEventsTest, ListenersMayChangeTheDisplayListWhileEventsBubble) {
  // removeChild needs outer, so the resets come after it. They drop the test's hold on both boxes
  // while inner's own listener is still running.
  inner->addEventListener(MouseEvent::MOUSE_DOWN, [this](Event&) {
    stage().removeChild(outer.get());
    outer.reset();
    inner.reset();
  });
  watch(stage(), "stage", {MouseEvent::MOUSE_DOWN});
  player.mouseMove(160, 160);
  player.mouseDown();  // the path was fixed before: the stage still hears it
  EXPECT_EQ(log, (std::vector<std::string>{"stage:mouseDown"}));
}

// The stage hears the wheel by bubbling, and e.target() still names outer, the box under (260,
// 260). The delta keeps its sign and size.
TEST_F(MouseEventsTest, WheelGoesToTheObjectUnderThePointerWithItsDelta) {
  int delta = 0;
  EventDispatcher* target = nullptr;
  stage().on<MouseEvent>(MouseEvent::MOUSE_WHEEL, [&](MouseEvent& e) {
    delta = e.delta;
    target = e.target();
  });
  player.mouseMove(260, 260);
  player.mouseWheel(-3);
  EXPECT_EQ(delta, -3);
  EXPECT_EQ(target, outer.get());
}

// Which object takes the pointer at (160, 160), over inner inside outer, as they change.
TEST_F(MouseEventsTest, TargetFollowsVisibilityAndMouseSettings) {
  auto picture = Bitmap::create(std::make_shared<BitmapData>(20, 20, true, 0xFF00FF00u));
  // In outer's coordinates. It is set once, as the cases share this one bitmap.
  picture->x = 55;
  picture->y = 55;  // covers (155..175) on the stage, above inner
  struct Case {
    const char* what;
    // The lambdas capture by reference, so inner and outer mean the boxes that exist when change
    // runs, not those present when the list was built.
    std::function<void()> change;
    std::string expected;
  };
  // Hiding a sprite takes its children out too, so without outer the stage is hit. mouseEnabled =
  // false affects the sprite alone and inner still answers, whereas mouseChildren = false makes
  // outer answer for inner.
  const std::vector<Case> cases = {
      {"plain", [] {}, "inner"},
      {"inner hidden", [&] { inner->visible = false; }, "outer"},
      {"inner not enabled", [&] { inner->mouseEnabled = false; }, "outer"},
      {"outer keeps its children", [&] { outer->mouseChildren = false; }, "outer"},
      {"outer hidden", [&] { outer->visible = false; }, "stage"},
      {"outer not enabled, inner still is", [&] { outer->mouseEnabled = false; }, "inner"},
      {"a bitmap on top counts for its parent", [&] { outer->addChild(picture); }, "outer"},
      {"a bitmap in a disabled sprite lets the pointer through",
       [&] {
         outer->addChild(picture);
         outer->mouseEnabled = false;
       },
       "inner"},
      {"squashed to nothing", [&] { inner->scaleX = 0; }, "outer"},
  };
  for (const Case& c : cases) {
    while (stage().numChildren() > 0) stage().removeChild(stage().getChildAt(0));
    // With the stage emptied, new boxes undo the previous case's change, so each case starts from
    // the plain tree.
    SetUp();
    c.change();
    player.mouseMove(160, 160);
    auto target = player.pointerTarget();
    ASSERT_TRUE(target) << c.what;
    // The stage is recognised by its address, since the fixture gives it no name.
    EXPECT_EQ(target.get() == &stage() ? "stage" : target->name, c.expected) << c.what;
  }
}

}  // namespace
}  // namespace rt
