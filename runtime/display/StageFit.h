#pragma once

#include <optional>

#include "runtime/geom/Point.h"

namespace rt {

// Where the stage's picture goes on an area of screen pixels: as large as the area allows at
// the stage's own aspect ratio, centred, the rest of the area left as a border. The same
// placement turns screen positions back into stage pixels, so that the pointer lands on what
// is drawn under it. Plain arithmetic on whole pixels, with no toolkit behind it.
class StageFit {
 public:
  struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
  };

  // The largest picture of the stage that the area holds. Where the scale is not a whole
  // number the picture may lose up to a pixel on its shorter side so that the borders on
  // either side of it are equal.
  static StageFit within(Size stage, Size area);
  // The client size of a fixed window for the stage: the stage's own size where it fits in
  // the available area, else the largest size at its aspect ratio that does.
  static Size windowSize(Size stage, Size available);

  Size stage() const { return stage_; }
  Size area() const { return area_; }
  // The picture's top-left corner and size within the area.
  int x() const { return x_; }
  int y() const { return y_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // True when every stage pixel becomes a square of `factor` × `factor` screen pixels.
  bool whole() const { return factor_ > 0; }
  int factor() const { return factor_; }
  double scaleX() const;
  double scaleY() const;

  // The stage position under an area position, or none over the border (or with no picture).
  std::optional<Point> toStage(double areaX, double areaY) const;

  bool operator==(const StageFit&) const = default;

 private:
  Size stage_;
  Size area_;
  int x_ = 0;
  int y_ = 0;
  int width_ = 0;
  int height_ = 0;
  int factor_ = 0;
};

}  // namespace rt
