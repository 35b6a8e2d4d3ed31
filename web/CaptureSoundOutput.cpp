/*
 * Mixes voices in software against a count of output frames, not real time. start() places a voice
 * at the current count, advanceTo() renders up to a clock time and then drops voices that are
 * over, and render() sums them and calls the sink. Each handle shares its Playing record with the
 * mixer, so gains and stops take effect from the next render.
 */
#include "web/CaptureSoundOutput.h"

#include <algorithm>
#include <cmath>

namespace web {
namespace {

class CaptureVoice : public rt::SoundVoice {
 public:
  explicit CaptureVoice(std::shared_ptr<CaptureSoundOutput::Playing> playing)
      : playing_(std::move(playing)) {}
  // Dropping the handle silences the voice unless finish() came first; then it plays on to
  // endFrame.
  ~CaptureVoice() override {
    if (!finished_) playing_->stopped = true;
  }
  void setGains(double left, double right) override {
    playing_->request.left = left;
    playing_->request.right = right;
  }
  void finish() override { finished_ = true; }

 private:
  std::shared_ptr<CaptureSoundOutput::Playing> playing_;
  bool finished_ = false;
};

// Saturates instead of wrapping: 1.0 scales to 32768 and is held at 32767.
int16_t toShort(float x) {
  return int16_t(std::clamp(std::lrint(double(x) * 32768.0), -32768L, 32767L));
}

// Output frames one repeat of the request lasts, at the output's rate.
int64_t repeatFrames(const rt::SoundOutput::Request& r) {
  const int64_t frames = int64_t(r.pcm->frames()) - int64_t(r.from);
  // Rounded up, so one source frame at 48000 Hz still lasts one output frame, not none. A start at
  // or past the end gives 0.
  return std::max<int64_t>(0, (frames * CaptureSoundOutput::kRate + r.pcm->rate - 1) / r.pcm->rate);
}

}  // namespace

CaptureSoundOutput::CaptureSoundOutput(Sink sink) : sink_(std::move(sink)) {}

CaptureSoundOutput::~CaptureSoundOutput() = default;

std::unique_ptr<rt::SoundVoice> CaptureSoundOutput::start(const Request& request) {
  auto playing = std::make_shared<Playing>();
  playing->request = request;
  playing->startFrame = rendered_;
  playing->endFrame = rendered_ + int64_t(std::max(request.loops, 1)) * repeatFrames(request);
  playing_.push_back(playing);
  return std::make_unique<CaptureVoice>(std::move(playing));
}

void CaptureSoundOutput::advanceTo(int64_t ms) {
  // Taken from the total time so that truncation does not add up: four steps of 33 ms reach frame
  // 5821, not 4 × 1455 = 5820.
  const int64_t target = ms * kRate / 1000;
  if (target > rendered_) render(target - rendered_);
  std::erase_if(playing_, [this](const auto& p) { return p->stopped || p->endFrame <= rendered_; });
}

void CaptureSoundOutput::render(int64_t frames) {
  constexpr int64_t kChunk = 4096;
  for (int64_t done = 0; done < frames;) {
    const int64_t n = std::min(frames - done, kChunk);
    mix_.assign(size_t(2 * n), 0.0f);
    for (const auto& p : playing_) {
      if (p->stopped) continue;
      const Request& r = p->request;
      const int64_t repeat = repeatFrames(r);
      if (repeat == 0) continue;
      const int64_t first = std::max(rendered_, p->startFrame);
      const int64_t last = std::min(rendered_ + n, p->endFrame);
      for (int64_t f = first; f < last; ++f) {
        const int64_t out = (f - p->startFrame) % repeat;
        // Takes the nearest earlier source frame without interpolation: at 22050 Hz, output frames
        // 0 and 1 both read frame r.from.
        const auto in = uint32_t(int64_t(r.from) + out * r.pcm->rate / kRate);
        const size_t i = size_t(2 * (f - rendered_));
        mix_[i] += float(r.pcm->at(in, 0) / 32768.0 * r.left);
        mix_[i + 1] += float(r.pcm->at(in, 1) / 32768.0 * r.right);
      }
    }
    pcm_.resize(mix_.size());
    std::transform(mix_.begin(), mix_.end(), pcm_.begin(), toShort);
    if (sink_) sink_(pcm_.data(), size_t(n));
    rendered_ += n;
    done += n;
  }
}

}  // namespace web
