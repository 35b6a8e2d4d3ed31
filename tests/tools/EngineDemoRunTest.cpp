// The engine demo through the real headless runner: the same seed and input give the same log
// and the same screenshots.

#include <gtest/gtest.h>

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

struct DemoRun {
  std::string log;
  std::string shot;
};

DemoRun runDemo(const QTemporaryDir& dir, const QString& tag, int seed) {
  const QString input = dir.filePath("input.txt");
  {
    std::ofstream script(input.toStdString());
    script << "20 move 300 200\n20 down\n22 up\n25 keydown 32\n27 keyup 32\n40 key 48\n";
  }
  const QString bin = VARNHOLT_BIN_DIR;
  QProcess p;
  p.start(bin + "/varnholt-headless",
          {"--content", bin + "/ENGINEDEMO.swf", "--frames", "60", "--seed", QString::number(seed),
           "--input", input, "--log", dir.filePath(tag + ".log"), "--screenshot",
           "50:" + dir.filePath(tag + ".png")});
  EXPECT_TRUE(p.waitForFinished(60000));
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  return {readAll(dir.filePath(tag + ".log")), readAll(dir.filePath(tag + ".png"))};
}

TEST(EngineDemoRun, SameSeedAndInputGiveTheSameRun) {
  QTemporaryDir dir;
  const DemoRun a = runDemo(dir, "a", 11);
  const DemoRun b = runDemo(dir, "b", 11);
  const DemoRun c = runDemo(dir, "c", 12);
  ASSERT_FALSE(a.log.empty());
  EXPECT_NE(a.log.find("created 6 objects"), std::string::npos) << a.log;
  EXPECT_NE(a.log.find("click at 150.000,100.000"), std::string::npos) << a.log;
  EXPECT_EQ(a.log, b.log);
  EXPECT_FALSE(a.shot.empty());
  EXPECT_EQ(a.shot, b.shot);
  EXPECT_NE(a.log, c.log);
}

}  // namespace
