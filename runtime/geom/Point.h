#pragma once

namespace rt {

// A position or offset in pixels.
struct Point {
  double x = 0;
  double y = 0;

  bool operator==(const Point&) const = default;
};

}  // namespace rt
