#include "runtime/text/LineBreaker.h"

#include <gtest/gtest.h>

#include <string>

namespace rt {
namespace {

// Every character 10 pixels wide: a line of width 50 holds five.
std::vector<std::string> lines(const std::u16string& text, double maxWidth, bool wrap = true) {
  std::vector<double> pen(text.size() + 1);
  for (size_t i = 0; i < pen.size(); ++i) pen[i] = 10.0 * double(i);
  std::vector<std::string> out;
  for (const LineSpan& s : breakLines(text, pen, maxWidth, wrap)) {
    std::string line(text.begin() + s.begin, text.begin() + s.end);
    // Show the part that is measured in brackets when trailing spaces are dropped.
    if (s.visibleEnd != s.end) line = "[" + line.substr(0, size_t(s.visibleEnd - s.begin)) + "]";
    out.push_back(line);
  }
  return out;
}

struct Case {
  const char16_t* text;
  double width;
  std::vector<std::string> expected;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << '"';
  for (const char16_t* p = c.text; *p != 0; ++p) *os << (*p < 128 ? char(*p) : '?');
  *os << "\" in " << c.width;
}

class LineBreakerCases : public testing::TestWithParam<Case> {};

TEST_P(LineBreakerCases, BreaksAsExpected) {
  const Case& c = GetParam();
  EXPECT_EQ(lines(c.text, c.width), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Rules, LineBreakerCases,
                         testing::Values(
                             // Everything fits, or the line is exactly full.
                             Case{u"abc de", 60, {"abc de"}}, Case{u"abcde", 50, {"abcde"}},
                             // Break after the run of spaces; the spaces take no room.
                             Case{u"abc  de", 40, {"[abc]", "de"}},
                             Case{u"abcd     efg", 40, {"[abcd]", "efg"}},
                             Case{u"ab cd ef gh", 50, {"[ab cd]", "ef gh"}},
                             // Break after '-', and the dash stays on the first line.
                             Case{u"abc-def", 50, {"abc-", "def"}},
                             Case{u"ab-cd-ef", 60, {"ab-cd-", "ef"}},
                             // A word longer than the line breaks at its last fitting character.
                             Case{u"abcdefghij", 40, {"abcd", "efgh", "ij"}},
                             Case{u"ab abcdefgh", 40, {"[ab]", "abcd", "efgh"}},
                             Case{u"abcdefg hi", 45, {"abcd", "[efg]", "hi"}},
                             // At least one character a line, however narrow.
                             Case{u"abc", 5, {"a", "b", "c"}}, Case{u"abc", -4, {"a", "b", "c"}},
                             // Trailing spaces at the end stay on the last line unmeasured.
                             Case{u"ab   ", 20, {"[ab]"}},
                             // An empty paragraph is one empty line.
                             Case{u"", 50, {""}}));

TEST(LineBreaker, WithoutWrapAParagraphIsOneLine) {
  EXPECT_EQ(lines(u"abc def ghi", 20, false), std::vector<std::string>{"abc def ghi"});
}

TEST(LineBreaker, NeverSplitsASurrogatePair) {
  // U+1F600 twice: each is two UTF-16 units of 10 pixels; 30 pixels fit one and a half.
  EXPECT_EQ(lines(u"\U0001F600\U0001F600", 30).size(), 2u);
  EXPECT_EQ(lines(u"\U0001F600\U0001F600", 5).size(), 2u);
}

}  // namespace
}  // namespace rt
