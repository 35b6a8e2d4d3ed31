// Cameras: the default camera's place, fades and flashes, shake, the background colour and
// the per-frame passes.

#include <gtest/gtest.h>

#include "engine/OrbCamera.h"
#include "engine/OrbG.h"
#include "engine/OrbSprite.h"
#include "tests/engine/visuals/VisualsFixture.h"

namespace {

// Opens the fade, shake and flash-offset state, so that a test can check an effect itself and not
// only the pixels it leaves.
class ProbeCamera : public OrbCamera {
 public:
  ProbeCamera() : OrbCamera(0, 0, 450, 380) {}
  using OrbCamera::_flashOffsetX;
  using OrbCamera::_flashOffsetY;
  using OrbCamera::_fxFadeAlpha;
  using OrbCamera::_fxFadeColor;
  using OrbCamera::_fxFadeDuration;
  using OrbCamera::_fxShakeOffset;
};

class OrbCameraTest : public VisualsFixture {
 protected:
  void SetUp() override {
    VisualsFixture::SetUp();
    camera = std::make_shared<ProbeCamera>();
    // OrbG gets the probe as its camera, so OrbG::fade, OrbG::shake and OrbG::updateCameras act on
    // the object the tests read.
    OrbG::resetCameras(camera);
    // The seconds by which a direct update() advances the effects. 0.25 is exact in binary, so
    // four updates add up to exactly 1.
    OrbG::elapsed = 0.25;
  }
  // The buffer white, then the overlays.
  uint32_t overlaidWhite() {
    camera->fill(0xFFFFFFFF, false);
    camera->drawFX();
    return camera->buffer->getPixel32(10, 10);
  }
  std::shared_ptr<ProbeCamera> camera;
};

TEST_F(OrbCameraTest, DefaultCameraCoversTheStage) {
  OrbG::resetCameras();
  const auto& c = *OrbG::camera;
  EXPECT_EQ(c.zoom(), 2);
  // The middle of the stage at zoom 2: 450 × 2 / 2 = 450 across and 380 × 2 / 2 = 380 down.
  EXPECT_EQ(c.getContainerSprite()->x, 450);
  EXPECT_EQ(c.getContainerSprite()->y, 380);
  EXPECT_EQ(c.getScale().x, 2);
  ASSERT_TRUE(c.screen);
  EXPECT_EQ(c.screen->pixels(), c.buffer);
  EXPECT_EQ(c.screen->origin->x, 0);
  EXPECT_EQ(c.buffer->width(), 450);
  EXPECT_EQ(OrbG::cameras->size(), 1u);
  frame(33);
  EXPECT_EQ(c.buffer->getPixel32(0, 0), 0xFF000000u);  // cleared by the frame
}

// Unless forced, a fade is refused while another runs and also after it has completed. The first
// lasts 1 second and completes at the fourth of the 8 updates; the other four must not call back
// again.
TEST_F(OrbCameraTest, ASecondFadeWithoutForceChangesNothing) {
  int first = 0;
  int second = 0;
  OrbG::fade(0xFFFF0000, 1, [&first] { ++first; });
  OrbG::fade(0xFF0000FF, 2, [&second] { ++second; });
  EXPECT_EQ(camera->_fxFadeColor, 0xFFFF0000u);
  for (int i = 0; i < 8; ++i) camera->update();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(camera->_fxFadeAlpha, 1);
  OrbG::fade(0xFF0000FF, 2, [&second] { ++second; });  // after completion too
  for (int i = 0; i < 8; ++i) camera->update();
  EXPECT_EQ(second, 0);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(overlaidWhite(), 0xFFFF0000u);
  // The last argument forces the fade, and the new colour takes over at once, before an update.
  camera->fade(0xFF0000FF, 2, nullptr, true);
  EXPECT_EQ(camera->_fxFadeColor, 0xFF0000FFu);
}

TEST_F(OrbCameraTest, FadeOfNoDurationCompletesAtTheFirstUpdate) {
  int done = 0;
  camera->fade(0xFF000000, 0, [&done] { ++done; });
  // The stored duration is kept above 0, yet is short enough for a single update of 0.25 to end
  // it.
  EXPECT_GT(camera->_fxFadeDuration, 0);
  camera->update();
  EXPECT_EQ(done, 1);
  camera->update();
  EXPECT_EQ(done, 1);
  EXPECT_EQ(overlaidWhite(), 0xFF000000u);
}

TEST_F(OrbCameraTest, AlphaBytesZeroAndFromHalfUpCountAsOpaque) {
  struct Case {
    uint32_t color;
    bool sameAsOpaque;
  };
  // The opaque row has to come first, because its pixel is the reference for the rows after it.
  const Case cases[] = {
      {0xFF000000, true}, {0x00000000, true}, {0x80000000, true}, {0x7F000000, false}};
  uint32_t opaqueHalfway = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.color);
    // The fade of the row before is only half done and would make the next one refused.
    camera->stopFX();
    camera->fade(c.color, 1);
    camera->update();
    camera->update();  // half-way
    const uint32_t pixel = overlaidWhite();
    if (c.color == 0xFF000000) opaqueHalfway = pixel;
    EXPECT_EQ(pixel == opaqueHalfway, c.sameAsOpaque);
  }
  // Two updates of 0.25 in a fade of 1 second give alpha 0.5, so white under black comes to about
  // 127.5.
  EXPECT_NEAR(double((opaqueHalfway >> 16) & 0xFF), 128, 1);
}

