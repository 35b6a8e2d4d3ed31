/*
 * Turns a sheet of frames into what the cameras show. The loaders put a source bitmap in _pixels,
 * set the frame and object sizes, then call resetHelpers, which prepares framePixels, the single
 * frame that gets drawn. Changing the frame, animation, facing, tint or alpha sets dirty;
 * calcFrame later cuts the cell out of _pixels and bakes the tint in. postUpdate advances the
 * animation, and draw recomposes if still dirty, then puts framePixels into the buffer of each
 * camera that sees it. stamp, drawLine, fill and replaceColor write to _pixels itself, which other
 * sprites may share.
 */
#include "engine/OrbSprite.h"

#include <algorithm>
#include <cmath>

#include "engine/OrbCamera.h"
#include "engine/OrbG.h"
#include "engine/OrbU.h"
#include "runtime/bitmap/BlendMode.h"
#include "runtime/display/Sprite.h"

namespace {

// The tint's factor per colour step: full intensity gives 0.9996, not 1, which turns a
// channel of 255 into 254.
constexpr double kColorFactor = 0.00392;
constexpr double kDegreesToRadians = 0.017453293;
constexpr double kScreenNudge = 1e-7;

// Pushes a coordinate away from zero, so that one left just short of a whole pixel by rounding
// passes it: 2.99999999 becomes 3.00000009. Zero takes the negative side.
double nudged(double v) {
  return v > 0 ? v + kScreenNudge : v - kScreenNudge;
}

}  // namespace

OrbSprite::OrbSprite(double nx, double ny, const std::optional<std::string>& simpleGraphic)
    : OrbObject(nx, ny) {
  health = 1;
  loadGraphic(simpleGraphic.value_or(ImgDefault));
}

// --- images

OrbSprite& OrbSprite::loadGraphic(const std::string& graphic, bool animated, bool reverse,
                                  uint32_t w, uint32_t h, bool unique) {
  // Zero hands the choice of frame back to animations after an earlier loadRotatedGraphic.
  _bakedRotation = 0;
  _pixels = OrbG::addBitmap(graphic, reverse, unique);
  // A missing picture leaves an empty image rather than a sprite with nothing to copy from.
  if (!_pixels) _pixels = std::make_shared<rt::BitmapData>(0, 0);
  _flipped = reverse ? imageWidth() >> 1 : 0;
  // A 64x16 strip loaded as animated with no size gives 16x16 frames. A width of 32 given alone
  // makes them 32x32, since the missing height follows the width.
  if (w == 0) w = animated ? imageHeight() : (_flipped > 0 ? _flipped : imageWidth());
  frameWidth = w;
  width = w;
  if (h == 0) h = animated ? frameWidth : imageHeight();
  frameHeight = h;
  height = h;
  resetHelpers();
  return *this;
}

OrbSprite& OrbSprite::loadRotatedGraphic(const std::string& graphic, uint32_t rotations,
                                         int32_t frameIndex, bool antiAliasing, bool autoBuffer) {
  rotations = std::max<uint32_t>(rotations, 1);
  auto brush = OrbG::addBitmap(graphic);
  if (!brush) brush = std::make_shared<rt::BitmapData>(1, 1, true, 0);
  // A square-framed sheet gives one of its frames; anything else the whole picture.
  rt::Rectangle source = brush->rect();
  if (frameIndex >= 0 && brush->height() > 0) {
    const int side = brush->height();
    source = {double((frameIndex * side) % std::max(brush->width(), 1)), 0, double(side),
              double(side)};
  }
  // The diagonal, so that no corner is cut off when turned: a 16x16 source needs 22.63, hence
  // cells of 23.
  const auto side =
      uint32_t(std::ceil(std::sqrt(source.width * source.width + source.height * source.height)));
  const std::string key = graphic + ":" + std::to_string(frameIndex) + ":" +
                          std::to_string(rotations) + (antiAliasing ? ":aa" : "");
  // Asked before createBitmap, which is given the same key; a strip found here already holds its
  // renderings and is not drawn again.
  const bool made = OrbG::checkBitmapCache(key);
  _pixels = OrbG::createBitmap(side * rotations, side, 0, true, key);
  if (!made) {
    rt::BitmapData cell(int(source.width), int(source.height), true, 0);
    cell.copyPixels(*brush, source, {0, 0});
    for (uint32_t i = 0; i < rotations; ++i) {
      rt::Matrix m;
      // The frame's centre goes to (0, 0) for the turn, then to the middle of cell i. With 4
      // rotations and cells of 23, cell 1 turns by 90 degrees and is centred at x = 34.5.
      m.translate(-source.width * 0.5, -source.height * 0.5);
      m.rotate(360.0 / rotations * i * kDegreesToRadians);
      m.translate(side * (i + 0.5), side * 0.5);
      _pixels->draw(cell, m, nullptr, rt::BlendMode::Normal, nullptr, antiAliasing);
    }
  }
  _bakedRotation = 360.0 / rotations;
  _flipped = 0;
  frameWidth = frameHeight = side;
  width = height = side;
  if (!autoBuffer) {
    width = source.width;
    height = source.height;
  }
  resetHelpers();
  if (autoBuffer) centerOffsets();
  return *this;
}

