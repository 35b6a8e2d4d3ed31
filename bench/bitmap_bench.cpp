// The bitmap work the game repeats every frame: ~150 walker frames drawn scaled and turned,
// a multiply overlay, the camera's full-buffer copy and the 2× upscale to the stage; and the
// stage's picture fitted to screens of common sizes, as full screen and the web page show it.

#include <benchmark/benchmark.h>

#include <memory>
#include <utility>

#include "runtime/bitmap/BitmapData.h"
#include "runtime/bitmap/WideVectors.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/ScreenPicture.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/StageFit.h"
#include "runtime/display/StageScaler.h"

namespace {

// A frame with an opaque figure on a transparent background, like a walker.
rt::BitmapData figure(int w, int h) {
  rt::BitmapData b(w, h, true, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if ((x - w / 2) * (x - w / 2) * 4 < w * w * (y + 1) / h) b.setPixel32(x, y, 0xFF804020 + x);
  return b;
}

rt::Matrix spritePlacement(double x, double y, double degrees) {
  rt::Matrix m;
  m.translate(-12.5, -40);
  m.scale(2, 2);
  m.rotate(degrees * 0.017453293);
  m.translate(x + 12.5, y + 40);
  return m;
}

// For the benchmarks with an argument "wide" (the first unless said): 0 keeps to the portable
// forms, 1 takes the wide ones where the processor has them.
class WideForms {
 public:
  explicit WideForms(const benchmark::State& state, int argument = 0) {
    rt::allowWideVectors(state.range(argument) != 0);
  }
  ~WideForms() { rt::allowWideVectors(true); }
};

void bothWays(benchmark::internal::Benchmark* b) {
  b->ArgName("wide")->Arg(0)->Arg(1);
}

void BM_FrameScaledAndRotated(benchmark::State& state) {
  const rt::BitmapData frame = figure(25, 40);
  rt::BitmapData buffer(450, 380, true, 0xFF202020);
  const rt::Matrix m = spritePlacement(200.3, 150.7, 4);
  const WideForms forms(state);
  for (auto _ : state) {
    buffer.draw(frame, m);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FrameScaledAndRotated)->Apply(bothWays);

void BM_MultiplyOverlay(benchmark::State& state) {
  const WideForms forms(state);
  const rt::BitmapData overlay(250, 340, true, 0xFFC08040);
  rt::BitmapData buffer(450, 380, true, 0xFF202020);
  rt::Matrix m;
  m.translate(100, 20);
  for (auto _ : state) {
    buffer.draw(overlay, m, nullptr, rt::BlendMode::Multiply);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MultiplyOverlay)->Apply(bothWays);

// The camera's background fill: an opaque colour copied with merging over the whole buffer.
void BM_FullCopyMerged(benchmark::State& state) {
  const WideForms forms(state);
  const rt::BitmapData fill(450, 380, true, 0xFF202020);
  rt::BitmapData buffer(450, 380, true, 0);
  for (auto _ : state) {
    buffer.copyPixels(fill, fill.rect(), {0, 0}, true);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FullCopyMerged)->Apply(bothWays);

// A fade overlay: a translucent colour composited over every pixel.
void BM_FullCopyTranslucent(benchmark::State& state) {
  const WideForms forms(state);
  const rt::BitmapData fill(450, 380, true, 0x80000000);
  rt::BitmapData buffer(450, 380, true, 0xFF808080);
  for (auto _ : state) {
    buffer.copyPixels(fill, fill.rect(), {0, 0}, true);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FullCopyTranslucent)->Apply(bothWays);

void BM_Upscale2x(benchmark::State& state) {
  const rt::BitmapData buffer(450, 380, true, 0xFF202020);
  rt::BitmapData stage(900, 760, false, 0);
  rt::Matrix m;
  m.scale(2, 2);
  for (auto _ : state) {
    stage.draw(buffer, m);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Upscale2x);

// The same upscale the way the player shows the camera: a Bitmap in a container scaled by 2.
void BM_Upscale2xThroughDisplayList(benchmark::State& state) {
  auto container = rt::Sprite::create();
  container->scaleX = container->scaleY = 2;
  container->addChild(
      rt::Bitmap::create(std::make_shared<rt::BitmapData>(450, 380, true, 0xFF202020)));
  rt::BitmapData stage(900, 760, false, 0);
  for (auto _ : state) {
    stage.draw(*container, container->localMatrix());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Upscale2xThroughDisplayList);

// A 900 × 760 stage whose neighbouring pixels all differ (or, for the game's own pictures,
// whose 2 × 2 squares do, with the 450 × 380 picture of the squares), and a screen of the
// benchmark's arguments (width and height) with the scaler that fits the one onto the other.
struct StageFitBench {
  explicit StageFitBench(const benchmark::State& state, bool squares = false)
      : fit(rt::StageFit::within(stageSize, {int(state.range(0)), int(state.range(1))})),
        target(fit.area().width, fit.area().height, false, 0) {
    const int side = squares ? 2 : 1;
    for (int y = 0; y < stageSize.height; ++y)
      for (int x = 0; x < stageSize.width; ++x)
        stage.setPixel32(x, y, 0xFF000000u | uint32_t(x / side * 7919 + y / side * 104729));
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x)
        picture.setPixel32(x, y, 0xFF000000u | uint32_t(x * 7919 + y * 104729));
  }

  static constexpr rt::StageFit::Size stageSize{900, 760};
  rt::BitmapData stage{stageSize.width, stageSize.height, false, 0};
  rt::BitmapData picture{stageSize.width / 2, stageSize.height / 2, false, 0};
  rt::StageFit fit;
  rt::BitmapData target;
  rt::StageScaler scaler;
};

// Arguments: the screen's width and height. 900 × 760 is the stage itself, 1800 × 1520 twice
// it; the others scale by fractions, where screen pixels mix the stage pixels they cover.
void BM_StageToScreen(benchmark::State& state) {
  StageFitBench b(state);
  for (auto _ : state) {
    b.scaler.draw(b.stage, b.fit, b.target);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_StageToScreen)
    ->Args({900, 760})
    ->Args({1280, 720})
    ->Args({1366, 768})
    ->Args({1800, 1520})
    ->Args({1920, 1080})
    ->Args({2560, 1440})
    ->Args({3840, 2160});

// The stage's own size and two screens.
constexpr std::pair<int, int> kScreens[] = {{900, 760}, {1920, 1080}, {3840, 2160}};

// Each screen fitted the portable way and the wide way.
void screensBothWays(benchmark::internal::Benchmark* b) {
  b->ArgNames({"width", "height", "wide"});
  for (const auto& [width, height] : kScreens) b->ArgsProduct({{width}, {height}, {0, 1}});
}

// Arguments: the screen's width and height, 0 to keep to the portable mixing or 1 to take
// the wide one where the processor has it, and 1 for the game's own pictures (2 × 2 squares)
// instead of pixels that all differ, 2 for those drawn from the picture of the squares. The
// crowd's window of the first tape (about 500 × 680 stage pixels, half the stage) fitted
// onto a screen that holds the rest already.
void BM_StageToScreenRedrawPart(benchmark::State& state) {
  StageFitBench b(state, state.range(3) != 0);
  const WideForms forms(state, 2);
  const bool fromPicture = state.range(3) == 2;
  const rt::BitmapData& source = fromPicture ? b.picture : b.stage;
  const int scale = fromPicture ? 2 : 1;
  const rt::PixelArea part =
      fromPicture ? rt::PixelArea{101, 10, 250, 340} : rt::PixelArea{202, 20, 500, 680};
  b.scaler.draw(source, b.fit, b.target, scale);
  for (auto _ : state) {
    b.scaler.drawOver(source, b.fit, b.target, b.scaler.reached(b.fit, part, scale), scale);
    benchmark::ClobberMemory();
  }
}
void redrawCases(benchmark::internal::Benchmark* b) {
  b->ArgNames({"width", "height", "wide", "squares"});
  for (const auto& [width, height] : kScreens)
    b->ArgsProduct({{width}, {height}, {0, 1}, {0, 1, 2}});
}
BENCHMARK(BM_StageToScreenRedrawPart)->Apply(redrawCases);

// Arguments: as above. A frame of the first tape changes the crowd's
// window (about 500 × 680 stage pixels) and nothing else: the picture kept on the screen
// finds that part by comparing the frame with the last and draws it again. The frame handed
// back is the one before the last, which differs from it only in the pixels written anew.
void BM_StageToScreenChangedPart(benchmark::State& state) {
  const rt::StageFit::Size stageSize{900, 760};
  rt::BitmapData stage(stageSize.width, stageSize.height, false, 0xFF000000u);
  const rt::StageFit fit =
      rt::StageFit::within(stageSize, {int(state.range(0)), int(state.range(1))});
  rt::ScreenPicture picture;
  picture.show(stage, fit);
  const WideForms forms(state, 2);
  uint32_t frame = 0;
  for (auto _ : state) {
    ++frame;
    for (int y = 20; y < 700; ++y)
      for (int x = 202; x < 702; x += 8)
        stage.data()[y * stageSize.width + x] = frame * 2654435761u | 0xFF000000u;
    benchmark::DoNotOptimize(picture.show(stage, fit));
  }
}
BENCHMARK(BM_StageToScreenChangedPart)->Apply(screensBothWays);

}  // namespace

BENCHMARK_MAIN();
