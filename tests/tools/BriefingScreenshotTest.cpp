// The first briefing of the real content through the headless runner: a fixed seed gives the
// screen the game tests keep as their expected image.

#include <gtest/gtest.h>

#include "tests/support/GoldenImage.h"
#include "tests/tools/HeadlessProcess.h"

namespace {

TEST(BriefingScreenshot, FixedSeedGivesTheExpectedFirstBriefing) {
  HeadlessProcess run;
  ASSERT_TRUE(
      run.run({"--frames", "2", "--seed", "2024", "--screenshot", "2:" + run.path("briefing.png")}))
      << run.error();
  golden::expectFileMatches(run.path("briefing.png"), "game", "first_briefing");
}

}  // namespace
