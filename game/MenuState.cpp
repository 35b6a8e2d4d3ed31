#include "game/MenuState.h"

#include "engine/OrbG.h"
#include "game/Game.h"
#include "game/Network.h"
#include "runtime/values/ClassRegistry.h"

namespace {

const char* const kBlank = "\n\n";

std::string briefingPieces() {
  return std::string("One hour ago, a bomb exploded at the mayor's rally.") + kBlank +
         "We have gathered intelligence that implicates the [SAB0] as the mastermind behind "
         "the attack. " +
         "However, the [SAB1] was seen placing the bomb at the rally. " +
         "We believe the [SAB0] does not personally know the [SAB1]." + kBlank +
         "There is a network of saboteurs disguised among groups of innocent citizens. " +
         "Bomb instructions were passed between multiple pairs of saboteur acquaintances." +
         kBlank +
         "Review the security tapes from today to track the note and uncover the saboteurs.";
}

std::string wonPieces() {
  return std::string("Fantastic work!") + kBlank +
         "This network of saboteurs has been shut down. We couldn't stop the bombing but this "
         "crew's days of mayhem and carnage are over." +
         kBlank + "Good job all around and thanks for playing!" + kBlank;
}

std::string lostPieces() {
  return std::string("Blast it!") + kBlank + "The saboteur network lives on." + kBlank +
         "We suspect it's a small-world network. Saboteurs in distant groups do not know of "
         "each other. " +
         "Each saboteur knows of only one other saboteur in a different group. " +
         "He will pass the note to this external saboteur in hopes of reaching its target." +
         kBlank + "Pay special attention to who moves between the groups of people during the day.";
}

// Names are put in literally: a replacement is never searched again.
std::string replaceAll(std::string text, const std::string& token, const std::string& value) {
  for (size_t at = text.find(token); at != std::string::npos;
       at = text.find(token, at + value.size()))
    text.replace(at, token.size(), value);
  return text;
}

}  // namespace

bool MenuState::isVictory(const std::string& chain, const std::string& killedIds) {
  for (char id : chain)
    if (killedIds.find(id) == std::string::npos) return false;
  return true;
}

std::string MenuState::message(bool first, bool victory, const std::string& chain,
                               const Network& network) {
  std::string text = first ? briefingPieces() : victory ? wonPieces() : lostPieces();
  if (chain.empty()) return text;
  text = replaceAll(text, "[SAB0]", network.getPersonName(chain.substr(0, 1)));
  return replaceAll(text, "[SAB1]", network.getPersonName(chain.substr(chain.size() - 1)));
}

void MenuState::create() {
  OrbState::create();
  const std::string& killed = Game::recentKilledPeopleIds;
  const bool first = killed.empty();
  const std::string chain = Game::network->getSaboteurIds(first);
  const bool victory = !first && isVictory(chain, killed);

  OrbG::log("saboteurIds = " + chain + " recentKilledPeopleIds = " + killed +
            " victory = " + (victory ? "true" : "false"));
  OrbG::bgColor(0xFF000000);
}

void MenuState::onBegin() {
  if (auto play = rt::ClassRegistry::create<OrbState>("PlayState")) OrbG::switchState(play);
}

void MenuState::onAgain() {
  Game::startNewGame();
  OrbG::switchState(std::make_shared<MenuState>());
}
