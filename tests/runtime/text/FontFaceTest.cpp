#include "runtime/text/FontFace.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "TextTestSupport.h"
#include "runtime/text/FontLibrary.h"

namespace rt {
namespace {

std::shared_ptr<FontFace> gameFace(const std::string& file) {
  return FontFace::fromFile(std::string(VARNHOLT_SOURCE_DIR) + "/assets/fonts/" + file);
}

// The game's faces are pixel designs on an 8-pixel em: at size 8 their metrics and
// advances are whole pixels and every glyph lands on the grid as drawn.
TEST(FontFace, GameFacesMeasureInWholePixelsAtSizeEight) {
  struct Case {
    const char* file;
    const char* family;
    double ascent, descent;
  };
  for (const Case& c : {Case{"system.ttf", "system", 8, 2}, Case{"head.ttf", "HEAD", 6, 2},
                        Case{"main.ttf", "MAIN", 9, 2}}) {
    auto face = gameFace(c.file);
    ASSERT_TRUE(face) << c.file;
    EXPECT_EQ(face->family(), c.family);
    const FontFace::Metrics m = face->metrics(8);
    EXPECT_EQ(m.ascent, c.ascent) << c.file;
    EXPECT_EQ(m.descent, c.descent) << c.file;
    const Glyph& h = face->glyph(face->glyphIndex(U'H'), 8, {});
    EXPECT_EQ(h.top, h.rows) << c.file << ": H stands on the baseline";
    EXPECT_GT(h.advance, h.width) << c.file;
  }
  // Sizes between whole pixels of the design keep the unrounded extent.
  EXPECT_EQ(gameFace("main.ttf")->metrics(12).ascent, 13.5);
}

TEST(FontFace, GlyphsAreOneBitAndCachedPerSize) {
  auto face =
      FontFace::fromBytes(test::readFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
  ASSERT_TRUE(face);
  const uint32_t o = face->glyphIndex(U'o');
  const Glyph& small = face->glyph(o, 12, {});
  const Glyph& large = face->glyph(o, 24, {});
  EXPECT_GT(large.rows, small.rows);
  EXPECT_EQ(&face->glyph(o, 12, {}), &small);
  EXPECT_TRUE(std::all_of(large.ink.begin(), large.ink.end(), [](uint8_t v) { return v <= 1; }));
  EXPECT_EQ(face->glyphIndex(U'\U0010FFFD'), 0u);  // no such glyph: the missing-glyph shape
  const Glyph& bold = face->glyph(o, 24, {true, false});
  EXPECT_GT(std::count(bold.ink.begin(), bold.ink.end(), 1),
            std::count(large.ink.begin(), large.ink.end(), 1));
}

TEST(FontFace, UnreadableInputGivesNoFace) {
  EXPECT_FALSE(FontFace::fromBytes(nullptr));
  EXPECT_FALSE(FontFace::fromBytes(std::make_shared<const std::vector<uint8_t>>(64, 0)));
  EXPECT_FALSE(FontFace::fromFile("/nonexistent/font.ttf"));
  // A font file cut short is refused, not read past its end.
  auto whole = test::readFile(std::string(VARNHOLT_SOURCE_DIR) + "/assets/fonts/head.ttf");
  auto cut = std::make_shared<const std::vector<uint8_t>>(whole->begin(), whole->begin() + 200);
  EXPECT_FALSE(FontFace::fromBytes(cut));
}

TEST(FontFace, DeviceFacesComeFromTheDejaVuFiles) {
  const auto typewriter = FontLibrary::device(FontLibrary::Device::Typewriter, {});
  ASSERT_TRUE(typewriter.face);
  EXPECT_EQ(typewriter.face->family(), "DejaVu Sans Mono");
  EXPECT_EQ(FontLibrary::device(FontLibrary::deviceKind("Courier New"), {}).face, typewriter.face);
  const auto bold = FontLibrary::device(FontLibrary::Device::Typewriter, {true, false});
  ASSERT_TRUE(bold.face);
  EXPECT_NE(bold.face, typewriter.face);  // its own file, nothing to make up
  EXPECT_FALSE(bold.synthesised.bold);
}

}  // namespace
}  // namespace rt
