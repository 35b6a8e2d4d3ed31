// The debugger overlay through the real headless runner: back quote shows it over the running
// engine demo, with the demo's log lines in its log window.

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/GoldenImage.h"

namespace {

std::string readAll(const QString& path) {
  std::ifstream in(path.toStdString(), std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The statistics window shows the process's memory, which differs from run to run.
const golden::Ignored kStatsWindow = {QRect(802, 19, 90, 68)};

TEST(DebuggerOverlayRun, BackQuoteShowsTheOverlayWithTheLog) {
  QTemporaryDir dir;
  const QString input = dir.filePath("input.txt");
  {
    std::ofstream script(input.toStdString());
    script << "20 move 300 200\n20 down\n22 up\n30 key 192\n34 move 600 300\n";
  }
  const QString bin = VARNHOLT_BIN_DIR;
  const QString shot = dir.filePath("overlay.png");
  QProcess p;
  p.start(bin + "/varnholt-headless",
          {"--content", bin + "/ENGINEDEMO.swf", "--frames", "40", "--seed", "11", "--input", input,
           "--log", dir.filePath("run.log"), "--screenshot", "40:" + shot});
  ASSERT_TRUE(p.waitForFinished(60000));
  ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  EXPECT_NE(readAll(dir.filePath("run.log")).find("click at 150.000,100.000"), std::string::npos);

  golden::expectFileMatches(shot, "tools", "debugger_overlay", kStatsWindow);
}

}  // namespace
