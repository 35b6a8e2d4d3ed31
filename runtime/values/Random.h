#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace rt {

// The source behind Math.random: uniform doubles in [0, 1). Unseeded (from the system's
// entropy) unless a seed is given, which makes a run repeatable. Tests may put a scripted
// source in its place.
class Random {
 public:
  static double next();
  static void seed(std::optional<uint64_t> seed);
  // Replaces the generator until called again with none.
  static void setSource(std::function<double()> source);
  // Until called with none, draws come from a generator of their own started from this seed,
  // the same on every platform, while the usual generator waits where it stood: a run that is
  // recorded and played back draws the same numbers both times. A scripted source still wins.
  static void setStream(std::optional<uint64_t> seed);
};

}  // namespace rt
