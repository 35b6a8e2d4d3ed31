#include "launcher/ScreenMode.h"

#include <QKeyEvent>
#include <QScreen>
#include <QTimer>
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
  connect(&settle_, &QTimer::timeout, this, [this] {
    if (window_->isVisible() && !window_->isFullScreen()) fitWindow();
  });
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
  remembered_ = true;
}

void ScreenMode::toggle() {
  if (window_->isFullScreen())
    leaveFullScreen();
  else
    enterFullScreen();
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

void ScreenMode::enterFullScreen() {
  // A window of fixed size cannot be made to fill the screen.
  window_->setMinimumSize(0, 0);
  window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  window_->showFullScreen();
}

void ScreenMode::leaveFullScreen() {
  window_->showNormal();
  // Only the size for now: Qt's idea of where the window is stays that of full screen until
  // the window manager has put it back, and the settled fit that follows places it.
  if (const QScreen* screen = window_->screen())
    window_->setFixedSize(windowSize(screen->availableGeometry().size(), frame_));
}

void ScreenMode::remember() {
  LauncherSettings settings;
  settings.fullScreen = window_->isFullScreen();
  if (LauncherSettings::load().fullScreen != settings.fullScreen) settings.save();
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
  if (key->key() == Qt::Key_Escape && window_->isFullScreen()) leaveFullScreen();
  return false;
}

bool ScreenMode::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched == keys_ && (type == QEvent::KeyPress || type == QEvent::KeyRelease))
    return takeKey(event);
  if (watched == window_) {
    if (type == QEvent::WindowStateChange && remembered_) remember();
    // The window manager frames and places the window after it is shown: fit it again
    // with the real frame once things settle.
    if (type == QEvent::Show || type == QEvent::Move || type == QEvent::WindowStateChange)
      settle_.start();
  }
  return QObject::eventFilter(watched, event);
}
