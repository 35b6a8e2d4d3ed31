/*
 * Asks the current player for its time, if one exists.
 */
#include "runtime/values/Timer.h"

#include "runtime/player/Player.h"

namespace rt {

int64_t getTimer() {
  const Player* p = Player::current();
  return p ? p->timer() : 0;
}

}  // namespace rt
