/*
 * Keeps a list of watched properties and shows it as two columns, names on the left and values on
 * the right. Adding or removing changes the list and then calls layOut, which restacks the lines,
 * refreshes their values and fits the window and column widths.
 */
#include "engine/system/debug/Watch.h"

#include <algorithm>

#include "engine/OrbBasic.h"

namespace {

// The header and the shadow below the last line.
constexpr double kWindowExtra = 17;

}  // namespace

Watch::Watch(const std::string& title, double width, double height, bool resizable,
             std::optional<rt::Rectangle> bounds)
    : OrbWindow(title, width, height, resizable, bounds),
      _names(rt::Sprite::create()),
      _values(rt::Sprite::create()) {
  _names->x = 2;
  _names->y = HEADER_HEIGHT;
  _values->y = HEADER_HEIGHT;
  addChildAt(_names, 1);
  addChildAt(_values, 2);
  updateSize();
}

void Watch::add(const std::shared_ptr<OrbBasic>& object, const std::string& property,
                std::optional<std::string> displayName) {
  for (const auto& e : _entries)
    if (e->object.lock() == object && e->field == property) return;
  auto entry = std::make_unique<WatchEntry>(object, property, std::move(displayName));
  _names->addChild(entry->nameDisplay);
  _values->addChild(entry->valueDisplay);
  _entries.push_back(std::move(entry));
  layOut();
}

// Erasing an entry runs its destructor, which takes its text fields out of the columns. A null
// object matches entries whose object no longer exists.
void Watch::remove(const std::shared_ptr<OrbBasic>& object, const std::string& property) {
  std::erase_if(_entries, [&](const std::unique_ptr<WatchEntry>& e) {
    return e->object.lock() == object && (property.empty() || e->field == property);
  });
  layOut();
}

void Watch::removeAll() {
  _entries.clear();
  layOut();
}

void Watch::updateValues() {
  for (const auto& e : _entries) e->updateValue();
}

bool Watch::editing() const {
  return std::any_of(_entries.begin(), _entries.end(),
                     [](const std::unique_ptr<WatchEntry>& e) { return e->editing; });
}

void Watch::submit() {
  for (const auto& e : _entries) e->submit();
}

void Watch::updateSize() {
  if (!_values) return;
  // Four entries need 4 * 15 + 17 = 77, capped by the window's maximum height. The window is only
  // ever grown here, so removing lines does not shrink it.
  const double needed = std::min(double(_entries.size()) * LINE_HEIGHT + kWindowExtra, maxSize.y);
  if (windowHeight() < needed) {
    resize(windowWidth(), needed);
    return;
  }
  _values->x = windowWidth() / 2.0 + 2;
  for (const auto& e : _entries) e->updateWidth(windowWidth() / 2.0, windowWidth() / 2.0 - 4);
}

void Watch::layOut() {
  double y = 0;
  for (const auto& e : _entries) {
    e->setY(y);
    e->updateValue();
    y += LINE_HEIGHT;
  }
  updateSize();
}