OrbSprite& OrbSprite::makeGraphic(uint32_t w, uint32_t h, uint32_t c, bool unique,
                                  const std::optional<std::string>& key) {
  _bakedRotation = 0;
  _pixels = OrbG::createBitmap(w, h, c, unique, key);
  frameWidth = imageWidth();
  width = frameWidth;
  frameHeight = imageHeight();
  height = frameHeight;
  resetHelpers();
  return *this;
}

// The bitmap is shared, not copied, so later drawing into this sprite changes the caller's bitmap
// too. Null gives an empty picture.
void OrbSprite::pixels(std::shared_ptr<rt::BitmapData> bitmap) {
  _pixels = bitmap ? std::move(bitmap) : std::make_shared<rt::BitmapData>(0, 0);
  frameWidth = imageWidth();
  width = frameWidth;
  frameHeight = imageHeight();
  height = frameHeight;
  resetHelpers();
}

// Run after a new picture and its sizes are set, because framePixels takes its dimensions from
// width and height. It shows cell 0 straight away, so an earlier frame index is lost.
void OrbSprite::resetHelpers() {
  _flashRect = {0, 0, double(frameWidth), double(frameHeight)};
  _flashRect2 = {0, 0, double(imageWidth()), double(imageHeight())};
  const int w = OrbU::toInt32(width);
  const int h = OrbU::toInt32(height);
  if (!framePixels || framePixels->width() != w || framePixels->height() != h)
    framePixels = std::make_shared<rt::BitmapData>(w, h, true, 0xFFFFFFFF);
  origin->make(frameWidth * 0.5, frameHeight * 0.5);
  framePixels->copyPixels(*_pixels, _flashRect, _flashPointZero);
  frames = frameWidth == 0 || frameHeight == 0
               ? 0
               : OrbU::toUint32((double(imageWidth()) / frameWidth) *
                                (double(imageHeight()) / frameHeight));
  if (_colorTransform) framePixels->colorTransform(_flashRect, *_colorTransform);
  _curIndex = 0;
}

// Drawing subtracts offset, so a 32-wide frame on a 16-wide object gets 8 and sits centred over
// it. Adding the same 8 to x keeps a picture that had no offset in place and moves the object
// instead.
void OrbSprite::centerOffsets(bool adjustPosition) {
  offset->x = (frameWidth - width) * 0.5;
  offset->y = (frameHeight - height) * 0.5;
  if (adjustPosition) {
    x += offset->x;
    y += offset->y;
  }
}

// --- frames and animation

void OrbSprite::frame(uint32_t index) {
  _curAnim.reset();
  _curIndex = index;
  dirty = true;
}

void OrbSprite::randomFrame() {
  _curAnim.reset();
  const uint32_t perRow = frameWidth == 0 ? 0 : imageWidth() / frameWidth;
  _curIndex = OrbU::toUint32(OrbG::random() * perRow);
  dirty = true;
}

// Duplicate names are accepted, but play takes the first match, so a later animation of the same
// name is not reached.
void OrbSprite::addAnimation(const std::string& name, std::shared_ptr<OrbAnim::FrameList> frameList,
                             double frameRate, bool looped) {
  _animations.push_back(std::make_shared<OrbAnim>(name, std::move(frameList), frameRate, looped));
}

