/*
 * Builds the briefing or debriefing screen from the two statics of Game. create derives the
 * variant from the recorded shots, asks the network for the saboteur chain, and uses both to
 * choose sound, title, message, button and portraits. The button then leads either to the play
 * screen or, after a fresh network is drawn, to a new MenuState. Game::network must be set before
 * create runs.
 */
#include "game/MenuState.h"

#include <array>

#include "engine/OrbButton.h"
#include "engine/OrbG.h"
#include "engine/OrbSound.h"
#include "engine/OrbSprite.h"
#include "engine/OrbText.h"
#include "game/Assets.h"
#include "game/Game.h"
#include "game/NamedSprite.h"
#include "game/Network.h"
#include "game/OrbCheckButton.h"
#include "game/Util.h"
#include "runtime/values/ClassRegistry.h"

namespace {

const char* const kBlank = "\n\n";
// Used to centre the picture: on a 450 wide screen its left edge falls at 225 - 105 = 120.
constexpr double kCycleWidth = 210;
constexpr double kCycleY = 225;
constexpr uint32_t kTitleWidth = 200;
constexpr uint32_t kMessageWidth = 250;
constexpr double kPortraitScale = 2;

// Portrait anchors round the cycle picture's arrows: the first saboteur top left, the three
// carriers along the bottom, the last saboteur top right.
const std::array<OrbPoint, 5> kAnchors = {OrbPoint(195, 192), OrbPoint(135, 280),
                                          OrbPoint(225, 280), OrbPoint(315, 280),
                                          OrbPoint(255, 192)};

// The bracketed tokens stay in the text until message fills them in; [SAB0] occurs twice, so a
// single replacement would not do.
std::string briefingPieces() {
  return std::string("One hour ago, a bomb exploded at the mayor's rally.") + kBlank +
         "We have gathered intelligence that implicates the [SAB0] as the "
         "mastermind behind "
         "the attack. " +
         "However, the [SAB1] was seen placing the bomb at the rally. " +
         "We believe the [SAB0] does not personally know the [SAB1]." + kBlank +
         "There is a network of saboteurs disguised among groups of innocent "
         "citizens. " +
         "Bomb instructions were passed between multiple pairs of saboteur "
         "acquaintances." +
         kBlank +
         "Review the security tapes from today to track the note and uncover "
         "the saboteurs.";
}

std::string wonPieces() {
  return std::string("Fantastic work!") + kBlank +
         "This network of saboteurs has been shut down. We couldn't stop the "
         "bombing but this "
         "crew's days of mayhem and carnage are over." +
         kBlank + "Good job all around and thanks for playing!" + kBlank;
}

std::string lostPieces() {
  return std::string("Blast it!") + kBlank + "The saboteur network lives on." + kBlank +
         "We suspect it's a small-world network. Saboteurs in distant groups "
         "do not know of "
         "each other. " +
         "Each saboteur knows of only one other saboteur in a different "
         "group. " +
         "He will pass the note to this external saboteur in hopes of reaching "
         "its target." +
         kBlank +
         "Pay special attention to who moves between the groups of people "
         "during the day.";
}

// Names are put in literally: a replacement is never searched again.
std::string replaceAll(std::string text, const std::string& token, const std::string& value) {
  // Resuming after the inserted value also lets the loop end when a value contains its own token.
  // The token must not be empty, since an empty one would match at every position.
  for (size_t at = text.find(token); at != std::string::npos;
       at = text.find(token, at + value.size()))
    text.replace(at, token.size(), value);
  return text;
}

}  // namespace

// Order and extra ids do not matter: chain "ABC" is won with "CAB" but not with "CA?". The chain
// must hold the real carrier ids, because a "?" in it would be matched by a shot bystander. An
// empty chain counts as won.
bool MenuState::isVictory(const std::string& chain, const std::string& killedIds) {
  for (char id : chain)
    if (killedIds.find(id) == std::string::npos) return false;
  return true;
}

std::string MenuState::message(bool first, bool victory, const std::string& chain,
                               const Network& network) {
  std::string text = first ? briefingPieces() : victory ? wonPieces() : lostPieces();
  // Without a chain there are no names to insert, and the tokens remain in the text.
  if (chain.empty()) return text;
  text = replaceAll(text, "[SAB0]", network.getPersonName(chain.substr(0, 1)));
  return replaceAll(text, "[SAB1]", network.getPersonName(chain.substr(chain.size() - 1)));
}

