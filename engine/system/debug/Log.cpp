/*
 * Keeps a bounded queue of lines and mirrors it in a text field. add() appends to the field until
 * the queue is full, then rebuilds the whole text.
 */
#include "engine/system/debug/Log.h"

#include "runtime/values/LogSink.h"

Log::Log(const std::string& title, double width, double height, bool resizable,
         std::optional<rt::Rectangle> bounds)
    : OrbWindow(title, width, height, resizable, bounds) {
  _text = courierText(width - 10, height - 15);
  _text->x = 2;
  _text->y = HEADER_HEIGHT;
  _text->multiline = true;
  _text->wordWrap = true;
  _text->selectable = true;
  addChildAt(_text, 1);  // above the window's shapes, below its title and grip
  // The base constructor's resize() could not reach this class's updateSize(), so the text is
  // fitted here.
  updateSize();
}

void Log::updateSize() {
  if (!_text) return;
  _text->setWidth(windowWidth() - 10.0);
  _text->setHeight(windowHeight() - HEADER_HEIGHT);
}

void Log::add(const std::string& text) {
  rt::LogSink::write(text);
  if (_lines.empty()) _text->setText("");
  _lines.push_back(text);
  if (_lines.size() > MAX_LOG_LINES) {
    _lines.pop_front();
    std::string all;
    for (const auto& line : _lines) all += line + "\n";
    _text->setText(all);
  } else {
    _text->appendText(text + "\n");
  }
  _text->setScrollV(_text->maxScrollV());
}
