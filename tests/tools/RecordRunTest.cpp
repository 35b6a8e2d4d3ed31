// Gameplay records in the runner: a whole game recorded with one seed plays back frame for frame
// with another, and records written elsewhere (today's format, the window's overlay) play too.

#include <gtest/gtest.h>

#include <QImage>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tools/HeadlessProcess.h"

namespace {

constexpr int kCycle = 30;  // frames between clicks on the bottom-right button

// Plays whatever screen is up: every second a click on the bottom-right button (BEGIN, LATER,
// AGAIN), and between those clicks at spots all over the crowd window, which pick people on
// the first days and shoot them on the last.
std::string wholeGameScript(int frames) {
  std::ostringstream s;
  int spot = 0;
  for (int start = 10; start < frames; start += kCycle) {
    s << start << " move 810 730\n" << start + 1 << " down\n" << start + 3 << " up\n";
    for (int f = start + 6; f < start + kCycle - 2; f += 3, ++spot) {
      const int x = 110 + (spot * 37) % 230;
      const int y = 20 + (spot * 53) % 320;
      s << f << " move " << 2 * x << " " << 2 * y << "\n" << f + 1 << " down\n" << f + 2 << " up\n";
    }
  }
  return s.str();
}

// The log without the recorder's own lines.
std::vector<std::string> gameLines(const std::string& log) {
  std::vector<std::string> lines;
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("ORBWICK:", 0) != 0) lines.push_back(line);
  return lines;
}

int count(const std::vector<std::string>& lines, const std::string& prefix) {
  int n = 0;
  for (const auto& line : lines) n += line.rfind(prefix, 0) == 0;
  return n;
}

QStringList screenshots(const HeadlessProcess& run, const std::vector<int>& frames) {
  QStringList args;
  for (int f : frames)
    args << "--screenshot" << QString("%1:%2").arg(f).arg(run.path(QString("%1.png").arg(f)));
  return args;
}

TEST(RecordRun, AWholeGameRecordedWithOneSeedReplaysFrameForFrameWithAnother) {
  // A whole game, its debriefing and the next briefing.
  const int frames = 480;
  const std::vector<int> shots = {60, 200, 330, 420, 480};
  HeadlessProcess recorded;
  recorded.input(wholeGameScript(frames));
  ASSERT_TRUE(
      recorded.run(QStringList{"--frames", QString::number(frames), "--seed", "1", "--log",
                               recorded.path("run.log"), "--record", recorded.path("game.owr")} +
                   screenshots(recorded, shots)))
      << recorded.error();
  HeadlessProcess replayed;
  ASSERT_TRUE(
      replayed.run(QStringList{"--frames", QString::number(frames), "--seed", "2", "--log",
                               replayed.path("run.log"), "--replay", recorded.path("game.owr")} +
                   screenshots(replayed, shots)))
      << replayed.error();

  const auto lines = gameLines(recorded.read("run.log"));
  // The whole game was played: every tape reached, five shots, the debriefing, and AGAIN drew
  // the next network.
  EXPECT_GE(count(lines, "Cur day = 4"), 1);
  EXPECT_GE(count(lines, "saboteurIds = "), 3);
  EXPECT_GE(count(lines, "peopleIds = "), 1);
  EXPECT_EQ(gameLines(replayed.read("run.log")), lines);
  for (int f : shots) {
    const QImage a(recorded.path(QString("%1.png").arg(f)));
    const QImage b(replayed.path(QString("%1.png").arg(f)));
    ASSERT_FALSE(a.isNull());
    EXPECT_TRUE(a == b) << "frame " << f;
  }
}

TEST(RecordRun, ARecordInTodaysFormatStillPlays) {
  // The seed and the input alone: the pointer over BEGIN, pressed and released.
  HeadlessProcess run;
  std::ofstream(run.path("old.owr").toStdString())
      << "0.375\n4km810,730,0,0\n6km810,730,2,0\n7km810,730,1,0\n9km810,730,-1,0\n";
  ASSERT_TRUE(
      run.run({"--frames", "20", "--log", run.path("run.log"), "--replay", run.path("old.owr")}))
      << run.error();
  EXPECT_NE(run.read("run.log").find("Cur day = 0"), std::string::npos);
}

}  // namespace
