/*
 * Loads and saves the text of gameplay records. Reading refuses a file that is too large, empty or
 * without a leading seed; writing returns its error as text instead of throwing.
 */
#include "tools/headless/RecordFile.h"

#include <cmath>
#include <cstdlib>

#include "runtime/files/DiskFile.h"
#include "runtime/files/FileError.h"
#include "runtime/movie/RegularFile.h"

namespace headless {
namespace {

// Only the first line is looked at, since strtod would skip an empty one and find a number further
// down. Text after the number is allowed, but "nan" and "inf" are refused.
bool beginsWithSeed(const std::string& text) {
  const std::string first = text.substr(0, text.find('\n'));
  char* end = nullptr;
  const double seed = std::strtod(first.c_str(), &end);
  return end != first.c_str() && std::isfinite(seed);
}

}  // namespace

std::string RecordFile::read(const std::string& path) {
  const rt::RegularFile::Contents file = rt::RegularFile::read(path, kMaxBytes);
  if (!file.error.empty()) throw RecordFileError("the record: " + file.error);
  std::string text(file.bytes.begin(), file.bytes.end());
  if (text.empty()) throw RecordFileError("the record " + path + " is empty");
  if (!beginsWithSeed(text))
    throw RecordFileError("the record " + path + " is not a gameplay record (no seed first)");
  return text;
}

std::string RecordFile::write(const std::string& path, const std::string& text) {
  try {
    rt::DiskFile::replace(path, text);
    return "";
  } catch (const rt::FileError& e) {
    return e.what();
  }
}

}  // namespace headless
