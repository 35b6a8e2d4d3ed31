#include "runtime/display/StageFit.h"

#include <cstdint>

namespace rt {
namespace {

bool empty(StageFit::Size s) {
  return s.width <= 0 || s.height <= 0;
}

// The largest size at the stage's aspect ratio inside the area, in whole pixels; the side
// that limits it fills the area exactly. Integer arithmetic keeps 760 × 1.5 at 1140, not
// one short of it.
StageFit::Size largestInside(StageFit::Size stage, StageFit::Size area) {
  const int64_t byWidth = int64_t(area.width) * stage.height;
  const int64_t byHeight = int64_t(area.height) * stage.width;
  if (byWidth <= byHeight) return {area.width, int(byWidth / stage.width)};
  return {int(byHeight / stage.height), area.height};
}

}  // namespace

StageFit StageFit::within(Size stage, Size area) {
  StageFit fit;
  fit.stage_ = stage;
  fit.area_ = area;
  if (empty(stage) || empty(area)) return fit;
  Size picture = largestInside(stage, area);
  const bool widthLimits = picture.width == area.width;
  const int limiting = widthLimits ? area.width : area.height;
  const int stageSide = widthLimits ? stage.width : stage.height;
  if (limiting % stageSide == 0 && limiting >= stageSide) {
    fit.factor_ = limiting / stageSide;
    picture = {stage.width * fit.factor_, stage.height * fit.factor_};
  } else {
    // Uneven borders would put the picture half a pixel off the middle.
    if ((area.width - picture.width) % 2 != 0 && picture.width > 1) --picture.width;
    if ((area.height - picture.height) % 2 != 0 && picture.height > 1) --picture.height;
  }
  fit.width_ = picture.width;
  fit.height_ = picture.height;
  fit.x_ = (area.width - picture.width) / 2;
  fit.y_ = (area.height - picture.height) / 2;
  return fit;
}

StageFit::Size StageFit::windowSize(Size stage, Size available) {
  if (empty(stage)) return stage;
  if (stage.width <= available.width && stage.height <= available.height) return stage;
  if (empty(available)) return {1, 1};
  const Size size = largestInside(stage, available);
  return {size.width > 0 ? size.width : 1, size.height > 0 ? size.height : 1};
}

double StageFit::scaleX() const {
  return stage_.width > 0 ? double(width_) / stage_.width : 0;
}

double StageFit::scaleY() const {
  return stage_.height > 0 ? double(height_) / stage_.height : 0;
}

std::optional<Point> StageFit::toStage(double areaX, double areaY) const {
  const double px = areaX - x_;
  const double py = areaY - y_;
  if (!(px >= 0 && py >= 0 && px < width_ && py < height_)) return std::nullopt;
  return Point{px / scaleX(), py / scaleY()};
}

}  // namespace rt
