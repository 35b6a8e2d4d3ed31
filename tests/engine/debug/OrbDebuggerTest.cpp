/*
 * Works the debug overlay with keys, pointer and scripted file dialogs, and checks its windows,
 * recorder strip and watch list and their effect on the game. Key 192 toggles the overlay, and
 * presses over it are kept from the game. Recording and playback start in a game step and dialog
 * answers arrive in later frames, so tests call oneStep() or settle() between an action and its
 * check. The replay test compares input step by step, which works only if oneStep() makes exactly
 * one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/OrbG.h"
#include "engine/OrbObject.h"
#include "engine/system/debug/OrbDebugger.h"
#include "engine/system/input/Keyboard.h"
#include "engine/system/input/Mouse.h"
#include "engine/system/replay/OrbReplay.h"
#include "runtime/files/FileDialogs.h"
#include "runtime/files/ScriptedFileDialogs.h"
#include "tests/engine/EngineFixture.h"

namespace {

class OrbDebuggerTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Borrowed from the game, which holds it, so it is good only as long as that game is.
    debugger = game->_debugger.get();
    // A fatal failure in SetUp() keeps the test body from running with a null pointer.
    ASSERT_NE(debugger, nullptr);
  }
  void TearDown() override {
    // The dialogs are installed globally; taking them out keeps queued answers from reaching a
    // later test.
    rt::FileDialogs::install(nullptr);
    EngineFixture::TearDown();
  }
  void show() {
    // This is a toggle: on an overlay already open it would close it, and the check below would
    // fail.
    player->keyDown(192);
    player->keyUp(192);
    ASSERT_TRUE(debugger->visible);
  }
  void oneStep() {
    // A step is 16 ms, so 17 ms leave 1 over. Without this reset, the leftovers of earlier frames
    // could add up to a second step.
    game->_accumulator = 0;
    frame(17);
  }
  std::shared_ptr<rt::ScriptedFileDialogs> scriptedDialogs() {
    auto dialogs = std::make_shared<rt::ScriptedFileDialogs>();
    rt::FileDialogs::install(dialogs);
    return dialogs;
  }
  // Lets the dialogs answer and the file events arrive.
  void settle() {
    // Zero time, so that several frames pass without adding a game step.
    for (int i = 0; i < 3; ++i) frame(0);
  }
  // Needs at least one line in the log, since back() on an empty container is undefined.
  std::string lastLine() const { return debugger->log->lines().back(); }

  OrbDebugger* debugger = nullptr;
};

TEST_F(OrbDebuggerTest, TheTitleBarNamesTheEngine) {
  EXPECT_EQ(debugger->title().text(), "orbwick v1.0 [debug]");
}

TEST_F(OrbDebuggerTest, The201stLogLineRewritesTheTextWithoutTheFirst) {
  std::string expected;
  for (int i = 1; i <= 201; ++i) {
    OrbG::log("line " + std::to_string(i));
    if (i > 1) expected += "line " + std::to_string(i) + "\n";
  }
  EXPECT_EQ(debugger->log->textArea().text(), expected);
  const auto& area = debugger->log->textArea();
  // Scrolled to the end, so that the newest line shows.
  EXPECT_EQ(area.scrollV(), area.maxScrollV());
}

TEST_F(OrbDebuggerTest, TheStandardLayoutPlacesTheWindowsInsideTheBounds) {
  const rt::Rectangle& b = debugger->windowBounds();
  EXPECT_EQ(b.x, 8);
  EXPECT_EQ(b.y, 19);
  EXPECT_EQ(b.right(), 892);
  EXPECT_EQ(b.bottom(), 752);
  // Two windows side by side with a gap of 8 fill the width: (884 − 8) / 2 = 438, and the second
  // starts at 8 + 438 + 8 = 454. Their top is 752 − 190 = 562.
  EXPECT_EQ(debugger->log->windowWidth(), 438u);
  EXPECT_EQ(debugger->log->windowHeight(), 190u);
  EXPECT_EQ(std::make_pair(debugger->log->x, debugger->log->y), std::make_pair(8.0, 562.0));
  EXPECT_EQ(std::make_pair(debugger->watch->x, debugger->watch->y), std::make_pair(454.0, 562.0));
  EXPECT_EQ(std::make_pair(debugger->perf->x, debugger->perf->y), std::make_pair(802.0, 19.0));
  EXPECT_EQ(debugger->vis->x, 885);
  EXPECT_EQ(debugger->vcr->y, 2);
}

TEST_F(OrbDebuggerTest, OtherLayoutsSizeAndPlaceTheWindows) {
  struct Case {
    uint32_t layout;
    uint32_t w, h;
    double logX, logY, watchX, watchY, perfX, perfY;
  };
  // Windows at the right or bottom are placed back from the bounds 892 and 752: MICRO puts the
  // watch at 892 − 225 = 667 and 752 − 68 = 684. An unknown layout, here 77, gives the standard
  // places.
  const std::vector<Case> cases = {
      {OrbG::DEBUGGER_MICRO, 225, 68, 8, 684, 667, 684, 802, 19},
      {OrbG::DEBUGGER_BIG, 438, 380, 8, 372, 454, 372, 802, 19},
      {OrbG::DEBUGGER_TOP, 438, 190, 8, 19, 454, 19, 802, 686},
      {OrbG::DEBUGGER_LEFT, 300, 362, 8, 19, 8, 390, 802, 19},
      {OrbG::DEBUGGER_RIGHT, 300, 362, 592, 19, 592, 390, 8, 19},
      {77, 438, 190, 8, 562, 454, 562, 802, 19},
  };
  for (const auto& c : cases) {
    // The cases share one debugger, so each layout must undo the one before. 77 follows RIGHT,
    // which had moved all three windows.
    OrbG::setDebuggerLayout(c.layout);
    EXPECT_EQ(debugger->log->windowWidth(), c.w) << c.layout;
    EXPECT_EQ(debugger->watch->windowHeight(), c.h) << c.layout;
    EXPECT_EQ(debugger->log->x, c.logX) << c.layout;
    EXPECT_EQ(debugger->log->y, c.logY) << c.layout;
    EXPECT_EQ(debugger->watch->x, c.watchX) << c.layout;
    EXPECT_EQ(debugger->watch->y, c.watchY) << c.layout;
    EXPECT_EQ(debugger->perf->x, c.perfX) << c.layout;
    EXPECT_EQ(debugger->perf->y, c.perfY) << c.layout;
  }
}

TEST_F(OrbDebuggerTest, ResizingStopsAtTheSmallestAndLargestSizes) {
  Log& log = *debugger->log;
  log.resize(10, 10);
  EXPECT_EQ(std::make_pair(log.windowWidth(), log.windowHeight()), std::make_pair(50u, 30u));
  log.resize(5000, 5000);
  // The upper limit is the size of the bounds: 892 − 8 = 884 by 752 − 19 = 733.
  EXPECT_EQ(std::make_pair(log.windowWidth(), log.windowHeight()), std::make_pair(884u, 733u));
}

TEST_F(OrbDebuggerTest, DraggingAndResizingWithThePointerStopAtTheBounds) {
  show();
  Log& log = *debugger->log;
  // Grab the header 20 pixels in and throw the window past the top-left corner.
  player->mouseMove(log.x + 20, log.y + 5);
  player->mouseDown();
  EXPECT_TRUE(log.dragging());
  player->mouseMove(-300, -300);
  EXPECT_EQ(std::make_pair(log.x, log.y), std::make_pair(8.0, 19.0));
  player->mouseMove(100, 100);
  // The grab point, 20 by 5 into the header, is kept through the stop at the corner: 100 − 20 = 80
  // and 100 − 5 = 95.
  EXPECT_EQ(std::make_pair(log.x, log.y), std::make_pair(80.0, 95.0));
  player->mouseUp();
  oneStep();  // a release that follows its press before any frame waits for one
  EXPECT_FALSE(log.dragging());
  // The button is up, so this move must leave the window where it is.
  player->mouseMove(300, 300);
  EXPECT_EQ(log.x, 80);
  // The grip, 3 pixels in from the corner; the corner follows the pointer.
  player->mouseMove(log.x + log.windowWidth() - 3, log.y + log.windowHeight() - 3);
  player->mouseDown();
  EXPECT_TRUE(log.resizing());
  player->mouseMove(log.x + 97, log.y + 47);
  // The pointer stays 3 pixels inside the corner: 97 + 3 = 100 and 47 + 3 = 50.
  EXPECT_EQ(std::make_pair(log.windowWidth(), log.windowHeight()), std::make_pair(100u, 50u));
  // Above and left of the window, so the size would come out negative; the smallest size holds.
  player->mouseMove(0, 0);
  EXPECT_EQ(std::make_pair(log.windowWidth(), log.windowHeight()), std::make_pair(50u, 30u));
  player->mouseUp();
  oneStep();
}

TEST_F(OrbDebuggerTest, APressOverTheOverlayDoesNotReachTheGame) {
  // A game button under the log window reacts to a press over it.
  int clicks = 0;
  ProbeState::everyUpdate = [&](ProbeState&) {
    // The game's coordinates are half the stage's, so the log window's top at 562 is 281 here, and
    // a press at 650 arrives as 325.
    if (OrbG::mouse->justPressed() && OrbG::mouse->y > 281) ++clicks;
  };
  show();
  player->mouseMove(200, 650);
  EXPECT_TRUE(debugger->hasMouse);
  player->mouseDown();
  oneStep();
  player->mouseUp();
  oneStep();
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(OrbG::mouse->pressed());

  // Hides the overlay with the pointer still in place, so the same press now reaches the game.
  player->keyDown(192);
  player->keyUp(192);
  player->mouseDown();
  oneStep();
  player->mouseUp();
  oneStep();
  EXPECT_EQ(clicks, 1);
  player->mouseMove(200, 100);
  EXPECT_FALSE(debugger->hasMouse);
}

TEST_F(OrbDebuggerTest, StepWhileRunningPausesAndAdvancesOneStepAtATime) {
  show();
  VCR& vcr = *debugger->vcr;
  const int before = state().updates;
  // While the game runs, this both pauses it and asks for one step.
  vcr.onStep();
  EXPECT_TRUE(vcr.paused);
  // 33 ms would be two steps in a running game; paused, the request allows one.
  frame(33);
  EXPECT_EQ(state().updates, before + 1);
  frame(33);
  // No request is pending, so these 133 ms do not move the game.
  frame(100);
  EXPECT_EQ(state().updates, before + 1);
  vcr.onStep();
  vcr.onStep();  // a second request before the frame still makes one step
  frame(33);
  EXPECT_EQ(state().updates, before + 2);
  // On a paused game the same button resumes.
  vcr.onPause();
  frame(33);
  // Running again: steps for this frame's time, not a burst for the time spent paused.
  EXPECT_GT(state().updates, before + 2);
  EXPECT_LT(state().updates, before + 2 + 4);
}

TEST_F(OrbDebuggerTest, TheRecorderStripStaysCentredWithRoomForItsReadOut) {
  show();
  VCR& vcr = *debugger->vcr;
  const double before = vcr.x;
  // The recording starts in a step, so the strip is checked after the two below.
  OrbG::recordReplay();
  oneStep();
  oneStep();
  ASSERT_EQ(vcr.recordPlace(), VCR::RecordPlace::ON);
  // The read-out is showing now; the strip has not moved, and its place counted it.
  EXPECT_EQ(vcr.x, before);
  // The strip covers half of stripWidth() on a stage 900 wide: a width of 200 would give (900 −
  // 100) / 2 = 400.
  EXPECT_DOUBLE_EQ(vcr.x, (900 - vcr.stripWidth() / 2) / 2);
  OrbG::stopRecording();
}

TEST_F(OrbDebuggerTest, VcrButtonsActOnPressAndReleaseOverThem) {
  show();
  VCR& vcr = *debugger->vcr;
  // buttonX() counts from the strip's left edge, and 5 more lands inside the button.
  const double pauseX = vcr.x + vcr.buttonX(VCR::PAUSE) + 5;
  player->mouseMove(pauseX, 7);
  player->mouseDown();
  player->mouseMove(pauseX + 40, 7);  // released elsewhere: nothing
  player->mouseUp();
  oneStep();  // a release that follows its press before any frame waits for one
  EXPECT_FALSE(vcr.paused);
  player->mouseMove(pauseX, 7);
  player->mouseDown();
  player->mouseUp();
  oneStep();
  EXPECT_TRUE(vcr.paused);
  // Vis flips the outlines.
  player->mouseMove(debugger->vis->x + 5, 7);
  player->mouseDown();
  player->mouseUp();
  oneStep();
  EXPECT_TRUE(OrbG::visualDebug);
  EXPECT_DOUBLE_EQ(debugger->vis->iconAlpha(), 1);
  // A global flag, put back so that it does not carry over into other tests.
  OrbG::visualDebug = false;
}

TEST_F(OrbDebuggerTest, WhileRecordingOnlyTheRecordPlaceReacts) {
  VCR& vcr = *debugger->vcr;
  vcr.onRecord(false);
  oneStep();
  EXPECT_EQ(vcr.recordPlace(), VCR::RecordPlace::ON);
  EXPECT_TRUE(vcr.runtimeDisplay().visible);
  oneStep();
  // Two steps of 0.016 are 0.032, shown to the hundredth.
  EXPECT_EQ(vcr.runtimeDisplay().text(), "0:00.03");
  show();
  const double pauseX = vcr.x + vcr.buttonX(VCR::PAUSE) + 5;
  player->mouseMove(pauseX, 7);
  player->mouseDown();
  player->mouseUp();
  EXPECT_FALSE(vcr.paused);
}

TEST_F(OrbDebuggerTest, WatchValuesAreEditedWithEnterTabAndEscape) {
  struct Case {
    uint32_t key;
    double expected;
  };
  // Keys 13 and 9 take the edit over into the object, and key 27 drops it and leaves the 3.
  for (const Case c : {Case{13, 37}, Case{9, 37}, Case{27, 3}}) {
    auto object = std::make_shared<OrbObject>(3, 4);
    debugger->watch->add(object, "x");
    debugger->watch->add(object, "x");  // watched once
    ASSERT_EQ(debugger->watch->entries().size(), 1u);
    show();
    // The shown text follows the object in a frame, so one must pass before it reads 3.
    frame(33);
    WatchEntry& entry = *debugger->watch->entries().front();
    EXPECT_EQ(entry.valueDisplay->text(), "3");
    entry.startEditing();
    // The digit is added after the 3 already shown, hence 37.
    player->keyDown(55, '7');
    player->keyUp(55, '7');
    EXPECT_TRUE(debugger->visible);  // the game took no keys
    player->keyDown(c.key);
    EXPECT_FALSE(entry.editing);
    EXPECT_EQ(object->x, c.expected) << c.key;
    frame(33);
    EXPECT_EQ(entry.valueDisplay->text(), c.expected == 37 ? "37" : "3");
    // The next case expects a single entry and a closed overlay, so both are undone here.
    debugger->watch->removeAll();
    player->keyDown(192);
    player->keyUp(192);
  }
}

TEST_F(OrbDebuggerTest, PerfReportsFourLinesTwiceASecond) {
  show();
  // 20 × 33 ms = 660 ms, enough for a first report after half a second.
  for (int i = 0; i < 20; ++i) frame(33);
  const std::string report = debugger->perf->report().text();
  std::vector<std::string> lines;
  std::istringstream in(report);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 4u) << report;
  EXPECT_EQ(lines[0], "30/30fps");
  EXPECT_GT(lines[1].size(), 2u);
  EXPECT_EQ(lines[1].substr(lines[1].size() - 2), "MB");
  // The first character that is neither digit nor point must be the M of MB, so nothing but a
  // number stands before it.
  EXPECT_EQ(lines[1].find_first_not_of("0123456789."), lines[1].size() - 2) << lines[1];
  for (const auto& [line, prefix] : {std::pair{lines[2], "U:"}, std::pair{lines[3], "D:"}}) {
    // rfind() from position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(line.rfind(prefix, 0), 0u) << line;
    EXPECT_EQ(line.substr(line.size() - 4), " 0ms") << line;
  }
}

TEST_F(OrbDebuggerTest, OpenFileMessagesAndCancel) {
  auto dialogs = scriptedDialogs();
  const auto dir = std::filesystem::temp_directory_path();
  const auto empty = dir / "debugger-empty.owr";
  std::ofstream(empty).close();
  // The answers are queued and taken in this order by the three onOpen() calls below.
  dialogs->choose(empty.string());
  dialogs->choose((dir / "no-such-folder" / "x.owr").string());
  dialogs->cancel();
  VCR& vcr = *debugger->vcr;
  vcr.onOpen();
  settle();
  ASSERT_EQ(dialogs->openRequests.size(), 1u);
  ASSERT_EQ(dialogs->openRequests[0].size(), 1u);
  EXPECT_EQ(dialogs->openRequests[0][0].description, "Orbwick Game Recording");
  EXPECT_EQ(dialogs->openRequests[0][0].extension, "*.owr");
  EXPECT_EQ(lastLine(), "ERROR: Empty orbwick gameplay record.");
  vcr.onOpen();
  settle();
  EXPECT_EQ(lastLine(), "ERROR: Unable to open orbwick gameplay record.");
  // A cancelled dialog must log nothing, so the count is taken just before it.
  const size_t lines = debugger->log->lines().size();
  vcr.onOpen();
  settle();
  EXPECT_EQ(debugger->log->lines().size(), lines);
  EXPECT_FALSE(game->_replaying);
}

// A file too large to be a record is not read at all; a line too long refuses the record.
TEST_F(OrbDebuggerTest, ARecordBeyondItsBoundsIsNotOpened) {
  auto dialogs = scriptedDialogs();
  const auto dir = std::filesystem::temp_directory_path();
  // Each text passes its bound by a little: the first is 4 characters over MAX_TEXT_LENGTH, and
  // the second line of the other is 7 over MAX_LINE_LENGTH.
  const std::vector<std::pair<std::string, std::string>> files = {
      {"debugger-large.owr", "0.5\n" + std::string(OrbReplay::MAX_TEXT_LENGTH, '\n')},
      {"debugger-long-line.owr",
       "0.5\n1k" + std::string(OrbReplay::MAX_LINE_LENGTH, '0') + "65:2m\n"}};
  for (const auto& [name, text] : files) {
    SCOPED_TRACE(name);
    std::ofstream(dir / name, std::ios::binary) << text;
    dialogs->choose((dir / name).string());
    debugger->vcr->onOpen();
    settle();
    // An accepted record would start playing in this step, so the check for no playback comes
    // after it.
    oneStep();
    EXPECT_EQ(lastLine(), "ERROR: Unable to open orbwick gameplay record.");
    EXPECT_FALSE(game->_replaying);
    std::filesystem::remove(dir / name);
  }
}

TEST_F(OrbDebuggerTest, SaveFileMessages) {
  auto dialogs = scriptedDialogs();
  const auto dir = std::filesystem::temp_directory_path();
  dialogs->choose((dir / "no-such-folder" / "x.owr").string());
  VCR& vcr = *debugger->vcr;
  // The first call starts the recording; the one after the key press ends it and asks where to
  // save.
  vcr.onRecord(false);
  oneStep();
  // Gives the record some input; with nothing recorded, no save dialog opens.
  player->keyDown(65);
  oneStep();
  vcr.onRecord(false);
  settle();
  ASSERT_EQ(dialogs->saveRequests, std::vector<std::string>{"replay.owr"});
  EXPECT_EQ(lastLine(), "ERROR: problem saving orbwick gameplay record.");
  EXPECT_EQ(vcr.recordPlace(), VCR::RecordPlace::OFF);
  // Nothing recorded: no dialog at all.
  vcr.onRecord(false);
  player->keyUp(65);
  oneStep();
  OrbG::resetInput();
  vcr.onRecord(false);
  settle();
  // Still the one request from above, so the second recording ended without asking.
  EXPECT_EQ(dialogs->saveRequests.size(), 1u);
}

// Per step: the keys' states and the mouse as the game sees them.
struct InputSnapshot {
  std::vector<KeyRecord> keys;
  double x, y;
  bool pressed, justPressed, justReleased;
  // Compares every member, positions exactly, so whole lists of snapshots can be checked at once.
  bool operator==(const InputSnapshot&) const = default;
};

TEST_F(OrbDebuggerTest, ARecordSavedAndOpenedAgainReplaysTheSameInput) {
  std::vector<InputSnapshot> seen;
  ProbeState::everyUpdate = [&](ProbeState&) {
    const Mouse& m = *OrbG::mouse;
    // record() can come back without a value; an empty list is kept then, so that such steps
    // compare equal.
    seen.push_back({OrbG::keys->record().value_or(std::vector<KeyRecord>{}), m.x, m.y, m.pressed(),
                    m.justPressed(), m.justReleased()});
  };
  auto dialogs = scriptedDialogs();
  const auto path = std::filesystem::temp_directory_path() / "debugger-roundtrip.owr";
  // One answer for the save and one for the open, both naming the same file.
  dialogs->choose(path.string());
  dialogs->choose(path.string());
  VCR& vcr = *debugger->vcr;
  vcr.onRecord(false);
  oneStep();
  seen.clear();  // from the first recorded step on
  // Steps 2, 3 and 8 to 11 get no input, and step 7 presses and releases key 32 before its frame
  // runs.
  const auto script = [&](int i) {
    if (i == 0) player->mouseMove(300, 200);
    if (i == 1) player->keyDown(39);
    if (i == 4) player->mouseMove(320, 210);
    if (i == 5) player->mouseDown();
    if (i == 6) player->keyUp(39);
    if (i == 7) {
      player->mouseUp();
      player->keyDown(32);
      player->keyUp(32);
    }
  };
  for (int i = 0; i < 12; ++i) {
    script(i);
    oneStep();
  }
  // A copy, because the hook keeps adding to seen during playback.
  const auto recorded = seen;
  vcr.onRecord(false);
  settle();
  EXPECT_EQ(lastLine(), "ORBWICK: successfully saved orbwick gameplay record.");
  // Moves the pointer off, so that the recorded positions must come from the playback.
  player->mouseMove(10, 10);

  vcr.onOpen();
  settle();
  oneStep();  // the reset and the playback's first step
  ASSERT_TRUE(game->_replaying);
  // Drops the step that began the playback, as the one that began the recording was dropped, so
  // both lists start at script(0).
  seen.clear();
  std::vector<InputSnapshot> replayed;
  while (game->_replaying && replayed.size() < recorded.size()) {
    oneStep();
    // The step in which playback ends is left out, since its input need not come from the record.
    if (game->_replaying) replayed.push_back(seen.back());
  }
  // Every step with input was played back, as it was recorded.
  ASSERT_GE(replayed.size(), 8u);
  // The last scripted input is in step 7, which makes 8 steps. Playback may end before the quiet
  // steps that follow, so only as many recorded steps are compared as were replayed.
  EXPECT_EQ(replayed,
            std::vector<InputSnapshot>(recorded.begin(), recorded.begin() + long(replayed.size())));
}

}  // namespace
