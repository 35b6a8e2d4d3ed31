// A record saved through the debugger overlay of the game in its window plays in the runner as
// it played in the window, though the window's frames came as its timer fired.

#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "desktop/PlayerWidget.h"
#include "engine/OrbG.h"
#include "engine/OrbGame.h"
#include "engine/system/debug/OrbDebugger.h"
#include "engine/system/debug/VCR.h"
#include "game/GameClasses.h"
#include "runtime/files/ScriptedFileDialogs.h"
#include "runtime/values/LogSink.h"
#include "tests/tools/HeadlessProcess.h"

namespace {

// Reaches the overlay of the running game.
struct OverlayOf : OrbGame {
  using OrbGame::_debugger;
};

void wait(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

void send(QWidget& to, QEvent::Type type, QPoint at) {
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent e(type, QPointF(at), to.mapToGlobal(QPointF(at)),
                type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                type == QEvent::MouseMove ? Qt::NoButton : held, Qt::NoModifier);
  QApplication::sendEvent(&to, &e);
}

// As a person clicks: the pointer comes, the button goes down and up a moment later.
void click(QWidget& to, QPoint at) {
  send(to, QEvent::MouseMove, at);
  wait(100);
  send(to, QEvent::MouseButtonPress, at);
  wait(80);
  send(to, QEvent::MouseButtonRelease, at);
  wait(600);
}

// The lines the game logged between the start of the recording and its save, without the
// recorder's own.
std::vector<std::string> recordedLines(const std::vector<std::string>& log) {
  std::vector<std::string> lines;
  bool recording = false;
  for (const auto& line : log) {
    if (line == "ORBWICK: starting new orbwick gameplay record.") recording = true;
    if (line == "ORBWICK: successfully saved orbwick gameplay record.") break;
    if (recording && line.rfind("ORBWICK:", 0) != 0) lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> gameLines(const std::string& log) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < log.size()) {
    const size_t end = log.find('\n', start);
    const std::string line = log.substr(start, end - start);
    if (line.rfind("ORBWICK:", 0) != 0) lines.push_back(line);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

TEST(OverlayRecordRun, ARecordSavedInTheWindowPlaysInTheRunnerAsInTheWindow) {
  registerGameClasses();
  std::vector<std::string> log;
  rt::LogSink::set([&](const std::string& line) { log.push_back(line); });
  QTemporaryDir dir;
  const std::string saved = dir.filePath("window.owr").toStdString();
  {
    QWidget window;
    window.resize(900, 760);
    auto* player = new rt::PlayerWidget(&window);
    player->setGeometry(0, 0, 900, 760);
    player->loadMovie(0, QString(VARNHOLT_BIN_DIR) + "/VRNHT.swf");
    auto dialogs = std::make_shared<rt::ScriptedFileDialogs>();
    rt::FileDialogs::install(dialogs);
    window.show();
    player->setFocus();
    wait(500);
    ASSERT_NE(OrbG::_game, nullptr);
    VCR& vcr = *(OrbG::_game->*(&OverlayOf::_debugger))->vcr;
    vcr.onRecord(false);  // restarts the game and records
    wait(300);
    click(*player, {810, 730});  // BEGIN
    click(*player, {440, 400});  // someone on the first tape
    click(*player, {810, 730});  // LATER
    dialogs->choose(saved);
    vcr.onRecord(false);  // stops and saves
    wait(300);
    rt::FileDialogs::install(nullptr);
  }
  rt::LogSink::set(nullptr);
  const auto inWindow = recordedLines(log);
  ASSERT_NE(std::find(inWindow.begin(), inWindow.end(), "Cur day = 1"), inWindow.end());

  HeadlessProcess run;
  ASSERT_TRUE(run.run({"--frames", "150", "--seed", "3", "--log", run.path("run.log"), "--replay",
                       QString::fromStdString(saved)}))
      << run.error();
  EXPECT_EQ(gameLines(run.read("run.log")), inWindow);
}

}  // namespace
