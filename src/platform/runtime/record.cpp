/*
 * Converts values between a record's packed byte image and text or numbers. Constructing a field
 * appends its bytes to the image and registers it with the record, so the order of declaration
 * fixes the offsets. Setters first end a misfit, then convert by type and write in place; getters
 * decode the same bytes on every call. SetWhole also keeps text that the image would lose in the
 * record's misfits_, keyed by offset, and AsText looks there before it trusts the image.
 */
#include "runtime/record.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <stdexcept>
#include <utility>

#include "runtime/code_page.h"
#include "runtime/text.h"
#include "runtime/timestamp.h"
#include "runtime/utf8.h"

namespace pravu {
namespace {

using Type = Field::Type;

static_assert(std::endian::native == std::endian::little, "numbers are copied into images as they lie in memory");

// One, one and two bytes leave no padding, so this is exactly the four stored bytes. DateTime
// relies on that when it places its TIME part at offset 4.
struct DateBytes {
  std::uint8_t day;
  std::uint8_t month;
  std::uint16_t year;
};

struct TimeBytes {
  std::uint8_t hundredths;
  std::uint8_t seconds;
  std::uint8_t minutes;
  std::uint8_t hours;
};

constexpr std::size_t kLongestCharacter = 4;  // bytes of UTF-8

// A Text of width 20 takes 21 bytes and a Path of 20 takes 81. FixedText and Reserved fall to the
// default, where the width is already the size in bytes.
std::size_t SizeOf(Type type, std::size_t width) {
  switch (type) {
    case Type::Text:
      return width + 1;
    case Type::Path:
      return width * kLongestCharacter + 1;
    case Type::Byte:
      return sizeof(std::uint8_t);
    case Type::Short:
      return sizeof(std::int16_t);
    case Type::Long:
      return sizeof(std::int32_t);
    case Type::Real:
      return sizeof(double);
    case Type::Date:
      return sizeof(DateBytes);
    case Type::Time:
      return sizeof(TimeBytes);
    case Type::DateTime:
      return sizeof(DateBytes) + sizeof(TimeBytes);
    default:
      return width;
  }
}

// Fields are packed without gaps, so a number may lie at an unaligned address; memcpy reads it
// where a cast pointer could not.
template <typename Value>
Value Load(const char* place) {
  Value value;
  std::memcpy(&value, place, sizeof value);
  return value;
}

template <typename Value>
void Save(char* place, Value value) {
  std::memcpy(place, &value, sizeof value);
}

// NaN fails the first comparison, since it equals nothing, and the infinities fail the limits.
template <typename Integer>
bool Fits(double number) {
  using Limits = std::numeric_limits<Integer>;
  return number == std::trunc(number) && number >= Limits::min() && number <= Limits::max();
}

// Out of range gives 0, not the nearest limit: for a Byte, 3.9 becomes 3 and 256 becomes 0.
template <typename Integer>
Integer WholeOrZero(double number) {
  const double whole = std::trunc(number);
  return Fits<Integer>(whole) ? static_cast<Integer>(whole) : 0;
}

DayNumber LoadDate(const char* place) {
  const auto date = Load<DateBytes>(place);
  return DayOf(date.year, date.month, date.day);
}

void SaveDate(char* place, DayNumber day) {
  const DateParts date = SplitDay(day);
  Save(place, DateBytes{static_cast<std::uint8_t>(date.day), static_cast<std::uint8_t>(date.month),
                        static_cast<std::uint16_t>(date.year)});
}

ClockTime LoadTime(const char* place) {
  const auto bytes = Load<TimeBytes>(place);
  const ClockTime time = TimeOf(bytes.hours, bytes.minutes, bytes.seconds, bytes.hundredths);
  // 0 is the value for no time, so a stored midnight and an unset time read the same.
  return time == kMidnight ? 0 : time;
}

void SaveTime(char* place, ClockTime clock) {
  const TimeParts time = SplitTime(clock);
  Save(place, TimeBytes{static_cast<std::uint8_t>(time.hundredths), static_cast<std::uint8_t>(time.seconds),
                        static_cast<std::uint8_t>(time.minutes), static_cast<std::uint8_t>(time.hours)});
}

Timestamp LoadTimestamp(const char* place) { return {LoadDate(place), LoadTime(place + sizeof(DateBytes))}; }

void SaveTimestamp(char* place, Timestamp timestamp) {
  SaveDate(place, timestamp.day);
  SaveTime(place + sizeof(DateBytes), timestamp.time);
}

// Text in the code page, whose image SetWhole may not be able to hold.
bool IsCoded(const Field& field) { return field.Kind() == Type::Text || field.Kind() == Type::FixedText; }

// Up to the terminator and without trailing blanks.
std::string_view Significant(std::string_view bytes) {
  bytes = bytes.substr(0, bytes.find('\0'));
  // When only blanks are left, find_last_not_of gives npos, and npos + 1 wraps to 0, which makes
  // the result empty.
  return bytes.substr(0, bytes.find_last_not_of(' ') + 1);
}

}  // namespace

Field::Field(Record& record, std::string name, Type type, std::size_t width)
    : record_(record), name_(std::move(name)), type_(type), offset_(record.image_.size()), size_(SizeOf(type, width)) {
  // Appending may move the image's buffer, which is why a field remembers its offset and no
  // pointer.
  record.image_.append(size_, Filler());
  // The list refers to this very object, so a field must stay where it was built for as long as
  // its record is used.
  record.fields_.emplace_back(*this);
}

// Adds no bytes to the image: the part reads and writes those of the whole, so a change to either
// shows in both.
Field::Field(Field& whole, std::size_t offset, std::string name, Type type)
    : record_(whole.record_),
      name_(std::move(name)),
      type_(type),
      offset_(whole.offset_ + offset),
      size_(SizeOf(type, 0)) {
  record_.parts_.emplace_back(*this);
}

std::string Field::FullName() const { return record_.Name() + ':' + name_; }

std::size_t Field::Width() const {
  // A Path of 81 bytes has room for 80, which is 20 characters.
  if (type_ == Type::Path) return TextRoom() / kLongestCharacter;
  return IsText() ? TextRoom() : 0;
}

std::string Field::AsText() const {
  if (IsInteger() && IsMisfit()) return record_.misfits_.at(offset_);
  switch (type_) {
    case Type::Text:
    case Type::FixedText: {
      const auto misfit = record_.misfits_.find(offset_);
      return misfit == record_.misfits_.end() ? FromCodePage(TextBytes()) : misfit->second;
    }
    case Type::Path:
      return std::string(TextBytes());
    case Type::DateTime:
      return TimestampText(LoadTimestamp(Place()));
    case Type::Reserved:
      return {};
    default:
      // Date and Time come here too, so their text is the plain day or clock number.
      return NumberText(AsNumber());
  }
}

double Field::AsNumber() const {
  switch (type_) {
    case Type::Byte:
      return Load<std::uint8_t>(Place());
    case Type::Short:
      return Load<std::int16_t>(Place());
    case Type::Long:
      return Load<std::int32_t>(Place());
    case Type::Real:
      return Load<double>(Place());
    case Type::Date:
    // A DateTime counts as its day alone; the time half is dropped.
    case Type::DateTime:
      return LoadDate(Place());
    case Type::Time:
      return LoadTime(Place());
    case Type::Reserved:
      return 0;
    default:
      return ToNumber(TextBytes());
  }
}

std::string_view Field::Bytes() const { return {Place(), size_}; }

// An integer misfit has 0 in the image, so the number alone would pass for blank.
bool Field::IsBlank() const { return IsText() ? TextBytes().empty() : AsNumber() == 0 && !IsMisfit(); }

bool Field::Is(std::string_view text) const { return SameText(AsText(), text); }

void Field::Set(std::string_view text) {
  EndMisfit();
  switch (type_) {
    case Type::Text:
    case Type::FixedText:
      // ASCII has the same bytes in the code page, so it needs no conversion.
      return utf8::IsAscii(text) ? SetTextBytes(text) : SetTextBytes(ToCodePage(text));
    case Type::Path:
      // Cutting by characters first keeps the later cut by bytes from splitting one: 20 characters
      // need at most 80 bytes, the room of such a Path.
      return SetTextBytes(Left(text, Width()));
    case Type::DateTime:
      return SaveTimestamp(Place(), ParseTimestamp(text).value_or(Timestamp{}));
    default:
      // Dates and times are read as numbers here, so "2024-05-01" given to a Date counts as 0.
      return Set(ToNumber(text));
  }
}

void Field::Set(double number) {
  EndMisfit();
  switch (type_) {
    case Type::Byte:
      return Save(Place(), WholeOrZero<std::uint8_t>(number));
    case Type::Short:
      return Save(Place(), WholeOrZero<std::int16_t>(number));
    case Type::Long:
      return Save(Place(), WholeOrZero<std::int32_t>(number));
    // Minus zero would make two images of the same value differ.
    case Type::Real:
      return Save(Place(), std::isfinite(number) && number != 0 ? number : 0.0);
    case Type::Date:
      return SaveDate(Place(), WholeOrZero<DayNumber>(number));
    case Type::Time:
      return SaveTime(Place(), WholeOrZero<ClockTime>(number));
    case Type::DateTime:
      // The time is left at 0, so a number given to a DateTime also removes its time.
      return SaveTimestamp(Place(), {.day = WholeOrZero<DayNumber>(number)});
    case Type::Reserved:
      return;
    default:
      return SetTextBytes(NumberText(number));
  }
}

void Field::Set(const Field& other) {
  if (IsCoded(*this) && other.IsText()) {
    if (IsCoded(other) && !other.IsMisfit() && other.TextBytes().size() <= TextRoom()) {
      return SetTextBytes(other.TextBytes());
    }
    // A source that is a Path, a misfit or too long goes through SetWhole, so that what the image
    // cannot take is kept beside it.
    return SetWhole(other.AsText());
  }
  // This field may hold what the other could not: "300" is a misfit in a Byte, but a Short takes
  // it here as the number 300.
  if (other.IsMisfit()) return SetWhole(other.AsText());
  if (IsText() || other.IsText()) return Set(other.AsText());
  // Copying the bytes keeps the time of a DateTime, which AsNumber below would lose.
  if (type_ == other.type_ && size_ == other.size_) return SetBytes(other.Bytes());
  // AsNumber would give the day of the DateTime, not its clock time.
  if (type_ == Type::Time && other.type_ == Type::DateTime) return Set(LoadTimestamp(other.Place()).time);
  Set(other.AsNumber());
}

void Field::SetWhole(std::string_view text) {
  if (IsInteger()) {
    const std::string whole = Trim(text);
    // Blank text counts as 0 and is no misfit.
    const std::optional<double> number = whole.empty() ? 0 : ParseNumber(whole);
    if (number && Holds(*number)) return Set(*number);
    // Clear erases the misfit at this offset, so it has to run before the new one is stored.
    Clear();
    record_.misfits_.insert_or_assign(offset_, whole);
    return;
  }
  Set(text);
  if (!IsCoded(*this)) return;
  const std::string_view whole = text.substr(0, text.find_last_not_of(' ') + 1);
  // Such text comes through Set unchanged. A zero byte would end it early, so that case needs the
  // comparison below.
  if (utf8::IsAscii(whole) && whole.size() <= TextRoom() && whole.find('\0') == std::string_view::npos) return;
  // Reading the image back shows whether something was lost: "MUÑOZ" returns whole from a width of
  // 5, but as "MUÑO" from a width of 4, and becomes a misfit there.
  if (FromCodePage(TextBytes()) != whole) record_.misfits_.insert_or_assign(offset_, std::string(whole));
}

bool Field::IsMisfit() const { return record_.misfits_.contains(offset_); }

void Field::SetBytes(std::string_view bytes) {
  EndMisfit();
  bytes = bytes.substr(0, size_);
  std::char_traits<char>::move(Place(), bytes.data(), bytes.size());  // the bytes may be this field's own
  // Wipes what a longer value left behind, so that equal texts give equal images. It must follow
  // the move, or it could overwrite the source.
  std::fill_n(Place() + bytes.size(), size_ - bytes.size(), Filler());
}

void Field::Clear() {
  EndMisfit();
  std::fill_n(Place(), size_, Filler());
}

bool Field::Holds(double number) const {
  switch (type_) {
    case Type::Byte:
      return Fits<std::uint8_t>(number);
    case Type::Short:
      return Fits<std::int16_t>(number);
    case Type::Long:
      return Fits<std::int32_t>(number);
    case Type::Real:
      return std::isfinite(number);
    case Type::Date:
    case Type::DateTime:
      // 0 stands for no date and is accepted; other numbers must be whole and known to DateOf.
      return number == 0 || (Fits<DayNumber>(number) && DateOf(static_cast<DayNumber>(number)));
    case Type::Time:
      // Midnight itself is refused, because LoadTime would give it back as 0.
      return number == 0 || (Fits<ClockTime>(number) && number > kMidnight && number <= kLastClockTime);
    case Type::Reserved:
      return false;
    default:
      // The digits are ASCII, so their bytes count as characters: 12.5 needs a width of 4.
      return std::isfinite(number) && NumberText(number).size() <= Width();
  }
}

char* Field::Place() const { return record_.image_.data() + offset_; }

char Field::Filler() const { return type_ == Type::FixedText ? ' ' : '\0'; }

// The last byte of Text and Path is kept for the terminator, which SetBytes fills with zero.
std::size_t Field::TextRoom() const { return type_ == Type::FixedText ? size_ : size_ - 1; }

std::string_view Field::TextBytes() const { return Significant({Place(), TextRoom()}); }

// Cuts before trimming, as the cut may expose a blank: "AB CD" in a width of 3 becomes "AB ", then
// "AB".
void Field::SetTextBytes(std::string_view bytes) { SetBytes(Significant(bytes.substr(0, TextRoom()))); }

void Field::EndMisfit() {
  if (!record_.misfits_.empty()) record_.misfits_.erase(offset_);
}

Reserved::Reserved(Record& record, std::size_t size)
    : Field(record, "RESERVADO_" + std::to_string(record.Bytes().size()), Type::Reserved, size) {}

Record::Record(std::string prefix) : prefix_(std::move(prefix)) {}

Field* Record::FindField(std::string_view name) const {
  const std::string wanted = Clip(name);
  // Fields come before parts, so a field wins over a part of the same name.
  for (const FieldList* list : {&fields_, &parts_}) {
    for (Field& field : *list) {
      if (field.Name().size() == wanted.size() && SameText(field.Name(), wanted)) return &field;
    }
  }
  return nullptr;
}

void Record::SetBytes(std::string_view image, MisfitValues misfits) {
  // Checked before anything changes, so a throw leaves the record as it was.
  if (image.size() != image_.size()) throw std::invalid_argument("An image of another size for record " + prefix_);
  image_.assign(image);
  misfits_ = std::move(misfits);
}

void Record::Clear() {
  // Parts need no turn of their own, since their bytes belong to fields in this list.
  for (Field& field : fields_) field.Clear();
}

void Record::CopyNamesakes(const Record& source) {
  // Parts come second, so that a source's value for one half is not overwritten by the copy of the
  // whole.
  for (const FieldList* list : {&fields_, &parts_}) {
    for (Field& field : *list) {
      if (const Field* namesake = source.FindField(field.Name())) field.Set(*namesake);
    }
  }
}

}  // namespace pravu
