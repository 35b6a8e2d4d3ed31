#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/system/debug/OrbWindow.h"

// The debugger overlay's statistics window: frame rate, memory, update and draw figures,
// reported twice a second from the samples gathered since the last report.
class Perf : public OrbWindow {
 public:
  static constexpr double REPORT_MS = 500;

  Perf(const std::string& title, double width, double height, bool resizable = true,
       std::optional<rt::Rectangle> bounds = std::nullopt);

  // One sample each for the next report: milliseconds between displayed frames, objects
  // updated in a step, objects drawn in a frame, milliseconds of one update and of one draw.
  void addFrameInterval(uint32_t elapsedMs);
  void addActiveCount(uint32_t count);
  void addVisibleCount(uint32_t count);
  void addUpdateTime(uint32_t ms);
  void addDrawTime(uint32_t ms);
  // Adds the real time since the last run and writes the report when a period is full.
  void update();
  const rt::TextField& report() const { return *_text; }

 protected:
  void updateSize() override;

 private:
  struct Samples {
    std::vector<double> values;
    size_t count = 0;
    void add(double value);
    double sum() const;
    // The integer part of the mean, 0 without samples.
    int64_t meanInt() const;
  };
  void writeReport();

  Samples _frameIntervals, _updateTimes, _drawTimes, _activeCounts, _visibleCounts;
  double _timer = 0;
  int64_t _lastTime = 0;
  std::shared_ptr<rt::TextField> _text;
};
