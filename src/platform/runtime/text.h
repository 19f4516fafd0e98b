#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Text is UTF-8 everywhere outside a record image. Lengths and positions count characters, never bytes.
namespace pravu {

// Without trailing blanks.
std::string Clip(std::string_view text);
// Without leading and trailing blanks.
std::string Trim(std::string_view text);
bool IsBlank(std::string_view text);
// Knows ñ and the accented letters.
std::string Upper(std::string_view text);

std::size_t Length(std::string_view text);
std::string Left(std::string_view text, std::size_t count);
// `first` counts from 0.
std::string Middle(std::string_view text, std::size_t first, std::size_t count);
// Cut, or filled with blanks, to exactly `width` characters.
std::string Pad(std::string_view text, std::size_t width);

// These three ignore case and trailing blanks.
bool SameText(std::string_view left, std::string_view right);
bool StartsWithText(std::string_view text, std::string_view start);
bool ContainsText(std::string_view text, std::string_view part);

std::string Replace(std::string_view text, std::string_view from, std::string_view to);
// Keeps empty parts: there is always one more part than separators.
std::vector<std::string> Split(std::string_view text, char separator);
std::string Join(const std::vector<std::string>& parts, std::string_view separator);

// A plain decimal number, with an optional sign and blanks around it.
std::optional<double> ParseNumber(std::string_view text);
// Text that is no number counts as 0.
double ToNumber(std::string_view text);
// As ToNumber, without the fraction; 0 when it does not fit.
std::int32_t ToLong(std::string_view text);
// The shortest decimal text that reads back as the same number: "12", "1.25".
std::string NumberText(double number);
// With zeros after the sign, up to `width` characters: "007", "-07".
std::string ZeroFilled(std::string_view digits, std::size_t width);
std::string ZeroFilled(std::int64_t number, std::size_t width);

}  // namespace pravu
