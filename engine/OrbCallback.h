#pragma once

#include <functional>
#include <memory>

// A callback with no arguments that can be compared for identity: copies of one callback are
// equal, two callbacks made separately are not, even from the same function. Empty = none.
class OrbCallback {
 public:
  OrbCallback() = default;
  OrbCallback(std::nullptr_t) {}
  template <class F, class = std::enable_if_t<std::is_invocable_v<F&> &&
                                              !std::is_same_v<std::decay_t<F>, OrbCallback>>>
  OrbCallback(F fn) : fn_(std::make_shared<std::function<void()>>(std::move(fn))) {}

  explicit operator bool() const { return fn_ != nullptr; }
  void operator()() const {
    if (fn_) (*fn_)();
  }
  friend bool operator==(const OrbCallback& a, const OrbCallback& b) { return a.fn_ == b.fn_; }

 private:
  std::shared_ptr<std::function<void()>> fn_;
};
