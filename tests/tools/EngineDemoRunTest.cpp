// The engine demo through its runner: the same seed and input give the same log
// and the same screenshots.

#include <gtest/gtest.h>

#include <string>

#include "tests/tools/HeadlessProcess.h"

namespace {

struct DemoRun {
  std::string log;
  std::string shot;
};

DemoRun runDemo(int seed) {
  HeadlessProcess run("varnholt-enginedemo");
  run.input("20 move 300 200\n20 down\n22 up\n25 keydown 32\n27 keyup 32\n40 key 48\n");
  EXPECT_TRUE(run.run({"--frames", "60", "--seed", QString::number(seed), "--log",
                       run.path("run.log"), "--screenshot", "50:" + run.path("shot.png")}))
      << run.error();
  // The files must be read here, since the temporary directory goes away with the process object.
  return {run.read("run.log"), run.read("shot.png")};
}

TEST(EngineDemoRun, SameSeedAndInputGiveTheSameRun) {
  const DemoRun a = runDemo(11);
  const DemoRun b = runDemo(11);
  const DemoRun c = runDemo(12);
  // A missing log reads as an empty string, and two empty logs would compare equal below.
  ASSERT_FALSE(a.log.empty());
  EXPECT_NE(a.log.find("created 6 objects"), std::string::npos) << a.log;
  EXPECT_NE(a.log.find("click at 150.000,100.000"), std::string::npos) << a.log;
  EXPECT_EQ(a.log, b.log);
  EXPECT_FALSE(a.shot.empty());
  EXPECT_EQ(a.shot, b.shot);
  // Another seed has to change the log; otherwise the equality above would also hold for a runner
  // that ignores its seed.
  EXPECT_NE(a.log, c.log);
}

}  // namespace
