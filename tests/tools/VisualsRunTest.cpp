// The engine's drawing through the engine demo's runner: the engine demo's still screen of
// sprites, blend modes, tints, texts and buttons, and the same screen half-way through a fade
// to black, compared with expected images.

#include <gtest/gtest.h>

#include "tests/support/GoldenImage.h"
#include "tests/tools/HeadlessProcess.h"

namespace {

TEST(VisualsRun, StillScreenAndFadeHalfWay) {
  HeadlessProcess run("varnholt-enginedemo");
  // "V" switches to the still screen, "F" starts a one-second fade; 13 frames later it is
  // half-way (frames of 33 ms carry one or two steps of 1/60 s).
  run.input("5 keydown 86\n6 keyup 86\n20 keydown 70\n21 keyup 70\n");
  ASSERT_TRUE(
      run.run({"--frames", "34", "--seed", "11", "--screenshot", "15:" + run.path("still.png"),
               "--screenshot", "34:" + run.path("fade.png")}))
      << run.error();
  golden::expectFileMatches(run.path("still.png"), "tools", "visuals_screen");
  golden::expectFileMatches(run.path("fade.png"), "tools", "visuals_fade_half");
}

}  // namespace
