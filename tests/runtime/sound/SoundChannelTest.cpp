#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <deque>
#include <limits>

#include "runtime/events/Broadcast.h"
#include "runtime/player/Player.h"
#include "runtime/sound/DecodedSound.h"
#include "runtime/sound/LoopbackSoundOutput.h"
#include "runtime/sound/Sound.h"
#include "runtime/sound/SoundMixer.h"

namespace {

constexpr int kRate = 44100;

// A linear (format 3) sound holding exactly the given samples.
std::shared_ptr<const rt::SoundAsset> linear(const std::vector<int16_t>& samples,
                                             bool stereo = false, int rate = kRate) {
  auto a = std::make_shared<rt::SoundAsset>();
  a->format = 3;
  a->rate = rate;
  a->stereo = stereo;
  a->sampleCount = uint32_t(samples.size() / (stereo ? 2 : 1));
  for (int16_t s : samples) {
    a->data.push_back(uint8_t(uint16_t(s) & 0xFF));
    a->data.push_back(uint8_t(uint16_t(s) >> 8));
  }
  return a;
}

// 100 ms whose frame i holds 7 × i: every frame is told apart by its value.
std::vector<int16_t> ramp() {
  std::vector<int16_t> v(4410);
  for (size_t i = 0; i < v.size(); ++i) v[i] = int16_t(7 * i);
  return v;
}

// A mixer on the loopback device and a virtual clock, capturing everything it mixes.
class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto out = rt::LoopbackSoundOutput::open([this](const int16_t* s, size_t frames) {
      captured.insert(captured.end(), s, s + 2 * frames);
    });
    ASSERT_TRUE(out) << "OpenAL Soft has no loopback device";
    mixer = std::make_unique<rt::SoundMixer>(clock, std::move(out));
  }

  // Display frames of 33 ms up to the given time, each updating the sound first.
  void runTo(int64_t ms) {
    while (clock->nowMs() < ms) {
      clock->advance(std::min<int64_t>(33, ms - clock->nowMs()));
      mixer->update();
    }
  }

  // Records the clock time of every completion of the channel.
  std::vector<int64_t>& countCompletions(rt::SoundChannel& channel) {
    auto& times = completions.emplace_back();
    channel.addEventListener(rt::Event::SOUND_COMPLETE, [this, &times](rt::Event& e) {
      EXPECT_EQ(e.type(), rt::Event::SOUND_COMPLETE);
      times.push_back(clock->nowMs());
    });
    return times;
  }

  int16_t left(size_t frame) const { return captured.at(2 * frame); }
  int16_t right(size_t frame) const { return captured.at(2 * frame + 1); }
  bool silentFrom(size_t frame) const {
    for (size_t i = 2 * frame; i < captured.size(); ++i)
      if (captured[i] != 0) return false;
    return true;
  }

  std::shared_ptr<rt::VirtualClock> clock = std::make_shared<rt::VirtualClock>();
  std::vector<int16_t> captured;
  std::deque<std::vector<int64_t>> completions;
  std::unique_ptr<rt::SoundMixer> mixer;  // last: goes before what its sink writes to
};

TEST_F(SoundTest, OneShotCompletesOnceAfterItsLength) {
  rt::Sound sound(linear(ramp()));
  ASSERT_DOUBLE_EQ(sound.length(), 100.0);
  auto channel = sound.play();
  ASSERT_TRUE(channel);
  auto& done = countCompletions(*channel);
  runTo(99);
  EXPECT_TRUE(done.empty());
  EXPECT_TRUE(channel->playing());
  runTo(1000);
  EXPECT_EQ(done, (std::vector<int64_t>{132}));  // the first frame at or past 100 ms
  EXPECT_FALSE(channel->playing());
  EXPECT_DOUBLE_EQ(channel->position(), 100.0);
  EXPECT_EQ(mixer->channelCount(), 0u);
  // What was heard: the whole sound from the start, then nothing.
  for (size_t f = 0; f < 4410; f += 97) ASSERT_EQ(left(f), 7 * int(f)) << "frame " << f;
  EXPECT_EQ(right(4409), 7 * 4409);
  EXPECT_TRUE(silentFrom(4410));
}

