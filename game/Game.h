#pragma once

#include <memory>
#include <string>

#include "engine/OrbGame.h"
#include "game/Network.h"

// The content's main class: the game loop set up for Varnholt (450 × 380 at zoom 2, steps of
// 16 ms, 30 frames a second, the system cursor), opening on the briefing screen. It keeps what
// outlives a screen: the current network and the people shot in the last finished game.
class Game : public OrbGame {
 public:
  Game();

  // The saboteur network every screen reads; replaced only by startNewGame.
  static std::shared_ptr<Network> network;
  // Ids of the people shot on the last day of the finished game, in shot order, "?" for a
  // bystander; empty from the start of a game until it ends.
  static std::string recentKilledPeopleIds;

  // Forgets the last game's shots, then draws a fresh network.
  static void startNewGame();

  // The network and the last game's shots, for a record to carry ("network", "killed").
  OrbReplay::StaticState staticState() const override;
  // Takes back a network and shots that make sense; the rest stays as it is.
  void restoreStaticState(const OrbReplay::StaticState& state) override;
};
