#pragma once

#include <cstdint>

namespace rt {

// Facts about the running process.
class System {
 public:
  // The process's resident memory in bytes (in a page: its WebAssembly heap); 0 where the
  // system does not tell.
  static uint64_t totalMemory();
};

}  // namespace rt
