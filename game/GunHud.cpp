/*
 * Shows the state of the crowd's bullets and victims by polling the crowd on each update. The
 * constructor makes one bullet and one blank portrait per starting bullet, so numBulletsAtStart
 * must be set before the display is built. Shots then only change frames and fill portraits in
 * order.
 */
#include "game/GunHud.h"

#include "game/Assets.h"
#include "game/Game.h"

namespace {

constexpr uint32_t kBulletWidth = 8;
constexpr uint32_t kBulletHeight = 40;
constexpr uint32_t kGuiltyColor = 0xFF20A000;
constexpr uint32_t kInnocentColor = 0xFFA00010;

}  // namespace

GunHud::GunHud(const Crowd& crowd) : crowd(crowd) {
  for (int32_t i = 0; i < crowd.numBulletsAtStart; ++i) {
    auto bullet = std::make_shared<OrbSprite>(370 + i * (kBulletWidth + 4), 40 - 20);
    bullet->loadGraphic(Assets::bulletImage, true, false, kBulletWidth, kBulletHeight);
    bullet->frame(0);
    bulletSprites.push_back(add(bullet));
    auto portrait = std::make_shared<NamedSprite>();
    // Two columns, each portrait 30 pixels below the one before.
    portrait->setPos(int32_t(390 + (i % 2) * 36), int32_t(100 + (i / 2.0) * 60));
    portrait->setFrame(1).setScale(1.25).setName("");
    killedPeopleSprites.push_back(add(portrait));
  }
}

void GunHud::update() {
  // Bullets are spent from the left: after two shots, sprites 0 and 1 show frame 1.
  for (size_t i = bulletSprites.size(); i-- > 0;)
    bulletSprites[i]->frame(int32_t(i) < crowd.numBulletsFired ? 1 : 0);
  for (size_t i = 0; i < killedPeopleSprites.size(); ++i) {
    NamedSprite& portrait = *killedPeopleSprites[i];
    // A name marks a portrait as filled, so it is set up once and then left alone.
    if (!portrait.getName().empty()) continue;
    if (i < crowd.killedPeopleIds.size())
      fillPortrait(portrait, crowd.killedPeopleIds[i]);
    else
      portrait.exists = false;
  }
  OrbGroup::update();
}

void GunHud::fillPortrait(NamedSprite& portrait, const std::string& id) {
  const Network& network = *Game::network;
  portrait.setName(network.getPersonName(id));
  portrait.setFrame(network.getPersonSpriteFrame(id));
  portrait.exists = true;
  // Carriers count as guilty, but the contacts they pass the note to do not.
  if (network.getIsSaboteur(id))
    portrait.setVerdict("GUILTY", kGuiltyColor);
  else
    portrait.setVerdict("INNOCENT", kInnocentColor);
}
