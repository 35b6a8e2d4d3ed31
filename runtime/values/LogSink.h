#pragma once

#include <functional>
#include <string>

namespace rt {

// Where the content's log lines go besides its own log window: the headless runner's --log.
// Without a sink the lines go nowhere.
class LogSink {
 public:
  using Sink = std::function<void(const std::string&)>;
  static void set(Sink sink);
  static void write(const std::string& line);
};

}  // namespace rt
