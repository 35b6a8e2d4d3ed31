#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

#include "runtime/values/ClassRegistry.h"

class OrbPoint;

// The engine's static helpers: the velocity step, the seeded random step, class names through
// the runtime's class registry, and the numeric one-liners the system uses.
class OrbU {
 public:
  OrbU() = delete;

  static double min(double a, double b) { return a <= b ? a : b; }
  static double max(double a, double b) { return a >= b ? a : b; }
  static double bound(double value, double lowest, double highest);
  static double abs(double value) { return value > 0 ? value : -value; }
  static double floor(double value);
  static double ceil(double value);
  static double getDistance(const OrbPoint& a, const OrbPoint& b);

  // The runtime's conversions of a number to a 32-bit field: toward zero, modulo 2^32,
  // NaN and infinities give 0.
  static int32_t toInt32(double value);
  static uint32_t toUint32(double value);

  // One step (OrbG::elapsed) of velocity under acceleration or drag; a max of exactly 10000
  // means no limit.
  static double computeVelocity(double velocity, double acceleration = 0, double drag = 0,
                                double max = 10000);
  // The next value of the seeded sequence; keeps no state.
  static double srand(double seed);
  // "m:ss" or "m:ss.hh".
  static std::string formatTime(double seconds, bool showMS = false);

  // "package.Class" (simple: "Class") of the object's dynamic class.
  template <class T>
  static std::string getClassName(const T& object, bool simple = false) {
    return classNameOf(typeid(object), simple);
  }
  static std::string classNameOf(const std::type_info& type, bool simple = false);
  template <class A, class B>
  static bool compareClassNames(const A& a, const B& b) {
    return getClassName(a) == getClassName(b);
  }
  // The factory registered under Base for the qualified name (either "package::Class" or
  // the dotted form getClassName gives), or an empty function.
  template <class Base>
  static std::function<std::shared_ptr<Base>()> getClass(const std::string& name) {
    const std::string qualified = registryName(name);
    if (!rt::ClassRegistry::has(qualified)) return {};
    return [qualified] { return rt::ClassRegistry::create<Base>(qualified); };
  }

 private:
  static std::string registryName(const std::string& name);
};
