#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/dates.h"

namespace pravu {

class Record;

// The bytes of a record: fields at fixed offsets with no gaps, numbers little-endian, text in Windows-1252.
using Image = std::string;
// The stored texts that a record's image could not hold, by the offset of their field. See Field::SetWhole.
using MisfitValues = std::map<std::size_t, std::string>;

// A named place in a record's image. Assigning one field to another copies the value, converted as needed.
class Field {
 public:
  enum class Type {
    Text,       // `width` characters and a terminator, zero-filled after the text's end
    FixedText,  // `width` characters, filled with blanks
    Path,       // `width` characters of any script; for local variables only
    Byte,
    Short,
    Long,
    Real,
    Date,      // day, month, 16-bit year; its value is a DayNumber
    Time,      // hundredths, seconds, minutes, hours; its value is a ClockTime, and four zero bytes are "no time"
    DateTime,  // a Date and a Time; its text is "yyyy-mm-dd hh:mm:ss.hh", blank without a date
    Reserved,  // other modules' bytes; its text is always blank
  };

  Field(const Field&) = delete;

  Record& Owner() const { return record_; }
  // "CONCEPTO"
  const std::string& Name() const { return name_; }
  // "CPT:CONCEPTO"
  std::string FullName() const;
  Type Kind() const { return type_; }
  bool IsText() const { return type_ == Type::Text || type_ == Type::FixedText || type_ == Type::Path; }
  bool IsInteger() const { return type_ == Type::Byte || type_ == Type::Short || type_ == Type::Long; }
  std::size_t Offset() const { return offset_; }
  std::size_t Size() const { return size_; }
  // The characters that a text field holds.
  std::size_t Width() const;

  // Text comes without trailing blanks, and is read only to its width when the terminator is missing. A misfit comes
  // whole.
  std::string AsText() const;
  double AsNumber() const;
  std::string_view Bytes() const;
  // Its bytes in another image of its record.
  std::string_view BytesIn(std::string_view image) const { return image.substr(offset_, size_); }
  // No text, or the number 0.
  bool IsBlank() const;
  // Compares ignoring case and trailing blanks.
  bool Is(std::string_view text) const;

  // Text loses its trailing blanks and is cut to the width. An integer field drops the fraction, and takes 0 for a
  // number that it cannot hold.
  void Set(std::string_view text);
  void Set(double number);
  // Text goes on as by SetWhole.
  void Set(const Field& other);
  // For a value that was stored, or a code that names a stored row. A text field that cannot hold the text, because it
  // is too long or has characters outside the code page, keeps it whole beside the image, which holds what fits: the
  // field is then a misfit. An integer field that cannot hold the value, because it is too large or no whole number,
  // keeps its text the same way, with 0 in the image. AsText gives a misfit whole, so that it is shown, exported,
  // compared and looked for as stored; AsNumber gives what the image holds, and IsBlank is false. Whoever would put the
  // field into an image or another row's key must ask IsMisfit and refuse. Any other value, from Set, SetBytes or
  // Clear, ends the misfit; a Record's SetBytes ends all of them, and Set from a misfit carries it.
  void SetWhole(std::string_view text);
  bool IsMisfit() const;
  // Cut, or filled as by Clear, to the field's size.
  void SetBytes(std::string_view bytes);
  void Clear();
  // Whether Set would keep the number as it is.
  bool Holds(double number) const;

 protected:
  // Takes the next bytes of the record. `width` counts characters for text, bytes for Reserved, and nothing otherwise.
  Field(Record& record, std::string name, Type type, std::size_t width = 0);
  // A part of another field. It is found by name, but is not one of the record's Fields().
  Field(Field& whole, std::size_t offset, std::string name, Type type);
  ~Field() = default;

 private:
  char* Place() const;
  char Filler() const;
  // The bytes of a text field that its text may take, and those that it does take.
  std::size_t TextRoom() const;
  std::string_view TextBytes() const;
  void SetTextBytes(std::string_view bytes);
  void EndMisfit();

  Record& record_;
  std::string name_;
  Type type_;
  std::size_t offset_;
  std::size_t size_;
};

using FieldList = std::vector<std::reference_wrapper<Field>>;

template <Field::Type kType>
class TextField : public Field {
 public:
  TextField(Record& record, std::string name, std::size_t width) : Field(record, std::move(name), kType, width) {}

  TextField& operator=(std::string_view text) { return Set(text), *this; }
  TextField& operator=(const Field& other) { return Set(other), *this; }
  TextField& operator=(const TextField& other) { return Set(other), *this; }
  // Exact, apart from trailing blanks in the field.
  bool operator==(std::string_view text) const { return AsText() == text; }
};

template <Field::Type kType, typename Value>
class NumberField : public Field {
 public:
  NumberField(Record& record, std::string name) : Field(record, std::move(name), kType) {}
  NumberField(Field& whole, std::size_t offset, std::string name) : Field(whole, offset, std::move(name), kType) {}

  NumberField& operator=(double number) { return Set(number), *this; }
  NumberField& operator=(const Field& other) { return Set(other), *this; }
  NumberField& operator=(const NumberField& other) { return Set(other), *this; }
  operator Value() const { return static_cast<Value>(AsNumber()); }
};

using Text = TextField<Field::Type::Text>;
using FixedText = TextField<Field::Type::FixedText>;
using Path = TextField<Field::Type::Path>;
using Byte = NumberField<Field::Type::Byte, int>;
using Short = NumberField<Field::Type::Short, int>;
using Long = NumberField<Field::Type::Long, std::int32_t>;
using Real = NumberField<Field::Type::Real, double>;
using Date = NumberField<Field::Type::Date, DayNumber>;
using Time = NumberField<Field::Type::Time, ClockTime>;

// One value in the database, edited through its two halves: FECHA_MDF.DATE is the field "FECHA_MDF_DATE".
class DateTime : public Field {
 public:
  DateTime(Record& record, std::string name) : Field(record, std::move(name), Type::DateTime) {}

  Date DATE{*this, 0, Name() + "_DATE"};
  Time TIME{*this, 4, Name() + "_TIME"};
};

// Bytes that belong to other modules: carried, never touched. Named after their offset, as in "RESERVADO_138".
class Reserved : public Field {
 public:
  Reserved(Record& record, std::size_t size);
};

// A buffer with named fields. Tables, queues, the globals and a window's local variables all derive from it:
//
//   struct Locals : Record {
//     Locals() : Record("LOC") {}
//     Text DATO{*this, "DATO", 20};
//   } LOC;
class Record {
 public:
  explicit Record(std::string prefix);
  Record(const Record&) = delete;
  Record& operator=(const Record&) = delete;

  // "CPT"
  const std::string& Name() const { return prefix_; }
  // In the order of their declaration.
  const FieldList& Fields() const { return fields_; }
  // By its bare name, in any case; null when there is none.
  Field* FindField(std::string_view name) const;

  const Image& Bytes() const { return image_; }
  const MisfitValues& Misfits() const { return misfits_; }
  // Throws std::invalid_argument for an image of another size.
  void SetBytes(std::string_view image, MisfitValues misfits = {});
  void Clear();
  // Gives each field the value of the field of the same name in `source`, where it has one.
  void CopyNamesakes(const Record& source);

 protected:
  ~Record() = default;

 private:
  friend class Field;

  std::string prefix_;
  Image image_;
  MisfitValues misfits_;
  FieldList fields_;
  FieldList parts_;
};

}  // namespace pravu
