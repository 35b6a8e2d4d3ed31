#pragma once

#include "runtime/events/Event.h"

namespace rt {

// A read or write that failed, with the reason in words.
class IOErrorEvent : public Event {
 public:
  explicit IOErrorEvent(std::string text) : Event(IO_ERROR), text(std::move(text)) {}

  std::string text;
};

}  // namespace rt
