#include "web/LivePage.h"

#include <cmath>
#include <string>

#include "engine/OrbG.h"
#include "engine/OrbGame.h"
#include "engine/system/debug/OrbDebugger.h"
#include "engine/system/debug/VCR.h"
#include "runtime/display/Sprite.h"
#include "runtime/events/Mouse.h"
#include "runtime/player/SteadyClock.h"
#include "runtime/sound/SoundOutput.h"
#include "runtime/values/Keyboard.h"
#include "runtime/values/LogSink.h"
#include "web/DomKeyCodes.h"
#include "web/Page.h"
#include "web/Rgba.h"

namespace web {
namespace {

constexpr const char* kCanvas = "#stage";
// Saved settings reach the browser's storage at most this often.
constexpr double kPersistEveryMs = 2000;
// The page's log holds this many of the latest lines, however long the page stays open.
constexpr int kLogLines = 1000;

}  // namespace

LivePage::LivePage()
    : player_(std::make_unique<rt::Player>(std::make_shared<rt::SteadyClock>(),
                                           rt::SoundOutput::forDevice())),
      input_(*player_) {
  // The content's latest log lines are kept on the page, where the debugger overlay's window
  // is not the only place to read them.
  rt::LogSink::set([](const std::string& line) { Page::reportLog(line, kLogLines); });
}

LivePage::~LivePage() {
  rt::LogSink::set(nullptr);
}

bool LivePage::start(const std::string& contentPath) {
  if (!player_->loadMovie(contentPath)) {
    Page::showError(player_->error());
    return false;
  }
  const rt::Stage& stage = player_->stage();
  frame_ = std::make_unique<rt::BitmapData>(stage.stageWidth(), stage.stageHeight(), false);
  listen();
  emscripten_request_animation_frame_loop(&LivePage::onAnimationFrame, this);
  return true;
}

void LivePage::listen() {
  const auto window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
  emscripten_set_mousemove_callback(kCanvas, this, true, &LivePage::onMouse);
  emscripten_set_mousedown_callback(kCanvas, this, true, &LivePage::onMouse);
  // Releases outside the canvas still end a press that began on it.
  emscripten_set_mouseup_callback(window, this, true, &LivePage::onMouse);
  emscripten_set_mouseleave_callback(kCanvas, this, true, &LivePage::onMouse);
  emscripten_set_wheel_callback(kCanvas, this, true, &LivePage::onWheel);
  emscripten_set_keydown_callback(window, this, true, &LivePage::onKey);
  emscripten_set_keyup_callback(window, this, true, &LivePage::onKey);
  emscripten_set_touchstart_callback(kCanvas, this, true, &LivePage::onTouch);
  emscripten_set_touchmove_callback(kCanvas, this, true, &LivePage::onTouch);
  emscripten_set_touchend_callback(kCanvas, this, true, &LivePage::onTouch);
  emscripten_set_touchcancel_callback(kCanvas, this, true, &LivePage::onTouch);
  emscripten_set_blur_callback(window, this, true, &LivePage::onFocus);
  emscripten_set_focus_callback(window, this, true, &LivePage::onFocus);
  emscripten_set_visibilitychange_callback(this, true, &LivePage::onVisibility);
}

EM_BOOL LivePage::onAnimationFrame(double timeMs, void* self) {
  static_cast<LivePage*>(self)->tick(timeMs);
  return EM_TRUE;
}

void LivePage::tick(double nowMs) {
  // The animation frames come at the display's rate; the stage's rate picks among them. A
  // frame due within 2 ms counts as due, so 30 per second on a 60 Hz display is every second
  // animation frame rather than a jittery mix.
  if (!pacer_.started()) pacer_.start(nowMs);
  if (!pacer_.due(nowMs, 2)) return;
  pacer_.next(nowMs, player_->stage().frameRate());
  player_->frame();
  draw();
  applyCursor();
  reportReplay();
  if (nowMs - lastPersistMs_ >= kPersistEveryMs) {
    lastPersistMs_ = nowMs;
    Page::persist();
  }
}

void LivePage::draw() {
  fit_ = rt::StageFit::within({frame_->width(), frame_->height()},
                              {Page::viewportWidth(), Page::viewportHeight()});
  // Every frame the player tells is taken: what it says changed is since the last one.
  if (fit_.area().width <= 0 || fit_.area().height <= 0) return;
  const rt::StageFrame told = player_->renderFrame(*frame_);
  // A frame that shows the same picture as the last (the still briefing, a paused game) is
  // not converted or handed to the canvas again; the page only counts it as shown.
  if (picture_.show(*frame_, fit_, told).empty()) {
    Page::present(nullptr, fit_.width(), fit_.height(), fit_.x(), fit_.y());
    return;
  }
  const rt::BitmapData& screen = picture_.screen();
  // The canvas holds only the picture, placed over the page's own black border.
  const size_t rowBytes = size_t(fit_.width()) * 4;
  scaled_.resize(rowBytes * size_t(fit_.height()));
  for (int y = 0; y < fit_.height(); ++y) {
    const uint32_t* row = screen.data() + size_t(fit_.y() + y) * size_t(screen.width());
    toRgba(row + fit_.x(), size_t(fit_.width()), scaled_.data() + size_t(y) * rowBytes);
  }
  Page::present(scaled_.data(), fit_.width(), fit_.height(), fit_.x(), fit_.y());
}

// One canvas pixel is one device pixel, the canvas at the picture's place in the window.
double LivePage::outputX(double cssX) const {
  return fit_.x() + cssX * Page::devicePixelRatio();
}

double LivePage::outputY(double cssY) const {
  return fit_.y() + cssY * Page::devicePixelRatio();
}

EM_BOOL LivePage::onMouse(int type, const EmscriptenMouseEvent* e, void* self) {
  auto& page = *static_cast<LivePage*>(self);
  page.player_->setModifiers({bool(e->shiftKey), bool(e->ctrlKey), bool(e->altKey)});
  const double x = page.outputX(e->targetX);
  const double y = page.outputY(e->targetY);
  switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
      page.input_.move(page.fit_, x, y);
      break;
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
      if (e->button != 0) return EM_FALSE;
      page.input_.press(page.fit_, x, y);
      break;
    case EMSCRIPTEN_EVENT_MOUSEUP: {
      if (e->button != 0) return EM_FALSE;
      // Heard on the window, so placed by the window's own position.
      const double ratio = Page::devicePixelRatio();
      page.input_.release(page.fit_, e->clientX * ratio, e->clientY * ratio);
      break;
    }
    case EMSCRIPTEN_EVENT_MOUSELEAVE:
      page.input_.leave();
      break;
    default:
      return EM_FALSE;
  }
  page.applyCursor();
  return type == EMSCRIPTEN_EVENT_MOUSEDOWN;
}