TEST_F(SoundTest, AClockJumpOfAMinuteRendersOnlyItsLastStretch) {
  rt::Sound sound(linear(ramp()));
  auto looped = sound.play(0, 1000);  // 100 s
  auto once = sound.play();           // over long before the end of the jump
  ASSERT_TRUE(looped && once);
  const int64_t jump = 60030;
  clock->set(jump);
  mixer->update();
  const int64_t stretch = rt::LoopbackSoundOutput::kMaxCatchUpFrames;
  ASSERT_EQ(captured.size(), size_t(2 * stretch));
  // The loop is heard where it has got to; the one-shot ended unheard.
  const int64_t first = jump * kRate / 1000 - stretch;
  for (int64_t f = 0; f < stretch; f += 997)
    ASSERT_EQ(left(size_t(f)), 7 * int((first + f) % 4410)) << "frame " << f;
  EXPECT_EQ(right(size_t(stretch - 1)), 7 * int((first + stretch - 1) % 4410));
  EXPECT_FALSE(once->playing());
  EXPECT_TRUE(looped->playing());
}

TEST_F(SoundTest, StopSendsNoCompletionAndKeepsThePosition) {
  rt::Sound sound(linear(ramp()));
  auto channel = sound.play();
  auto& done = countCompletions(*channel);
  runTo(66);
  channel->stop();
  EXPECT_DOUBLE_EQ(channel->position(), 66.0);
  runTo(1000);
  EXPECT_TRUE(done.empty());
  EXPECT_DOUBLE_EQ(channel->position(), 66.0);
  EXPECT_EQ(channel->leftPeak(), 0.0);
  const size_t stopped = 66 * 441 / 10;
  EXPECT_EQ(left(stopped - 1), 7 * int(stopped - 1));
  EXPECT_TRUE(silentFrom(stopped));
  channel->stop();  // a second stop changes nothing
  EXPECT_DOUBLE_EQ(channel->position(), 66.0);
}

TEST_F(SoundTest, LoopsRepeatFromTheStartTime) {
  rt::Sound sound(linear(ramp()));
  auto channel = sound.play(50, 3);
  ASSERT_TRUE(channel);
  auto& done = countCompletions(*channel);
  // The position counts on through the repeats.
  const std::vector<std::pair<int64_t, double>> positions = {
      {0, 50}, {10, 60}, {49, 99}, {60, 110}, {140, 190}};
  for (auto [at, expected] : positions) {
    runTo(at);
    EXPECT_DOUBLE_EQ(channel->position(), expected) << "at " << at << " ms";
  }
  runTo(1000);
  EXPECT_EQ(done, (std::vector<int64_t>{173}));  // frames at 140 and 173
  EXPECT_DOUBLE_EQ(channel->position(), 200.0);
  // Three times frames 2205..4409, back to back, then nothing.
  for (size_t f = 0; f < 3 * 2205; ++f)
    ASSERT_EQ(left(f), 7 * int(2205 + f % 2205)) << "frame " << f;
  EXPECT_TRUE(silentFrom(3 * 2205));
}

TEST_F(SoundTest, LoopsFromTheStartRepeatTheWholeSound) {
  rt::Sound sound(linear(ramp()));
  auto channel = sound.play(0, 2);
  auto& done = countCompletions(*channel);
  runTo(1000);
  EXPECT_EQ(done, (std::vector<int64_t>{231}));
  for (size_t f = 0; f < 2 * 4410; f += 41) ASSERT_EQ(left(f), 7 * int(f % 4410)) << f;
  EXPECT_TRUE(silentFrom(2 * 4410));
}

