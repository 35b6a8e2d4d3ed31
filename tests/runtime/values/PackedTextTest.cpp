// Text packed for an address: base64url and the zlib stream around it, and what a damaged or
// oversized one gives.

#include <gtest/gtest.h>

#include <string>

#include "runtime/values/Base64Url.h"
#include "runtime/values/PackedText.h"

namespace rt {
namespace {

TEST(Base64UrlTest, EncodesWithTheUrlAlphabetAndNoPadding) {
  const struct {
    std::string bytes;
    const char* text;
  } cases[] = {{"", ""},
               {"f", "Zg"},
               {"fo", "Zm8"},
               {"foo", "Zm9v"},
               {"foob", "Zm9vYg"},
               {"fooba", "Zm9vYmE"},
               {"foobar", "Zm9vYmFy"},
               {"\xfb\xff", "-_8"},
               {std::string("\0\0", 2), "AAA"}};
  for (const auto& c : cases) {
    EXPECT_EQ(Base64Url::encode(c.bytes), c.text);
    EXPECT_EQ(Base64Url::decode(c.text), c.bytes) << c.text;
  }
  EXPECT_EQ(Base64Url::decode("Zg=="), "f");
  for (const char* bad : {"Z", "Zm9vY", "Zm9v+g", "Zm9v/g", "Zm 9v", "Zm9v%3D", "Zg==Zg"})
    EXPECT_EQ(Base64Url::decode(bad), std::nullopt) << bad;
}

TEST(PackedTextTest, RoundTripsAndRefusesWhatWasDamagedOrTooLarge) {
  std::string record = "0.5\n";
  for (int step = 0; step < 500; ++step)
    record += std::to_string(step) + "km" + std::to_string(step % 450) + ",300,0,0\n";
  const std::string packed = PackedText::pack(record);
  EXPECT_LT(packed.size(), record.size() / 2);
  EXPECT_EQ(PackedText::unpack(packed, record.size()), record);
  const std::string binary("\0\x01\xff\n", 4);
  EXPECT_EQ(PackedText::unpack(PackedText::pack(binary), 4), binary);

  std::string flipped = packed;
  flipped[flipped.size() / 2] = flipped[flipped.size() / 2] == 'A' ? 'B' : 'A';
  const std::string damaged[] = {
      "",
      packed.substr(0, packed.size() - 4),           // cut short
      flipped,                                       // changed: the checksum fails
      packed + Base64Url::encode("more"),            // something after the stream's end
      packed.substr(0, 8) + "!" + packed.substr(8),  // outside the alphabet
      Base64Url::encode(record),                     // not compressed at all
  };
  for (const auto& d : damaged)
    EXPECT_EQ(PackedText::unpack(d, record.size()), std::nullopt) << d.substr(0, 40);

  EXPECT_EQ(PackedText::unpack(packed, record.size() - 1), std::nullopt);
  // A small link for a huge text stops at the bound.
  const std::string bomb = PackedText::pack(std::string(size_t(16) << 20, '0'));
  EXPECT_LT(bomb.size(), 50000u);
  EXPECT_EQ(PackedText::unpack(bomb, size_t(1) << 20), std::nullopt);
}

}  // namespace
}  // namespace rt
