/*
 * Holds the last frame taken and works out which area pixels a new one changes. A frame with the
 * same fit, scale and size yields just its changed part; a different one is stored afresh and the
 * whole area is returned. drawOver reads the held frame with the stored fit and scale, so a take
 * has to come first, as in show.
 */
#include "runtime/display/ScreenPicture.h"

#include <algorithm>
#include <utility>

#include "runtime/display/ChangedBox.h"

namespace rt {
namespace {

// Edges are half-open, so areas that only touch share nothing: {0,0,10,10} and {8,8,5,5} give
// {8,8,2,2}, but {0,0,8,8} and {8,8,5,5} give an empty area.
PixelArea within(const PixelArea& a, const PixelArea& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.width, b.x + b.width);
  const int y1 = std::min(a.y + a.height, b.y + b.height);
  return x0 < x1 && y0 < y1 ? PixelArea{x0, y0, x1 - x0, y1 - y0} : PixelArea{};
}

}  // namespace

PixelArea ScreenPicture::take(BitmapData& stage, const StageFit& fit,
                              const std::optional<PixelArea>& onlyIn) {
  const StageFit::Size area = fit.area();
  if (holds(fit) && !lent_ && scale_ == 1 && shown_->width() == stage.width() &&
      shown_->height() == stage.height()) {
    const PixelArea whole{0, 0, stage.width(), stage.height()};
    // Compared before the swap, while shown_ is still the last frame.
    const PixelArea changed = onlyIn ? within(*onlyIn, whole) : takeChanges(stage, whole);
    std::swap(*shown_, stage);
    return asItIs() ? changed : scaler_.reached(fit, changed);
  }
  fit_ = fit;
  scale_ = 1;
  lent_ = nullptr;
  shown_ = std::make_unique<BitmapData>(stage);
  return {0, 0, area.width, area.height};
}

PixelArea ScreenPicture::take(BitmapData& stage, const StageFrame& frame, const StageFit& fit) {
  if (!frame.picture) return take(stage, fit, frame.changed);
  return takePicture(*frame.picture, frame.scale, fit, frame.changed, frame.lasting);
}

PixelArea ScreenPicture::takePicture(const BitmapData& picture, int scale, const StageFit& fit,
                                     const std::optional<PixelArea>& changed, bool lasting) {
  const int w = picture.width(), h = picture.height();
  const PixelArea whole{0, 0, w, h};
  // holds goes first because it rules out a null held().
  const bool like = holds(fit) && scale_ == scale && held()->width() == w && held()->height() == h;
  // The picture lent last time has changed in place since, where the frame says it did.
  if (like && lasting && lent_ == &picture && changed)
    return scaler_.reached(fit, within(*changed, whole), scale);
  // Only a copy kept here can be patched; a change between lent and copied falls through to a full
  // redraw.
  if (like && !lent_ && !lasting) {
    const PixelArea part = changed ? within(*changed, whole) : takeChanges(picture, whole);
    shown_->copyPixels(picture, part.rectangle(), {double(part.x), double(part.y)});
    return scaler_.reached(fit, part, scale);
  }
  fit_ = fit;
  scale_ = scale;
  // Just one of lent_ and shown_ stays set, as held() prefers lent_. The lent picture is not owned
  // and must outlive its use here.
  if (lasting) {
    lent_ = &picture;
    shown_.reset();
  } else {
    lent_ = nullptr;
    shown_ = std::make_unique<BitmapData>(picture);
  }
  return {0, 0, fit.area().width, fit.area().height};
}

void ScreenPicture::drawOver(const ScreenView& target, const PixelArea& part) {
  if (held()) scaler_.drawOver(*held(), fit_, target, part, scale_);
}

PixelArea ScreenPicture::show(BitmapData& stage, const StageFit& fit, const StageFrame& frame) {
  const PixelArea changed = take(stage, frame, fit);
  const StageFit::Size area = fit.area();
  if (asItIs()) {
    screen_.reset();
    return changed;
  }
  // Kept while the size stays, because drawing only the changed part relies on the earlier pixels
  // around it.
  if (!screen_ || screen_->width() != area.width || screen_->height() != area.height)
    screen_ = std::make_unique<BitmapData>(area.width, area.height, false);
  drawOver(*screen_, changed);
  return changed;
}

bool ScreenPicture::asItIs() const {
  const StageFit::Size area = fit_.area();
  return scale_ == 1 && fit_.whole() && fit_.factor() == 1 && fit_.x() == 0 && fit_.y() == 0 &&
         area.width == held()->width() && area.height == held()->height();
}

PixelArea ScreenPicture::takeChanges(const BitmapData& stage, const PixelArea& within) const {
  return changedBox(stage.data(), shown_->data(), size_t(stage.width()), within);
}

}  // namespace rt
