/*
 * Checks how a Picture turns numbers, dates and times into text and typed text back into field
 * values. Format shows whatever it is given, while Store either writes the field and returns
 * nothing or returns the refusal for the user and leaves the record alone. Limits come from both
 * sides: the picture sets digits and decimals, the field its width and range. Picture::Of gives a
 * picture fitted to a field.
 */
#include "runtime/picture.h"

#include <gtest/gtest.h>

namespace pravu {
namespace {

struct Locals : Record {
  Locals() : Record("LOC") {}
  Text DATO{*this, "DATO", 6};
  Path ARCHIVO{*this, "ARCHIVO", 6};
  Byte ESTADO{*this, "ESTADO"};
  Long CNS{*this, "CNS"};
  Real VALOR{*this, "VALOR"};
  DateTime FECHA{*this, "FECHA"};
};

class Pictures : public testing::Test {
 protected:
  struct Entry {
    const char* picture;
    Field& field;
    const char* typed;
    const char* answer;
  };

  // Two-digit years are read relative to today, so the clock has to stand still for the expected
  // dates to hold.
  const FixedClock clock{DayOf(2020, 1, 9), kMidnight};
  Locals LOC;
};

TEST_F(Pictures, MalformedOnesThrow) {
  for (const char* picture : {"", "@", "@s", "@n", "@n-", "@n2.2", "@n5.1.1", "@d7", "@t2", "@x1"}) {
    EXPECT_THROW(Picture{picture}, std::invalid_argument) << picture;
  }
}

TEST_F(Pictures, FormatNumbersDatesAndTimes) {
  // Halves round away from zero: -2.5 gives -3, and 1.005 gives 1.01 although its binary value
  // lies just below. A rounded zero loses its sign, and a number too wide for its picture is shown
  // in full, not cut. What is no date or no time is shown as nothing.
  const std::tuple<const char*, double, const char*> cases[] = {
      {"@n10.2", 1234.5, "1234.50"},
      {"@n6.2", 1.005, "1.01"},
      {"@n6.2", 9.999, "10.00"},
      {"@n-6.2", -0.001, "0.00"},
      {"n-7.0", -2.5, "-3"},
      {"@n2", 12345, "12345"},
      {"@n08", 42, "00000042"},
      {"@n-05", -42, "-0042"},
      {"@d06.", 80000, "09.01.2020"},
      {"@D6.", 0, ""},
      {"@d6.", 1e30, ""},
      {"T1", TimeOf(8, 5, 59), "08:05"},
      {"@t1.", kMidnight, "00.00"},
      {"@t1", 0, ""},
  };
  for (const auto& [picture, number, shown] : cases) EXPECT_EQ(Picture(picture).Format(number), shown) << picture;
}

TEST_F(Pictures, StoreWhatWasTyped) {
  // The 2 of @s2 does not limit what is stored; the field's own 6 does. A comma may mark the
  // decimals, and a zero at their end is not counted as a third. 0:01 is 60 seconds of 100
  // hundredths plus one, 6001. Midnight is 1 in a plain number, but a time field keeps it as 0.
  const Entry cases[] = {
      {"@s2", LOC.DATO, "ñ\tandú  ", "ñ\tandú"},
      {"@s6", LOC.ARCHIVO, "ж", "ж"},
      {"@s6", LOC.CNS, " -12", "-12"},
      {"@n6.2", LOC.VALOR, "999,990", "999.99"},
      {"@n3", LOC.DATO, "0", "0"},
      {"@n3", LOC.DATO, " ", ""},
      {"@n3", LOC.CNS, "", "0"},
      {"@d6.", LOC.DATO, "9/1/2020", "80000"},
      {"@d6.", LOC.FECHA.DATE, "09012020", "80000"},
      {"@t1", LOC.FECHA.TIME, "0:01", "6001"},
      {"@t1", LOC.FECHA.TIME, "0:00", "0"},
      {"@t1", LOC.CNS, "0:00", "1"},
  };
  for (const auto& [picture, field, typed, stored] : cases) {
    EXPECT_EQ(Picture(picture).Store(typed, field), std::nullopt) << picture << ' ' << typed;
    EXPECT_EQ(field.AsText(), stored) << picture << ' ' << typed;
  }
}

TEST_F(Pictures, RefuseWhatCannotBeStoredFaithfully) {
  // The point and the decimals count in the width, so @n6.2 leaves 6 - 1 - 2 = 3 digits and
  // refuses 1000. With @n8 the picture would admit seven digits, but the text field holds six.
  const Entry cases[] = {
      {"@s20", LOC.DATO, "1234567", "El texto es demasiado largo (máximo 6)."},
      {"@s6", LOC.DATO, "ж", "El texto tiene caracteres no permitidos."},
      {"@s6", LOC.DATO, "a\1", "El texto tiene caracteres no permitidos."},
      {"@s6", LOC.CNS, "12a", "El número no es válido."},
      {"@s6", LOC.CNS, "1.5", "El valor está fuera del rango del campo."},
      {"@n10.2", LOC.VALOR, "1.234,5", "El número no es válido."},
      {"@n3", LOC.CNS, "-1", "El número no puede ser negativo."},
      {"@n3", LOC.CNS, "1.5", "El número no admite decimales."},
      {"@n6.2", LOC.VALOR, "1.234", "El número tiene demasiados decimales."},
      {"@n6.2", LOC.VALOR, "1000", "El número tiene demasiados dígitos."},
      {"@n3", LOC.ESTADO, "256", "El valor está fuera del rango del campo."},
      {"@n8", LOC.DATO, "1234567", "El valor está fuera del rango del campo."},
      {"@d6.", LOC.DATO, "29.02.2021", "La fecha no es válida."},
      {"@s22", LOC.FECHA, "ayer", "La fecha no es válida."},
      {"@t1.", LOC.CNS, "25.70", "La hora no es válida."},
  };
  for (const auto& [picture, field, typed, refusal] : cases) {
    // The field starts from a known value and the whole record is compared, so a refusal that
    // touched this field or a neighbour would show.
    field.Set(7.0);
    const Image before = LOC.Bytes();
    EXPECT_EQ(Picture(picture).Store(typed, field), refusal) << picture << ' ' << typed;
    EXPECT_EQ(LOC.Bytes(), before) << picture << ' ' << typed;
  }
}

TEST_F(Pictures, ReadDatesAndTimesAsClerksTypeThem) {
  const Picture date("@d6.");
  // With today in 2020, a two-digit year reaches at most twenty years ahead: 40 is 2040, but 41 is
  // 1941.
  EXPECT_EQ(date.Read("1-2-40"), DayOf(2040, 2, 1));
  EXPECT_EQ(date.Read("010241"), DayOf(1941, 2, 1));
  // Without separators six or eight digits are needed, so seven are refused; a year of three
  // digits is refused too.
  for (const char* typed : {"1.2", "1.2.202", "1.13.2020", "1022020", "1.2.2020.1", "a.b.cd"}) {
    EXPECT_EQ(date.Read(typed), std::nullopt) << typed;
  }

  const Picture time("@t1");
  for (const char* typed : {"8", "8:00", "08.00", "800", " 0800 "}) EXPECT_EQ(time.Read(typed), TimeOf(8, 0)) << typed;
  // Minutes need two digits, so 8.5 is neither 8:05 nor 8:50.
  for (const char* typed : {"24", "8:60", "8.5", "-1", "08000"}) EXPECT_EQ(time.Read(typed), std::nullopt) << typed;
}

TEST_F(Pictures, ATextFieldShowsWhatItHolds) {
  const Picture date("@d6.");
  // A text that is no day number is shown as it stands, so the user can see what is stored.
  for (const auto& [held, shown] : {std::pair{"80000", "09.01.2020"}, {"", ""}, {"ayer", "ayer"}}) {
    LOC.DATO = held;
    EXPECT_EQ(date.Format(LOC.DATO), shown);
  }
}

TEST_F(Pictures, AFieldsOwnPictureLosesNothing) {
  // The extremes of each kind go through Store and Format and must come back letter for letter.
  const std::pair<Field&, const char*> cases[] = {
      {LOC.ESTADO, "255"}, {LOC.CNS, "-2147483648"}, {LOC.VALOR, "-1.23456"}, {LOC.FECHA, "2020-01-09 08:30:05.50"}};
  for (const auto& [field, text] : cases) {
    const Picture picture = Picture::Of(field);
    EXPECT_EQ(picture.Store(text, field), std::nullopt) << text;
    EXPECT_EQ(picture.Format(field), text);
  }
}

}  // namespace
}  // namespace pravu
