/*
 * Checks Record and its fields: the exact bytes of the image, the conversions between kinds and
 * the lookup by name. A value set by the program is made to fit, so a text is cut and a number out
 * of range becomes 0. A value given through SetWhole is kept as stored, and if the field cannot
 * hold it, it stays as a misfit beside the image. Fields copied to one another carry that whole
 * value along.
 */
#include "runtime/record.h"

#include <gtest/gtest.h>

#include <functional>

#include "runtime/code_page.h"
#include "runtime/picture.h"
#include "runtime/text.h"

namespace pravu {
namespace {

using namespace std::string_view_literals;

// The fields lie in the image in this order without gaps: 5 + 3 + 1 + 2 + 4 + 8 + 8 + 2 = 33
// bytes. A Text takes one byte more than its width, for the closing zero.
struct Sample : Record {
  Sample() : Record("SMP") {}
  Text CODIGO{*this, "CODIGO", 4};
  FixedText TIPO{*this, "TIPO", 3};
  Byte ESTADO{*this, "ESTADO"};
  Short ORDEN{*this, "ORDEN"};
  Long CNS{*this, "CNS"};
  Real VALOR{*this, "VALOR"};
  DateTime FECHA{*this, "FECHA"};
  Reserved reserved{*this, 2};
};

// CNS and FECHA_TIME share their names with fields of Sample but differ in kind or place, which
// the copy by name relies on.
struct Locals : Record {
  Locals() : Record("LOC") {}
  Text CNS{*this, "CNS", 10};
  Time FECHA_TIME{*this, "FECHA_TIME"};
  Path ARCHIVO{*this, "ARCHIVO", 3};
  Long NUMERO{*this, "NUMERO"};
};

class Records : public testing::Test {
 protected:
  Sample SMP;
  Locals LOC;
};

TEST_F(Records, TheImageIsByteExact) {
  // Filled first, so that letters left behind by the shorter text would show in the image.
  SMP.CODIGO = "XXXX";
  SMP.CODIGO = "ñ€ ";
  SMP.TIPO = "A";
  SMP.ESTADO = 200;
  SMP.ORDEN = -2;
  SMP.CNS = 0x01020304;
  SMP.VALOR = 1.5;
  SMP.FECHA.DATE = 80000;
  SMP.FECHA.TIME = TimeOf(13, 14, 15, 16);
  SMP.reserved.SetBytes("rs");
  // Numbers have their low byte first. The date is day, month and year, where E4 07 is 2020, and
  // the time runs from hundredths up to hours.
  EXPECT_EQ(SMP.Bytes(),
            "\xF1\x80\0\0\0"
            "A  "
            "\xC8"
            "\xFE\xFF"
            "\4\3\2\1"
            "\0\0\0\0\0\0\xF8\x3F"
            "\x09\x01\xE4\x07"
            "\x10\x0F\x0E\x0D"
            "rs"sv);

  SMP.Clear();
  // A FixedText is empty as three blanks, the other fields as zeros: 5 + 3 + 25 = 33 bytes.
  EXPECT_EQ(SMP.Bytes(), Image(5, '\0') + "   " + Image(25, '\0'));
  EXPECT_THROW(SMP.SetBytes("short"), std::invalid_argument);
}

TEST_F(Records, TextStaysWithinItsWidth) {
  SMP.CODIGO = "ñandú";
  EXPECT_EQ(SMP.CODIGO.AsText(), "ñand");
  SMP.CODIGO.SetBytes("ABCDE");
  EXPECT_EQ(SMP.CODIGO.AsText(), "ABCD");
  SMP.CODIGO = SMP.CODIGO;
  EXPECT_EQ(SMP.CODIGO.Bytes(), "ABCD\0"sv);
  // The width of a Path counts characters, not bytes, and it also holds those outside the code
  // page.
  LOC.ARCHIVO = "😀ж😀x";
  EXPECT_EQ(LOC.ARCHIVO.AsText(), "😀ж😀");
}

// A stored text that the field cannot hold stays whole beside the image until the field is given another value.
TEST_F(Records, AStoredTextThatDoesNotFitIsKeptWholeBesideTheImage) {
  // "Ω1" and "?1" leave the same bytes, so the image alone cannot tell a misfit; it has to be
  // remembered apart. Blanks at the end are dropped and make no misfit.
  const struct {
    std::string_view stored;
    std::string_view bytes;
    bool misfit;
  } cases[] = {
      {"88888", "8888\0"sv, true},         {"Ω1", "?1\0\0\0"sv, true},  {"?1", "?1\0\0\0"sv, false},
      {"ñú  ", "\xF1\xFA\0\0\0"sv, false}, {"8888", "8888\0"sv, false},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.stored);
    SMP.CODIGO.SetWhole(each.stored);
    EXPECT_EQ(SMP.CODIGO.Bytes(), each.bytes);
    EXPECT_EQ(SMP.CODIGO.IsMisfit(), each.misfit);
    EXPECT_EQ(SMP.CODIGO.AsText(), each.misfit ? each.stored : Clip(each.stored));

    // A copy carries the value: whole where the field can hold it, and as a misfit where it cannot.
    LOC.CNS = SMP.CODIGO;
    EXPECT_EQ(LOC.CNS.AsText(), SMP.CODIGO.AsText());
    // LOC.CNS is wide enough for 88888, which stops being a misfit there, but Ω still has no place
    // in the code page.
    EXPECT_EQ(LOC.CNS.IsMisfit(), !FitsCodePage(SMP.CODIGO.AsText()));
    SMP.TIPO = SMP.CODIGO;
    EXPECT_EQ(SMP.TIPO.AsText(), SMP.CODIGO.AsText());
    // TIPO is narrower, so a misfit of CODIGO stays one, and 8888, which fitted CODIGO, becomes
    // one.
    EXPECT_TRUE(SMP.TIPO.IsMisfit() || !each.misfit);
  }

