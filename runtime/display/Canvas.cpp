#include "runtime/display/Canvas.h"

#include <QPainterPath>

#include "runtime/bitmap/QtView.h"

namespace rt {
namespace {

QColor rgba(uint32_t rgb, double alpha) {
  QColor c(QRgb(0xFF000000u | rgb));
  c.setAlphaF(float(alpha));
  return c;
}

}  // namespace

Canvas::Canvas(BitmapData& target, const Matrix& base)
    : image_(qtView(target)), painter_(&image_), current_(&painter_) {
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter_.setTransform(qtTransform(base));
}

Canvas::Layer::Layer(Canvas& canvas, const DisplayObject& object)
    : canvas_(canvas), object_(object), apart_(!object.colorTransform.isIdentity()) {
  QPainter& p = canvas_.painter();
  p.save();
  p.setTransform(qtTransform(object.localMatrix()), true);
  p.setOpacity(p.opacity() * std::clamp(object.alpha, 0.0, 1.0));
  if (object.blendMode != BlendMode::Normal)
    p.setCompositionMode(qtCompositionMode(object.blendMode));
  if (apart_) canvas_.beginOffscreen();
}

Canvas::Layer::~Layer() {
  if (apart_) canvas_.endOffscreen(object_.colorTransform);
  canvas_.painter().restore();
}

void Canvas::beginOffscreen() {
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
  QPainter& p = painter();
  const QTransform transform = p.transform();
  p.resetTransform();
  p.setClipRect(QRectF(deviceRect.x, deviceRect.y, deviceRect.width, deviceRect.height),
                Qt::IntersectClip);
  p.setTransform(transform);
}

void Canvas::drawBitmap(const BitmapData& bitmap, bool smoothing) {
  if (bitmap.width() == 0 || bitmap.height() == 0) return;
  QPainter& p = painter();
  p.setRenderHint(QPainter::SmoothPixmapTransform, smoothing);
  p.drawImage(QPointF(0, 0), qtView(bitmap));
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

}  // namespace rt
