#include "tools/headless/HeadlessRunner.h"

#include <sys/resource.h>

#include <QImage>
#include <algorithm>
#include <chrono>
#include <fstream>
#include <iomanip>
#include <memory>

#include "runtime/bitmap/QtView.h"
#include "runtime/player/Clock.h"
#include "runtime/player/Player.h"
#include "runtime/sound/LoopbackSoundOutput.h"
#include "runtime/sound/WavWriter.h"
#include "runtime/storage/RecordsFolder.h"
#include "runtime/storage/SharedObject.h"
#include "runtime/values/LogSink.h"
#include "runtime/values/Random.h"

namespace headless {
namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

void deliver(rt::Player& player, const InputEvent& e) {
  using A = InputEvent::Action;
  switch (e.action) {
    case A::Move:
      player.mouseMove(e.x, e.y);
      break;
    case A::Down:
      player.mouseDown();
      break;
    case A::Up:
      player.mouseUp();
      break;
    case A::Click:
      player.mouseMove(e.x, e.y);
      player.mouseDown();
      player.mouseUp();
      break;
    case A::Wheel:
      player.mouseWheel(e.value);
      break;
    case A::KeyDown:
      player.keyDown(uint32_t(e.value));
      break;
    case A::KeyUp:
      player.keyUp(uint32_t(e.value));
      break;
    case A::Key:
      player.keyDown(uint32_t(e.value));
      player.keyUp(uint32_t(e.value));
      break;
    case A::Deactivate:
      player.deactivate();
      break;
    case A::Activate:
      player.activate();
      break;
  }
}

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t i = std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5));
  return v[i];
}

void report(std::ostream& out, const char* what, const std::vector<double>& ms) {
  out << std::fixed << std::setprecision(3) << what << "_ms median " << percentile(ms, 0.5)
      << " p90 " << percentile(ms, 0.9) << " max " << percentile(ms, 1.0) << "\n";
}

// Always the loopback device, so a run sounds the same every time; it renders what was
// mixed into the audio file, if one was asked for.
std::unique_ptr<rt::SoundOutput> soundOutput(rt::WavWriter* audio) {
  rt::LoopbackSoundOutput::Sink sink;
  if (audio)
    sink = [audio](const int16_t* samples, size_t frames) { audio->write(samples, frames); };
  if (auto loopback = rt::LoopbackSoundOutput::open(std::move(sink))) return loopback;
  return std::make_unique<rt::SilentSoundOutput>();
}

}  // namespace

HeadlessRunner::HeadlessRunner(HeadlessOptions options, std::vector<InputEvent> input)
    : options_(std::move(options)), input_(std::move(input)) {}

int HeadlessRunner::run(std::ostream& out, std::ostream& err) {
  std::unique_ptr<std::ofstream> logFile;
  std::ostream* log = nullptr;
  if (options_.logPath == "-") {
    log = &out;
  } else if (!options_.logPath.empty()) {
    logFile = std::make_unique<std::ofstream>(options_.logPath, std::ios::trunc);
    if (!*logFile) {
      err << "varnholt-headless: cannot write the log " << options_.logPath << "\n";
      return 1;
    }
    log = logFile.get();
  }
  if (log) rt::LogSink::set([log](const std::string& line) { *log << line << "\n" << std::flush; });

  rt::Random::seed(options_.seed);
  std::unique_ptr<rt::WavWriter> audio;
  if (!options_.audioOut.empty()) {
    audio = std::make_unique<rt::WavWriter>(options_.audioOut, rt::LoopbackSoundOutput::kRate, 2);
    if (!audio->ok()) {
      err << "varnholt-headless: cannot write the audio " << options_.audioOut << "\n";
      rt::LogSink::set(nullptr);
      return 1;
    }
  }
  rt::SharedObject::setDirectory(rt::RecordsFolder::forThisUser());
  auto clock = std::make_shared<rt::VirtualClock>();
  rt::Player player(clock, soundOutput(audio.get()));
  if (!player.loadMovie(options_.content)) {
    err << "varnholt-headless: " << player.error() << "\n";
    rt::LogSink::set(nullptr);
    return 1;
  }
  rt::BitmapData frame(player.stage().stageWidth(), player.stage().stageHeight(), false);
  std::vector<double> contentMs, drawMs;
  size_t next = 0;
  int status = 0;
  for (int k = 1; k <= options_.frames; ++k) {
    clock->set(int64_t(k) * options_.frameMs);
    const auto t0 = Clock::now();
    for (; next < input_.size() && input_[next].frame <= k; ++next) deliver(player, input_[next]);
    player.frame();
    const bool timed = options_.timing && k >= options_.timingFrom;
    if (timed) contentMs.push_back(msSince(t0));
    const bool shot = std::any_of(options_.screenshots.begin(), options_.screenshots.end(),
                                  [k](const auto& s) { return s.frame == k; });
    if (!shot && !timed) continue;
    const auto t1 = Clock::now();
    player.render(frame);
    if (timed) drawMs.push_back(msSince(t1));
    for (const auto& s : options_.screenshots) {
      if (s.frame != k) continue;
      if (!rt::qtView(frame).save(QString::fromStdString(s.path), "PNG")) {
        err << "varnholt-headless: cannot write the screenshot " << s.path << "\n";
        status = 1;
      }
    }
  }
  rt::LogSink::set(nullptr);
  if (audio && !audio->close()) {
    err << "varnholt-headless: cannot write the audio " << options_.audioOut << "\n";
    status = 1;
  }
  if (options_.timing) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    out << "frames " << contentMs.size() << "\n";
    report(out, "content", contentMs);
    report(out, "draw", drawMs);
    out << "peak_rss_kb " << usage.ru_maxrss << "\n";
  }
  return status;
}

}  // namespace headless
