#include "runtime/display/Stage.h"

#include <algorithm>

namespace rt {

Stage::Stage(int width, int height, double frameRate)
    : width_(width), height_(height), frameRate_(frameRate) {}

void Stage::setFrameRate(double rate) {
  frameRate_ = std::clamp(rate, 0.01, 1000.0);
}

}  // namespace rt
