#pragma once

#include <string>
#include <string_view>

namespace rt {

// Text is kept as UTF-8 and laid out and edited in UTF-16 units, the units caret positions
// count in. A byte that starts no valid UTF-8 sequence becomes one U+FFFD; an unpaired
// surrogate becomes U+FFFD on the way back.
std::u16string toUtf16(std::string_view utf8);
std::string toUtf8(std::u16string_view utf16);
// The character whose UTF-8 starts at byte i, moving i past it. A byte that starts no valid
// sequence reads as U+FFFD on its own, so i always moves on by at least one.
char32_t nextCharacter(std::string_view utf8, size_t& i);
// Adds one character, a code point up to U+10FFFF, as UTF-8.
void appendUtf8(std::string& out, char32_t c);

bool isHighSurrogate(char16_t c);
bool isLowSurrogate(char16_t c);
// The character starting at index i (a surrogate pair as one); how many units it took.
char32_t characterAt(std::u16string_view text, size_t i, int* units = nullptr);

}  // namespace rt
