#include "engine/system/debug/Log.h"

#include "runtime/values/LogSink.h"

void Log::add(const std::string& text) {
  _lines.push_back(text);
  if (_lines.size() > MAX_LOG_LINES) _lines.pop_front();
  rt::LogSink::write(text);
}
