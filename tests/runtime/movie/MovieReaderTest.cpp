/*
 * Checks that the movie reader gets back what the pack writer put into a file, and that it turns
 * down damaged or oversized files with a fitting error. Two tests read a good sample, compressed
 * and uncompressed. The rest is a table whose rows each build one bad file; a single parametrised
 * test reads it and looks for the row's fragment in the error text. The helpers work in layers,
 * tags into a body and the body behind an eight-byte header, so that a row can break one layer and
 * keep the others valid.
 */
#include <gtest/gtest.h>

#include <functional>

#include "runtime/movie/MovieReader.h"
#include "tools/pack/MovieWriter.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Holds one image, one sound and one binary. Each add call returns the id that addSymbol then ties
// to a name, and the reader's lookups go by that name.
pack::MovieWriter sampleMovie() {
  pack::MovieWriter w(900, 760, 24, 0xFFFFFF);
  const uint16_t img = w.addImage(2, 1, {0xFF112233, 0x80400000});
  w.addSymbol(img, "Assets_dot");
  const uint16_t snd = w.addSound(2, 44100, true, 1152, 1105, {0xFF, 0xFB, 0x90, 0x00});
  w.addSymbol(snd, "Assets_beep");
  const uint16_t bin = w.addBinary({'t', 't', 'f'});
  w.addSymbol(bin, "Assets_font");
  w.setDocumentClass("Game");
  return w;
}

// Stores the lowest byte first, so 0x01020304 becomes 04 03 02 01. The buffer must already reach
// to at + 4. The tests use it at offset 4, where the header keeps the file's length.
void put32(Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(v >> (8 * i));
}

TEST(MovieReader, ReadsWhatTheWriterWrote) {
  const rt::Movie m = rt::MovieReader::read(sampleMovie().file());
  EXPECT_EQ(m.version, 14);
  EXPECT_EQ(m.stageWidth, 900);
  EXPECT_EQ(m.stageHeight, 760);
  EXPECT_DOUBLE_EQ(m.frameRate, 24);
  EXPECT_EQ(m.frameCount, 1);
  EXPECT_EQ(m.backgroundColor, 0xFFFFFFu);
  EXPECT_EQ(m.fileAttributes, 0x08u);
  EXPECT_EQ(m.documentClass, "Game");

  const auto dot = m.image("Assets_dot");
  ASSERT_TRUE(dot);
  EXPECT_EQ(dot->width(), 2);
  EXPECT_EQ(dot->data()[0], 0xFF112233u);
  EXPECT_EQ(dot->data()[1], 0x80400000u);
  // Each request is a fresh copy: changing one leaves the library's picture alone.
  dot->setPixel32(0, 0, 0);
  EXPECT_EQ(m.image("Assets_dot")->data()[0], 0xFF112233u);

  const auto beep = m.sound("Assets_beep");
  ASSERT_TRUE(beep);
  EXPECT_EQ(beep->format, 2);
  EXPECT_EQ(beep->rate, 44100);
  EXPECT_TRUE(beep->stereo);
  EXPECT_EQ(beep->sampleCount, 1152u);
  EXPECT_EQ(beep->seekSamples, 1105);
  EXPECT_EQ(beep->data.size(), 4u);
  EXPECT_EQ(m.binary("Assets_font")->size(), 3u);
  // An unknown name gives a null picture, not an exception.
  EXPECT_EQ(m.image("Assets_missing"), nullptr);
}

TEST(MovieReader, ReadsUncompressedFilesToo) {
  EXPECT_EQ(rt::MovieReader::read(sampleMovie().file(false)).documentClass, "Game");
}

// One row of the table. The name becomes part of the test's name, so it must be unique and made of
// letters, digits or underscores. The file is built by a function, so that work waits until the
// row's test runs.
struct Malformed {
  const char* name;
  std::function<Bytes()> make;
  const char* message;  // a fragment the error must contain
};

class MalformedMovie : public testing::TestWithParam<Malformed> {};

