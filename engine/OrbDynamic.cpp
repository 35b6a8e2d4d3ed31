/*
 * Keeps the name tables through which properties and methods of scene nodes are set, read and
 * called. Each entry is a closure that tests the node's class with a dynamic_cast and reports
 * failure when the node or the kind of value does not fit. Lookups go through tables(), which
 * registers the engine's entries on first use, while additions go straight to rawTables(). Both
 * reach one static store shared by the whole program.
 */
#include "engine/OrbDynamic.h"

#include "engine/OrbBasic.h"
#include "engine/OrbGroup.h"
#include "engine/OrbObject.h"
#include "engine/OrbSprite.h"
#include "engine/OrbText.h"

namespace {

// GCC's optimiser under the sanitizers sees the variant's string member as possibly unset when
// a double is returned; it is not.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

// A property of T read and written through its accessor pair, taking and giving V.
template <class T, class V, class Get, class Set>
void addAccessor(const std::string& name, Get get, Set set) {
  // The accessors are captured by value, since the closures stay in the table long after this call
  // returns.
  OrbDynamic::addProperty(
      name,
      [set](OrbBasic& node, const OrbValue& value) {
        auto* t = dynamic_cast<T*>(&node);
        if (t == nullptr) return false;
        if constexpr (std::is_same_v<V, std::string>) {
          if (!std::holds_alternative<std::string>(value)) return false;
          set(*t, std::get<std::string>(value));
        } else {
          // Text is refused before the value is read, because std::get<double> would throw on it.
          // A bool is taken as 1 or 0.
          if (std::holds_alternative<std::string>(value)) return false;
          const double d = std::holds_alternative<bool>(value) ? double(std::get<bool>(value))
                                                               : std::get<double>(value);
          set(*t, d);
        }
        return true;
      },
      [get](const OrbBasic& node) -> std::optional<OrbValue> {
        auto* t = dynamic_cast<const T*>(&node);
        if (t == nullptr) return std::nullopt;
        if constexpr (std::is_same_v<V, std::string>)
          return OrbValue(get(*t));
        else
          return OrbValue(double(get(*t)));
      });
}

// Whole numbers for the 32-bit accessors; out of range and NaN give 0.
uint32_t toUnsigned(double d) {
  // NaN fails both comparisons, so the cast sees only values that fit once truncated: 3.9 gives 3,
  // while -1 and 4294967296 give 0.
  return d >= 0 && d < 4294967296.0 ? uint32_t(d) : 0;
}

}  // namespace

// A name has one entry across all classes, so registering it again for another class replaces the
// earlier entry.
struct OrbDynamic::Tables {
  std::map<std::string, std::pair<Setter, Getter>> properties;
  std::map<std::string, Method> methods;
};

// A function-local static is built on first use, so entries can be added during static
// initialisation in whatever order the files run.
OrbDynamic::Tables& OrbDynamic::rawTables() {
  static Tables t;
  return t;
}

OrbDynamic::Tables& OrbDynamic::tables() {
  // The initialiser runs registerEngine once, before the first lookup. Registration must stay on
  // rawTables(), since coming back here would re-enter this unfinished initialisation. An engine
  // entry replaces one added earlier under the same name; one added after the first lookup stays.
  static const bool registered = (registerEngine(), true);
  (void)registered;
  return rawTables();
}

void OrbDynamic::registerEngine() {
  addProperty("ID", &OrbBasic::ID);
  addProperty("exists", &OrbBasic::exists);
  addProperty("active", &OrbBasic::active);
  addProperty("visible", &OrbBasic::visible);
  addProperty("alive", &OrbBasic::alive);
  addProperty("ignoreDrawDebug", &OrbBasic::ignoreDrawDebug);
  addProperty("x", &OrbObject::x);
  addProperty("y", &OrbObject::y);
  addProperty("width", &OrbObject::width);
  addProperty("height", &OrbObject::height);
  addProperty("angle", &OrbObject::angle);
  addProperty("angularVelocity", &OrbObject::angularVelocity);
  addProperty("moves", &OrbObject::moves);
  addProperty("immovable", &OrbObject::immovable);
  addProperty("mass", &OrbObject::mass);
  addProperty("elasticity", &OrbObject::elasticity);
  addProperty("health", &OrbObject::health);
  addProperty("allowCollisions", &OrbObject::allowCollisions);
  // A call through a pointer to a virtual method runs the node's own override, so the entry for
  // update also serves OrbCamera.
  addMethod("destroy", &OrbBasic::destroy);
  addMethod("update", &OrbBasic::update);
  addMethod("draw", &OrbBasic::draw);
  addMethod("kill", &OrbBasic::kill);
  addMethod("revive", &OrbBasic::revive);
  addMethod("clear", &OrbGroup::clear);
  addProperty("antialiasing", &OrbSprite::antialiasing);
  addProperty("finished", &OrbSprite::finished);
  addProperty("dirty", &OrbSprite::dirty);
  addAccessor<OrbSprite, double>(
      "alpha", [](const OrbSprite& s) { return s.alpha(); },
      [](OrbSprite& s, double v) { s.alpha(v); });
  // These setters take 32-bit values, so the double passes through toUnsigned first.
  addAccessor<OrbSprite, double>(
      "color", [](const OrbSprite& s) { return s.color(); },
      [](OrbSprite& s, double v) { s.color(toUnsigned(v)); });
  addAccessor<OrbSprite, double>(
      "frame", [](const OrbSprite& s) { return s.frame(); },
      [](OrbSprite& s, double v) { s.frame(toUnsigned(v)); });
  addAccessor<OrbSprite, double>(
      "facing", [](const OrbSprite& s) { return s.facing(); },
      [](OrbSprite& s, double v) { s.facing(toUnsigned(v)); });
  addAccessor<OrbText, std::string>(
      "text", [](const OrbText& t) { return t.text(); },
      [](OrbText& t, const std::string& v) { t.text(v); });
}

void OrbDynamic::addProperty(const std::string& name, Setter setter, Getter getter) {
  rawTables().properties[name] = {std::move(setter), std::move(getter)};
}

void OrbDynamic::addMethod(const std::string& name, Method method) {
  rawTables().methods[name] = std::move(method);
}

// The end test comes first, so an unknown name gives false without touching the iterator.
bool OrbDynamic::set(OrbBasic& node, const std::string& name, const OrbValue& value) {
  const auto& props = tables().properties;
  const auto it = props.find(name);
  return it != props.end() && it->second.first(node, value);
}

std::optional<OrbValue> OrbDynamic::get(const OrbBasic& node, const std::string& name) {
  const auto& props = tables().properties;
  const auto it = props.find(name);
  return it == props.end() ? std::nullopt : it->second.second(node);
}

bool OrbDynamic::call(OrbBasic& node, const std::string& name) {
  const auto& methods = tables().methods;
  const auto it = methods.find(name);
  return it != methods.end() && it->second(node);
}
