#include "game/Game.h"

#include "engine/OrbG.h"
#include "game/MenuState.h"

std::shared_ptr<Network> Game::network;
std::string Game::recentKilledPeopleIds;

Game::Game() : OrbGame(450, 380, stateClass<MenuState>(), 2, 60, 30, true) {
  OrbG::debug = true;
  startNewGame();
}

void Game::startNewGame() {
  recentKilledPeopleIds.clear();
  network = std::make_shared<Network>();
}
