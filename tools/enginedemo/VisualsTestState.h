#pragma once

#include "engine/OrbState.h"

// A still screen of everything the engine draws, for comparing screenshots of the headless
// runner with expected images: sprites scaled and turned, each blend mode over bars of known
// colours, tinted and half-transparent sprites by both draw paths, texts centred and shadowed
// in each embedded font, a button in each look. "F" fades the camera to black over a second.
// The looks of the buttons are set here, not taken from the pointer.
class VisualsTestState : public OrbState {
 public:
  void create() override;
  void update() override;

 private:
  void addBlendBars();
  void addSprites();
  void addTexts();
  void addButtons();
};
