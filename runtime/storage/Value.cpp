/*
 * Converts and edits a value held in one variant. type() is the variant's index cast to Type, so
 * the enum and the variant must list their alternatives in the same order, or the std::get in each
 * case would throw. Members are searched from the front, so a lookup takes longer as an object
 * grows.
 */
#include "runtime/storage/Value.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "runtime/values/NumberText.h"

namespace rt {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

double parseNumber(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\n\r");
  if (first == std::string::npos) return 0;  // an empty or blank string reads as 0
  const char* begin = s.c_str() + first;
  char* end = nullptr;
  const double n = std::strtod(begin, &end);
  // strtod reads the longest numeric start, so the rest decides: " 12 " gives 12, but "12px" and
  // "abc" give NaN.
  if (end == begin) return kNaN;
  while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
  return *end == '\0' ? n : kNaN;
}

}  // namespace

Value Value::object(Members members) {
  Value v;
  // Repeated keys are not checked for: operator[] and find() would reach only the first, while
  // erase() removes them all.
  v.v_ = std::move(members);
  return v;
}

bool Value::toBoolean() const {
  switch (type()) {
    case Type::Null:
      return false;
    case Type::Boolean:
      return std::get<bool>(v_);
    case Type::Number: {
      const double n = std::get<double>(v_);
      // NaN differs from 0, so it needs its own test to count as false.
      return n != 0 && !std::isnan(n);
    }
    case Type::String:
      return !std::get<std::string>(v_).empty();
    case Type::Object:
      return true;
  }
  return false;
}

double Value::toNumber() const {
  switch (type()) {
    case Type::Null:
      return 0;
    case Type::Boolean:
      return std::get<bool>(v_) ? 1 : 0;
    case Type::Number:
      return std::get<double>(v_);
    case Type::String:
      return parseNumber(std::get<std::string>(v_));
    case Type::Object:
      return kNaN;
  }
  return kNaN;
}

std::string Value::toString() const {
  switch (type()) {
    case Type::Null:
      return "null";
    case Type::Boolean:
      return std::get<bool>(v_) ? "true" : "false";
    case Type::Number:
      return numberToString(std::get<double>(v_));
    case Type::String:
      return std::get<std::string>(v_);
    case Type::Object:
      return "[object Object]";
  }
  return "";
}

Value& Value::operator[](const std::string& key) {
  // Even a plain lookup through here discards a scalar and adds the key; find() changes nothing.
  if (!isObject()) v_ = Members{};
  auto& members = std::get<Members>(v_);
  auto it =
      std::find_if(members.begin(), members.end(), [&](const Member& m) { return m.key == key; });
  if (it != members.end()) return it->value;
  members.push_back({key, Value()});
  return members.back().value;
}

const Value* Value::find(const std::string& key) const {
  if (!isObject()) return nullptr;
  const auto& members = std::get<Members>(v_);
  auto it =
      std::find_if(members.begin(), members.end(), [&](const Member& m) { return m.key == key; });
  return it == members.end() ? nullptr : &it->value;
}

bool Value::erase(const std::string& key) {
  if (!isObject()) return false;
  return std::erase_if(std::get<Members>(v_), [&](const Member& m) { return m.key == key; }) > 0;
}

const Value::Members& Value::members() const {
  // One shared empty list, so the returned reference outlives the call.
  static const Members none;
  return isObject() ? std::get<Members>(v_) : none;
}

bool Value::operator==(const Value& other) const {
  // Types must match, so 1 does not equal true. Objects compare in list order: the same members
  // set in another order are unequal.
  return v_ == other.v_;
}

}  // namespace rt
