#include "game/Game.h"

#include "runtime/display/Stage.h"

namespace {
constexpr int kWidth = 450;
constexpr int kHeight = 380;
constexpr double kZoom = 2;
constexpr double kFrameRate = 30;
}  // namespace

Game::Game()
    : screen_(std::make_shared<rt::BitmapData>(kWidth, kHeight, false, 0xFF000000)),
      view_(rt::Bitmap::create(screen_)) {
  view_->scaleX = view_->scaleY = kZoom;
  addChild(view_);
  paintCard();
  addEventListener(rt::Event::ENTER_FRAME, [this](rt::Event&) { onEnterFrame(); });
}

void Game::paintCard() {
  static constexpr uint32_t kBars[] = {0xFFC0C0C0, 0xFFC0C000, 0xFF00C0C0, 0xFF00C000,
                                       0xFFC000C0, 0xFFC00000, 0xFF0000C0};
  const double w = double(kWidth) / 7;
  for (int i = 0; i < 7; ++i) screen_->fillRect({i * w, 0, w + 1, kHeight * 0.7}, kBars[i]);
  screen_->fillRect({0, kHeight * 0.7, kWidth, kHeight * 0.3}, 0xFF101010);
}

void Game::onEnterFrame() {
  if (frame_ == 0 && stage() != nullptr) stage()->setFrameRate(kFrameRate);
  const double y = kHeight * 0.7;
  screen_->fillRect({0, y, kWidth, kHeight * 0.3}, 0xFF101010);
  screen_->fillRect({double((frame_ * 5) % kWidth), y + 20, 40, 60}, 0xFFFFFFFF);
  ++frame_;
}
