#pragma once

// Runtime-internal: which pixels of a turned draw's destination row can reach the source.
// Pixel i of the row samples the source at (u0 + a·i, v0 + b·i); only the pixels near the
// ends of the row's reach need testing against the source's edges.

#include <algorithm>
#include <cmath>
#include <utility>

namespace rt::turned {

// Below this a step along the row is too small to bound the row's reach by arithmetic.
constexpr double kSmallestStep = 1e-6;

inline bool stepBoundsReach(double step) {
  return std::fabs(step) >= kSmallestStep || step == 0;
}

inline int toColumn(double v) {
  return int(std::clamp(v, -1e9, 1e9));
}

// The offsets i along a row for which start + step · i lies in [0, limit), as a real
// interval (step is 0 or at least kSmallestStep in size; perStep is 1 / step). The ends are
// found by multiplying with the reciprocal, a few units in the last place off the quotient:
// the caller keeps a whole pixel of margin on either side, far more than that.
struct Span {
  double lo, hi;
};

inline Span spanAlong(double start, double step, double perStep, double limit) {
  constexpr double kAll = 1e18;
  if (!std::isfinite(start)) return {kAll, -kAll};
  if (step == 0) return start >= 0 && start < limit ? Span{-kAll, kAll} : Span{kAll, -kAll};
  double t0 = -start * perStep, t1 = (limit - start) * perStep;
  if (step < 0) std::swap(t0, t1);
  return {t0, t1};
}

// A row's pixels [lo, hi) that may sample inside the source, of which [sureLo, sureHi)
// surely do.
struct Reach {
  int lo, hi, sureLo, sureHi;
};

// The reach of the row from (u0, v0) with steps (a, b) (perA, perB their reciprocals, or 0)
// over a w × h source, within the pixels [first, last); both steps must bound it.
inline Reach reachOf(double u0, double v0, double a, double b, double perA, double perB, double w,
                     double h, int first, int last) {
  const Span su = spanAlong(u0, a, perA, w), sv = spanAlong(v0, b, perB, h);
  const double spanLo = std::max(su.lo, sv.lo), spanHi = std::min(su.hi, sv.hi);
  const int lo = std::max(first, toColumn(std::floor(spanLo)) - 1);
  const int hi = std::min(last, toColumn(std::ceil(spanHi)) + 2);
  const int sureLo = std::clamp(toColumn(std::ceil(spanLo)) + 1, lo, std::max(lo, hi));
  const int sureHi = std::clamp(toColumn(std::floor(spanHi)) - 1, sureLo, std::max(sureLo, hi));
  return {lo, hi, sureLo, sureHi};
}

}  // namespace rt::turned
