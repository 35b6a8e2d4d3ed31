/*
 * Checks a game object's geometry, motion, flicker, health, touch flags and debug outline against
 * numbers worked out by hand. The fixture puts a fresh 450 by 380 camera into the global that the
 * screen tests read, and holds the step at 0.016. No game loop runs here, so the tests call
 * preUpdate() and postUpdate() themselves where time has to pass. Some tests change the global
 * camera's scroll or buffer, which is why each one gets its own.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/OrbCamera.h"
#include "engine/OrbG.h"
#include "engine/OrbObject.h"
#include "tests/engine/ElapsedGuard.h"

namespace {

class OrbObjectTest : public ::testing::Test {
 protected:
  void SetUp() override { OrbG::camera = std::make_shared<OrbCamera>(0, 0, 450, 380, 2); }
  void TearDown() override { OrbG::camera.reset(); }

  const ElapsedGuard step_{0.016};
};

TEST_F(OrbObjectTest, WorldPointTestHasStrictEdges) {
  OrbObject o(10, 20, 30, 40);
  // The box is 10..40 by 20..60. A point one unit inside the near edges counts, while the four
  // below each lie on an edge.
  EXPECT_TRUE(o.overlapsPoint(OrbPoint(11, 21)));
  for (const OrbPoint& p : {OrbPoint(10, 21), OrbPoint(40, 21), OrbPoint(11, 60), OrbPoint(11, 20)})
    EXPECT_FALSE(o.overlapsPoint(p)) << p.x << "," << p.y;
}

TEST_F(OrbObjectTest, ScreenPositionIsNudgedAwayFromZero) {
  OrbObject atZero(0, 0), atFive(5, -3);
  const auto a = atZero.getScreenXY();
  EXPECT_EQ(a->x, -1e-7);
  EXPECT_EQ(a->y, -1e-7);
  const auto b = atFive.getScreenXY();
  EXPECT_EQ(b->x, 5 + 1e-7);
  EXPECT_EQ(b->y, -3 - 1e-7);
}

TEST_F(OrbObjectTest, ScrollIsTruncatedAfterTheScrollFactor) {
  OrbG::camera->scroll->make(15.5, 0);
  OrbObject o(100, 0);
  o.scrollFactor->make(0.5, 1);
  // 15.5 × 0.5 = 7.75 is cut to 7, so 100 − 7 = 93. Cutting the scroll to 15 first would give
  // 92.5.
  EXPECT_EQ(o.getScreenXY()->x, 93 + 1e-7);
  // The screen-space point test takes the world point less the scroll.
  OrbObject box(100, 10, 10, 10);
  // Screen box 85..95 (scroll 15 whole pixels); the point less the full scroll 15.5.
  EXPECT_TRUE(box.overlapsPoint(OrbPoint(101, 11), true));
  EXPECT_FALSE(box.overlapsPoint(OrbPoint(111, 11), true));
  EXPECT_FALSE(box.overlapsPoint(OrbPoint(100.5, 11), true));  // exactly on the edge
}

TEST_F(OrbObjectTest, OnScreenIsStrict) {
  OrbObject left(-10, 0, 10, 10), inside(-9, 0, 10, 10), right(450, 0, 10, 10);
  EXPECT_FALSE(left.onScreen());  // −10 − 1e−7 + 10 < 0
  EXPECT_TRUE(inside.onScreen());
  EXPECT_FALSE(right.onScreen());
}

TEST_F(OrbObjectTest, MotionStepAveragesOldAndNewVelocity) {
  OrbObject o;
  o.acceleration->x = 100;
  o.preUpdate();
  o.postUpdate();
  EXPECT_DOUBLE_EQ(o.velocity->x, 1.6);
  // The new velocity is 100 × 0.016 = 1.6, but the object moves by the average of 0 and 1.6: 0.8 ×
  // 0.016 = 0.0128, not 0.0256.
  EXPECT_DOUBLE_EQ(o.x, 0.0128);
  EXPECT_EQ(o.last->x, 0);
  OrbObject still(3, 4);
  still.preUpdate();
  still.postUpdate();
  EXPECT_EQ(still.x, 3);
  EXPECT_EQ(still.angle, 0);
}

TEST_F(OrbObjectTest, FlickerEndsAfterItsTime) {
  OrbObject o;
  o.flicker(0.5);
  int steps = 0;
  while (o.flickering() && steps < 100) {
    o.preUpdate();
    ++steps;
  }
  // 0.5 / 0.016 = 31.25, so the 32nd step is the first to use up the time.
  EXPECT_EQ(steps, 32);
  OrbObject endless;
  endless.flicker(-1);
  for (int i = 0; i < 100; ++i) endless.preUpdate();
  EXPECT_TRUE(endless.flickering());
  endless.flicker(0);
  EXPECT_FALSE(endless.flickering());
}

TEST_F(OrbObjectTest, HurtKillsAtZeroAndResetRevivesAtRest) {
  OrbObject o;
  o.health = 1;
  o.hurt(1);
  EXPECT_FALSE(o.alive);
  EXPECT_FALSE(o.exists);
  // A leftover speed and touch flag, so that reset() has something to clear.
  o.velocity->make(3, 4);
  o.touching = OrbObject::LEFT;
  o.reset(7, 8);
  EXPECT_TRUE(o.exists && o.alive);
  EXPECT_EQ(o.velocity->x, 0);
  EXPECT_EQ(o.last->x, 7);
  EXPECT_FALSE(o.isTouching(OrbObject::ANY));
}

TEST_F(OrbObjectTest, TouchingMovesToWasTouchingEachStep) {
  OrbObject o;
  o.touching = OrbObject::FLOOR;
  // Asked before postUpdate(), while wasTouching does not yet hold the flag.
  EXPECT_TRUE(o.justTouched(OrbObject::DOWN));
  o.postUpdate();
  EXPECT_EQ(o.wasTouching, OrbObject::FLOOR);
  EXPECT_EQ(o.touching, OrbObject::NONE);
  o.solid(false);
  EXPECT_FALSE(o.solid());
}

TEST_F(OrbObjectTest, DebugOutlineRightEdge) {
  // Width 16 ends at bx + 15; width 16.5 at bx + 16.
  struct Case {
    double width;
    int rightEdge;
  };
  for (const Case c : {Case{16, 15}, Case{16.5, 16}}) {
    // Start from a blank buffer, so that a nonzero pixel can come only from this case's outline.
    OrbG::camera->buffer->fillRect(OrbG::camera->buffer->rect(), 0x00000000);
    OrbObject o(10, 10, c.width, 8);
    o.drawDebug();
    EXPECT_NE(OrbG::camera->buffer->getPixel32(10 + c.rightEdge, 12), 0u) << c.width;
    EXPECT_EQ(OrbG::camera->buffer->getPixel32(10 + c.rightEdge + 1, 12), 0u) << c.width;
    EXPECT_EQ(OrbG::camera->buffer->getPixel32(12, 12), 0u);  // hollow
  }
  EXPECT_EQ(OrbG::camera->buffer->getPixel32(10, 10) & 0x00FFFFFF, OrbG::RED & 0x00FFFFFF);
}

}  // namespace
