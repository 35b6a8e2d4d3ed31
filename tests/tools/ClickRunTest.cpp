// The runner's `click` is a press and release in one gap between frames, like a touchpad tap:
// the game's buttons must still take it.

#include <gtest/gtest.h>

#include "tests/tools/HeadlessProcess.h"

namespace {

TEST(ClickRun, AClickOnBeginStartsTheFirstTape) {
  HeadlessProcess run;
  run.input("10 click 810 730\n");
  ASSERT_TRUE(run.run({"--frames", "20", "--seed", "2024", "--log", run.path("run.log")}))
      << run.error();
  EXPECT_NE(run.read("run.log").find("Cur day = 0"), std::string::npos);
}

}  // namespace
