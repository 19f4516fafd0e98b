#include <xlsxwriter.h>

#include "harness/benchmark.h"
#include "storage/database.h"

namespace pravu {
namespace {

constexpr int kConcepts = 100'000;

// What the export cannot do without: reading the list's columns, and the library writing them.
void WriteSpreadsheet(const std::string& path) {
  const storage::Result concepts = storage::Execute(
      "SELECT CONCEPTO, DESCRIPCION, TIPO, PRIORIDAD, POL_PERIOD, POL_FNOM, POL_DEF, POL_CONSOL, POL_RESTRIC, POL_PPTO,"
      " DSCT_PEND, MOD_PREST, ACUMULA, TIEMPO, FACTOR, DES_CORTA FROM CPT ORDER BY CONCEPTO");
  lxw_workbook_options options{.constant_memory = LXW_TRUE};
  lxw_workbook* book = workbook_new_opt(path.c_str(), &options);
  lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
  for (lxw_row_t row = 0; row < concepts.rows.size(); ++row) {
    for (lxw_col_t column = 0; const storage::Value& value : concepts.rows[row]) {
      if (const auto* text = std::get_if<std::string>(&value)) {
        worksheet_write_string(sheet, row, column++, text->c_str(), nullptr);
      } else {
        worksheet_write_number(sheet, row, column++, storage::NumberOf(value), nullptr);
      }
    }
  }
  ASSERT_EQ(workbook_close(book), LXW_NO_ERROR);
}

using Export = Benchmark;

TEST_F(Export, EveryConceptToASpreadsheet) {
  db.Run(
      "INSERT INTO CPT (CONCEPTO, DESCRIPCION, TIPO, PRIORIDAD, POL_PERIOD, POL_DEF, DSCT_PEND, MOD_PREST, ACUMULA,"
      " TIEMPO, FACTOR, DES_CORTA) SELECT " +
      SpreadCode(kConcepts) +
      ", 'Concepto de nómina ' || N, '1', N % 100, 'SUELD', 'CESAN', 'N', 'N', 'P', 240, 1.25, 'Corto ' || N FROM " +
      Series(kConcepts));
  const std::filesystem::path ours = folder / "conceptos.xlsx";
  const std::filesystem::path bare = folder / "suelo.xlsx";
  const Trial exporting = Within("PVU:BRWCPT", {"Export 100,000 concepts to .xlsx",
                                                [this] {
                                                  user.Press("Aceptar");
                                                  user.Answer("Se exportó");
                                                },
                                                [&] {
                                                  std::filesystem::remove(ours);
                                                  user.Press("?KivExportar");
                                                  user.Type("?LOC:ARCHIVO", ours.string());
                                                }});

  exporting.prepare();
  const double memory = PeakMemoryDuring(exporting.run);
  const double bare_memory = PeakMemoryDuring([&] { WriteSpreadsheet(bare); });
  Compare(exporting, {"query and library", [&] { WriteSpreadsheet(bare); }}, 2, 3);
  Report({"Memory during that export", memory, "query and library", bare_memory, "MB", {}, 300});
  EXPECT_GT(std::filesystem::file_size(ours), std::filesystem::file_size(bare) * 9 / 10);
}

}  // namespace
}  // namespace pravu
