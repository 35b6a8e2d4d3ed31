#include "runtime/storage/RecordFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <vector>

#include "runtime/storage/StorageError.h"
#include "runtime/text/Utf16.h"
#include "runtime/values/NumberText.h"

namespace rt {
namespace {

using Json = nlohmann::json;

// Integral numbers up to here are written as whole numbers; beyond, doubles no longer hold
// every integer and are written in their shortest form like any other.
constexpr double kMaxExactInteger = 9007199254740992.0;  // 2^53

// Raised from inside the parser to stop it at the first thing a record cannot hold.
struct Refusal {
  std::string reason;
};

// Where a code point falls in UTF-16 order: the characters above the surrogates
// (U+E000..U+FFFF) come after every character that needs two units.
uint32_t utf16Rank(char32_t c) {
  return c >= 0xE000 && c <= 0xFFFF ? uint32_t(c) + 0x110000 : uint32_t(c);
}

bool utf16Less(std::string_view a, std::string_view b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    const uint32_t x = utf16Rank(nextCharacter(a, i));
    const uint32_t y = utf16Rank(nextCharacter(b, j));
    if (x != y) return x < y;
  }
  return i == a.size() && j < b.size();
}

void appendString(std::string& out, std::string_view s) {
  static const char* const kHex = "0123456789abcdef";
  out += '"';
  for (size_t i = 0; i < s.size();) {
    const char32_t c = nextCharacter(s, i);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          out += "\\u00";
          out += kHex[c >> 4];
          out += kHex[c & 0xF];
        } else {
          appendUtf8(out, c);
        }
    }
  }
  out += '"';
}

// The shortest digits of a positive finite number and where its decimal point goes:
// value = 0.digits × 10^point. Taken from the runtime's own number text so that both write
// the same digits.
struct Decimal {
  std::string digits;
  int point;
};

Decimal decimalOf(double magnitude) {
  const std::string text = numberToString(magnitude);
  const size_t e = text.find('e');
  Decimal d;
  d.point = e == std::string::npos ? 0 : std::atoi(text.c_str() + e + 1);
  const std::string mantissa = text.substr(0, e);
  const size_t dot = mantissa.find('.');
  d.point += int(dot == std::string::npos ? mantissa.size() : dot);
  for (char c : mantissa)
    if (c != '.') d.digits += c;
  const size_t first = d.digits.find_first_not_of('0');
  d.digits.erase(0, first);
  d.point -= int(first);
  d.digits.erase(d.digits.find_last_not_of('0') + 1);
  return d;
}

std::string fixedText(const Decimal& d) {
  const int k = int(d.digits.size());
  if (d.point >= k) return d.digits + std::string(size_t(d.point - k), '0');
  if (d.point > 0)
    return d.digits.substr(0, size_t(d.point)) + "." + d.digits.substr(size_t(d.point));
  return "0." + std::string(size_t(-d.point), '0') + d.digits;
}

std::string scientificText(const Decimal& d) {
  const int exponent = d.point - 1;
  const std::string digits = std::to_string(std::abs(exponent));
  return d.digits.substr(0, 1) + (d.digits.size() > 1 ? "." + d.digits.substr(1) : "") + "e" +
         (exponent < 0 ? "-" : "+") + (digits.size() < 2 ? "0" : "") + digits;
}

std::string numberText(double n) {
  if (!std::isfinite(n)) return "null";  // JSON has no NaN or infinities
  if (n == std::floor(n) && std::fabs(n) <= kMaxExactInteger) return std::to_string(int64_t(n));
  const Decimal d = decimalOf(std::fabs(n));
  const std::string fixed = fixedText(d);
  const std::string scientific = scientificText(d);
  return (n < 0 ? "-" : "") + (scientific.size() < fixed.size() ? scientific : fixed);
}

// Where a record's text is written, and how far it may go: what is written must read back.
struct Output {
  std::string text;
  size_t limit;
};

void appendValue(Output& out, const Value& v, int level);