TEST_F(SoundTest, PositionsAdvanceWithTheVirtualClock) {
  clock->set(1000);
  mixer->update();
  rt::Sound sound(linear(std::vector<int16_t>(kRate, 1000)));  // one second
  auto channel = sound.play(250);
  // The clock alone moves the position; update() only sends events and mixes.
  for (int64_t ms : {0, 1, 33, 400, 749}) {
    clock->set(1000 + ms);
    EXPECT_DOUBLE_EQ(channel->position(), 250.0 + double(ms)) << ms;
  }
  // The sound starts in the output exactly at the clock time it was started.
  clock->set(1100);
  mixer->update();
  // Starting inside the sound, it fades in over its first 64 frames against a click.
  EXPECT_EQ(left(kRate - 1), 0);
  EXPECT_GT(left(kRate + 20), 0);
  EXPECT_LT(left(kRate + 20), 1000);
  EXPECT_EQ(left(kRate + 64), 1000);
}

TEST_F(SoundTest, VolumeAndPanSetTheSpeakerLevels) {
  rt::Sound sound(linear(std::vector<int16_t>(kRate, 16384)));
  struct Case {
    double volume, pan;
    int left, right;
  };
  const Case cases[] = {{0, 0, 0, 0},           {1, 0, 16384, 16384}, {0.5, 0, 8192, 8192},
                        {1, -1, 16384, 0},      {1, 1, 0, 16384},     {1, 0.5, 8192, 16384},
                        {0.5, -0.5, 8192, 4096}};
  int64_t at = 0;
  for (const Case& c : cases) {
    auto channel = sound.play(0, 1, {c.volume, c.pan});
    EXPECT_NEAR(channel->leftPeak(), c.left / 32768.0, 1e-9);
    EXPECT_NEAR(channel->rightPeak(), c.right / 32768.0, 1e-9);
    const size_t first = captured.size() / 2;
    runTo(at += 33);
    channel->stop();
    for (size_t f = first; f < captured.size() / 2; ++f) {
      ASSERT_NEAR(left(f), c.left, 1) << "volume " << c.volume << " pan " << c.pan;
      ASSERT_NEAR(right(f), c.right, 1) << "volume " << c.volume << " pan " << c.pan;
    }
  }
}

TEST_F(SoundTest, ZeroVolumeMixesSilenceUntilTheTransformChanges) {
  rt::Sound sound(linear(std::vector<int16_t>(kRate, 12000)));
  auto channel = sound.play(0, 1, {0, 0});
  runTo(330);
  EXPECT_TRUE(silentFrom(0));
  EXPECT_EQ(channel->leftPeak(), 0.0);
  channel->setSoundTransform({1, 0});
  EXPECT_DOUBLE_EQ(channel->soundTransform().volume, 1.0);
  runTo(400);
  // Heard from the moment of the change; OpenAL ramps the gain over the next render, one
  // display frame here, against a click.
  const size_t change = 330 * 441 / 10;
  EXPECT_EQ(left(change - 1), 0);
  EXPECT_GT(left(change + 10), 0);
  EXPECT_EQ(left(change + 1500), 12000);
  EXPECT_EQ(right(change + 1500), 12000);
}

TEST_F(SoundTest, StartAtOrPastTheEndGivesNoChannel) {
  rt::Sound sound(linear(ramp()));
  for (double start : {100.0, 100.5, 1e9, std::numeric_limits<double>::infinity(),
                       std::numeric_limits<double>::quiet_NaN()})
    EXPECT_FALSE(sound.play(start)) << start;
  auto nearEnd = sound.play(99.9);
  ASSERT_TRUE(nearEnd);
  auto beforeStart = sound.play(-5);
  ASSERT_TRUE(beforeStart);
  EXPECT_DOUBLE_EQ(beforeStart->position(), 0.0);
}

