#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/record.h"

namespace pravu {

// How a value is shown and typed. The "@" is optional and the letter may have either case.
//
//   @s20     text of 20 characters
//   @n10.2   number of 10 positions, 2 of them decimals; @n-6 admits a sign; @n08 has leading zeros
//   @d6.     dd.mm.yyyy
//   @t1      hh:mm; @t1. is hh.mm
//
// Numbers are shown with a decimal point and no grouping; a comma is also read as the decimal mark. Day 0 and time 0
// show blank.
class Picture {
 public:
  enum class Type { Text, Number, Date, Time };

  // Throws std::invalid_argument for anything but the forms above.
  explicit Picture(std::string_view picture);
  // The picture that shows everything the field can hold.
  static Picture Of(const Field& field);

  Type Kind() const { return type_; }
  // In characters.
  std::size_t Width() const { return width_; }

  // Text is never cut and a number too wide for the picture is shown whole. A blank text field stays blank.
  std::string Format(const Field& field) const;
  std::string Format(double number) const;

  // The number, day or time that `typed` stands for; blank text is 0. Nothing when the picture cannot read or hold it.
  std::optional<double> Read(std::string_view typed) const;

  // Puts what the user typed into the field. What cannot be stored faithfully (an impossible date, letters in a number,
  // too many digits or decimals, text longer than the field or outside its code page) leaves the field alone and
  // answers the reason, in Spanish.
  [[nodiscard]] std::optional<std::string> Store(std::string_view typed, Field& field) const;

 private:
  // Takes in what follows "@n"; false when it is malformed.
  bool ParseNumberForm(std::string_view form);
  std::size_t DecimalsFor(double number) const;
  // Read, without the picture's limits.
  std::optional<double> Parse(std::string_view typed) const;
  // Why the result of Parse is unacceptable, if it is.
  std::optional<std::string> Refusal(std::optional<double> number) const;

  Type type_ = Type::Text;
  std::size_t width_ = 0;
  std::size_t decimals_ = 0;
  bool more_decimals_ = false;  // than decimals_, where the number has them
  bool signed_ = false;
  bool leading_zeros_ = false;
  char separator_ = '.';
};

}  // namespace pravu
