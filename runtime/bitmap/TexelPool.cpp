#include "runtime/bitmap/TexelPool.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace rt {
namespace {

uint64_t hashOf(const std::vector<uint32_t>& texels) {
  uint64_t h = 0x9E3779B97F4A7C15ull ^ texels.size();
  for (uint32_t t : texels) h = (h ^ t) * 0x100000001B3ull;
  return h;
}

// Blocks by their hash; a block no picture holds any more is dropped from the list when
// its hash is looked up again, and all such once every kSweepEvery blocks handed in.
class Blocks {
 public:
  TexelPool::Texels share(std::vector<uint32_t> texels) {
    const uint64_t h = hashOf(texels);
    const std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::weak_ptr<const std::vector<uint32_t>>>& list = byHash_[h];
    std::erase_if(list, [](const auto& w) { return w.expired(); });
    for (const auto& w : list)
      if (TexelPool::Texels held = w.lock(); held && *held == texels) return held;
    // Its own allocation: a block's texels are freed with its last holder, not its last
    // weak reference.
    TexelPool::Texels made(new std::vector<uint32_t>(std::move(texels)));
    list.push_back(made);
    if (++handedIn_ % kSweepEvery == 0) sweep();
    return made;
  }

 private:
  static constexpr unsigned kSweepEvery = 1024;

  void sweep() {
    for (auto it = byHash_.begin(); it != byHash_.end();) {
      std::erase_if(it->second, [](const auto& w) { return w.expired(); });
      it = it->second.empty() ? byHash_.erase(it) : std::next(it);
    }
  }

  std::mutex mutex_;
  std::unordered_map<uint64_t, std::vector<std::weak_ptr<const std::vector<uint32_t>>>> byHash_;
  unsigned handedIn_ = 0;
};

}  // namespace

TexelPool::Texels TexelPool::share(std::vector<uint32_t> texels) {
  static Blocks* const blocks = new Blocks;  // lives as long as any picture may
  return blocks->share(std::move(texels));
}

}  // namespace rt
