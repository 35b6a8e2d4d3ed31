#include "runtime/shell/FramePacer.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

// A shell woken at a display's refresh rate runs the stage's frames on every n-th wake-up.
int framesOverOneSecond(double refreshHz, double frameRate, double jitterMs) {
  FramePacer pacer;
  int frames = 0;
  for (int wake = 0; wake < int(refreshHz); ++wake) {
    const double now = wake * 1000.0 / refreshHz + (wake % 2 ? jitterMs : -jitterMs);
    if (!pacer.started()) pacer.start(now);
    if (!pacer.due(now, 2)) continue;
    pacer.next(now, frameRate);
    ++frames;
  }
  return frames;
}

TEST(FramePacer, TakesTheDisplaysWakeUpsAtTheStagesRate) {
  const struct {
    double refreshHz, frameRate, jitterMs;
    int frames;
  } cases[] = {
      {60, 30, 0, 30},  {60, 30, 1.5, 30},  // early by less than the slack still counts
      {144, 30, 0, 30},  // 144 / 30 is no whole number: the first wake-up at each due time
      {60, 60, 0, 60},  {30, 60, 0, 30},  // a slow display gives what it can, no bursts
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.refreshHz << " Hz, " << c.frameRate << " fps");
    EXPECT_EQ(framesOverOneSecond(c.refreshHz, c.frameRate, c.jitterMs), c.frames);
  }
}

TEST(FramePacer, WaitsUntilTheNextFrameAndStartsAfreshWhenFarBehind) {
  FramePacer pacer;
  pacer.start(0);
  EXPECT_TRUE(pacer.due(0));
  EXPECT_DOUBLE_EQ(pacer.next(5, 25), 35);  // a frame that took 5 ms waits the rest
  EXPECT_FALSE(pacer.due(39));
  EXPECT_TRUE(pacer.due(39, 1));
  EXPECT_DOUBLE_EQ(pacer.next(70, 25), 10);  // late by 30 ms: the one after keeps its time
  EXPECT_DOUBLE_EQ(pacer.next(200, 25), 0);  // behind by more than a period: due now
  EXPECT_DOUBLE_EQ(pacer.dueMs(), 200);
  EXPECT_DOUBLE_EQ(pacer.next(200, 25), 40);
}

}  // namespace
}  // namespace rt
