#include "runtime/values/System.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/heap.h>
#else
#include <unistd.h>

#include <fstream>
#endif

namespace rt {

uint64_t System::totalMemory() {
#ifdef __EMSCRIPTEN__
  // A page's program holds all its memory in the WebAssembly heap, which only grows.
  return emscripten_get_heap_size();
#else
  // statm gives sizes in pages: the whole program, then the part resident in memory.
  std::ifstream statm("/proc/self/statm");
  uint64_t size = 0;
  uint64_t resident = 0;
  if (!(statm >> size >> resident)) return 0;
  const long page = sysconf(_SC_PAGESIZE);
  return page > 0 ? resident * uint64_t(page) : 0;
#endif
}

}  // namespace rt
