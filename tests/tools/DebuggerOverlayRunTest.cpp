// The debugger overlay through the real headless runner: back quote shows it over the running
// engine demo, with the demo's log lines in its log window.

#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string readAll(const QString& path) {
  std::ifstream in(path.toStdString(), std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The statistics window shows the process's memory, which differs from run to run.
bool insideStats(int x, int y) {
  return x >= 802 && x < 892 && y >= 19 && y < 87;
}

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

  const QImage actual = QImage(shot).convertToFormat(QImage::Format_ARGB32);
  const QImage golden =
      QImage(QString(VARNHOLT_SOURCE_DIR) + "/tests/tools/golden/debugger_overlay.png")
          .convertToFormat(QImage::Format_ARGB32);
  ASSERT_FALSE(golden.isNull());
  ASSERT_EQ(actual.size(), golden.size());
  int different = 0;
  for (int y = 0; y < golden.height(); ++y)
    for (int x = 0; x < golden.width(); ++x)
      if (!insideStats(x, y) && actual.pixel(x, y) != golden.pixel(x, y)) ++different;
  EXPECT_EQ(different, 0);
}

}  // namespace
