#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/system/replay/KeyRecord.h"

// A table of key records by key code (0..255). States: 0 up, 2 just pressed, 1 held, −1 just
// released; the "just" states last one step (update).
class Input {
 public:
  virtual ~Input() = default;

  void update();
  void reset();
  bool pressed(const std::string& name) const;
  bool justPressed(const std::string& name) const;
  bool justReleased(const std::string& name) const;
  bool any() const;
  int32_t getKeyCode(const std::string& name) const;
  // For the replay recorder: every key that is not up, by ascending code; none when all are.
  std::optional<std::vector<KeyRecord>> record() const;
  // Sets the recorded states; codes without a record are left out. Flags are only ever set
  // here: the replay resets the input before each step.
  void playback(const std::vector<KeyRecord>& keys);

 protected:
  struct Key {
    std::string name;
    bool down = false;
    int32_t current = 0;
    int32_t last = 0;
  };
  static constexpr uint32_t _total = 256;

  void addKey(const std::string& name, uint32_t code);
  Key* keyAt(uint32_t code);
  const Key* keyNamed(const std::string& name) const;

  std::array<std::optional<Key>, _total> _map;
  std::map<std::string, uint32_t> _lookup;
};
