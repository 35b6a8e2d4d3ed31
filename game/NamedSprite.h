#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/OrbGroup.h"
#include "engine/OrbPoint.h"

class OrbSprite;
class OrbText;

// A portrait of one person: the figure from the person sheet, the name under its feet and a verdict
// stamp across it, tilted by a small angle drawn once. The anchor is the figure's horizontal centre
// and the top of its unscaled frame; every setter lays the three out again and returns the
// portrait, so calls chain.
class NamedSprite : public OrbGroup {
 public:
  NamedSprite();

  std::string getName() const;
  NamedSprite& setName(const std::string& name);
  NamedSprite& setVerdict(const std::string& verdict, uint32_t color);
  NamedSprite& setFrame(uint32_t frame);
  NamedSprite& setScale(double s);
  NamedSprite& setPos(int32_t x, int32_t y);

  std::shared_ptr<OrbSprite> sprite;
  std::shared_ptr<OrbText> nameText;
  std::shared_ptr<OrbText> verdictText;
  OrbPoint pos;
};