// A flash starts at full strength and loses 0.25 / 0.5 = 0.5 at each update: alpha 1, then 0.5,
// then 0. The third update shows that the callback does not repeat.
TEST_F(OrbCameraTest, FlashFadesOutAndCallsBackOnce) {
  int done = 0;
  camera->flash(0xFFFFFFFF, 0.5, [&done] { ++done; });
  camera->fill(0xFF000000, false);
  camera->drawFX();
  EXPECT_EQ(camera->buffer->getPixel32(1, 1), 0xFFFFFFFFu);
  camera->update();
  camera->fill(0xFF000000, false);
  camera->drawFX();
  EXPECT_NEAR(double(camera->buffer->getPixel32(1, 1) & 0xFF), 128, 1);
  camera->update();
  camera->update();
  EXPECT_EQ(done, 1);
  camera->fill(0xFF000000, false);
  camera->drawFX();
  EXPECT_EQ(camera->buffer->getPixel32(1, 1), 0xFF000000u);
}

// At 0.1 a step, three updates leave about 0.05 of the 0.35 seconds, so the fourth ends the shake.
// An update leaves the container in place; drawFX then adds the offset, so the position depends on
// which of them ran last.
TEST_F(OrbCameraTest, ShakeMovesTheContainerWithinItsIntensityUntilItEnds) {
  int done = 0;
  OrbG::elapsed = 0.1;
  OrbG::shake(0.05, 0.35, [&done] { ++done; });
  for (int i = 0; i < 3; ++i) {
    OrbG::updateCameras();  // the step's update; the container back in place
    EXPECT_EQ(camera->getContainerSprite()->x, 450);
    // Intensity × size × zoom: at most 0.05 × 450 × 2 = 45 across and 0.05 × 380 × 2 = 38 down.
    EXPECT_LE(std::abs(camera->_fxShakeOffset.x), 0.05 * 450 * 2);
    EXPECT_LE(std::abs(camera->_fxShakeOffset.y), 0.05 * 380 * 2);
    camera->drawFX();
    EXPECT_EQ(camera->getContainerSprite()->x, 450 + camera->_fxShakeOffset.x);
  }
  EXPECT_EQ(done, 0);
  OrbG::updateCameras();
  EXPECT_EQ(done, 1);
  EXPECT_EQ(camera->_fxShakeOffset.x, 0);
  camera->drawFX();
  EXPECT_EQ(camera->getContainerSprite()->x, 450);
}

TEST_F(OrbCameraTest, StopFXEndsEverythingAndPutsTheContainerBack) {
  camera->fade();
  camera->flash();
  OrbG::elapsed = 0.1;
  camera->shake(0.1, 5, nullptr, true, OrbCamera::SHAKE_HORIZONTAL_ONLY);
  camera->update();
  camera->drawFX();
  camera->stopFX();
  // Drawn once more because drawFX is what moves the container; an offset left over by stopFX
  // would show in the position.
  camera->drawFX();
  EXPECT_EQ(camera->getContainerSprite()->x, 450);
  EXPECT_EQ(camera->getContainerSprite()->y, 380);
  EXPECT_EQ(overlaidWhite(), 0xFFFFFFFFu);
}

TEST_F(OrbCameraTest, BackgroundColourCarriesToTheNextCamera) {
  OrbG::bgColor(0xFF202020);
  EXPECT_EQ(camera->bgColor, 0xFF202020u);
  OrbG::resetCameras();
  EXPECT_EQ(OrbG::camera->bgColor, 0xFF202020u);
  EXPECT_EQ(OrbG::bgColor(), 0xFF202020u);
  // With the list and the current camera both gone, the setter has nowhere to keep a colour. The
  // getter falls back to black, and the next camera starts black too.
  OrbG::cameras->clear();
  OrbG::camera.reset();
  OrbG::bgColor(0xFF123456);  // no camera: nothing to change
  EXPECT_EQ(OrbG::bgColor(), OrbG::BLACK);
  OrbG::resetCameras();
  EXPECT_EQ(OrbG::camera->bgColor, OrbG::BLACK);
}

TEST_F(OrbCameraTest, TranslucentBackgroundLetsThePreviousFrameThrough) {
  camera->fill(0xFFFFFFFF, false);
  camera->bgColor = 0x80000000;
  OrbG::lockCameras();
  // An alpha of 0x80 is 128 / 255, so the white keeps 255 × 127 / 255 = 127.
  EXPECT_NEAR(double(camera->buffer->getPixel32(3, 3) & 0xFF), 127, 1);
  camera->bgColor = 0xFF202020;
  OrbG::lockCameras();
  EXPECT_EQ(camera->buffer->getPixel32(3, 3), 0xFF202020u);
}

TEST_F(OrbCameraTest, PassesSkipGoneHiddenAndInactiveCameras) {
  struct Case {
    const char* name;
    bool exists, visible, active;
    bool filled, updated, shown;
  };
  // The fill needs exists and visible, the update exists and active. A hidden camera therefore
  // goes on fading while its container is not shown.
  const Case cases[] = {{"gone", false, true, true, false, false, true},
                        {"hidden", true, false, true, false, true, false},
                        {"inactive", true, true, false, true, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    camera->stopFX();
    camera->exists = c.exists;
    camera->visible = c.visible;
    camera->active = c.active;
    camera->getContainerSprite()->visible = true;
    camera->bgColor = 0xFF00FF00;
    camera->fill(0xFFFFFFFF, false);
    camera->fade(0xFF000000, 1, nullptr, true);
    OrbG::lockCameras();
    EXPECT_EQ(camera->buffer->getPixel32(0, 0) == 0xFF00FF00u, c.filled);
    OrbG::updateCameras();
    // One update of 0.25 in a fade of 1 second passes the limit of 0.1; a skipped update leaves
    // the alpha below it.
    EXPECT_EQ(camera->_fxFadeAlpha > 0.1, c.updated);
    EXPECT_EQ(camera->getContainerSprite()->visible, c.shown);
  }
}

}  // namespace