EM_BOOL LivePage::onWheel(int, const EmscriptenWheelEvent* e, void* self) {
  // A notch is 3 on the desktop, upwards positive; browsers give a notch as 100 pixels or
  // 3 lines, downwards positive.
  const double notches = e->deltaMode == DOM_DELTA_LINE   ? e->deltaY / 3
                         : e->deltaMode == DOM_DELTA_PAGE ? e->deltaY
                                                          : e->deltaY / 100;
  int steps = int(std::lround(-3 * notches));
  if (steps == 0 && e->deltaY != 0) steps = e->deltaY > 0 ? -1 : 1;
  auto& page = *static_cast<LivePage*>(self);
  page.input_.wheel(page.fit_, page.outputX(e->mouse.targetX), page.outputY(e->mouse.targetY),
                    steps);
  return EM_TRUE;
}

EM_BOOL LivePage::onKey(int type, const EmscriptenKeyboardEvent* e, void* self) {
  auto& page = *static_cast<LivePage*>(self);
  const uint32_t code = DomKeyCodes::keyCode(e->code);
  const uint32_t charCode = DomKeyCodes::charCode(e->key);
  if (type == EMSCRIPTEN_EVENT_KEYDOWN) {
    page.player_->keyDown(code, charCode);
  } else {
    page.player_->keyUp(code, charCode);
  }
  page.applyCursor();
  // The page keeps the browser's own keys (F11, reload, shortcuts with Ctrl or Meta); the
  // game's keys (Tab, space, the back quote …) stay in the game.
  const bool browserKey =
      (code >= rt::Keyboard::function(1) && code <= rt::Keyboard::function(12)) || e->ctrlKey ||
      e->metaKey;
  return code != 0 && !browserKey;
}

EM_BOOL LivePage::onTouch(int type, const EmscriptenTouchEvent* e, void* self) {
  auto& page = *static_cast<LivePage*>(self);
  // One finger acts as the mouse: a tap is a click.
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    if (!t.isChanged) continue;
    const double x = page.outputX(t.targetX);
    const double y = page.outputY(t.targetY);
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART && page.touchId_ < 0) {
      page.touchId_ = t.identifier;
      page.input_.press(page.fit_, x, y);
    } else if (t.identifier == page.touchId_) {
      if (type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
        // The finger lifted: released where it was, and the pointer gone with it.
        page.input_.release(page.fit_, x, y);
        if (page.input_.pointerOnStage()) page.input_.leave();
        page.touchId_ = -1;
      } else {
        page.input_.move(page.fit_, x, y);
      }
    }
  }
  return EM_TRUE;
}

EM_BOOL LivePage::onFocus(int type, const EmscriptenFocusEvent*, void* self) {
  static_cast<LivePage*>(self)->setActive(type == EMSCRIPTEN_EVENT_FOCUS);
  return EM_FALSE;
}

EM_BOOL LivePage::onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
  static_cast<LivePage*>(self)->setActive(!e->hidden);
  return EM_FALSE;
}

void LivePage::setActive(bool active) {
  if (!input_.setActive(active)) return;
  // What the content saved reaches the browser's storage before the page may go away.
  if (!active) Page::persist();
  applyCursor();
}

void LivePage::reportReplay() {
  // The overlay's recorder shows its stop button while a record plays back.
  bool replaying = false;
  for (int i = 0; OrbG::_game && i < OrbG::_game->numChildren(); ++i) {
    if (const auto* debugger = dynamic_cast<const OrbDebugger*>(OrbG::_game->getChildAt(i).get()))
      replaying = debugger->vcr->recordPlace() == VCR::RecordPlace::STOP;
  }
  if (replaying == replaying_) return;
  replaying_ = replaying;
  Page::reportReplaying(replaying);
}

void LivePage::applyCursor() {
  switch (input_.cursor()) {
    case rt::ShellInput::Cursor::Arrow:
      Page::setCursor(Page::Cursor::Arrow);
      break;
    case rt::ShellInput::Cursor::Hand:
      Page::setCursor(Page::Cursor::Hand);
      break;
    case rt::ShellInput::Cursor::Hidden:
      Page::setCursor(Page::Cursor::None);
      break;
  }
}

}  // namespace web
