#include <gtest/gtest.h>

#include <algorithm>

#include "runtime/sound/DecodedSound.h"
#include "runtime/sound/Mp3Decoder.h"
#include "tools/pack/Mp3Info.h"

namespace {

std::string fixture(const std::string& name) {
  return std::string(VARNHOLT_SOURCE_DIR) + "/tests/runtime/sound/fixtures/" + name;
}

rt::SoundAsset assetOf(const pack::Mp3Info& info) {
  rt::SoundAsset a;
  a.format = 2;
  a.rate = info.rate;
  a.stereo = info.stereo;
  a.sampleCount = info.sampleCount;
  a.seekSamples = info.seekSamples;
  a.data = info.bytes;
  return a;
}

struct Mp3Case {
  const char* file;
  int rate;
  bool stereo;
  uint32_t sampleCount;  // frames the encoder was given (all decoded frames without a tag)
  uint16_t seekSamples;  // encoder delay + 529, 0 without a tag
};

class Mp3RoundTrip : public ::testing::TestWithParam<Mp3Case> {};

// What the packer writes into a sound tag, played back the way the runtime decodes it,
// gives exactly the encoded frames: nothing of the delays or the padding, nothing lost.
TEST_P(Mp3RoundTrip, PackedTagDecodesToTheEncodedFrames) {
  const Mp3Case c = GetParam();
  const pack::Mp3Info info = pack::Mp3Info::read(fixture(c.file));
  EXPECT_EQ(info.rate, c.rate);
  EXPECT_EQ(info.stereo, c.stereo);
  EXPECT_EQ(info.sampleCount, c.sampleCount);
  EXPECT_EQ(info.seekSamples, c.seekSamples);

  std::string problem;
  const rt::PcmData pcm = rt::DecodedSound::decode(assetOf(info), &problem);
  EXPECT_EQ(problem, "");
  EXPECT_EQ(pcm.frames(), c.sampleCount);
  EXPECT_EQ(pcm.channels, c.stereo ? 2 : 1);
  const auto gapless = rt::Mp3Decoder::decode(info.bytes.data(), info.bytes.size(), true);
  ASSERT_EQ(gapless.pcm.samples.size(), pcm.samples.size());
  EXPECT_TRUE(gapless.pcm.samples == pcm.samples) << "the frames differ from the gapless decoding";
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, Mp3RoundTrip,
    ::testing::Values(Mp3Case{"tone-stereo-44100.mp3", 44100, true, 4608, 576 + 529},
                      Mp3Case{"tone-mono-22050.mp3", 22050, false, 3000, 576 + 529},
                      Mp3Case{"tone-mono-22050-notag.mp3", 22050, false, 4608, 0}),
    [](const auto& info) {
      std::string name = info.param.file;
      name = name.substr(0, name.find('.'));
      std::replace(name.begin(), name.end(), '-', '_');
      return name;
    });

TEST(Mp3RoundTrip, TheDecodedToneIsTheEncodedOne) {
  // 0.4 × full scale sines of 440 Hz (left) and 660 Hz (right): the level survives the
  // encoding, so the frames kept are signal, not the silent delay.
  const pack::Mp3Info info = pack::Mp3Info::read(fixture("tone-stereo-44100.mp3"));
  const rt::PcmData pcm = rt::DecodedSound::decode(assetOf(info));
  int left = 0, right = 0;
  for (uint32_t f = 1000; f < 1100; ++f) {
    left = std::max(left, std::abs(int(pcm.at(f, 0))));
    right = std::max(right, std::abs(int(pcm.at(f, 1))));
  }
  EXPECT_NEAR(left, 0.4 * 32767, 0.05 * 32767);
  EXPECT_NEAR(right, 0.4 * 32767, 0.05 * 32767);
}

TEST(Mp3RoundTrip, AShortOrBrokenStreamPlaysAsSilenceOfTheTaggedLength) {
  const pack::Mp3Info info = pack::Mp3Info::read(fixture("tone-stereo-44100.mp3"));
  rt::SoundAsset longer = assetOf(info);
  longer.sampleCount += 500;
  std::string problem;
  rt::PcmData pcm = rt::DecodedSound::decode(longer, &problem);
  EXPECT_NE(problem, "");
  ASSERT_EQ(pcm.frames(), longer.sampleCount);
  EXPECT_EQ(pcm.at(longer.sampleCount - 1, 0), 0);

  rt::SoundAsset garbage = longer;
  garbage.data.assign(300, 0x55);
  problem.clear();
  pcm = rt::DecodedSound::decode(garbage, &problem);
  EXPECT_NE(problem, "");
  EXPECT_EQ(pcm.frames(), garbage.sampleCount);
}

TEST(Mp3RoundTrip, UnreadableFileIsReportedWithItsPath) {
  try {
    pack::Mp3Info::read(fixture("missing.mp3"));
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("missing.mp3"), std::string::npos);
  }
}

TEST(LinearSound, SixteenAndEightBitSamplesDecode) {
  rt::SoundAsset a;
  a.format = 3;
  a.rate = 11025;
  a.stereo = true;
  a.sixteenBit = true;
  a.sampleCount = 3;  // one frame more than the data holds: padded with silence
  a.data = {0x10, 0x27, 0xF0, 0xD8, 0xFF, 0x7F, 0x00, 0x80};
  rt::PcmData pcm = rt::DecodedSound::decode(a);
  EXPECT_EQ(pcm.rate, 11025);
  EXPECT_EQ(pcm.samples, (std::vector<int16_t>{10000, -10000, 32767, -32768, 0, 0}));

  a.stereo = false;
  a.sixteenBit = false;
  a.sampleCount = 3;
  a.data = {0x80, 0xFF, 0x00};
  pcm = rt::DecodedSound::decode(a);
  EXPECT_EQ(pcm.samples, (std::vector<int16_t>{0, 127 << 8, -128 << 8}));
}

}  // namespace

TEST(Mp3Decoder, StopsAtTheFramesAskedFor) {
  // A stream of many tiny frames must not decode past the length its tag declares.
  const pack::Mp3Info info = pack::Mp3Info::read(fixture("tone-stereo-44100.mp3"));
  const auto whole = rt::Mp3Decoder::decode(info.bytes.data(), info.bytes.size(), false);
  const auto cut = rt::Mp3Decoder::decode(info.bytes.data(), info.bytes.size(), false, 1500);
  ASSERT_GT(whole.pcm.frames(), 1500u);
  EXPECT_EQ(cut.pcm.frames(), 1500u);
  EXPECT_TRUE(
      std::equal(cut.pcm.samples.begin(), cut.pcm.samples.end(), whole.pcm.samples.begin()));
}