  LOC.CNS = "1234567890";
  EXPECT_FALSE(LOC.CNS.IsMisfit());
  // A copy from another field keeps all ten characters, whereas a literal given to CODIGO is cut
  // to four.
  SMP.CODIGO = LOC.CNS;
  EXPECT_EQ(SMP.CODIGO.AsText(), "1234567890");
  EXPECT_TRUE(SMP.CODIGO.IsMisfit());

  // Whatever gives the field another value ends the misfit; a whole image ends them all, unless they come with it.
  const auto ended_by = [this](const std::function<void()>& change) {
    SMP.CODIGO.SetWhole("88888");
    change();
    return !SMP.CODIGO.IsMisfit();
  };
  EXPECT_TRUE(ended_by([this] { SMP.CODIGO = "8888"; }));
  EXPECT_TRUE(ended_by([this] { SMP.CODIGO.SetBytes("8888"); }));
  EXPECT_TRUE(ended_by([this] { SMP.Clear(); }));
  EXPECT_TRUE(ended_by([this] { SMP.SetBytes(SMP.Bytes()); }));
  EXPECT_FALSE(ended_by([this] { SMP.SetBytes(SMP.Bytes(), SMP.Misfits()); }));
  EXPECT_FALSE(ended_by([this] { SMP.ESTADO = 1; }));
  // The last two changes left the misfit alone, so the whole text must still be there.
  EXPECT_EQ(SMP.CODIGO.AsText(), "88888");
}

// Another tool stored a number that the integer field cannot hold: it is shown and carried as stored, never as 0.
TEST_F(Records, AStoredNumberThatDoesNotFitIsKeptWholeBesideTheImage) {
  // A fraction or a word in an integer field is a misfit just like a number out of range. An empty
  // text is simply blank and reads as 0.
  const struct {
    Field& field;
    std::string_view stored;
    bool misfit;
  } cases[] = {
      {SMP.ESTADO, "256", true}, {SMP.ORDEN, "-32769", true}, {SMP.CNS, "9223372036854775807", true},
      {SMP.CNS, "1.5", true},    {SMP.CNS, "uno", true},      {SMP.CNS, "-2147483648", false},
      {SMP.ORDEN, "", false},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.stored);
    each.field.SetWhole(each.stored);
    EXPECT_EQ(each.field.IsMisfit(), each.misfit);
    EXPECT_EQ(each.field.AsText(), each.stored.empty() ? "0" : each.stored);
    EXPECT_EQ(each.field.IsBlank(), each.stored.empty());
    if (each.misfit) {
      // The picture gives way to the stored text, since the number in the image is not the real
      // one.
      EXPECT_EQ(Picture("@n-6").Format(each.field), each.stored);
    }
    LOC.NUMERO = each.field;
    EXPECT_EQ(LOC.NUMERO.AsText(), each.field.AsText());
    each.field.Set(7);
    EXPECT_FALSE(each.field.IsMisfit());
  }
}

