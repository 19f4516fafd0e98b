/*
 * Times the renaming and the deletion of a concept that many rows depend on, each against plain
 * SQL statements that do the same work. The fixture fills the tables once; each trial's
 * preparation then restores the rows that the previous run changed and brings the form to the
 * point where the timing begins. After each comparison the form's action is run once more and the
 * rows are counted, to show that it did the work.
 */
#include <array>

#include "harness/concept_copy.h"
#include "vanto/tables/concepts.h"

namespace pravu {
namespace {

// The tables that hold a concept's code, itself first: a new code is carried to all of them.
constexpr auto kHoldingTheCode = std::to_array({"CPT", "CVR", "CCU", "CCC", "HCP", "ASCP", "CPS", "CPTD"});

// Joins one UPDATE per table with "; " between them, the separator that Statements splits on. The
// codes go into the text unescaped, so they must not hold a quote.
std::string Renaming(const std::string& from, const std::string& to) {
  std::string script;
  for (const char* table : kHoldingTheCode) {
    script += std::string(script.empty() ? "" : "; ") + "UPDATE " + table + " SET CONCEPTO = '" + to +
              "' WHERE CONCEPTO = '" + from + "'";
  }
  return script;
}

std::vector<std::string> Statements(const std::string& script) {
  std::vector<std::string> statements;
  for (std::size_t start = 0; start < script.size();) {
    // Without a further separator find gives npos, which min turns into the end of the script. For
    // "A; B" the pieces are 0 to 1 and 3 to 4; start then becomes 6 and the loop ends.
    const std::size_t end = std::min(script.find("; ", start), script.size());
    statements.push_back(script.substr(start, end - start));
    start = end + 2;
  }
  return statements;
}

// A concept whose code is held by 10,000 variables, 1,000 accounting lines with 5,000 rows, 1,000 cost centres and its
// history, among an office's other concepts; and one with 1,000 associations, which go with it when it is deleted.
class Parents : public ConceptCopyBenchmark {
 protected:
  Parents() : ConceptCopyBenchmark({}) {
    // The order matters: CPS is filled from the CCU rows inserted just before it, five for each.
    // The 17,000 in the trial's name are 10,000 in CVR, 1,000 in CCU, 5,000 in CPS and 1,000 in
    // CCC.
    db.Run(
        "INSERT INTO VSV (NOMBRE, VALOR) VALUES ('Sys:PermiteChgCPT', 'S');"
        "UPDATE CPT SET DESCRIPCION = 'Sueldo', TIPO = '1', POL_PERIOD = 'P';"
        "INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, TP_VARIABLE, DATO) "
        "SELECT '0010', 'No', 'No', 'V' || (10000 + N), 'Numerica', '00000030' FROM " +
        Series(10'000) + "; INSERT INTO CCU (CONCEPTO, CUENTA, TIPO) SELECT '0010', '51' || N, 'D' FROM " +
        Series(1000) +
        "; INSERT INTO CPS (CNSCCU, CONCEPTO, CUENTA, PRIORIDAD) SELECT CNSCCU, CONCEPTO, CUENTA, N FROM CCU, " +
        Series(5) + "; INSERT INTO CCC (CONCEPTO, CCOSTO) SELECT '0010', 'C' || N FROM " + Series(1000) +
        "; INSERT INTO CPTD (CONCEPTO, TIPO) VALUES ('0010', 'DG'), ('0010', 'HC')");
    // Comes after the UPDATE above, which has no WHERE and would otherwise reach rows added here
    // as well.
    FillOffice();
  }

  static std::string Associations() {
    // Can be repeated from either state: old associations go first, and the concept is inserted
    // only if it is missing, so 1,000 rows result whether or not the deletion ran.
    return "DELETE FROM ASCP WHERE CONCEPTO = '0020';"
           " INSERT INTO CPT (CONCEPTO, DESCRIPCION, TIPO, POL_PERIOD) SELECT '0020', 'Bono', '1', 'P' WHERE NOT EXISTS"
           " (SELECT 1 FROM CPT WHERE CONCEPTO = '0020');"
           " INSERT INTO ASCP (CONCEPTO, ASOCIACION) SELECT '0020', 'A' || N FROM " +
           Series(1000);
  }
};

// A code that the office's concepts, in base 32, never have.
constexpr const char* kNewCode = "W001";

TEST_F(Parents, RenamingAndDeletingAConceptAlsoOverTheNetwork) {
  const std::string back = Renaming(kNewCode, "0010");
  const Trial renaming{"Rename a concept held by 17,000 rows", [this] { user.Press("?OK"); },
                       [this, back] {
                         // The old code must be back before Find looks for 0010, because a
                         // finished renaming has left it under W001.
                         db.Run(back);
                         CPT.Find({"0010"});
                         user.Open("PVU:FRMCPT", Request::Change);
                         user.Type(CPT.CONCEPTO, kNewCode);
                       }};
  // The floor sends the same updates as separate statements and is undone by the same script; the
  // renaming may take at most 10 round trips.
  CompareWrite({}, renaming, SetBased(Statements(Renaming("0010", kNewCode)), [this, back] { db.Run(back); }), 10);
  // Starts from the old code again, so the counts below depend on this run and not on what the
  // comparison left.
  renaming.prepare();
  renaming.run();
  for (const char* table : {"CVR", "CPS"}) {
    EXPECT_THAT(db.Rows("SELECT COUNT(*) FROM " + std::string(table) + " WHERE CONCEPTO = '" + kNewCode + "'"),
                ElementsAre(table == std::string("CVR") ? "10000" : "5000"));
  }

  // From the user's yes, which the form asks for before it deletes.
  const Trial deleting{"Delete a concept with 1,000 associations",
                       [this] { user.Answer("¿Desea borrar este registro?", "Sí"); },
                       [this] {
                         db.Run(Associations());
                         CPT.Find({"0020"});
                         user.Open("PVU:FRMCPT", Request::Delete);
                         // Leaves the form's question open, so that the timed part is only the
                         // answer and what follows it.
                         user.Press("?OK");
                       }};
  CompareWrite({}, deleting,
               SetBased({"DELETE FROM ASCP WHERE CONCEPTO = '0020'", "DELETE FROM CPT WHERE CONCEPTO = '0020'"},
                        [this] { db.Run(Associations()); }),
               1);
  deleting.prepare();
  deleting.run();
  EXPECT_THAT(db.Rows("SELECT COUNT(*) FROM ASCP WHERE CONCEPTO = '0020'"), ElementsAre("0"));
}

}  // namespace
}  // namespace pravu
