// The first briefing of the real content through the headless runner: a fixed seed gives the
// screen the game tests keep as their expected image.

#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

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

  const QImage actual = QImage(shot).convertToFormat(QImage::Format_ARGB32);
  const QImage golden =
      QImage(QString(VARNHOLT_SOURCE_DIR) + "/tests/game/golden/first_briefing.png")
          .convertToFormat(QImage::Format_ARGB32);
  ASSERT_FALSE(golden.isNull());
  ASSERT_EQ(actual.size(), golden.size());
  int differing = 0;
  for (int y = 0; y < golden.height(); ++y)
    for (int x = 0; x < golden.width(); ++x) differing += golden.pixel(x, y) != actual.pixel(x, y);
  EXPECT_EQ(differing, 0);
}

}  // namespace