TEST_F(Records, ANumberThatDoesNotFitBecomesZero) {
  // Out of range gives 0 and does not wrap, or 257 would become 1. A fraction is cut towards zero,
  // -7.9 to -7.
  const struct {
    Field& field;
    double number;
    double kept;
  } cases[] = {
      {SMP.ESTADO, 255, 255},       {SMP.ESTADO, 257, 0},
      {SMP.ESTADO, -1, 0},          {SMP.ORDEN, -32768, -32768},
      {SMP.ORDEN, 32768, 0},        {SMP.CNS, -7.9, -7},
      {SMP.CNS, 1e30, 0},           {SMP.FECHA.DATE, -5, 0},
      {SMP.FECHA.TIME, 8640001, 0}, {SMP.FECHA.TIME, kMidnight, 0},
      {SMP.CODIGO, 1.25, 1.25},
  };
  for (const auto& [field, number, kept] : cases) {
    field.Set(number);
    EXPECT_EQ(field.AsNumber(), kept) << field.Name() << ' ' << number;
    // Holds is true only for a number that comes back unchanged, so -7.9 is not held although -7
    // was kept.
    EXPECT_EQ(field.Holds(number), number == kept) << field.Name() << ' ' << number;
  }
}

TEST_F(Records, ValuesConvertBetweenKinds) {
  SMP.CODIGO.Set(12.0);
  EXPECT_EQ(SMP.CODIGO.AsText(), "12");
  SMP.CNS = SMP.CODIGO;
  EXPECT_EQ(SMP.CNS, 12);
  SMP.CNS.Set("abc");
  EXPECT_TRUE(SMP.CNS.IsBlank());

  SMP.FECHA.Set("2020-01-09 08:30:00");
  LOC.CNS = SMP.FECHA.DATE;
  // From a date with its time, a Time field takes only the time.
  LOC.FECHA_TIME = SMP.FECHA;
  EXPECT_EQ(LOC.CNS.AsText(), "80000");
  EXPECT_EQ(LOC.FECHA_TIME, TimeOf(8, 30));
}

TEST_F(Records, ADateTimeReadsWhatDatabasesWrite) {
  // Digits past the hundredths are cut: rounding 59.999999 would carry into the next day. An
  // impossible or incomplete date leaves the field empty.
  const std::pair<const char*, const char*> cases[] = {
      {"2020-01-09", "2020-01-09 00:00:00.00"},
      {"2020-01-09 08:30", "2020-01-09 08:30:00.00"},
      {"2020-01-09T08:30:05.5", "2020-01-09 08:30:05.50"},
      {"2020-01-09 23:59:59.999999", "2020-01-09 23:59:59.99"},
      {"2020-02-30", ""},
      {"2020-01-09 24:00:00", ""},
      {"2020-01-1", ""},
      {"ayer", ""},
  };
  for (const auto& [text, read] : cases) {
    SMP.FECHA.Set(text);
    EXPECT_EQ(SMP.FECHA.AsText(), read) << text;
  }
}

TEST_F(Records, FieldsAreFoundAndCopiedByName) {
  EXPECT_EQ(SMP.FindField("fecha_date"), &SMP.FECHA.DATE);
  // A reserved stretch is named by its offset: 5 + 3 + 1 + 2 + 4 + 8 + 8 = 31.
  EXPECT_EQ(SMP.FindField("RESERVADO_31"), &SMP.reserved);
  EXPECT_EQ(SMP.FindField("NOHAY"), nullptr);
  // FECHA counts once, though its date and its time can be found by name too.
  EXPECT_EQ(SMP.Fields().size(), 8);

  SMP.CODIGO = "A";
  LOC.CNS = "42";
  LOC.FECHA_TIME = 500;
  // The text "42" becomes a number on its way, and FECHA_TIME reaches the time inside FECHA.
  // CODIGO has no namesake in LOC and keeps its value.
  SMP.CopyNamesakes(LOC);
  EXPECT_EQ(SMP.CNS, 42);
  EXPECT_EQ(SMP.FECHA.TIME, 500);
  EXPECT_EQ(SMP.CODIGO.AsText(), "A");
}

}  // namespace
}  // namespace pravu
