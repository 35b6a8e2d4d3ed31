/*
 * Paints the picture through the canvas, or nothing without one.
 */
#include "runtime/display/Bitmap.h"

#include "runtime/display/Canvas.h"

namespace rt {

void Bitmap::paintSelf(Canvas& canvas) const {
  if (bitmapData) canvas.drawBitmap(*bitmapData, smoothing);
}

}  // namespace rt
