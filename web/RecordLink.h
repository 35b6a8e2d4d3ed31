#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace web {

// A gameplay record carried in the page's own address, as "#replay=" and the record packed
// (compressed and base64url-encoded): the link alone plays the run, no server is asked.
class RecordLink {
 public:
  static constexpr std::string_view kKey = "replay=";
  // Unpacked records beyond this are refused, whatever the link's length.
  static constexpr size_t kMaxRecordBytes = size_t(64) << 20;

  // What an address's fragment holds: a record's text, or the one line that says why not.
  // An empty fragment holds neither.
  struct Reading {
    std::optional<std::string> record;
    std::string error;
  };

  // The fragment (without "#") of the link that plays this record.
  static std::string fragmentFor(std::string_view record);
  static Reading read(std::string_view fragment);
  // Whether a saved file of this name is a gameplay record, which gets a link.
  static bool isRecordName(std::string_view name);
};

}  // namespace web
