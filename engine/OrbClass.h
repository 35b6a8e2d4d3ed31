#pragma once

#include <functional>
#include <memory>
#include <type_traits>

class OrbBasic;

// A class handed to the engine as a value (recycle, getFirstAvailable, plugin lookups): it
// tells whether a node is an instance and, for default-constructible classes, makes one.
class OrbClass {
 public:
  template <class T>
  static OrbClass of() {
    OrbClass c;
    c.isInstance_ = [](const OrbBasic& node) { return dynamic_cast<const T*>(&node) != nullptr; };
    if constexpr (std::is_default_constructible_v<T>)
      c.make_ = [] { return std::shared_ptr<OrbBasic>(std::make_shared<T>()); };
    return c;
  }

  bool isInstance(const OrbBasic& node) const { return isInstance_ && isInstance_(node); }
  // A new instance, or none for a class that cannot be made without arguments.
  std::shared_ptr<OrbBasic> make() const { return make_ ? make_() : nullptr; }

 private:
  std::function<bool(const OrbBasic&)> isInstance_;
  std::function<std::shared_ptr<OrbBasic>()> make_;
};
