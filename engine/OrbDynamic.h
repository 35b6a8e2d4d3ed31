#pragma once

// How the engine holds the dynamic features of its scripting-era design, decided once:
//
// - Classes by name: rt::ClassRegistry. A state or plugin class that must be made by name
//   registers itself (ClassRegistry::add<T, OrbState>("package::Name")); OrbU::getClassName
//   reads the registered name, or the compiler's demangled name for an unregistered class, so
//   two objects of one class always share a name.
// - setAll/callAll by name: OrbDynamic keeps a small table of named properties (a setter and a
//   getter on OrbBasic) and named methods (no arguments). The engine registers the ones of its
//   own classes; game code may add more. An unknown name, or a member the entry does not apply
//   to, is left alone.
// - Callbacks: OrbCallback (a shared function compared by identity).
// - "none" is nullptr (objects) or std::optional (values); "not a number" is a quiet NaN; the
//   32-bit fields are int32_t / uint32_t.
// - Ownership: scene-graph nodes, display objects, bitmaps and shared points are shared_ptr; a
//   group owns its members, a state its tree, the game loop its state; back-references are raw
//   pointers and never own.

#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>

class OrbBasic;

// A value given to or read from a named property.
using OrbValue = std::variant<bool, double, std::string>;

class OrbDynamic {
 public:
  using Setter = std::function<bool(OrbBasic&, const OrbValue&)>;
  using Getter = std::function<std::optional<OrbValue>(const OrbBasic&)>;
  using Method = std::function<bool(OrbBasic&)>;

  // Registers a property of class T (the setter and getter see the node as T).
  template <class T, class V>
  static void addProperty(const std::string& name, V T::*field) {
    addProperty(
        name,
        [field](OrbBasic& node, const OrbValue& value) {
          auto* t = dynamic_cast<T*>(&node);
          if (t == nullptr) return false;
          return assign(t->*field, value);
        },
        [field](const OrbBasic& node) -> std::optional<OrbValue> {
          auto* t = dynamic_cast<const T*>(&node);
          if (t == nullptr) return std::nullopt;
          return toValue(t->*field);
        });
  }
  static void addProperty(const std::string& name, Setter setter, Getter getter);
  // Registers a method of class T taking no arguments.
  template <class T, class R>
  static void addMethod(const std::string& name, R (T::*method)()) {
    addMethod(name, [method](OrbBasic& node) {
      auto* t = dynamic_cast<T*>(&node);
      if (t == nullptr) return false;
      (t->*method)();
      return true;
    });
  }
  static void addMethod(const std::string& name, Method method);

  // False when the name is unknown or does not apply to the node.
  static bool set(OrbBasic& node, const std::string& name, const OrbValue& value);
  static std::optional<OrbValue> get(const OrbBasic& node, const std::string& name);
  static bool call(OrbBasic& node, const std::string& name);

 private:
  template <class V>
  static bool assign(V& field, const OrbValue& value) {
    if constexpr (std::is_same_v<V, std::string>) {
      if (!std::holds_alternative<std::string>(value)) return false;
      field = std::get<std::string>(value);
    } else if constexpr (std::is_same_v<V, bool>) {
      if (std::holds_alternative<std::string>(value)) return false;
      field = std::holds_alternative<bool>(value) ? std::get<bool>(value)
                                                  : std::get<double>(value) != 0;
    } else {
      if (std::holds_alternative<std::string>(value)) return false;
      const double d = std::holds_alternative<bool>(value) ? double(std::get<bool>(value))
                                                           : std::get<double>(value);
      if constexpr (std::is_integral_v<V>) {
        // Out of range and NaN give 0 rather than undefined behaviour.
        const bool fits = d > double(std::numeric_limits<V>::min()) - 1 &&
                          d < double(std::numeric_limits<V>::max()) + 1;
        field = fits ? static_cast<V>(d) : V(0);
      } else {
        field = static_cast<V>(d);
      }
    }
    return true;
  }
  template <class V>
  static OrbValue toValue(const V& field) {
    if constexpr (std::is_same_v<V, std::string> || std::is_same_v<V, bool>)
      return OrbValue(field);
    else
      return OrbValue(double(field));
  }
  static void registerEngine();
  struct Tables;
  static Tables& rawTables();
  // The tables with the engine's own entries in them.
  static Tables& tables();
};
