#pragma once

// Runtime-internal: the shortest decimal digits that read back as the same double.

#include <string>

namespace rt {

// The digits d1 d2 ... dk of a positive finite number and the exponent n with
// value = 0.d1d2...dk × 10^n: as few digits as read back as the same double, and of those
// the nearest to the value.
struct ShortestDigits {
  std::string digits;
  int n = 0;
};

// With the standard library's shortest printer where it has one, otherwise portable.
ShortestDigits shortestDigits(double v);
// The same digits found with printf-style formatting and strtod alone, for libraries that
// lack the floating-point std::to_chars.
ShortestDigits shortestDigitsPortable(double v);

}  // namespace rt
