/*
 * Draws from the first generator present: the scripted source, then the seeded stream, then the
 * shared engine, which is created on first use.
 */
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

std::optional<std::mt19937_64>& stream() {
  static std::optional<std::mt19937_64> s;
  return s;
}

// 53 random bits: every value is exactly representable and below 1.
double draw(std::mt19937_64& generator) {
  // The shift keeps the top 53 of 64 bits, so the largest result is 1 - 2^-53.
  return double(generator() >> 11) * 0x1.0p-53;
}

}  // namespace

double Random::next() {
  if (source()) return source()();
  if (stream()) return draw(*stream());
  return draw(engine());
}

void Random::seed(std::optional<uint64_t> seed) {
  // Restarts the shared engine alone; a stream in use carries on unchanged.
  engine().seed(seed ? *seed : std::random_device{}());
}

void Random::setSource(std::function<double()> s) {
  source() = std::move(s);
}

void Random::setStream(std::optional<uint64_t> seed) {
  if (seed)
    stream().emplace(*seed);
  else
    stream().reset();
}

}  // namespace rt
