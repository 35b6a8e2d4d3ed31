#include "runtime/values/Random.h"

#include <random>

namespace rt {
namespace {

std::mt19937_64& engine() {
  static std::mt19937_64 e{std::random_device{}()};
  return e;
}

std::function<double()>& source() {
  static std::function<double()> s;
  return s;
}

}  // namespace

double Random::next() {
  if (source()) return source()();
  // 53 random bits: every value is exactly representable and below 1.
  return double(engine()() >> 11) * 0x1.0p-53;
}

void Random::seed(std::optional<uint64_t> seed) {
  engine().seed(seed ? *seed : std::random_device{}());
}

void Random::setSource(std::function<double()> s) {
  source() = std::move(s);
}

}  // namespace rt
