#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>

#include "engine/system/debug/OrbWindow.h"

// The debugger overlay's log window: the last MAX_LOG_LINES lines, exactly as logged, scrolled
// to the newest. Each line also goes to the runtime's log sink as it arrives.
class Log : public OrbWindow {
 public:
  static constexpr size_t MAX_LOG_LINES = 200;

  Log(const std::string& title, double width, double height, bool resizable = true,
      std::optional<rt::Rectangle> bounds = std::nullopt);

  void add(const std::string& text);
  const std::deque<std::string>& lines() const { return _lines; }
  const rt::TextField& textArea() const { return *_text; }

 protected:
  void updateSize() override;

 private:
  std::deque<std::string> _lines;
  std::shared_ptr<rt::TextField> _text;
};
