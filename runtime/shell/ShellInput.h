#pragma once

#include "runtime/display/StageFit.h"
#include "runtime/player/Player.h"

namespace rt {

// What every shell does with the pointer and the focus, whatever its platform. Positions are
// output pixels: the area the stage's picture is fitted into (see StageFit), taken back to
// the stage through that fit. The border around the picture is not the stage: the pointer
// leaves the stage over it and presses and the wheel there are not the content's. A press
// the stage took is always released. Activation and deactivation reach the content once
// each. The shell turns its platform's events into these calls (setting the modifiers on
// the player first) and shows the cursor chosen here.
class ShellInput {
 public:
  enum class Cursor { Arrow, Hand, Hidden };

  explicit ShellInput(Player& player) : player_(player) {}

  // Moves the stage's pointer to an output position; over the border the pointer leaves the
  // stage (once). True when the position is over the picture.
  bool move(const StageFit& fit, double x, double y);
  // The main button pressed at an output position; it reaches the stage only over the
  // picture. True when it did.
  bool press(const StageFit& fit, double x, double y);
  // The main button released at an output position, for a press the stage took (nothing
  // otherwise): over the picture where it is, elsewhere (the border, outside the output)
  // where the pointer last was, which then leaves the stage, so nothing stays held.
  void release(const StageFit& fit, double x, double y);
  // Wheel steps (3 a notch, upwards positive) over the picture; nothing elsewhere.
  void wheel(const StageFit& fit, double x, double y, int steps);
  // The pointer has left the output.
  void leave();
  // The window or page gained or lost the focus; false when it already had or lacked it.
  bool setActive(bool active);

  bool pointerOnStage() const { return pointerOnStage_; }
  bool buttonDown() const { return buttonDown_; }
  // Hidden while the content hides the pointer, a hand over a sprite in button mode, else
  // the arrow.
  Cursor cursor() const;

 private:
  Player& player_;
  bool pointerOnStage_ = false;
  bool buttonDown_ = false;
  bool active_ = true;
};

}  // namespace rt