void MenuState::create() {
  OrbState::create();
  const std::string& killed = Game::recentKilledPeopleIds;
  const bool first = killed.empty();
  // The briefing masks the carriers as "?", so their portraits give nothing away; the debriefing
  // gets the full chain, which isVictory needs.
  const std::string chain = Game::network->getSaboteurIds(first);
  const bool victory = !first && isVictory(chain, killed);

  OrbG::play(first ? Assets::introSound : victory ? Assets::victorySound : Assets::failureSound);
  OrbG::log("saboteurIds = " + chain + " recentKilledPeopleIds = " + killed +
            " victory = " + (victory ? "true" : "false"));
  OrbG::bgColor(0xFF000000);

  add(std::make_shared<OrbSprite>(0, 0, Assets::backdropImage));
  add(std::make_shared<OrbSprite>(OrbG::width / 2.0 - kCycleWidth / 2, kCycleY,
                                  Assets::cycleImage));
  addTitle(first ? "ALERT!" : victory ? "MISSION ACCOMPLISHED!" : "MISSION FAILED");
  addMessage(message(first, victory, chain, *Game::network));
  // The lambdas capture nothing and call static methods, so the button keeps no reference to this
  // screen.
  nextButton = first ? Util::makeNextButton("BEGIN", [] { onBegin(); })
                     : Util::makeNextButton("AGAIN", [] { onAgain(); });
  add(nextButton);
  // Stops at the shorter of the two lists; a network of four groups has a chain of five, one for
  // each anchor.
  for (size_t i = 0; i < chain.size() && i < kAnchors.size(); ++i)
    addSuspect(std::string(1, chain[i]), kAnchors[i], first, killed);
  add(Util::createMuteButton(Util::kCornerTR));
  Util::attachButtonSounds();
}

void MenuState::addTitle(const std::string& title) {
  titleText = std::make_shared<OrbText>(0, OrbG::height - 20, kTitleWidth);
  titleText->setFormat("HEAD", 8, 0xFF000000, "center");
  titleText->text(title);
  // The box is centred by its fixed width, giving x = 225 - 100 = 125, and the text is centred
  // inside it.
  titleText->x = OrbG::width / 2.0 - kTitleWidth / 2.0;
  add(titleText);
}

void MenuState::addMessage(const std::string& text) {
  messageText =
      std::make_shared<OrbText>(OrbG::width / 2.0 - kMessageWidth / 2.0, 20, kMessageWidth);
  messageText->setFormat("MAIN", 8);
  messageText->text(text);
  add(messageText);
}

void MenuState::addSuspect(const std::string& id, const OrbPoint& anchor, bool first,
                           const std::string& killedIds) {
  const Network& network = *Game::network;
  auto portrait = std::make_shared<NamedSprite>();
  portrait->setFrame(uint32_t(network.getPersonSpriteFrame(id))).setScale(kPortraitScale);
  // Here "?" stands for a masked carrier, not a bystander, so the briefing labels it "Unknown"
  // instead of using the network's name for that id.
  const bool hidden = id == "?";
  portrait->setName(first && hidden ? "Unknown" : network.getPersonName(id));
  // Verdicts belong to the debriefing alone; the briefing knows of no shots.
  if (!first && !hidden) {
    const bool shot = killedIds.find(id) != std::string::npos;
    portrait->setVerdict(shot ? "ELIMINATED" : "ESCAPED", shot ? kEliminatedColor : kEscapedColor);
  }
  portrait->setPos(int32_t(anchor.x), int32_t(anchor.y));
  add(portrait);
}

// Creating the screen by name needs registerGameClasses to have run; if the registry returns null,
// the menu simply stays up.
void MenuState::onBegin() {
  if (auto play = rt::ClassRegistry::create<OrbState>("PlayState")) OrbG::switchState(play);
}

// The new game must start before the next MenuState runs create, which would otherwise find the
// old shots and show the debriefing again.
void MenuState::onAgain() {
  Game::startNewGame();
  OrbG::switchState(std::make_shared<MenuState>());
}
