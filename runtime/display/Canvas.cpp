#include "runtime/display/Canvas.h"

#include <QPainterPath>

#include <cmath>

#include "runtime/bitmap/NearestDraw.h"
#include "runtime/bitmap/PixelRect.h"
#include "runtime/bitmap/QtView.h"

namespace rt {
namespace {

QColor rgba(uint32_t rgb, double alpha) {
  QColor c(QRgb(0xFF000000u | rgb));
  c.setAlphaF(float(alpha));
  return c;
}

// Every pixel's alpha is 255.
bool opaque(const BitmapData& b) {
  const uint32_t* p = b.data();
  const size_t n = size_t(b.width()) * size_t(b.height());
  uint32_t all = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) all &= p[i];
  return (all >> 24) == 0xFF;
}

}  // namespace

Canvas::Canvas(BitmapData& target, const Matrix& base)
    : target_(target),
      clip_(target.rect()),
      image_(qtView(target)),
      painter_(&image_),
      current_(&painter_) {
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter_.setTransform(qtTransform(base));
}

Canvas::~Canvas() {
  settle();
}

void Canvas::settle() {
  if (!background_) return;
  target_.fillRect(target_.rect(), *background_);
  background_.reset();
}

Canvas::Layer::Layer(Canvas& canvas, const DisplayObject& object)
    : canvas_(canvas), object_(object), apart_(!object.colorTransform.isIdentity()) {
  QPainter& p = *canvas_.current_;
  p.save();
  p.setTransform(qtTransform(object.localMatrix()), true);
  p.setOpacity(p.opacity() * std::clamp(object.alpha, 0.0, 1.0));
  if (object.blendMode != BlendMode::Normal)
    p.setCompositionMode(qtCompositionMode(object.blendMode));
  if (apart_) canvas_.beginOffscreen();
}

Canvas::Layer::~Layer() {
  if (apart_) canvas_.endOffscreen(object_.colorTransform);
  canvas_.current_->restore();
}

void Canvas::beginOffscreen() {
  settle();
  auto off = std::make_unique<Offscreen>(image_.width(), image_.height());
  off->painter.begin(&off->image);
  off->painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  off->painter.setTransform(current_->transform());
  current_ = &off->painter;
  offscreens_.push_back(std::move(off));
}

// The colour transform works on finished pixels, so it waits until the object and its
// children are painted; the object's alpha, blend mode and clip apply to the composite.
void Canvas::endOffscreen(const ColorTransform& transform) {
  std::unique_ptr<Offscreen> off = std::move(offscreens_.back());
  offscreens_.pop_back();
  off->painter.end();
  off->pixels.colorTransform(off->pixels.rect(), transform);
  current_ = offscreens_.empty() ? &painter_ : &offscreens_.back()->painter;
  current_->save();
  current_->resetTransform();
  current_->drawImage(QPointF(0, 0), off->image);
  current_->restore();
}

void Canvas::drawPath(const std::vector<Point>& points, bool closed, bool fill, uint32_t fillRgb,
                      double fillAlpha, double lineWidth, uint32_t lineRgb, double lineAlpha) {
  if (points.empty()) return;
  QPainterPath path(QPointF(points[0].x, points[0].y));
  for (size_t i = 1; i < points.size(); ++i) path.lineTo(points[i].x, points[i].y);
  if (closed) path.closeSubpath();
  if (fill) painter().fillPath(path, rgba(fillRgb, fillAlpha));
  if (lineWidth >= 0) {
    QPen pen(rgba(lineRgb, lineAlpha));
    pen.setWidthF(std::max(1.0, lineWidth));
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    painter().strokePath(path, pen);
  }
}

void Canvas::clipTo(const Rectangle& deviceRect) {
  QPainter& p = *current_;
  const QTransform transform = p.transform();
  p.resetTransform();
  p.setClipRect(QRectF(deviceRect.x, deviceRect.y, deviceRect.width, deviceRect.height),
                Qt::IntersectClip);
  p.setTransform(transform);
  clip_ = clip_.intersection(deviceRect);
}

bool Canvas::drawBitmapDirectly(const BitmapData& bitmap) {
  const QPainter& p = *current_;
  if (current_ != &painter_ || p.opacity() != 1 ||
      p.compositionMode() != QPainter::CompositionMode_SourceOver)
    return false;
  const QTransform& t = p.transform();
  const auto whole = [](double v) { return std::isfinite(v) && v == std::floor(v); };
  if (t.m12() != 0 || t.m21() != 0 || t.m11() < 1 || t.m22() < 1 || !whole(t.m11()) ||
      !whole(t.m22()) || !whole(t.dx()) || !whole(t.dy()) || !whole(clip_.x) || !whole(clip_.y) ||
      !whole(clip_.width) || !whole(clip_.height))
    return false;
  const Matrix m{t.m11(), 0, 0, t.m22(), t.dx(), t.dy()};
  const PixelRect all{0, 0, target_.width(), target_.height()};
  const PixelRect area = PixelRect::truncated(clip_).intersected(all);
  if (background_) {
    const PixelRect image = imageBounds(m, bitmap.width(), bitmap.height());
    const bool coversAll = area.x0 == 0 && area.y0 == 0 && area.x1 == all.x1 && area.y1 == all.y1 &&
                           image.x0 <= 0 && image.y0 <= 0 && image.x1 >= all.x1 &&
                           image.y1 >= all.y1;
    if (coversAll && opaque(bitmap))
      background_.reset();
    else
      settle();
  }
  drawNearest(target_, bitmap, m, nullptr, BlendMode::Normal, area);
  return true;
}

void Canvas::drawBitmap(const BitmapData& bitmap, bool smoothing) {
  if (bitmap.width() == 0 || bitmap.height() == 0) return;
  // Qt may hand a large scaled picture to helper threads, which costs more than it saves
  // on a busy machine; the direct path stays on this thread.
  if (!smoothing && drawBitmapDirectly(bitmap)) return;
  QPainter& p = painter();
  p.setRenderHint(QPainter::SmoothPixmapTransform, smoothing);
  p.drawImage(QPointF(0, 0), qtView(bitmap));
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

}  // namespace rt
