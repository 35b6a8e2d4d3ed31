#pragma once

#include <functional>

namespace rt {

class EventDispatcher;

// Work that must reach the content between frames, such as a file dialog and the events it
// ends in: queued at any time, run by the player before its next frame in the order queued.
// Jobs queued while the queue runs wait for the next run; an owner's jobs die with it.
class EventQueue {
 public:
  using Job = std::function<void()>;

  static void post(const EventDispatcher* owner, Job job);
  static void forget(const EventDispatcher* owner);
  // Runs the jobs queued before this call.
  static void deliver();
  static bool empty();
  static void clear();
};

}  // namespace rt