void OrbSprite::addAnimation(const std::string& name, OrbAnim::FrameList frameList,
                             double frameRate, bool looped) {
  addAnimation(name, std::make_shared<OrbAnim::FrameList>(std::move(frameList)), frameRate, looped);
}

void OrbSprite::play(const std::string& name, bool force) {
  if (!force && _curAnim && _curAnim->name == name && (_curAnim->looped || !finished)) return;
  _curFrame = 0;
  _curIndex = 0;
  _frameTimer = 0;
  for (const auto& anim : _animations) {
    if (anim->name != name) continue;
    _curAnim = anim;
    // Without a positive delay updateAnimation never advances it, so it counts as over from the
    // start.
    finished = anim->delay <= 0;
    if (anim->frames && !anim->frames->empty()) _curIndex = anim->frames->front();
    dirty = true;
    return;
  }
  OrbG::log("WARNING: No animation called \"" + name + "\"");
}

void OrbSprite::updateAnimation() {
  if (_bakedRotation > 0) {
    int32_t a = OrbU::toInt32(std::fmod(angle, 360));
    if (a < 0) a += 360;
    // Adding 0.5 before truncation picks the closer cell: with steps of 22.5, an angle of 100
    // gives 4.94, so cell 4, rendered at 90 degrees.
    const uint32_t index = OrbU::toUint32(a / _bakedRotation + 0.5);
    if (index != _curIndex) dirty = true;
    _curIndex = index;
  } else if (_curAnim && _curAnim->delay > 0 && (_curAnim->looped || !finished) &&
             _curAnim->frames && !_curAnim->frames->empty()) {
    const OrbAnim& anim = *_curAnim;
    _frameTimer += OrbG::elapsed;
    // A long step can pass several frames: with a delay of 0.1 and 0.25 elapsed it advances twice
    // and keeps 0.05 for the next step. The test above for a positive delay keeps this loop
    // finite.
    while (_frameTimer > anim.delay) {
      _frameTimer -= anim.delay;
      if (_curFrame + 1 >= anim.frames->size()) {
        if (anim.looped) _curFrame = 0;
        // Set for a looped animation too, where it means that one pass is complete; it stays set
        // until play.
        finished = true;
      } else {
        ++_curFrame;
      }
      _curIndex = (*anim.frames)[_curFrame];
      dirty = true;
    }
  }
  if (dirty) calcFrame();
}

void OrbSprite::drawFrame(bool force) {
  if (force || dirty) calcFrame();
}

// Cells are counted left to right, then down. In a 64-wide picture of 16x16 frames, index 5 starts
// at 80, which wraps to x = 16, y = 16. The product is 64-bit, so a large index can't overflow it.
void OrbSprite::calcFrame() {
  if (!framePixels || !_pixels) return;
  uint64_t sx = uint64_t(_curIndex) * frameWidth;
  uint64_t sy = 0;
  const uint64_t rowWidth = _flipped != 0 ? _flipped : imageWidth();
  if (rowWidth > 0 && sx >= rowWidth) {
    sy = (sx / rowWidth) * frameHeight;
    sx %= rowWidth;
  }
  double left = double(sx);
  // Frames run backwards in the mirrored half, so the position is reflected: in a 128-wide sheet
  // with halves of 64 and 16-wide frames, frame 1 moves from x = 16 to 128 - 16 - 16 = 96.
  if (_flipped != 0 && _facing == LEFT) left = 2.0 * _flipped - left - frameWidth;
  // Clipped to the picture: a frame outside it copies nothing and the old pixels stay.
  _flashRect = {left, double(sy), double(frameWidth), double(frameHeight)};
  framePixels->copyPixels(*_pixels, _flashRect, _flashPointZero);
  // Back to frame coordinates, because drawInto and stamp use this as the source rectangle within
  // framePixels.
  _flashRect = {0, 0, double(frameWidth), double(frameHeight)};
  if (_colorTransform) framePixels->colorTransform(_flashRect, *_colorTransform);
  if (_callback) {
    const std::optional<std::string> name =
        _curAnim ? std::optional<std::string>(_curAnim->name) : std::nullopt;
    _callback(name, _curFrame, _curIndex);
  }
  dirty = false;
}

