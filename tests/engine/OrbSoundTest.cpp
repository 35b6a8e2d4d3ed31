/*
 * Plays a test tone through the global sound calls and checks each sound's state, its channel and
 * the mixed output. Time is moved on by frame(), in milliseconds; the tone lasts 1000 ms and a
 * step 16 ms, so frame(33) makes two steps. A sound and its channel are separate: play, resume and
 * a forced restart set a channel going, while pause, stop and the end silence it. A sound that no
 * longer exists can be recycled by a later play.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/OrbG.h"
#include "engine/OrbGroup.h"
#include "engine/OrbSound.h"
#include "tests/engine/EngineFixture.h"

namespace {

using OrbSoundTest = EngineFixture;

TEST_F(OrbSoundTest, EveryPlayInAStateGivesANewSoundAndASwitchFreesThemAll) {
  const auto first = OrbG::play("TestTone");
  frame(int64_t(kToneMs) + 100);  // the first has ended but still exists
  EXPECT_TRUE(first->exists);
  EXPECT_FALSE(first->active);
  const auto second = OrbG::play("TestTone");
  EXPECT_NE(first, second);
  EXPECT_TRUE(second->playing());

  OrbG::switchState(std::make_shared<ProbeState>());
  // The switch takes effect in this frame, so the checks on the freed sounds come after it.
  frame(33);
  EXPECT_FALSE(first->exists);
  EXPECT_FALSE(second->exists);
  EXPECT_FALSE(second->playing());
  EXPECT_EQ(OrbG::play("TestTone"), first);  // recycled
}

TEST_F(OrbSoundTest, PlayIsIgnoredWhilePlayingAndForceRestarts) {
  const auto sound = OrbG::play("TestTone");
  frame(200);
  // The channel's address tells a continued play from a new one: the plain play() must leave both
  // it and the position of 200 ms alone.
  const rt::SoundChannel* channel = sound->channel();
  sound->play();
  EXPECT_EQ(sound->channel(), channel);
  EXPECT_EQ(channel->position(), 200);
  sound->play(true);
  ASSERT_TRUE(sound->playing());
  // Read through the sound again, since a forced restart may have replaced the channel noted
  // above.
  EXPECT_EQ(sound->channel()->position(), 0);
  EXPECT_TRUE(sound->active);
}

TEST_F(OrbSoundTest, PauseAndResumeContinueFromThePosition) {
  struct Case {
    bool looped;
    int64_t playedMs;
    double resumeAt;
  };
  const Case cases[] = {
      {false, 300, 300},
      {true, 2500, 500},  // 2.5 lengths into the loop
      {false, 0, 1},      // a position of 0 becomes 1 ms
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.playedMs);
    const auto sound = OrbG::loadSound("TestTone", 1, c.looped, true);
    frame(c.playedMs);
    sound->pause();
    EXPECT_FALSE(sound->active);
    EXPECT_FALSE(sound->playing());
    // A looped position counts within the current pass: 2500 − 2 × 1000 = 500. The 1 ms for a
    // pause at the very start keeps it apart from 0, which a stopped sound reports.
    EXPECT_EQ(sound->pausedPosition(), c.resumeAt);
    sound->resume();
    ASSERT_TRUE(sound->playing());
    EXPECT_TRUE(sound->active);
    EXPECT_EQ(sound->channel()->position(), c.resumeAt);
    sound->stop();
  }
}

TEST_F(OrbSoundTest, AResumedLoopGoesOnLoopingFromTheStart) {
  const auto sound = OrbG::loadSound("TestTone", 1, true, true);
  frame(2500);
  sound->pause();
  sound->resume();
  frame(600);                     // past the end of the resumed pass
  ASSERT_TRUE(sound->playing());  // restarted from 0 when the completion arrived
  // Resumed at 500, the pass ends after 500 of the 600 ms. The next pass starts at 0, and the
  // other 100 ms are not made up.
  EXPECT_EQ(sound->channel()->position(), 0);
  frame(1500);
  EXPECT_TRUE(sound->playing());
}

TEST_F(OrbSoundTest, ASoundPausedWhileSilentWaitsForStop) {
  const auto sound = OrbG::loadSound("TestTone");
  sound->pause();
  // −1 marks a pause with nothing playing. Neither play() nor resume() gets the sound going from
  // there until stop() has been called.
  EXPECT_EQ(sound->pausedPosition(), -1);
  sound->play();
  sound->resume();
  EXPECT_FALSE(sound->playing());
  sound->stop();
  sound->play();
  EXPECT_TRUE(sound->playing());
}

TEST_F(OrbSoundTest, TheEndDestroysOnlyWhenAsked) {
  const auto kept = OrbG::play("TestTone");
  const auto dropped = OrbG::play("TestTone");
  dropped->autoDestroy = true;
  dropped->play(true);  // a restart does not destroy it
  EXPECT_TRUE(dropped->exists);
  frame(int64_t(kToneMs) + 100);
  EXPECT_TRUE(kept->exists);
  EXPECT_FALSE(kept->active);
  EXPECT_FALSE(dropped->exists);
  EXPECT_FALSE(dropped->transform().has_value());
}

TEST_F(OrbSoundTest, AppliedVolumeIsMuteTimesGlobalTimesOwnTimesFade) {
  OrbG::volume(0.5);
  const auto sound = OrbG::play("TestTone", 0.5);
  EXPECT_EQ(sound->transform()->volume, 0.25);
  EXPECT_EQ(sound->channel()->soundTransform().volume, 0.25);
  sound->fadeOut(0.064);  // four steps
  frame(33);              // two steps
  // This is the own volume times the global one, without the fade. After two of four steps the
  // fade is 0.5, so the channel gets 0.25 × 0.5 = 0.125.
  EXPECT_DOUBLE_EQ(sound->getActualVolume(), 0.25);
  EXPECT_DOUBLE_EQ(sound->channel()->soundTransform().volume, 0.125);
  frame(66);
  EXPECT_FALSE(sound->playing());
  EXPECT_EQ(sound->pausedPosition(), 0);  // stopped, not paused
  OrbG::mute = true;
  const auto quiet = OrbG::play("TestTone");
  EXPECT_EQ(quiet->channel()->soundTransform().volume, 0);
}

TEST_F(OrbSoundTest, AmplitudeIsThePeakOverTheAppliedVolume) {
  const auto sound = OrbG::play("TestTone");
  frame(33);
  // The global volume starts at 0.5, so the measured peak is half the tone's level and the
  // division brings it back.
  EXPECT_NEAR(sound->amplitude, double(kToneLevel) / 32768, 0.01);
  EXPECT_EQ(sound->amplitudeLeft, sound->amplitudeRight);
}

TEST_F(OrbSoundTest, LoadSoundWithoutASourceWarns) {
  EXPECT_EQ(OrbG::loadSound(), nullptr);
  const auto lines = logLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(),
            "WARNING: OrbG.loadSound() requires either\nan embedded sound or a URL to work.");
}

TEST_F(OrbSoundTest, DestroySoundsSparesSurvivorsUnlessForced) {
  const auto survivor = OrbG::play("TestTone");
  survivor->survive = true;
  const auto plain = OrbG::play("TestTone");
  OrbG::playMusic("TestTone");
  // Kept here because the forced call below empties the global.
  const auto music = OrbG::music;
  OrbG::destroySounds();
  EXPECT_TRUE(survivor->playing());
  EXPECT_FALSE(plain->exists);
  EXPECT_EQ(OrbG::music, music);
  EXPECT_TRUE(music->playing());
  OrbG::destroySounds(true);
  EXPECT_FALSE(survivor->exists);
  EXPECT_FALSE(survivor->playing());
  EXPECT_FALSE(music->playing());
  EXPECT_EQ(OrbG::music, nullptr);
}

TEST_F(OrbSoundTest, LosingFocusPausesAndRegainingResumes) {
  const auto sound = OrbG::play("TestTone");
  frame(300);
  player->deactivate();
  EXPECT_FALSE(sound->playing());
  frame(5000);
  player->activate();
  ASSERT_TRUE(sound->playing());
  // The 5000 ms without focus do not count: the sound goes on from 300.
  EXPECT_EQ(sound->channel()->position(), 300);
  // Resumed, it answers to the volume again.
  OrbG::mute = true;
  frame(33);
  EXPECT_EQ(sound->channel()->soundTransform().volume, 0);
}

TEST_F(OrbSoundTest, TheMuteKeySilencesTheMixWithinOneStep) {
  const auto loop = OrbG::loadSound("TestTone", 1, true, true);
  const auto once = OrbG::play("TestTone");
  frame(100);
  // The mix must be audible before the key, or the silence below would mean nothing.
  ASSERT_FALSE(silentFrom(capturedFrames() - 100));
  player->keyDown(48);
  player->keyUp(48);
  frame(33);
  const size_t muted = capturedFrames();
  frame(33);
  const size_t stepEnd = capturedFrames();
  frame(3000);
  // Many more frames must have been captured, so that the silence is found in real output and not
  // in an empty rest.
  EXPECT_GT(capturedFrames(), muted + 44100);
  // The change is heard from the step on, faded out over a moment against a click; the
  // next step's mix is silent.
  EXPECT_LT(std::abs(captured[2 * (muted + 16)]), std::abs(captured[2 * (muted - 1)]));
  // Samples are interleaved in pairs, so frame n starts at index 2n. Sixteen frames into the
  // change the tone is quieter but not yet gone; by 64 it is.
  EXPECT_NE(captured[2 * (muted + 16)], 0);
  EXPECT_TRUE(silentFrom(muted + 64));
  EXPECT_LT(muted + 64, stepEnd);
}

}  // namespace
