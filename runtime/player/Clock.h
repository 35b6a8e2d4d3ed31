#pragma once

#include <cstdint>

namespace rt {

// Milliseconds since the player started. A player in a window or a page reads a steady
// clock; the headless runner and tests set a virtual one.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual int64_t nowMs() const = 0;
};

// A clock that only moves when told to.
class VirtualClock : public Clock {
 public:
  int64_t nowMs() const override { return now_; }
  void set(int64_t ms) { now_ = ms; }
  void advance(int64_t ms) { now_ += ms; }

 private:
  int64_t now_ = 0;
};

}  // namespace rt
