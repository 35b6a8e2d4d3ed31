#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/OrbButton.h"
#include "engine/OrbSound.h"
#include "engine/OrbSprite.h"
#include "engine/OrbState.h"
#include "engine/OrbText.h"
#include "game/Crowd.h"
#include "game/GunHud.h"
#include "game/NamedSprite.h"

// The screen the game is played on: one crowd per day shown through the backdrop's window,
// the day's caption and hint, "EARLIER"/"LATER", the selected person's portrait, the gun
// display on the last day, each day's music; two seconds after the last bullet it stores the
// shots in Game::recentKilledPeopleIds and fades to the debriefing.
class PlayState : public OrbState {
 public:
  std::vector<std::shared_ptr<Crowd>> crowds;
  int32_t curDay = 0;
  std::shared_ptr<OrbSprite> backdropSprite;
  std::shared_ptr<OrbText> activityText;
  std::shared_ptr<OrbText> hintText;
  std::shared_ptr<OrbButton> prevButton;
  std::shared_ptr<OrbButton> nextButton;
  int32_t prevNextButtonY = 0;
  std::shared_ptr<GunHud> gunHud;
  std::shared_ptr<NamedSprite> clickedPersonSprite;
  std::shared_ptr<OrbSound> crowdMusic;
  double endCountdown = 0;

  void create() override;
  void update() override;
  void onClickPrevButton();
  void onClickNextButton();
  void endGame();

 private:
  int32_t lastDay() const { return int32_t(crowds.size()) - 1; }
  void showDay();
  void countDownToEnd();
  void updatePortrait();
};
