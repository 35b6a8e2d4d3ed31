/*
 * Each timer tick runs one player frame, draws it into frame_ and asks Qt to repaint just the area
 * that changed; paintEvent later copies the composed picture to the window. Input events are
 * converted and passed on between ticks, after which the pointer shape is refreshed. The player's
 * picture is measured in device pixels and Qt's widget geometry in logical ones, so the code
 * converts wherever the two meet. Ticking starts with loadMovie, which creates frame_; until then
 * paintEvent fills the widget with white.
 */
#include "desktop/PlayerWidget.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEngine>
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

// input_ is built from *player_, so player_ must stay declared before it in the class: members are
// initialised in declaration order, whatever the order written here.
PlayerWidget::PlayerWidget(QWidget* parent)
    : QWidget(parent),
      dialogs_(std::make_shared<QtFileDialogs>(this)),
      player_(std::make_unique<Player>(std::make_shared<SteadyClock>(), SoundOutput::forDevice())),
      input_(*player_) {
  FileDialogs::install(dialogs_);
  SharedObject::setDirectory(RecordsFolder::forThisUser());
  // Without tracking, Qt sends move events only while a button is held, and hovering would go
  // unnoticed.
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  // Qt no longer erases the background before a paint, so paintEvent has to cover the whole area
  // it is asked for.
  setAttribute(Qt::WA_OpaquePaintEvent);
  timer_.setTimerType(Qt::PreciseTimer);
  // Each tick arms the timer again with its own wait, so it must not repeat by itself.
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, &PlayerWidget::onTick);
}

PlayerWidget::~PlayerWidget() {
  timer_.stop();
  // Other dialogs may have been installed since, and those are left in place.
  if (FileDialogs::isInstalled(dialogs_.get())) FileDialogs::install(nullptr);
}

void PlayerWidget::loadMovie(int layer, const QString& path) {
  if (layer != 0) return;  // only the root movie is played
  player_->loadMovie(path.toStdString());
  const Stage& stage = player_->stage();
  // The stage size is read after the load, so the frame takes the loaded movie's dimensions.
  frame_ = std::make_unique<BitmapData>(stage.stageWidth(), stage.stageHeight(), false);
  // Activation events go to the top-level window, so a widget embedded in one has to watch it
  // through a filter.
  if (window() != this) window()->installEventFilter(this);
  // The clock and the pacer start together at zero, because scheduleNext gives the pacer the
  // milliseconds on this clock.
  elapsed_.start();
  pacer_.start(0);
  timer_.start(0);
}

void PlayerWidget::scheduleNext() {
  // The frame rate is read at each tick, so a change made by the content counts from the next wait
  // on.
  const double wait = pacer_.next(double(elapsed_.elapsed()), player_->stage().frameRate());
  // The timer takes whole milliseconds. Rounding up keeps it from firing before the frame is due:
  // a wait of 16.7 becomes 17, where truncation would give 16.
  timer_.start(int(std::ceil(wait)));
}

// The cursor and the picture come after the frame because the content may have changed both, and
// scheduling comes last so that the time spent here is already on the clock when the wait is
// worked out.
void PlayerWidget::onTick() {
  player_->frame();
  ++framesRun_;
  applyCursor();
  present();
  scheduleNext();
}

void PlayerWidget::present() {
  if (!frame_) return;
  // The frame is rendered even if nothing ends up on the screen; take compares it with the picture
  // held and returns the changed area in device pixels.
  const PixelArea changed = picture_.take(*frame_, player_->renderFrame(*frame_), fit());
  if (changed.empty()) return;
  const qreal ratio = devicePixelRatioF();
  // Qt wants logical units, and rounding outward keeps the edge pixels. At a ratio of 1.5, device
  // pixels 10 to 20 become 6.67 to 13.33 and then 6 to 14.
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
  // This runs on every tick and input event, so Qt is called only when the shape differs.
  if (cursor().shape() != shape) setCursor(shape);
}

// The space offered to the stage is in device pixels, rounded to the nearest: a width of 801 at a
// ratio of 1.25 is 1001.25 and gives 1001.
StageFit PlayerWidget::fit() const {
  const Stage& stage = player_->stage();
  const qreal ratio = devicePixelRatioF();
  return StageFit::within({stage.stageWidth(), stage.stageHeight()},
                          {int(std::lround(width() * ratio)), int(std::lround(height() * ratio))});
}

void PlayerWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  if (!frame_) {
    painter.fillRect(rect(), Qt::white);
    return;
  }
  // A new size (or the first paint) needs the picture for it before the next frame.
  const StageFit fit = this->fit();
  if (!picture_.holds(fit)) picture_.take(*frame_, player_->renderFrame(*frame_), fit);
  const qreal ratio = devicePixelRatioF();
  const QRectF part(event->rect());
  // Rounding outward takes in each device pixel the asked area touches: at a ratio of 1.5, x 5
  // with width 3 spans 7.5 to 12, which gives pixels 7 to 11.
  const QRect pixels =
      QRectF(part.x() * ratio, part.y() * ratio, part.width() * ratio, part.height() * ratio)
          .toAlignedRect();
  const PixelArea area{pixels.x(), pixels.y(), pixels.width(), pixels.height()};
  // The picture is drawn straight into the window's buffer where the painter paints into
  // plain memory there, and otherwise into one of our own that the painter copies from.
  if (const std::optional<ScreenView> direct = windowBuffer(painter, fit)) {
    // The painter has to let go of the buffer before drawOver writes to the same memory.
    painter.end();
    picture_.drawOver(*direct, area);
  } else {
    const StageFit::Size size = fit.area();
    // The buffer is kept between paints and replaced only when the output size changes.
    if (!screen_ || screen_->width() != size.width || screen_->height() != size.height)
      screen_ = std::make_unique<BitmapData>(size.width, size.height, false);
    picture_.drawOver(*screen_, area);
    // Opaque pixels in screen pixels: the painter only copies the asked part.
    QImage image(reinterpret_cast<const uchar*>(screen_->data()), size.width, size.height,
                 size.width * 4, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    painter.drawImage(part, image, QRectF(pixels));
  }
  if (reportFirstFrame_ && framesRun_ >= 2) reportFirstFrame();
}

