#pragma once

#include <memory>
#include <vector>

#include "engine/OrbGroup.h"
#include "engine/OrbSprite.h"
#include "game/Crowd.h"
#include "game/NamedSprite.h"

// The shooting day's display beside the crowd window: one cartridge per bullet (live until
// fired) and, per shot, the portrait of the person hit with "GUILTY" or "INNOCENT".
class GunHud : public OrbGroup {
 public:
  // The crowd belongs to the same state and outlives the display.
  explicit GunHud(const Crowd& crowd);

  const Crowd& crowd;
  std::vector<std::shared_ptr<OrbSprite>> bulletSprites;
  std::vector<std::shared_ptr<NamedSprite>> killedPeopleSprites;

  void update() override;

 private:
  void fillPortrait(NamedSprite& portrait, const std::string& id);
};
