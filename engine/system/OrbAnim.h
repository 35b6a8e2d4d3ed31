#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One named frame animation of a sprite: the sheet frames to show in order, how long each
// stays, and whether it starts over. The frame list given is kept, not copied.
class OrbAnim {
 public:
  using FrameList = std::vector<uint32_t>;

  // A frame rate of 0 or less gives an animation that never advances.
  OrbAnim(std::string name, std::shared_ptr<FrameList> frames, double frameRate = 0,
          bool looped = true);

  std::string name;
  double delay = 0;
  std::shared_ptr<FrameList> frames;
  bool looped = true;

  void destroy() { frames.reset(); }
};
