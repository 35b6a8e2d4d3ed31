#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/OrbG.h"
#include "engine/system/debug/OrbDebugger.h"
#include "engine/system/input/Keyboard.h"
#include "engine/system/input/Mouse.h"
#include "engine/system/replay/OrbReplay.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/values/Random.h"
#include "tests/engine/EngineFixture.h"

namespace {

TEST(FrameRecordTest, WritesAndReadsTheLineFormat) {
  struct Case {
    FrameRecord record;
    std::string line;
  };
  const std::vector<Case> cases = {
      {FrameRecord().create(57, std::vector<KeyRecord>{{65, 2}}, MouseRecord{231, 140, 1, 0, ""}),
       "57k65:2m231,140,1,0"},
      {FrameRecord().create(3, std::vector<KeyRecord>{{37, 1}, {65, -1}}, std::nullopt),
       "3k37:1,65:-1m"},
      {FrameRecord().create(0, std::nullopt, MouseRecord{-4, 9, 0, -3, ""}), "0km-4,9,0,-3"},
      // The mouse events heard before the step, a fifth piece that older readers ignore.
      {FrameRecord().create(8, std::nullopt, MouseRecord{5, 6, 0, 0, "ud"}), "8km5,6,0,0,ud"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.record.save(), c.line);
    FrameRecord read;
    ASSERT_TRUE(read.load(c.line)) << c.line;
    EXPECT_EQ(read.frame, c.record.frame) << c.line;
    EXPECT_EQ(read.keys, c.record.keys) << c.line;
    EXPECT_EQ(read.mouse, c.record.mouse) << c.line;
  }
}

TEST(OrbReplayTest, LoadSkipsLinesThatDoNotFollowTheFormat) {
  OrbReplay replay;
  replay.load(
      "0.25\n"
      "no letters here\n"                // no k
      "12k65:2\n"                        // no m
      "x\n"                              // too short
      "4k65:2:1,66:1,:,zz:3,67:2m1,2\n"  // two bad key pieces, a mouse part too short
      "5km1,2,3,4,5\n"                   // extra mouse numbers are ignored
      "6k65:1m1,two,3,4\n"               // a mouse number that is not one: no mouse
      "8km1,two,3,4\n"                   // and with it no input: a step that plays nothing
      "abck1:2m\n"                       // a step number that is not one
      "7k66:1m\r\n");                    // a Windows line end
  EXPECT_DOUBLE_EQ(replay.seed, 0.25);
  ASSERT_EQ(replay.frameCount, 5);
  const auto& frames = replay.frames();
  EXPECT_EQ(frames[0].frame, 4);
  EXPECT_EQ(frames[0].keys, (std::vector<KeyRecord>{{66, 1}, {67, 2}}));
  EXPECT_FALSE(frames[0].mouse);
  EXPECT_EQ(frames[1].mouse, (MouseRecord{1, 2, 3, 4, ""}));
  EXPECT_EQ(frames[2].frame, 6);
  EXPECT_TRUE(frames[2].keys);
  EXPECT_FALSE(frames[2].mouse);
  EXPECT_EQ(frames[3].frame, 8);
  EXPECT_FALSE(frames[3].keys || frames[3].mouse);
  EXPECT_EQ(frames[4].keys, (std::vector<KeyRecord>{{66, 1}}));
}

TEST(OrbReplayTest, ASeedThatIsNotANumberGivesZero) {
  for (const std::string text : {"", "seed\n1km1,1,1,1\n", "nan\n", "inf\n"}) {
    OrbReplay replay;
    replay.load(text);
    EXPECT_EQ(replay.seed, 0) << text;
  }
}

TEST(OrbReplayTest, SaveWritesTheSeedAndOneLinePerRecordOrNothing) {
  OrbReplay replay;
  replay.create(0.5);
  EXPECT_FALSE(replay.save());
  const std::string text = "0.123456789\n2k65:-1m\n9km10,20,0,0\n";
  replay.load(text);
  EXPECT_EQ(replay.save(), text);
}

TEST(OrbReplayTest, NotesAreReadAndWrittenAndTodaysRecordLinesSkipThem) {
  const std::string notes = "#steps 12\n#pointer 3 -4\n#game network HCK ANDG,LBM\n#game killed \n";
  for (const std::string line : {"#steps 12", "#pointer 3 -4", "#game network HCK ANDG,LBM"})
    EXPECT_FALSE(FrameRecord().load(line)) << line;
  OrbReplay replay;
  replay.load("0.5\n" + notes + "#later 1\n#steps x\n2k65:-1m\n");
  EXPECT_EQ(replay.length, 12);
  EXPECT_EQ(replay.startPointer, (MouseRecord{3, -4, 0, 0, ""}));
  EXPECT_EQ(replay.staticState,
            (OrbReplay::StaticState{{"network", "HCK ANDG,LBM"}, {"killed", ""}}));
  EXPECT_EQ(replay.frameCount, 1);
  EXPECT_EQ(replay.save(), "0.5\n" + notes + "2k65:-1m\n");
  // Nothing recorded: no record to save, but the text of its notes all the same.
  replay.load("0.5\n#steps 3\n");
  EXPECT_FALSE(replay.save());
  EXPECT_EQ(replay.text(), "0.5\n#steps 3\n");
}

TEST(OrbReplayTest, CapacityGrowsPastTheFirstHundredRecords) {
  std::string text = "0.5\n";
  for (int i = 0; i < 250; ++i) text += std::to_string(i) + "k65:1m\n";
  OrbReplay replay;
  replay.load(text);
  EXPECT_EQ(replay.frameCount, 250);
  EXPECT_EQ(replay.save(), text);
}

// A record is text of bounded size: beyond its bounds, or beyond the memory, nothing of it is
// kept, nor anything of the record held before.
TEST(OrbReplayTest, LoadRefusesTextBeyondItsBounds) {
  // One record in the longest text, the rest lines that are none.
  std::string longest = "1\n7k65:1m1,2,3,4\n";
  const std::string filler = std::string(OrbReplay::MAX_LINE_LENGTH, 'x') + "\n";
  while (longest.size() + filler.size() <= OrbReplay::MAX_TEXT_LENGTH) longest += filler;
  longest.append(OrbReplay::MAX_TEXT_LENGTH - longest.size(), '\n');
  // A record line of n characters.
  const auto lineOf = [](size_t n) { return "9k" + std::string(n - 6, '0') + "1:2m"; };
  struct Case {
    std::string text;
    bool taken;
  };
  const std::vector<Case> cases = {
      {longest, true},
      {longest + "\n", false},
      {"0.5\n" + lineOf(OrbReplay::MAX_LINE_LENGTH) + "\n", true},
      {"0.5\n" + lineOf(OrbReplay::MAX_LINE_LENGTH + 1) + "\n", false},
      {std::string(OrbReplay::MAX_LINE_LENGTH + 1, '1') + "\n1km1,1,1,1\n", false},
  };
  for (const Case& c : cases) {
    OrbReplay replay;
    replay.load("0.5\n3k65:2m\n");
    EXPECT_EQ(replay.load(c.text), c.taken) << c.text.size();
    EXPECT_EQ(replay.frameCount > 0, c.taken) << c.text.size();
    EXPECT_EQ(replay.seed != 0, c.taken) << c.text.size();
  }
}

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
// Records that take more memory than there is end as a text refused, not as an abort.
TEST(OrbReplayTest, RecordsBeyondTheMemoryAreRefused) {
  std::string text = "0.5\n";
  while (text.size() + 6 < OrbReplay::MAX_TEXT_LENGTH) text += "10km\n";
  const pid_t child = fork();
  if (child == 0) {
    // Room for far fewer records than the text holds.
    rlimit limit{};
    getrlimit(RLIMIT_AS, &limit);
    long pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    limit.rlim_cur = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + (32 << 20);
    setrlimit(RLIMIT_AS, &limit);
    OrbReplay replay;
    const bool taken = replay.load(text);
    _exit(!taken && replay.frameCount == 0 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}
#endif

class OrbReplayLoopTest : public EngineFixture {
 protected:
  // Exactly one step in the next frame.
  void oneStep() {
    game->_accumulator = 0;
    frame(17);
  }
};

TEST_F(OrbReplayLoopTest, TenStepsWithInputInTheThirdGiveTwoLines) {
  OrbG::recordReplay();
  oneStep();
  ASSERT_TRUE(game->_recording);
  oneStep();
  player->keyDown(65);
  player->keyUp(65);
  for (int i = 0; i < 8; ++i) oneStep();
  const auto text = OrbG::stopRecording();
  ASSERT_TRUE(text);
  const std::string seed = text->substr(0, text->find('\n'));
  EXPECT_DOUBLE_EQ(std::stod(seed), game->_replay.seed);
  // One record line, after the notes: the length and where the pointer began.
  EXPECT_EQ(text->substr(seed.size()), "\n#steps 10\n#pointer 0 0\n2k65:-1m\n");
  EXPECT_EQ(game->_debugger->log->lines().back(), "ORBWICK: starting new orbwick gameplay record.");
}

// The game's own draws come from the record's seed, the pointer starts where it was, and game
// objects hear the mouse events of the recording at the same steps, and no live ones.
TEST_F(OrbReplayLoopTest, AReplayDrawsAndHearsWhatTheRecordingDid) {
  std::vector<double> draws;
  std::vector<double> pointerX;
  std::vector<std::string> heard;
  ProbeState::everyUpdate = [&](ProbeState&) {
    draws.push_back(rt::Random::next());
    pointerX.push_back(OrbG::mouse->x);
  };
  for (const char* type : {rt::MouseEvent::MOUSE_DOWN, rt::MouseEvent::MOUSE_UP})
    OrbG::mouse->events.addEventListener(type, [&](rt::Event& e) {
      heard.push_back(e.type() + "@" + std::to_string(draws.size()));
    });
  const auto play = [&](const std::function<void(int)>& between) {
    draws.clear();
    pointerX.clear();
    heard.clear();
    for (int i = 0; i < 8; ++i) {
      between(i);
      oneStep();
    }
  };
  player->mouseMove(200, 120);
  oneStep();
  OrbG::recordReplay();
  play([&](int i) {
    if (i == 2) player->mouseDown();
    if (i == 4) player->mouseUp();
    if (i == 6) {
      // A click inside one gap between steps (a frame ran no step).
      player->mouseDown();
      game->_accumulator = 0;
      frame(1);
      player->mouseUp();
    }
  });
  const auto text = OrbG::stopRecording();
  ASSERT_TRUE(text);
  const auto recordedDraws = draws;
  const auto recordedPointer = pointerX;
  const auto recordedHeard = heard;
  EXPECT_EQ(heard,
            (std::vector<std::string>{"mouseDown@2", "mouseUp@4", "mouseDown@6", "mouseUp@6"}));

  player->mouseMove(600, 500);
  OrbG::loadReplay(*text);
  play([&](int i) {
    if (i == 3) {
      player->mouseDown();
      player->mouseUp();
    }
  });
  EXPECT_EQ(draws, recordedDraws);
  EXPECT_EQ(pointerX, recordedPointer);
  EXPECT_EQ(pointerX.front(), 100);
  EXPECT_EQ(heard, recordedHeard);
}

TEST_F(OrbReplayLoopTest, ARecordAheadOfTheCounterIsHeldBack) {
  std::vector<std::vector<KeyRecord>> seen;
  std::vector<bool> buttons;
  ProbeState::everyUpdate = [&](ProbeState&) {
    seen.push_back(OrbG::keys->record().value_or(std::vector<KeyRecord>{}));
    buttons.push_back(OrbG::mouse->pressed());
  };
  OrbG::loadReplay("0.5\n0k65:2m\n3k65:1m10,20,1,0\n");
  // Live input during a replay does not reach the game.
  player->keyDown(66);
  for (int i = 0; i < 5; ++i) oneStep();
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_EQ(seen[0], (std::vector<KeyRecord>{{65, 2}}));
  EXPECT_TRUE(seen[1].empty());
  EXPECT_TRUE(seen[2].empty());
  EXPECT_FALSE(buttons[2]);
  EXPECT_EQ(seen[3], (std::vector<KeyRecord>{{65, 1}}));
  EXPECT_TRUE(buttons[3]);
  EXPECT_EQ(OrbG::mouse->screenX, 5);
  // Past the last record the replay stops and the input is reset.
  EXPECT_TRUE(seen[4].empty());
  EXPECT_FALSE(game->_replaying);
  EXPECT_EQ(game->_debugger->vcr->recordPlace(), VCR::RecordPlace::OFF);
}

TEST_F(OrbReplayLoopTest, RecordsOutOfOrderDoNotHoldThePlaybackForever) {
  OrbG::loadReplay("0.5\n5k65:2m\n2k66:2m\n");
  for (int i = 0; i < 10; ++i) oneStep();
  EXPECT_FALSE(game->_replaying);
}

TEST_F(OrbReplayLoopTest, ALineWithoutInputHoldsTheReplayToItsStep) {
  OrbG::loadReplay("0.5\n0k65:2m\n10km\n");
  for (int i = 0; i < 11; ++i) oneStep();
  EXPECT_TRUE(game->_replaying);
  oneStep();
  EXPECT_FALSE(game->_replaying);
}

TEST_F(OrbReplayLoopTest, TheSeedOfTheRecordIsRestored) {
  OrbG::loadReplay("0.375\n100k65:2m\n");
  oneStep();
  EXPECT_TRUE(game->_replaying);
  // The first step's update has not drawn from the engine's source.
  EXPECT_DOUBLE_EQ(OrbG::globalSeed, 0.375);
}

TEST_F(OrbReplayLoopTest, TimeoutEndsTheReplayThroughTheCallbackOnce) {
  int calls = 0;
  OrbG::loadReplay("0.5\n100k65:2m\n", std::make_shared<ProbeState>(), std::nullopt, 0.05,
                   [&] { ++calls; });
  for (int i = 0; i < 4; ++i) oneStep();  // 4 × 16 ms passes 50 ms
  EXPECT_EQ(calls, 1);
  // The callback decides; without it the replay stops.
  EXPECT_TRUE(game->_replaying);
  OrbG::loadReplay("0.5\n100k65:2m\n", std::make_shared<ProbeState>(), std::nullopt, 0.02);
  for (int i = 0; i < 3; ++i) oneStep();
  EXPECT_FALSE(game->_replaying);
  EXPECT_EQ(calls, 1);
}

TEST_F(OrbReplayLoopTest, CancelKeysEndAReplayWithoutAnOverlay) {
  // The overlay takes the key test over while it exists.
  game->_debugger.reset();
  struct Case {
    std::vector<std::string> keys;
    bool byMouse;
    uint32_t code;
    bool cancels;
  };
  const std::vector<Case> cases = {
      {{"SPACE"}, false, 32, true}, {{"SPACE"}, false, 65, false}, {{"ANY"}, false, 65, true},
      {{"MOUSE"}, true, 0, true},   {{"ANY"}, true, 0, true},      {{"SPACE"}, true, 0, false},
  };
  for (const auto& c : cases) {
    OrbG::loadReplay("0.5\n100k65:2m\n", std::make_shared<ProbeState>(), c.keys);
    oneStep();
    ASSERT_TRUE(game->_replaying);
    if (c.byMouse)
      player->mouseDown();
    else
      player->keyDown(c.code);
    EXPECT_EQ(game->_replaying, !c.cancels) << c.keys[0] << " " << c.code;
    if (c.byMouse) player->mouseUp();
    OrbG::stopReplay();
  }
}

}  // namespace
