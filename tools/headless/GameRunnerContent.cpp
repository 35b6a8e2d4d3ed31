/*
 * Binds the runner to the game's content file and its classes.
 */
#include "game/GameClasses.h"
#include "tools/headless/RunnerContent.h"

namespace headless {

const char* const kDefaultContent = "VRNHT.swf";

void registerContentClasses() {
  registerGameClasses();
}

}  // namespace headless
