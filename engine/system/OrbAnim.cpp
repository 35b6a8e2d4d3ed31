/*
 * Stores an animation, turning its frame rate into a delay: 10 gives 0.1.
 */
#include "engine/system/OrbAnim.h"

OrbAnim::OrbAnim(std::string n, std::shared_ptr<FrameList> f, double frameRate, bool l)
    : name(std::move(n)),
      delay(frameRate > 0 ? 1.0 / frameRate : 0),
      frames(std::move(f)),
      looped(l) {}
