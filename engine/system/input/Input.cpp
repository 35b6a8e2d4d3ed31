/*
 * Tracks the state of registered keys and answers queries by name. A name leads to a code and the
 * code to a record, while a separate boolean per name tells whether the key is down. Handlers or
 * playback write a record's current state, and update then ages it once per step.
 */
#include "engine/system/input/Input.h"

// last holds the state seen by the previous update, so a fresh press survives one call: current 2
// with last 0 stays 2, and the next call makes it 1. A release goes from -1 to 0 in the same way.
void Input::update() {
  for (auto& key : _map) {
    if (!key) continue;
    if (key->last == -1 && key->current == -1)
      key->current = 0;
    else if (key->last == 2 && key->current == 2)
      key->current = 1;
    key->last = key->current;
  }
}

void Input::reset() {
  for (auto& key : _map) {
    if (!key) continue;
    *key->field = false;
    key->current = 0;
    key->last = 0;
  }
}

const Input::Key* Input::keyNamed(const std::string& name) const {
  const auto it = _lookup.find(name);
  if (it == _lookup.end() || !_map[it->second]) return nullptr;
  return &*_map[it->second];
}

Input::Key* Input::keyAt(uint32_t code) {
  return code < _total && _map[code] ? &*_map[code] : nullptr;
}

bool Input::pressed(const std::string& name) const {
  const auto it = _fields.find(name);
  return it != _fields.end() && *it->second;
}

bool Input::justPressed(const std::string& name) const {
  const Key* key = keyNamed(name);
  return key != nullptr && key->current == 2;
}

bool Input::justReleased(const std::string& name) const {
  const Key* key = keyNamed(name);
  return key != nullptr && key->current == -1;
}

bool Input::any() const {
  for (const auto& key : _map)
    if (key && key->current > 0) return true;
  return false;
}

int32_t Input::getKeyCode(const std::string& name) const {
  const auto it = _lookup.find(name);
  return it == _lookup.end() ? 0 : int32_t(it->second);
}

void Input::addKey(const std::string& name, uint32_t code, bool* field) {
  if (code >= _total) return;
  // A std::map does not move its elements, so this address stays valid as more names are added.
  if (field == nullptr) field = &_ownFields[name];
  _fields[name] = field;
  _lookup[name] = code;
  _map[code] = Key{name, field};
}

void Input::destroy() {
  for (auto& key : _map) key.reset();
  _lookup.clear();
  _fields.clear();
}

std::optional<std::vector<KeyRecord>> Input::record() const {
  std::vector<KeyRecord> keys;
  for (uint32_t code = 0; code < _total; ++code)
    if (_map[code] && _map[code]->current != 0)
      keys.push_back({int32_t(code), _map[code]->current});
  if (keys.empty()) return std::nullopt;
  return keys;
}

void Input::playback(const std::vector<KeyRecord>& keys) {
  for (const auto& entry : keys) {
    // Negative codes are dropped before the cast, and keyAt rejects those of 256 and above.
    Key* key = entry.code >= 0 ? keyAt(uint32_t(entry.code)) : nullptr;
    if (key == nullptr) continue;
    key->current = entry.value;
    if (entry.value > 0 && key->field) *key->field = true;
  }
}
