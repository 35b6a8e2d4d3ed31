#include "runtime/display/Canvas.h"

#include <algorithm>
#include <cmath>

#include "runtime/bitmap/NearestDraw.h"
#include "runtime/bitmap/PixelMath.h"
#include "runtime/bitmap/PolygonFill.h"
#include "runtime/bitmap/SmoothDraw.h"
#include "runtime/bitmap/StrokeOutline.h"
#include "runtime/bitmap/ThinLine.h"

namespace rt {
namespace {

// A colour of alpha 0..1 at the opacity, premultiplied. The alpha is kept to 16 bits and
// the opacity to 256ths, and only the result is rounded to bytes, so fills keep their colours.
// An alpha that is not a number paints nothing.
uint32_t solidColour(uint32_t rgb, double alpha, double opacity) {
  const double a = alpha > 0 ? std::min(alpha, 1.0) : 0.0;
  uint64_t a16 = uint64_t(std::lround(float(a) * 65535.0f));
  a16 = (a16 * pixel::opacity256(opacity)) >> 8;
  const auto to8 = [](uint64_t c16) { return uint32_t((c16 + 128) / 257); };
  uint32_t out = to8(a16) << 24;
  for (int shift = 0; shift < 24; shift += 8) {
    const uint64_t c16 = uint64_t((rgb >> shift) & 0xFF) * 257;
    out |= to8((c16 * a16 + 32767) / 65535) << shift;
  }
  return out;
}

constexpr double kHair = 1.0 / 65536;

// Whole-number scale and position, no turn: every pixel centre falls inside a texel.
bool wholePlacement(const Matrix& m) {
  const auto whole = [](double v) { return std::isfinite(v) && v == std::floor(v); };
  return m.b == 0 && m.c == 0 && m.a >= 1 && m.d >= 1 && whole(m.a) && whole(m.d) && whole(m.tx) &&
         whole(m.ty);
}

// Every pixel's alpha is 255.
bool opaque(const BitmapData& b) {
  return b.opaqueIn({0, 0, b.width(), b.height()});
}

// A copy with every pixel faded to the opacity.
BitmapData faded(const BitmapData& source, uint32_t opacity) {
  BitmapData copy(source.width(), source.height(), true, 0);
  const size_t n = size_t(source.width()) * size_t(source.height());
  std::transform(source.data(), source.data() + n, copy.data(),
                 [opacity](uint32_t p) { return pixel::byteMul(p, opacity); });
  return copy;
}

Polygon transformed(const std::vector<Point>& points, const Matrix& m) {
  Polygon out;
  out.reserve(points.size());
  for (const Point& p : points) out.push_back(m.transformPoint(p));
  return out;
}

PixelRect deviceBox(const Rectangle& local, const Matrix& m) {
  const Matrix::Extent e =
      m.transformExtent(local.left(), local.top(), local.right(), local.bottom());
  return PixelRect::byCentres({e.left, e.top, e.right - e.left, e.bottom - e.top});
}

}  // namespace

Canvas::Canvas(BitmapData& target, const Matrix& base) : target_(target) {
  states_.push_back({&target, base, 1, BlendMode::Normal, {0, 0, target.width(), target.height()}});
}

Canvas::~Canvas() {
  settleFor(states_.front());
}

BitmapData& Canvas::surface() {
  ++painted_.count;
  settleFor(state());
  return *state().surface;
}

void Canvas::settleFor(const State& s) {
  releaseHeld();
  if (!background_ || s.surface != &target_) return;
  target_.fillRect(target_.rect(), *background_);
  background_.reset();
}

Canvas::Layer::Layer(Canvas& canvas, const DisplayObject& object)
    : canvas_(canvas), object_(object), apart_(!object.colorTransform.isIdentity()) {
  State s = canvas_.state();
  Matrix m = object.localMatrix();
  m.concat(s.transform);
  s.transform = m;
  s.opacity *= std::isnan(object.alpha) ? 0 : std::clamp(object.alpha, 0.0, 1.0);
  if (object.blendMode != BlendMode::Normal) s.blend = object.blendMode;
  canvas_.states_.push_back(s);
  if (apart_) canvas_.beginOffscreen();
}

Canvas::Layer::~Layer() {
  if (apart_) canvas_.endOffscreen(object_.colorTransform);
  canvas_.states_.pop_back();
}

Canvas::Clip::Clip(Canvas& canvas, const Rectangle& local)
    : canvas_(canvas), saved_(canvas.state().clip) {
  State& s = canvas_.states_.back();
  s.clip = s.clip.intersected(deviceBox(local, s.transform));
}

Canvas::Clip::~Clip() {
  canvas_.states_.back().clip = saved_;
}

// Children of an object with a colour transform are painted at full opacity on a
// transparent picture of their own; the object's alpha, blend mode and clip apply when
// that picture is laid on what is underneath.
void Canvas::beginOffscreen() {
  settleFor(state());
  offscreens_.push_back(std::make_unique<BitmapData>(target_.width(), target_.height(), true, 0));
  BitmapData& off = *offscreens_.back();
  states_.push_back(
      {&off, state().transform, 1, BlendMode::Normal, {0, 0, off.width(), off.height()}});
}

// The colour transform works on finished pixels, so it waits until the object and its
// children are painted.
void Canvas::endOffscreen(const ColorTransform& transform) {
  std::unique_ptr<BitmapData> off = std::move(offscreens_.back());
  offscreens_.pop_back();
  states_.pop_back();
  off->colorTransform(off->rect(), transform);
  const State& s = state();
  if (s.opacity >= 1) {
    drawNearest(*s.surface, *off, Matrix{}, nullptr, s.blend, s.clip);
  } else {
    drawNearest(*s.surface, faded(*off, pixel::opacityFactor(s.opacity)), Matrix{}, nullptr,
                s.blend, s.clip);
  }
}

void Canvas::clipTo(const Rectangle& deviceRect) {
  State& s = states_.back();
  s.clip = s.clip.intersected(PixelRect::byCentres(deviceRect));
}

void Canvas::drawPath(const std::vector<Point>& points, bool closed, bool fill, uint32_t fillRgb,
                      double fillAlpha, double lineWidth, uint32_t lineRgb, double lineAlpha) {
  if (points.empty()) return;
  ++painted_.count;
  const State& s = state();
  settleFor(s);
  if (fill) {
    fillPolygons(*s.surface, {transformed(points, s.transform)}, FillRule::OddEven,
                 solidColour(fillRgb, fillAlpha, s.opacity), s.blend, s.clip);
  }
  if (lineWidth < 0) return;
  const double width = std::max(1.0, lineWidth);
  const uint32_t colour = solidColour(lineRgb, lineAlpha, s.opacity);
  // A pen no wider than a pixel on the target draws a line of exactly one pixel, so a hairline
  // neither vanishes nor thickens as the drawing is scaled.
  const Matrix& m = s.transform;
  if (width * std::sqrt(std::fabs(m.a * m.d - m.b * m.c)) <= 1) {
    drawThinLine(*s.surface, transformed(points, m), closed, colour, s.blend, s.clip);
    return;
  }
  std::vector<Polygon> outline = strokeOutline(points, closed, width);
  for (Polygon& p : outline) p = transformed(p, m);
  fillPolygons(*s.surface, outline, FillRule::NonZero, colour, s.blend, s.clip);
}

void Canvas::fillRect(const Rectangle& local, uint32_t argb) {
  ++painted_.count;
  const State& s = state();
  settleFor(s);
  const Polygon corners = transformed({{local.left(), local.top()},
                                       {local.right(), local.top()},
                                       {local.right(), local.bottom()},
                                       {local.left(), local.bottom()}},
                                      s.transform);
  fillPolygons(*s.surface, {corners}, FillRule::OddEven,
               solidColour(argb & 0xFFFFFF, (argb >> 24) / 255.0, s.opacity), s.blend, s.clip);
}

void Canvas::settleUnder(const BitmapData& bitmap, const Matrix& m, const State& s) {
  releaseHeld();
  if (!background_ || s.surface != &target_) return;
  const bool wholeTarget = s.clip.x0 == 0 && s.clip.y0 == 0 && s.clip.x1 == target_.width() &&
                           s.clip.y1 == target_.height();
  // Every pixel centre of the target falls inside the picture.
  const bool covers = m.b == 0 && m.c == 0 && m.a > 0 && m.d > 0 && m.tx <= 0.5 && m.ty <= 0.5 &&
                      m.tx + m.a * bitmap.width() > target_.width() - 0.5 &&
                      m.ty + m.d * bitmap.height() > target_.height() - 0.5;
  if (wholeTarget && covers && s.opacity >= 1 && s.blend == BlendMode::Normal && opaque(bitmap))
    background_.reset();
  else
    settleFor(s);
}

bool Canvas::hides(const BitmapData& bitmap, const Matrix& m, const State& s) {
  if (!wholePlacement(m) || s.opacity < 1 || s.blend != BlendMode::Normal) return false;
  // Pixel x shows texel (x − tx) / a, rounded down.
  const auto texel = [](int pixel, double offset, double scale) {
    return int(std::floor((pixel - offset) / scale));
  };
  const PixelRect under{texel(s.clip.x0, m.tx, m.a), texel(s.clip.y0, m.ty, m.d),
                        texel(s.clip.x1 - 1, m.tx, m.a) + 1, texel(s.clip.y1 - 1, m.ty, m.d) + 1};
  return under.x0 >= 0 && under.y0 >= 0 && under.x1 <= bitmap.width() &&
         under.y1 <= bitmap.height() && bitmap.opaqueIn(under);
}

void Canvas::releaseHeld() {
  if (!held_) return;
  const Held h = *held_;
  held_.reset();
  settleUnder(*h.bitmap, h.matrix, h.state);
  paintNearest(*h.bitmap, h.matrix, h.state);
}

void Canvas::paintHeld(const std::optional<PixelArea>& only) {
  if (!held_ || !only) return releaseHeld();
  const Held h = *held_;
  held_.reset();
  State s = h.state;
  s.clip = s.clip.intersected({only->x, only->y, only->x + only->width, only->y + only->height});
  // Over the part, the background and the picture as everywhere, but for a background the
  // picture hides there.
  if (background_ && !s.clip.empty() && !hides(*h.bitmap, h.matrix, s)) {
    target_.fillRect({double(s.clip.x0), double(s.clip.y0), double(s.clip.x1 - s.clip.x0),
                      double(s.clip.y1 - s.clip.y0)},
                     *background_);
  }
  background_.reset();
  if (!s.clip.empty()) paintNearest(*h.bitmap, h.matrix, s);
}

void Canvas::drawBitmap(const BitmapData& bitmap, bool smoothing) {
  drawBitmap(bitmap, Matrix{}, smoothing);
}

void Canvas::drawBitmap(const BitmapData& bitmap, const Matrix& local, bool smoothing) {
  if (bitmap.width() == 0 || bitmap.height() == 0) return;
  const State& s = state();
  Matrix m = local;
  m.concat(s.transform);
  painted_ = {painted_.count + 1,    &bitmap, m, s.opacity, s.blend, smoothing,
              s.surface == &target_, s.clip};
  if (smoothing) {
    settleFor(s);
    drawSmooth(*s.surface, bitmap, m, s.opacity, s.blend, s.clip);
    return;
  }
  if (holding_ && painted_.count == 1 && s.surface == &target_) {
    held_ = Held{&bitmap, m, s};
    return;
  }
  settleUnder(bitmap, m, s);
  paintNearest(bitmap, m, s);
}

void Canvas::paintNearest(const BitmapData& bitmap, Matrix m, const State& s) {
  // Each pixel samples a hair above and left of its centre, so that a centre a fractional
  // placement puts exactly between texels takes the upper or left one; whole placements keep
  // their path. A plain move is rounded to whole pixels.
  if (pixel::isMove(m)) {
    m = pixel::wholeMove(m);
  } else if (!wholePlacement(m)) {
    m.tx += kHair;
    m.ty += kHair;
  }
  const uint32_t opacity = pixel::opacityFactor(s.opacity);
  if (opacity == 0) return;
  if (opacity == 255) {
    drawNearest(*s.surface, bitmap, m, nullptr, s.blend, s.clip);
  } else {
    drawNearest(*s.surface, faded(bitmap, opacity), m, nullptr, s.blend, s.clip);
  }
}

}  // namespace rt
