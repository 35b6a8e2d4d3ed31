// Where a frame can differ from the one before, told from the one picture it shows.

#include "runtime/display/StageChanges.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <utility>

#include "runtime/display/Bitmap.h"
#include "runtime/display/ChangedBox.h"
#include "runtime/display/ScreenPicture.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/StageScaler.h"
#include "runtime/player/Clock.h"
#include "runtime/player/Player.h"

namespace rt {
namespace {

constexpr uint32_t kBackground = 0xFF336699u;

// Opaque colours; a transparent picture can be given holes later.
std::shared_ptr<BitmapData> noise(int w, int h, uint32_t seed, bool transparent = false) {
  auto b = std::make_shared<BitmapData>(w, h, transparent, 0);
  std::mt19937 rng(seed);
  for (int i = 0; i < w * h; ++i) b->data()[i] = 0xFF000000u | (rng() & 0xFFFFFFu);
  return b;
}

bool inside(const PixelArea& outer, const PixelArea& inner) {
  return inner.empty() || (inner.x >= outer.x && inner.y >= outer.y &&
                           inner.x + inner.width <= outer.x + outer.width &&
                           inner.y + inner.height <= outer.y + outer.height);
}

// One frame: the background, then whatever `paint` lays on the canvas.
struct Frame {
  BitmapData pixels{40, 30, false, 0};
  Canvas::Painted painted;
};
Frame paintFrame(const std::function<void(Canvas&)>& paint, uint32_t background = kBackground) {
  Frame f;
  Canvas canvas(f.pixels);
  canvas.clearFirst(background);
  paint(canvas);
  f.painted = canvas.painted();
  return f;
}

Matrix placed(double scale, double x, double y) {
  return {scale, 0, 0, scale, x, y};
}

TEST(StageChanges, AFrameOfOnePictureAtAWholeScaleChangedOnlyUnderTheTexelsThatChanged) {
  const auto picture = noise(18, 12, 1);
  const Matrix m = placed(2, 3, 8);
  const auto draw = [&](Canvas& c) { c.drawBitmap(*picture, m, false); };
  StageChanges changes;
  Frame before = paintFrame(draw);
  EXPECT_EQ(changes.after(before.painted, kBackground, 40, 30), std::nullopt) << "first frame";
  Frame same = paintFrame(draw);
  EXPECT_EQ(changes.after(same.painted, kBackground, 40, 30), PixelArea{}) << "nothing changed";
  // Two texels, one of them under the target's bottom edge (rows 8 + 2 × 11 on).
  picture->setPixel32(5, 7, 0xFF000000u);
  picture->setPixel32(9, 11, 0xFFFFFFFFu);
  Frame after = paintFrame(draw);
  const std::optional<PixelArea> told = changes.after(after.painted, kBackground, 40, 30);
  ASSERT_TRUE(told.has_value());
  EXPECT_EQ(*told, (PixelArea{13, 22, 10, 8}));
  const PixelArea truth = changedBox(after.pixels.data(), same.pixels.data(), 40, {0, 0, 40, 30});
  EXPECT_TRUE(inside(*told, truth));
  EXPECT_FALSE(truth.empty());
  // What it keeps is the picture as last painted: the next frame compares with that.
  Frame again = paintFrame(draw);
  EXPECT_EQ(changes.after(again.painted, kBackground, 40, 30), PixelArea{});
}

TEST(StageChanges, AnyOtherFrameCannotBeToldThisWay) {
  const auto picture = noise(18, 12, 2);
  const auto other = noise(4, 4, 3);
  struct Case {
    const char* what;
    std::function<void(Canvas&)> paint;
    uint32_t background = kBackground;
  };
  const Case cases[] = {
      {"a second picture",
       [&](Canvas& c) {
         c.drawBitmap(*picture, placed(2, 3, 4), false);
         c.drawBitmap(*other, placed(1, 0, 0), false);
       }},
      {"a fill",
       [&](Canvas& c) {
         c.drawBitmap(*picture, placed(2, 3, 4), false);
         c.fillRect({0, 0, 5, 5}, 0xFFFF0000u);
       }},
      {"a fractional scale", [&](Canvas& c) { c.drawBitmap(*picture, placed(1.5, 3, 4), false); }},
      {"a fractional offset", [&](Canvas& c) { c.drawBitmap(*picture, placed(2, 3.5, 4), false); }},
      {"a turn",
       [&](Canvas& c) {
         c.drawBitmap(*picture, {2, 0.1, -0.1, 2, 3, 4}, false);
       }},
      {"smoothing", [&](Canvas& c) { c.drawBitmap(*picture, placed(2, 3, 4), true); }},
      {"the same picture placed elsewhere",
       [&](Canvas& c) { c.drawBitmap(*picture, placed(2, 5, 4), false); }},
      {"another background", [&](Canvas& c) { c.drawBitmap(*picture, placed(2, 3, 4), false); },
       0xFF000000u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StageChanges changes;
    changes.after(
        paintFrame([&](Canvas& k) { k.drawBitmap(*picture, placed(2, 3, 4), false); }).painted,
        kBackground, 40, 30);
    EXPECT_EQ(changes.after(paintFrame(c.paint, c.background).painted, c.background, 40, 30),
              std::nullopt);
  }
}

// The engine's way: a sprite scaled by 2 about the stage's centre holding the camera's
// picture, offset by half its size.
std::shared_ptr<Sprite> zoomedCamera(Stage& stage, const std::shared_ptr<BitmapData>& camera) {
  const int w = stage.stageWidth(), h = stage.stageHeight();
  auto zoom = Sprite::create();
  zoom->scaleX = zoom->scaleY = 2;
  zoom->x = w / 2.0;
  zoom->y = h / 2.0;
  auto shown = Bitmap::create(camera);
  shown->x = -w / 4.0;
  shown->y = -h / 4.0;
  zoom->addChild(shown);
  stage.addChild(zoom);
  return zoom;
}

TEST(StageChanges, ThePlayerTellsWhereItsStageOfOneZoomedCameraChanged) {
  Player player(std::make_shared<VirtualClock>());
  Stage& stage = player.stage();
  const int w = stage.stageWidth(), h = stage.stageHeight();
  auto camera = noise(w / 2, h / 2, 4);
  zoomedCamera(stage, camera);
  BitmapData before(w, h, false), after(w, h, false);
  EXPECT_EQ(player.renderChanges(before), std::nullopt);
  camera->fillRect({10, 20, 3, 2}, 0xFF00FF00u);
  const std::optional<PixelArea> told = player.renderChanges(after);
  ASSERT_TRUE(told.has_value());
  EXPECT_EQ(*told, (PixelArea{20, 40, 6, 4}));
  EXPECT_TRUE(inside(*told, changedBox(after.data(), before.data(), size_t(w), {0, 0, w, h})));
  // A second object on the stage: no longer one picture.
  stage.addChild(Bitmap::create(noise(3, 3, 5)));
  EXPECT_EQ(player.renderChanges(after), std::nullopt);
}

// The window's scene: a stage of one zoomed camera with a picture of its own (transparent,
// so that it can be given holes), another picture to put on the stage for a while, and two
// stage-sized targets to take turns.
struct CameraScene {
  explicit CameraScene(uint32_t seed) : camera(noise(w / 2, h / 2, seed, true)), rng(seed + 1) {
    stage.color = 0x204060;
    zoomedCamera(stage, camera);
  }
  // A few of the camera's pixels at a random place made a random colour, or a hole.
  void scribble(bool hole) {
    const int x = int(rng() % uint32_t(w / 2 - 8)), y = int(rng() % uint32_t(h / 2 - 8));
    camera->fillRect({double(x), double(y), 1 + double(rng() % 8), 1 + double(rng() % 8)},
                     hole ? 0 : 0xFF000000u | rng());
  }

  Player player{std::make_shared<VirtualClock>()};
  Stage& stage = player.stage();
  const int w = stage.stageWidth(), h = stage.stageHeight();
  std::shared_ptr<BitmapData> camera;
  std::shared_ptr<Bitmap> extra = Bitmap::create(noise(5, 5, 7));
  std::mt19937 rng;
  BitmapData turns[2] = {BitmapData(w, h, false), BitmapData(w, h, false)};
};

TEST(StageChanges, EveryTargetThePlayerPaintsAgainShowsTheWholeFrame) {
  // The window's way: two targets taking turns, each painted again only where it can differ
  // from the frame it still holds. Whatever it held, it must end up as a whole painting of
  // the frame would be: through frames that change here and there or not at all, a picture
  // with holes the background shows through, a frame of another kind between, a fresh
  // target, and a target changed by someone else.
  CameraScene scene(6);
  auto& [player, stage, w, h, camera, extra, rng, turns] = scene;
  camera->fillRect({30, 40, 20, 10}, 0);
  for (int frame = 0; frame < 40; ++frame) {
    SCOPED_TRACE(testing::Message() << "frame " << frame);
    if (frame % 5 != 3) scene.scribble(frame % 7 == 0);
    if (frame == 12) stage.addChild(extra);
    if (frame == 14) stage.removeChild(extra);
    BitmapData& target = turns[frame % 2];
    if (frame == 20) target = BitmapData(w, h, false, 0xFFFF00FFu);
    if (frame == 27) target.setPixel32(w / 2, h / 2, 0xFF00FF00u);
    player.renderChanges(target);
    BitmapData whole(w, h, false);
    player.render(whole);
    // Read only: a look through the writable pointer would count as a change.
    ASSERT_EQ(changedBox(std::as_const(target).data(), std::as_const(whole).data(), size_t(w),
                         {0, 0, w, h}),
              PixelArea{});
  }
}

TEST(StageChanges, AScreenTakingThePictureAloneShowsEveryFrameAsAWholeDrawing) {
  // The window's way on a screen of another size: a frame that is the camera's picture alone
  // is fitted from that picture, any other from the stage painted on one of two targets
  // taking turns. Through changes, a hole the background shows through, another object on
  // the stage for a while, and three fits (scaled, the stage's own size, twice that), the
  // screen must show what a whole painting fitted whole would; also where a frame is drawn
  // only with the next (the window system joins their areas) and where a frame's drawing
  // is a whole screen's (an exposed window).
  CameraScene scene(9);
  auto& [player, stage, w, h, camera, extra, rng, turns] = scene;
  ScreenPicture picture;
  BitmapData screen(0, 0);
  PixelArea pending;  // taken, not yet drawn
  int alone = 0;
  for (int frame = 0; frame < 36; ++frame) {
    SCOPED_TRACE(testing::Message() << "frame " << frame);
    const StageFit::Size area = frame < 16   ? StageFit::Size{1920, 1080}
                                : frame < 26 ? StageFit::Size{w, h}
                                             : StageFit::Size{2 * w, 2 * h};
    const StageFit fit = StageFit::within({w, h}, area);
    // A frame drawn only with the next: a pixel on a row where the next changes nothing,
    // though inside the rows and columns it changes.
    const bool pixelThenBars = frame == 9 || frame == 17;
    const bool bars = frame == 10 || frame == 18;
    if (frame % 4 != 3 && !pixelThenBars && !bars) scene.scribble(false);
    if (pixelThenBars) camera->setPixel32(45, 55, 0xFF00FF00u | rng());
    if (bars) {
      const uint32_t colour = 0xFF000000u | rng();
      camera->fillRect({30, 40, 30, 2}, colour);
      camera->fillRect({30, 68, 30, 2}, colour);
    }
    if (frame == 5 || frame == 28) camera->fillRect({30, 40, 20, 10}, 0);
    if (frame == 8 || frame == 31) camera->fillRect({30, 40, 20, 10}, 0xFF808000u);
    if (frame == 11) stage.addChild(extra);
    if (frame == 13) stage.removeChild(extra);
    BitmapData& target = turns[frame % 2];
    const StageFrame told = player.renderFrame(target);
    alone += told.picture != nullptr;
    // The window keeps its picture between frames; a new size starts it afresh.
    if (screen.width() != area.width || screen.height() != area.height)
      screen = BitmapData(area.width, area.height, false, 0xFFFF00FFu);
    pending = pending.united(picture.take(target, told, fit));
    if (pixelThenBars || frame == 6 || frame == 7 || frame == 29) continue;  // drawn later
    if (frame == 22) {
      // The window system lost the window's pixels and asks for all of them.
      screen.fillRect({0, 0, double(area.width), double(area.height)}, 0xFFFF00FFu);
      pending = {0, 0, area.width, area.height};
    }
    picture.drawOver(screen, pending);
    pending = {};

    BitmapData whole(w, h, false);
    player.render(whole);
    BitmapData expected(area.width, area.height, false);
    StageScaler().draw(whole, fit, expected);
    ASSERT_EQ(changedBox(std::as_const(screen).data(), std::as_const(expected).data(),
                         size_t(area.width), {0, 0, area.width, area.height}),
              PixelArea{});
  }
  EXPECT_GT(alone, 20);
}

}  // namespace
}  // namespace rt