TEST_F(SoundTest, CompletionComesFromUpdateOnlyAndMayStartAnotherSound) {
  rt::Sound sound(linear(ramp()));
  auto first = sound.play();
  std::shared_ptr<rt::SoundChannel> second;
  first->addEventListener(rt::Event::SOUND_COMPLETE, [&](rt::Event&) { second = sound.play(); });
  clock->set(500);  // long past the end, but no update yet: the frame is still running
  EXPECT_FALSE(second);
  EXPECT_DOUBLE_EQ(first->position(), 100.0);
  mixer->update();
  ASSERT_TRUE(second);
  EXPECT_TRUE(second->playing());
  EXPECT_DOUBLE_EQ(second->position(), 0.0);
  clock->set(550);
  mixer->update();
  EXPECT_EQ(left(500 * 441 / 10 - 1), 0);  // nothing between the two
  EXPECT_EQ(left(500 * 441 / 10 + 5), 35);
}

TEST_F(SoundTest, ChannelsStartedTogetherCompleteInTheOrderTheyEnd) {
  rt::Sound longer(linear(ramp()));
  rt::Sound shorter(linear(std::vector<int16_t>(441, 100)));  // 10 ms
  auto a = longer.play();
  auto b = shorter.play();
  std::vector<const rt::SoundChannel*> order;
  for (auto* c : {a.get(), b.get()})
    c->addEventListener(rt::Event::SOUND_COMPLETE, [&order, c](rt::Event&) { order.push_back(c); });
  clock->set(200);
  mixer->update();
  EXPECT_EQ(order, (std::vector<const rt::SoundChannel*>{b.get(), a.get()}));
}

TEST_F(SoundTest, StereoSoundKeepsItsSides) {
  std::vector<int16_t> frames;
  for (int i = 0; i < 4410; ++i) frames.insert(frames.end(), {16384, -8192});
  rt::Sound sound(linear(frames, true));
  auto channel = sound.play();
  EXPECT_NEAR(channel->leftPeak(), 0.5, 1e-9);
  EXPECT_NEAR(channel->rightPeak(), 0.25, 1e-9);
  runTo(50);
  EXPECT_EQ(left(100), 16384);
  EXPECT_EQ(right(100), -8192);
}

TEST_F(SoundTest, PeaksAreTheLoudestSamplesOfTheFramesAboutToPlay) {
  // One loud sample among quiet ones, at places in and just past the 1024 frames looked at,
  // from an even and an odd first frame, in either side of a stereo sound or in a mono one.
  struct Case {
    bool stereo;
    int startMs;     // 0: frame 0, 10: frame 441
    uint32_t after;  // frames after the first looked at
    int16_t loud;
    bool right;  // the loud sample's side, in stereo
  };
  const Case cases[] = {{false, 0, 0, -32768, false},    {false, 10, 1, 32767, false},
                        {false, 10, 7, -20000, false},   {false, 0, 1023, 12345, false},
                        {false, 10, 1024, 30000, false}, {true, 0, 8, -32768, true},
                        {true, 10, 3, 25000, false},     {true, 10, 1023, -9999, true},
                        {true, 0, 1024, 30000, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stereo " << c.stereo << " start " << c.startMs << " after "
                                    << c.after << " loud " << c.loud);
    const int sides = c.stereo ? 2 : 1;
    std::vector<int16_t> samples(size_t(3000 * sides), -100);
    const auto first = uint32_t(c.startMs * kRate / 1000);
    samples[size_t((first + c.after) * uint32_t(sides) + (c.stereo && c.right ? 1 : 0))] = c.loud;
    rt::Sound sound(linear(samples, c.stereo));
    auto channel = sound.play(c.startMs);
    const rt::SoundChannel::Peaks peaks = channel->peaks();
    const double quiet = 100 / 32768.0;
    const double loud = c.after < 1024 ? std::abs(int(c.loud)) / 32768.0 : quiet;
    EXPECT_DOUBLE_EQ(peaks.left, c.stereo && c.right ? quiet : loud);
    EXPECT_DOUBLE_EQ(peaks.right, c.stereo && !c.right ? quiet : loud);
    EXPECT_DOUBLE_EQ(channel->leftPeak(), peaks.left);
    channel->stop();
  }
}

TEST_F(SoundTest, SoundsOfOneAssetShareTheirDecoding) {
  auto asset = linear(ramp());
  EXPECT_EQ(rt::DecodedSound::of(asset), rt::DecodedSound::of(asset));
  EXPECT_EQ(rt::DecodedSound::of(asset)->pcm(), rt::DecodedSound::of(asset)->pcm());
  EXPECT_NE(rt::DecodedSound::of(asset), rt::DecodedSound::of(linear(ramp())));
}

