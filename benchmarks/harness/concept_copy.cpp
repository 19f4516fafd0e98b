#include "harness/concept_copy.h"

#include "runtime/text.h"
#include "vanto/columns.h"

namespace pravu {

ConceptCopyBenchmark::Rows::Rows(Table& table, const Field* numbered) {
  FieldList fields = table.Fields();
  std::erase_if(fields, [numbered](const Field& field) { return &field == numbered; });
  insert = "INSERT INTO " + table.Name() + " (" + Join(ColumnNames(fields), ", ") + ") VALUES (" +
           Join(std::vector<std::string>(fields.size(), "?"), ", ") + ")";
  table.ForEach("SELECT * FROM " + table.Name(), [&] {
    table.FindField("CONCEPTO")->Set("0020");
    storage::Values& row = values.emplace_back();
    for (const Field& field : fields) row.push_back(ColumnValue(field));
  });
}

ConceptCopyBenchmark::ConceptCopyBenchmark(std::vector<std::string> tables) : tables_(std::move(tables)) {
  db.Run("INSERT INTO CPT (CONCEPTO) VALUES ('0010'), ('0020')");
}

void ConceptCopyBenchmark::EmptyTarget() const {
  for (const std::string& table : tables_) db.Run("DELETE FROM " + table + " WHERE CONCEPTO = '0020'");
}

Trial ConceptCopyBenchmark::Writing(std::vector<Rows> tables) {
  return {"prepared statements",
          [this, tables = std::move(tables)] {
            storage::Driver& driver = bare_.Connected().driver;
            driver.Run("BEGIN");
            for (const Rows& rows : tables) {
              for (const storage::Values& row : rows.values) driver.Run(rows.insert, row);
            }
            driver.Run("COMMIT");
          },
          [this] { EmptyTarget(); }};
}

void ConceptCopyBenchmark::ExpectInTarget(const std::string& table, const std::string& count) const {
  EXPECT_THAT(db.Rows("SELECT COUNT(*) FROM " + table + " WHERE CONCEPTO = '0020'"), ElementsAre(count));
}

}  // namespace pravu
