#include <gtest/gtest.h>

#include <vector>

#include "runtime/sound/PcmData.h"
#include "web/CaptureSoundOutput.h"
#include "web/DomKeyCodes.h"

namespace {

TEST(WebDomKeyCodes, ClassicCodesForPhysicalKeys) {
  const struct {
    const char* code;
    uint32_t want;
  } cases[] = {{"KeyA", 65},       {"KeyZ", 90},     {"Digit0", 48},     {"Digit9", 57},
               {"Numpad0", 96},    {"Numpad9", 105}, {"NumpadAdd", 107}, {"NumpadSubtract", 109},
               {"F1", 112},        {"F11", 122},     {"F12", 123},       {"Backquote", 192},
               {"Backslash", 220}, {"Minus", 189},   {"Equal", 187},     {"ShiftRight", 16},
               {"Space", 32},      {"Tab", 9},       {"F13", 0},         {"F0", 0},
               {"Fn", 0},          {"KeyAB", 0},     {"Key", 0},         {"", 0},
               {"Numpad10", 0}};
  for (const auto& c : cases) EXPECT_EQ(web::DomKeyCodes::keyCode(c.code), c.want) << c.code;
}

TEST(WebDomKeyCodes, CharacterCodesOfTypedKeys) {
  EXPECT_EQ(web::DomKeyCodes::charCode("a"), 97u);
  EXPECT_EQ(web::DomKeyCodes::charCode("`"), 96u);
  EXPECT_EQ(web::DomKeyCodes::charCode("\xC3\xA9"), 0xE9u);        // é
  EXPECT_EQ(web::DomKeyCodes::charCode("\xE2\x82\xAC"), 0x20ACu);  // €
  EXPECT_EQ(web::DomKeyCodes::charCode("Enter"), 13u);
  EXPECT_EQ(web::DomKeyCodes::charCode("Shift"), 0u);
  EXPECT_EQ(web::DomKeyCodes::charCode("\xC3"), 0u);  // a cut sequence
}

struct Captured {
  std::vector<int16_t> samples;
  web::CaptureSoundOutput output{[this](const int16_t* s, size_t frames) {
    samples.insert(samples.end(), s, s + 2 * frames);
  }};
};

std::shared_ptr<rt::PcmData> constantMono(int frames, int16_t value) {
  auto pcm = std::make_shared<rt::PcmData>();
  pcm->samples.assign(size_t(frames), value);
  return pcm;
}

TEST(WebCaptureSoundOutput, RepeatsAtTheirGainsAndEndOnTheirLastFrame) {
  Captured c;
  auto voice = c.output.start({constantMono(441, 16384), 0, 2, 1.0, 0.5});
  c.output.advanceTo(30);  // 1323 frames: two repeats of 441, then silence
  ASSERT_EQ(c.samples.size(), 2u * 1323u);
  EXPECT_EQ(c.samples[0], 16384);
  EXPECT_EQ(c.samples[1], 8192);
  EXPECT_EQ(c.samples[2 * 881], 16384);
  EXPECT_EQ(c.samples[2 * 882], 0);
  EXPECT_EQ(c.samples[2 * 1322 + 1], 0);
}

TEST(WebCaptureSoundOutput, AStoppedVoiceFallsSilentAndMixesAddUp) {
  Captured c;
  auto a = c.output.start({constantMono(44100, 10000), 0, 1, 1.0, 1.0});
  auto b = c.output.start({constantMono(44100, 30000), 0, 1, 1.0, 1.0});
  c.output.advanceTo(10);
  EXPECT_EQ(c.samples[0], 32767);  // clipped, as the desktop's mix
  b.reset();
  a->setGains(0.5, 0);
  c.output.advanceTo(20);
  EXPECT_EQ(c.samples[2 * 441], 5000);
  EXPECT_EQ(c.samples[2 * 441 + 1], 0);
  a.reset();
  c.output.advanceTo(30);
  EXPECT_EQ(c.samples.back(), 0);
}

}  // namespace
