// Sprites: sheet frames, clipping, tint and alpha, animation steps, the two draw paths and
// the draw matrix a click is mapped back through.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/OrbCamera.h"
#include "engine/OrbDynamic.h"
#include "engine/OrbG.h"
#include "engine/OrbGroup.h"
#include "engine/OrbSprite.h"
#include "tests/engine/visuals/VisualsFixture.h"

namespace {

// Opens the protected state the tests look at.
class ProbeSprite : public OrbSprite {
 public:
  using OrbSprite::_colorTransform;
  using OrbSprite::_curAnim;
  using OrbSprite::_matrix;
  using OrbSprite::calcFrame;
  using OrbSprite::OrbSprite;
};

using OrbSpriteTest = VisualsFixture;

// The cell size to cut a sheet by, the frame to show, the number of frames expected, and the sheet
// position its top left pixel must come from.
struct SheetCase {
  const char* picture;
  uint32_t frameWidth, frameHeight;
  uint32_t frame;
  uint32_t frames;
  uint32_t fromX, fromY;
};

// Frames count along a row, then down. Sheet80x60 in cells of 40 × 20 has 80 / 40 = 2 frames in
// each of 3 rows, so 6 in all, and frame 3 is the second of the second row, at 40, 20.
TEST_F(OrbSpriteTest, SheetFramesComeFromTheirPlaceInRows) {
  const SheetCase cases[] = {
      {"Sheet600x40", 25, 40, 5, 24, 125, 0},
      {"Sheet600x40", 25, 40, 23, 24, 575, 0},
      {"Sheet80x60", 80, 20, 2, 3, 0, 40},
      {"Sheet80x60", 40, 20, 3, 6, 40, 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.picture) + " frame " + std::to_string(c.frame));
    ProbeSprite sprite;
    sprite.loadGraphic(c.picture, true, false, c.frameWidth, c.frameHeight);
    EXPECT_EQ(sprite.frames, c.frames);
    EXPECT_EQ(sprite.framePixels->width(), int(c.frameWidth));
    EXPECT_EQ(sprite.origin->x, c.frameWidth * 0.5);
    sprite.frame(c.frame);
    sprite.drawFrame();
    const uint32_t p = sprite.framePixels->getPixel32(0, 0);
    EXPECT_EQ(sheetX(p), c.fromX);
    EXPECT_EQ(sheetY(p), c.fromY);
    EXPECT_FALSE(sprite.dirty);
  }
}

TEST_F(OrbSpriteTest, FramesOutsideAOneFramePictureLeaveItsFrameShown) {
  ProbeSprite sprite(0, 0, "Picture70x25");
  EXPECT_EQ(sprite.frameWidth, 70u);
  EXPECT_EQ(sprite.frameHeight, 25u);
  EXPECT_EQ(sprite.frames, 1u);
  // One cell of 70 × 25 takes up the whole picture, so frames 1 and 2 have no pixels of their own.
  // The pixels shown before must stay and not be cleared.
  for (uint32_t f : {1u, 2u}) {
    sprite.frame(f);
    sprite.drawFrame();
    EXPECT_EQ(sprite.framePixels->getPixel32(69, 24), sheetPixel(69, 24));
    EXPECT_EQ(sprite.framePixels->getPixel32(3, 4), sheetPixel(3, 4));
  }
}

// Without sizes the cells are squares of the picture's height, here 40 × 40. The picture is only
// 16 wide, so columns 0 to 15 come from it and columns 16 to 39 stay white.
TEST_F(OrbSpriteTest, AnimatedLoadWithoutSizesClipsToThePicture) {
  ProbeSprite sprite;
  sprite.loadGraphic("Sheet16x40", true);
  EXPECT_EQ(sprite.frameWidth, 40u);
  EXPECT_EQ(sprite.frameHeight, 40u);
  EXPECT_EQ(sprite.framePixels->getPixel32(15, 39), sheetPixel(15, 39));
  EXPECT_EQ(sprite.framePixels->getPixel32(16, 0), 0xFFFFFFFFu);
  EXPECT_EQ(sprite.framePixels->getPixel32(39, 39), 0xFFFFFFFFu);
}