std::optional<ScreenView> PlayerWidget::windowBuffer(QPainter& painter, const StageFit& fit) const {
  // Only a paint for the screen: a grab or a render elsewhere paints into another device.
  QBackingStore* store = backingStore();
  QPaintDevice* device = painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
  // The device type is what makes the cast to QImage below valid.
  if (!store || !device || device != store->paintDevice() || device->devType() != QInternal::Image)
    return std::nullopt;
  auto* image = static_cast<QImage*>(device);
  const QImage::Format format = image->format();
  if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
      format != QImage::Format_ARGB32_Premultiplied)
    return std::nullopt;
  // The widget's pixels must be whole pixels of the buffer, from a whole pixel on.
  const qreal ratio = devicePixelRatioF();
  const QTransform& toDevice = painter.deviceTransform();
  const QPointF origin = toDevice.map(QPointF(0, 0));
  const QPoint at = origin.toPoint();
  const StageFit::Size size = fit.area();
  // Rotation, shear or a scale other than the ratio rules out direct drawing, and so does a
  // fractional origin. At a ratio of 1.5, a widget at logical x 4 starts at pixel 6 and qualifies,
  // while one at x 3 starts at 4.5 and does not. The bounds check keeps drawOver inside the image.
  if (toDevice.type() > QTransform::TxScale || toDevice.m11() != ratio || toDevice.m22() != ratio ||
      QPointF(at) != origin || at.x() < 0 || at.y() < 0 || at.x() + size.width > image->width() ||
      at.y() + size.height > image->height())
    return std::nullopt;
  // Counted in pixels of four bytes. The rows belong to the whole window, so the stride can exceed
  // the widget's width.
  const size_t stride = size_t(image->bytesPerLine()) / 4;
  // Written in place: the buffer is the window system's, so it must not be detached.
  auto* pixels = reinterpret_cast<uint32_t*>(const_cast<uchar*>(image->constBits()));
  // The view starts at the widget's first pixel: with a stride of 800 and an origin of (6, 2) that
  // is index 2 * 800 + 6 = 1606.
  return ScreenView(pixels + size_t(at.y()) * stride + size_t(at.x()), size.width, size.height,
                    stride);
}

void PlayerWidget::reportFirstFrame() {
  // Cleared at once, so that another paint before the queued call runs does not queue a second
  // one.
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

// Gives the pointer in the same units as fit(), which the input calls need side by side.
QPointF PlayerWidget::outputPoint(const QPointF& pos) const {
  return pos * devicePixelRatioF();
}

void PlayerWidget::setModifiers(Qt::KeyboardModifiers modifiers) {
  player_->setModifiers({modifiers.testFlag(Qt::ShiftModifier),
                         modifiers.testFlag(Qt::ControlModifier),
                         modifiers.testFlag(Qt::AltModifier)});
}

void PlayerWidget::mouseMoveEvent(QMouseEvent* e) {
  // The modifiers are set before the event is passed on, so that content reacting to it finds them
  // up to date.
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
  // A release counts only if input_ holds the button as down, so one whose press it never took is
  // dropped.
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
  // The character is the first UTF-16 unit of the text, or 0 for a key that produces none.
  // Repeated presses of a held key are passed on as well.
  player_->keyDown(classicKeyCode(*e), text.isEmpty() ? 0 : text.at(0).unicode());
  applyCursor();
}

void PlayerWidget::keyReleaseEvent(QKeyEvent* e) {
  // While a key is held Qt may send a release with each repeat. Dropping those leaves the content
  // one key-up, when the key is really let go.
  if (e->isAutoRepeat()) return;
  const QString text = e->text();
  player_->keyUp(classicKeyCode(*e), text.isEmpty() ? 0 : text.at(0).unicode());
  applyCursor();
}

bool PlayerWidget::event(QEvent* e) {
  // Tab must reach the content rather than move the focus.
  if (e->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(e);
    // Shift+Tab arrives as Backtab. Returning true keeps both from QWidget::event, which would use
    // them to change the focus.
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
      keyPressEvent(key);
      return true;
    }
  }
  return QWidget::event(e);
}

// The filter only observes: the base class's result is returned, so the window still gets its
// events.
bool PlayerWidget::eventFilter(QObject* watched, QEvent* e) {
  if (watched == window()) {
    const bool activate = e->type() == QEvent::WindowActivate;
    if ((activate || e->type() == QEvent::WindowDeactivate) && input_.setActive(activate))
      applyCursor();
  }
  return QWidget::eventFilter(watched, e);
}

}  // namespace rt
