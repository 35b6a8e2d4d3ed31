#pragma once

// Runtime-internal: paints the display list into a BitmapData with Qt's raster engine.

#include <QImage>
#include <QPainter>
#include <vector>

#include "runtime/bitmap/BitmapData.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/geom/Matrix.h"

namespace rt {

class Canvas {
 public:
  // Paints into target; base maps the root's coordinates to the target's pixels.
  explicit Canvas(BitmapData& target, const Matrix& base = Matrix{});

  // Applies one object's transform, alpha and blend mode for as long as it lives.
  class Layer {
   public:
    Layer(Canvas& canvas, const DisplayObject& object);
    ~Layer();
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;

   private:
    Canvas& canvas_;
  };

  // Limits all further painting to a rectangle of the target's pixels.
  void clipTo(const Rectangle& deviceRect);

  void drawPath(const std::vector<Point>& points, bool closed, bool fill, uint32_t fillRgb,
                double fillAlpha, double lineWidth, uint32_t lineRgb, double lineAlpha);
  void drawBitmap(const BitmapData& bitmap, bool smoothing);
  QPainter& painter() { return painter_; }

 private:
  QImage image_;
  QPainter painter_;
};

}  // namespace rt
