#include "launcher/ScreenMode.h"

#include <QKeyEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "launcher/LauncherSettings.h"
#include "runtime/display/StageFit.h"

namespace {

constexpr int kStageWidth = 900;
constexpr int kStageHeight = 760;
// Until the window manager has framed the window its frame is unknown; this is what a common
// title bar and border take. Once framed, the window is fitted again with the real frame.
const QSize kFrameGuess(8, 40);
// How long the window must stay still before it is fitted again: the window manager's
// replies to a show or a change of state come in several steps.
constexpr int kSettleMs = 250;
// How often a window asked to be full screen is helped to fill the screen before it is taken
// to be a window after all.
constexpr int kFillTries = 2;

bool isSwitchKey(const QKeyEvent& e) {
  const bool enter = e.key() == Qt::Key_Return || e.key() == Qt::Key_Enter;
  return e.key() == Qt::Key_F11 || (enter && e.modifiers().testFlag(Qt::AltModifier));
}

}  // namespace

ScreenMode::ScreenMode(QWidget* window, QWidget* keys, QObject* parent)
    : QObject(parent), window_(window), keys_(keys), frame_(kFrameGuess) {
  window_->installEventFilter(this);
  settle_.setSingleShot(true);
  settle_.setInterval(kSettleMs);
  connect(&settle_, &QTimer::timeout, this, &ScreenMode::settled);
  if (keys_ != nullptr) keys_->installEventFilter(this);
}

QSize ScreenMode::windowSize(const QSize& available, const QSize& frame) {
  const auto size = rt::StageFit::windowSize(
      {kStageWidth, kStageHeight},
      {available.width() - frame.width(), available.height() - frame.height()});
  return {size.width, size.height};
}

void ScreenMode::show() {
  fitWindow();
  if (LauncherSettings::load().fullScreen) {
    enterFullScreen();
  } else {
    window_->show();
  }
}

void ScreenMode::toggle() {
  if (fullScreen_)
    leaveFullScreen();
  else
    enterFullScreen();
}

void ScreenMode::settled() {
  if (!window_->isVisible()) return;
  const QScreen* screen = window_->screen();
  // Asked for by anyone: these keys, the window manager (its own menu, a tiling rule), or a
  // request that no window manager was there to carry out.
  const bool asked = window_->isFullScreen();
  const bool fills = screen != nullptr && window_->geometry() == screen->geometry();
  if (asked && !fills && fillTries_ < kFillTries) {
    helpFill();
    return;
  }
  fillTries_ = 0;
  // Still not filling the screen: nothing will make it, and it stays a window.
  if (asked && !fills) window_->setWindowState(window_->windowState() & ~Qt::WindowFullScreen);
  const bool now = asked && fills;
  if (!now) fitWindow();
  if (now == fullScreen_) return;
  fullScreen_ = now;
  LauncherSettings settings;
  settings.fullScreen = now;
  if (LauncherSettings::load().fullScreen != now) settings.save();
}

void ScreenMode::helpFill() {
  ++fillTries_;
  QWindow* native = window_->windowHandle();
  const QScreen* screen = window_->screen();
  if (native == nullptr || screen == nullptr) return;
  // A window of fixed size keeps it through full screen, in a corner of the screen. Once it
  // may take any size some window managers size it at once; others must be asked again.
  unfix();
  if (fillTries_ > 1) {
    if (framed_) {
      // Asked again, now that the window may take any size.
      native->setWindowStates(native->windowStates() & ~Qt::WindowFullScreen);
      native->setWindowStates(native->windowStates() | Qt::WindowFullScreen);
    } else {
      // No window manager has ever framed the window: nobody else will size it. Through the
      // native window, since the widget's own setGeometry would end its full screen.
      native->setGeometry(screen->geometry());
    }
  }
  settle_.start();
}

void ScreenMode::fitWindow() {
  const QScreen* screen = window_->screen();
  if (screen == nullptr) return;
  const QRect free = screen->availableGeometry();
  const QRect outer = window_->frameGeometry();
  const bool placed = window_->isVisible();
  // Qt knows the frame only once the window manager has framed the window, and forgets it in
  // full screen; until then the last frame seen stands in for it.
  const bool framed = placed && outer != window_->geometry();
  if (framed) frame_ = outer.size() - window_->size();
  framed_ = framed_ || framed;
  const QSize size = windowSize(free.size(), frame_);
  window_->setFixedSize(size);
  // A window of the stage's own size is left for the window manager to place; a
  // smaller one is centred by us before the first show. After that a window is only brought
  // back onto the free area, and only with a frame Qt knows, so that the title bar is never
  // pushed off the screen.
  const QSize whole = size + frame_;
  const bool shrunk = size != QSize(kStageWidth, kStageHeight);
  if ((!placed && shrunk) || (framed && !free.contains(QRect(outer.topLeft(), whole))))
    window_->move(free.x() + std::max(0, (free.width() - whole.width()) / 2),
                  free.y() + std::max(0, (free.height() - whole.height()) / 2));
}

void ScreenMode::unfix() {
  // A window of fixed size cannot be made to fill the screen.
  window_->setMinimumSize(0, 0);
  window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void ScreenMode::enterFullScreen() {
  unfix();
  window_->showFullScreen();
}

void ScreenMode::leaveFullScreen() {
  const QPoint windowedAt = window_->normalGeometry().topLeft();
  window_->showNormal();
  // Only the size for now: Qt's idea of where the window is stays that of full screen until
  // the window manager has put it back, and the settled fit that follows places it.
  if (const QScreen* screen = window_->screen())
    window_->setFixedSize(windowSize(screen->availableGeometry().size(), frame_));
  // Without a window manager nobody puts it back but us.
  if (!framed_) window_->move(windowedAt);
}

bool ScreenMode::takeKey(QEvent* event) {
  auto* key = static_cast<QKeyEvent*>(event);
  if (event->type() == QEvent::KeyRelease) {
    if (key->key() != swallowedKey_) return false;
    if (!key->isAutoRepeat()) swallowedKey_ = 0;
    return true;
  }
  if (isSwitchKey(*key)) {
    if (!key->isAutoRepeat()) toggle();
    swallowedKey_ = key->key();
    return true;
  }
  if (key->key() == Qt::Key_Escape && fullScreen_) leaveFullScreen();
  return false;
}

bool ScreenMode::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched == keys_ && (type == QEvent::KeyPress || type == QEvent::KeyRelease))
    return takeKey(event);
  // The window manager frames, places and sizes the window in several steps after it is shown
  // or its state changes: what it became is looked at once things settle.
  if (watched == window_ && (type == QEvent::Show || type == QEvent::Move ||
                             type == QEvent::Resize || type == QEvent::WindowStateChange))
    settle_.start();
  return QObject::eventFilter(watched, event);
}
