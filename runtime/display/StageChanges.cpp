/*
 * Finds what a frame changed by comparing its one picture with a kept copy and mapping the box of
 * changed texels onto the target. after runs first for each frame: it advances the frame number
 * and sets the way, opacity and box history that toPaint and alone read. painted files a target's
 * stamp under that number, so toPaint can later join the boxes of the frames that target missed.
 */
#include "runtime/display/StageChanges.h"

#include <algorithm>
#include <cmath>

#include "runtime/display/ChangedBox.h"

namespace rt {
namespace {

bool whole(double v) {
  return std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e6;
}

}  // namespace

bool StageChanges::onePictureAtAWholeScale(const Canvas::Painted& painted) {
  const Matrix& m = painted.matrix;
  return painted.count == 1 && painted.bitmap != nullptr && painted.onTarget &&
         !painted.smoothing && m.b == 0 && m.c == 0 && m.a >= 1 && m.d >= 1 && whole(m.a) &&
         whole(m.d) && whole(m.tx) && whole(m.ty);
}

std::optional<PixelArea> StageChanges::after(const Canvas::Painted& painted, uint32_t background,
                                             int targetWidth, int targetHeight) {
  ++frame_;
  texels_.reset();
  if (!onePictureAtAWholeScale(painted)) {
    way_.reset();
    return std::nullopt;
  }
  const BitmapData& picture = *painted.bitmap;
  const Way way{&picture,      picture.width(), picture.height(), painted.matrix, painted.opacity,
                painted.blend, painted.clip,    background,       targetWidth,    targetHeight};
  const int w = picture.width(), h = picture.height();
  // An empty way_ equals no way, so the first frame, or one after another kind of frame, starts
  // afresh.
  const bool comparable = way_ == way;
  way_ = way;
  if (!comparable) {
    kept_ = picture;
    // Targets stamped before this frame now fall below wayFrom_, and toPaint turns them down.
    wayFrom_ = frame_;
    recent_.clear();
    opaque_ = picture.opaqueIn({0, 0, w, h});
    return std::nullopt;
  }
  // One pass finds the changed texels and brings the kept copy up to date.
  const KeptChanges kept = keepChanges(picture.data(), kept_.data(), size_t(w), {0, 0, w, h});
  const PixelArea& texels = kept.box;
  // The pixels that stayed were opaque already where all of them were.
  opaque_ = opaque_ ? kept.opaque : picture.opaqueIn({0, 0, w, h});
  texels_ = texels;
  recent_.push_back(texels);
  if (recent_.size() > kRecent) recent_.pop_front();
  return onTarget(texels);
}

PixelArea StageChanges::onTarget(const PixelArea& texels) const {
  if (texels.empty()) return {};
  // Each target pixel shows the texel under it: texel (u, v) covers a square of the scale's
  // side from the offset on.
  const Matrix& m = way_->matrix;
  // At scale 2 and offset 10, texels 3 to 6 cover target pixels 16 to 23.
  const double x0 = m.tx + m.a * texels.x, y0 = m.ty + m.d * texels.y;
  const double x1 = x0 + m.a * texels.width, y1 = y0 + m.d * texels.height;
  const int left = int(std::max(0.0, x0)), top = int(std::max(0.0, y0));
  const int right = int(std::min(double(way_->targetWidth), x1));
  const int bottom = int(std::min(double(way_->targetHeight), y1));
  if (left >= right || top >= bottom) return {};
  return {left, top, right - left, bottom - top};
}

std::optional<PixelArea> StageChanges::toPaint(uint64_t holds) const {
  if (!way_) return std::nullopt;
  const auto held = std::find_if(shown_.begin(), shown_.end(),
                                 [&](const auto& shown) { return shown.first == holds; });
  // recent_ has a box for each frame after wayFrom_, up to the last eight. With frame_ at 12, a
  // target holding frame 9 needs the last three; one holding frame 12 joins none and gets an empty
  // area.
  if (held == shown_.end() || held->second < wayFrom_ || frame_ - held->second > recent_.size())
    return std::nullopt;
  // The texels that changed in any frame since the one the target holds.
  PixelArea all;
  for (auto t = recent_.end() - std::ptrdiff_t(frame_ - held->second); t != recent_.end(); ++t)
    all = all.united(*t);
  return onTarget(all);
}

std::optional<StageChanges::Alone> StageChanges::alone() const {
  if (!way_ || !opaque_ || way_->opacity < 1 || way_->blend != BlendMode::Normal)
    return std::nullopt;
  const Way& w = *way_;
  const Matrix& m = w.matrix;
  const int scale = int(m.a);
  // A 400 by 300 picture at scale 2 covers an 800 by 600 target, but not one 801 wide.
  const bool covers = m.d == m.a && m.tx == 0 && m.ty == 0 &&
                      w.pictureWidth * scale == w.targetWidth &&
                      w.pictureHeight * scale == w.targetHeight;
  const bool unclipped =
      w.clip.x0 <= 0 && w.clip.y0 <= 0 && w.clip.x1 >= w.targetWidth && w.clip.y1 >= w.targetHeight;
  if (!covers || !unclipped) return std::nullopt;
  return Alone{&kept_, scale, texels_};
}

void StageChanges::painted(uint64_t stamp) {
  shown_.emplace_back(stamp, frame_);
  // A target whose stamp has dropped out is painted whole.
  if (shown_.size() > 4) shown_.pop_front();
}

}  // namespace rt
