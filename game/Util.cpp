/*
 * Draws random indexes and shuffles text with them, and maps numbers between ranges.
 */
#include "game/Util.h"

#include <algorithm>
#include <cmath>

#include "runtime/values/Random.h"

size_t Util::randomIndex(size_t length) {
  return size_t(std::floor(rt::Random::next() * double(length)));
}

std::string Util::shuffleString(const std::string& text) {
  std::vector<char> letters(text.begin(), text.end());
  shuffleArray(letters);
  return {letters.begin(), letters.end()};
}

double Util::lerpScale(double value, double low, double high, double from, double to) {
  const double c = std::max(low, std::min(high, value));
  // low and high must differ. For 0.25 in 0..1 onto 255..0, the result is 191.25.
  const double t = (c - low) / (high - low);
  return from + (to - from) * t;
}
