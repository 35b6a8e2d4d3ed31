#pragma once

// Runtime-internal: paints the display list into a BitmapData with the runtime's own
// rasteriser.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "runtime/bitmap/BitmapData.h"
#include "runtime/bitmap/PixelRect.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/display/PixelArea.h"
#include "runtime/geom/Matrix.h"

namespace rt {

class Canvas {
 public:
  // Paints into target; base maps the root's coordinates to the target's pixels.
  explicit Canvas(BitmapData& target, const Matrix& base = Matrix{});

  // Applies one object's transform, alpha and blend mode for as long as it lives. An object
  // with a colour transform is painted apart, with its children, and composited at the end.
  class Layer {
   public:
    Layer(Canvas& canvas, const DisplayObject& object);
    ~Layer();
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;

   private:
    Canvas& canvas_;
    const DisplayObject& object_;
    bool apart_ = false;
  };

  // Limits painting to a rectangle of the current object's space for as long as it lives
  // (to its bounding box in pixels where the object is turned).
  class Clip {
   public:
    Clip(Canvas& canvas, const Rectangle& local);
    ~Clip();
    Clip(const Clip&) = delete;
    Clip& operator=(const Clip&) = delete;

   private:
    Canvas& canvas_;
    PixelRect saved_;
  };

  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  // Fills the target with the colour before anything is painted over it; not at all when
  // the first thing painted is an opaque picture that covers the whole target.
  void clearFirst(uint32_t argb) { background_ = argb; }

  // From now on the first thing painted, if it is a picture drawn straight onto the target
  // without smoothing, is held back (and the background owed under it) until anything else
  // is painted or paintHeld is called.
  void holdFirstPicture() { holding_ = true; }
  // Paints the held picture, if one is held: everywhere when `only` is not given, or else
  // only over the target pixels of `only`, the background first, taking the rest of the
  // target to show them already.
  void paintHeld(const std::optional<PixelArea>& only);
  // Forgets the held picture, and the background owed under it, leaving the target as it is:
  // for a caller that shows the picture by other means.
  void dropHeld() {
    held_.reset();
    background_.reset();
  }

  // Limits all further painting to the pixels whose centres lie inside a rectangle of the
  // target's pixels.
  void clipTo(const Rectangle& deviceRect);

  // Fills and then outlines the points in the current object's space, without smoothing.
  // A fill covers the points' inside by the odd-even rule; a line width below 0 draws no
  // outline, anything less than 1 draws a one-pixel-wide one.
  void drawPath(const std::vector<Point>& points, bool closed, bool fill, uint32_t fillRgb,
                double fillAlpha, double lineWidth, uint32_t lineRgb, double lineAlpha);
  // Fills a rectangle of the current object's space with an unmultiplied colour.
  void fillRect(const Rectangle& local, uint32_t argb);
  // The bitmap at the current object's origin, or placed by a matrix in its space.
  void drawBitmap(const BitmapData& bitmap, bool smoothing);
  void drawBitmap(const BitmapData& bitmap, const Matrix& local, bool smoothing);

  // What has been painted so far: how many things, and the last picture with its placement
  // in the target's pixels. A frame that is one picture at a whole scale can then be told
  // apart from the last one by that picture alone (see StageChanges).
  struct Painted {
    int count = 0;
    const BitmapData* bitmap = nullptr;
    Matrix matrix;
    double opacity = 1;
    BlendMode blend = BlendMode::Normal;
    bool smoothing = false;
    bool onTarget = false;  // straight onto the target, not onto a picture apart
    PixelRect clip;
  };
  const Painted& painted() const { return painted_; }

  // For painting the canvas has no call for: the pixels being painted now (background laid),
  // the current object's space in them, its opacity and blend mode, and the clip.
  BitmapData& surface();
  const Matrix& transform() const { return state().transform; }
  double opacity() const { return state().opacity; }
  BlendMode blendMode() const { return state().blend; }
  PixelRect clip() const { return state().clip; }

 private:
  struct State {
    BitmapData* surface;
    Matrix transform;
    double opacity = 1;
    BlendMode blend = BlendMode::Normal;
    PixelRect clip;
  };
  const State& state() const { return states_.back(); }
  void beginOffscreen();
  void endOffscreen(const ColorTransform& transform);
  // Lays the background still owed when the target is about to be painted on (and the held
  // picture first).
  void settleFor(const State& s);
  // Drops the background still owed if the bitmap hides it all, or lays it.
  void settleUnder(const BitmapData& bitmap, const Matrix& m, const State& s);
  // The bitmap placed by m (in the target's pixels) as the state paints, nearest texels.
  void paintNearest(const BitmapData& bitmap, Matrix m, const State& s);
  // Paints the held picture everywhere, if one is held.
  void releaseHeld();
  // Whether the bitmap placed by m hides whatever lies under the state's clip.
  static bool hides(const BitmapData& bitmap, const Matrix& m, const State& s);

  struct Held {
    const BitmapData* bitmap;
    Matrix matrix;
    State state;
  };

  BitmapData& target_;
  std::optional<uint32_t> background_;
  std::vector<State> states_;
  std::vector<std::unique_ptr<BitmapData>> offscreens_;
  Painted painted_;
  bool holding_ = false;
  std::optional<Held> held_;
};

}  // namespace rt
