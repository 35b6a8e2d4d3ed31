/*
 * Assembles the overlay, arranges its windows by layout, and hands pointer events and timing
 * figures to its parts. Presses come from listeners on the overlay's children, but moves and
 * releases come from the stage once listenOn() has been called, so a drag continues when the
 * pointer leaves a window. Timing figures gather in perf until reportFrame() updates it.
 */
#include "engine/system/debug/OrbDebugger.h"

#include "engine/OrbG.h"
#include "runtime/display/Stage.h"
#include "runtime/events/MouseEvent.h"

namespace {

constexpr double kPerfWidth = 90;
constexpr double kPerfHeight = 66;
constexpr double kMicroHeight = 68;
constexpr double kVisMargin = 4;

}  // namespace

OrbDebugger::OrbDebugger(double width, double height) : _screenWidth(width), _screenHeight(height) {
  visible = false;
  rt::Graphics& g = graphics();
  g.beginFill(0x000000, double(0x7F) / 255);
  g.drawRect(0, 0, width, TOP_BAR_HEIGHT);
  g.endFill();

  _title = rt::TextField::create();
  rt::TextFormat format;
  format.font = "Courier";
  format.size = 12;
  format.color = 0xFFFFFF;
  _title->setDefaultTextFormat(format);
  _title->selectable = false;
  _title->setWidth(160);
  _title->setHeight(16);
  _title->x = 2;
  _title->setText(OrbG::getLibraryName() + (OrbG::debug ? " [debug]" : " [release]"));
  addChild(_title);

  // The area windows may occupy, under the title bar with gutters around it: a 640 by 480 screen
  // gives 624 by 453 at (8, 19), ending 8 above the bottom.
  _bounds = {GUTTER, TOP_BAR_HEIGHT + GUTTER / 2, width - GUTTER * 2,
             height - GUTTER * 1.5 - TOP_BAR_HEIGHT};
  // The zero size is raised to the window's minimum for now; setLayout() below gives the real one.
  log = std::make_shared<Log>("log", 0, 0, true, _bounds);
  addChild(log);
  watch = std::make_shared<Watch>("watch", 0, 0, true, _bounds);
  addChild(watch);
  perf = std::make_shared<Perf>("stats", 0, 0, false, _bounds);
  addChild(perf);

  vcr = std::make_shared<VCR>(width);
  addChild(vcr);
  vis = std::make_shared<Vis>();
  vis->x = width - Vis::WIDTH - kVisMargin;
  vis->y = 2;
  addChild(vis);

  on<rt::MouseEvent>(rt::MouseEvent::ROLL_OVER, [this](rt::MouseEvent&) { hasMouse = true; });
  on<rt::MouseEvent>(rt::MouseEvent::ROLL_OUT, [this](rt::MouseEvent&) { hasMouse = false; });
  vcr->on<rt::MouseEvent>(rt::MouseEvent::MOUSE_DOWN,
                          [this](rt::MouseEvent& e) { vcr->pointerPressed(e.localX, e.localY); });
  vis->on<rt::MouseEvent>(rt::MouseEvent::MOUSE_DOWN,
                          [this](rt::MouseEvent& e) { vis->pointerPressed(e.localX, e.localY); });
  // Comes last because it sizes and places the windows made above.
  setLayout(OrbG::DEBUGGER_STANDARD);
}

OrbDebugger::~OrbDebugger() {
  // The stage listeners hold a plain pointer to this overlay, so they must go with it. The weak
  // pointer covers a stage that has already been destroyed.
  if (const auto stage = _stage.lock())
    for (auto id : _stageListeners) stage->removeEventListener(id);
}

void OrbDebugger::listenOn(rt::Stage& stage) {
  _stage = stage.weak_from_this();
  using rt::MouseEvent;
  _stageListeners = {
      stage.on<MouseEvent>(MouseEvent::MOUSE_MOVE,
                           [this](MouseEvent& e) { onPointerMove(e.stageX, e.stageY); }),
      stage.on<MouseEvent>(MouseEvent::MOUSE_UP, [this](MouseEvent& e) { onPointerUp(e.altKey); }),
  };
}

rt::Point OrbDebugger::toChild(const rt::DisplayObject& child, double stageX, double stageY) const {
  // Inverting the full matrix undoes the position and scale of the child and its parents: with no
  // scaling, a child at stage x 600 sees 610 as 10.
  rt::Matrix toLocal = child.concatenatedMatrix();
  toLocal.invert();
  return toLocal.transformPoint({stageX, stageY});
}

