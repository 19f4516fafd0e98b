/*
 * Helpers for UTF-8 text and for numbers written as text. The private functions return views into
 * the caller's text, and the public ones copy the result into strings. Whatever counts characters
 * steps through the text with utf8::TakeFirst, so its cost grows with the length. A blank is the
 * space character alone; tabs and line ends are kept. Reading numbers rests on ParseNumber, which
 * like NumberText knows no exponents and ignores the locale.
 */
#include "runtime/text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "runtime/utf8.h"

namespace pravu {
namespace {

// The capital of each small letter of Windows-1252 beyond ASCII.
std::optional<char16_t> CapitalOf(char32_t letter) {
  // These small letters lie 0x20 above their capitals, as é U+00E9 above É U+00C9. The division
  // sign sits among them but is no letter.
  if (letter >= U'à' && letter <= U'þ' && letter != U'÷') return static_cast<char16_t>(letter - U'à' + U'À');
  // The letters whose capitals lie elsewhere; the two strings match position by position.
  constexpr std::u32string_view kSmall = U"šœžÿ";
  constexpr std::u16string_view kCapital = u"ŠŒŽŸ";
  const std::size_t found = kSmall.find(letter);
  if (found == std::u32string_view::npos) return std::nullopt;
  return kCapital[found];
}

char UpperAscii(char byte) { return byte >= 'a' && byte <= 'z' ? static_cast<char>(byte - 'a' + 'A') : byte; }

std::string_view Clipped(std::string_view text) { return text.substr(0, text.find_last_not_of(' ') + 1); }

std::string_view Trimmed(std::string_view text) {
  // For blank text the search gives npos, past the end, where substr would throw; min turns it
  // into the size.
  return Clipped(text.substr(std::min(text.find_first_not_of(' '), text.size())));
}

std::string_view Skip(std::string_view text, std::size_t count) {
  for (; count > 0 && !text.empty(); --count) utf8::TakeFirst(text);
  return text;
}

std::string Folded(std::string_view text) { return Upper(Clipped(text)); }

}  // namespace

std::string Clip(std::string_view text) { return std::string(Clipped(text)); }

std::string Trim(std::string_view text) { return std::string(Trimmed(text)); }

bool IsBlank(std::string_view text) { return Clipped(text).empty(); }

std::string Upper(std::string_view text) {
  std::string upper;
  upper.reserve(text.size());
  while (!text.empty()) {
    const std::string_view before = text;
    const char32_t character = utf8::TakeFirst(text);
    if (character < 0x80) {
      upper += UpperAscii(before.front());
    } else if (const auto capital = CapitalOf(character)) {
      utf8::Append(upper, *capital);
    } else {
      // Copies the original bytes, so a malformed byte stays as it was and does not turn into
      // U+FFFD.
      upper.append(before.begin(), text.begin());
    }
  }
  return upper;
}

std::size_t Length(std::string_view text) {
  std::size_t length = 0;
  for (; !text.empty(); ++length) utf8::TakeFirst(text);
  return length;
}

// The result runs from the start to where the rest after Skip begins; a shorter text comes back
// whole.
std::string Left(std::string_view text, std::size_t count) { return {text.begin(), Skip(text, count).begin()}; }

std::string Middle(std::string_view text, std::size_t first, std::size_t count) {
  return Left(Skip(text, first), count);
}

std::string Pad(std::string_view text, std::size_t width) {
  std::string padded = Left(text, width);
  // Left keeps at most `width` characters, so the subtraction cannot wrap. "ñ" padded to 3 gets
  // two blanks, although it takes two bytes.
  padded.append(width - Length(padded), ' ');
  return padded;
}

bool SameText(std::string_view left, std::string_view right) {
  // Testing one side is enough: if the left is ASCII, a byte beyond ASCII on the right matches
  // nothing, and the comparison needs no copies.
  if (!utf8::IsAscii(left)) return Folded(left) == Folded(right);
  return std::ranges::equal(Clipped(left), Clipped(right), {}, UpperAscii, UpperAscii);
}

// The start is clipped as well, so "AB " is found at the start of "ABC".
bool StartsWithText(std::string_view text, std::string_view start) { return Folded(text).starts_with(Folded(start)); }

bool ContainsText(std::string_view text, std::string_view part) {
  return Folded(text).find(Folded(part)) != std::string::npos;
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
  // An empty text is found at position 0 again and again, so the loop below would not end.
  if (from.empty()) return std::string(text);
  std::string replaced;
  for (std::size_t at = text.find(from); at != std::string_view::npos; at = text.find(from)) {
    replaced.append(text.substr(0, at)).append(to);
    // Goes on after the match, so inserted text is not searched again and replacing "a" with "aa"
    // ends.
    text.remove_prefix(at + from.size());
  }
  return replaced.append(text);
}

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  for (std::size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator)) {
    parts.emplace_back(text.substr(0, at));
    text.remove_prefix(at + 1);
  }
  // What follows the last separator, possibly nothing: "a;" gives "a" and "", and empty text gives
  // one empty part.
  parts.emplace_back(text);
  return parts;
}

std::string Join(const std::vector<std::string>& parts, std::string_view separator) {
  std::string joined;
  std::string_view before;
  for (const std::string& part : parts) {
    joined.append(before).append(part);
    before = separator;
  }
  return joined;
}

std::optional<double> ParseNumber(std::string_view text) {
  text = Trimmed(text);
  // from_chars accepts a minus but no plus. The second test keeps "+-5" from being read as -5.
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  double number = 0;
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number, std::chars_format::fixed);
  // Everything must be consumed: "1e5" stops at the "e" and is refused. from_chars also reads
  // "inf" and "nan", which the last test turns away.
  if (error != std::errc() || stop != end || !std::isfinite(number)) return std::nullopt;
  return number;
}

double ToNumber(std::string_view text) { return ParseNumber(text).value_or(0); }

std::int32_t ToLong(std::string_view text) {
  using Limits = std::numeric_limits<std::int32_t>;
  const double whole = std::trunc(ToNumber(text));
  return whole >= Limits::min() && whole <= Limits::max() ? static_cast<std::int32_t>(whole) : 0;
}

std::string NumberText(double number) {
  if (number == 0) return "0";   // never "-0"
  std::array<char, 400> digits;  // room for any double without an exponent
  return {digits.data(), std::to_chars(digits.begin(), digits.end(), number, std::chars_format::fixed).ptr};
}

std::string ZeroFilled(std::string_view digits, std::size_t width) {
  std::string filled(digits);
  // Text that is already long enough is not cut: "2024" stays whole at a width of 2.
  if (filled.size() < width) filled.insert(filled.starts_with('-') ? 1 : 0, width - filled.size(), '0');
  return filled;
}

std::string ZeroFilled(std::int64_t number, std::size_t width) { return ZeroFilled(std::to_string(number), width); }

}  // namespace pravu
