/*
 * Turns volume and pan into two speaker gains; pan only lowers the opposite side, so volume 0.8
 * and pan 0.5 give left 0.4, right 0.8.
 */
#include "runtime/sound/SoundTransform.h"

#include <algorithm>

namespace rt {
namespace {

double clampVolume(double v) {
  return std::clamp(v, 0.0, 1.0);
}
double clampPan(double p) {
  return std::clamp(p, -1.0, 1.0);
}

}  // namespace

double SoundTransform::leftGain() const {
  return clampVolume(volume) * (1.0 - std::max(0.0, clampPan(pan)));
}

double SoundTransform::rightGain() const {
  return clampVolume(volume) * (1.0 + std::min(0.0, clampPan(pan)));
}

}  // namespace rt
