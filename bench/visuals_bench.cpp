// The engine's visuals per frame: a crowd of 143 walkers (25 × 40 at scale 2, small turns)
// under a 250 × 340 multiply overlay, with the camera's clear and the zoom-2 upscale to the
// stage; and one text label rendered again, as an alpha change does.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/OrbCamera.h"
#include "engine/OrbG.h"
#include "engine/OrbGroup.h"
#include "engine/OrbSprite.h"
#include "engine/OrbText.h"
#include "runtime/text/FontLibrary.h"

namespace {

constexpr int kWalkers = 143;

void withCamera() {
  OrbG::elapsed = 0.016;
  OrbCamera::defaultZoom = 2;
  OrbG::cameras = std::make_shared<OrbCameraList>();
  OrbG::camera = std::make_shared<OrbCamera>(0, 0, 450, 380, 2);
  OrbG::cameras->push_back(OrbG::camera);
}

// A sheet of 24 walker frames, a body of solid colour with transparency around it, put in
// the bitmap cache where a picture class named "BenchWalker" would be.
void cacheWalkerSheet() {
  // The key must match the class name that crowd() gives to loadGraphic, so the sheet has to be
  // cached before the first walker loads.
  auto sheet = OrbG::createBitmap(600, 40, 0, false, std::string("[class BenchWalker]"));
  // Frames lie 25 pixels apart, and each body leaves 6 clear pixels on both sides: frame 1 is
  // filled from x 31 up to 44. The largest colour product, for frame 23, still fits in 24 bits, so
  // alpha stays 0xFF.
  for (int f = 0; f < 24; ++f)
    sheet->fillRect({f * 25.0 + 6, 2, 13, 38}, 0xFF000000u | uint32_t(f * 0x0A0B0C));
}

std::shared_ptr<OrbGroup> crowd() {
  auto group = std::make_shared<OrbGroup>();
  cacheWalkerSheet();
  for (int i = 0; i < kWalkers; ++i) {
    auto walker = std::make_shared<OrbSprite>(20 + (i * 37) % 420, 60 + (i * 53) % 300);
    walker->loadGraphic("BenchWalker", true, false, 25, 40);
    walker->frame(uint32_t(i % 24));
    // Origin and offset are both the middle of the frame's bottom edge, so turning and scaling
    // pivot at the feet.
    walker->origin->make(12.5, 40);
    walker->offset->make(12.5, 40);
    walker->scale->make(2, 2);
    // Angles run from -3 to 3 degrees; every seventh walker is unturned but still scaled.
    walker->angle = double(i % 7) - 3;
    group->add(walker);
  }
  // Added last, so that it is drawn after the walkers and multiplies over them.
  auto overlay = std::make_shared<OrbSprite>(100, 20);
  overlay->makeGraphic(250, 340, 0xFF8090A0);
  overlay->blend = "multiply";
  group->add(overlay);
  return group;
}

void BM_CrowdFrame(benchmark::State& bench) {
  withCamera();
  auto group = crowd();
  rt::BitmapData stage(900, 760, false, 0xFF000000);
  rt::Matrix upscale;
  // Scale comes before translate, so the shift stays at half the 900 × 760 stage: the container's
  // (0, 0) lands on (450, 380) and (-225, -190) on the corner. In the other order the shift would
  // double too.
  upscale.scale(2, 2);
  upscale.translate(450, 380);
  for (auto _ : bench) {
    OrbG::lockCameras();
    group->draw();
    OrbG::unlockCameras();
    stage.draw(*OrbG::camera->getContainerSprite(), upscale);
    benchmark::DoNotOptimize(stage.data());
  }
  group->destroy();
}
BENCHMARK(BM_CrowdFrame)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly();

void BM_LabelRerender(benchmark::State& bench) {
  withCamera();
  OrbText label(0, 0, 80, "NEXT");
  label.setFormat("HEAD", 8, 0xCDB077, "center", 0xFF2B211C);
  bool half = false;
  for (auto _ : bench) {
    // Alternating means that no iteration sets the alpha it already has: 0.5, 0.8, 0.5 and so on.
    half = !half;
    label.alpha(half ? 0.5 : 0.8);
    label.drawFrame();
    benchmark::DoNotOptimize(label.framePixels->data());
  }
}
BENCHMARK(BM_LabelRerender)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly();

void BM_MessageRerender(benchmark::State& bench) {
  withCamera();
  OrbText message(0, 0, 250,
                  "Somebody in this crowd has been sending messages to the other side. Watch "
                  "how they move, who they meet and where they stop; then pick the one you "
                  "think is guilty.");
  message.setFormat("MAIN", 8, 0xFFFFFF);
  bool half = false;
  for (auto _ : bench) {
    half = !half;
    message.alpha(half ? 0.5 : 1);
    message.drawFrame();
    benchmark::DoNotOptimize(message.framePixels->data());
  }
}
BENCHMARK(BM_MessageRerender)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly();

void addFont(const std::string& name) {
  // The folder is taken from this source's path as the compiler was given it, so the fonts are
  // found wherever the binary lies, as long as the source tree stays in place.
  const std::string dir = std::string(__FILE__).substr(0, std::string(__FILE__).rfind('/'));
  std::ifstream in(dir + "/../assets/fonts/" + name, std::ios::binary);
  rt::FontLibrary::addFont(std::make_shared<const std::vector<uint8_t>>(
      std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

}  // namespace

int main(int argc, char** argv) {
  // Qt reads this variable while the application object is constructed, so it must be set first;
  // offscreen lets the benchmark run without a display. The fonts follow, before any benchmark
  // lays out text.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  addFont("head.ttf");
  addFont("main.ttf");
  addFont("system.ttf");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
