#include "runtime/events/Broadcast.h"

#include <algorithm>
#include <vector>

namespace rt {
namespace {

struct Registration {
  EventDispatcher* owner;
  std::string type;
};

std::vector<Registration>& registrations() {
  // Never destroyed: objects that outlive static destruction (widgets a plugin leaves to the
  // exit handlers) still deregister themselves here.
  static auto* list = new std::vector<Registration>();
  return *list;
}

bool registered(EventDispatcher* owner, const std::string& type) {
  const auto& list = registrations();
  return std::any_of(list.begin(), list.end(),
                     [&](const Registration& r) { return r.owner == owner && r.type == type; });
}

}  // namespace

bool Broadcast::isBroadcastType(const std::string& type) {
  return type == Event::ENTER_FRAME || type == Event::ACTIVATE || type == Event::DEACTIVATE;
}

void Broadcast::add(EventDispatcher* owner, const std::string& type) {
  // One entry per owner and type: delivering to an owner runs all its listeners of the type.
  if (!registered(owner, type)) registrations().push_back({owner, type});
}

void Broadcast::remove(EventDispatcher* owner, const std::string& type) {
  std::erase_if(registrations(),
                [&](const Registration& r) { return r.owner == owner && r.type == type; });
}

void Broadcast::forget(EventDispatcher* owner) {
  std::erase_if(registrations(), [owner](const Registration& r) { return r.owner == owner; });
}

void Broadcast::send(const std::string& type) {
  std::vector<EventDispatcher*> owners;
  for (const auto& r : registrations())
    if (r.type == type) owners.push_back(r.owner);
  for (EventDispatcher* owner : owners) {
    // A listener may have removed another owner's registration, or destroyed it.
    if (!registered(owner, type)) continue;
    Event e(type);
    owner->dispatchEvent(e);
  }
}

void Broadcast::clear() {
  registrations().clear();
}

}  // namespace rt