void OrbDebugger::onPointerMove(double stageX, double stageY) {
  if (!visible) return;
  const rt::Point here = toChild(*this, stageX, stageY);
  // Windows take the point in overlay coordinates, the same ones their x and y use, while the
  // strips below take it in their own.
  for (const auto& window :
       {std::static_pointer_cast<OrbWindow>(log), std::static_pointer_cast<OrbWindow>(watch),
        std::static_pointer_cast<OrbWindow>(perf)})
    window->pointerMoved(here.x, here.y);
  const rt::Point onVcr = toChild(*vcr, stageX, stageY);
  vcr->pointerMoved(onVcr.x, onVcr.y);
  const rt::Point onVis = toChild(*vis, stageX, stageY);
  vis->pointerMoved(onVis.x, onVis.y);
}

void OrbDebugger::onPointerUp(bool alt) {
  // Windows are released even while the overlay is hidden, so a drag cannot outlast the hiding.
  // The strips are told only while it is visible.
  log->pointerReleased();
  watch->pointerReleased();
  perf->pointerReleased();
  if (!visible) return;
  vcr->pointerReleased(alt);
  vis->pointerReleased();
}

void OrbDebugger::setLayout(uint32_t newLayout) {
  // Remembered so that resetLayout() can put the windows back later.
  _layout = newLayout;
  resetLayout();
}

void OrbDebugger::resetLayout() {
  const double w = _screenWidth;
  const double h = _screenHeight;
  // Two windows side by side with three gutters: a width of 640 gives 308 each.
  const double half = (w - GUTTER * 3) / 2;
  const double quarter = h / 4;
  // The size must be set before each reposition(), which uses it to keep the window inside its
  // bounds.
  perf->resize(kPerfWidth, kPerfHeight);
  switch (_layout) {
    case OrbG::DEBUGGER_MICRO:
      log->resize(w / 4, kMicroHeight);
      // Screen edges serve as corner targets and are pulled into the bounds: at 640 by 480 the log
      // lands at (8, 404), since 472 - 68 = 404.
      log->reposition(0, h);
      watch->resize(w / 4, kMicroHeight);
      watch->reposition(w, h);
      perf->reposition(w, 0);
      break;
    case OrbG::DEBUGGER_BIG:
      log->resize(half, h / 2);
      log->reposition(0, h);
      watch->resize(half, h / 2);
      watch->reposition(w, h);
      perf->reposition(w, 0);
      break;
    case OrbG::DEBUGGER_TOP:
      log->resize(half, quarter);
      log->reposition(0, 0);
      watch->resize(half, quarter);
      watch->reposition(w, 0);
      perf->reposition(w, h);
      break;
    case OrbG::DEBUGGER_LEFT:
    case OrbG::DEBUGGER_RIGHT: {
      const bool left = _layout == OrbG::DEBUGGER_LEFT;
      // Two windows stacked in one column: a height of 480 gives 222.5, which resize() cuts to
      // 222.
      const double sideHeight = (h - TOP_BAR_HEIGHT - 20) / 2;
      log->resize(w / 3, sideHeight);
      log->reposition(left ? 0 : w, 0);
      watch->resize(w / 3, sideHeight);
      watch->reposition(left ? 0 : w, h);
      perf->reposition(left ? w : 0, 0);
      break;
    }
    // Takes any layout value without a case of its own.
    default:
      log->resize(half, quarter);
      log->reposition(0, h);
      watch->resize(half, quarter);
      watch->reposition(w, h);
      perf->reposition(w, 0);
      break;
  }
}

void OrbDebugger::reportFrame(uint32_t elapsedMs, uint32_t visibleCount) {
  // The frame's figures go in before update(), so that it can use them.
  perf->addFrameInterval(elapsedMs);
  perf->addVisibleCount(visibleCount);
  perf->update();
  watch->updateValues();
}

void OrbDebugger::reportStep(uint32_t activeCount) {
  // Only adds a figure; perf is updated in reportFrame().
  perf->addActiveCount(activeCount);
}

void OrbDebugger::reportUpdate(uint32_t ms) {
  perf->addUpdateTime(ms);
}

void OrbDebugger::reportDraw(uint32_t ms) {
  perf->addDrawTime(ms);
}
