#include "desktop/PlayerWidget.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "desktop/QtFileDialogs.h"
#include "desktop/QtKeyCodes.h"
#include "runtime/player/SteadyClock.h"
#include "runtime/storage/RecordsFolder.h"
#include "runtime/storage/SharedObject.h"

namespace rt {

PlayerWidget::PlayerWidget(QWidget* parent)
    : QWidget(parent),
      dialogs_(std::make_shared<QtFileDialogs>(this)),
      player_(std::make_unique<Player>(std::make_shared<SteadyClock>(), SoundOutput::forDevice())),
      input_(*player_) {
  FileDialogs::install(dialogs_);
  SharedObject::setDirectory(RecordsFolder::forThisUser());
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  timer_.setTimerType(Qt::PreciseTimer);
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, &PlayerWidget::onTick);
}

PlayerWidget::~PlayerWidget() {
  timer_.stop();
  if (FileDialogs::isInstalled(dialogs_.get())) FileDialogs::install(nullptr);
}

void PlayerWidget::loadMovie(int layer, const QString& path) {
  if (layer != 0) return;  // only the root movie is played
  player_->loadMovie(path.toStdString());
  const Stage& stage = player_->stage();
  frame_ = std::make_unique<BitmapData>(stage.stageWidth(), stage.stageHeight(), false);
  if (window() != this) window()->installEventFilter(this);
  elapsed_.start();
  pacer_.start(0);
  timer_.start(0);
}

void PlayerWidget::scheduleNext() {
  const double wait = pacer_.next(double(elapsed_.elapsed()), player_->stage().frameRate());
  timer_.start(int(std::ceil(wait)));
}

void PlayerWidget::onTick() {
  player_->frame();
  ++framesRun_;
  applyCursor();
  present();
  scheduleNext();
}

void PlayerWidget::present() {
  if (!frame_) return;
  player_->render(*frame_);
  const PixelArea changed = picture_.show(*frame_, fit());
  if (changed.empty()) return;
  const qreal ratio = devicePixelRatioF();
  update(QRectF(changed.x / ratio, changed.y / ratio, changed.width / ratio, changed.height / ratio)
             .toAlignedRect());
}

void PlayerWidget::applyCursor() {
  Qt::CursorShape shape = Qt::ArrowCursor;
  switch (input_.cursor()) {
    case ShellInput::Cursor::Arrow:
      break;
    case ShellInput::Cursor::Hand:
      shape = Qt::PointingHandCursor;
      break;
    case ShellInput::Cursor::Hidden:
      shape = Qt::BlankCursor;
      break;
  }
  if (cursor().shape() != shape) setCursor(shape);
}

StageFit PlayerWidget::fit() const {
  const Stage& stage = player_->stage();
  const qreal ratio = devicePixelRatioF();
  return StageFit::within({stage.stageWidth(), stage.stageHeight()},
                          {int(std::lround(width() * ratio)), int(std::lround(height() * ratio))});
}

void PlayerWidget::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  if (!frame_) {
    p.fillRect(rect(), Qt::white);
    return;
  }
  // A new size (or the first paint) needs the picture for it before the next frame.
  if (!picture_.holds(fit())) {
    player_->render(*frame_);
    picture_.show(*frame_, fit());
  }
  // Scaled already in screen pixels, and opaque: the painter only copies the asked part.
  const BitmapData& screen = picture_.screen();
  QImage image(reinterpret_cast<const uchar*>(screen.data()), screen.width(), screen.height(),
               screen.width() * 4, QImage::Format_RGB32);
  const qreal ratio = devicePixelRatioF();
  image.setDevicePixelRatio(ratio);
  const QRectF part(event->rect());
  p.drawImage(
      part, image,
      QRectF(part.x() * ratio, part.y() * ratio, part.width() * ratio, part.height() * ratio));
  if (reportFirstFrame_ && framesRun_ >= 2) reportFirstFrame();
}

void PlayerWidget::reportFirstFrame() {
  reportFirstFrame_ = false;
  // Queued, so that it runs once the painted frame has gone to the screen.
  QTimer::singleShot(0, this, [] {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    std::fprintf(
        stderr, "first-frame-epoch-ms %lld\n",
        static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()));
    QCoreApplication::quit();
  });
}

QPointF PlayerWidget::outputPoint(const QPointF& pos) const {
  return pos * devicePixelRatioF();
}

void PlayerWidget::setModifiers(Qt::KeyboardModifiers modifiers) {
  player_->setModifiers({modifiers.testFlag(Qt::ShiftModifier),
                         modifiers.testFlag(Qt::ControlModifier),
                         modifiers.testFlag(Qt::AltModifier)});
}

void PlayerWidget::mouseMoveEvent(QMouseEvent* e) {
  setModifiers(e->modifiers());
  const QPointF at = outputPoint(e->position());
  input_.move(fit(), at.x(), at.y());
  applyCursor();
}

void PlayerWidget::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  setModifiers(e->modifiers());
  const QPointF at = outputPoint(e->position());
  input_.press(fit(), at.x(), at.y());
  applyCursor();
}

void PlayerWidget::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton || !input_.buttonDown()) return;
  setModifiers(e->modifiers());
  const QPointF at = outputPoint(e->position());
  input_.release(fit(), at.x(), at.y());
  applyCursor();
}

void PlayerWidget::wheelEvent(QWheelEvent* e) {
  // Qt counts one notch as 120; our content expects a delta of 3 for it.
  const QPointF at = outputPoint(e->position());
  input_.wheel(fit(), at.x(), at.y(), e->angleDelta().y() / 40);
  applyCursor();
}

void PlayerWidget::leaveEvent(QEvent*) {
  input_.leave();
  applyCursor();
}

void PlayerWidget::keyPressEvent(QKeyEvent* e) {
  const QString text = e->text();
  player_->keyDown(classicKeyCode(*e), text.isEmpty() ? 0 : text.at(0).unicode());
  applyCursor();
}

void PlayerWidget::keyReleaseEvent(QKeyEvent* e) {
  if (e->isAutoRepeat()) return;
  const QString text = e->text();
  player_->keyUp(classicKeyCode(*e), text.isEmpty() ? 0 : text.at(0).unicode());
  applyCursor();
}

bool PlayerWidget::event(QEvent* e) {
  // Tab must reach the content rather than move the focus.
  if (e->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(e);
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
      keyPressEvent(key);
      return true;
    }
  }
  return QWidget::event(e);
}

bool PlayerWidget::eventFilter(QObject* watched, QEvent* e) {
  if (watched == window()) {
    const bool activate = e->type() == QEvent::WindowActivate;
    if ((activate || e->type() == QEvent::WindowDeactivate) && input_.setActive(activate))
      applyCursor();
  }
  return QWidget::eventFilter(watched, e);
}

}  // namespace rt
