#pragma once

#include <memory>
#include <optional>
#include <string>

#include "runtime/display/Sprite.h"
#include "runtime/text/TextField.h"

class OrbBasic;

// One line of the watch window: a property of an object, its name and its live value. A
// mouse release on the value edits it; Enter or Tab stores the typed text into the property,
// Escape puts the old text back.
class WatchEntry {
 public:
  WatchEntry(const std::shared_ptr<OrbBasic>& object, std::string field,
             std::optional<std::string> custom);
  ~WatchEntry();
  WatchEntry(const WatchEntry&) = delete;
  WatchEntry& operator=(const WatchEntry&) = delete;

  std::weak_ptr<OrbBasic> object;
  std::string field;
  std::optional<std::string> custom;
  std::shared_ptr<rt::TextField> nameDisplay;
  std::shared_ptr<rt::TextField> valueDisplay;
  bool editing = false;
  std::string oldValue;

  // Places the two columns on the given line for a window of the given width.
  void setY(double y);
  void updateWidth(double nameWidth, double valueWidth);
  void updateValue();
  void startEditing();
  void submit();
  void cancel();
  void destroy();

 private:
  void stopEditing();
  void onKey(uint32_t keyCode);
  std::string currentValue() const;
};
