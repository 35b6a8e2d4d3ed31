#include "engine/system/debug/Watch.h"

#include <algorithm>

void Watch::add(const std::shared_ptr<OrbBasic>& object, const std::string& property,
                std::optional<std::string> displayName) {
  for (const auto& e : _entries)
    if (e.object.lock() == object && e.property == property) return;
  _entries.push_back({object, property, std::move(displayName)});
}

void Watch::remove(const std::shared_ptr<OrbBasic>& object, const std::string& property) {
  std::erase_if(_entries, [&](const Entry& e) {
    return e.object.lock() == object && (property.empty() || e.property == property);
  });
}

void Watch::removeAll() {
  _entries.clear();
  editing = false;
}

void Watch::submit() {
  editing = false;
}
