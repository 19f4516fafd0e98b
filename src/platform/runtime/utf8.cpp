/*
 * Decodes and encodes UTF-8 one character at a time. TakeFirst shortens the caller's view, so
 * callers loop until it is empty; a bad lead byte or an incomplete sequence costs one byte, and
 * decoding resumes at the next.
 */
#include "runtime/utf8.h"

#include <bit>
#include <cstddef>

namespace pravu::utf8 {
namespace {

constexpr char32_t kMalformed = 0xFFFD;

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

char Continuation(int bits) { return static_cast<char>(0x80 | (bits & 0x3F)); }

}  // namespace

char32_t TakeFirst(std::string_view& text) {
  const auto lead = static_cast<unsigned char>(text.front());
  text.remove_prefix(1);
  if (lead < 0x80) return lead;
  if (lead < 0xC2 || lead > 0xF4) return kMalformed;

  // The leading one bits give the sequence's length: 0xC3 has two, so one byte follows.
  const auto count = static_cast<std::size_t>(std::countl_one(lead) - 1);
  const std::string_view tail = text.substr(0, count);
  if (tail.size() < count || !std::ranges::all_of(tail, IsContinuation)) return kMalformed;
  text.remove_prefix(count);

  // Keeps the lead's payload bits: for ñ, C3 B1, 0x03 shifted by 6 and joined with 0x31 gives
  // 0xF1.
  char32_t character = lead & (0x3F >> count);
  for (const char byte : tail) character = (character << 6) | (byte & 0x3F);
  const bool overlong = count > 1 && character < 0x800;
  return overlong ? kMalformed : character;
}

void Append(std::string& text, char16_t character) {
  if (character < 0x80) {
    text += static_cast<char>(character);
  } else if (character < 0x800) {
    text += {static_cast<char>(0xC0 | (character >> 6)), Continuation(character)};
  } else {
    text += {static_cast<char>(0xE0 | (character >> 12)), Continuation(character >> 6), Continuation(character)};
  }
}

}  // namespace pravu::utf8
