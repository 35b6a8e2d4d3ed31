// The debugger overlay through the real headless runner: back quote shows it over the running
// content, with the content's log lines in its log window.

#include <gtest/gtest.h>

#include "tests/support/GoldenImage.h"
#include "tests/tools/HeadlessProcess.h"

namespace {

// The statistics window shows the process's memory, which differs from run to run.
const golden::Ignored kStatsWindow = {QRect(802, 19, 90, 68)};

TEST(DebuggerOverlayRun, BackQuoteShowsTheOverlayOverTheEngineDemo) {
  HeadlessProcess run("varnholt-enginedemo");
  run.input("20 move 300 200\n20 down\n22 up\n30 key 192\n34 move 600 300\n");
  ASSERT_TRUE(run.run({"--frames", "40", "--seed", "11", "--log", run.path("run.log"),
                       "--screenshot", "40:" + run.path("overlay.png")}))
      << run.error();
  EXPECT_NE(run.read("run.log").find("click at 150.000,100.000"), std::string::npos);
  golden::expectFileMatches(run.path("overlay.png"), "tools", "debugger_overlay", kStatsWindow);
}

TEST(DebuggerOverlayRun, BackQuoteShowsTheGameLogOverThePlayScreen) {
  HeadlessProcess run;
  // "BEGIN", then the overlay on the first day, the pointer resting over the watch window.
  run.input("40 move 800 728\n41 down\n43 up\n70 key 192\n74 move 880 600\n");
  ASSERT_TRUE(run.run({"--frames", "80", "--seed", "2024", "--log", run.path("run.log"),
                       "--screenshot", "80:" + run.path("overlay.png")}))
      << run.error();
  EXPECT_NE(run.read("run.log").find("Cur day = 0"), std::string::npos);
  golden::expectFileMatches(run.path("overlay.png"), "tools", "debugger_overlay_play",
                            kStatsWindow);
}

}  // namespace
