#pragma once

// A player running a small OrbGame on a virtual clock, for tests that need the whole loop.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/OrbG.h"
#include "engine/OrbGame.h"
#include "engine/OrbState.h"
#include "runtime/player/Clock.h"
#include "runtime/player/Player.h"
#include "tests/engine/ElapsedGuard.h"

// A state that counts its creates and updates and runs a hook at each update.
class ProbeState : public OrbState {
 public:
  void create() override { ++creates; }
  void update() override {
    ++updates;
    steps.push_back(OrbG::elapsed);
    if (onUpdate) onUpdate(*this);
    if (everyUpdate) everyUpdate(*this);
    OrbState::update();
  }
  int creates = 0;
  int updates = 0;
  std::vector<double> steps;
  std::function<void(ProbeState&)> onUpdate;
  // Runs in the update of every probe state, including ones a game reset makes.
  static inline std::function<void(ProbeState&)> everyUpdate;
};

// Opens the loop's internals to the tests.
class ProbeGame : public OrbGame {
 public:
  ProbeGame() : OrbGame(450, 380, stateClass<ProbeState>(), 2, 60, 30, true) {
    OrbG::log("logged before the overlay exists");
    OrbG::debug = true;
  }
  using OrbGame::_accumulator;
  using OrbGame::_debugger;
  using OrbGame::_focus;
  using OrbGame::_lostFocus;
  using OrbGame::_maxAccumulation;
  using OrbGame::_recording;
  using OrbGame::_replay;
  using OrbGame::_replaying;
  using OrbGame::_soundTray;
  using OrbGame::_state;
  using OrbGame::_step;
};

// Besides the test picture, the movie holds the tray's beep (0.1 s) and "TestTone", a
// 1-second constant tone at kToneLevel; its saved data go to a folder of the test's own,
// and everything the player mixes is captured.
class EngineFixture : public ::testing::Test {
 public:
  static constexpr int16_t kToneLevel = 8000;
  static constexpr double kToneMs = 1000;

 protected:
  void SetUp() override;
  void TearDown() override;

  // The movie the player runs; its document class must be ProbeGame.
  virtual std::vector<uint8_t> movie();
  // A new player on the same clock and saved-data folder, as after quitting the game.
  void restart();
  // Advances the clock and runs one display frame.
  void frame(int64_t ms = 33);
  ProbeState& state() { return static_cast<ProbeState&>(*game->_state); }
  // The log lines of the debugger overlay.
  std::vector<std::string> logLines() const;
  // Captured stereo samples from the given sample frame on are all zero.
  bool silentFrom(size_t sampleFrame) const;
  size_t capturedFrames() const { return captured.size() / 2; }

  std::shared_ptr<rt::VirtualClock> clock = std::make_shared<rt::VirtualClock>();
  std::unique_ptr<rt::Player> player;
  std::shared_ptr<ProbeGame> game;
  std::vector<int16_t> captured;
  std::string saveDirectory;

 private:
  void start();
  void stop();

  // Tests set the step length directly; the next test finds it as it was.
  ElapsedGuard elapsed_;
};
