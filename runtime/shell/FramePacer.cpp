/*
 * Keeps one due time and moves it on by a period per booked frame, so small delays do not add up.
 */
#include "runtime/shell/FramePacer.h"

#include <algorithm>

namespace rt {

void FramePacer::start(double nowMs) {
  dueMs_ = nowMs;
  started_ = true;
}

bool FramePacer::due(double nowMs, double slackMs) const {
  return nowMs + slackMs >= dueMs_;
}

double FramePacer::next(double nowMs, double frameRate) {
  const double period = 1000.0 / frameRate;
  dueMs_ += period;
  // At 50 frames a second, a new due time of 120 seen at 141 is over 20 late, so it becomes 141
  // with no wait.
  if (dueMs_ < nowMs - period) dueMs_ = nowMs;
  return std::max(0.0, dueMs_ - nowMs);
}

}  // namespace rt
