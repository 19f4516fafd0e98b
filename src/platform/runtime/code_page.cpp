/*
 * Converts between UTF-8 text and Windows-1252 bytes one character at a time. ByteOf decides which
 * characters have a byte, and both FitsCodePage and ToCodePage rely on it, so they agree on what
 * can be encoded. Pure ASCII is copied unchanged in either direction.
 */
#include "runtime/code_page.h"

#include <optional>

#include "runtime/utf8.h"

namespace pravu {
namespace {

// Bytes 0x80 to 0x9F, the only ones that differ from Latin-1. The five unassigned ones stand for themselves.
constexpr unsigned char kFirstSpecial = 0x80;
constexpr std::u16string_view kSpecials = u"€\x81‚ƒ„…†‡ˆ‰Š‹Œ\x8DŽ\x8F\x90‘’“”•–—˜™š›œ\x9DžŸ";
static_assert(kSpecials.size() == 0x20);

bool IsSpecial(char32_t code) { return code >= kFirstSpecial && code < kFirstSpecial + kSpecials.size(); }

std::optional<char> ByteOf(char32_t character) {
  // Code points 0x80 to 0x9F must go through the table, since most of those bytes mean other
  // characters: U+20AC is at index 0 and gives 0x80, while U+0080 is not in the table and gives
  // nothing.
  if (character <= 0xFF && !IsSpecial(character)) return static_cast<char>(character);
  const auto found = std::ranges::find(kSpecials, character);
  if (found == kSpecials.end()) return std::nullopt;
  return static_cast<char>(kFirstSpecial + (found - kSpecials.begin()));
}

}  // namespace

bool FitsCodePage(std::string_view text) {
  while (!text.empty()) {
    if (!ByteOf(utf8::TakeFirst(text))) return false;
  }
  return true;
}

std::string ToCodePage(std::string_view text) {
  if (utf8::IsAscii(text)) return std::string(text);
  std::string bytes;
  while (!text.empty()) bytes += ByteOf(utf8::TakeFirst(text)).value_or('?');
  return bytes;
}

std::string FromCodePage(std::string_view bytes) {
  if (utf8::IsAscii(bytes)) return std::string(bytes);
  std::string text;
  for (const unsigned char byte : bytes) utf8::Append(text, IsSpecial(byte) ? kSpecials[byte - kFirstSpecial] : byte);
  return text;
}

}  // namespace pravu
