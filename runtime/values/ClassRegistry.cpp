#include "runtime/values/ClassRegistry.h"

#include <cxxabi.h>

#include <cstdlib>

namespace rt {
namespace {

std::map<std::string, std::type_index>& names() {
  static std::map<std::string, std::type_index> map;
  return map;
}

}  // namespace

void ClassRegistry::addName(const std::string& qualifiedName, std::type_index type) {
  names().insert_or_assign(qualifiedName, type);
}

bool ClassRegistry::has(const std::string& qualifiedName) {
  return names().count(qualifiedName) != 0;
}

std::string ClassRegistry::nameOf(std::type_index type) {
  for (const auto& [name, t] : names())
    if (t == type) return name;
  // A class never registered still has its C++ name, already in the "package::Class" form.
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  std::free(demangled);
  return name;
}

}  // namespace rt