TEST_P(MalformedMovie, IsRejectedWithAClearError) {
  // The file is built outside the try block, so an exception from building it cannot pass for the
  // reader's refusal.
  const Bytes file = GetParam().make();
  try {
    rt::MovieReader::read(file);
    FAIL() << "accepted a malformed file";
  } catch (const rt::MovieError& e) {
    // Only a fragment is compared, so the rest of the wording may change. An exception of another
    // type is not caught here and fails the test.
    EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
  }
}

// Puts a valid header before the body: the signature, whose first letter tells compressed from
// plain, the version and the length. The length counts the uncompressed body plus the 8 header
// bytes even when the body is compressed, so a 20-byte body declares 28.
Bytes withBody(const Bytes& body, bool compressed = true) {
  Bytes out = {uint8_t(compressed ? 'C' : 'F'), 'W', 'S', 14, 0, 0, 0, 0};
  put32(out, 4, uint32_t(body.size() + 8));
  const Bytes z = compressed ? pack::zlibCompress(body) : body;
  out.insert(out.end(), z.begin(), z.end());
  return out;
}

// A body whose tags are replaced by the given ones (no symbols, no end tag).
Bytes bodyWithTags(const Bytes& tags) {
  Bytes body = pack::MovieWriter(900, 760, 24, 0).body();
  // The 9 bytes hold for this stage only: 900 x 760 is 18000 x 15200 twips, which needs 16 signed
  // bits a field, and 5 + 4 x 16 = 69 bits round up to 9 bytes. Another size in the line above
  // could move the cut.
  body.resize(9 + 2 + 2);  // keep the frame size (9 bytes), the rate and the count
  body.insert(body.end(), tags.begin(), tags.end());
  return body;
}

// An image tag whose pixel data is `packed` as it stands.
Bytes imageTag(uint16_t id, int width, int height, const Bytes& packed) {
  // Id, width and height go low byte first, so 4096 is written as 0 and 16. Nothing compares the
  // size with the packed data, which lets a row declare more pixels than it supplies.
  Bytes img = {uint8_t(id),     uint8_t(id >> 8),    5, uint8_t(width), uint8_t(width >> 8),
               uint8_t(height), uint8_t(height >> 8)};
  img.insert(img.end(), packed.begin(), packed.end());
  Bytes tag;
  pack::appendTag(tag, 36, img);
  return tag;
}

// A 44100 Hz stereo MP3 sound tag declaring `frames` sample frames over `size` data bytes.
Bytes soundTag(uint16_t id, uint32_t frames, size_t size) {
  // The packed byte comes to 0x2F: format 2 in the high four bits, the rate code 3 in the next
  // two, and the sample size and stereo flags in the last two.
  Bytes s = {uint8_t(id), uint8_t(id >> 8), (2 << 4) | (3 << 2) | 3};
  for (int i = 0; i < 4; ++i) s.push_back(uint8_t(frames >> (8 * i)));
  s.resize(s.size() + 2 + size);  // SeekSamples 0, then the data
  Bytes tag;
  pack::appendTag(tag, 14, s);
  return tag;
}

// A body of no tags but the end one, whose frame size is written with 20-bit fields.
Bytes bodyWithStage(int width, int height) {
  std::vector<bool> bits;
  const auto push = [&](uint32_t v, int n) {
    for (int i = n - 1; i >= 0; --i) bits.push_back((v >> i) & 1);
  };
  // The frame size opens with a 5-bit field width, here 20, followed by four fields of that width,
  // highest bit first. That makes 85 bits, or 11 bytes with the last 3 bits left zero. A side of
  // 4096 pixels is 81920 twips, which fits easily.
  push(20, 5);
  for (int twips : {0, width * 20, 0, height * 20}) push(uint32_t(twips), 20);
  Bytes body((bits.size() + 7) / 8);
  for (size_t i = 0; i < bits.size(); ++i)
    if (bits[i]) body[i / 8] |= uint8_t(0x80 >> (i % 8));
  // The rate is a fixed-point number with its fraction byte first, so 0, 24 means 24 frames a
  // second; 1, 0 is a frame count of one.
  body.insert(body.end(), {0, 24, 1, 0});
  pack::appendTag(body, 0, {});
  return body;
}

