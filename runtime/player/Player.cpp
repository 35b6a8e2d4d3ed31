/*
 * Runs one movie at a time: loads it, feeds it frames and input, and paints its stage into a
 * bitmap. Loading goes through load, which either reaches start or ends in fail, so afterwards
 * there is a document on the stage or an error line to paint. The host calls frame for each step
 * and passes input in between; a button release that follows its press within the same frame is
 * held until that frame has run. The render calls share a change record, which lets them repaint
 * less than the whole target.
 */
#include "runtime/player/Player.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "runtime/display/Canvas.h"
#include "runtime/events/Broadcast.h"
#include "runtime/events/EventQueue.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/movie/MovieReader.h"
#include "runtime/text/FontLibrary.h"
#include "runtime/text/TextField.h"
#include "runtime/values/ClassRegistry.h"

namespace rt {
namespace {

Player* currentPlayer = nullptr;
constexpr int kDefaultWidth = 900;
constexpr int kDefaultHeight = 760;

}  // namespace

Player::Player(std::shared_ptr<Clock> clock, std::unique_ptr<SoundOutput> sound)
    : clock_(std::move(clock)),
      sound_(std::make_unique<SoundMixer>(clock_,
                                          sound ? std::move(sound) : SoundOutput::forClock())) {
  // A stage exists before any movie does, so input and painting have something to work on.
  setStage(std::make_shared<Stage>(kDefaultWidth, kDefaultHeight, 24.0));
  currentPlayer = this;
}

Player::~Player() {
  unload();
  // Another player may have become current since, and it must stay so.
  if (currentPlayer == this) currentPlayer = nullptr;
}

Player* Player::current() {
  return currentPlayer;
}

std::shared_ptr<BitmapData> Player::embeddedImage(const std::string& className) {
  const Player* player = current();
  return player && player->movie_ ? player->movie_->image(className) : nullptr;
}

bool Player::loadMovie(const std::string& path) {
  return load([&] { return MovieReader::readFile(path); });
}

bool Player::loadMovieBytes(const std::vector<uint8_t>& bytes) {
  return load([&] { return MovieReader::read(bytes); });
}

// The movie is read before start runs, so the previous one is still in place while reading. A
// failure then unloads it too, through fail.
bool Player::load(const std::function<Movie()>& read) {
  try {
    start(std::make_shared<const Movie>(read()));
  } catch (const MovieError& e) {
    fail(e.what());
  } catch (const std::bad_alloc&) {
    // Content within every bound may still not fit the memory this process may have.
    fail("there is not enough memory to load it");
  }
  return error_.empty();
}

void Player::unload() {
  sound_->stopAll();
  if (document_) stage_->removeChild(document_);
  document_.reset();
  movie_.reset();
  error_.clear();
}

// The message is set after unload, which clears error_. The stage stays, and the error is painted
// over it.
void Player::fail(const std::string& message) {
  unload();
  error_ = "Cannot play this movie: " + message;
}

void Player::start(std::shared_ptr<const Movie> movie) {
  unload();
  // The current player and movie_ are set before the document is created, so embeddedImage already
  // finds this movie's pictures while the document is being constructed.
  currentPlayer = this;
  movie_ = std::move(movie);
  sound_->prefetch(*movie_);
  FontLibrary::addMovieFonts(*movie_);
  setStage(std::make_shared<Stage>(movie_->stageWidth, movie_->stageHeight, movie_->frameRate));
  stage_->color = movie_->backgroundColor;
  document_ = ClassRegistry::create<DisplayObject>(movie_->documentClass);
  if (!document_) {
    fail("the document class \"" + movie_->documentClass + "\" is not known to this player");
    return;
  }
  stage_->addChild(document_);
}

void Player::setStage(std::shared_ptr<Stage> stage) {
  // The router is built on the stage, so it goes before that stage can be released. Held releases
  // and queued input were meant for the old stage and are dropped with it.
  mouse_.reset();
  pressedSinceFrame_ = false;
  releaseHeld_ = false;
  afterRelease_.clear();
  stage_ = std::move(stage);
  mouse_ = std::make_unique<MouseRouter>(*stage_);
  mouse_->setModifiers(modifiers_);
}

void Player::frame() {
  currentPlayer = this;
  EventQueue::deliver();
  sound_->makeCurrent();
  sound_->update();
  Broadcast::send(Event::ENTER_FRAME);
  // Objects may have moved under a still pointer.
  mouse_->refresh();
  pressedSinceFrame_ = false;
  // Comes after ENTER_FRAME, so frame handlers see a quick click's button still down before it is
  // released.
  releaseHeldButton();
}

void Player::releaseHeldButton() {
  if (!releaseHeld_) return;
  releaseHeld_ = false;
  mouse_->up();
  std::vector<std::function<void()>> waiting;
  // The queue is emptied before its inputs run, so input added meanwhile, or a setStage that
  // clears it, does not change the list being walked.
  waiting.swap(afterRelease_);
  for (const auto& input : waiting) input();
}

void Player::pointerInput(std::function<void()> input) {
  if (releaseHeld_) {
    // Delivered now, a move would carry the pointer away before its release arrives: a
    // button left in the same frame would never see the click it was given.
    afterRelease_.push_back(std::move(input));
    return;
  }
  input();
}

void Player::mouseMove(double x, double y) {
  pointerInput([this, x, y] { mouse_->move(x, y); });
}
void Player::mouseDown() {
  // A second tap before the frame: the first one's release goes first, in its place.
  releaseHeldButton();
  pressedSinceFrame_ = true;
  mouse_->down();
}
void Player::mouseUp() {
  // Once a frame has passed since the press, the release goes straight through.
  if (pressedSinceFrame_) {
    releaseHeld_ = true;
    return;
  }
  mouse_->up();
}
void Player::mouseWheel(int delta) {
  pointerInput([this, delta] { mouse_->wheel(delta); });
}
void Player::mouseLeave() {
  pointerInput([this] { mouse_->leave(); });
}

void Player::keyDown(uint32_t keyCode, uint32_t charCode) {
  // Tracked before sending, so pressing Shift reports shiftKey true and letting it go reports
  // false.
  trackModifier(keyCode, true);
  sendKey(KeyboardEvent::KEY_DOWN, keyCode, charCode);
}

void Player::keyUp(uint32_t keyCode, uint32_t charCode) {
  trackModifier(keyCode, false);
  sendKey(KeyboardEvent::KEY_UP, keyCode, charCode);
}

void Player::sendKey(const char* type, uint32_t keyCode, uint32_t charCode) {
  KeyboardEvent e(type, keyCode, charCode);
  e.shiftKey = modifiers_.shift;
  e.ctrlKey = modifiers_.ctrl;
  e.altKey = modifiers_.alt;
  stage_->dispatchEvent(e);
}

void Player::trackModifier(uint32_t keyCode, bool down) {
  Modifiers m = modifiers_;
  if (keyCode == 16) m.shift = down;
  if (keyCode == 17) m.ctrl = down;
  if (keyCode == 18) m.alt = down;
  setModifiers(m);
}

void Player::setModifiers(const Modifiers& modifiers) {
  modifiers_ = modifiers;
  mouse_->setModifiers(modifiers);
}

void Player::activate() {
  Broadcast::send(Event::ACTIVATE);
}
void Player::deactivate() {
  // A modifier released in another window sends no release here.
  setModifiers({});
  Broadcast::send(Event::DEACTIVATE);
}

void Player::render(BitmapData& target) const {
  Canvas canvas(target);
  paintStage(canvas, target.width());
}

std::optional<PixelArea> Player::renderChanges(BitmapData& target) {
  return renderTold(target, false).changed;
}

StageFrame Player::renderFrame(BitmapData& target) {
  return renderTold(target, true);
}

StageFrame Player::renderTold(BitmapData& target, bool pictureAlone) {
  // Read before painting, to tell which frame the target holds on entry; the stamp recorded at the
  // end serves the next call the same way.
  const uint64_t holds = target.stamp();
  std::optional<PixelArea> changed;
  {
    Canvas canvas(target);
    // The error line's picture lives only while it is painted.
    if (error_.empty()) canvas.holdFirstPicture();
    paintStage(canvas, target.width());
    changed = error_.empty()
                  ? changes_.after(canvas.painted(), 0xFF000000u | stage_->color, target.width(),
                                   target.height())
                  : changes_.after(Canvas::Painted{}, 0, target.width(), target.height());
    if (const auto alone = pictureAlone ? changes_.alone() : std::nullopt) {
      // Not painted: the target still holds the frame it held.
      canvas.dropHeld();
      return {alone->picture, alone->scale, alone->changed, true};
    }
    // A frame of one picture is painted only where the target can differ from it.
    canvas.paintHeld(changed ? changes_.toPaint(holds) : std::nullopt);
  }
  changes_.painted(target.stamp());
  return {nullptr, 1, changed};
}

void Player::paintStage(Canvas& canvas, int width) const {
  // The colour has no alpha of its own, so it is made opaque: 0x336699 clears to 0xFF336699.
  canvas.clearFirst(0xFF000000u | stage_->color);
  stage_->paint(canvas);
  if (!error_.empty()) errorLine(width)->paint(canvas);
}

// The reason a movie cannot play, in one line of black typewriter text near the top left.
std::shared_ptr<TextField> Player::errorLine(int stageWidth) const {
  constexpr double kSize = 14;
  auto line = TextField::create();
  TextFormat format;
  format.font = "_typewriter";
  format.size = kSize;
  format.color = 0x000000;
  line->setDefaultTextFormat(format);
  line->setWidth(std::max(0, stageWidth - 20));
  line->setHeight(24);
  line->setText(error_);
  line->x = 10;
  // Centres the text in the 24-pixel line, less 2 pixels: a text height of 17 gives 10 + 3 - 2 =
  // 11.
  line->y = 10 + std::floor((24 - line->textHeight()) / 2) - 2;
  return line;
}

}  // namespace rt
