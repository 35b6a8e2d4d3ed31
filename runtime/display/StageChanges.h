#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <utility>

#include "runtime/bitmap/BitmapData.h"
#include "runtime/display/Canvas.h"
#include "runtime/display/PixelArea.h"

namespace rt {

// Which pixels of a painted frame can differ from the frame painted before it, found cheaply
// where a frame is one picture and the background: when both frames painted the same
// picture, at the same whole scale and whole offset, in the same way, on a target of the same
// size and background, each target pixel shows the texel under it and nothing else, so the
// frame changed only under the texels that changed. Those are found by comparing the picture
// with a copy of it kept from the frame before, a scale squared fewer pixels than the frame.
class StageChanges {
 public:
  // After a frame was painted onto a target of that size and background: the target pixels
  // that may differ from the frame before (empty when none), or nothing when that cannot be
  // told this way (the first frame, any other kind of frame, or a change of the way).
  std::optional<PixelArea> after(const Canvas::Painted& painted, uint32_t background,
                                 int targetWidth, int targetHeight);
  // After `after`, for a frame told that way: the pixels to paint on a target that still
  // holds a frame painted the same way (the stamp its pixels were given then, see painted)
  // for it to show this frame, the rest being the same in both; nothing when all of them.
  std::optional<PixelArea> toPaint(uint64_t holds) const;
  // The frame is painted on a target whose pixels are now stamped so.
  void painted(uint64_t stamp);

  // The frame's picture, where it is all there is to see: opaque, at one whole scale from the
  // target's corner, covering the target exactly, so that the frame is the picture with each
  // of its pixels made a square. With the picture's pixels that changed since the frame before
  // (nothing when that cannot be told). The picture given is the copy kept here, which
  // stays as it is until the next frame is told.
  struct Alone {
    const BitmapData* picture = nullptr;
    int scale = 1;
    std::optional<PixelArea> changed;
  };
  // After `after`: the frame's picture alone, or nothing when the frame is not only that.
  std::optional<Alone> alone() const;

 private:
  // How the frame was painted; frames painted the same way compare picture to picture.
  struct Way {
    const BitmapData* picture;
    int pictureWidth, pictureHeight;
    Matrix matrix;
    double opacity;
    BlendMode blend;
    PixelRect clip;
    uint32_t background;
    int targetWidth, targetHeight;
    bool operator==(const Way&) const = default;
  };
  // Whether the frame is one picture at a whole scale and a whole offset, as above.
  static bool onePictureAtAWholeScale(const Canvas::Painted& painted);

  // The target pixels over the texels (the picture's pixels) of the frame's way.
  PixelArea onTarget(const PixelArea& texels) const;

  static constexpr size_t kRecent = 8;
  std::optional<Way> way_;
  // Whether every pixel of the picture was opaque in the last frame told.
  bool opaque_ = false;
  // The picture's pixels that changed in the last frame, when told.
  std::optional<PixelArea> texels_;
  BitmapData kept_{0, 0};
  uint64_t frame_ = 0;    // the frames told so far
  uint64_t wayFrom_ = 0;  // the first frame painted the way of the last
  // The texels that changed in each of the last frames painted that way after the first,
  // the last frame's last.
  std::deque<PixelArea> recent_;
  // The stamps of the targets painted last, with the frame each shows.
  std::deque<std::pair<uint64_t, uint64_t>> shown_;
};

}  // namespace rt
