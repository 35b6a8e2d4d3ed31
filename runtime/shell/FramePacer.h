#pragma once

namespace rt {

// When a shell runs its next display frame, on a steady clock in milliseconds. Frames follow
// one another a period of the stage's frame rate apart; a shell that falls more than a period
// behind (a busy machine, a hidden page) starts again from the present rather than running
// the missed frames in a burst.
class FramePacer {
 public:
  // The first frame is due at nowMs.
  void start(double nowMs);
  bool started() const { return started_; }
  // Whether the booked frame is due at nowMs. One due within slackMs counts as due, so that a
  // shell woken at a fixed rate (the display's refresh) takes every n-th wake-up rather than a
  // jittery mix of them.
  bool due(double nowMs, double slackMs = 0) const;
  // Books the frame after the one due, a period later at frameRate frames a second, and
  // returns the wait from nowMs until it, never negative.
  double next(double nowMs, double frameRate);
  double dueMs() const { return dueMs_; }

 private:
  double dueMs_ = 0;
  bool started_ = false;
};

}  // namespace rt
