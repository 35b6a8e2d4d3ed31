// The busiest screens of the game against the floor under them. The real game (the packed
// content, driven with mouse events like a player) is taken to day 0's walking crowd and to
// day 4's running crowd with a shot in flight. For each it times:
//  - engine: the engine's draw of the play state (camera fill, crowd, backdrop, texts,
//    buttons, overlay, effects) and the player's stage composite at zoom 2;
//  - floor: the same pixel work done straight with the runtime's rasteriser: one fill, the
//    same sprite draws (same pictures, sizes, matrices and blends) and the same upscale, with
//    no engine around it;
//  - frame: two steps and a draw (one frame of the player) and the whole stage composite;
//  - window frame: the same as the window at the stage's size shows it: the frame taken as
//    the game's picture alone where it is that (or painted on one of two stage pictures in
//    turn, each only where it can differ from the frame it holds), and the part that changed
//    drawn into a window-sized picture that keeps the rest;
//  - window frame cold: the same after writing 64 MB elsewhere (untimed), as the launcher
//    finds its caches after sleeping a frame's time.
// Engine and floor run in turn within one benchmark, each timed by the CPU time of its
// thread, so that a busy machine weighs on both alike; the medians of their times and their
// ratio are its counters. At the end one line per day sums up the medians.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/OrbButton.h"
#include "engine/OrbCamera.h"
#include "engine/OrbG.h"
#include "engine/OrbGroup.h"
#include "engine/OrbSprite.h"
#include "game/Crowd.h"
#include "game/GameClasses.h"
#include "game/Person.h"
#include "game/PlayState.h"
#include "runtime/bitmap/BitmapData.h"
#include "runtime/bitmap/BlendMode.h"
#include "runtime/display/ScreenPicture.h"
#include "runtime/player/Clock.h"
#include "runtime/player/Player.h"
#include "runtime/sound/SoundOutput.h"
#include "runtime/storage/SharedObject.h"
#include "runtime/values/LogSink.h"
#include "runtime/values/Random.h"

namespace {

constexpr double kZoom = 2;
// Two steps of the game's 60 a second in every frame.
constexpr int64_t kFrameMs = 32;
constexpr double kDegreesToRadians = 0.017453293;

// One draw of the floor: a picture copied at a point, or drawn through a matrix.
struct FloorDraw {
  std::shared_ptr<rt::BitmapData> pixels;
  bool copy = true;
  rt::Point at;
  rt::Matrix matrix;
  rt::BlendMode blend = rt::BlendMode::Normal;
};

rt::Matrix drawMatrix(OrbSprite& sprite) {
  if (auto* person = dynamic_cast<Person*>(&sprite)) return person->getMatrix();
  rt::Matrix m;
  m.translate(-sprite.origin->x, -sprite.origin->y);
  m.scale(sprite.scale->x, sprite.scale->y);
  if (sprite.angle != 0) m.rotate(sprite.angle * kDegreesToRadians);
  m.translate(sprite.x - sprite.offset->x + sprite.origin->x,
              sprite.y - sprite.offset->y + sprite.origin->y);
  return m;
}

void addDraw(OrbSprite& sprite, OrbCamera& camera, std::vector<FloorDraw>& out) {
  if (!sprite.framePixels || !sprite.onScreen(&camera)) return;
  FloorDraw d;
  // A frame of its own, so that the floor reads pixels no sprite shares with it.
  d.pixels = sprite.framePixels->clone();
  d.copy = sprite.angle == 0 && sprite.scale->x == 1 && sprite.scale->y == 1 && !sprite.blend;
  d.at = {sprite.x - sprite.offset->x, sprite.y - sprite.offset->y};
  d.matrix = drawMatrix(sprite);
  d.blend = rt::blendModeFromName(sprite.blend.value_or(""));
  out.push_back(std::move(d));
}

// The draws the engine makes for the node, in its order.
void collect(const std::shared_ptr<OrbBasic>& node, OrbCamera& camera,
             std::vector<FloorDraw>& out) {
  if (!node || !node->exists || !node->visible) return;
  if (auto* group = dynamic_cast<OrbGroup*>(node.get())) {
    for (uint32_t i = 0; i < group->length && i < group->members.size(); ++i)
      collect(group->members[i], camera, out);
    return;
  }
  auto* sprite = dynamic_cast<OrbSprite*>(node.get());
  if (!sprite) return;
  addDraw(*sprite, camera, out);
  auto* button = dynamic_cast<OrbButton*>(sprite);
  if (button && button->label && button->label->visible) addDraw(*button->label, camera, out);
}

// The game, run in this process on a virtual clock and taken to one day.
class Scene {
 public:
  explicit Scene(int day) : day_(day) {
    rt::LogSink::set([](const std::string&) {});
    rt::Random::seed(7);
    rt::SharedObject::setDirectory(saves_.path().toStdString());
    player_ = std::make_unique<rt::Player>(clock_, std::make_unique<rt::SilentSoundOutput>());
    const std::string content = QCoreApplication::applicationDirPath().toStdString() + "/VRNHT.swf";
    if (!player_->loadMovie(content)) {
      std::fprintf(stderr, "scene_bench: %s\n", player_->error().c_str());
      std::exit(1);
    }
    frames(2);
    clickAt(405, 365);                                // "BEGIN"
    for (int i = 0; i < day; ++i) clickAt(405, 365);  // "LATER"
    if (day == 4) shootSomebody();
    frames(3);
  }
  ~Scene() {
    player_.reset();
    rt::LogSink::set(nullptr);
    rt::Random::seed(std::nullopt);
  }
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  int day() const { return day_; }
  PlayState* state() const { return dynamic_cast<PlayState*>(OrbG::state()); }

