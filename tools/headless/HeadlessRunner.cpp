/*
 * Plays a content file for a set number of frames and writes what was asked for along the way.
 * run() opens the log and the audio, loads the content, then opens the video, which needs the
 * stage's size, and starts the record or replay before the first step. play() advances and draws
 * the frames, while mixed sound comes back through soundOut(). Afterwards the record is written,
 * the log sink is detached and the outputs are closed, each failure turning the status into 1.
 */
#include "tools/headless/HeadlessRunner.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iomanip>
#include <memory>

#include "engine/OrbG.h"
#include "runtime/player/Clock.h"
#include "runtime/player/Player.h"
#include "runtime/shell/VirtualRun.h"
#include "runtime/sound/LoopbackSoundOutput.h"
#include "runtime/sound/WavWriter.h"
#include "runtime/storage/RecordsFolder.h"
#include "runtime/storage/SharedObject.h"
#include "runtime/values/LogSink.h"
#include "runtime/values/Random.h"
#include "tools/headless/PngImage.h"
#include "tools/headless/RecordFile.h"

namespace headless {
namespace {

using Clock = std::chrono::steady_clock;

// Real elapsed time, unrelated to the virtual clock that the content runs on.
double msSince(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// Picks the nearest measured value, without interpolating. For ten values, p 0.5 gives 4.5 + 0.5,
// index 5; p 0.9 gives 8.1 + 0.5, cut to index 8; p 1.0 gives the largest. The vector is a copy,
// so sorting leaves the caller's order alone, and an empty one gives 0.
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

// Silent unless a sound file or a video is asked for: a run opens no sound device and starts
// no sound system, whose servers and files are no business of a windowless run. The mixer keeps
// the channels' positions and completions on the clock either way. Sound that is kept is
// rendered by OpenAL Soft's loopback device, so a run sounds the same every time; it hands
// what was mixed to the sink.
std::unique_ptr<rt::SoundOutput> soundOutput(bool kept, rt::LoopbackSoundOutput::Sink sink) {
  if (!kept) return std::make_unique<rt::SilentSoundOutput>();
  // OpenAL Soft sets up every sound system it knows when first used, the loopback device
  // included (sound servers are contacted, their files written); its null one touches none.
  ::setenv("ALSOFT_DRIVERS", "null", 1);
  // Without a loopback device the run still goes on, but the sink is then handed no samples.
  if (auto loopback = rt::LoopbackSoundOutput::open(std::move(sink))) return loopback;
  return std::make_unique<rt::SilentSoundOutput>();
}

}  // namespace

HeadlessRunner::HeadlessRunner(HeadlessOptions options, std::vector<rt::InputEvent> input,
                               std::string record)
    : options_(std::move(options)), input_(std::move(input)), record_(std::move(record)) {}

// The sink belongs to the whole program and may hold a pointer to log_. Clearing it here, before
// the members go, covers the returns from run() that leave it set.
HeadlessRunner::~HeadlessRunner() {
  rt::LogSink::set(nullptr);
}

int HeadlessRunner::run(std::ostream& out, std::ostream& err) {
  if (!openLog(out, err) || !openAudio(err)) return 1;
  // Seeded before the content is loaded, so that draws made while loading also follow the seed.
  rt::Random::seed(options_.seed);
  rt::SharedObject::setDirectory(rt::RecordsFolder::forThisUser());
  auto clock = std::make_shared<rt::VirtualClock>();
  // video_ is still null at this point, so the path tells whether a video will want the sound.
  const bool soundKept = audio_ || !options_.videoPath.empty();
  // The callback uses audio_ and video_, members that outlive the player, which is local to run().
  rt::Player player(clock, soundOutput(soundKept, [this](const int16_t* samples, size_t frames) {
                      soundOut(samples, frames);
                    }));
  if (!player.loadMovie(options_.content)) {
    err << "varnholt-headless: " << player.error() << "\n";
    // The sink is detached before closeOutputs() closes the log it writes to. Closing even after a
    // failed load puts the log in place with what it has so far.
    rt::LogSink::set(nullptr);
    closeOutputs(err);
    return 1;
  }
  if (!options_.videoPath.empty()) {
    video_ = VideoRecording::open(options_, player.stage().stageWidth(),
                                  player.stage().stageHeight(), err);
    // open() has already written the reason to err.
    if (!video_) return 1;
  }
  startRecordOrReplay();
  int status = play(player, *clock, err);
  // From here on a failure only sets the status, so the remaining outputs are still closed and
  // their own failures told.
  if (!writeRecord(err)) status = 1;
  rt::LogSink::set(nullptr);
  if (!closeOutputs(err)) status = 1;
  if (options_.timing) report(out);
  // Buffered output may fail only when flushed, so the stream is tested after this.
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

// No text from the recorder counts as a failure, since a record was asked for and there is none to
// write.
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
    // Flushed line by line, so the log so far is visible while the run goes on.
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
  // The lambda holds a bare pointer: the sink must be detached before log_ is closed or destroyed.
  rt::LogSink::set([log = log_.get()](const std::string& line) { log->write(line + "\n"); });
  return true;
}

bool HeadlessRunner::openAudio(std::ostream& err) {
  if (options_.audioOut.empty()) return true;
  // The file takes the mixer's own rate and two channels, so samples are written as they come.
  audio_ = std::make_unique<rt::WavWriter>(options_.audioOut, rt::LoopbackSoundOutput::kRate, 2);
  if (audio_->ok()) return true;
  err << "varnholt-headless: cannot write the audio " << options_.audioOut << "\n";
  return false;
}

// The mix goes to the audio file and the video, whichever were asked for.
void HeadlessRunner::soundOut(const int16_t* samples, size_t frames) {
  if (audio_) audio_->write(samples, frames);
  if (video_) video_->sound(samples, frames);
}

// One bitmap is drawn into again for each frame, so its pixels hold only until the next render.
int HeadlessRunner::play(rt::Player& player, rt::VirtualClock& clock, std::ostream& err) {
  rt::BitmapData frame(player.stage().stageWidth(), player.stage().stageHeight(), false);
  rt::VirtualRun run(player, clock, options_.frameMs, input_);
  int status = 0;
  // Frames count from 1, as --screenshot and --timing-from do; --frames 0 takes no step at all.
  for (int k = 1; k <= options_.frames; ++k) {
    const auto t0 = Clock::now();
    run.step();
    // With --frames 300 and --timing-from 100, frames 100 to 300 are measured, 201 in all.
    const bool timed = options_.timing && k >= options_.timingFrom;
    if (timed) contentMs_.push_back(msSince(t0));
    const bool shot = std::any_of(options_.screenshots.begin(), options_.screenshots.end(),
                                  [k](const auto& s) { return s.frame == k; });
    // Drawing is skipped when nobody needs the picture; the step above has still moved the content
    // on. Timing alone is reason enough to draw.
    if (!shot && !timed && !video_) continue;
    const auto t1 = Clock::now();
    player.render(frame);
    if (timed) drawMs_.push_back(msSince(t1));
    if (video_) video_->picture(frame, k);
    // Several screenshots may name the same frame. One that fails marks the status, and the run
    // goes on to the others.
    for (const auto& s : options_.screenshots)
      if (s.frame == k && !saveScreenshot(frame, s.path, err)) status = 1;
  }
  return status;
}

bool HeadlessRunner::saveScreenshot(const rt::BitmapData& frame, const std::string& path,
                                    std::ostream& err) {
  const auto png = PngImage::encode(frame);
  const std::string problem =
      png ? OutputFile::writeAll(path, *png) : "the picture cannot be encoded";
  if (problem.empty()) return true;
  err << "varnholt-headless: cannot write the screenshot " << path << ": " << problem << "\n";
  return false;
}

// Goes through all the outputs even after one has failed, so each failure gets its own line. Those
// not asked for are null and skipped.
bool HeadlessRunner::closeOutputs(std::ostream& err) {
  bool ok = true;
  if (log_ && !log_->close()) {
    err << "varnholt-headless: cannot write the log " << options_.logPath << ": " << log_->error()
        << "\n";
    ok = false;
  }
  if (video_ && !video_->finish()) ok = false;
  if (audio_ && !audio_->close()) {
    err << "varnholt-headless: cannot write the audio " << options_.audioOut << "\n";
    ok = false;
  }
  return ok;
}

// On Linux ru_maxrss is in kilobytes. It is the peak of the whole process, loading included, while
// "frames" counts only the frames that were timed.
void HeadlessRunner::report(std::ostream& out) const {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  out << "frames " << contentMs_.size() << "\n";
  reportTimes(out, "content", contentMs_);
  reportTimes(out, "draw", drawMs_);
  out << "peak_rss_kb " << usage.ru_maxrss << "\n";
}

}  // namespace headless
