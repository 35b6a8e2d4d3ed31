#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/system/debug/Log.h"
#include "engine/system/debug/Perf.h"
#include "engine/system/debug/VCR.h"
#include "engine/system/debug/Vis.h"
#include "engine/system/debug/Watch.h"
#include "runtime/display/Sprite.h"
#include "runtime/events/EventDispatcher.h"

namespace rt {
class Stage;
}

// The in-game debugger overlay, drawn in stage pixels above the game: the title bar, the
// recorder strip, the bounding-box button and the log, watch and statistics windows. It keeps
// the log and the watch list from the moment it exists, shown or not; hasMouse is true while
// the pointer is over it.
class OrbDebugger : public rt::Sprite {
 public:
  static constexpr double GUTTER = 8;
  static constexpr double TOP_BAR_HEIGHT = 15;

  OrbDebugger(double width, double height);
  ~OrbDebugger() override;

  std::shared_ptr<Log> log;
  std::shared_ptr<Watch> watch;
  std::shared_ptr<Perf> perf;
  std::shared_ptr<VCR> vcr;
  std::shared_ptr<Vis> vis;
  bool hasMouse = false;

  // Follows the pointer on the stage, for dragging windows and the strips' hover and press.
  void listenOn(rt::Stage& stage);
  uint32_t layout() const { return _layout; }
  void setLayout(uint32_t layout);
  void resetLayout();
  const rt::Rectangle& windowBounds() const { return _bounds; }
  const rt::TextField& title() const { return *_title; }

  // Figures for the statistics window, and the watch values' refresh once a frame.
  void reportFrame(uint32_t elapsedMs, uint32_t visibleCount);
  void reportStep(uint32_t activeCount);
  void reportUpdate(uint32_t ms);
  void reportDraw(uint32_t ms);

 private:
  void onPointerMove(double stageX, double stageY);
  void onPointerUp(bool alt);
  // Local point of the pointer for a child of the overlay.
  rt::Point toChild(const rt::DisplayObject& child, double stageX, double stageY) const;

  double _screenWidth;
  double _screenHeight;
  uint32_t _layout = 0;
  rt::Rectangle _bounds;
  std::shared_ptr<rt::TextField> _title;
  std::weak_ptr<rt::DisplayObject> _stage;
  std::vector<rt::EventDispatcher::ListenerId> _stageListeners;
};