void OrbSprite::postUpdate() {
  OrbObject::postUpdate();
  updateAnimation();
}

// --- appearance

void OrbSprite::facing(uint32_t direction) {
  if (_facing != direction) dirty = true;
  _facing = direction;
}

void OrbSprite::alpha(double value) {
  value = std::clamp(value, 0.0, 1.0);
  if (value == _alpha) return;
  _alpha = value;
  updateColorTransform();
  dirty = true;
}

void OrbSprite::color(uint32_t value) {
  value &= 0xFFFFFF;
  if (value == _color) return;
  _color = value;
  updateColorTransform();
  dirty = true;
}

void OrbSprite::updateColorTransform() {
  // White and opaque needs no transform, and running one would darken the picture slightly, as the
  // factor for 255 is below 1.
  if (_alpha == 1 && _color == 0xFFFFFF) {
    _colorTransform.reset();
    return;
  }
  rt::ColorTransform t;
  t.redMultiplier = double((_color >> 16) & 0xFF) * kColorFactor;
  t.greenMultiplier = double((_color >> 8) & 0xFF) * kColorFactor;
  t.blueMultiplier = double(_color & 0xFF) * kColorFactor;
  t.alphaMultiplier = _alpha;
  _colorTransform = t;
}

// --- drawing into the picture

void OrbSprite::stamp(OrbSprite& brush, int32_t sx, int32_t sy) {
  brush.drawFrame();
  if (!brush.framePixels || !_pixels) return;
  if (brush.simpleRender()) {
    _pixels->copyPixels(*brush.framePixels, brush._flashRect, {double(sx), double(sy)}, true);
  } else {
    rt::Matrix m;
    m.translate(-brush.origin->x, -brush.origin->y);
    m.scale(brush.scale->x, brush.scale->y);
    if (brush.angle != 0) m.rotate(brush.angle * kDegreesToRadians);
    m.translate(sx + brush.origin->x, sy + brush.origin->y);
    _pixels->draw(*brush.framePixels, m, nullptr, rt::blendModeFromName(brush.blend.value_or("")),
                  nullptr, brush.antialiasing);
  }
  // Recomposed at once rather than marked dirty, so framePixels shows the stamp on return.
  calcFrame();
}

void OrbSprite::drawLine(double startX, double startY, double endX, double endY, uint32_t lineColor,
                         uint32_t thickness) {
  if (!OrbG::flashGfx || !OrbG::flashGfxSprite || !_pixels) return;
  OrbG::flashGfx->clear();
  OrbG::flashGfx->moveTo(startX, startY);
  // The top byte is the opacity: 0x80FF0000 gives 128 / 255, about 0.5, while 0xFF0000 gives 0, an
  // invisible line.
  OrbG::flashGfx->lineStyle(thickness, lineColor & 0xFFFFFF, double(lineColor >> 24) / 255.0);
  OrbG::flashGfx->lineTo(endX, endY);
  _pixels->draw(*OrbG::flashGfxSprite);
  dirty = true;
}

void OrbSprite::fill(uint32_t fillColor) {
  if (!_pixels) return;
  _pixels->fillRect(_flashRect2, fillColor);
  if (_pixels != framePixels) dirty = true;
}

std::vector<std::shared_ptr<OrbPoint>> OrbSprite::replaceColor(uint32_t from, uint32_t to,
                                                               bool fetchPositions) {
  std::vector<std::shared_ptr<OrbPoint>> positions;
  if (!_pixels) return positions;
  bool changed = false;
  for (int row = 0; row < _pixels->height(); ++row)
    for (int column = 0; column < _pixels->width(); ++column) {
      if (_pixels->getPixel32(column, row) != from) continue;
      _pixels->setPixel32(column, row, to);
      changed = true;
      if (fetchPositions) positions.push_back(std::make_shared<OrbPoint>(column, row));
    }
  if (changed) dirty = true;
  return positions;
}

