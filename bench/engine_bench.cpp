// The engine core's per-step and per-frame costs: a state of 150 plain objects, and a group
// sort of 150 members.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/OrbCamera.h"
#include "engine/OrbG.h"
#include "engine/OrbObject.h"
#include "engine/OrbState.h"

namespace {

constexpr int kObjects = 150;

// Positions and velocities come from the index, so each run builds the same state: object 149
// starts at (447, 283) and moves by (4, -2).
std::shared_ptr<OrbState> stateOfObjects() {
  auto state = std::make_shared<OrbState>();
  for (int i = 0; i < kObjects; ++i) {
    auto o = state->add(std::make_shared<OrbObject>(i * 3 % 450, i * 7 % 380, 25, 40));
    o->velocity->make(i % 5, -(i % 3));
  }
  return state;
}

// Fills the engine's globals that updating and drawing use, with new ones on each call.
void withCamera() {
  OrbG::elapsed = 0.016;
  OrbG::cameras = std::make_shared<OrbCameraList>();
  OrbG::camera = std::make_shared<OrbCamera>(0, 0, 450, 380, 2);
  OrbG::cameras->push_back(OrbG::camera);
}

void BM_StepOf150Objects(benchmark::State& bench) {
  withCamera();
  auto state = stateOfObjects();
  for (auto _ : bench) state->update();
  state->destroy();
}
BENCHMARK(BM_StepOf150Objects);

void BM_DrawOf150Objects(benchmark::State& bench) {
  withCamera();
  auto state = stateOfObjects();
  for (auto _ : bench) {
    OrbG::lockCameras();
    state->draw();
    OrbG::unlockCameras();
  }
  state->destroy();
}
BENCHMARK(BM_DrawOf150Objects);

void BM_SortOf150Members(benchmark::State& bench) {
  auto group = stateOfObjects();
  int round = 0;
  for (auto _ : bench) {
    bench.PauseTiming();
    // Sorting reorders members, so each round writes y anew by position, untimed; otherwise later
    // rounds would sort a sorted list. As 37 and 380 share no factor, the 150 values differ: in
    // round 0 member 10 gets 370 and member 11 wraps to 27.
    for (int i = 0; i < kObjects; ++i)
      static_cast<OrbObject&>(*group->members[size_t(i)]).y = (i * 37 + round) % 380;
    ++round;
    bench.ResumeTiming();
    group->sort("y");
  }
  group->destroy();
}
BENCHMARK(BM_SortOf150Members);

}  // namespace

BENCHMARK_MAIN();