  void engineDraw() {
    OrbG::lockCameras();
    OrbG::state()->draw();
    OrbG::drawPlugins();
    OrbG::unlockCameras();
    player_->render(stage_);
  }

  void frame() {
    frames(1);
    player_->render(stage_);
  }

  void windowFrame() {
    frames(1);
    const rt::StageFit fit = rt::StageFit::within({900, 760}, {900, 760});
    screen_.drawOver(window_, screen_.take(stage_, player_->renderFrame(stage_), fit));
  }
  const rt::BitmapData& window() const { return window_; }

  // The draws of the frame as the engine would make them now, for the floor.
  std::vector<FloorDraw> floorDraws() const {
    std::vector<FloorDraw> draws;
    OrbCamera& camera = *OrbG::camera;
    for (uint32_t i = 0; i < state()->length; ++i) collect(state()->members[i], camera, draws);
    return draws;
  }

  const rt::BitmapData& stage() const { return stage_; }

 private:
  void frames(int count) {
    for (int i = 0; i < count; ++i) {
      clock_->advance(kFrameMs);
      player_->frame();
    }
  }

  void clickAt(double x, double y) {
    player_->mouseMove(x * kZoom, y * kZoom);
    frames(1);
    player_->mouseDown();
    frames(1);
    player_->mouseUp();
    frames(2);
  }

  // A shot at the first walker standing well inside the window: sight, splatter and the
  // white wash over the crowd, a few frames into their fade.
  void shootSomebody() {
    Crowd& crowd = *state()->crowds.back();
    for (const auto& person : crowd.people) {
      const double x = person->x, y = person->y - 30;
      if (!crowd.insideWindow(x - 40, y - 40) || !crowd.insideWindow(x + 40, y + 40)) continue;
      if (crowd.personAt(x, y) == nullptr) continue;
      clickAt(x, y);
      if (crowd.numBulletsFired > 0) return;
    }
    std::fprintf(stderr, "scene_bench: nobody to shoot on day 4\n");
    std::exit(1);
  }

  int day_;
  QTemporaryDir saves_;
  std::shared_ptr<rt::VirtualClock> clock_ = std::make_shared<rt::VirtualClock>();
  std::unique_ptr<rt::Player> player_;
  rt::BitmapData stage_{900, 760, false};
  rt::ScreenPicture screen_;
  rt::BitmapData window_{900, 760, false};
};

std::unique_ptr<Scene> scene;

Scene& sceneOfDay(int day) {
  if (!scene || scene->day() != day) {
    scene.reset();
    scene = std::make_unique<Scene>(day);
  }
  return *scene;
}

// The floor's own buffer and stage, and its draws.
class Floor {
 public:
  explicit Floor(const Scene& scene)
      : draws_(scene.floorDraws()),
        background_(OrbG::camera->bgColor),
        buffer_(int(OrbG::camera->width), int(OrbG::camera->height), true, 0) {
    upscale_.scale(kZoom, kZoom);
  }

  void draw() {
    buffer_.fillRect(buffer_.rect(), background_);
    for (const FloorDraw& d : draws_) {
      if (d.copy)
        buffer_.copyPixels(*d.pixels, d.pixels->rect(), d.at, true);
      else
        buffer_.draw(*d.pixels, d.matrix, nullptr, d.blend);
    }
    stage_.draw(buffer_, upscale_);
  }

