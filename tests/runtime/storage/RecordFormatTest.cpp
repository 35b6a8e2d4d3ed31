// The stored record's text: what the game wrote before must read, and what it writes now
// must be the same bytes.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "runtime/storage/RecordFormat.h"
#include "runtime/storage/StorageError.h"

namespace rt {
namespace {

TEST(RecordFormatTest, WritesTheStoredLayout) {
  // The input is deliberately out of order and escapes more than it must: the slash, U+007F and
  // U+00E9 come back unescaped, while the quote, the backslash and the control characters below
  // U+0020 stay escaped.
  const std::string stored =
      "{\"sound\": {\"volume\": 0.30000000000000004, \"mute\": false}, \"b\": {\"c\": {}, \"a\": "
      "null}, \"empty\": {}, \"\xc3\xa9\": true, \"\xee\x80\x80\": 1, \"\xf0\x9f\x98\x80\": 2, "
      "\"Z\": \"q\\\"b\\\\s\\/\\b\\f\\n\\r\\t\\u0001\\u001f\\u007f\\u00e9\"}";
  // Keys in UTF-16 order: U+1F600 (two units from D83D) before U+E000.
  const std::string written =
      "{\n"
      "    \"Z\": \"q\\\"b\\\\s/\\b\\f\\n\\r\\t\\u0001\\u001f\x7f\xc3\xa9\",\n"
      "    \"b\": {\n"
      "        \"a\": null,\n"
      "        \"c\": {\n"
      "        }\n"
      "    },\n"
      "    \"empty\": {\n"
      "    },\n"
      "    \"sound\": {\n"
      "        \"mute\": false,\n"
      "        \"volume\": 0.30000000000000004\n"
      "    },\n"
      "    \"\xc3\xa9\": true,\n"
      "    \"\xf0\x9f\x98\x80\": 2,\n"
      "    \"\xee\x80\x80\": 1\n"
      "}\n";
  // Comparing keys as plain UTF-8 bytes would put EE before F0 and swap the last two members. The
  // second check shows that the written form is stable: reading and writing it again changes no
  // byte.
  EXPECT_EQ(RecordFormat::format(RecordFormat::parse(stored, "t")), written);
  EXPECT_EQ(RecordFormat::format(RecordFormat::parse(written, "t")), written);
  EXPECT_EQ(RecordFormat::format(Value::object()), "{\n}\n");
}

TEST(RecordFormatTest, NumbersKeepTheirStoredForm) {
  // Whole numbers up to 2^53 as integers; others in the shorter of the fixed and the
  // exponent forms (fixed on a tie), with at least two exponent digits.
  const double inf = std::numeric_limits<double>::infinity();
  // For 0.001 both forms take five characters, so the fixed one wins; for 0.0001 the exponent form
  // is shorter, 1e-04 against 0.0001. The length rule does not touch whole numbers up to 2^53, so
  // 100000 is not written as 1e+05. Above that, 9.1e15 takes the exponent form, while
  // 9007199254740994 is shorter in full.
  const std::vector<std::pair<double, std::string>> cases = {
      {0, "0"},
      {-0.0, "0"},
      {-5, "-5"},
      {100000, "100000"},
      {1e15, "1000000000000000"},
      {9e15, "9000000000000000"},
      {9007199254740992, "9007199254740992"},
      {9007199254740994, "9007199254740994"},
      {9.1e15, "9.1e+15"},
      {-1e16, "-1e+16"},
      {123456789012345678, "123456789012345680"},
      {18446744073709551615.0, "18446744073709552000"},
      {1.2345678901234568e+22, "1.2345678901234568e+22"},
      {1.5e300, "1.5e+300"},
      {1.7976931348623157e308, "1.7976931348623157e+308"},
      {0.1, "0.1"},
      {0.5, "0.5"},
      {1234.5, "1234.5"},
      {0.30000000000000004, "0.30000000000000004"},
      {0.001, "0.001"},
      {0.00015, "0.00015"},
      {0.000125, "0.000125"},
      {0.0001, "1e-04"},
      {1.5e-5, "1.5e-05"},
      {2.7755575615628914e-17, "2.7755575615628914e-17"},
      {5e-324, "5e-324"},
      {std::nan(""), "null"},
      {inf, "null"},
      {-inf, "null"},
  };
  for (const auto& [number, text] : cases) {
    Value record = Value::object();
    record["n"] = number;
    EXPECT_EQ(RecordFormat::format(record), "{\n    \"n\": " + text + "\n}\n") << text;
    // NaN and the infinities are written as null, which has no number to compare on the way back.
    if (text != "null") {
      EXPECT_EQ(RecordFormat::parse("{\"n\":" + text + "}", "t").find("n")->toNumber(), number);
    }
  }
}

TEST(RecordFormatTest, WhatARecordCannotHoldIsRefused) {
  // The top level must be an object, and arrays are refused inside it as well. A number too large
  // for a double is an error and does not become infinity. The explicit length 9 keeps the NUL
  // after the eight characters of the object, which counts as trailing text.
  const std::vector<std::string> refused = {
      "{\"sound\": {\"mute\": tru",
      "",
      "[1, 2]",
      "42",
      "\"x\"",
      "{\"sound\": [true]}",
      "\xff\xfe{}",
      "{\"s\": \"\xff\"}",
      "{\"a\": 1e999}",
      "{\"a\": NaN}",
      "{\"a\": 01}",
      "{\"a\": 1} x",
      std::string("{\"a\": 1}\0", 9),
      "{\"a\": 1,}",
      "{'a': 1}",
      std::string(RecordFormat::kMaxDepth + 1, '{'),
      "{\"a\":" + std::string(100000, '['),
  };
  for (const std::string& bytes : refused)
    EXPECT_THROW(RecordFormat::parse(bytes, "t"), StorageError) << bytes.substr(0, 40);

  // Builds well-formed text, so that depth alone decides: nested(2) is {"a":{"a":1}}. Only the
  // objects count towards the limit, not the number inside the last one.
  auto nested = [](int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "{\"a\":";
    return text + "1" + std::string(size_t(depth), '}');
  };
  EXPECT_NO_THROW(RecordFormat::parse(nested(RecordFormat::kMaxDepth), "t"));
  EXPECT_THROW(RecordFormat::parse(nested(RecordFormat::kMaxDepth + 1), "t"), StorageError);
}

// What the writer writes, the reader reads: a record nested deeper than the reader takes is
// refused when written instead.
TEST(RecordFormatTest, WritesNoNestingItCouldNotReadBack) {
  // An object `depth` deep.
  const auto chain = [](int depth) {
    Value record = Value::object();
    Value* level = &record;
    // The record itself is level 1, hence the start at 1: chain(3) gives {"a":{"a":{}}}. Each step
    // creates the member it descends into, and the assignment after the loop makes the innermost
    // one an empty object.
    for (int i = 1; i < depth; ++i) level = &(*level)["a"];
    *level = Value::object();
    return record;
  };
  const Value deepest = chain(RecordFormat::kMaxDepth);
  // Reader and writer must count levels alike. If the writer allowed one more, it would store a
  // record that could not be loaded again.
  EXPECT_EQ(RecordFormat::parse(RecordFormat::format(deepest), "t"), deepest);
  EXPECT_THROW(RecordFormat::format(chain(RecordFormat::kMaxDepth + 1)), StorageError);
}

TEST(RecordFormatTest, ReadsWhatAPersonMightWrite) {
  // A byte order mark, white space around the object, and a whole number with more digits than a
  // double can hold are all accepted; the number is rounded to the nearest double.
  const Value record = RecordFormat::parse(
      "\xef\xbb\xbf \n{\"a\": 1, \"a\": 2, \"big\": 12345678901234567890123, \"neg\": -0}\n\n",
      "t");
  EXPECT_EQ(record.find("a")->toNumber(), 2);  // the last of a repeated key counts
  EXPECT_EQ(record.find("big")->toNumber(), 1.2345678901234568e+22);
  EXPECT_EQ(record.find("neg")->toNumber(), 0);
  EXPECT_EQ(record.members().size(), 3u);
}

TEST(RecordFormatTest, TextThatIsNotUtf8IsWrittenSoThatItReadsBack) {
  Value record = Value::object();
  // The literal is split because a hex escape takes every hex digit after it: "\xffb" would be
  // read as one escape, not as a byte followed by the letter b.
  record["text"] =
      "a\xff"
      "b\xe2\x82"
      "c\xed\xa0\x80"
      "d\xef\xbf\xbd";
  record["k\xc0\xaf"] = true;
  const std::string written = RecordFormat::format(record);
  const Value back = RecordFormat::parse(written, "t");
  const std::string r = "\xef\xbf\xbd";
  // Each byte that is not part of valid UTF-8 becomes one U+FFFD: two for the cut-off sequence E2
  // 82, three for the encoded surrogate ED A0 80. The U+FFFD already in the text stays single.
  EXPECT_EQ(back.find("text")->toString(), "a" + r + "b" + r + r + "c" + r + r + r + "d" + r);
  // Keys are repaired in the same way as values, here the two bytes of the overlong form C0 AF.
  EXPECT_TRUE(back.has("k" + r + r));
  EXPECT_EQ(RecordFormat::format(back), written);
}

}  // namespace
}  // namespace rt