TEST_F(SoundTest, AChannelNobodyHoldsPlaysOnUntilStopped) {
  rt::Sound sound(linear(ramp()));
  rt::SoundChannel* raw = sound.play().get();  // the mixer keeps it while it plays
  runTo(33);
  EXPECT_EQ(mixer->channelCount(), 1u);
  EXPECT_DOUBLE_EQ(raw->position(), 33.0);
  raw->stop();
  EXPECT_EQ(mixer->channelCount(), 0u);
}

TEST_F(SoundTest, ChannelOutlivingItsMixerIsInert) {
  rt::Sound sound(linear(ramp()));
  auto channel = sound.play();
  clock->set(40);
  mixer.reset();
  EXPECT_FALSE(channel->playing());
  EXPECT_DOUBLE_EQ(channel->position(), 40.0);
  channel->stop();
  channel->setSoundTransform({0.5, 0});
  EXPECT_FALSE(sound.play());  // no player, no sound
}

TEST(SilentSound, PositionsAndCompletionsStillFollowTheClock) {
  auto clock = std::make_shared<rt::VirtualClock>();
  rt::SoundMixer mixer(clock, std::make_unique<rt::SilentSoundOutput>());
  rt::Sound sound(linear(ramp()));
  auto channel = sound.play(20, 2);
  int done = 0;
  channel->addEventListener(rt::Event::SOUND_COMPLETE, [&](rt::Event&) { ++done; });
  clock->set(100);
  mixer.update();
  EXPECT_DOUBLE_EQ(channel->position(), 120.0);
  EXPECT_EQ(done, 0);
  clock->set(160);
  mixer.update();
  mixer.update();
  EXPECT_EQ(done, 1);
  EXPECT_DOUBLE_EQ(channel->position(), 180.0);
}

TEST(PlayerSound, CompletionArrivesBeforeTheFrameEvent) {
  auto clock = std::make_shared<rt::VirtualClock>();
  rt::Player player(clock);
  rt::Sound sound(linear(ramp()));
  auto channel = sound.play();
  ASSERT_TRUE(channel);
  std::vector<std::string> seen;
  channel->addEventListener(rt::Event::SOUND_COMPLETE,
                            [&](rt::Event& e) { seen.push_back(e.type()); });
  rt::EventDispatcher frameListener;
  frameListener.addEventListener(rt::Event::ENTER_FRAME,
                                 [&](rt::Event& e) { seen.push_back(e.type()); });
  clock->set(120);
  player.frame();
  EXPECT_EQ(seen, (std::vector<std::string>{rt::Event::SOUND_COMPLETE, rt::Event::ENTER_FRAME}));
}

}  // namespace

namespace {

// The player's own output: the sound device, here OpenAL Soft's null device when nothing
// opened OpenAL before, or silence on a machine without one. Either way the clock rules.
TEST(DeviceSound, PlaysOnTheDeviceOrSilentlyOnTheClock) {
  setenv("ALSOFT_DRIVERS", "null", 0);
  auto clock = std::make_shared<rt::VirtualClock>();
  rt::SoundMixer mixer(clock, rt::SoundOutput::forDevice());
  rt::Sound sound(linear(ramp()));
  auto once = sound.play();
  auto looped = sound.play(0, 3);
  ASSERT_TRUE(once && looped);
  int done = 0;
  for (auto* c : {once.get(), looped.get()})
    c->addEventListener(rt::Event::SOUND_COMPLETE, [&](rt::Event&) { ++done; });
  for (int64_t t = 33; t <= 400; t += 33) {
    clock->set(t);
    mixer.update();
  }
  EXPECT_EQ(done, 2);
  auto stopped = sound.play();
  stopped->stop();
  EXPECT_EQ(mixer.channelCount(), 0u);
}

}  // namespace
