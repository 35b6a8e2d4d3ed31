/*
 * Checks which bytes FontLibrary takes as fonts, given directly or found by a Player in a movie it
 * loads. The movie is built in memory and names FontMovieDocument as its document class, so that
 * class must be registered before loading. Families stay in the library between tests, so counts
 * are compared before and after instead of with fixed numbers.
 */
#include "runtime/text/FontLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "TextTestSupport.h"
#include "runtime/display/Sprite.h"
#include "runtime/player/Player.h"
#include "runtime/text/TextField.h"
#include "runtime/values/ClassRegistry.h"
#include "tools/pack/MovieWriter.h"

namespace rt {
namespace {

// A document class that shows one line in the family its movie embeds.
class FontMovieDocument : public Sprite {
 public:
  FontMovieDocument() {
    auto field = TextField::create();
    field->embedFonts = true;
    TextFormat format;
    format.font = "DejaVu Serif";
    format.color = 0x000000;
    field->setDefaultTextFormat(format);
    field->setText("Embedded");
    addChild(field);
  }
};

std::vector<uint8_t> movieWithFont(const std::vector<uint8_t>& font) {
  pack::MovieWriter writer(120, 40, 24, 0xFFFFFF);
  // Binary data that is no font, which loading must pass over without failing.
  writer.addSymbol(writer.addBinary({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}), "NotAFont");
  writer.addSymbol(writer.addBinary(font), "TextTest_serif");
  writer.setDocumentClass("textTest::FontMovieDocument");
  return writer.file();
}

TEST(FontLibrary, OnlyFontFilesAreAccepted) {
  EXPECT_FALSE(FontLibrary::addFont(nullptr));
  EXPECT_FALSE(FontLibrary::addFont(std::make_shared<const std::vector<uint8_t>>(
      std::vector<uint8_t>{'P', 'K', 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})));
  // Starts like a TrueType file but is not one: accepted, then refused by the font reader
  // without harm, adding no family.
  const size_t families = FontLibrary::families().size();
  std::vector<uint8_t> fake(64, 0);
  // The first four bytes become 0, 1, 0, 0, the TrueType signature; the rest stays zero.
  fake[1] = 1;
  EXPECT_TRUE(FontLibrary::addFont(std::make_shared<const std::vector<uint8_t>>(fake)));
  EXPECT_EQ(FontLibrary::families().size(), families);
  EXPECT_FALSE(FontLibrary::isEmbedded(""));
}

TEST(FontLibrary, PlayerRegistersTheMoviesFontsByFamily) {
  ClassRegistry::add<FontMovieDocument, DisplayObject>("textTest::FontMovieDocument");
  const auto font = test::readFile("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf");
  Player player(std::make_shared<VirtualClock>());
  ASSERT_TRUE(player.loadMovieBytes(movieWithFont(*font))) << player.error();
  // The family name comes from inside the font, not from the symbol "TextTest_serif", and its case
  // counts.
  EXPECT_TRUE(FontLibrary::isEmbedded("DejaVu Serif"));
  EXPECT_FALSE(FontLibrary::isEmbedded("dejavu serif"));
  // Loading it again adds nothing new.
  const size_t families = FontLibrary::families().size();
  ASSERT_TRUE(player.loadMovieBytes(movieWithFont(*font)));
  EXPECT_EQ(FontLibrary::families().size(), families);

  BitmapData frame(120, 40);
  player.render(frame);
  // The stage is white, so opaque black pixels can only come from the text.
  int dark = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 120; ++x) dark += frame.getPixel32(x, y) == 0xFF000000u;
  EXPECT_GT(dark, 20);
}

}  // namespace
}  // namespace rt
