#pragma once

#include <cstdint>
#include <optional>

namespace rt {

// The source behind Math.random: uniform doubles in [0, 1). Unseeded (from the system's
// entropy) unless a seed is given, which makes a run repeatable.
class Random {
 public:
  static double next();
  static void seed(std::optional<uint64_t> seed);
};

}  // namespace rt
