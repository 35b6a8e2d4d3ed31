/*
 * Converts text between UTF-8 and UTF-16 one character at a time, passing through a char32_t code
 * point. toUtf16 steps with nextCharacter, toUtf8 with characterAt and appendUtf8, and the reading
 * side of the loop decides how far to move on. Malformed input does not stop a conversion: the
 * reader gives kReplacement and goes on one byte or one unit later. No state is kept between
 * calls.
 */
#include "runtime/text/Utf16.h"

namespace rt {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The character a valid sequence at i encodes and its length; length 0 when it is invalid
// (overlong forms, surrogates and values past U+10FFFF included).
char32_t decode(std::string_view s, size_t i, size_t& length) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(i);
  length = 0;
  if (lead < 0x80) {
    length = 1;
    return lead;
  }
  size_t n = 0;
  char32_t c = 0, min = 0;
  // min is the smallest value that needs n bytes. A continuation byte (0x80 to 0xBF) matches none
  // of the branches, so it cannot start a character.
  if ((lead & 0xE0) == 0xC0) {
    n = 2, c = lead & 0x1F, min = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    n = 3, c = lead & 0x0F, min = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    n = 4, c = lead & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    // E2 82 AC starts with c = 2, becomes 0x82 and then 0x20AC.
    c = (c << 6) | (byte(i + k) & 0x3F);
  }
  // C0 80 would give 0, below min 0x80, and is refused as overlong.
  if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  length = n;
  return c;
}

}  // namespace

char32_t nextCharacter(std::string_view utf8, size_t& i) {
  size_t length = 0;
  const char32_t c = decode(utf8, i, length);
  if (length == 0) {
    ++i;
    return kReplacement;
  }
  i += length;
  return c;
}

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

bool isHighSurrogate(char16_t c) {
  return (c & 0xFC00) == 0xD800;
}

bool isLowSurrogate(char16_t c) {
  return (c & 0xFC00) == 0xDC00;
}

std::u16string toUtf16(std::string_view utf8) {
  std::u16string out;
  // Enough for the whole result: a byte gives at most one unit, and four-byte sequences give two.
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    const char32_t c = nextCharacter(utf8, i);
    if (c >= 0x10000) {
      // U+1F600 leaves 0xF600 after the subtraction: its top ten bits 0x3D give D83D, its low ten
      // 0x200 give DE00.
      out += char16_t(0xD800 + ((c - 0x10000) >> 10));
      out += char16_t(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      out += char16_t(c);
    }
  }
  return out;
}

std::string toUtf8(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (size_t i = 0; i < utf16.size();) {
    int units = 1;
    appendUtf8(out, characterAt(utf16, i, &units));
    i += size_t(units);
  }
  return out;
}

char32_t characterAt(std::u16string_view text, size_t i, int* units) {
  const char16_t c = text[i];
  int used = 1;
  char32_t result = c;
  if (isHighSurrogate(c) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
    result = 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00);
    used = 2;
  } else if (isHighSurrogate(c) || isLowSurrogate(c)) {
    result = kReplacement;
  }
  if (units != nullptr) *units = used;
  return result;
}

}  // namespace rt
