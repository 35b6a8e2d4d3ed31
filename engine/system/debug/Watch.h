#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

class OrbBasic;

// The debugger overlay's watch list: named properties of objects, and whether a value is being
// edited (while it is, the game loop keeps the keyboard away from the game).
class Watch {
 public:
  struct Entry {
    std::weak_ptr<OrbBasic> object;
    std::string property;
    std::optional<std::string> displayName;
  };

  bool editing = false;

  void add(const std::shared_ptr<OrbBasic>& object, const std::string& property,
           std::optional<std::string> displayName = std::nullopt);
  void remove(const std::shared_ptr<OrbBasic>& object, const std::string& property = "");
  void removeAll();
  // Ends an edit in progress, keeping the value typed so far.
  void submit();
  const std::vector<Entry>& entries() const { return _entries; }

 private:
  std::vector<Entry> _entries;
};
