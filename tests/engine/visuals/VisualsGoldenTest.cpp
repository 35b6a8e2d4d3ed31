// Whole little scenes drawn through a camera and compared with committed images: sprites
// turned and scaled, each blend mode, a tint, texts in every font, the button looks and a
// fade half-way.

#include <gtest/gtest.h>

#include "engine/OrbButton.h"
#include "engine/OrbCamera.h"
#include "engine/OrbG.h"
#include "engine/OrbGroup.h"
#include "engine/OrbSprite.h"
#include "engine/OrbText.h"
#include "engine/system/input/Mouse.h"
#include "tests/engine/visuals/VisualsFixture.h"
#include "tests/support/GoldenImage.h"

namespace {

class VisualsGoldenTest : public VisualsFixture {
 protected:
  // A camera of the scene's size at zoom 1, the group drawn into it as in a frame.
  const rt::BitmapData& render(OrbGroup& scene, int32_t w, int32_t h, uint32_t bg = 0xFF304050) {
    if (!OrbG::camera || OrbG::camera->width != uint32_t(w)) {
      OrbG::resetCameras(std::make_shared<OrbCamera>(0, 0, w, h, 1));
      OrbG::bgColor(bg);
    }
    OrbG::lockCameras();
    scene.draw();
    OrbG::unlockCameras();
    return *OrbG::camera->buffer;
  }
  template <class T>
  std::shared_ptr<T> add(OrbGroup& group, std::shared_ptr<T> node) {
    group.add(node);
    return node;
  }
};

// Vertical bars of known colours to blend over.
void addBars(OrbGroup& scene, double y, double h) {
  const uint32_t colours[] = {0xFF000000, 0xFF808080, 0xFFFFFFFF, 0xFFC03020, 0xFF2060C0};
  for (int i = 0; i < 5; ++i) {
    auto bar = std::make_shared<OrbSprite>(i * 48, y);
    bar->makeGraphic(48, uint32_t(h), colours[i]);
    scene.add(bar);
  }
}

TEST_F(VisualsGoldenTest, SpritesScaledTurnedBlendedAndTinted) {
  OrbGroup scene;
  addBars(scene, 0, 200);
  // Scaled and turned walkers, feet on their positions.
  const double angles[] = {0, 10, -25};
  for (int i = 0; i < 3; ++i) {
    auto walker = add(scene, std::make_shared<OrbSprite>(30 + i * 40, 90));
    walker->loadGraphic("Assets_personImage", true, false, 25, 40);
    walker->frame(uint32_t(i * 3));
    walker->origin->make(12.5, 40);
    walker->offset->make(12.5, 40);
    walker->scale->make(2, 2);
    walker->angle = angles[i];
  }
  // One strip of a known colour per blend mode across all the bars.
  const char* blends[] = {"multiply", "screen", "overlay"};
  for (int i = 0; i < 3; ++i) {
    auto overlay = add(scene, std::make_shared<OrbSprite>(0, 110 + i * 30));
    overlay->makeGraphic(240, 20, 0xFF6699CC);
    overlay->blend = blends[i];
  }
  // Tinted red at half opacity, by the copy path.
  auto tinted = add(scene, std::make_shared<OrbSprite>(170, 20, "Assets_siteImage"));
  tinted->color(0xFF3030);
  tinted->alpha(0.5);
  golden::expectMatches(render(scene, 240, 200), "engine", "sprites");
}

TEST_F(VisualsGoldenTest, TextsCentredAndShadowedInEachFont) {
  OrbGroup scene;
  const char* fonts[] = {"system", "HEAD", "MAIN"};
  for (int i = 0; i < 3; ++i) {
    auto left = add(scene, std::make_shared<OrbText>(4, 4 + i * 40, 110, "Left aligned text"));
    left->setFormat(fonts[i], 8, 0xFFFFFF);
    auto centred = add(scene, std::make_shared<OrbText>(120, 4 + i * 40, 100, "CENTRED"));
    centred->setFormat(fonts[i], 8, 0xCDB077, "center", 0xFF2B211C);
    auto wrapped = add(scene, std::make_shared<OrbText>(4, 20 + i * 40, 220,
                                                        "Two centred lines wrapped by the field"));
    wrapped->setFormat(fonts[i], 8, 0xFF808080, "center");
    wrapped->width = 220;
  }
  auto turned = add(scene, std::make_shared<OrbText>(20, 130, 180, "GUILTY"));
  turned->setFormat("HEAD", 8, 0xFF3030, "center", 0xFF000000);
  turned->angle = -6;
  turned->scale->make(2, 2);
  auto faded = add(scene, std::make_shared<OrbText>(20, 160, 180, "Half transparent"));
  faded->setFormat("MAIN", 8, 0xFFFFFF, "center");
  faded->alpha(0.5);
  golden::expectMatches(render(scene, 230, 180), "engine", "texts");
}

TEST_F(VisualsGoldenTest, ButtonLooks) {
  // A cursor layer that is hidden: the buttons keep the looks set here.
  OrbG::mouse = std::make_shared<Mouse>(nullptr);
  OrbGroup scene;
  for (uint32_t look = 0; look < 3; ++look) {
    auto plain = add(scene, std::make_shared<OrbButton>(10, 10 + look * 30, "DEFAULT"));
    plain->label->setFormat("HEAD", 8, 0xCDB077, "center", 0xFF2B211C);
    plain->status = look;
    auto next = add(scene, std::make_shared<OrbButton>(100, 8 + look * 30, ""));
    next->loadGraphic("Assets_nextButtonImage");
    next->label->setFormat("HEAD", 8, 0xCDB077, "center", 0xFF2B211C);
    next->label->text("NEXT");
    next->labelOffset->y += 3;
    next->status = look;
  }
  scene.update();
  golden::expectMatches(render(scene, 180, 100), "engine", "buttons");
}

TEST_F(VisualsGoldenTest, FadeHalfWay) {
  OrbGroup scene;
  addBars(scene, 0, 60);
  auto walker = add(scene, std::make_shared<OrbSprite>(100, 10));
  walker->loadGraphic("Assets_personImage", true, false, 25, 40);
  render(scene, 240, 60);
  OrbG::elapsed = 0.5;
  OrbG::fade(0xFF000000, 1);
  OrbG::updateCameras();
  golden::expectMatches(render(scene, 240, 60), "engine", "fade_half");
}

}  // namespace
