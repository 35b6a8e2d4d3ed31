/*
 * Holds the playing channels and decides by the clock when each is over. A channel enters the list
 * in start() and leaves it through update(), stopping(), stopAll() or the destructor. The output
 * is brought up to the clock before voices are started, stopped or finished in those calls, except
 * in the destructor. Channels point back to the mixer, so the destructor ends them and clears that
 * pointer.
 */
#include "runtime/sound/SoundMixer.h"

#include <algorithm>
#include <utility>

#include "runtime/sound/DecodedSound.h"

namespace rt {

SoundMixer::SoundMixer(std::shared_ptr<const Clock> clock, std::unique_ptr<SoundOutput> output)
    : clock_(std::move(clock)), output_(std::move(output)) {
  if (!output_) output_ = std::make_unique<SilentSoundOutput>();
  makeCurrent();
}

SoundMixer::~SoundMixer() {
  // Channels may outlive the mixer in the content's hands; their voices may not outlive
  // the output.
  for (auto& ch : channels_) {
    // position() needs the mixer's clock, so the channel is ended, and its position stored, before
    // the pointer is cleared.
    ch->end(ch->position(), false);
    ch->mixer_ = nullptr;
  }
  channels_.clear();
  // Another mixer may have become current since; it is left in place.
  if (currentMixer == this) currentMixer = nullptr;
}

SoundMixer* SoundMixer::current() {
  return currentMixer;
}

void SoundMixer::syncOutput() {
  output_->advanceTo(nowMs());
}

std::shared_ptr<SoundChannel> SoundMixer::start(std::shared_ptr<const PcmData> pcm,
                                                double startTime, double length, int loops,
                                                const SoundTransform& transform) {
  syncOutput();
  SoundOutput::Request request{pcm, SoundChannel::frameAt(*pcm, startTime), std::max(1, loops),
                               transform.leftGain(), transform.rightGain()};
  auto voice = output_->start(request);
  // No channel exists yet at this point, so a refused voice leaves nothing to undo.
  if (!voice) return nullptr;
  auto channel = std::make_shared<SoundChannel>(SoundChannel::Start{
      this, std::move(pcm), startTime, length, loops, nowMs(), transform, std::move(voice)});
  channels_.push_back(channel);
  return channel;
}

std::shared_ptr<SoundChannel> SoundMixer::stopping(SoundChannel& channel) {
  syncOutput();
  auto it = std::find_if(channels_.begin(), channels_.end(),
                         [&](const auto& c) { return c.get() == &channel; });
  if (it == channels_.end()) return nullptr;
  // The reference is moved out before the erase, so the channel survives until its caller has
  // ended it.
  auto kept = std::move(*it);
  channels_.erase(it);
  return kept;
}

void SoundMixer::stopAll() {
  syncOutput();
  // The list is emptied first, so the loop runs over a separate vector that changes to channels_
  // cannot disturb.
  for (auto& ch : std::exchange(channels_, {})) ch->end(ch->position(), false);
}

void SoundMixer::prefetch(const Movie& movie) {
  prefetched_.clear();
  for (const auto& [id, asset] : movie.sounds) prefetched_.push_back(DecodedSound::of(asset));
}

void SoundMixer::update() {
  syncOutput();
  const int64_t now = nowMs();
  std::vector<std::shared_ptr<SoundChannel>> done;
  for (const auto& ch : channels_)
    if (double(now) >= ch->endMs()) done.push_back(ch);
  if (done.empty()) return;
  // Events go out in order of end time; channels that end at the same moment keep their start
  // order.
  std::stable_sort(done.begin(), done.end(),
                   [](const auto& a, const auto& b) { return a->endMs() < b->endMs(); });
  // Every channel is over before any listener runs: a listener may start or stop others.
  for (const auto& ch : done) {
    std::erase(channels_, ch);
    // now may lie past the end, but positionAt() clamps it, so the final position is exactly the
    // end of the last repeat.
    ch->end(ch->positionAt(now), true);
  }
  // done holds a reference to each channel, which keeps it alive while its listeners run.
  for (const auto& ch : done) {
    Event complete(Event::SOUND_COMPLETE);
    ch->dispatchEvent(complete);
  }
}

}  // namespace rt
