/*
 * Arithmetic, time and class-name helpers that keep no state. Numbers go to 32 bits through
 * toUint32, which floor, ceil and srand reach by way of toInt32, so they wrap at that range.
 * classNameOf turns a type into a dotted name and registryName turns such a name back into the
 * registry's form, which is how getClass finds a factory.
 */
#include "engine/OrbU.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>

#include "engine/OrbG.h"
#include "engine/OrbPoint.h"

namespace {

constexpr double kNoLimit = 10000;
constexpr double kModulus = 2147483647;

std::string demangled(const std::type_info& type) {
  int status = 0;
  char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string result = status == 0 && name != nullptr ? name : type.name();
  std::free(name);  // allocated by the demangler with malloc
  return result;
}

std::string twoDigits(int64_t n) {
  return (n < 10 ? "0" : "") + std::to_string(n);
}

}  // namespace

// If lowest exceeds highest, highest wins, being tested last.
double OrbU::bound(double value, double lowest, double highest) {
  const double v = value < lowest ? lowest : value;
  return v > highest ? highest : v;
}

int32_t OrbU::toInt32(double value) {
  return int32_t(toUint32(value));
}

uint32_t OrbU::toUint32(double value) {
  if (!std::isfinite(value)) return 0;
  const double t = std::trunc(value);
  // Casting a double outside the target's range is undefined in C++, so the value is first brought
  // into 0 to 2^32 - 1: -1 becomes 4294967295.
  const double m = std::fmod(t, 4294967296.0);
  return uint32_t(int64_t(m < 0 ? m + 4294967296.0 : m));
}

double OrbU::floor(double value) {
  const double t = toInt32(value);
  if (value > 0) return t;
  // -1.5 truncates to -1, so 1 is taken off to reach -2.
  return t == value ? t : t - 1;
}

double OrbU::ceil(double value) {
  const double t = toInt32(value);
  if (value > 0) return t == value ? t : t + 1;
  return t;
}

double OrbU::getDistance(const OrbPoint& a, const OrbPoint& b) {
  const double dx = a.x - b.x;
  const double dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy);
}

double OrbU::computeVelocity(double velocity, double acceleration, double drag, double max) {
  const double e = OrbG::elapsed;
  if (acceleration != 0) {
    velocity = velocity + acceleration * e;
  } else if (drag != 0) {
    // Drag stops at zero instead of reversing: a velocity of 3 with 5 to take off gives 0. It
    // plays no part while there is acceleration.
    const double d = drag * e;
    if (velocity - d > 0)
      velocity = velocity - d;
    else if (velocity + d < 0)
      velocity = velocity + d;
    else
      velocity = 0;
  }
  if (velocity != 0 && max != kNoLimit) {
    if (velocity > max)
      velocity = max;
    else if (velocity < -max)
      velocity = -max;
  }
  return velocity;
}

// Feed each result back in as the next seed; 0 gives 0 again.
double OrbU::srand(double seed) {
  const double n = toInt32(seed * kModulus);
  // Exact in double precision: 69621 × (2^31 − 1) < 2^53.
  return std::fmod(69621.0 * n, kModulus) / kModulus;
}

std::string OrbU::formatTime(double seconds, bool showMS) {
  const int64_t whole = int64_t(seconds);
  // 75.5 seconds gives "1:15", or "1:15.50" with showMS.
  std::string s = std::to_string(int64_t(seconds / 60)) + ":" + twoDigits(whole % 60);
  if (showMS) s += "." + twoDigits(int64_t((seconds - double(whole)) * 100));
  return s;
}

std::string OrbU::classNameOf(const std::type_info& type, bool simple) {
  std::string name = rt::ClassRegistry::nameOf(type);
  // A registered name has one package separator; a compiler's name may nest namespaces, each
  // of which counts as a package level.
  const bool registered = rt::ClassRegistry::has(name);
  if (name.empty()) name = demangled(type);
  // An unregistered a::b::C becomes a.b.C, while a registered a::B::C becomes a.B::C, which
  // registryName can turn back.
  for (auto sep = name.find("::"); sep != std::string::npos; sep = name.find("::", sep)) {
    name.replace(sep, 2, ".");
    if (registered) break;
  }
  if (simple) {
    const auto dot = name.rfind('.');
    if (dot != std::string::npos) name = name.substr(dot + 1);
  }
  return name;
}

std::string OrbU::registryName(const std::string& name) {
  if (rt::ClassRegistry::has(name)) return name;
  // The dotted form getClassName produces stands for the first "::" of the registered name.
  const auto dot = name.find('.');
  if (dot == std::string::npos) return name;
  std::string qualified = name;
  qualified.replace(dot, 1, "::");
  return qualified;
}