TEST_F(OrbSpriteTest, MirroredSheetShowsTheMirrorWhenFacingLeft) {
  ProbeSprite sprite;
  sprite.loadGraphic("Sheet600x40", true, true, 25, 40);
  // The mirrored load doubles the width, 600 to 1200, and the frame count takes in both halves:
  // 1200 / 25 = 48.
  EXPECT_EQ(sprite.pixels()->width(), 1200);
  EXPECT_EQ(sprite.frames, 48u);
  sprite.frame(1);
  sprite.facing(OrbObject::LEFT);
  sprite.drawFrame();
  // Frame 1 spans x 25..49; its mirror shows column 49 first.
  EXPECT_EQ(sprite.framePixels->getPixel32(0, 0), sheetPixel(49, 0));
  EXPECT_EQ(sprite.framePixels->getPixel32(24, 3), sheetPixel(25, 3));
}

TEST_F(OrbSpriteTest, AlphaIsClampedAndAnUnchangedValueIsNotDirty) {
  ProbeSprite sprite(0, 0, "Picture70x25");
  sprite.alpha(1.5);
  // 1.5 is cut to 1, the value the sprite already has, so there is nothing to compose again.
  EXPECT_EQ(sprite.alpha(), 1);
  EXPECT_FALSE(sprite.dirty);
  sprite.alpha(0.5);
  EXPECT_TRUE(sprite.dirty);
  ASSERT_TRUE(sprite._colorTransform);
  EXPECT_EQ(sprite._colorTransform->alphaMultiplier, 0.5);
  sprite.drawFrame();
  EXPECT_EQ(sprite.framePixels->getPixel32(0, 0) >> 24, 127u);  // 255 × 0.5, truncated
  sprite.alpha(-3);
  EXPECT_EQ(sprite.alpha(), 0);
}

TEST_F(OrbSpriteTest, TintDropsTheAlphaByteAndNeverAccumulates) {
  ProbeSprite sprite;
  sprite.makeGraphic(4, 4, 0xFFC0C0C0);
  sprite.color(0xFFFF0000);
  EXPECT_EQ(sprite.color(), 0xFF0000u);
  ASSERT_TRUE(sprite._colorTransform);
  // The factor is 0.9996, slightly below 1: 0xC0 is 192, and 192 × 0.9996 = 191.92 truncates to
  // 191, which is 0xBF.
  EXPECT_DOUBLE_EQ(sprite._colorTransform->redMultiplier, 255 * 0.00392);
  EXPECT_EQ(sprite._colorTransform->greenMultiplier, 0);
  for (int i = 0; i < 3; ++i) {
    // Set by hand to make drawFrame compose again. Each time must start from the untinted picture,
    // or the red would sink step by step.
    sprite.dirty = true;
    sprite.drawFrame();
    // 0xC0 × 0.9996 stays 0xBF or 0xC0 however often the frame is recomposed.
    EXPECT_GE((sprite.framePixels->getPixel32(1, 1) >> 16) & 0xFF, 0xBFu);
    EXPECT_EQ(sprite.framePixels->getPixel32(1, 1) & 0xFFFF, 0u);
  }
  // White at full alpha changes no pixel, so the transform is dropped and not kept with factors of
  // 1.
  sprite.color(0xFFFFFF);
  EXPECT_FALSE(sprite._colorTransform);
}

// At 15 frames a second a frame lasts 0.0667 seconds. Four steps of 0.016 make 0.064, too little;
// the fifth makes 0.08 and changes the frame. The time left over is carried on: step 9 (0.144)
// passes 0.1333, step 13 (0.208) passes 0.2 and step 17 (0.272) passes 0.2667. A timer restarted
// from 0 at each change would give steps 5, 10 and 15.
TEST_F(OrbSpriteTest, NonLoopingSplatterChangesFrameAtSteps5_9_13AndFinishesAt17) {
  ProbeSprite sprite;
  sprite.loadGraphic("Sheet600x40", true, false, 50, 40);
  sprite.addAnimation("splat", {0, 1, 2, 3}, 15, false);
  sprite.play("splat", true);
  EXPECT_FALSE(sprite.finished);
  setElapsed(0.016);
  std::vector<int> changes;
  int finishedAt = 0;
  uint32_t shown = sprite.frame();
  for (int step = 1; step <= 20; ++step) {
    sprite.postUpdate();
    if (sprite.frame() != shown) changes.push_back(step);
    shown = sprite.frame();
    if (sprite.finished && finishedAt == 0) finishedAt = step;
  }
  EXPECT_EQ(changes, (std::vector<int>{5, 9, 13}));
  EXPECT_EQ(finishedAt, 17);
  EXPECT_EQ(sprite.frame(), 3u);
  // Frame 3 starts at 3 × 50 = 150. The test does not call drawFrame, so postUpdate has composed
  // the frame itself.
  EXPECT_EQ(sheetX(sprite.framePixels->getPixel32(0, 0)), 150u);
}

