/*
 * Keeps one process-wide sink that set replaces and write calls directly.
 */
#include "runtime/values/LogSink.h"

namespace rt {
namespace {
LogSink::Sink& sink() {
  static LogSink::Sink s;
  return s;
}
}  // namespace

void LogSink::set(Sink s) {
  sink() = std::move(s);
}

void LogSink::write(const std::string& line) {
  if (sink()) sink()(line);
}

}  // namespace rt
