#pragma once

#include <deque>
#include <stdexcept>

#include "runtime/values/Random.h"

// Feeds Math.random a fixed list of values for the life of the object; running out of
// values fails the test loudly rather than drawing real random numbers.
class ScriptedRandom {
 public:
  explicit ScriptedRandom(std::deque<double> values) : values_(std::move(values)) {
    rt::Random::setSource([this] {
      if (values_.empty()) throw std::logic_error("the scripted random values ran out");
      const double v = values_.front();
      values_.pop_front();
      return v;
    });
  }
  ~ScriptedRandom() { rt::Random::setSource(nullptr); }
  ScriptedRandom(const ScriptedRandom&) = delete;
  ScriptedRandom& operator=(const ScriptedRandom&) = delete;

  size_t remaining() const { return values_.size(); }
  void push(double v) { values_.push_back(v); }

 private:
  std::deque<double> values_;
};
