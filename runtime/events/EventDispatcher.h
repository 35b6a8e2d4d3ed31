#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "runtime/events/Event.h"

namespace rt {

// Something listeners can attach to. Listeners of one type run in registration order;
// one added while an event is being delivered first hears the next event.
class EventDispatcher {
 public:
  using Listener = std::function<void(Event&)>;
  using ListenerId = uint64_t;

  EventDispatcher() = default;
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;
  virtual ~EventDispatcher();

  ListenerId addEventListener(const std::string& type, Listener listener);
  // Typed convenience: the listener receives the event as T.
  template <class T>
  ListenerId on(const std::string& type, std::function<void(T&)> fn) {
    return addEventListener(type, [fn = std::move(fn)](Event& e) { fn(static_cast<T&>(e)); });
  }
  void removeEventListener(ListenerId id);
  bool hasEventListener(const std::string& type) const;

  // Delivers to this object's own listeners only (no capture or bubbling).
  void dispatchEvent(Event& event);

  // Delivers an event along a propagation path: path[0] is the target, the rest its
  // ancestors, innermost first. A bubbling event visits them in turn until a listener stops
  // its propagation; any other event reaches the target only. before (if given) runs ahead of
  // each object's listeners, to set what depends on the current target.
  static void propagate(Event& event, const std::vector<EventDispatcher*>& path,
                        const std::function<void(EventDispatcher&)>& before = {});

 protected:
  // Delivers to this object's listeners as one step of a propagation that another
  // object started; the event keeps its original target.
  void deliver(Event& event);
  static void setTarget(Event& event, EventDispatcher* target) { event.target_ = target; }

 private:
  struct Entry {
    ListenerId id;
    std::string type;
    Listener fn;
  };
  std::vector<Entry> listeners_;
};

}  // namespace rt
