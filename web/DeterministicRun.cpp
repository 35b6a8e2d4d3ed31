/*
 * Runs a set number of frames on a virtual clock in the browser and reports what happened to the
 * page. fromPage() parses the options, the constructor joins clock, player and sound, and start()
 * loads the content and queues the first batch. runBatch() queues itself again until the frame
 * count is reached, then finish() reports the end. The queued callbacks hold a raw pointer, so the
 * object must stay alive until then.
 */
#include "web/DeterministicRun.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "runtime/values/LogSink.h"
#include "runtime/values/Random.h"
#include "web/CaptureSoundOutput.h"
#include "web/Page.h"
#include "web/Rgba.h"

namespace web {
namespace {

// Frames run between two turns of the page's event loop.
constexpr int kBatch = 60;

// The whole text must be one number: "12x" stops before the end, while an empty or overflowing
// text sets ec, and each of these throws.
template <typename T>
T number(const std::string& name, const std::string& text, T min) {
  T value{};
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || p != end || value < min)
    throw std::runtime_error(name + " must be a whole number from " + std::to_string(min));
  return value;
}

std::vector<int> frameList(const std::string& text) {
  std::vector<int> out;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    // Empty items are skipped, so "3,,7," gives 3 and 7.
    if (end > start) out.push_back(number<int>("a shot", text.substr(start, end - start), 1));
    start = end + 1;
  }
  return out;
}

}  // namespace

DeterministicRun::Options DeterministicRun::fromPage() {
  Options o;
  if (auto v = Page::param("seed")) o.seed = number<uint64_t>("seed", *v, 0);
  if (auto v = Page::param("frames")) o.frames = number<int>("frames", *v, 1);
  if (auto v = Page::param("frameMs")) o.frameMs = number<int>("frameMs", *v, 1);
  if (auto v = Page::param("input")) o.input = rt::InputScript::parse(*v);
  if (auto v = Page::param("shots")) o.shots = frameList(*v);
  o.timing = Page::param("timing").value_or("") == "1";
  return o;
}

DeterministicRun::DeterministicRun(Options options)
    : options_(std::move(options)), clock_(std::make_shared<rt::VirtualClock>()) {
  // The seed and the log sink are set before the player exists, so anything its construction draws
  // or logs is covered too.
  rt::Random::seed(options_.seed);
  rt::LogSink::set([](const std::string& line) { Page::reportLog(line); });
  player_ = std::make_unique<rt::Player>(
      clock_, std::make_unique<CaptureSoundOutput>([](const int16_t* samples, size_t frames) {
        Page::reportAudio(samples, frames);
      }));
  run_ = std::make_unique<rt::VirtualRun>(*player_, *clock_, options_.frameMs, options_.input);
}

DeterministicRun::~DeterministicRun() {
  rt::LogSink::set(nullptr);
}

void DeterministicRun::start(const std::string& contentPath) {
  if (!player_->loadMovie(contentPath)) {
    finish(player_->error());
    return;
  }
  const rt::Stage& stage = player_->stage();
  frame_ = std::make_unique<rt::BitmapData>(stage.stageWidth(), stage.stageHeight(), false);
  // Queued rather than called, so start() returns before the first frame runs.
  emscripten_async_call(&DeterministicRun::onBatch, this, 0);
}

void DeterministicRun::onBatch(void* self) {
  static_cast<DeterministicRun*>(self)->runBatch();
}

void DeterministicRun::runBatch() {
  // With 150 frames the batches are 60, 60 and 30; the last one goes straight on to finish().
  for (int n = 0; n < kBatch && run_->frames() < options_.frames; ++n) runFrame();
  if (run_->frames() < options_.frames) {
    emscripten_async_call(&DeterministicRun::onBatch, this, 0);
    return;
  }
  finish("");
}

void DeterministicRun::runFrame() {
  const double t0 = emscripten_get_now();
  const int k = run_->step();
  const double t1 = emscripten_get_now();
  const bool shot =
      std::find(options_.shots.begin(), options_.shots.end(), k) != options_.shots.end();
  // Every frame is stepped, but drawing is left out unless its picture or its drawing time is
  // wanted.
  if (!shot && !options_.timing) return;
  player_->render(*frame_);
  // Measured before the conversion below, so a shot does not inflate the drawing time.
  if (options_.timing) Page::reportTiming(t1 - t0, emscripten_get_now() - t1);
  if (!shot) return;
  const size_t pixels = size_t(frame_->width()) * size_t(frame_->height());
  rgba_.resize(pixels * 4);
  toRgba(frame_->data(), pixels, rgba_.data());
  Page::reportFrame(k, rgba_.data(), frame_->width(), frame_->height());
}

void DeterministicRun::finish(const std::string& error) {
  // Detached first, so this sink passes on no line after the end is reported.
  rt::LogSink::set(nullptr);
  Page::reportDone(error);
}

}  // namespace web
