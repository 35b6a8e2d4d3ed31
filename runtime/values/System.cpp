#include "runtime/values/System.h"

#include <unistd.h>

#include <fstream>

namespace rt {

uint64_t System::totalMemory() {
  // statm gives sizes in pages: the whole program, then the part resident in memory.
  std::ifstream statm("/proc/self/statm");
  uint64_t size = 0;
  uint64_t resident = 0;
  if (!(statm >> size >> resident)) return 0;
  const long page = sysconf(_SC_PAGESIZE);
  return page > 0 ? resident * uint64_t(page) : 0;
}

}  // namespace rt
