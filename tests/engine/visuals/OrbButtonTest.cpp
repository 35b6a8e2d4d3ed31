// Buttons driven through the player: hover, press, the release between steps, the edges and
// the label's look.

#include <gtest/gtest.h>

#include "engine/OrbButton.h"
#include "engine/OrbG.h"
#include "tests/engine/visuals/VisualsFixture.h"

namespace {

class ProbeButton : public OrbButton {
 public:
  using OrbButton::OrbButton;
  int overs = 0, outs = 0, downs = 0, ups = 0;
  void count() {
    onOver = [this] { ++overs; };
    onOut = [this] { ++outs; };
    onDown = [this] { ++downs; };
    onUp = [this] { ++ups; };
  }
};

class OrbButtonTest : public VisualsFixture {
 protected:
  void SetUp() override {
    VisualsFixture::SetUp();
    button = std::make_shared<ProbeButton>(100, 100, "");
    button->count();
    state().add(button);
  }
  // The pointer at a world position (the camera's zoom is 2).
  void pointAt(double wx, double wy) { player->mouseMove(wx * 2, wy * 2); }
  void step() { frame(17); }

  std::shared_ptr<ProbeButton> button;
};

TEST_F(OrbButtonTest, ALabelExistsExactlyWhenATextIsGiven) {
  EXPECT_TRUE(button->label);
  ASSERT_TRUE(button->labelOffset);
  EXPECT_EQ(button->labelOffset->x, -1);
  EXPECT_EQ(button->labelOffset->y, 3);
  EXPECT_EQ(button->label->width, 80);
  OrbButton bare(0, 0);
  EXPECT_FALSE(bare.label);
  EXPECT_FALSE(bare.labelOffset);
  EXPECT_EQ(bare.frames, 3u);
}

TEST_F(OrbButtonTest, PressAndReleaseInPlaceThenLeave) {
  pointAt(140, 110);
  step();
  EXPECT_EQ(button->status, OrbButton::HIGHLIGHT);
  EXPECT_EQ(button->overs, 1);
  player->mouseDown();
  step();
  EXPECT_EQ(button->status, OrbButton::PRESSED);
  EXPECT_EQ(button->downs, 1);
  EXPECT_EQ(button->ups, 0);
  player->mouseUp();
  EXPECT_EQ(button->ups, 1);  // at the event, between steps
  step();
  EXPECT_EQ(button->status, OrbButton::PRESSED);
  EXPECT_EQ(button->frame(), OrbButton::PRESSED);
  EXPECT_EQ(button->label->alpha(), 0.5);
  EXPECT_EQ(button->label->y, 100 + 3 + 1);
  step();
  EXPECT_EQ(button->label->y, 100 + 3 + 1);  // the shift does not add up
  pointAt(300, 300);
  step();
  EXPECT_EQ(button->status, OrbButton::NORMAL);
  EXPECT_EQ(button->outs, 1);
  EXPECT_EQ(button->label->alpha(), 0.8);
  EXPECT_EQ(button->label->y, 103);
  EXPECT_EQ(button->label->x, 99);
}

TEST_F(OrbButtonTest, ReleaseAfterMovingOffBeforeTheStepStillClicks) {
  pointAt(140, 110);
  step();
  player->mouseDown();
  step();
  pointAt(300, 300);
  player->mouseUp();
  EXPECT_EQ(button->ups, 1);
}

TEST_F(OrbButtonTest, ReleaseAfterAStepOffTheButtonDoesNothing) {
  pointAt(140, 110);
  step();
  player->mouseDown();
  step();
  pointAt(300, 300);
  step();
  player->mouseUp();
  EXPECT_EQ(button->ups, 0);
  EXPECT_EQ(button->outs, 1);
}

// The player holds back a release that comes before any frame after its press, so a quick
// tap reaches the button as a press in one step and its release after that step.
TEST_F(OrbButtonTest, PressAndReleaseBetweenTheSameStepsAreSeenOneStepApart) {
  pointAt(140, 110);
  step();
  player->mouseDown();
  player->mouseUp();
  step();
  EXPECT_EQ(button->downs, 1);
  EXPECT_EQ(button->ups, 1);
  step();
  step();
  EXPECT_EQ(button->downs, 1);
  EXPECT_EQ(button->ups, 1);
  EXPECT_EQ(button->status, OrbButton::PRESSED);  // as after any click, until the pointer leaves
}

// The left and top edges are out. The right and bottom edges count as over: the screen
// position the test starts from is nudged 1e-7 away from zero, which moves them outward.
// The pointer is taken at stage resolution, half a game pixel apart at zoom 2.
TEST_F(OrbButtonTest, ThePointerOnTheLeftOrTopEdgeIsNotOverTheButton) {
  struct Case {
    double x, y;
    bool over;
  };
  const Case cases[] = {{100, 110, false},   {140, 100, false},  {99, 99, false},
                        {181, 110, false},   {140, 121, false},  {101, 101, true},
                        {180, 110, true},    {140, 120, true},   {100.5, 110, true},
                        {180.5, 110, false}, {140, 120.5, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
    pointAt(c.x, c.y);
    step();
    EXPECT_EQ(button->status, c.over ? OrbButton::HIGHLIGHT : OrbButton::NORMAL);
    pointAt(400, 300);
    step();
  }
}

TEST_F(OrbButtonTest, ToggledOnAHighlightedButtonShowsItsNormalFrame) {
  button->on(true);
  pointAt(140, 110);
  step();
  EXPECT_EQ(button->status, OrbButton::HIGHLIGHT);
  EXPECT_EQ(button->frame(), OrbButton::NORMAL);
  player->mouseDown();
  step();
  EXPECT_EQ(button->frame(), OrbButton::PRESSED);
}

TEST_F(OrbButtonTest, ANewPictureGivesTheLabelTheButtonsWidth) {
  button->loadGraphic("Picture70x25");
  EXPECT_EQ(button->label->width, 70);
  EXPECT_EQ(button->label->framePixels->width(), 80);  // until the next resize
  button->label->text("NEXT");
  EXPECT_EQ(button->label->framePixels->width(), 70);
}

TEST_F(OrbButtonTest, DestroyStopsListening) {
  pointAt(140, 110);
  step();
  player->mouseDown();
  step();
  button->destroy();
  int clicks = 0;
  button->onUp = [&clicks] { ++clicks; };
  player->mouseUp();
  EXPECT_EQ(clicks, 0);
}

}  // namespace
