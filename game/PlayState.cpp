/*
 * Builds one crowd per day at the start and switches between them through their exists flags.
 * curDay ties the screen together: the two arrow buttons change it, and showDay then brings the
 * texts, buttons, gun display and music into line with it. Each update runs the base state first,
 * then watches the last crowd's bullets for the end of the game and the shown crowd's selection
 * for the portrait.
 */
#include "game/PlayState.h"

#include <algorithm>

#include "engine/OrbG.h"
#include "game/Assets.h"
#include "game/Game.h"
#include "game/MenuState.h"
#include "game/OrbCheckButton.h"
#include "game/Util.h"

namespace {

const std::string& musicFor(int32_t config) {
  static const std::string* const tracks[] = {&Assets::walkingMusic, &Assets::movieMusic,
                                              &Assets::busMusic, &Assets::speechMusic,
                                              &Assets::runningMusic};
  // Out-of-range configurations are held to the ends of the table, so 7 plays the running track.
  return *tracks[std::clamp(config, 0, 4)];
}

constexpr double kEndDelay = 2;
constexpr double kFadeSeconds = 1;
constexpr double kOffScreen = -1000;

}  // namespace

void PlayState::create() {
  OrbG::bgColor(0xFF202020);
  // The bound is inclusive: four groups give days 0 to 4, five crowds, and the last one is the day
  // of the gun.
  for (int32_t day = 0; day <= Game::network->getNumGroups(); ++day)
    crowds.push_back(add(std::make_shared<Crowd>(day, std::min(day, Crowd::kConfigRunning))));
  backdropSprite = add(std::make_shared<OrbSprite>(0, 0, Assets::backdropImage));

  activityText = std::make_shared<OrbText>(0, OrbG::height - 20, 200);
  activityText->setFormat("HEAD", 8, 0xFF000000, "center");
  activityText->x = OrbG::width / 2.0 - activityText->width / 2;
  add(activityText);
  hintText = add(std::make_shared<OrbText>(370, 90 - 20, 80));
  hintText->setFormat("MAIN");

  prevButton = add(Util::makePrevButton("EARLIER", [this] { onClickPrevButton(); }));
  nextButton = add(Util::makeNextButton("LATER", [this] { onClickNextButton(); }));
  gunHud = add(std::make_shared<GunHud>(*crowds.back()));
  clickedPersonSprite = std::make_shared<NamedSprite>();
  clickedPersonSprite->setPos(400, 240).setScale(2);
  clickedPersonSprite->exists = false;
  add(clickedPersonSprite);
  add(Util::createMuteButton(Util::kCornerTR));
  // Sounds go only to buttons already in the tree, so this follows the last add.
  Util::attachButtonSounds();

  // Read before showDay, which on day 0 moves this button to -1000; both buttons return to this
  // height.
  prevNextButtonY = int32_t(prevButton->y);
  curDay = 0;
  showDay();
}

void PlayState::onClickPrevButton() {
  if (curDay == 0) return;
  curDay -= 1;
  showDay();
}

void PlayState::onClickNextButton() {
  if (curDay == Game::network->getNumGroups()) return;
  curDay += 1;
  showDay();
}

void PlayState::endGame() {
  OrbG::switchState(std::make_shared<MenuState>());
}

void PlayState::showDay() {
  for (size_t i = 0; i < crowds.size(); ++i) crowds[i]->exists = int32_t(i) == curDay;
  prevButton->y = curDay == 0 ? kOffScreen : prevNextButtonY;
  nextButton->y = curDay == lastDay() ? kOffScreen : prevNextButtonY;
  activityText->text(Game::network->getDayActivity(curDay));
  hintText->text(Game::network->getDayHint(curDay));
  gunHud->exists = curDay == lastDay();
  OrbG::log("Cur day = " + std::to_string(curDay));
  // A day's track stops at once when the day changes, even mid-way.
  if (crowdMusic) {
    crowdMusic->stop();
    crowdMusic.reset();
  }
  crowdMusic = OrbG::play(musicFor(crowds[size_t(curDay)]->peopleConfig));
}

void PlayState::update() {
  OrbState::update();
  countDownToEnd();
  updatePortrait();
}

void PlayState::countDownToEnd() {
  const Crowd& last = *crowds.back();
  // Zero means that no countdown is running, so the bullets are compared only while it is idle.
  if (endCountdown != 0) {
    endCountdown -= OrbG::elapsed;
    if (endCountdown <= 0) {
      // Cleared first, so that shots stored by an earlier game do not mix with these.
      Game::recentKilledPeopleIds.clear();
      for (const std::string& id : last.killedPeopleIds) Game::recentKilledPeopleIds += id;
      OrbG::fade(0xFF000000, kFadeSeconds, [this] { endGame(); });
      // Back to idle. The bullets are still spent, so the next update starts a new count of 2,
      // longer than the 1 second given to the fade.
      endCountdown = 0;
    }
  } else if (last.numBulletsFired == last.numBulletsAtStart) {
    endCountdown = kEndDelay;
  }
}

void PlayState::updatePortrait() {
  const Crowd& shown = *crowds[size_t(curDay)];
  if (curDay == lastDay() || !shown.clickedPersonId || shown.clickedPersonId->empty()) {
    clickedPersonSprite->exists = false;
    return;
  }
  const std::string& id = *shown.clickedPersonId;
  const std::string name = Game::network->getPersonName(id);
  // This runs on every update; comparing names keeps the click from sounding again while the same
  // person stays selected.
  if (clickedPersonSprite->getName() != name) {
    clickedPersonSprite->setName(name);
    clickedPersonSprite->setFrame(Game::network->getPersonSpriteFrame(id));
    OrbG::play(Assets::clickSound);
  }
  clickedPersonSprite->exists = true;
}
