#include "runtime/values/ShortestDigits.h"

#include <charconv>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <version>

namespace rt {
namespace {

// Whole digits and the exponent of the first one, as in d1.d2d3...e±x.
struct Scientific {
  std::string digits;
  int exponent = 0;
};

// v correctly rounded to `count` significant digits. The decimal point printed is the
// locale's, so only the digits and the exponent are read back.
Scientific rounded(double v, int count) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*e", count - 1, v);
  Scientific out;
  const char* p = buffer;
  for (; *p != 'e' && *p != '\0'; ++p)
    if (*p >= '0' && *p <= '9') out.digits += *p;
  if (*p == 'e') out.exponent = std::atoi(p + 1);
  return out;
}

double readBack(const Scientific& s) {
  // strtod reads the locale's decimal point, so that is the one written.
  const char* point = std::localeconv()->decimal_point;
  const std::string text =
      s.digits.substr(0, 1) + point + s.digits.substr(1) + "e" + std::to_string(s.exponent);
  return std::strtod(text.c_str(), nullptr);
}

// The next or previous number with as many digits.
Scientific neighbour(Scientific s, bool up) {
  const char from = up ? '9' : '0', to = up ? '0' : '9';
  size_t i = s.digits.size();
  while (i > 0 && s.digits[i - 1] == from) s.digits[--i] = to;
  if (i > 0) {
    s.digits[i - 1] = char(s.digits[i - 1] + (up ? 1 : -1));
    // 0999 (down from 1000) keeps its count of digits one place lower.
    if (!up && s.digits[0] == '0') {
      s.digits = s.digits.substr(1) + "9";
      --s.exponent;
    }
  } else if (up) {
    s.digits = "1" + std::string(s.digits.size() - 1, '0');
    ++s.exponent;
  }
  return s;
}

ShortestDigits fromScientific(const Scientific& s) {
  size_t k = s.digits.size();
  while (k > 1 && s.digits[k - 1] == '0') --k;
  return {s.digits.substr(0, k), s.exponent + 1};
}

}  // namespace

ShortestDigits shortestDigitsPortable(double v) {
  // The nearest number of each length is tried first; near a power of two the gap below v
  // is half the gap above, so the nearest may fall outside while the one on the far side
  // still reads back.
  for (int count = 1; count < 17; ++count) {
    const Scientific near = rounded(v, count);
    if (readBack(near) == v) return fromScientific(near);
    const Scientific far = neighbour(near, readBack(near) < v);
    if (readBack(far) == v) return fromScientific(far);
  }
  return fromScientific(rounded(v, 17));
}

ShortestDigits shortestDigits(double v) {
#if defined(__cpp_lib_to_chars)
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific);
  const std::string text(buffer, result.ptr);  // "d.ddde±xx" or "de±xx"
  const size_t e = text.find('e');
  ShortestDigits out;
  for (size_t i = 0; i < e; ++i)
    if (text[i] != '.') out.digits += text[i];
  out.n = std::atoi(text.c_str() + e + 1) + 1;
  return out;
#else
  return shortestDigitsPortable(v);
#endif
}

}  // namespace rt