bool OrbSprite::pixelsOverlapPoint(const OrbPoint& point, uint32_t mask, OrbCamera* camera) {
  camera = cameraOrMain(camera);
  if (!camera || !framePixels) return false;
  getScreenXY(_point, camera);
  const double px = point.x - camera->scroll->x - (_point.x - offset->x);
  const double py = point.y - camera->scroll->y - (_point.y - offset->y);
  // The mask is a threshold for alpha, not a bit pattern: 0xFF accepts only fully opaque pixels.
  const uint32_t pixel = framePixels->getPixel32(int(std::floor(px)), int(std::floor(py)));
  return (pixel >> 24) >= mask && px >= 0 && py >= 0;
}

// --- drawing

bool OrbSprite::simpleRender() const {
  // A pre-rendered sprite counts as unrotated, because its frame already shows the angle.
  return (angle == 0 || _bakedRotation > 0) && scale->x == 1 && scale->y == 1 && !blend;
}

bool OrbSprite::onScreen(OrbCamera* camera) {
  camera = cameraOrMain(camera);
  if (camera == nullptr) return false;
  getScreenXY(_point, camera);
  _point.x -= offset->x;
  _point.y -= offset->y;
  if ((angle == 0 || _bakedRotation > 0) && scale->x == 1 && scale->y == 1)
    return _point.x + frameWidth > 0 && _point.x < camera->width && _point.y + frameHeight > 0 &&
           _point.y < camera->height;
  // A turned or scaled frame is tested by a circle round its centre, which avoids working out its
  // corners. A 32x24 frame at scale 2 has a radius of 20 * 2 = 40.
  const double hw = frameWidth / 2.0;
  const double hh = frameHeight / 2.0;
  const double radius =
      std::sqrt(hw * hw + hh * hh) * std::max(std::abs(scale->x), std::abs(scale->y));
  const double cx = _point.x + hw;
  const double cy = _point.y + hh;
  return cx + radius > 0 && cx - radius < camera->width && cy + radius > 0 &&
         cy - radius < camera->height;
}

void OrbSprite::draw() {
  // While the timer is not zero, every second call draws nothing, which makes the sprite blink.
  if (_flickerTimer != 0) {
    _flicker = !_flicker;
    if (_flicker) return;
  }
  if (dirty) calcFrame();
  if (!framePixels) return;
  const OrbCameraList& list = cameraList();
  // The count is taken once, so cameras added meanwhile wait for the next draw; the second test
  // keeps the index in range if some are removed.
  const size_t n = list.size();
  for (size_t i = 0; i < n && i < list.size(); ++i) {
    const std::shared_ptr<OrbCamera> camera = list[i];
    if (!camera || !camera->buffer || !onScreen(camera.get())) continue;
    drawInto(*camera);
    ++_VISIBLECOUNT;
    if (OrbG::visualDebug && !ignoreDrawDebug) drawDebug(camera.get());
  }
}

void OrbSprite::drawInto(OrbCamera& camera) {
  _point.x = nudged(x - scrollOffsetX(camera) - offset->x);
  _point.y = nudged(y - scrollOffsetY(camera) - offset->y);
  if (simpleRender()) {
    _flashPoint = {_point.x, _point.y};
    camera.buffer->copyPixels(*framePixels, _flashRect, _flashPoint, true);
    return;
  }
  _matrix.identity();
  // Scale and rotation work about (0, 0), so the origin is moved there first and back afterwards.
  // With origin 8, scale 2 and a position of 100, the left edge lands at -16 + 108 = 92.
  _matrix.translate(-origin->x, -origin->y);
  _matrix.scale(scale->x, scale->y);
  // A pre-rendered frame would otherwise be turned twice.
  if (angle != 0 && _bakedRotation <= 0) _matrix.rotate(angle * kDegreesToRadians);
  _matrix.translate(_point.x + origin->x, _point.y + origin->y);
  camera.buffer->draw(*framePixels, _matrix, nullptr, rt::blendModeFromName(blend.value_or("")),
                      nullptr, antialiasing);
}

void OrbSprite::destroy() {
  for (const auto& anim : _animations)
    if (anim) anim->destroy();
  _animations.clear();
  _curAnim.reset();
  _callback = nullptr;
  // With both bitmaps released, a later calcFrame or draw returns early.
  framePixels.reset();
  _pixels.reset();
  OrbObject::destroy();
}
