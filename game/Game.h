#pragma once

#include <memory>

#include "runtime/bitmap/BitmapData.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Sprite.h"

// The content's main class, made by the player as the root display object. For now it
// shows a test card: a 450 × 380 picture at zoom 2 with a bar that moves every frame.
class Game : public rt::Sprite {
 public:
  Game();

 private:
  void onEnterFrame();
  void paintCard();

  std::shared_ptr<rt::BitmapData> screen_;
  std::shared_ptr<rt::Bitmap> view_;
  int frame_ = 0;
};
