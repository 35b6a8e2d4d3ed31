// The first briefing of the real content through the headless runner: a fixed seed gives the
// screen the game tests keep as their expected image.

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include "tests/support/GoldenImage.h"

namespace {

TEST(BriefingScreenshot, FixedSeedGivesTheExpectedFirstBriefing) {
  QTemporaryDir dir;
  const QString bin = VARNHOLT_BIN_DIR;
  const QString shot = dir.filePath("briefing.png");
  QProcess p;
  p.start(bin + "/varnholt-headless",
          {"--frames", "2", "--seed", "2024", "--screenshot", "2:" + shot});
  ASSERT_TRUE(p.waitForFinished(60000));
  ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();

  golden::expectFileMatches(shot, "game", "first_briefing");
}

}  // namespace
