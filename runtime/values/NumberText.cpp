/*
 * Writes a double as text by placing the decimal point among its shortest digits.
 */
#include "runtime/values/NumberText.h"

#include <cmath>
#include <cstdlib>

#include "runtime/values/ShortestDigits.h"

namespace rt {
namespace {

std::string exponentText(int exponent) {
  return std::string("e") + (exponent < 0 ? "-" : "+") + std::to_string(std::abs(exponent));
}

}  // namespace

std::string numberToString(double n) {
  if (std::isnan(n)) return "NaN";
  if (n == 0) return "0";
  if (std::isinf(n)) return n > 0 ? "Infinity" : "-Infinity";
  const std::string sign = n < 0 ? "-" : "";
  // The value is 0.s × 10^e. Zero, NaN and infinities must have returned by now, as shortestDigits
  // takes positive finite numbers.
  const auto [s, e] = shortestDigits(std::fabs(n));
  const int k = int(s.size());
  if (k <= e && e <= 21) return sign + s + std::string(size_t(e - k), '0');
  if (0 < e && e <= 21) return sign + s.substr(0, size_t(e)) + "." + s.substr(size_t(e));
  // 0.0012 has digits "12" and e = -2, giving "0." + "00" + "12".
  if (-6 < e && e <= 0) return sign + "0." + std::string(size_t(-e), '0') + s;
  const std::string mantissa = k == 1 ? s : s.substr(0, 1) + "." + s.substr(1);
  return sign + mantissa + exponentText(e - 1);
}

}  // namespace rt
