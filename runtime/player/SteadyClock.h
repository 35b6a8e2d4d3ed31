/*
 * Measures time on the monotonic steady clock, so a change of the system time never moves it;
 * readings are cut to whole milliseconds.
 */
#pragma once

#include <chrono>

#include "runtime/player/Clock.h"

namespace rt {

// Real time since construction.
class SteadyClock : public Clock {
 public:
  int64_t nowMs() const override {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 start_)
        .count();
  }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace rt
