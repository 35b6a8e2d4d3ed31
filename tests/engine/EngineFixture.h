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
  using OrbGame::_soundTrayBars;
  using OrbGame::_state;
  using OrbGame::_step;
};

class EngineFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Advances the clock and runs one display frame.
  void frame(int64_t ms = 33);
  ProbeState& state() { return static_cast<ProbeState&>(*game->_state); }

  std::shared_ptr<rt::VirtualClock> clock = std::make_shared<rt::VirtualClock>();
  std::unique_ptr<rt::Player> player;
  std::shared_ptr<ProbeGame> game;
};
