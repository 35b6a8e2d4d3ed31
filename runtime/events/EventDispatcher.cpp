/*
 * Keeps an object's listeners in the order added and calls those whose type matches an event. Both
 * dispatchEvent, for one object, and propagate, for a path of them, set the target and then leave
 * the calls to deliver, which sets the current target. Listeners of broadcast types also put their
 * object on the Broadcast list, whose send comes back in through dispatchEvent.
 */
#include "runtime/events/EventDispatcher.h"

#include <algorithm>

#include "runtime/events/Broadcast.h"
#include "runtime/events/EventQueue.h"

namespace rt {
namespace {
// Shared by all dispatchers, so an id from one matches no listener of another.
EventDispatcher::ListenerId nextId = 1;
}

// Both lists hold plain pointers to their owners, which would dangle if left there.
EventDispatcher::~EventDispatcher() {
  Broadcast::forget(this);
  EventQueue::forget(this);
}

EventDispatcher::ListenerId EventDispatcher::addEventListener(const std::string& type,
                                                              Listener listener) {
  const ListenerId id = nextId++;
  listeners_.push_back({id, type, std::move(listener)});
  if (Broadcast::isBroadcastType(type)) Broadcast::add(this, type);
  return id;
}

void EventDispatcher::removeEventListener(ListenerId id) {
  auto it = std::find_if(listeners_.begin(), listeners_.end(),
                         [id](const Entry& e) { return e.id == id; });
  if (it == listeners_.end()) return;
  const std::string type = it->type;
  listeners_.erase(it);
  // Broadcast holds one entry for all of this object's listeners of a type, so it goes only with
  // the last.
  if (Broadcast::isBroadcastType(type) && !hasEventListener(type)) Broadcast::remove(this, type);
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
  return std::any_of(listeners_.begin(), listeners_.end(),
                     [&](const Entry& e) { return e.type == type; });
}

void EventDispatcher::dispatchEvent(Event& event) {
  event.target_ = this;
  deliver(event);
}

void EventDispatcher::propagate(Event& event, const std::vector<EventDispatcher*>& path,
                                const std::function<void(EventDispatcher&)>& before) {
  if (path.empty()) return;
  event.target_ = path.front();
  for (EventDispatcher* node : path) {
    if (before) before(*node);
    node->deliver(event);
    // Tested between objects only: after a stop, the current object's remaining listeners still
    // run.
    if (!event.bubbles() || event.propagationStopped()) break;
  }
}

void EventDispatcher::deliver(Event& event) {
  event.currentTarget_ = this;
  // Copy the ids first: listeners may add or remove listeners while they run.
  std::vector<ListenerId> ids;
  for (const Entry& e : listeners_)
    if (e.type == event.type()) ids.push_back(e.id);
  for (ListenerId id : ids) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(),
                           [id](const Entry& e) { return e.id == id; });
    if (it == listeners_.end()) continue;
    Listener fn = it->fn;  // keep the callable alive even if it removes itself
    fn(event);
  }
}

}  // namespace rt
