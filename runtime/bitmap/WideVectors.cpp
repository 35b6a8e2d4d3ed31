/*
 * Combines two flags: processor support, detected once on the first call, and an atomic switch
 * that can be changed later without repeating the detection.
 */
#include "runtime/bitmap/WideVectors.h"

#include <atomic>

namespace rt {
namespace {

std::atomic<bool> allowed{true};

bool processorHasThem() {
#if defined(VARNHOLT_WIDE_VECTORS)
  return __builtin_cpu_supports("avx2");
#else
  return false;
#endif
}

}  // namespace

bool wideVectors() {
  static const bool has = processorHasThem();
  return has && allowed.load(std::memory_order_relaxed);
}

void allowWideVectors(bool allow) {
  allowed.store(allow, std::memory_order_relaxed);
}

}  // namespace rt
