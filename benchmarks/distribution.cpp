/*
 * Times the distribution browse, opening, paging and jumping to the end, with 100,000 headers
 * against 100. The movements share one lambda, which also checks that the three lines of the
 * highlighted header are on show.
 */
#include <QCoreApplication>

#include "harness/benchmark.h"

namespace pravu {
namespace {

const std::string kBrowse = "PVU:BRWDNOM";

// Each header distributes a cost centre over three others.
std::string Distributions(int headers) {
  // The last insert pairs every header with the centres C0, C1 and C2, so 100,000 headers make
  // 300,000 lines.
  return "INSERT INTO DTR (INDICE) VALUES ('Ccosto'); "
         "INSERT INTO DTS (INDICE, CODIGO, DESCRIPCION) SELECT 'Ccosto', 'C' || N, 'Centro ' || N FROM " +
         Series(3) +
         "; INSERT INTO DNOM (CNSDNOM, DESCRIPCION, TIPO, INDICETRC, CODIGO) "
         "SELECT 'D' || (1000000 + N), 'Reparto ' || (1000000 + N), 'Estructura', 'Ccosto', 'C0' FROM " +
         Series(headers) + "; INSERT INTO DNOX (CNSDNOM, CODIGODIST) SELECT DNOM.CNSDNOM, DTS.CODIGO FROM DNOM, DTS";
}

using Distribution = Benchmark;

TEST_F(Distribution, AHundredThousandHeaders) {
  const auto press = [this](std::string_view key, int times) {
    for (int i = 0; i < times; ++i) {
      user.Keys(key);
      QCoreApplication::processEvents();
    }
    // This check runs on the clock, but at both sizes alike, so it does not favour either.
    EXPECT_THAT(user.Cells(1, "?List"), ElementsAre("Centro 0", "Centro 1", "Centro 2"));
  };
  CompareSizes({100, 100'000, Distributions},
               {Opening("Distribution browse opens", kBrowse),
                Within(kBrowse, {"Distributions: PageDown five times", [&] { press("PgDown", 5); }}),
                Within(kBrowse, {"Distributions: End", [&] { press("End", 1); }})},
               1.5);
}

}  // namespace
}  // namespace pravu
