/*
 * Starts the game loop and holds the network and last shots that the screens share. A new game
 * replaces both together. staticState writes them out as named strings, and restoreStaticState
 * checks such strings before taking them back.
 */
#include "game/Game.h"

#include <algorithm>

#include "engine/OrbG.h"
#include "game/MenuState.h"

std::shared_ptr<Network> Game::network;
std::string Game::recentKilledPeopleIds;

Game::Game() : OrbGame(450, 380, stateClass<MenuState>(), 2, 60, 30, true) {
  OrbG::debug = true;
  startNewGame();
}

// Empty shots make the next MenuState a briefing instead of a debriefing.
void Game::startNewGame() {
  recentKilledPeopleIds.clear();
  network = std::make_shared<Network>();
}

namespace {

constexpr const char* kNetworkName = "network";
constexpr const char* kKilledName = "killed";

// One id a bullet, "?" for a bystander, no more than there are bullets.
bool validKilled(const std::string& ids, const Network& network) {
  if (ids.size() > size_t(network.getNumSaboteurs())) return false;
  return std::all_of(ids.begin(), ids.end(),
                     [](char c) { return c == '?' || (c >= 'A' && c <= 'N'); });
}

}  // namespace

OrbReplay::StaticState Game::staticState() const {
  if (!network) return {};
  return {{kNetworkName, network->write()}, {kKilledName, recentKilledPeopleIds}};
}

void Game::restoreStaticState(const OrbReplay::StaticState& state) {
  // The network goes first, whatever the order in state, because the shots are checked against it.
  for (const auto& [name, value] : state) {
    if (name != kNetworkName) continue;
    // read gives null for a malformed line, and the current network then stays.
    if (auto drawn = Network::read(value)) network = std::move(drawn);
  }
  for (const auto& [name, value] : state)
    if (name == kKilledName && network && validKilled(value, *network))
      recentKilledPeopleIds = value;
}
