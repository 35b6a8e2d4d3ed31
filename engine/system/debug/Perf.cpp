/*
 * Gathers timing and count samples and turns them into four lines of text about twice a second.
 * The add methods fill five sample lists between reports, while update measures real time and
 * calls writeReport once more than 500 ms have built up. The report averages the lists, sets the
 * text and empties the lists together, so each period stands on its own.
 */
#include "engine/system/debug/Perf.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/OrbG.h"
#include "runtime/values/System.h"
#include "runtime/values/Timer.h"

namespace {

constexpr double kBytesToMegabytes = 9.54e-07;
constexpr double kLineTightening = -3;

// A non-number (no samples in the period) shows as 0.
int64_t integerPart(double value) {
  return std::isfinite(value) ? int64_t(std::trunc(value)) : 0;
}

// Zeros are stripped before the point, so 12.50 gives "12.5", 12.00 gives "12" and 100.00 keeps
// the zeros of "100".
std::string megabytes(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", std::round(value * 100) / 100);
  std::string text = buffer;
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

}  // namespace

// Slots left from earlier periods are overwritten before the vector grows. Only the first count
// values are current, since a report resets count and not the storage.
void Perf::Samples::add(double value) {
  if (count < values.size())
    values[count] = value;
  else
    values.push_back(value);
  ++count;
}

double Perf::Samples::sum() const {
  double total = 0;
  for (size_t i = 0; i < count; ++i) total += values[i];
  return total;
}

int64_t Perf::Samples::meanInt() const {
  return integerPart(sum() / double(count));
}

Perf::Perf(const std::string& title, double width, double height, bool resizable,
           std::optional<rt::Rectangle> bounds)
    : OrbWindow(title, width, height, resizable, bounds),
      _lastTime(rt::getTimer()),
      _text(courierText(width, height - HEADER_HEIGHT)) {
  // The four lines fit the fixed window only when set a little closer than the font's own
  // spacing, starting just under the header.
  rt::TextFormat tight;
  tight.leading = kLineTightening;
  _text->setDefaultTextFormat(tight);
  _text->x = 2;
  _text->y = HEADER_HEIGHT - 1;
  _text->multiline = true;
  _text->selectable = false;
  addChildAt(_text, 1);
  updateSize();
}

void Perf::updateSize() {
  if (!_text) return;
  _text->setWidth(windowWidth());
  _text->setHeight(windowHeight() - HEADER_HEIGHT + 5);
}

void Perf::addFrameInterval(uint32_t elapsedMs) {
  _frameIntervals.add(elapsedMs);
}

void Perf::addActiveCount(uint32_t count) {
  _activeCounts.add(count);
}

void Perf::addVisibleCount(uint32_t count) {
  _visibleCounts.add(count);
}

void Perf::addUpdateTime(uint32_t ms) {
  _updateTimes.add(ms);
}

void Perf::addDrawTime(uint32_t ms) {
  _drawTimes.add(ms);
}

void Perf::update() {
  const int64_t now = rt::getTimer();
  // A stall adds at most one period, so one report per call is enough: 490 plus a gap of 3000 ms
  // gives 990, which reports once and leaves 490.
  _timer += std::min(double(now - _lastTime), REPORT_MS);
  _lastTime = now;
  if (_timer <= REPORT_MS) return;
  writeReport();
  _timer -= REPORT_MS;
}

void Perf::writeReport() {
  // Update and draw times are both divided by the number of draws, giving the cost per drawn
  // frame: three updates of 4 ms over two draws show 6ms.
  const double drawSamples = double(_drawTimes.count);
  const std::string fps =
      std::to_string(integerPart(1000 / (_frameIntervals.sum() / double(_frameIntervals.count))));
  const std::string text = fps + "/" + std::to_string(integerPart(OrbG::flashFramerate())) +
                           "fps\n" +
                           megabytes(double(rt::System::totalMemory()) * kBytesToMegabytes) +
                           "MB\n" + "U:" + std::to_string(_activeCounts.meanInt()) + " " +
                           std::to_string(integerPart(_updateTimes.sum() / drawSamples)) + "ms\n" +
                           "D:" + std::to_string(_visibleCounts.meanInt()) + " " +
                           std::to_string(integerPart(_drawTimes.sum() / drawSamples)) + "ms";
  _text->setText(text);
  _frameIntervals.count = _updateTimes.count = _drawTimes.count = _activeCounts.count =
      _visibleCounts.count = 0;
}
