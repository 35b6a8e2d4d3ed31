/*
 * Runs one watched line: it shows a property's value as text, lets the user edit it and writes the
 * result back. Outside an edit, updateValue copies the live value into the field; during one it
 * leaves the typed text alone. An edit begins in startEditing and ends through submit, cancel or
 * destroy, each of which uses stopEditing to restore the plain look. The object is held weakly, so
 * watching does not keep it alive.
 */
#include "engine/system/debug/WatchEntry.h"

#include <cstdlib>

#include "engine/OrbBasic.h"
#include "engine/OrbDynamic.h"
#include "engine/OrbU.h"
#include "runtime/display/Stage.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/values/Keyboard.h"
#include "runtime/values/NumberText.h"

namespace {

constexpr double kClassPrefixWidth = 120;
constexpr double kFullClassWidth = 240;

std::shared_ptr<rt::TextField> lineText(uint32_t color) {
  auto text = rt::TextField::create();
  rt::TextFormat format;
  format.font = "Courier";
  format.size = 12;
  format.color = color;
  text->setDefaultTextFormat(format);
  text->selectable = false;
  text->setHeight(16);
  return text;
}

std::string textOf(const OrbValue& value) {
  if (const auto* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
  if (const auto* s = std::get_if<std::string>(&value)) return *s;
  // Reached only for numbers, the remaining kind; std::get would throw on any other.
  return rt::numberToString(std::get<double>(value));
}

// The typed text as a value of the property's present kind; a number that does not read as
// one becomes NaN, as the property would take it.
OrbValue valueOf(const std::string& text, const OrbValue& kind) {
  if (std::holds_alternative<std::string>(kind)) return text;
  if (std::holds_alternative<bool>(kind)) return text == "true";
  char* end = nullptr;
  const double d = std::strtod(text.c_str(), &end);
  // The whole text must be consumed: "12" passes, "12px" stops at the p, and an empty text does
  // not move end at all.
  return end != text.c_str() && *end == '\0' ? d : std::numeric_limits<double>::quiet_NaN();
}

}  // namespace

WatchEntry::WatchEntry(const std::shared_ptr<OrbBasic>& target, std::string property,
                       std::optional<std::string> displayName)
    : object(target),
      field(std::move(property)),
      custom(std::move(displayName)),
      nameDisplay(lineText(0xFFFFFF)),
      valueDisplay(lineText(0xFFFFFF)) {
  // The listeners hold this entry's address, so the entry must stay where it was built.
  valueDisplay->on<rt::MouseEvent>(rt::MouseEvent::MOUSE_UP,
                                   [this](rt::MouseEvent&) { startEditing(); });
  valueDisplay->on<rt::KeyboardEvent>(rt::KeyboardEvent::KEY_DOWN,
                                      [this](rt::KeyboardEvent& e) { onKey(e.keyCode); });
}

WatchEntry::~WatchEntry() {
  destroy();
}

void WatchEntry::setY(double y) {
  nameDisplay->y = y;
  valueDisplay->y = y;
}

void WatchEntry::updateWidth(double nameWidth, double valueWidth) {
  nameDisplay->setWidth(nameWidth);
  valueDisplay->setWidth(valueWidth);
  if (custom) {
    nameDisplay->setText(*custom);
    return;
  }
  std::string name = field;
  const auto target = object.lock();
  // The class name is added only above 120: a window 200 wide gives a name column of 100 and the
  // bare field, one 300 wide gives 150 and the prefix.
  if (target && nameWidth > kClassPrefixWidth)
    name = OrbU::getClassName(*target, nameWidth < kFullClassWidth) + "." + field;
  nameDisplay->setText(name);
}

std::string WatchEntry::currentValue() const {
  const auto target = object.lock();
  if (!target) return "";
  const auto value = OrbDynamic::get(*target, field);
  return value ? textOf(*value) : "undefined";
}

void WatchEntry::updateValue() {
  if (!editing) valueDisplay->setText(currentValue());
}

void WatchEntry::startEditing() {
  // A second click during an edit must not replace oldValue with half-typed text, or cancel would
  // restore the wrong string.
  if (editing) return;
  editing = true;
  oldValue = valueDisplay->text();
  valueDisplay->setType("input");
  valueDisplay->selectable = true;
  valueDisplay->background = true;
  valueDisplay->backgroundColor = 0xFFFFFF;
  rt::TextFormat black;
  black.color = 0x000000;
  // The default format covers text typed from now on, setTextFormat the text already there; both
  // are needed for black on white.
  valueDisplay->setDefaultTextFormat(black);
  valueDisplay->setTextFormat(black);
  if (rt::Stage* stage = valueDisplay->stage()) stage->setFocus(valueDisplay);
}

void WatchEntry::onKey(uint32_t keyCode) {
  if (!editing) return;
  if (keyCode == rt::Keyboard::ENTER || keyCode == rt::Keyboard::TAB) submit();
  if (keyCode == rt::Keyboard::ESCAPE) cancel();
}

void WatchEntry::submit() {
  if (!editing) return;
  const auto target = object.lock();
  const std::string typed = valueDisplay->text();
  if (target) {
    // The present value is read only for its kind, which valueOf needs to convert the text. If the
    // object or the property is gone, the typed text is dropped.
    const auto present = OrbDynamic::get(*target, field);
    if (present) OrbDynamic::set(*target, field, valueOf(typed, *present));
  }
  // Editing must end first, because updateValue does nothing while it is on.
  stopEditing();
  updateValue();
}

void WatchEntry::cancel() {
  if (!editing) return;
  valueDisplay->setText(oldValue);
  stopEditing();
}

void WatchEntry::stopEditing() {
  editing = false;
  valueDisplay->setType("dynamic");
  valueDisplay->selectable = false;
  valueDisplay->background = false;
  rt::TextFormat white;
  white.color = 0xFFFFFF;
  valueDisplay->setDefaultTextFormat(white);
  valueDisplay->setTextFormat(white);
  rt::Stage* stage = valueDisplay->stage();
  // Focus is released only if this field holds it, so another field's focus is not disturbed.
  if (stage && stage->focus() == valueDisplay) stage->setFocus(nullptr);
}

// An unfinished edit is dropped without being stored.
void WatchEntry::destroy() {
  if (editing) stopEditing();
  for (const auto& text : {nameDisplay, valueDisplay})
    if (text && text->parent()) text->parent()->removeChild(text);
}
