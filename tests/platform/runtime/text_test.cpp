/*
 * Checks the text helpers, which count UTF-8 characters and not bytes, and the code page that
 * fields are stored in. Comparisons ignore case and blanks at the end, but not accents or blanks
 * at the start. Number reading takes plain decimals only and answers nothing for the rest.
 */
#include "runtime/text.h"

#include <gmock/gmock.h>

#include "runtime/code_page.h"

namespace pravu {
namespace {

using testing::ElementsAre;

TEST(Text, CountsAndCutsByCharacters) {
  EXPECT_EQ(Length("añ€😀"), 4);
  EXPECT_EQ(Left("añ€😀", 3), "añ€");
  EXPECT_EQ(Middle("añ€😀", 1, 2), "ñ€");
  EXPECT_EQ(Middle("añ", 5, 2), "");
  EXPECT_EQ(Pad("ñ", 3), "ñ  ");
  EXPECT_EQ(Pad("ñandú", 2), "ña");
}

TEST(Text, ComparesIgnoringCaseAndTrailingBlanks) {
  // Characters without a capital in the code page stay as they are, ß and ж among them.
  EXPECT_EQ(Upper("año áéíóúü ÿ ÷ß ж"), "AÑO ÁÉÍÓÚÜ Ÿ ÷ß ж");
  EXPECT_TRUE(SameText("Año  ", "AÑO"));
  EXPECT_TRUE(SameText("mes", "MES "));
  EXPECT_FALSE(SameText("ano", "año"));
  EXPECT_FALSE(SameText(" mes", "mes"));
  EXPECT_TRUE(StartsWithText("Nómina", "NÓ "));
  EXPECT_FALSE(StartsWithText("Nómina", "MINA"));
  EXPECT_TRUE(ContainsText("Nómina", "ÓM"));
}

TEST(Text, ReplacesSplitsAndJoins) {
  EXPECT_EQ(Replace("'a''", "'", "''"), "''a''''");
  // An empty text to search for matches nowhere, so the input comes back unchanged.
  EXPECT_EQ(Replace("a", "", "x"), "a");
  EXPECT_THAT(Split(",a,,b", ','), ElementsAre("", "a", "", "b"));
  EXPECT_EQ(Join({"", "a", "b"}, ", "), ", a, b");
  EXPECT_EQ(Trim("   "), "");
}

TEST(Text, ReadsOnlyPlainDecimalNumbers) {
  EXPECT_EQ(ParseNumber(" +12.50 "), 12.5);
  EXPECT_EQ(ParseNumber("-.5"), -0.5);
  for (const char* text : {"", "-", ".", "+-1", "1e3", "0x10", "inf", "nan", "1 2", "12a", "1,5", "1.2.3"}) {
    EXPECT_EQ(ParseNumber(text), std::nullopt) << text;
  }
  // The fraction is cut before the range is checked, so this still fits; one past the upper limit
  // gives 0.
  EXPECT_EQ(ToLong("-2147483648.9"), -2147483648);
  EXPECT_EQ(ToLong("2147483648"), 0);
}

TEST(Text, WritesNumbersWithoutExponentOrNoise) {
  EXPECT_EQ(NumberText(0.1), "0.1");
  EXPECT_EQ(NumberText(-0.0), "0");
  EXPECT_EQ(NumberText(1e15), "1000000000000000");
  EXPECT_EQ(NumberText(1e-7), "0.0000001");
}

TEST(CodePage, EveryByteSurvivesTheTripToText) {
  // All 256 values are tried, since a stored byte without a character of its own must come back
  // too.
  std::string bytes;
  for (int byte = 0; byte < 256; ++byte) bytes += static_cast<char>(byte);
  EXPECT_EQ(ToCodePage(FromCodePage(bytes)), bytes);
  EXPECT_EQ(FromCodePage("\xF1\x80\x93\x9F"), "ñ€“Ÿ");
}

TEST(CodePage, ForeignAndMalformedCharactersBecomeQuestionMarks) {
  EXPECT_TRUE(FitsCodePage("¿año€?"));
  EXPECT_FALSE(FitsCodePage("ж"));
  EXPECT_EQ(ToCodePage("ж😀x"), "??x");
  // A broken sequence costs one question mark and does not swallow the letter after it.
  EXPECT_EQ(ToCodePage("\xF1o\xC3"), "?o?");
  EXPECT_EQ(ToCodePage("\xE0\x80\xA7"), "?") << "an overlong quote must not become a quote";
}

}  // namespace
}  // namespace pravu
