#include "runtime/player/Player.h"

#include <QFont>
#include <QPainter>

#include "runtime/bitmap/QtView.h"
#include "runtime/display/Canvas.h"
#include "runtime/events/Broadcast.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/movie/MovieReader.h"
#include "runtime/text/FontLibrary.h"
#include "runtime/values/ClassRegistry.h"

namespace rt {
namespace {

Player* currentPlayer = nullptr;
constexpr int kDefaultWidth = 900;
constexpr int kDefaultHeight = 760;

}  // namespace

Player::Player(std::shared_ptr<Clock> clock)
    : clock_(std::move(clock)),
      stage_(std::make_shared<Stage>(kDefaultWidth, kDefaultHeight, 24.0)) {
  currentPlayer = this;
}

Player::~Player() {
  unload();
  if (currentPlayer == this) currentPlayer = nullptr;
}

Player* Player::current() {
  return currentPlayer;
}

bool Player::loadMovie(const std::string& path) {
  try {
    start(std::make_shared<const Movie>(MovieReader::readFile(path)));
  } catch (const MovieError& e) {
    fail(e.what());
  }
  return error_.empty();
}

bool Player::loadMovieBytes(const std::vector<uint8_t>& bytes) {
  try {
    start(std::make_shared<const Movie>(MovieReader::read(bytes)));
  } catch (const MovieError& e) {
    fail(e.what());
  }
  return error_.empty();
}

void Player::unload() {
  if (document_) stage_->removeChild(document_);
  document_.reset();
  movie_.reset();
  error_.clear();
}

void Player::fail(const std::string& message) {
  unload();
  error_ = "Cannot play this movie: " + message;
}

void Player::start(std::shared_ptr<const Movie> movie) {
  unload();
  currentPlayer = this;
  movie_ = std::move(movie);
  FontLibrary::addMovieFonts(*movie_);
  stage_ = std::make_shared<Stage>(movie_->stageWidth, movie_->stageHeight, movie_->frameRate);
  stage_->color = movie_->backgroundColor;
  document_ = ClassRegistry::create<DisplayObject>(movie_->documentClass);
  if (!document_) {
    fail("the document class \"" + movie_->documentClass + "\" is not known to this player");
    return;
  }
  stage_->addChild(document_);
}

void Player::frame() {
  currentPlayer = this;
  Broadcast::send(Event::ENTER_FRAME);
}

void Player::sendMouse(const char* type, int delta) {
  MouseEvent e(type, true, stage_->pointerX(), stage_->pointerY(), delta);
  e.localX = e.stageX;
  e.localY = e.stageY;
  stage_->dispatchEvent(e);
}

void Player::mouseMove(double x, double y) {
  stage_->setPointer(x, y);
  sendMouse(MouseEvent::MOUSE_MOVE);
}

void Player::mouseDown() {
  sendMouse(MouseEvent::MOUSE_DOWN);
}
void Player::mouseUp() {
  sendMouse(MouseEvent::MOUSE_UP);
}
void Player::mouseWheel(int delta) {
  sendMouse(MouseEvent::MOUSE_WHEEL, delta);
}

void Player::keyDown(uint32_t keyCode, uint32_t charCode) {
  KeyboardEvent e(KeyboardEvent::KEY_DOWN, keyCode, charCode);
  stage_->dispatchEvent(e);
}

void Player::keyUp(uint32_t keyCode, uint32_t charCode) {
  KeyboardEvent e(KeyboardEvent::KEY_UP, keyCode, charCode);
  stage_->dispatchEvent(e);
}

void Player::activate() {
  Broadcast::send(Event::ACTIVATE);
}
void Player::deactivate() {
  Broadcast::send(Event::DEACTIVATE);
}

void Player::render(BitmapData& target) const {
  target.fillRect(target.rect(), 0xFF000000u | stage_->color);
  {
    Canvas canvas(target);
    stage_->paint(canvas);
  }
  if (error_.empty()) return;
  QImage image = qtView(target);
  QPainter p(&image);
  QFont font("monospace");
  font.setStyleHint(QFont::Monospace);
  font.setPixelSize(14);
  p.setFont(font);
  p.setPen(Qt::black);
  p.drawText(QRect(10, 10, target.width() - 20, 24), Qt::AlignLeft | Qt::AlignVCenter,
             QString::fromStdString(error_));
}

}  // namespace rt
