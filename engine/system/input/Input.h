#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/system/replay/KeyRecord.h"

// A table of key records by key code (0..255), each with a boolean field per key name that is
// true while the key is down. States: 0 up, 2 just pressed, 1 held, −1 just released; the
// "just" states last one step (update).
class Input {
 public:
  Input() = default;
  virtual ~Input() = default;
  // The records point at the fields: a copy would point at the original's.
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  void update();
  void reset();
  bool pressed(const std::string& name) const;
  bool justPressed(const std::string& name) const;
  bool justReleased(const std::string& name) const;
  bool any() const;
  // 0 for an unregistered name.
  int32_t getKeyCode(const std::string& name) const;
  // For the replay recorder: every key that is not up, by ascending code; none when all are.
  std::optional<std::vector<KeyRecord>> record() const;
  // Sets the recorded states; codes without a record are left out. Flags are only ever set
  // here: the replay resets the input before each step.
  void playback(const std::vector<KeyRecord>& keys);
  void destroy();

 protected:
  struct Key {
    std::string name;
    bool* field = nullptr;
    int32_t current = 0;
    int32_t last = 0;
  };
  static constexpr uint32_t _total = 256;

  // A later name on the same code takes over the slot; both names keep their code. Without a
  // field of the caller's, the table keeps one.
  void addKey(const std::string& name, uint32_t code, bool* field = nullptr);
  Key* keyAt(uint32_t code);
  const Key* keyNamed(const std::string& name) const;

  std::array<std::optional<Key>, _total> _map;
  std::map<std::string, uint32_t> _lookup;

 private:
  std::map<std::string, bool*> _fields;
  std::map<std::string, bool> _ownFields;
};
