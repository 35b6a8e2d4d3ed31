#include "engine/system/debug/OrbDebugger.h"

OrbDebugger::OrbDebugger(double width, double height) : _width(width), _height(height) {
  visible = false;
}

void OrbDebugger::reportFrame(uint32_t, uint32_t) {}

void OrbDebugger::reportStep(uint32_t) {}