// Adds the end tag that bodyWithTags leaves out, so a row fails for the tags it passes and not for
// a missing end.
Bytes withTags(const std::vector<Bytes>& tags) {
  Bytes all;
  for (const Bytes& t : tags) all.insert(all.end(), t.begin(), t.end());
  pack::appendTag(all, 0, {});
  return withBody(bodyWithTags(all));
}

// Several rows sit close to a limit. 4095 x 4095 is 16,769,025 pixels, within the limit, so that
// image must fail on its data, while 4096 x 4096 is one pixel over. Sound counts 4 bytes a frame:
// 67,200,000 frames make 268,800,000 bytes, just over the 268,435,456 of 256 MiB. 64,000,000
// frames make 256,000,000 and fit, until a 2048 x 2048 picture adds 16,777,216.
INSTANTIATE_TEST_SUITE_P(
    Table, MalformedMovie,
    testing::Values(
        Malformed{"TooShort",
                  [] {
                    return Bytes{'C', 'W', 'S'};
                  },
                  "too short"},
        Malformed{"WrongSignature",
                  [] {
                    Bytes f = sampleMovie().file();
                    f[0] = 'Z';
                    return f;
                  },
                  "signature"},
        Malformed{"DeclaredLengthTooLong",
                  [] {
                    Bytes f = sampleMovie().file();
                    // The true length is the body plus 8, so this declares one byte more than the
                    // stream yields. The next row declares one byte less.
                    put32(f, 4, uint32_t(sampleMovie().body().size() + 9));
                    return f;
                  },
                  "truncated"},
        Malformed{"DeclaredLengthTooShort",
                  [] {
                    Bytes f = sampleMovie().file();
                    put32(f, 4, uint32_t(sampleMovie().body().size() + 7));
                    return f;
                  },
                  "longer than declared"},
        Malformed{"ImplausibleLength",
                  [] {
                    Bytes f = sampleMovie().file();
                    // Almost 4 GiB. The expected message is about the number itself, not about a
                    // stream that ends too soon.
                    put32(f, 4, 0xFFFFFFF0u);
                    return f;
                  },
                  "not plausible"},
        Malformed{"TruncatedStream",
                  [] {
                    Bytes f = sampleMovie().file();
                    // The header stays whole and still declares the full length; only the
                    // compressed stream is cut.
                    f.resize(f.size() / 2);
                    return f;
                  },
                  "truncated"},
        Malformed{"CorruptStream",
                  [] {
                    Bytes f = sampleMovie().file();
                    // Starting at 12 spares the eight-byte header and the first four bytes of the
                    // stream, so the damage lies in the compressed data itself.
                    for (size_t i = 12; i < 40 && i < f.size(); ++i) f[i] ^= 0x5A;
                    return f;
                  },
                  "corrupt"},
        Malformed{"UncompressedLengthMismatch",
                  [] {
                    Bytes f = sampleMovie().file(false);
                    // One byte goes from the end while the header keeps the old length. With no
                    // compression the two can be compared directly.
                    f.pop_back();
                    return f;
                  },
                  "does not match"},
        Malformed{"TagPastTheEnd",
                  [] {
                    Bytes tags;
                    pack::appendTag(tags, 87, Bytes(100, 0));
                    // The tag still declares 100 bytes but 50 are left. withBody then computes the
                    // length from the shortened body, so only the tag is wrong.
                    tags.resize(tags.size() - 50);
                    return withBody(bodyWithTags(tags));
                  },
                  "runs past the end"},
        Malformed{"NoEndTag",
                  [] {
                    Bytes tags;
                    pack::appendTag(tags, 1, {});
                    return withBody(bodyWithTags(tags));
                  },
                  "without an end tag"},
        Malformed{"ShortImageData",
                  [] {
                    Bytes tags;
                    // 16 pixels of 4 bytes need 64 bytes.
                    Bytes img = {1, 0, 5, 4, 0, 4, 0};                    // id 1, 4 x 4 pixels ...
                    const Bytes z = pack::zlibCompress(Bytes(10, 0xFF));  // ... but 10 bytes
                    img.insert(img.end(), z.begin(), z.end());
                    pack::appendTag(tags, 36, img);
                    pack::appendTag(tags, 0, {});
                    return withBody(bodyWithTags(tags));
                  },
                  "image 1 is truncated"},
        Malformed{
            "HugeImageFromFewBytes",
            [] { return withTags({imageTag(1, 4095, 4095, pack::zlibCompress(Bytes(10, 0xFF)))}); },
            "image 1 is truncated"},
        Malformed{"ImageOverThePixelLimit",  // one more than 16,777,215
                  [] { return withTags({imageTag(1, 4096, 4096, Bytes(70000))}); },
                  "image 1 has an unusable size (4096 x 4096)"},
        Malformed{"ImageWiderThanASideMay",
                  [] { return withTags({imageTag(1, 8192, 1, Bytes(100))}); }, "unusable size"},
        Malformed{"StageOverThePixelLimit", [] { return withBody(bodyWithStage(4096, 4096)); },
                  "stage size is not usable"},
        Malformed{"SoundsPastTheDecodedBudget",
                  [] {
                    // 1.4 MB of MP3 may hold 67 million sample frames: 269 MB.
                    return withTags({soundTag(1, 48 * 1400000, 1400000)});
                  },
                  "sound 1 would take the decoded pictures and sounds past 256 MiB"},
        Malformed{"PictureAfterSoundsPastTheBudget",
                  [] {
                    // 256 MB of sound fits; a 16 MB picture more does not, and is
                    // refused before its (unreadable) data is looked at.
                    return withTags({soundTag(1, 64000000, 1400000),
                                     imageTag(2, 2048, 2048, Bytes(20000, 0xFF))});
                  },
                  "image 2 would take the decoded pictures and sounds past"},
        Malformed{"SoundLongerThanItsDataCanBe",
                  [] {
                    // 4 bytes of MP3 cannot make 3 million sample frames;
                    // 100 bytes of 16-bit stereo samples hold 25.
                    pack::MovieWriter mp3(900, 760, 24, 0);
                    // The symbol and the document class are filled in so that the sample count is
                    // the only thing wrong with the file.
                    mp3.addSymbol(mp3.addSound(2, 44100, true, 3000000, 0, Bytes(4)),
                                  "Assets_long");
                    mp3.setDocumentClass("Game");
                    return mp3.file();
                  },
                  "sound 1 declares more samples than its data holds"},
        Malformed{"LinearSoundLongerThanItsData",
                  [] {
                    pack::MovieWriter pcm(900, 760, 24, 0);
                    // Declares 1178 sample frames where 100 bytes at 4 bytes a frame hold 25.
                    pcm.addSymbol(pcm.addSound(3, 44100, true, 25 + 1153, 0, Bytes(100)),
                                  "Assets_long");
                    pcm.setDocumentClass("Game");
                    return pcm.file();
                  },
                  "declares more samples"},
        Malformed{"SymbolWithoutTag",
                  [] {
                    pack::MovieWriter w(900, 760, 24, 0);
                    // No tag defines id 7, and the error must name the symbol that points to it.
                    w.addSymbol(7, "Assets_ghost");
                    w.setDocumentClass("Game");
                    return w.file();
                  },
                  "Assets_ghost"},
        Malformed{"NoDocumentClass", [] { return pack::MovieWriter(900, 760, 24, 0).file(); },
                  "no document class"}),
    [](const testing::TestParamInfo<Malformed>& info) { return info.param.name; });

}  // namespace