TEST_F(OrbSpriteTest, PlayContinuesRestartsOrWarnsAsItShould) {
  ProbeSprite sprite;
  sprite.loadGraphic("Sheet600x40", true, false, 25, 40);
  sprite.addAnimation("walk", {0, 1, 2, 3}, 10, true);
  sprite.addAnimation("once", {4, 5}, 10, false);
  sprite.addAnimation("still", {7}, 0, true);
  setElapsed(0.25);

  sprite.play("walk");
  // At 10 frames a second, 0.25 holds two whole frames of 0.1, so a single update goes from frame
  // 0 to frame 2.
  sprite.postUpdate();
  EXPECT_EQ(sprite.frame(), 2u);  // several frames in one long step
  sprite.play("walk");
  EXPECT_EQ(sprite.frame(), 2u);  // a current looping animation goes on

  sprite.play("once");
  sprite.postUpdate();
  EXPECT_TRUE(sprite.finished);
  EXPECT_EQ(sprite.frame(), 5u);
  sprite.play("once");  // finished and not looped: starts over
  EXPECT_EQ(sprite.frame(), 4u);
  EXPECT_FALSE(sprite.finished);
  sprite.play("once", true);
  EXPECT_EQ(sprite.frame(), 4u);

  // With a rate of 0 there is nothing to advance: finished is set at once, although the animation
  // is marked as looping.
  sprite.play("still");
  EXPECT_TRUE(sprite.finished);
  sprite.postUpdate();
  EXPECT_EQ(sprite.frame(), 7u);

  sprite.dirty = false;
  sprite.play("missing");
  EXPECT_EQ(sprite._curAnim->name, "still");
  EXPECT_FALSE(sprite.dirty);

  // Choosing a frame by hand drops the current animation, which could otherwise move the sprite
  // off that frame at a later update.
  sprite.frame(3);
  EXPECT_FALSE(sprite._curAnim);
}

