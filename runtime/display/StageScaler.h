#pragma once

#include <cstdint>
#include <vector>

#include "runtime/bitmap/BitmapData.h"
#include "runtime/display/StageFit.h"

namespace rt {

// Draws a stage-sized picture onto a screen-sized one as a StageFit places it, with black
// around it. A whole-number scale repeats every pixel into an even square. Any other scale
// gives each screen pixel the colours of the stage pixels it covers, by the share it covers:
// every stage pixel keeps hard edges and at most one row or column of screen pixels between
// two of them mixes their colours (the look of scaling up by the next whole number and then
// smoothly down once). The weights are worked out again only when the placement changes.
class StageScaler {
 public:
  // target must have the fit's area size and source the fit's stage size; otherwise nothing
  // is drawn.
  void draw(const BitmapData& source, const StageFit& fit, BitmapData& target);

 private:
  // The source pixels each screen pixel covers along one axis: `taps` neighbours from
  // start[d] on, with weights summing to 256. Every screen pixel has the same number of taps
  // (the most any has; the others are padded with weights of 0), so mixing them takes the
  // same steps for every pixel.
  struct Axis {
    int taps = 0;
    std::vector<int> start;        // per screen pixel: its first source pixel
    std::vector<uint32_t> weight;  // taps per screen pixel
    // The same weights as 16-bit lanes, eight per two taps (each weight over the four
    // channels of its pixel), for mixing with vector instructions.
    std::vector<uint16_t> lanes;
  };

  static Axis coverage(int sourceLength, int screenLength);
  void prepare(const StageFit& fit);
  void drawWhole(const BitmapData& source, BitmapData& target) const;
  void drawCovered(const BitmapData& source, BitmapData& target);
  void fillBorders(BitmapData& target) const;

  StageFit fit_;
  bool prepared_ = false;
  Axis columns_;
  Axis rows_;
  std::vector<uint32_t> wide_;  // the source rows, each already scaled to the picture's width
};

}  // namespace rt
