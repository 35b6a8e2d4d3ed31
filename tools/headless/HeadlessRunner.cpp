#include "tools/headless/HeadlessRunner.h"

#include <sys/resource.h>

#include <QBuffer>
#include <QImage>
#include <algorithm>
#include <chrono>
#include <iomanip>
#include <memory>

#include "desktop/QtView.h"
#include "engine/OrbG.h"
#include "runtime/player/Clock.h"
#include "runtime/player/Player.h"
#include "runtime/sound/LoopbackSoundOutput.h"
#include "runtime/sound/WavWriter.h"
#include "runtime/storage/RecordsFolder.h"
#include "runtime/storage/SharedObject.h"
#include "runtime/values/LogSink.h"
#include "runtime/values/Random.h"
#include "tools/headless/InputPlayback.h"
#include "tools/headless/RecordFile.h"

namespace headless {
namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t i = std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5));
  return v[i];
}

void reportTimes(std::ostream& out, const char* what, const std::vector<double>& ms) {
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

HeadlessRunner::HeadlessRunner(HeadlessOptions options, std::vector<InputEvent> input,
                               std::string record)
    : options_(std::move(options)), input_(std::move(input)), record_(std::move(record)) {}

HeadlessRunner::~HeadlessRunner() {
  rt::LogSink::set(nullptr);
}

int HeadlessRunner::run(std::ostream& out, std::ostream& err) {
  if (!openLog(out, err) || !openAudio(err)) return 1;
  rt::Random::seed(options_.seed);
  rt::SharedObject::setDirectory(rt::RecordsFolder::forThisUser());
  auto clock = std::make_shared<rt::VirtualClock>();
  rt::Player player(clock, soundOutput(audio_.get()));
  if (!player.loadMovie(options_.content)) {
    err << "varnholt-headless: " << player.error() << "\n";
    return 1;
  }
  startRecordOrReplay();
  int status = play(player, *clock, err);
  if (!writeRecord(err)) status = 1;
  rt::LogSink::set(nullptr);
  if (!closeOutputs(err)) status = 1;
  if (options_.timing) report(out);
  out.flush();
  if (!out) {
    err << "varnholt-headless: cannot write the standard output\n";
    status = 1;
  }
  return status;
}

void HeadlessRunner::startRecordOrReplay() const {
  if (!options_.replayPath.empty())
    OrbG::loadReplay(record_);
  else if (!options_.recordPath.empty())
    OrbG::recordReplay();
}

bool HeadlessRunner::writeRecord(std::ostream& err) const {
  if (options_.recordPath.empty()) return true;
  const auto text = OrbG::stopRecording(true);
  const std::string problem =
      text ? RecordFile::write(options_.recordPath, *text) : "the content records no input";
  if (problem.empty()) return true;
  err << "varnholt-headless: cannot write the record " << options_.recordPath << ": " << problem
      << "\n";
  return false;
}

bool HeadlessRunner::openLog(std::ostream& out, std::ostream& err) {
  if (options_.logPath == "-") {
    rt::LogSink::set([&out](const std::string& line) { out << line << "\n" << std::flush; });
    return true;
  }
  if (options_.logPath.empty()) return true;
  log_ = std::make_unique<OutputFile>(options_.logPath);
  if (!log_->ok()) {
    err << "varnholt-headless: cannot write the log " << options_.logPath << ": " << log_->error()
        << "\n";
    return false;
  }
  rt::LogSink::set([log = log_.get()](const std::string& line) { log->write(line + "\n"); });
  return true;
}

bool HeadlessRunner::openAudio(std::ostream& err) {
  if (options_.audioOut.empty()) return true;
  audio_ = std::make_unique<rt::WavWriter>(options_.audioOut, rt::LoopbackSoundOutput::kRate, 2);
  if (audio_->ok()) return true;
  err << "varnholt-headless: cannot write the audio " << options_.audioOut << "\n";
  return false;
}

int HeadlessRunner::play(rt::Player& player, rt::VirtualClock& clock, std::ostream& err) {
  rt::BitmapData frame(player.stage().stageWidth(), player.stage().stageHeight(), false);
  size_t next = 0;
  int status = 0;
  for (int k = 1; k <= options_.frames; ++k) {
    clock.set(int64_t(k) * options_.frameMs);
    const auto t0 = Clock::now();
    for (; next < input_.size() && input_[next].frame <= k; ++next)
      InputPlayback::deliver(player, input_[next]);
    player.frame();
    const bool timed = options_.timing && k >= options_.timingFrom;
    if (timed) contentMs_.push_back(msSince(t0));
    const bool shot = std::any_of(options_.screenshots.begin(), options_.screenshots.end(),
                                  [k](const auto& s) { return s.frame == k; });
    if (!shot && !timed) continue;
    const auto t1 = Clock::now();
    player.render(frame);
    if (timed) drawMs_.push_back(msSince(t1));
    for (const auto& s : options_.screenshots)
      if (s.frame == k && !saveScreenshot(frame, s.path, err)) status = 1;
  }
  return status;
}

bool HeadlessRunner::saveScreenshot(const rt::BitmapData& frame, const std::string& path,
                                    std::ostream& err) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  std::string problem = "the picture cannot be encoded";
  if (rt::qtView(frame).save(&buffer, "PNG"))
    problem = OutputFile::writeAll(path, std::string_view(png.constData(), size_t(png.size())));
  if (problem.empty()) return true;
  err << "varnholt-headless: cannot write the screenshot " << path << ": " << problem << "\n";
  return false;
}

bool HeadlessRunner::closeOutputs(std::ostream& err) {
  bool ok = true;
  if (log_ && !log_->close()) {
    err << "varnholt-headless: cannot write the log " << options_.logPath << ": " << log_->error()
        << "\n";
    ok = false;
  }
  if (audio_ && !audio_->close()) {
    err << "varnholt-headless: cannot write the audio " << options_.audioOut << "\n";
    ok = false;
  }
  return ok;
}

void HeadlessRunner::report(std::ostream& out) const {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  out << "frames " << contentMs_.size() << "\n";
  reportTimes(out, "content", contentMs_);
  reportTimes(out, "draw", drawMs_);
  out << "peak_rss_kb " << usage.ru_maxrss << "\n";
}

}  // namespace headless
