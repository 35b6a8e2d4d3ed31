// libFuzzer target for the saved-settings reader: any file contents either read as a record
// or raise StorageError; a record read writes out (unless its text would be too large) to a
// text that reads back to the same text; and the sound settings taken from it leave the
// volume within 0..1.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/OrbG.h"
#include "engine/system/SoundTray.h"
#include "runtime/storage/RecordFormat.h"
#include "runtime/storage/StorageError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  rt::Value record;
  try {
    record = rt::RecordFormat::parse(bytes, "the record");
  } catch (const rt::StorageError&) {
    return 0;
  }
  std::string written;
  try {
    written = rt::RecordFormat::format(record);
  } catch (const rt::StorageError&) {
    return 0;  // its indented text would pass what a record may be: refused, never written
  }
  if (rt::RecordFormat::format(rt::RecordFormat::parse(written, "the written record")) != written)
    std::abort();
  SoundTray::restore(record);
  if (!(OrbG::volume() >= 0 && OrbG::volume() <= 1)) std::abort();
  return 0;
}
