#include "vanto/tables/accounting.h"

#include "harness/benchmark.h"
#include "runtime/text.h"
#include "storage/connection.h"
#include "vanto/columns.h"
#include "vanto/tables/concepts.h"

namespace pravu {
namespace {

constexpr int kRounds = 7;

// Rows of concept 0010, read off the clock, for a prepared statement to write as concept 0020.
struct Rows {
  Rows(Table& table, const Field* numbered = nullptr) {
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

  std::string insert;
  std::vector<storage::Values> values;
};

class Accounting : public Benchmark {
 protected:
  Accounting() { db.Run("INSERT INTO CPT (CONCEPTO) VALUES ('0010'), ('0020')"); }

  void EmptyTarget() const {
    for (const std::string table : {"CPS", "CCU", "CCC"}) db.Run("DELETE FROM " + table + " WHERE CONCEPTO = '0020'");
  }

  // Straight to the driver, in one transaction.
  Trial Writing(std::vector<Rows> tables) {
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

  void ExpectInTarget(const std::string& table, const std::string& count) const {
    EXPECT_THAT(db.Rows("SELECT COUNT(*) FROM " + table + " WHERE CONCEPTO = '0020'"), ElementsAre(count));
  }

 private:
  storage::Connection bare_{db.Location()};
};

TEST_F(Accounting, AssigningCostCentres) {
  db.Run(
      "INSERT INTO CCC (CONCEPTO, CCOSTO, COD_CONTABLE, CUENTA_CR) SELECT '0010', 'C' || N, '510506', '250505' FROM " +
      Series(10'000));
  const Trial assigning{"Assign 10,000 cost centres", [this] { user.Press("Asignar"); },
                        [this] {
                          EmptyTarget();
                          GLO.CPTO_P = "0010";
                          GLO.CPTO_I = "0020";
                          user.Open("PVU:REFCCC");
                        }};
  Compare(assigning, Writing({Rows(CCC)}), 4, kRounds);

  assigning.prepare();
  assigning.run();
  ExpectInTarget("CCC", "10000");
}

TEST_F(Accounting, DuplicatingLines) {
  db.Run("INSERT INTO CCU (CONCEPTO, CUENTA, TIPO) SELECT '0010', '51' || N, 'D' FROM " + Series(1000));
  db.Run("INSERT INTO CPS (CNSCCU, CONCEPTO, CUENTA, PRIORIDAD) SELECT CNSCCU, CONCEPTO, CUENTA, N FROM CCU, " +
         Series(5));
  const Trial duplicating{"Duplicate 1,000 lines of 5 rows", [this] { user.Press("Todos"); },
                          [this] {
                            EmptyTarget();
                            CPT.Find({"0010"});
                            user.Open("PRAVU:DUPCCU");
                            user.Type("?LOC:CPTSLD", "0020");
                          }};
  Compare(duplicating, Writing({Rows(CCU, &CCU.CNSCCU), Rows(CPS, &CPS.CNSCPS)}), 4, kRounds);

  duplicating.prepare();
  duplicating.run();
  ExpectInTarget("CPS", "5000");
}

}  // namespace
}  // namespace pravu
