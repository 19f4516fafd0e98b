/*
 * Translates between stored values and what the user sees and types, as directed by a short
 * picture string. The constructor parses that string once into type, width, decimals and flags,
 * which the other methods only read. Format goes from value to text. Read and Store go the other
 * way: Parse makes a number of the typed text, Refusal applies the picture's limits, and Store
 * also asks the field before it sets it. Dates and times travel as the numbers of dates.h, held in
 * a double.
 */
#include "runtime/picture.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "runtime/code_page.h"
#include "runtime/text.h"
#include "runtime/timestamp.h"

namespace pravu {
namespace {

constexpr std::size_t kDateWidth = 10;
constexpr std::size_t kTimeWidth = 5;
// A two-digit year is the latest one that is at most this far ahead.
constexpr int kYearsAhead = 20;

constexpr const char* kBadDate = "La fecha no es válida.";
constexpr const char* kBadTime = "La hora no es válida.";
constexpr const char* kOutOfRange = "El valor está fuera del rango del campo.";

bool IsDigits(std::string_view text, std::size_t fewest, std::size_t most) {
  return text.size() >= fewest && text.size() <= most && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Each separator is first replaced by the first one, so mixed marks are accepted: 9/1-2020 becomes
// 9.1.2020 and then three parts.
std::vector<std::string> SplitAtAny(std::string text, std::string_view separators) {
  std::ranges::replace_if(
      text, [&](char c) { return separators.find(c) != std::string_view::npos; }, separators[0]);
  return Split(text, separators[0]);
}

int FullYear(std::string_view digits) {
  if (digits.size() == 4) return ToLong(digits);
  const int latest = SplitDay(Today()).year + kYearsAhead;
  // Steps back from the latest allowed year to the nearest one with these last two digits. In 2020
  // the latest is 2040, so 40 gives 2040 and 41 gives 2040 - 99 = 1941.
  return latest - (latest - ToLong(digits)) % 100;
}

std::optional<double> ReadDate(const std::string& typed) {
  std::vector<std::string> parts = SplitAtAny(typed, "./-");
  // Bare digits are cut at fixed places: 09012020 gives 09, 01 and 2020. Seven digits leave a year
  // of three, which the length checks below refuse.
  if (IsDigits(typed, 6, 8)) parts = {typed.substr(0, 2), typed.substr(2, 2), typed.substr(4)};
  if (parts.size() != 3 || !IsDigits(parts[0], 1, 2) || !IsDigits(parts[1], 1, 2)) return std::nullopt;
  if (!IsDigits(parts[2], 2, 2) && !IsDigits(parts[2], 4, 4)) return std::nullopt;
  const DayNumber day = DayOf(FullYear(parts[2]), ToLong(parts[1]), ToLong(parts[0]));
  if (day == 0) return std::nullopt;
  return day;
}

std::optional<double> ReadTime(const std::string& typed) {
  std::vector<std::string> parts = SplitAtAny(typed, ":.");
  // A bare hour gets its minutes here: 9 is read as 9:00.
  if (IsDigits(typed, 1, 2)) parts = {typed, "00"};
  // The last two digits are the minutes, so 930 is 9:30 and 1745 is 17:45.
  if (IsDigits(typed, 3, 4)) parts = {typed.substr(0, typed.size() - 2), typed.substr(typed.size() - 2)};
  if (parts.size() != 2 || !IsDigits(parts[0], 1, 2) || !IsDigits(parts[1], 2, 2)) return std::nullopt;
  const int hours = ToLong(parts[0]);
  const int minutes = ToLong(parts[1]);
  if (hours > 23 || minutes > 59) return std::nullopt;
  return TimeOf(hours, minutes);
}

std::string DateText(double number, char separator) {
  // Converting a double outside the range of DayNumber is undefined, so large numbers become day 0
  // first. NaN fails the comparison and takes the same way.
  const DateParts date = SplitDay(std::abs(number) < 1e9 ? static_cast<DayNumber>(number) : 0);
  if (date.year == 0) return {};
  return ZeroFilled(date.day, 2) + separator + ZeroFilled(date.month, 2) + separator + ZeroFilled(date.year, 4);
}

std::string TimeText(double number, char separator) {
  // Written as a negation so that NaN, which fails both comparisons, also gives blank text.
  if (!(number >= kMidnight && number <= kLastClockTime)) return {};
  const TimeParts time = SplitTime(static_cast<ClockTime>(number));
  return ZeroFilled(time.hours, 2) + separator + ZeroFilled(time.minutes, 2);
}

std::size_t DecimalsOf(std::string_view number) {
  const std::size_t point = number.find('.');
  return point == std::string_view::npos ? 0 : number.size() - point - 1;
}

// Halves round away from zero, as on paper.
std::string FixedPointText(double number, std::size_t decimals) {
  std::string text = NumberText(number);
  // Only a number with too many decimals is rounded. With two decimals 1.005 is nudged, scaled to
  // just over 100.5, rounded to 101 and shown as 1.01. Since 2 * number lies further from zero for
  // either sign, -1.005 becomes -1.01 likewise.
  if (DecimalsOf(text) > decimals) {
    const double scale = std::pow(10.0, static_cast<double>(decimals));
    // 1.005 is stored just below its half, so the number is first nudged outwards.
    text = NumberText(std::round(std::nextafter(number, 2 * number) * scale) / scale);
  }
  const std::size_t shown = DecimalsOf(text);
  if (shown == 0 && decimals > 0) text += '.';
  // Fills up with zeros: for two decimals 5 becomes 5.00 and 5.5 becomes 5.50. The min keeps the
  // unsigned subtraction from wrapping.
  return text.append(decimals - std::min(shown, decimals), '0');
}

bool IsUnwantedControl(unsigned char byte) {
  return (byte < ' ' && byte != '\t' && byte != '\n' && byte != '\r') || byte == 0x7F;
}

std::optional<std::string> TextRefusal(std::string_view text, const Field& field) {
  if (field.Kind() == Field::Type::DateTime) {
    if (!ParseTimestamp(text)) return kBadDate;
    return std::nullopt;
  }
  if (std::ranges::any_of(text, IsUnwantedControl) || (field.Kind() != Field::Type::Path && !FitsCodePage(text))) {
    return kBadCharacters;
  }
  // The length is measured after Clip, although Store hands the field the text as typed.
  if (Length(Clip(text)) > field.Width()) {
    return "El texto es demasiado largo (máximo " + std::to_string(field.Width()) + ").";
  }
  return std::nullopt;
}

}  // namespace

Picture::Picture(std::string_view picture) {
  // Brings all spellings to one form, so that @s20, s20 and S20 match the same branch below.
  const std::string form = (picture.starts_with('@') ? "" : "@") + Upper(picture);
  const std::string rest = Middle(form, 2, form.size());
  if (form.starts_with("@S") && IsDigits(rest, 1, 6)) {
    width_ = ToLong(rest);
  } else if (form.starts_with("@D") && (rest == "6." || rest == "06.")) {
    type_ = Type::Date;
    width_ = kDateWidth;
  } else if (form == "@T1" || form == "@T01" || form == "@T1." || form == "@T01.") {
    type_ = Type::Time;
    width_ = kTimeWidth;
    separator_ = form.ends_with('.') ? '.' : ':';
  } else if (!form.starts_with("@N") || !ParseNumberForm(rest)) {
    // A malformed number form also ends here. ParseNumberForm may have set some members by then,
    // but the throw means that no such object comes into being.
    throw std::invalid_argument("Unknown picture " + form);
  }
}

bool Picture::ParseNumberForm(std::string_view form) {
  type_ = Type::Number;
  signed_ = form.starts_with('-');
  if (signed_) form.remove_prefix(1);
  // The zero is a flag and still part of the width: 08 means leading zeros and a width of 8.
  leading_zeros_ = form.starts_with('0');
  const std::vector<std::string> parts = Split(form, '.');
  if (parts.size() > 2 || !std::ranges::all_of(parts, [](const auto& part) { return IsDigits(part, 1, 3); })) {
    return false;
  }
  width_ = ToLong(parts.front());
  decimals_ = parts.size() == 2 ? ToLong(parts.back()) : 0;
  // Refuses forms without room for a whole digit, such as @n0 and @n2.2.
  return width_ > decimals_;
}

// The number widths count the minus sign: -32768 takes all 6 positions of @n-6, and -2147483648
// all 11 of @n-11.
Picture Picture::Of(const Field& field) {
  switch (field.Kind()) {
    case Field::Type::Byte:
      return Picture("@n3");
    case Field::Type::Short:
      return Picture("@n-6");
    case Field::Type::Long:
      return Picture("@n-11");
    case Field::Type::Date:
      return Picture("@d6.");
    case Field::Type::Time:
      return Picture("@t1");
    case Field::Type::DateTime:
      return Picture("@s22");
    case Field::Type::Real: {
      Picture picture("@n-18.2");
      // Makes the two decimals a minimum instead of a limit: 2.5 shows as 2.50, while 2.125 keeps
      // its three.
      picture.more_decimals_ = true;
      return picture;
    }
    default:
      return Picture("@s" + std::to_string(field.Width()));
  }
}

std::string Picture::Format(const Field& field) const {
  if (type_ == Type::Text || field.IsMisfit()) return field.AsText();
  if (!field.IsText()) return Format(field.AsNumber());
  // Text that is no number is shown as it is, so that the user sees what is stored.
  const std::string text = field.AsText();
  // A text field under a number, date or time picture holds its value as digits: the text 80000
  // under @d6. shows as 09.01.2020.
  const std::optional<double> number = ParseNumber(text);
  return number ? Format(*number) : text;
}

std::string Picture::Format(double number) const {
  switch (type_) {
    case Type::Number:
      return ZeroFilled(FixedPointText(number, DecimalsFor(number)), leading_zeros_ ? width_ : 0);
    case Type::Date:
      return DateText(number, separator_);
    case Type::Time:
      return TimeText(number, separator_);
    default:
      return NumberText(number);
  }
}

std::optional<double> Picture::Read(std::string_view typed) const {
  const std::optional<double> number = Parse(typed);
  return Refusal(number) ? std::nullopt : number;
}

// Each refusal returns before Set is reached, which is what leaves the field alone when the entry
// is not accepted.
std::optional<std::string> Picture::Store(std::string_view typed, Field& field) const {
  // An entry that shows a misfit can only give it back as it was; Set would change it.
  if (field.IsMisfit() && typed == field.AsText()) return std::nullopt;
  const bool takes_text = field.IsText() || field.Kind() == Field::Type::DateTime;
  // A blank entry takes the text path under every picture, so a text field receives the blank
  // itself and not the 0 that Parse would make of it.
  if (takes_text && (type_ == Type::Text || IsBlank(typed))) {
    std::optional<std::string> refusal = TextRefusal(typed, field);
    if (!refusal) field.Set(typed);
    return refusal;
  }
  const std::optional<double> number = Parse(typed);
  if (auto refusal = Refusal(number)) return refusal;
  // A Time field keeps midnight as its four zero bytes.
  const bool midnight = field.Kind() == Field::Type::Time && number == kMidnight;
  // Fitting the picture does not mean fitting the field, and Refusal sets no limits at all for
  // days and times. The number can be dereferenced because Refusal has already turned away an
  // empty one.
  if (!midnight && !field.Holds(*number)) return kOutOfRange;
  field.Set(*number);
  return std::nullopt;
}

std::size_t Picture::DecimalsFor(double number) const {
  return std::max(decimals_, more_decimals_ ? DecimalsOf(NumberText(number)) : 0);
}

std::optional<double> Picture::Parse(std::string_view typed) const {
  if (IsBlank(typed)) return 0;
  if (type_ == Type::Date) return ReadDate(Trim(typed));
  if (type_ == Type::Time) return ReadTime(Trim(typed));
  // Both marks mean the decimal point, so 1,234 is read as 1.234 and not as a thousand and more.
  return ParseNumber(Replace(typed, ",", "."));
}

std::optional<std::string> Picture::Refusal(std::optional<double> number) const {
  if (!number) return type_ == Type::Date ? kBadDate : type_ == Type::Time ? kBadTime : "El número no es válido.";
  if (type_ != Type::Number) return std::nullopt;
  if (*number < 0 && !signed_) return "El número no puede ser negativo.";
  // Surplus decimals are refused, not rounded: under @n10.2 the entry 1.255 is turned away.
  if (DecimalsOf(NumberText(*number)) > DecimalsFor(*number)) {
    return decimals_ == 0 ? "El número no admite decimales." : "El número tiene demasiados decimales.";
  }
  // Runs after the decimals check, so Format has nothing to round. The point and the filled-in
  // zeros count as well: under @n6.2 the number 999.99 just fits, but 1000 becomes 1000.00, which
  // is 7 characters.
  if (Format(*number).size() > width_) return "El número tiene demasiados dígitos.";
  return std::nullopt;
}

}  // namespace pravu