TEST_F(OrbSpriteTest, CopyPathOnlyWithoutScaleRotationAndBlend) {
  // A frame of half-alpha pixels over a white camera shows how it was put there: the copy
  // path composites; a matrix draw with "multiply" darkens differently.
  auto camera = OrbG::camera;
  struct Case {
    const char* name;
    double angle;
    std::optional<std::string> blend;
    bool matrix;
  };
  const Case cases[] = {{"plain", 0, std::nullopt, false},
                        {"multiply", 0, "multiply", true},
                        {"tiny angle", 0.0001, std::nullopt, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProbeSprite sprite(10, 10, "Picture70x25");
    sprite.angle = c.angle;
    sprite.blend = c.blend;
    // The nines are a marker. A matrix draw writes its own values over them and the copy path
    // leaves them alone, so the value of a tells which path ran.
    sprite._matrix.setTo(9, 9, 9, 9, 9, 9);
    camera->fill(0xFFFFFFFF, false);
    sprite.draw();
    EXPECT_EQ(sprite._matrix.a != 9, c.matrix);
    EXPECT_EQ(camera->buffer->getPixel32(10, 10) & 0xFF000000, 0xFF000000u);
  }
}

TEST_F(OrbSpriteTest, OnScreenAtTheLeftBorder) {
  auto camera = OrbG::camera;
  ProbeSprite sprite(-25, 0, "Picture70x25");
  sprite.makeGraphic(25, 40, 0xFF00FF00);
  // At -25 a sprite 25 wide ends exactly at 0, and touching the border does not count; at -24 one
  // column shows.
  EXPECT_FALSE(sprite.onScreen(camera.get()));
  sprite.x = -24;
  EXPECT_TRUE(sprite.onScreen(camera.get()));
  sprite.x = 450;
  EXPECT_FALSE(sprite.onScreen(camera.get()));
  // Scaled: the circle about the unscaled frame's centre counts.
  sprite.x = -40;
  sprite.scale->make(2, 2);
  EXPECT_TRUE(sprite.onScreen(camera.get()));
  // The centre is at -73 + 12.5 = -60.5. Half the diagonal of 25 × 40 is about 23.6, doubled by
  // the scale about 47.2, so the circle ends near -13, short of the border.
  sprite.x = -25 - 48;
  EXPECT_FALSE(sprite.onScreen(camera.get()));
}

TEST_F(OrbSpriteTest, InvertedDrawMatrixMapsTheScreenPointBackIntoTheFrame) {
  // A walker: origin and offset at its feet, scale 2, a small turn.
  ProbeSprite sprite(200, 150);
  sprite.loadGraphic("Sheet600x40", true, false, 25, 40);
  sprite.origin->make(12.5, 40);
  sprite.offset->make(12.5, 40);
  sprite.scale->make(2, 2);
  sprite.angle = 3;
  // The scale and the angle send this draw down the matrix path, which is what fills _matrix; a
  // plain copy would leave it as it was.
  sprite.draw();
  rt::Matrix m = sprite._matrix;
  // Offset and origin are equal and cancel out, and scale and turn keep the origin fixed, so the
  // feet land on the sprite's own position.
  const rt::Point feet = m.transformPoint({12.5, 40});
  EXPECT_NEAR(feet.x, 200, 1e-6);
  EXPECT_NEAR(feet.y, 150, 1e-6);
  // invert works in place, hence the copy: the sprite's own matrix is used again below.
  m.invert();
  const rt::Point back = m.transformPoint({200, 150});
  EXPECT_NEAR(back.x, 12.5, 1e-6);
  EXPECT_NEAR(back.y, 40, 1e-6);
  const rt::Point head = m.transformPoint(sprite._matrix.transformPoint({3, 5}));
  EXPECT_NEAR(head.x, 3, 1e-6);
  EXPECT_NEAR(head.y, 5, 1e-6);
}

TEST_F(OrbSpriteTest, FlickerSkipsEveryOtherDraw) {
  auto camera = OrbG::camera;
  ProbeSprite sprite(0, 0);
  sprite.makeGraphic(4, 4, 0xFFFF0000);
  sprite.flicker(1);
  camera->fill(0xFF000000, false);
  sprite.draw();
  EXPECT_EQ(camera->buffer->getPixel32(1, 1), 0xFF000000u);
  sprite.draw();
  EXPECT_EQ(camera->buffer->getPixel32(1, 1), 0xFFFF0000u);
}

TEST_F(OrbSpriteTest, DestroyLeavesTheCachedPictureAlone) {
  auto sprite = std::make_shared<ProbeSprite>(0, 0, "Picture70x25");
  auto shared = OrbG::addBitmap("Picture70x25");
  // The sprite holds the very bitmap that the cache hands out, so destroy may let go of it but
  // must not wipe it for others.
  EXPECT_EQ(sprite->pixels(), shared);
  sprite->addAnimation("a", {0});
  sprite->destroy();
  EXPECT_EQ(sprite->framePixels, nullptr);
  EXPECT_EQ(shared->getPixel32(5, 5), sheetPixel(5, 5));
  sprite->draw();  // harmless after destroy
  sprite->postUpdate();
}

}  // namespace

namespace {

TEST_F(OrbSpriteTest, GroupsSetSpritePropertiesByName) {
  OrbGroup group;
  auto a = std::make_shared<ProbeSprite>(0, 0, "Sheet600x40");
  auto b = std::make_shared<ProbeSprite>(0, 0, "Picture70x25");
  group.add(a);
  group.add(b);
  // Values go in as doubles whatever the property's own type is; the sprite converts them, such as
  // 3.0 to frame number 3, and reading by name gives a double again.
  group.setAll("alpha", 0.25);
  group.setAll("color", double(0xFF0000));
  EXPECT_EQ(a->alpha(), 0.25);
  EXPECT_EQ(b->color(), 0xFF0000u);
  EXPECT_TRUE(b->dirty);
  group.setAll("frame", 3.0);
  EXPECT_EQ(a->frame(), 3u);
  EXPECT_EQ(std::get<double>(*OrbDynamic::get(*a, "frame")), 3);
}

}  // namespace
