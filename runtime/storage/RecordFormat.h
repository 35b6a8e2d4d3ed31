#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "runtime/storage/Value.h"

namespace rt {

// The text of a stored record: a JSON object of storable values, written with four-space
// indents, members sorted by key (in UTF-16 order), and numbers in their shortest form.
class RecordFormat {
 public:
  // The record in bytes; `where` names their source in errors. Raises StorageError on
  // anything that is not a JSON object of storable values (no lists), or that nests objects
  // more than kMaxDepth deep.
  static Value parse(std::string_view bytes, const std::string& where);
  // The text of an object; anything else writes as an empty object. Numbers JSON cannot
  // hold (NaN, infinities) write as null, and text that is not UTF-8 has its bad bytes
  // replaced, so what is written always reads back. For the same reason it raises
  // StorageError rather than write a text longer than kMaxSize or nested deeper than
  // kMaxDepth, which parse would refuse.
  static std::string format(const Value& record);

  static constexpr int kMaxDepth = 1024;
  // The longest stored record: far beyond any the content keeps.
  static constexpr size_t kMaxSize = 16 * 1024 * 1024;
};

}  // namespace rt
