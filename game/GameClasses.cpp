#include "game/GameClasses.h"

#include "game/Game.h"
#include "runtime/values/ClassRegistry.h"

void registerGameClasses() {
  rt::ClassRegistry::add<Game, rt::DisplayObject>("Game");
}
