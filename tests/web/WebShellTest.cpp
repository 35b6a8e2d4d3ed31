/*
 * Checks the web shell's parts without a browser: key codes, the sound mix, the file picker's
 * requests and the record carried in a link. The key and link tests feed tables of inputs to
 * static functions and compare what comes back. Captured and Picking stand in for the page: their
 * callbacks append to their own vectors, which the tests read after each call. Those callbacks
 * hold the address of their struct, so neither may be copied or moved once made.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/sound/PcmData.h"
#include "runtime/values/PackedText.h"
#include "web/CaptureSoundOutput.h"
#include "web/DomKeyCodes.h"
#include "web/RecordLink.h"
#include "web/WebFileDialogs.h"

namespace {

// A code name must match in full: "KeyAB", "Numpad10" and the bare "Key" give 0, as does the empty
// name, so 0 means that no key code is known.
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

// A typed character arrives as UTF-8: C3 A9 gives 3 × 64 + 0x29 = 0xE9. Named keys give 0 unless
// they type something, as Enter does, and a typed U+FFFD must stay distinct from a sequence that
// fails to decode, which gives 0.
TEST(WebDomKeyCodes, CharacterCodesOfTypedKeys) {
  EXPECT_EQ(web::DomKeyCodes::charCode("a"), 97u);
  EXPECT_EQ(web::DomKeyCodes::charCode("`"), 96u);
  EXPECT_EQ(web::DomKeyCodes::charCode("\xC3\xA9"), 0xE9u);        // é
  EXPECT_EQ(web::DomKeyCodes::charCode("\xE2\x82\xAC"), 0x20ACu);  // €
  EXPECT_EQ(web::DomKeyCodes::charCode("Enter"), 13u);
  EXPECT_EQ(web::DomKeyCodes::charCode("Shift"), 0u);
  EXPECT_EQ(web::DomKeyCodes::charCode("\xC3"), 0u);               // a cut sequence
  EXPECT_EQ(web::DomKeyCodes::charCode("\xEF\xBF\xBD"), 0xFFFDu);  // typed U+FFFD
  EXPECT_EQ(web::DomKeyCodes::charCode("\xF0\x9F\x98\x80"), 0u);   // past the basic plane
}

// The vector comes before the output, so it exists before the callback can run and outlives the
// output. One frame is a left and a right sample, so frame n starts at samples[2 * n].
struct Captured {
  std::vector<int16_t> samples;
  web::CaptureSoundOutput output{[this](const int16_t* s, size_t frames) {
    samples.insert(samples.end(), s, s + 2 * frames);
  }};
};

// With one constant value, an output sample is just that value times the gain of its side,
// whichever frame is looked at.
std::shared_ptr<rt::PcmData> constantMono(int frames, int16_t value) {
  auto pcm = std::make_shared<rt::PcmData>();
  pcm->samples.assign(size_t(frames), value);
  return pcm;
}

// The two repeats cover frames 0 to 881, so 2 * 881 is the last left sample heard and 2 * 882 the
// first silent one. The right gain of 0.5 turns 16384 into 8192.
TEST(WebCaptureSoundOutput, RepeatsAtTheirGainsAndEndOnTheirLastFrame) {
  Captured c;
  // The handle has to be kept, since releasing it stops the voice.
  auto voice = c.output.start({constantMono(441, 16384), 0, 2, 1.0, 0.5});
  c.output.advanceTo(30);  // 1323 frames: two repeats of 441, then silence
  ASSERT_EQ(c.samples.size(), 2u * 1323u);
  EXPECT_EQ(c.samples[0], 16384);
  EXPECT_EQ(c.samples[1], 8192);
  EXPECT_EQ(c.samples[2 * 881], 16384);
  EXPECT_EQ(c.samples[2 * 882], 0);
  EXPECT_EQ(c.samples[2 * 1322 + 1], 0);
}

// The times given to advanceTo count from the start, not from the last call, so each step of 10 ms
// adds 441 frames. 10000 + 30000 passes the 16-bit limit and is held at 32767.
TEST(WebCaptureSoundOutput, AStoppedVoiceFallsSilentAndMixesAddUp) {
  Captured c;
  auto a = c.output.start({constantMono(44100, 10000), 0, 1, 1.0, 1.0});
  auto b = c.output.start({constantMono(44100, 30000), 0, 1, 1.0, 1.0});
  c.output.advanceTo(10);
  EXPECT_EQ(c.samples[0], 32767);  // clipped, as the desktop's mix
  b.reset();
  // New gains apply from the next frame mixed, frame 441: 10000 × 0.5 = 5000 on the left and
  // nothing on the right.
  a->setGains(0.5, 0);
  c.output.advanceTo(20);
  EXPECT_EQ(c.samples[2 * 441], 5000);
  EXPECT_EQ(c.samples[2 * 441 + 1], 0);
  a.reset();
  c.output.advanceTo(30);
  EXPECT_EQ(c.samples.back(), 0);
}

// The page's picker is recorded; its answers are given by the test.
struct Picking {
  std::vector<std::pair<int, std::string>> shown;
  std::vector<std::optional<std::string>> answers;
  // The second callback ignores its arguments because these tests only ask to open files.
  web::WebFileDialogs dialogs{
      [this](int request, const std::string& accept) { shown.emplace_back(request, accept); },
      [](const std::string&, const std::string&) {}};
  void ask() {
    dialogs.askOpen({{"Recording", "*.owr"}},
                    [this](std::optional<std::string> path) { answers.push_back(path); });
  }
};

TEST(WebFileDialogs, OneOpenOnePickedFile) {
  Picking p;
  p.ask();
  ASSERT_EQ(p.shown.size(), 1u);
  EXPECT_EQ(p.shown[0].second, ".owr");
  EXPECT_TRUE(p.answers.empty());  // the picker has not answered yet
  p.dialogs.picked(p.shown[0].first, "/picked/game.owr");
  p.dialogs.picked(p.shown[0].first, "/picked/again.owr");  // answered once only
  EXPECT_EQ(p.answers, (std::vector<std::optional<std::string>>{"/picked/game.owr"}));

  p.ask();
  p.dialogs.picked(p.shown[1].first, std::nullopt);
  EXPECT_EQ(p.answers.back(), std::nullopt);
  EXPECT_EQ(p.shown.size(), 2u);
}

// The second ask() answers the first with nullopt at once, so every caller hears back. An answer
// bearing the old request number is then dropped and leaves the waiting request open.
TEST(WebFileDialogs, ANewerRequestCancelsTheWaitingOneAndItsLateAnswer) {
  Picking p;
  p.ask();
  p.ask();
  EXPECT_EQ(p.answers, (std::vector<std::optional<std::string>>{std::nullopt}));
  p.dialogs.picked(p.shown[0].first, "/picked/old.owr");
  EXPECT_EQ(p.answers.size(), 1u);
  p.dialogs.picked(p.shown[1].first, "/picked/new.owr");
  EXPECT_EQ(p.answers.back(), "/picked/new.owr");
}

// Patterns from all filters join into one list without their stars; a filter that admits every
// file adds nothing, and an empty list restricts nothing.
TEST(WebFileDialogs, AcceptListsOfFilters) {
  const struct {
    std::vector<rt::FileFilter> filters;
    const char* want;
  } cases[] = {{{{"Recording", "*.owr"}}, ".owr"},
               {{{"Images", "*.jpg; *.png"}, {"Text", "*.txt"}}, ".jpg,.png,.txt"},
               {{{"All", "*"}, {"Any", "*.*"}}, ""},
               {{}, ""}};
  for (const auto& c : cases) EXPECT_EQ(web::WebFileDialogs::accept(c.filters), c.want) << c.want;
}

TEST(WebRecordLink, AddressesThatCarryARecordAndThoseThatDoNot) {
  const std::string record = "0.25\n3k65:2m\n4km231,140,1,0\n";
  const std::string packedRecord = "replay=" + rt::PackedText::pack(record);
  EXPECT_EQ(web::RecordLink::fragmentFor(record), packedRecord);
  // Packs the text correctly, so a row built with it can be refused only for what the text says.
  const auto packed = [](const std::string& text) {
    return "replay=" + rt::PackedText::pack(text);
  };
  const char* none = "";
  const char* foreign = "This link holds no gameplay record; the game starts as usual.";
  const char* damaged =
      "This link's gameplay record is damaged (cut short or changed); the game starts as usual.";
  const struct {
    std::string fragment;
    const char* error;
  } cases[] = {
      {"", none},
      {packedRecord, none},
      {packed("-1e+30\r\n12km1,2,0,0\r\n"), none},
      {"top", foreign},
      {"replay", foreign},
      {packed("hello\n3km1,1,0,0\n"), foreign},  // no seed
      {packed("0.25\n"), foreign},               // no step
      {packed("0.25\nk65:2m\n"), foreign},
      {packed("nan\n3km1,1,0,0\n"), foreign},
      {"replay=", damaged},
      {packedRecord.substr(0, packedRecord.size() - 3), damaged},
      {packedRecord + "AAAA", damaged},
  };
  // Text that unpacks but is no record is foreign, while a payload that does not unpack is
  // damaged. An empty fragment is neither: it gives no error and no record.
  for (const auto& c : cases) {
    const web::RecordLink::Reading reading = web::RecordLink::read(c.fragment);
    EXPECT_EQ(reading.error, c.error) << c.fragment;
    // This compares pointers, not text, so rows without an error must use the variable none
    // itself.
    EXPECT_EQ(reading.record.has_value(), c.error == none && !c.fragment.empty()) << c.fragment;
  }
  EXPECT_EQ(web::RecordLink::read(packedRecord).record, record);
}

}  // namespace
