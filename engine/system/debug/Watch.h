#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/system/debug/OrbWindow.h"
#include "engine/system/debug/WatchEntry.h"

class OrbBasic;

// The debugger overlay's watch window: named properties of objects with their live values, one
// per line. While a value is being edited the game loop keeps the keyboard from the game.
class Watch : public OrbWindow {
 public:
  static constexpr double LINE_HEIGHT = 15;

  Watch(const std::string& title, double width, double height, bool resizable = true,
        std::optional<rt::Rectangle> bounds = std::nullopt);

  // A pair (object, property) already watched is left alone.
  void add(const std::shared_ptr<OrbBasic>& object, const std::string& property,
           std::optional<std::string> displayName = std::nullopt);
  // The object's entries for the property, or all of them for an empty property.
  void remove(const std::shared_ptr<OrbBasic>& object, const std::string& property = "");
  void removeAll();
  void updateValues();
  bool editing() const;
  // Ends an edit in progress, storing the value typed so far.
  void submit();
  const std::vector<std::unique_ptr<WatchEntry>>& entries() const { return _entries; }

 protected:
  void updateSize() override;

 private:
  void layOut();

  std::vector<std::unique_ptr<WatchEntry>> _entries;
  std::shared_ptr<rt::Sprite> _names;
  std::shared_ptr<rt::Sprite> _values;
};
