// The portable shortest-digits printer against the standard library's, where it has one.

#include "runtime/values/ShortestDigits.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <clocale>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <version>

namespace rt {
namespace {

std::string scientific(const ShortestDigits& d) {
  return d.digits + "e" + std::to_string(d.n);
}

// Powers of two (where the gap below is half the gap above), the ends of the range, and
// numbers whose nearest short form does not read back.
TEST(ShortestDigits, TrickyValuesGiveTheShortestNearestDigits) {
  const struct {
    double v;
    const char* expected;
  } cases[] = {
      {1, "1e1"},
      {0.1, "1e0"},
      {0.1 + 0.2, "30000000000000004e0"},
      {1.0 / 3, "3333333333333333e0"},
      {123.456, "123456e3"},
      {1e23, "1e24"},
      {9007199254740992.0, "9007199254740992e16"},
      {std::numeric_limits<double>::max(), "17976931348623157e309"},
      {std::numeric_limits<double>::min(), "22250738585072014e-307"},
      {std::numeric_limits<double>::denorm_min(), "5e-323"},
      {std::numeric_limits<double>::epsilon(), "2220446049250313e-15"},
      {0x1p-20, "95367431640625e-6"},
      {0x1p-44, "5684341886080802e-13"},
      {0x1p54, "18014398509481984e17"},
      {0x1p-1022 * 3, "6675221575521604e-307"},
      {5e-324 * 3, "15e-322"},
      {2.9802322387695312e-8, "29802322387695312e-7"},
      {1e21, "1e22"},
      {999999999999999.9, "9999999999999999e15"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(scientific(shortestDigitsPortable(c.v)), c.expected) << c.expected;
    EXPECT_EQ(scientific(shortestDigits(c.v)), c.expected) << c.expected;
  }
}

#if defined(__cpp_lib_to_chars)
TEST(ShortestDigits, RandomBitPatternsMatchTheLibraryPrinter) {
  std::mt19937_64 bits(17);
  for (int i = 0; i < 20000; ++i) {
    // Small exponents come up as often as large ones: every finite positive pattern.
    const double v = std::bit_cast<double>(bits() & 0x7FEFFFFFFFFFFFFFull);
    if (v == 0) continue;
    EXPECT_EQ(scientific(shortestDigitsPortable(v)), scientific(shortestDigits(v))) << v;
  }
}
#endif

// Qt applications take the user's locale, whose decimal point may be a comma.
TEST(ShortestDigits, ALocaleWithACommaChangesNothing) {
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no German locale";
  const std::string digits = scientific(shortestDigitsPortable(2.5));
  std::setlocale(LC_NUMERIC, before.c_str());
  EXPECT_EQ(digits, "25e1");
}

}  // namespace
}  // namespace rt
