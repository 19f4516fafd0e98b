#pragma once

#include <string>
#include <string_view>

// Record images hold Windows-1252 bytes. Every byte has a character, so bytes survive the trip to text and back.
namespace pravu {

inline constexpr const char* kBadCharacters = "El texto tiene caracteres no permitidos.";

bool FitsCodePage(std::string_view text);
// A character outside the code page becomes "?".
std::string ToCodePage(std::string_view text);
std::string FromCodePage(std::string_view bytes);

}  // namespace pravu
