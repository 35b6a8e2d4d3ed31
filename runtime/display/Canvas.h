#pragma once

// Runtime-internal: paints the display list into a BitmapData with Qt's raster engine.

#include <QImage>
#include <QPainter>
#include <memory>
#include <optional>
#include <vector>

#include "runtime/bitmap/BitmapData.h"
#include "runtime/bitmap/QtView.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/geom/Matrix.h"

namespace rt {

class Canvas {
 public:
  // Paints into target; base maps the root's coordinates to the target's pixels.
  explicit Canvas(BitmapData& target, const Matrix& base = Matrix{});

  // Applies one object's transform, alpha and blend mode for as long as it lives. An object
  // with a colour transform is painted apart, with its children, and composited at the end.
  class Layer {
   public:
    Layer(Canvas& canvas, const DisplayObject& object);
    ~Layer();
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;

   private:
    Canvas& canvas_;
    const DisplayObject& object_;
    bool apart_ = false;
  };

  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  // Fills the target with the colour before anything is painted over it; not at all when
  // the first thing painted is an opaque picture that covers the whole target.
  void clearFirst(uint32_t argb) { background_ = argb; }

  // Limits all further painting to a rectangle of the target's pixels.
  void clipTo(const Rectangle& deviceRect);

  void drawPath(const std::vector<Point>& points, bool closed, bool fill, uint32_t fillRgb,
                double fillAlpha, double lineWidth, uint32_t lineRgb, double lineAlpha);
  void drawBitmap(const BitmapData& bitmap, bool smoothing);
  // The painter for the object being painted now, for painting on the target.
  QPainter& painter() {
    settle();
    return *current_;
  }

 private:
  struct Offscreen {
    Offscreen(int width, int height) : pixels(width, height, true, 0), image(qtView(pixels)) {}
    BitmapData pixels;
    QImage image;
    QPainter painter;
  };
  void beginOffscreen();
  void endOffscreen(const ColorTransform& transform);

  // Draws the bitmap with the runtime's own rasteriser where that gives Qt's pixels exactly
  // (whole-number scale and position, full opacity, source over); false where it does not.
  bool drawBitmapDirectly(const BitmapData& bitmap);
  // Lays the background still owed.
  void settle();

  BitmapData& target_;
  // The pixels painting is limited to, in the target's coordinates.
  Rectangle clip_;
  std::optional<uint32_t> background_;
  QImage image_;
  QPainter painter_;
  QPainter* current_;
  std::vector<std::unique_ptr<Offscreen>> offscreens_;
};

}  // namespace rt
