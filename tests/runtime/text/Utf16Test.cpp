/*
 * Checks conversion between UTF-8 and UTF-16 and the reading of single characters. Malformed input
 * gives replacement characters, one for each bad byte or lone surrogate. A cut sequence of two
 * bytes therefore yields two of them.
 */
#include "runtime/text/Utf16.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

TEST(Utf16, DecodesValidTextAndReplacesEachBadByte) {
  struct Case {
    const char* name;
    std::string utf8;
    std::u16string utf16;
  };
  const Case cases[] = {
      {"ascii", "Hi -", u"Hi -"},
      {"two and three bytes", "\xC3\xA4\xE2\x82\xAC", u"\u00E4\u20AC"},
      {"four bytes become a pair", "\xF0\x9F\x98\x80", u"\xD83D\xDE00"},
      {"stray continuation", "a\x80z", u"a\uFFFDz"},
      {"cut short at the end", "a\xE2\x82", u"a\uFFFD\uFFFD"},
      {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
      {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"past U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
  };
  for (const Case& c : cases) EXPECT_EQ(toUtf16(c.utf8), c.utf16) << c.name;
}

TEST(Utf16, RoundTripsAndReplacesUnpairedSurrogates) {
  const std::string text = "a\xC3\xA4\xF0\x9F\x98\x80z";
  EXPECT_EQ(toUtf8(toUtf16(text)), text);
  // Neither surrogate has its partner beside it, so each becomes EF BF BD, the UTF-8 form of
  // U+FFFD.
  EXPECT_EQ(toUtf8(u"x\xD83Dy\xDE00"), "x\xEF\xBF\xBDy\xEF\xBF\xBD");

  int units = 0;
  EXPECT_EQ(characterAt(u"\xD83D\xDE00!", 0, &units), U'\U0001F600');
  EXPECT_EQ(units, 2);
  EXPECT_EQ(characterAt(u"\xD83D", 0, &units), U'\uFFFD');
  EXPECT_EQ(units, 1);
}

}  // namespace
}  // namespace rt
