#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace pravu::utf8 {

inline bool IsAscii(std::string_view text) {
  return std::ranges::all_of(text, [](unsigned char byte) { return byte < 0x80; });
}

// Removes the first character of a text that is not empty. A malformed byte counts as one character, U+FFFD.
char32_t TakeFirst(std::string_view& text);
// For characters up to U+FFFF.
void Append(std::string& text, char16_t character);

}  // namespace pravu::utf8
