/*
 * Checks the layout and behaviour of the small pieces that screens are put together from: the
 * named portrait, the mute button and the two arrow buttons. Most tests build a piece on its own
 * and read its coordinates back. The mute test instead adds buttons to the running screen and lets
 * a frame pass, which is why the fixture starts a game before each test.
 */
#include <gtest/gtest.h>

#include "engine/OrbButton.h"
#include "engine/OrbG.h"
#include "engine/OrbSprite.h"
#include "engine/OrbState.h"
#include "engine/OrbText.h"
#include "game/NamedSprite.h"
#include "game/OrbCheckButton.h"
#include "game/Util.h"
#include "tests/game/GameFixture.h"
#include "tests/support/ScriptedRandom.h"

namespace {

class ScreenHelpers : public GameFixture {
 protected:
  void SetUp() override { start(5); }
};

// The anchor is the middle of the figure's top edge. At scale 2 the name sits 30 × 2 = 60 below it
// and the verdict 16 × 2 = 32. The sprite's x stays 12.5 to the left at either scale.
TEST_F(ScreenHelpers, PortraitLaysOutAboutItsAnchor) {
  NamedSprite p;
  p.setScale(2).setName("Teacher").setPos(int32_t(400.7), int32_t(240.9));
  EXPECT_EQ(p.pos.x, 400);
  EXPECT_EQ(p.pos.y, 240);
  EXPECT_EQ(p.sprite->x, 387.5);
  EXPECT_EQ(p.sprite->y, 240);
  EXPECT_EQ(p.nameText->x, 350);
  EXPECT_EQ(p.nameText->y, 300);  // just under the feet of the doubled figure
  EXPECT_EQ(p.verdictText->y, 272);

  // Changing the scale or the texts lays out again about the same anchor.
  p.setScale(1.25).setVerdict("GUILTY", 0xFFA00010);
  EXPECT_EQ(p.nameText->y, 240 + 1.25 * 30);
  EXPECT_EQ(p.verdictText->y, 260);
  EXPECT_EQ(p.verdictText->color(), 0xFFA00010u);
  p.setName("");
  EXPECT_EQ(p.getName(), "");
  EXPECT_EQ(p.sprite->x, 387.5);
  EXPECT_EQ(p.setFrame(8).sprite->frame(), 8u);
}

TEST_F(ScreenHelpers, VerdictTiltIsDrawnOnceBetweenMinusAndPlusFive) {
  struct Case {
    double draw;
    double angle;
  } cases[] = {{0, -5}, {0.5, 0}, {0.75, 2.5}};
  for (const Case& c : cases) {
    // Must be in place before the portrait is made, since the constructor takes the draw. The
    // angle is -5 + 10 × draw, so 0.75 gives 2.5, and the later setters must leave it alone.
    ScriptedRandom random({c.draw});
    NamedSprite p;
    EXPECT_EQ(p.verdictText->angle, c.angle) << c.draw;
    p.setVerdict("ESCAPED", 0xFFA00010).setScale(2).setPos(10, 10);
    EXPECT_EQ(p.verdictText->angle, c.angle);
  }
}

// toggleMute reaches the buttons added directly to the state and does not go down into groups, so
// the nested one stays off.
TEST_F(ScreenHelpers, ToggleMuteTurnsOnlyTheStatesOwnMuteButtons) {
  OrbState& screen = *state();
  auto nested = std::make_shared<OrbGroup>();
  auto inner = nested->add(Util::createMuteButton(Util::kCornerBL));
  screen.add(nested);
  auto topLevel = std::dynamic_pointer_cast<OrbCheckButton>(
      screen.add(Util::createMuteButton(Util::kCornerCustom, 30, 40)));
  EXPECT_EQ(inner->x, 10);
  EXPECT_EQ(inner->y, 358);
  EXPECT_EQ(topLevel->x, 30);
  EXPECT_EQ(topLevel->y, 40);
  Util::toggleMute();
  EXPECT_TRUE(OrbG::mute);
  EXPECT_TRUE(topLevel->on());
  EXPECT_FALSE(inner->on());
  frames(1);
  EXPECT_EQ(topLevel->frame(), 1u);
  EXPECT_EQ(inner->frame(), 0u);
}

// The margin is 10: 428 + 12 + 10 = 450. The 77s count only for the custom corner, and an unknown
// corner falls back to 0, 0.
TEST_F(ScreenHelpers, MuteButtonCornersAndUnknownCorner) {
  struct Case {
    uint32_t corner;
    double x, y;
  } cases[] = {{Util::kCornerTL, 10, 10},
               {Util::kCornerTR, 428, 10},
               {Util::kCornerBL, 10, 358},
               {Util::kCornerBR, 428, 358},
               {9, 0, 0}};
  for (const Case& c : cases) {
    const auto b = Util::createMuteButton(c.corner, 77, 77);
    EXPECT_EQ(b->x, c.x) << c.corner;
    EXPECT_EQ(b->y, c.y) << c.corner;
    EXPECT_EQ(b->width, 12);
  }
}

TEST_F(ScreenHelpers, ArrowButtonsSitInTheBottomCorners) {
  const auto next = Util::makeNextButton("LATER", nullptr);
  const auto prev = Util::makePrevButton("EARLIER", nullptr);
  EXPECT_EQ(next->x, 370);
  EXPECT_EQ(prev->x, 10);
  for (const auto& b : {next, prev}) {
    EXPECT_EQ(b->y, 353);
    EXPECT_EQ(b->width, 70);
    EXPECT_EQ(b->labelOffset->x, -1);
    EXPECT_EQ(b->labelOffset->y, 6);
  }
  EXPECT_EQ(next->label->text(), "LATER");
  EXPECT_EQ(prev->label->text(), "EARLIER");
}

}  // namespace
