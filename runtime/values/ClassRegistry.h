#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

namespace rt {

// Classes known by name: "package::Class" ("Game" at top level). Names map to types both
// ways; a class that can be made by name also registers a factory under the base class that
// callers ask for (the movie's document class under DisplayObject, a state under its base).
class ClassRegistry {
 public:
  template <class T, class Base>
  static void add(const std::string& qualifiedName) {
    addName(qualifiedName, typeid(T));
    factories<Base>().insert_or_assign(qualifiedName,
                                       [] { return std::shared_ptr<Base>(std::make_shared<T>()); });
  }
  static void addName(const std::string& qualifiedName, std::type_index type);

  static bool has(const std::string& qualifiedName);
  // A new instance made by the factory registered under Base, or none.
  template <class Base>
  static std::shared_ptr<Base> create(const std::string& qualifiedName) {
    auto it = factories<Base>().find(qualifiedName);
    return it == factories<Base>().end() ? nullptr : it->second();
  }
  // The registered name of an object's dynamic type; its C++ name when it was never
  // registered.
  template <class T>
  static std::string qualifiedName(const T& object) {
    return nameOf(typeid(object));
  }
  static std::string nameOf(std::type_index type);

 private:
  template <class Base>
  static std::map<std::string, std::function<std::shared_ptr<Base>()>>& factories() {
    static std::map<std::string, std::function<std::shared_ptr<Base>()>> map;
    return map;
  }
};

}  // namespace rt
