#include <gtest/gtest.h>

#include <functional>

#include "runtime/movie/MovieReader.h"
#include "tools/pack/MovieWriter.h"

namespace {

using Bytes = std::vector<uint8_t>;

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
  EXPECT_EQ(m.image("Assets_missing"), nullptr);
}

TEST(MovieReader, ReadsUncompressedFilesToo) {
  EXPECT_EQ(rt::MovieReader::read(sampleMovie().file(false)).documentClass, "Game");
}

struct Malformed {
  const char* name;
  std::function<Bytes()> make;
  const char* message;  // a fragment the error must contain
};

class MalformedMovie : public testing::TestWithParam<Malformed> {};

TEST_P(MalformedMovie, IsRejectedWithAClearError) {
  const Bytes file = GetParam().make();
  try {
    rt::MovieReader::read(file);
    FAIL() << "accepted a malformed file";
  } catch (const rt::MovieError& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
  }
}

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
  body.resize(9 + 2 + 2);  // keep the frame size (9 bytes), the rate and the count
  body.insert(body.end(), tags.begin(), tags.end());
  return body;
}

INSTANTIATE_TEST_SUITE_P(
    Table, MalformedMovie,
    testing::Values(Malformed{"TooShort",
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
                                put32(f, 4, 0xFFFFFFF0u);
                                return f;
                              },
                              "not plausible"},
                    Malformed{"TruncatedStream",
                              [] {
                                Bytes f = sampleMovie().file();
                                f.resize(f.size() / 2);
                                return f;
                              },
                              "truncated"},
                    Malformed{"CorruptStream",
                              [] {
                                Bytes f = sampleMovie().file();
                                for (size_t i = 12; i < 40 && i < f.size(); ++i) f[i] ^= 0x5A;
                                return f;
                              },
                              "corrupt"},
                    Malformed{"UncompressedLengthMismatch",
                              [] {
                                Bytes f = sampleMovie().file(false);
                                f.pop_back();
                                return f;
                              },
                              "does not match"},
                    Malformed{"TagPastTheEnd",
                              [] {
                                Bytes tags;
                                pack::appendTag(tags, 87, Bytes(100, 0));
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
                                Bytes img = {1, 0, 5, 4, 0, 4, 0};  // id 1, 4 x 4 pixels ...
                                const Bytes z =
                                    pack::zlibCompress(Bytes(10, 0xFF));  // ... but 10 bytes
                                img.insert(img.end(), z.begin(), z.end());
                                pack::appendTag(tags, 36, img);
                                pack::appendTag(tags, 0, {});
                                return withBody(bodyWithTags(tags));
                              },
                              "image 1 is truncated"},
                    Malformed{"HugeImageFromFewBytes",
                              [] {
                                Bytes tags;
                                Bytes img = {1, 0, 5, 0xFF, 0x1F, 0xFF, 0x1F};  // 8191 x 8191
                                const Bytes z = pack::zlibCompress(Bytes(10, 0xFF));
                                img.insert(img.end(), z.begin(), z.end());
                                pack::appendTag(tags, 36, img);
                                pack::appendTag(tags, 0, {});
                                return withBody(bodyWithTags(tags));
                              },
                              "image 1 is truncated"},
                    Malformed{"SoundLongerThanItsDataCanBe",
                              [] {
                                // 4 bytes of MP3 cannot make 3 million sample frames;
                                // 100 bytes of 16-bit stereo samples hold 25.
                                pack::MovieWriter mp3(900, 760, 24, 0);
                                mp3.addSymbol(mp3.addSound(2, 44100, true, 3000000, 0, Bytes(4)),
                                              "Assets_long");
                                mp3.setDocumentClass("Game");
                                return mp3.file();
                              },
                              "sound 1 declares more samples than its data holds"},
                    Malformed{"LinearSoundLongerThanItsData",
                              [] {
                                pack::MovieWriter pcm(900, 760, 24, 0);
                                pcm.addSymbol(
                                    pcm.addSound(3, 44100, true, 25 + 1153, 0, Bytes(100)),
                                    "Assets_long");
                                pcm.setDocumentClass("Game");
                                return pcm.file();
                              },
                              "declares more samples"},
                    Malformed{"SymbolWithoutTag",
                              [] {
                                pack::MovieWriter w(900, 760, 24, 0);
                                w.addSymbol(7, "Assets_ghost");
                                w.setDocumentClass("Game");
                                return w.file();
                              },
                              "Assets_ghost"},
                    Malformed{"NoDocumentClass",
                              [] { return pack::MovieWriter(900, 760, 24, 0).file(); },
                              "no document class"}),
    [](const testing::TestParamInfo<Malformed>& info) { return info.param.name; });

}  // namespace