void appendObject(Output& out, const Value& v, int level) {
  if (level >= RecordFormat::kMaxDepth)
    throw StorageError("it nests its objects more than " + std::to_string(RecordFormat::kMaxDepth) +
                       " deep");
  std::vector<const Value::Member*> members;
  members.reserve(v.members().size());
  for (const Value::Member& m : v.members()) members.push_back(&m);
  std::sort(members.begin(), members.end(), [](const Value::Member* a, const Value::Member* b) {
    return utf16Less(a->key, b->key);
  });
  const std::string indent(size_t(level + 1) * 4, ' ');
  out.text += "{\n";
  for (size_t i = 0; i < members.size(); ++i) {
    out.text += indent;
    appendString(out.text, members[i]->key);
    out.text += ": ";
    appendValue(out, members[i]->value, level + 1);
    out.text += i + 1 < members.size() ? ",\n" : "\n";
    // Checked as it grows: indents can make the text of a small record many times its size.
    if (out.text.size() > out.limit)
      throw StorageError("its text would take more than " + std::to_string(out.limit) + " bytes");
  }
  out.text.append(size_t(level) * 4, ' ');
  out.text += '}';
}

void appendValue(Output& out, const Value& v, int level) {
  switch (v.type()) {
    case Value::Type::Null:
      out.text += "null";
      break;
    case Value::Type::Boolean:
      out.text += v.toBoolean() ? "true" : "false";
      break;
    case Value::Type::Number:
      out.text += numberText(v.toNumber());
      break;
    case Value::Type::String:
      appendString(out.text, v.toString());
      break;
    case Value::Type::Object:
      appendObject(out, v, level);
      break;
  }
}

Value fromJson(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null:
      return {};
    case Json::value_t::boolean:
      return j.get<bool>();
    case Json::value_t::number_integer:
      return double(j.get<int64_t>());
    case Json::value_t::number_unsigned:
      return double(j.get<uint64_t>());
    case Json::value_t::number_float: {
      const double n = j.get<double>();
      if (!std::isfinite(n)) throw Refusal{"holds a number too large to keep"};
      return n;
    }
    case Json::value_t::string:
      return j.get<std::string>();
    case Json::value_t::object: {
      // The parsed object's keys are already distinct: no member needs looking up.
      Value::Members members;
      for (const auto& [key, value] : j.items()) members.push_back({key, fromJson(value)});
      return Value::object(std::move(members));
    }
    default:
      throw Refusal{"holds a list or other value that a record cannot keep"};
  }
}

Json parseJson(std::string_view bytes) {
  return Json::parse(bytes.begin(), bytes.end(), [](int depth, Json::parse_event_t event, Json&) {
    if (event == Json::parse_event_t::array_start)
      throw Refusal{"holds a list, which a record cannot keep"};
    if (event == Json::parse_event_t::object_start && depth >= RecordFormat::kMaxDepth)
      throw Refusal{"nests its objects too deeply"};
    return true;
  });
}

// The parser's message without its catalogue number.
std::string reasonOf(const Json::exception& e) {
  const std::string text = e.what();
  const size_t end = text.find("] ");
  return end == std::string::npos ? text : text.substr(end + 2);
}

}  // namespace

Value RecordFormat::parse(std::string_view bytes, const std::string& where) {
  try {
    // The parser takes a zero byte for the end of the text; JSON holds none outside escapes.
    if (bytes.find('\0') != std::string_view::npos)
      throw Refusal{"is corrupt: it holds a zero byte"};
    const Json json = parseJson(bytes);
    if (!json.is_object()) throw Refusal{"holds no object"};
    return fromJson(json);
  } catch (const Refusal& refusal) {
    throw StorageError(where + " " + refusal.reason);
  } catch (const Json::exception& e) {
    throw StorageError(where + " is corrupt: " + reasonOf(e));
  }
}

std::string RecordFormat::format(const Value& record) {
  // The line feed at the end counts too.
  Output out{{}, kMaxSize - 1};
  if (record.isObject())
    appendObject(out, record, 0);
  else
    out.text = "{\n}";
  if (out.text.size() > out.limit)
    throw StorageError("its text would take more than " + std::to_string(out.limit) + " bytes");
  return out.text + "\n";
}

}  // namespace rt
