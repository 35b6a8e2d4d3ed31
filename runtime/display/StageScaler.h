#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "runtime/bitmap/BitmapData.h"
#include "runtime/display/PixelArea.h"
#include "runtime/display/ScreenView.h"
#include "runtime/display/StageFit.h"

namespace rt {

// Draws a stage-sized picture onto a screen-sized one as a StageFit places it, with black
// around it. A whole-number scale repeats every pixel into an even square. Any other scale
// gives each screen pixel the colours of the stage pixels it covers, by the share it covers:
// every stage pixel keeps hard edges and at most one row or column of screen pixels between
// two of them mixes their colours (the look of scaling up by the next whole number and then
// smoothly down once). The weights are worked out again only when the placement changes.
//
// The source is the stage's picture, or a picture of which every pixel fills a square of
// `scale` × `scale` stage pixels, from the stage's corner on, so that it is the stage's
// picture shrunk by a whole number. Drawn from the smaller picture, the screen pixels come
// out exactly as from the stage's: the stage pixels of one of its pixels share its colour,
// so the shares of the stage pixels add up to one share of it.
class StageScaler {
 public:
  // target must have the fit's area size and source the fit's stage size divided by the
  // scale; otherwise nothing is drawn.
  void draw(const BitmapData& source, const StageFit& fit, const ScreenView& target, int scale = 1);
  // The screen pixels (area pixels) that mix a pixel of `changed` (source pixels).
  PixelArea reached(const StageFit& fit, const PixelArea& changed, int scale = 1);
  // Draws the area pixels of screenPart, the black border among them, and perhaps some
  // pixels around them that mix the same source pixels, whatever target held before.
  void drawOver(const BitmapData& source, const StageFit& fit, const ScreenView& target,
                const PixelArea& screenPart, int scale = 1);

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
    // With two taps, the same again for eight screen pixels at a time from every multiple of
    // eight: 64 lanes a group, as WideMix's mixColumnsGroupsWide takes them.
    std::vector<uint16_t> groups;
    // Per screen pixel: the one source pixel it lies inside (a weight of 256), or -1 when it
    // mixes two or more.
    std::vector<int> inside;
  };

  // For a stage of stageLength pixels drawn over screenLength screen pixels, from a source of
  // which each pixel is `scale` stage pixels long.
  static Axis coverage(int stageLength, int screenLength, int scale);
  // The shares of the stage pixels from `first` on gathered per source pixel: returns the
  // first source pixel.
  static int byTexel(int first, std::vector<uint32_t>& share, int scale);
  // The screen pixels [first, last) along an axis whose taps reach source pixels [lo, hi).
  static std::pair<int, int> reach(const Axis& axis, int lo, int hi);
  // The source pixels [first, last) along an axis that the screen pixels [lo, hi) of the
  // area mix; the picture starts at offset on the area and is length pixels long.
  std::pair<int, int> under(int offset, int length, int sourceLength, const Axis& axis, int lo,
                            int hi) const;
  PixelArea withinStage(const PixelArea& changed) const;
  static bool fits(const BitmapData& source, const StageFit& fit, const ScreenView& target,
                   int scale);
  void prepare(const StageFit& fit, int scale);
  // Screen pixels per source pixel along each axis, for a whole fit.
  int factor() const { return fit_.factor() * scale_; }
  int sourceWidth() const { return fit_.stage().width / scale_; }
  int sourceHeight() const { return fit_.stage().height / scale_; }
  PixelArea drawPart(const BitmapData& source, const ScreenView& target, const PixelArea& part);
  PixelArea drawWhole(const BitmapData& source, const ScreenView& target,
                      const PixelArea& part) const;
  PixelArea drawCovered(const BitmapData& source, const ScreenView& target, const PixelArea& part);
  // Scales source row `row` to the picture's width into its slot of band_, in screen columns
  // [x0, x1).
  void widen(const BitmapData& source, int row, int x0, int x1);
  // Whether source rows a and b are the same over columns [x0, x1).
  static bool sameRows(const BitmapData& source, int a, int b, int x0, int x1);
  // Puts source row `row`, the same as the row before it (which the band holds), in its slot
  // of band_, in screen columns [x0, x1).
  void repeatInBand(int row, int x0, int x1);
  // The one source row whose colours screen row y takes whole: the row it lies inside, or
  // the first of the rows it mixes when they are all the same (see alike_); -1 otherwise.
  int oneRowUnder(int y) const;
  // Black over the pixels of part that lie outside the picture.
  void fillBorders(const ScreenView& target, const PixelArea& part) const;

  StageFit fit_;
  int scale_ = 1;
  bool prepared_ = false;
  Axis columns_;
  Axis rows_;
  // The last source rows scaled to the picture's width, as many as a screen row mixes: row r
  // in slot r % taps. A drawing scales each row it needs once, just before the screen rows
  // that mix it, so that they find it in the cache.
  std::vector<uint32_t> band_;
  // Per source row, for the rows the drawing under way has put in the band: whether it is the
  // same as the row above it over the columns drawn.
  std::vector<bool> alike_;
};

}  // namespace rt
