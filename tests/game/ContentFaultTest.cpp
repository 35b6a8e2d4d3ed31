// A damaged content file: the player says what is wrong on its stage and runs on, empty.

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/GameClasses.h"
#include "runtime/bitmap/BitmapData.h"
#include "runtime/player/Clock.h"
#include "runtime/player/Player.h"

namespace {

// Gives an empty vector if the packed content cannot be opened.
std::vector<uint8_t> realContent() {
  std::ifstream in(VARNHOLT_BIN_DIR "/VRNHT.swf", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

struct Damage {
  const char* what;
  std::vector<uint8_t> bytes;
};

// The order of the cases matters: the test takes the fourth, cut in half, to check that real
// content was read.
std::vector<Damage> damagedCopies() {
  const std::vector<uint8_t> good = realContent();
  auto cut = [&](size_t length) {
    return std::vector<uint8_t>(good.begin(), good.begin() + long(length));
  };
  auto flipped = [&](size_t at) {
    auto bytes = good;
    // XOR with a nonzero value changes the byte whatever it held.
    bytes[at] ^= 0x5A;
    return bytes;
  };
  auto longer = good;
  longer[4] += 1;  // declared one byte longer than its contents
  // The stream ends in a four-byte checksum, which is where size - 2 falls; byte 1 belongs to the
  // three-letter signature.
  return {{"empty", {}},
          {"header only", cut(8)},
          {"a few bytes of the stream", cut(100)},
          {"cut in half", cut(good.size() / 2)},
          {"last byte missing", cut(good.size() - 1)},
          {"damaged stream", flipped(good.size() / 3)},
          {"damaged checksum", flipped(good.size() - 2)},
          {"wrong declared length", longer},
          {"wrong signature", flipped(1)}};
}

// The content uncompressed, with every class name but the document's changed: a file the
// reader takes whole, in which the game finds none of its pictures, sounds or fonts.
std::vector<uint8_t> withMediaUnnamed() {
  const std::vector<uint8_t> packed = realContent();
  // Bytes 4 to 7 hold the length of the uncompressed file, low byte first and including the 8-byte
  // header, which is itself never compressed.
  uLongf length = packed[4] | packed[5] << 8 | packed[6] << 16 | uLongf(packed[7]) << 24;
  std::vector<uint8_t> file(length);
  std::copy(packed.begin(), packed.begin() + 8, file.begin());
  // Marks the body as uncompressed; the rest of the header stays valid because the length does not
  // change.
  file[0] = 'F';
  uLongf bodyLength = length - 8;
  if (uncompress(file.data() + 8, &bodyLength, packed.data() + 8, uLong(packed.size() - 8)) != Z_OK)
    return {};
  // The stage rectangle opens with 5 bits giving the size of its four fields and is padded to a
  // whole byte; frame rate and frame count take 4 bytes more. With 15-bit fields that is 65 bits,
  // so 9 bytes, and the tags start at 8 + 9 + 4 = 21.
  const int nbits = file[8] >> 3;
  size_t at = 8 + size_t(5 + 4 * nbits + 7) / 8 + 4;
  while (at + 2 <= file.size()) {
    // The upper ten bits are the tag's code and the lower six its length; a length of 0x3F means
    // that the real one follows in 4 bytes. 0x1300, for example, is code 76 with length 0.
    const int code = (file[at] | file[at + 1] << 8) >> 6;
    size_t size = (file[at] | file[at + 1] << 8) & 0x3F;
    at += 2;
    if (size == 0x3F) {
      size = file[at] | file[at + 1] << 8 | file[at + 2] << 16 | size_t(file[at + 3]) << 24;
      at += 4;
    }
    // Tag 76 binds ids to class names: a count, then for each entry a two-byte id and a name
    // ending in zero.
    if (code == 76) {
      const int count = file[at] | file[at + 1] << 8;
      size_t p = at + 2;
      for (int i = 0; i < count; ++i) {
        // Id 0 stands for the document class, whose name must stay for the movie to start.
        const bool document = file[p] == 0 && file[p + 1] == 0;
        p += 2;
        // Overwriting one letter in place keeps every length and offset in the file valid.
        if (!document) file[p] = '_';
        while (file[p] != 0) ++p;
        ++p;
      }
    }
    if (code == 0) break;
    at += size;
  }
  return file;
}

// Compares all 32 bits, so the background must be passed with its alpha.
bool showsSomethingOn(const rt::BitmapData& frame, uint32_t background) {
  for (int y = 0; y < frame.height(); ++y)
    for (int x = 0; x < frame.width(); ++x)
      if (frame.getPixel32(x, y) != background) return true;
  return false;
}

TEST(ContentFault, ADamagedFileShowsTheErrorOnTheStageAndRunsOn) {
  registerGameClasses();
  const std::vector<Damage> cases = damagedCopies();
  ASSERT_GT(cases[3].bytes.size(), 1000u) << "the packed content is missing";
  for (const Damage& c : cases) {
    SCOPED_TRACE(c.what);
    auto clock = std::make_shared<rt::VirtualClock>();
    rt::Player player(clock);
    EXPECT_FALSE(player.loadMovieBytes(c.bytes));
    // Searching backwards from position 0 can only match at the start, so this checks the prefix.
    EXPECT_EQ(player.error().rfind("Cannot play this movie: ", 0), 0u) << player.error();
    // Time passes only through advance(), and each frame gets a full click, so input is also
    // exercised after the failed load.
    for (int i = 0; i < 10; ++i) {
      clock->advance(33);
      player.mouseMove(400, 300);
      player.mouseDown();
      player.mouseUp();
      player.frame();
    }
    rt::BitmapData frame(player.stage().stageWidth(), player.stage().stageHeight(), false);
    player.render(frame);
    // The stage colour is combined with full alpha to match the pixels of the opaque frame.
    EXPECT_TRUE(showsSomethingOn(frame, 0xFF000000u | player.stage().color));
  }
}

TEST(ContentFault, ContentWithoutItsMediaPlaysWithoutThem) {
  registerGameClasses();
  const std::vector<uint8_t> bytes = withMediaUnnamed();
  ASSERT_FALSE(bytes.empty());
  auto clock = std::make_shared<rt::VirtualClock>();
  rt::Player player(clock);
  ASSERT_TRUE(player.loadMovieBytes(bytes)) << player.error();
  // 300 frames of 33 ms make 9.9 seconds of virtual time. The button goes down every 20 frames and
  // up two frames later, so each press is held across frames.
  for (int i = 0; i < 300; ++i) {
    clock->advance(33);
    if (i % 20 == 0) {
      player.mouseMove(810, 730);
      player.mouseDown();
    }
    if (i % 20 == 2) player.mouseUp();
    player.frame();
  }
  rt::BitmapData frame(player.stage().stageWidth(), player.stage().stageHeight(), false);
  player.render(frame);
}

}  // namespace
