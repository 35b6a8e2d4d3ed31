/*
 * Lays out a figure, a name and a tilted verdict around one anchor point. The anchor is kept in
 * pos, and setPos does all the placing; setName, setVerdict and setScale call it again with the
 * stored anchor. Both texts start empty, so a portrait shows neither until it is given one.
 */
#include "game/NamedSprite.h"

#include "engine/OrbSprite.h"
#include "engine/OrbText.h"
#include "game/Assets.h"
#include "game/Util.h"
#include "runtime/values/Random.h"

namespace {

constexpr uint32_t kFrameWidth = 25;
constexpr uint32_t kFrameHeight = 40;
constexpr uint32_t kTextWidth = 100;
constexpr uint32_t kTextColor = 0xFF808080;
constexpr double kNameDrop = kFrameHeight - 10;
constexpr double kVerdictDrop = 16;
constexpr double kMaxTilt = 5;

std::shared_ptr<OrbText> makeText() {
  auto text = std::make_shared<OrbText>(0, 0, kTextWidth);
  text->setFormat("MAIN", 8, kTextColor, "center");
  return text;
}

}  // namespace

NamedSprite::NamedSprite()
    : sprite(std::make_shared<OrbSprite>()), nameText(makeText()), verdictText(makeText()) {
  sprite->loadGraphic(Assets::personImage, true, false, kFrameWidth, kFrameHeight);
  // Takes one number from the shared random sequence per portrait, so creating more or fewer
  // portraits shifts the draws that follow.
  verdictText->angle = Util::lerp(-kMaxTilt, kMaxTilt, rt::Random::next());
  add(sprite);
  add(nameText);
  add(verdictText);
}

// The text object is the only store of the name; GunHud tests it for empty to find unfilled
// portraits.
std::string NamedSprite::getName() const {
  return nameText->text();
}

NamedSprite& NamedSprite::setName(const std::string& name) {
  nameText->text(name);
  return setPos(int32_t(pos.x), int32_t(pos.y));
}

NamedSprite& NamedSprite::setVerdict(const std::string& verdict, uint32_t color) {
  verdictText->text(verdict);
  verdictText->color(color);
  return setPos(int32_t(pos.x), int32_t(pos.y));
}

// A new frame moves nothing, so no layout is needed.
NamedSprite& NamedSprite::setFrame(uint32_t frame) {
  sprite->frame(frame);
  return *this;
}

NamedSprite& NamedSprite::setScale(double s) {
  sprite->scale->x = s;
  sprite->scale->y = s;
  return setPos(int32_t(pos.x), int32_t(pos.y));
}

NamedSprite& NamedSprite::setPos(int32_t x, int32_t y) {
  pos.x = x;
  pos.y = y;
  // The drops grow with the figure: at scale 2 and y = 192 the name lands at 252 and the verdict
  // at 224.
  const double scale = sprite->scale->y;
  sprite->x = x - kFrameWidth / 2.0;
  sprite->y = y;
  nameText->x = x - kTextWidth / 2.0;
  nameText->y = y + scale * kNameDrop;
  verdictText->x = x - kTextWidth / 2.0;
  verdictText->y = y + kVerdictDrop * scale;
  return *this;
}
