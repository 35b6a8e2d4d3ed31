/*
 * Stores a picture as rows of premultiplied ARGB words and fills, copies, recolours and draws into
 * it. Single colours passed in or read out are plain ARGB, so premultiply and unmultiply stand at
 * that boundary, while bulk work stays on the stored form. The writing methods call changed()
 * before anything else, even when clipping then leaves nothing to write. contentBounds and
 * bordered keep their results in the object and reuse them while their known flags stand.
 */
#include "runtime/bitmap/BitmapData.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "runtime/bitmap/NearestDraw.h"
#include "runtime/bitmap/PixelMath.h"
#include "runtime/bitmap/PixelRect.h"
#include "runtime/bitmap/SmoothDraw.h"
#include "runtime/bitmap/TexelPool.h"
#include "runtime/display/Canvas.h"
#include "runtime/display/DisplayObject.h"

namespace rt {
namespace {

int clampSize(int v) {
  return std::clamp(v, 0, 8191);
}

// An opaque picture keeps the colour and drops the alpha, as setPixel32 does.
uint32_t opaque(uint32_t premultiplied) {
  if ((premultiplied >> 24) == 255) return premultiplied;
  // Half-transparent red 0x80400000 becomes 0xFF800000: the colour is divided back by its alpha
  // before the alpha is forced. A fully transparent pixel has no colour left and turns opaque
  // black.
  return BitmapData::unmultiply(premultiplied) | 0xFF000000u;
}

PixelRect drawArea(int width, int height, const Rectangle* clipRect) {
  const PixelRect all{0, 0, width, height};
  return clipRect != nullptr ? all.intersected(PixelRect::byCentres(*clipRect)) : all;
}

Rectangle toRectangle(const PixelRect& r) {
  return {double(r.x0), double(r.y0), double(r.x1 - r.x0), double(r.y1 - r.y0)};
}

// A transparent copy with the transform applied, for the smoothed path.
BitmapData tintedCopy(const BitmapData& source, const ColorTransform& ct) {
  // The copy is transparent even for an opaque source, so a transform that lowers alpha keeps its
  // effect.
  BitmapData copy(source.width(), source.height(), true, 0);
  const size_t n = size_t(source.width()) * size_t(source.height());
  std::transform(source.data(), source.data() + n, copy.data(), pixel::ColorTransformer(ct));
  return copy;
}

bool isTint(const ColorTransform* ct) {
  return ct != nullptr && !ct->isIdentity();
}

}  // namespace

// The pixel count comes from the clamped width_ and height_, not the arguments, so both must be
// declared before pixels_. A negative size gives an empty bitmap.
BitmapData::BitmapData(int width, int height, bool transparent, uint32_t fillColor)
    : width_(clampSize(width)),
      height_(clampSize(height)),
      transparent_(transparent),
      pixels_(size_t(width_) * size_t(height_),
              premultiply(transparent ? fillColor : (fillColor | 0xFF000000u))) {}

uint64_t BitmapData::newStamp() {
  static std::atomic<uint64_t> last{0};
  // Stamps start at 1, so 0 is free to mean none. Relaxed order is enough because only uniqueness
  // matters; no other memory is published through the counter.
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

uint32_t BitmapData::premultiply(uint32_t argb) {
  const uint32_t a = argb >> 24;
  if (a == 255) return argb;
  if (a == 0) return 0;
  // Adding 127 before dividing by 255 rounds to nearest: 255 at alpha 128 gives 32767 / 255 = 128.
  const uint32_t r = ((argb >> 16) & 0xFF) * a + 127;
  const uint32_t g = ((argb >> 8) & 0xFF) * a + 127;
  const uint32_t b = (argb & 0xFF) * a + 127;
  return (a << 24) | ((r / 255) << 16) | ((g / 255) << 8) | (b / 255);
}

uint32_t BitmapData::unmultiply(uint32_t p) {
  const uint32_t a = p >> 24;
  if (a == 255) return p;
  if (a == 0) return 0;
  // The cap matters where a colour exceeds its alpha: 144 at alpha 128 would give 287. Low alphas
  // do not survive the round trip: 200 at alpha 1 is stored as 1 and read back as 255.
  const auto un = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
  return (a << 24) | (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) | un(p & 0xFF);
}

uint32_t BitmapData::getPixel32(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return unmultiply(pixels_[size_t(y) * width_ + x]);
}

void BitmapData::setPixel32(int x, int y, uint32_t argb) {
  changed();
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  if (!transparent_) argb |= 0xFF000000u;
  pixels_[size_t(y) * width_ + x] = premultiply(argb);
}

void BitmapData::fillRect(const Rectangle& r, uint32_t argb) {
  changed();
  if (!transparent_) argb |= 0xFF000000u;
  const PixelRect area = PixelRect::truncated(r).intersected({0, 0, width_, height_});
  if (area.empty()) return;
  // The fill replaces pixels, alpha included, without blending, so one conversion serves the whole
  // area.
  const uint32_t p = premultiply(argb);
  for (int y = area.y0; y < area.y1; ++y) {
    uint32_t* row = &pixels_[size_t(y) * width_];
    std::fill(row + area.x0, row + area.x1, p);
  }
}

void BitmapData::copyPixels(const BitmapData& source, const Rectangle& sourceRect, Point destPoint,
                            bool mergeAlpha) {
  changed();
  if (&source == this) {
    // Overlapping rows would read pixels already overwritten.
    const BitmapData copy(*this);
    // The copy has another address, so this call goes only one level deep.
    copyPixels(copy, sourceRect, destPoint, mergeAlpha);
    return;
  }
  PixelRect s = PixelRect::truncated(sourceRect);
  int dx = PixelRect::toPixel(destPoint.x), dy = PixelRect::toPixel(destPoint.y);
  // Clip to the source, then to the destination, moving the other side along.
  dx += std::max(0, -s.x0);
  // The destination must move before the intersection discards the negative start: a source x0 of
  // -2 with dx 5 gives dx 7 and x0 0.
  dy += std::max(0, -s.y0);
  s = s.intersected({0, 0, source.width_, source.height_});
  // The same in reverse, before dx is raised to 0: a dx of -3 skips three source columns.
  s.x0 += std::max(0, -dx);
  s.y0 += std::max(0, -dy);
  dx = std::max(dx, 0);
  dy = std::max(dy, 0);
  // A destination past the right edge makes width_ - dx negative, so x1 falls below x0 and the
  // area counts as empty.
  s.x1 = std::min(s.x1, s.x0 + (width_ - dx));
  s.y1 = std::min(s.y1, s.y0 + (height_ - dy));
  if (s.empty()) return;
  const int n = s.x1 - s.x0;
  for (int y = s.y0; y < s.y1; ++y) {
    const uint32_t* src = &source.pixels_[size_t(y) * source.width_ + s.x0];
    uint32_t* dst = &pixels_[size_t(dy + y - s.y0) * width_ + dx];
    if (mergeAlpha) {
      pixel::blendRowNormal(src, dst, size_t(n));
    } else if (transparent_) {
      std::copy(src, src + n, dst);
    } else {
      std::transform(src, src + n, dst, opaque);
    }
  }
}

void BitmapData::colorTransform(const Rectangle& r, const ColorTransform& transform) {
  changed();
  if (transform.isIdentity()) return;
  ColorTransform ct = transform;
  if (!transparent_) {
    // A neutral alpha part keeps an opaque bitmap's alpha at 255.
    ct.alphaMultiplier = 1;
    ct.alphaOffset = 0;
  }
  const PixelRect area = PixelRect::truncated(r).intersected({0, 0, width_, height_});
  if (area.empty()) return;
  pixel::ColorTransformer transformer(ct);
  for (int y = area.y0; y < area.y1; ++y) {
    uint32_t* row = &pixels_[size_t(y) * width_];
    for (int x = area.x0; x < area.x1; ++x) row[x] = transformer(row[x]);
  }
}

void BitmapData::draw(const BitmapData& source, const Matrix& matrix,
                      const ColorTransform* colorTransform, BlendMode blend,
                      const Rectangle* clipRect, bool smoothing) {
  changed();
  if (empty() || source.empty()) return;
  if (&source == this) {
    const BitmapData copy(*this);
    draw(copy, matrix, colorTransform, blend, clipRect, smoothing);
    return;
  }
  const PixelRect area = drawArea(width_, height_, clipRect);
  if (area.empty()) return;
  if (!smoothing) {
    drawNearest(*this, source, matrix, colorTransform, blend, area);
    return;
  }
  if (isTint(colorTransform)) {
    // drawSmooth takes no colour transform, so the source is tinted beforehand; the temporary
    // lives until the call returns.
    drawSmooth(*this, tintedCopy(source, *colorTransform), matrix, 1, blend, area);
  } else {
    drawSmooth(*this, source, matrix, 1, blend, area);
  }
}

void BitmapData::draw(const DisplayObject& source, const Matrix& matrix,
                      const ColorTransform* colorTransform, BlendMode blend,
                      const Rectangle* clipRect, bool) {
  changed();
  if (empty()) return;
  const PixelRect area = drawArea(width_, height_, clipRect);
  if (area.empty()) return;
  // The canvas applies the object's own placement; start from its inverse to cancel it.
  Matrix base = source.localMatrix();
  // For an object placed at x 30 and an identity matrix, the inverse shifts by -30 and the canvas
  // adds 30 back, so it lands at 0.
  base.invert();
  base.concat(matrix);
  const Rectangle clip = toRectangle(area);
  if (!isTint(colorTransform) && blend == BlendMode::Normal) {
    Canvas canvas(*this, base);
    canvas.clipTo(clip);
    source.paint(canvas);
    return;
  }
  // A colour transform or a blend mode acts on the object as a whole: paint it alone first.
  BitmapData layer(width_, height_, true, 0);
  {
    Canvas canvas(layer, base);
    canvas.clipTo(clip);
    source.paint(canvas);
  }
  // The layer is already in this bitmap's coordinates, hence the identity matrix. Overlapping
  // parts were merged in it, so the transform and blend act once per pixel.
  drawNearest(*this, layer, Matrix{}, colorTransform, blend, area);
}

void BitmapData::dispose() {
  changed();
  // Swapping with an empty vector releases the memory, which clear() need not do. The zero sizes
  // then make the bounds checks reject all coordinates.
  std::vector<uint32_t>().swap(pixels_);
  width_ = 0;
  height_ = 0;
}

// Finds the smallest rectangle around the non-zero pixels. Testing the whole word works because
// premultiply turns alpha 0 into 0. With no such pixel the result is the empty rectangle {w, h, w,
// h}.
PixelRect BitmapData::contentBounds() const {
  if (contentKnown_) return content_;
  const uint32_t* p = pixels_.data();
  const int w = width_, h = height_;
  const auto rowEmpty = [&](int y) {
    const uint32_t* row = p + size_t(y) * size_t(w);
    return std::all_of(row, row + w, [](uint32_t c) { return c == 0; });
  };
  int y0 = 0, y1 = h;
  while (y0 < y1 && rowEmpty(y0)) ++y0;
  while (y1 > y0 && rowEmpty(y1 - 1)) --y1;
  int x0 = w, x1 = 0;
  // Each row is searched only outside the columns found so far: after a row filled from 4 to 6, x0
  // is 4 and x1 is 7, and the next row can only widen that.
  for (int y = y0; y < y1; ++y) {
    const uint32_t* row = p + size_t(y) * size_t(w);
    int l = 0;
    while (l < x0 && row[l] == 0) ++l;
    x0 = l;
    int r = w;
    while (r > x1 && row[r - 1] == 0) --r;
    x1 = r;
  }
  content_ = {x0, y0, std::max(x0, x1), y1};
  contentKnown_ = true;
  return content_;
}

// ANDing the pixels leaves 0xFF on top only if each alpha is 255. The part is not clipped, so it
// must lie inside the bitmap; an empty part gives true.
bool BitmapData::opaqueIn(const PixelRect& part) const {
  uint32_t all = 0xFFFFFFFFu;
  for (int y = part.y0; y < part.y1; ++y) {
    const uint32_t* row = pixels_.data() + size_t(y) * size_t(width_);
    for (int x = part.x0; x < part.x1; ++x) all &= row[x];
  }
  return (all >> 24) == 0xFF;
}

// Returns the pixels with a zero border on all sides and tail extra zero words at the end. Width
// 4, height 3 and border 1 give a stride of 6 and 30 words plus the tail, with the first pixel at
// index 7. Only one copy is kept: asking for another border or tail replaces it, so do not hold
// the earlier pointer across such a call.
const uint32_t* BitmapData::bordered(int border, int tail) const {
  BorderedCopy& b = bordered_;
  if (b.known && b.border == border && b.tail == tail) return b.pixels->data();
  const size_t stride = size_t(width_) + 2 * size_t(border);
  std::vector<uint32_t> copy(stride * (size_t(height_) + 2 * size_t(border)) + size_t(tail), 0);
  for (int y = 0; y < height_; ++y)
    std::copy_n(pixels_.data() + size_t(y) * size_t(width_), width_,
                copy.data() + (size_t(y) + size_t(border)) * stride + size_t(border));
  b.pixels = TexelPool::share(std::move(copy));
  b.known = true;
  b.border = border;
  b.tail = tail;
  return b.pixels->data();
}

std::shared_ptr<BitmapData> BitmapData::clone() const {
  // The pixel vector is copied too, so later writes to either bitmap do not show in the other.
  return std::make_shared<BitmapData>(*this);
}

}  // namespace rt
