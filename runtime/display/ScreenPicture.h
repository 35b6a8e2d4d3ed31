#pragma once

#include <memory>
#include <optional>

#include "runtime/bitmap/BitmapData.h"
#include "runtime/display/PixelArea.h"
#include "runtime/display/StageFit.h"
#include "runtime/display/StageFrame.h"
#include "runtime/display/StageScaler.h"

namespace rt {

// The stage's picture as it stands on a screen-sized area, kept from frame to frame: each
// new frame of the stage is compared with the last one shown, and only the screen pixels
// that mix a changed stage pixel need drawing again, so that a shell can hand the window
// system just that part (or nothing, when the frame shows the same picture as the last).
// A shell either keeps the screen-sized picture here (show) or has the changed part drawn
// straight into a buffer of its own, such as the window system's (take, then drawOver).
class ScreenPicture {
 public:
  // Keeps the stage's frame as the fit places it; returns the area pixels that changed (all
  // of them when the fit changed, none when the frame is the same as the last). The frame
  // is kept rather than copied: `stage` may come back holding an earlier frame of the same
  // size, so the caller draws every pixel of the next one afresh. A caller that knows the
  // frame can differ from the last only inside some stage pixels says so (onlyIn): those
  // are taken as changed, without comparing.
  PixelArea take(BitmapData& stage, const StageFit& fit,
                 const std::optional<PixelArea>& onlyIn = std::nullopt);
  // take, for a frame as the player hands it over: the stage painted there, or a picture of
  // which each pixel is a square of stage pixels. That picture's pixels are copied (only
  // those that changed, where the frame says which: the frame must then be the one told
  // after the last one taken), or, where the frame says the picture lasts, shown from where
  // it is until the next frame is taken.
  PixelArea take(BitmapData& stage, const StageFrame& frame, const StageFit& fit);
  // Draws the area pixels of `part` of the last frame taken (and perhaps a few around them,
  // as they were) onto target, which has the fit's area size.
  void drawOver(const ScreenView& target, const PixelArea& part);
  // take, and the changed part drawn onto the screen-sized picture kept here.
  PixelArea show(BitmapData& stage, const StageFit& fit, const StageFrame& frame = {});
  // True once a frame has been taken with this fit.
  bool holds(const StageFit& fit) const { return held() && fit == fit_; }
  // The picture on the area after show. Where the area is the stage at its own size, it is
  // the last frame shown itself.
  const BitmapData& screen() const { return screen_ ? *screen_ : *held(); }

 private:
  // The stage pixels within that differ from the last frame shown: their bounding box.
  PixelArea takeChanges(const BitmapData& stage, const PixelArea& within) const;
  // Whether the area is the stage at its own size, with nothing to scale or border.
  bool asItIs() const;
  PixelArea takePicture(const BitmapData& picture, int scale, const StageFit& fit,
                        const std::optional<PixelArea>& changed, bool lasting);
  // The last frame or picture taken, wherever it is held.
  const BitmapData* held() const { return lent_ ? lent_ : shown_.get(); }

  StageFit fit_;
  StageScaler scaler_;
  std::unique_ptr<BitmapData> screen_;  // none where the area is the stage as it is
  // The last stage frame taken, or a copy of the last picture of which each pixel is a square
  // of `scale_` stage pixels.
  std::unique_ptr<BitmapData> shown_;
  // Instead of shown_, the last picture taken where it lasts (see take).
  const BitmapData* lent_ = nullptr;
  int scale_ = 1;
};

}  // namespace rt
