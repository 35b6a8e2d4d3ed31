/*
 * Runs a small scene on the engine and logs what happens, so that runs can be compared by their
 * logs. EngineDemo starts the game with EngineDemoState, which draws sizes, places and speeds from
 * the engine's random numbers, then reacts to clicks and keys at each update.
 */
#include "tools/enginedemo/EngineDemo.h"

#include <cstdio>
#include <memory>
#include <string>

#include "engine/OrbCamera.h"
#include "engine/OrbG.h"
#include "engine/OrbObject.h"
#include "engine/OrbState.h"
#include "engine/system/input/Keyboard.h"
#include "engine/system/input/Mouse.h"
#include "runtime/values/ClassRegistry.h"
#include "tools/enginedemo/VisualsTestState.h"

namespace {

// Three decimals give every logged number one form: 0.5 becomes "0.500".
std::string fixed(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", v);
  return text;
}

class EngineDemoState : public OrbState {
 public:
  void create() override {
    OrbG::bgColor(0xFF202830);
    OrbG::visualDebug = true;
    for (int i = 0; i < kObjects; ++i) {
      auto o = add(std::make_shared<OrbObject>(OrbG::random() * 400, OrbG::random() * 330,
                                               10 + OrbG::random() * 30, 10 + OrbG::random() * 30));
      o->velocity->make(OrbG::random() * 60 - 30, OrbG::random() * 60 - 30);
      // Objects 0, 2 and 4 are immovable, among them the one whose position is logged.
      o->immovable = i % 2 == 0;
      objects_[size_t(i)] = o;
    }
    OrbG::log("created " + std::to_string(kObjects) + " objects, seed " + fixed(OrbG::globalSeed));
  }

  void update() override {
    // The base update comes first, so the clicks and logs below see its results.
    OrbState::update();
    ++steps_;
    if (OrbG::mouse->justPressed()) {
      OrbG::log("click at " + fixed(OrbG::mouse->x) + "," + fixed(OrbG::mouse->y));
      for (const auto& o : objects_)
        if (o->overlapsPoint(*OrbG::mouse, true)) o->kill();
      OrbG::log("living " + std::to_string(countLiving()));
    }
    if (OrbG::keys->justPressed("SPACE")) OrbG::resetState();
    if (OrbG::keys->justPressed("V")) OrbG::switchState(std::make_shared<VisualsTestState>());
    if (steps_ % 30 == 0) {
      const auto& o = objects_[0];
      OrbG::log("step " + std::to_string(steps_) + " first at " + fixed(o->x) + "," + fixed(o->y));
    }
  }

 private:
  static constexpr int kObjects = 6;
  // Killed objects stay here, so objects_[0] can still be logged after a click has removed it.
  std::shared_ptr<OrbObject> objects_[kObjects];
  int steps_ = 0;
};

}  // namespace

EngineDemo::EngineDemo() : OrbGame(450, 380, stateClass<EngineDemoState>(), 2, 60, 30, true) {
  OrbG::debug = true;
}

// EngineDemoState is local to this file, so it has to be registered here.
void registerEngineDemoClasses() {
  rt::ClassRegistry::add<EngineDemo, rt::DisplayObject>("EngineDemo");
  rt::ClassRegistry::add<EngineDemoState, OrbState>("EngineDemoState");
  rt::ClassRegistry::add<VisualsTestState, OrbState>("VisualsTestState");
}