  size_t draws() const { return draws_.size(); }
  const rt::BitmapData& stage() const { return stage_; }

 private:
  std::vector<FloorDraw> draws_;
  uint32_t background_;
  rt::BitmapData buffer_;
  rt::BitmapData stage_{900, 760, false};
  rt::Matrix upscale_;
};

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// CPU time of this thread, in microseconds: unlike the wall clock it does not count the
// time other programs hold the core.
double threadCpuUs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

// Engine and floor in turn, each timed on its own, so that both meet the same machine.
void BM_EngineVsFloor(benchmark::State& bench) {
  Scene& s = sceneOfDay(int(bench.range(0)));
  Floor floor(s);
  std::vector<double> engineUs, floorUs;
  for (auto _ : bench) {
    const double t0 = threadCpuUs();
    s.engineDraw();
    const double t1 = threadCpuUs();
    floor.draw();
    const double t2 = threadCpuUs();
    benchmark::DoNotOptimize(s.stage().data());
    benchmark::DoNotOptimize(floor.stage().data());
    engineUs.push_back(t1 - t0);
    floorUs.push_back(t2 - t1);
  }
  const double e = median(engineUs), f = median(floorUs);
  bench.counters["engine_us"] = e;
  bench.counters["floor_us"] = f;
  bench.counters["ratio"] = f > 0 ? e / f : 0;
  bench.counters["draws"] = double(floor.draws());
}

void BM_Frame(benchmark::State& bench) {
  Scene& s = sceneOfDay(int(bench.range(0)));
  for (auto _ : bench) {
    s.frame();
    benchmark::DoNotOptimize(s.stage().data());
  }
}

void BM_WindowFrame(benchmark::State& bench) {
  Scene& s = sceneOfDay(int(bench.range(0)));
  for (auto _ : bench) {
    s.windowFrame();
    benchmark::DoNotOptimize(s.window().data());
  }
}

// The same with the caches emptied before each frame, as the window finds them after it
// slept a frame's time while other processes ran.
void BM_WindowFrameCold(benchmark::State& bench) {
  Scene& s = sceneOfDay(int(bench.range(0)));
  std::vector<uint64_t> elsewhere(size_t(64) << 17);  // 64 MB, more than the caches hold
  uint64_t n = 0;
  for (auto _ : bench) {
    bench.PauseTiming();
    for (uint64_t& v : elsewhere) v = ++n;
    benchmark::ClobberMemory();
    bench.ResumeTiming();
    s.windowFrame();
    benchmark::DoNotOptimize(s.window().data());
  }
}

void dayArguments(benchmark::internal::Benchmark* b) {
  b->ArgName("day")->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly();
}
// Grouped by day, so that each day's game is built once.
BENCHMARK(BM_EngineVsFloor)->Arg(0)->Apply(dayArguments);
BENCHMARK(BM_Frame)->Arg(0)->Apply(dayArguments);
BENCHMARK(BM_WindowFrame)->Arg(0)->Apply(dayArguments);
BENCHMARK(BM_WindowFrameCold)->Arg(0)->Apply(dayArguments);
BENCHMARK(BM_EngineVsFloor)->Arg(4)->Apply(dayArguments);
BENCHMARK(BM_Frame)->Arg(4)->Apply(dayArguments);
BENCHMARK(BM_WindowFrame)->Arg(4)->Apply(dayArguments);

// The console report, then one summary line per day from the medians of the repetitions.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (run.aggregate_name == "median")
        medians_[run.run_name.function_name + "/" + run.run_name.args] = run;
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (int day : {0, 4}) {
      const std::string suffix = "/day:" + std::to_string(day);
      const auto pair = medians_.find("BM_EngineVsFloor" + suffix);
      const auto frame = medians_.find("BM_Frame" + suffix);
      const auto window = medians_.find("BM_WindowFrame" + suffix);
      if (pair == medians_.end() || frame == medians_.end() || window == medians_.end()) continue;
      const auto& c = pair->second.counters;
      std::printf(
          "day %d medians: engine %.0f us, floor %.0f us (thread CPU), engine / floor %.2f; "
          "frame %.0f us (process CPU %.0f us), window frame %.0f us\n",
          day, double(c.at("engine_us")), double(c.at("floor_us")), double(c.at("ratio")),
          frame->second.GetAdjustedRealTime(), frame->second.GetAdjustedCPUTime(),
          window->second.GetAdjustedRealTime());
    }
  }

 private:
  std::map<std::string, Run> medians_;
};

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  registerGameClasses();
  benchmark::Initialize(&argc, argv);
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  scene.reset();
  return 0;
}
