/*
 * Registers the main class and both screens by name; MenuState::onBegin creates "PlayState"
 * through this registry.
 */
#include "game/GameClasses.h"

#include "engine/OrbState.h"
#include "game/Game.h"
#include "game/MenuState.h"
#include "game/PlayState.h"
#include "runtime/values/ClassRegistry.h"

void registerGameClasses() {
  rt::ClassRegistry::add<Game, rt::DisplayObject>("Game");
  rt::ClassRegistry::add<MenuState, OrbState>("MenuState");
  rt::ClassRegistry::add<PlayState, OrbState>("PlayState");
}
