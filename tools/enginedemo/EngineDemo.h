#pragma once

#include "engine/OrbGame.h"

// A document class that runs the engine alone: one state with a few moving objects shown by
// their debug outlines, logging what it does; "V" switches to a still screen of the engine's
// drawing (VisualsTestState). Same seed and input give the same run.
class EngineDemo : public OrbGame {
 public:
  EngineDemo();
};

// Makes EngineDemo known to the player by name.
void registerEngineDemoClasses();
