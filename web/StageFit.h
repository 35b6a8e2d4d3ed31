#pragma once

#include <cstdint>
#include <vector>

#include "runtime/bitmap/BitmapData.h"

namespace web {

// Where the stage goes in an area and how its pixels get there: the largest size at the
// stage's aspect ratio, centred; nearest neighbour at a whole scale, otherwise "sharp
// bilinear" (nearest up to the whole scale below, then bilinear to the size), so game pixels
// stay crisp. The pointer maps back through the same transform.
class StageFit {
 public:
  StageFit(int stageWidth, int stageHeight, int areaWidth, int areaHeight);

  int x() const { return x_; }
  int y() const { return y_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // An area point (device pixels) in stage pixels.
  double stageX(double areaX) const;
  double stageY(double areaY) const;

  // Scales a stage picture (premultiplied ARGB) to width() × height() pixels, row by row.
  void scale(const rt::BitmapData& stage, std::vector<uint32_t>& out) const;

 private:
  // For each output column (or row): the two source indices and the second one's weight
  // (0..256).
  struct Tap {
    int a, b, w;
  };
  static std::vector<Tap> taps(int source, int target);

  int stageWidth_, stageHeight_;
  int x_ = 0, y_ = 0, width_ = 0, height_ = 0;
};

}  // namespace web
