#pragma once

#include <string>

#include "runtime/events/EventDispatcher.h"

namespace rt {

// Events that reach every listener of their type wherever it is registered, in the order
// the listeners were added: enter-frame, activate and deactivate.
class Broadcast {
 public:
  static bool isBroadcastType(const std::string& type);
  static void add(EventDispatcher* owner, const std::string& type);
  static void remove(EventDispatcher* owner, const std::string& type);
  static void forget(EventDispatcher* owner);
  // Sends a fresh event of the type to every registered listener.
  static void send(const std::string& type);
  static void clear();
};

}  // namespace rt
