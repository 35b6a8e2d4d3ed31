#include "runtime/display/ScreenPicture.h"

#include <algorithm>
#include <cstring>

namespace rt {

PixelArea ScreenPicture::show(const BitmapData& stage, const StageFit& fit) {
  const StageFit::Size area = fit.area();
  if (holds(fit) && shown_->width() == stage.width() && shown_->height() == stage.height())
    return scaler_.redraw(stage, fit, *screen_, takeChanges(stage));
  fit_ = fit;
  if (!screen_ || screen_->width() != area.width || screen_->height() != area.height)
    screen_ = std::make_unique<BitmapData>(area.width, area.height, false);
  shown_ = std::make_unique<BitmapData>(stage);
  scaler_.draw(stage, fit, *screen_);
  return {0, 0, area.width, area.height};
}

PixelArea ScreenPicture::takeChanges(const BitmapData& stage) {
  const int w = stage.width();
  int left = w;
  int right = 0;
  int top = -1;
  int bottom = 0;
  for (int y = 0; y < stage.height(); ++y) {
    const uint32_t* now = stage.data() + size_t(y) * size_t(w);
    uint32_t* was = shown_->data() + size_t(y) * size_t(w);
    if (std::memcmp(now, was, size_t(w) * sizeof(uint32_t)) == 0) continue;
    int first = 0;
    while (now[first] == was[first]) ++first;
    int last = w;
    while (now[last - 1] == was[last - 1]) --last;
    std::memcpy(was + first, now + first, size_t(last - first) * sizeof(uint32_t));
    left = std::min(left, first);
    right = std::max(right, last);
    if (top < 0) top = y;
    bottom = y + 1;
  }
  if (top < 0) return {};
  return {left, top, right - left, bottom - top};
}

}  // namespace rt
