#pragma once

#include "engine/OrbG.h"

// Keeps OrbG::elapsed, a global every step reads, as a test found it: the value at
// construction is put back at destruction, whatever the test set in between.
class ElapsedGuard {
 public:
  ElapsedGuard() : saved_(OrbG::elapsed) {}
  explicit ElapsedGuard(double seconds) : ElapsedGuard() { OrbG::elapsed = seconds; }
  ~ElapsedGuard() { OrbG::elapsed = saved_; }
  ElapsedGuard(const ElapsedGuard&) = delete;
  ElapsedGuard& operator=(const ElapsedGuard&) = delete;

 private:
  double saved_;
};
