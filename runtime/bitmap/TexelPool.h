#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace rt {

// One copy of each distinct block of texels among those handed in and still held: pictures
// with the same pixels (a crowd's bystanders, each a sprite of its own showing the same
// frame) draw from one block, which stays in the caches, instead of from one each.
class TexelPool {
 public:
  using Texels = std::shared_ptr<const std::vector<uint32_t>>;
  // The block held equal to texels, or texels themselves, now held, where none is.
  static Texels share(std::vector<uint32_t> texels);
};

}  // namespace rt
