#include "tools/enginedemo/VisualsTestState.h"

#include <cstdint>
#include <memory>
#include <string>

#include "engine/OrbButton.h"
#include "engine/OrbG.h"
#include "engine/OrbSprite.h"
#include "engine/OrbText.h"
#include "engine/system/input/Keyboard.h"
#include "engine/system/input/Mouse.h"

namespace {

constexpr const char* kPerson = "Demo_person";
constexpr const char* kSight = "Demo_sight";
constexpr const char* kNextButton = "Demo_nextButton";
constexpr uint32_t kBackground = 0xFF304050;
constexpr uint32_t kLabelColor = 0xCDB077;
constexpr uint32_t kLabelShadow = 0xFF2B211C;

// A walker of the person sheet, turning and scaling about its feet.
std::shared_ptr<OrbSprite> walker(double feetX, double feetY, uint32_t frame) {
  auto w = std::make_shared<OrbSprite>(feetX, feetY);
  w->loadGraphic(kPerson, true, false, 25, 40);
  w->frame(frame);
  w->origin->make(12.5, 40);
  w->offset->make(12.5, 40);
  return w;
}

}  // namespace

void VisualsTestState::create() {
  OrbG::bgColor(kBackground);
  OrbG::visualDebug = false;
  // Without a cursor layer the buttons keep the looks given to them below.
  OrbG::mouse->hide();
  addBlendBars();
  addSprites();
  addTexts();
  addButtons();
}

void VisualsTestState::update() {
  OrbState::update();
  if (OrbG::keys->justPressed("F")) OrbG::fade(0xFF000000, 1);
}

void VisualsTestState::addBlendBars() {
  // Black, grey, white, red and blue bars, crossed by one strip of the same colour per blend
  // mode: normal, multiply, screen, overlay from the top.
  const uint32_t bars[] = {0xFF000000, 0xFF808080, 0xFFFFFFFF, 0xFFC03020, 0xFF2060C0};
  for (int i = 0; i < 5; ++i) {
    auto bar = std::make_shared<OrbSprite>(i * 48, 0);
    bar->makeGraphic(48, 195, bars[i]);
    add(bar);
  }
  const char* blends[] = {nullptr, "multiply", "screen", "overlay"};
  for (int i = 0; i < 4; ++i) {
    auto strip = std::make_shared<OrbSprite>(0, 5 + i * 25);
    strip->makeGraphic(240, 20, 0xFF6699CC);
    if (blends[i]) strip->blend = blends[i];
    add(strip);
  }
}

void VisualsTestState::addSprites() {
  // Scaled twice and turned about the feet: upright, 10 degrees, -25 degrees.
  const double feetX[] = {25, 75, 150};
  const double angles[] = {0, 10, -25};
  for (int i = 0; i < 3; ++i) {
    auto w = walker(feetX[i], 190, uint32_t(2 + i * 3));
    w->scale->make(2, 2);
    w->angle = angles[i];
    add(w);
  }
  // Tinted red at half opacity, by the copy path.
  auto sight = std::make_shared<OrbSprite>(182, 115, kSight);
  sight->color(0xFF3030);
  sight->alpha(0.5);
  add(sight);
  // A white square, half under a green-tinted, half-transparent walker drawn by the matrix
  // path, and under a large turned one, so the turned edges show.
  auto square = std::make_shared<OrbSprite>(300, 215);
  square->makeGraphic(140, 150, 0xFFFFFFFF);
  add(square);
  auto ghost = walker(300, 300, 11);
  ghost->color(0x30FF30);
  ghost->alpha(0.5);
  ghost->scale->make(1.5, 1.5);
  ghost->angle = 15;
  add(ghost);
  auto big = walker(370, 360, 13);
  big->scale->make(3, 3);
  big->angle = 30;
  add(big);
}

void VisualsTestState::addTexts() {
  const char* fonts[] = {"system", "HEAD", "MAIN"};
  for (int i = 0; i < 3; ++i) {
    const double y = 4 + i * 42;
    auto left = std::make_shared<OrbText>(246, y, 100, std::string("Left ") + fonts[i]);
    left->setFormat(fonts[i], 8, 0xFFFFFF);
    add(left);
    auto centred = std::make_shared<OrbText>(346, y, 100, "CENTRED");
    centred->setFormat(fonts[i], 8, kLabelColor, "center", kLabelShadow);
    add(centred);
    auto wrapped =
        std::make_shared<OrbText>(246, y + 16, 200, "Two centred lines wrapped by the field");
    wrapped->setFormat(fonts[i], 8, 0xFFC0C0C0, "center", 0xFF000000);
    add(wrapped);
  }
  auto turned = std::make_shared<OrbText>(256, 135, 180, "GUILTY");
  turned->setFormat("HEAD", 8, 0xFF3030, "center", 0xFF000000);
  turned->angle = -6;
  turned->scale->make(2, 2);
  add(turned);
  auto faded = std::make_shared<OrbText>(256, 170, 180, "Half transparent");
  faded->setFormat("MAIN", 8, 0xFFFFFF, "center");
  faded->alpha(0.5);
  add(faded);
}

void VisualsTestState::addButtons() {
  // Normal, highlighted and pressed, left to right: the default picture and an arrow picture.
  for (uint32_t look = 0; look < 3; ++look) {
    auto plain = std::make_shared<OrbButton>(10 + look * 100, 215, "DEFAULT");
    plain->label->setFormat("HEAD", 8, kLabelColor, "center", kLabelShadow);
    plain->status = look;
    add(plain);
    auto next = std::make_shared<OrbButton>(10 + look * 100, 250, "");
    next->loadGraphic(kNextButton);
    next->label->setFormat("HEAD", 8, kLabelColor, "center", kLabelShadow);
    next->label->text("NEXT");
    next->labelOffset->y += 3;
    next->status = look;
    add(next);
  }
}
