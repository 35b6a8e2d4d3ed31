#pragma once

#include <list>
#include <string>
#include <variant>

namespace rt {

// A stored value: null, a boolean, a number, a string, or an object of named values (kept
// in the order they were first set). Copies are deep; members are changed in place through
// the references operator[] gives.
class Value {
 public:
  enum class Type { Null, Boolean, Number, String, Object };
  struct Member;
  // A list keeps references to members valid while others are added.
  using Members = std::list<Member>;

  Value() = default;
  Value(bool b) : v_(b) {}
  Value(double n) : v_(n) {}
  Value(int n) : v_(double(n)) {}
  Value(std::string s) : v_(std::move(s)) {}
  Value(const char* s) : v_(std::string(s)) {}
  // An object of these members, whose keys must be distinct: a reader that knows them to be
  // builds a large record without looking each key up.
  static Value object(Members members = {});

  Type type() const { return Type(v_.index()); }
  bool isNull() const { return type() == Type::Null; }
  bool isObject() const { return type() == Type::Object; }

  // Conversions as a script would make them: null is false and 0, a string is true when not
  // empty and a number when it reads as one (else NaN), an object is true and NaN.
  bool toBoolean() const;
  double toNumber() const;
  std::string toString() const;

  // The member of that name, made (null) if missing; a null value first becomes an empty
  // object, so fields can be set on a fresh record. Any other non-object becomes an object.
  Value& operator[](const std::string& key);
  // The member of that name, or none; none for anything but an object.
  const Value* find(const std::string& key) const;
  bool has(const std::string& key) const { return find(key) != nullptr; }
  bool erase(const std::string& key);
  // An object's members in order; empty for anything else.
  const Members& members() const;

  bool operator==(const Value& other) const;

 private:
  std::variant<std::monostate, bool, double, std::string, Members> v_;
};

struct Value::Member {
  std::string key;
  Value value;
  bool operator==(const Member& other) const = default;
};

}  // namespace rt
