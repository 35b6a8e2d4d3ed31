#pragma once

#include <memory>

#include "runtime/bitmap/BitmapData.h"
#include "runtime/display/DisplayObject.h"

namespace rt {

// Shows a BitmapData's current pixels; shares the picture with whoever else holds it.
class Bitmap : public DisplayObject {
 public:
  static std::shared_ptr<Bitmap> create(std::shared_ptr<BitmapData> data = nullptr,
                                        bool smoothing = false) {
    auto b = std::shared_ptr<Bitmap>(new Bitmap());
    b->bitmapData = std::move(data);
    b->smoothing = smoothing;
    return b;
  }

  std::shared_ptr<BitmapData> bitmapData;
  bool smoothing = false;

  Rectangle contentBounds() const override { return bitmapData ? bitmapData->rect() : Rectangle{}; }

 protected:
  Bitmap() = default;
  void paintSelf(Canvas& canvas) const override;
};

}  // namespace rt
