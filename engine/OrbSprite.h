#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/OrbObject.h"
#include "engine/system/OrbAnim.h"
#include "runtime/bitmap/BitmapData.h"
#include "runtime/geom/ColorTransform.h"
#include "runtime/geom/Matrix.h"

class OrbCamera;

// The engine's visible object: one frame of a picture (shared through the bitmap cache) or
// of a plain colour rectangle, with named animations, a mirrored sheet for facing left, and a
// tint and alpha baked into its own frame bitmap. It draws by a plain copy when unscaled,
// unrotated and unblended, and otherwise through a matrix about its origin.
class OrbSprite : public OrbObject {
 public:
  // Called at every frame composition with the animation's name (none without one), the
  // position in its frame list and the sheet frame shown.
  using AnimationCallback =
      std::function<void(const std::optional<std::string>&, uint32_t, uint32_t)>;

  static constexpr const char* ImgDefault = "OrbSprite_ImgDefault";

  // Loads the picture of the class named, or ImgDefault for none.
  explicit OrbSprite(double x = 0, double y = 0,
                     const std::optional<std::string>& simpleGraphic = std::nullopt);

  std::shared_ptr<OrbPoint> origin = std::make_shared<OrbPoint>();
  std::shared_ptr<OrbPoint> offset = std::make_shared<OrbPoint>();
  std::shared_ptr<OrbPoint> scale = std::make_shared<OrbPoint>(1, 1);
  // "multiply", "screen", "overlay"; none draws normally.
  std::optional<std::string> blend;
  bool antialiasing = false;
  bool finished = false;
  uint32_t frameWidth = 0;
  uint32_t frameHeight = 0;
  uint32_t frames = 0;
  std::shared_ptr<rt::BitmapData> framePixels;
  bool dirty = false;

  // Frames are the picture's height square when animated and no size is given; otherwise
  // the whole picture (half of a mirrored sheet).
  virtual OrbSprite& loadGraphic(const std::string& graphic, bool animated = false,
                                 bool reverse = false, uint32_t width = 0, uint32_t height = 0,
                                 bool unique = false);
  // Pre-renders the picture (or one frame of a square-framed sheet) at evenly spaced angles;
  // the sprite then shows the rendering nearest its angle.
  virtual OrbSprite& loadRotatedGraphic(const std::string& graphic, uint32_t rotations = 16,
                                        int32_t frame = -1, bool antiAliasing = false,
                                        bool autoBuffer = false);
  virtual OrbSprite& makeGraphic(uint32_t width, uint32_t height, uint32_t color = 0xFFFFFFFF,
                                 bool unique = false,
                                 const std::optional<std::string>& key = std::nullopt);

  std::shared_ptr<rt::BitmapData> pixels() const { return _pixels; }
  void pixels(std::shared_ptr<rt::BitmapData> bitmap);
  void setOriginToCorner() { origin->make(0, 0); }
  // Half the difference between frame and object size; moves the object by it when asked.
  void centerOffsets(bool adjustPosition = false);

  uint32_t frame() const { return _curIndex; }
  // Shows the sheet frame and stops any animation.
  void frame(uint32_t index);
  void randomFrame();
  // The frame list is kept, not copied.
  void addAnimation(const std::string& name, std::shared_ptr<OrbAnim::FrameList> frameList,
                    double frameRate = 0, bool looped = true);
  void addAnimation(const std::string& name, OrbAnim::FrameList frameList, double frameRate = 0,
                    bool looped = true);
  void addAnimation(const std::string& name, std::initializer_list<uint32_t> frameList,
                    double frameRate = 0, bool looped = true) {
    addAnimation(name, OrbAnim::FrameList(frameList), frameRate, looped);
  }
  void addAnimationCallback(AnimationCallback callback) { _callback = std::move(callback); }
  // Goes on with the animation when it is already current and not over, unless forced.
  void play(const std::string& name, bool force = false);
  void drawFrame(bool force = false);

  uint32_t facing() const { return _facing; }
  void facing(uint32_t direction);
  double alpha() const { return _alpha; }
  void alpha(double value);
  virtual uint32_t color() const { return _color; }
  virtual void color(uint32_t value);

  // Draws the brush's current frame into this sprite's picture at (x, y).
  void stamp(OrbSprite& brush, int32_t x = 0, int32_t y = 0);
  void drawLine(double startX, double startY, double endX, double endY, uint32_t color,
                uint32_t thickness = 1);
  void fill(uint32_t color);
  // Every pixel equal to color becomes newColor; the positions changed when asked.
  std::vector<std::shared_ptr<OrbPoint>> replaceColor(uint32_t color, uint32_t newColor,
                                                      bool fetchPositions = false);
  bool pixelsOverlapPoint(const OrbPoint& point, uint32_t mask = 0xFF, OrbCamera* camera = nullptr);

  void postUpdate() override;
  void draw() override;
  bool onScreen(OrbCamera* camera = nullptr) override;
  void destroy() override;

 protected:
  virtual void resetHelpers();
  virtual void calcFrame();
  void updateAnimation();
  // The copy path applies: no rotation, no scale and no blend.
  bool simpleRender() const;
  void drawInto(OrbCamera& camera);
  void updateColorTransform();
  uint32_t imageWidth() const { return _pixels ? uint32_t(_pixels->width()) : 0; }
  uint32_t imageHeight() const { return _pixels ? uint32_t(_pixels->height()) : 0; }

  std::vector<std::shared_ptr<OrbAnim>> _animations;
  uint32_t _flipped = 0;
  std::shared_ptr<OrbAnim> _curAnim;
  uint32_t _curFrame = 0;
  uint32_t _curIndex = 0;
  double _frameTimer = 0;
  AnimationCallback _callback;
  uint32_t _facing = RIGHT;
  double _alpha = 1;
  uint32_t _color = 0xFFFFFF;
  double _bakedRotation = 0;
  std::shared_ptr<rt::BitmapData> _pixels;
  rt::Point _flashPoint;
  rt::Rectangle _flashRect;
  rt::Rectangle _flashRect2;
  const rt::Point _flashPointZero;
  std::optional<rt::ColorTransform> _colorTransform;
  rt::Matrix _matrix;
};
