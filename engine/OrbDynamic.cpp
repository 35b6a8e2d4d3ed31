#include "engine/OrbDynamic.h"

#include "engine/OrbBasic.h"
#include "engine/OrbGroup.h"
#include "engine/OrbObject.h"

struct OrbDynamic::Tables {
  std::map<std::string, std::pair<Setter, Getter>> properties;
  std::map<std::string, Method> methods;
};

OrbDynamic::Tables& OrbDynamic::rawTables() {
  static Tables t;
  return t;
}

OrbDynamic::Tables& OrbDynamic::tables() {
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
  addMethod("destroy", &OrbBasic::destroy);
  addMethod("update", &OrbBasic::update);
  addMethod("draw", &OrbBasic::draw);
  addMethod("kill", &OrbBasic::kill);
  addMethod("revive", &OrbBasic::revive);
  addMethod("clear", &OrbGroup::clear);
}

void OrbDynamic::addProperty(const std::string& name, Setter setter, Getter getter) {
  rawTables().properties[name] = {std::move(setter), std::move(getter)};
}

void OrbDynamic::addMethod(const std::string& name, Method method) {
  rawTables().methods[name] = std::move(method);
}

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
