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

Canvas::Canvas(BitmapData& target, const Matrix& base) : image_(qtView(target)), painter_(&image_) {
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter_.setTransform(qtTransform(base));
}

Canvas::Layer::Layer(Canvas& canvas, const DisplayObject& object) : canvas_(canvas) {
  QPainter& p = canvas_.painter_;
  p.save();
  p.setTransform(qtTransform(object.localMatrix()), true);
  p.setOpacity(p.opacity() * std::clamp(object.alpha, 0.0, 1.0));
  if (object.blendMode != BlendMode::Normal)
    p.setCompositionMode(qtCompositionMode(object.blendMode));
}

Canvas::Layer::~Layer() {
  canvas_.painter_.restore();
}

void Canvas::drawPath(const std::vector<Point>& points, bool closed, bool fill, uint32_t fillRgb,
                      double fillAlpha, double lineWidth, uint32_t lineRgb, double lineAlpha) {
  if (points.empty()) return;
  QPainterPath path(QPointF(points[0].x, points[0].y));
  for (size_t i = 1; i < points.size(); ++i) path.lineTo(points[i].x, points[i].y);
  if (closed) path.closeSubpath();
  if (fill) painter_.fillPath(path, rgba(fillRgb, fillAlpha));
  if (lineWidth >= 0) {
    QPen pen(rgba(lineRgb, lineAlpha));
    pen.setWidthF(std::max(1.0, lineWidth));
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    painter_.strokePath(path, pen);
  }
}

void Canvas::clipTo(const Rectangle& deviceRect) {
  const QTransform transform = painter_.transform();
  painter_.resetTransform();
  painter_.setClipRect(QRectF(deviceRect.x, deviceRect.y, deviceRect.width, deviceRect.height),
                       Qt::IntersectClip);
  painter_.setTransform(transform);
}

void Canvas::drawBitmap(const BitmapData& bitmap, bool smoothing) {
  if (bitmap.width() == 0 || bitmap.height() == 0) return;
  painter_.setRenderHint(QPainter::SmoothPixmapTransform, smoothing);
  painter_.drawImage(QPointF(0, 0), qtView(bitmap));
  painter_.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

}  // namespace rt
