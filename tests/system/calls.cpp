/*
 * Lists the exported procedures with the way each is called, and puts the global buffers into the
 * state that a caller would leave. PrepareBuffers clears them, loads one row of the call's subject
 * and climbs the family list to load its parents. MessageText and ShowsFailure then read the
 * window on top to tell a real failure from a refusal that the data can explain.
 */
#include "calls.h"

#include <QLabel>

#include "families.h"
#include "nifta/nifta.h"
#include "runtime/text.h"
#include "vanto/columns.h"
#include "vanto/tables/all.h"

namespace pravu {
namespace {

using enum ProcedureCall::Kind;

// Reads each key field of the parent from the child's buffer by its qualified name, such as
// CVR:CONCEPTO for the parent CPT, then climbs on from the parent. A CPS row brings in CPT and
// CCU, and CPT once more through CCU. The climb ends at a table that is nobody's child, so the
// family list must not contain a cycle.
void ReadParents(const Table& child) {
  for (const Family& family : Families()) {
    if (family.child != child.Name()) continue;
    Table& parent = *FindTable(family.parent);
    std::vector<std::string> code;
    for (const Field& field : parent.PrimaryKey().Fields()) code.push_back(Evaluate(child.Name() + ":" + field.Name()));
    parent.Find(code);
    ReadParents(parent);
  }
}

// The rows that a browse could hand to a form. Where the company is part of the key, it lists only the user's.
std::vector<Position> RowsOnOffer(Table& table) {
  const std::vector<std::string> key = ColumnNames(table.PrimaryKey().Fields());
  const std::string where = key.front() == "COMPANIA" ? " WHERE COMPANIA = " + FNSQLFMT(GLO.CIAUSR) : "";
  std::vector<Position> rows;
  // Ordering by the whole key makes a given choice mean the same row for as long as the data stays
  // the same.
  table.ForEach("SELECT * FROM " + table.Name() + where + " ORDER BY " + Join(key, ", "),
                [&] { rows.push_back(table.CurrentPosition().value()); });
  return rows;
}

}  // namespace

std::vector<Request> ProcedureCall::Requests(bool has_row) const {
  switch (kind) {
    case Browse:
      return {Request::None, Request::Select, Request::View};
    case Form:
      // Without a row there is nothing to change, delete or view, so inserting is all that is
      // left.
      if (!has_row) return {Request::Insert};
      return {Request::Insert, Request::Change, Request::Delete, Request::View};
    case SingleRowForm:
      return {Request::None, Request::Change, Request::View};
    default:
      return {Request::None};
  }
}

// NOLINTNEXTLINE(readability-function-size): it is one table.
const std::vector<ProcedureCall>& ProcedureCalls() {
  // Each entry gives name, kind, subject and arguments in that order, and may stop early. The list
  // is built on the first call and shared from then on.
  static const std::vector<ProcedureCall> calls{
      {"PVU:BRWCPT", Browse},
      {"PVU:FRMCPT", Form, "CPT"},
      {"PVU:SLCASC", Browse, "ASCP"},
      {"PRAVU:BRWCPTD", Browse, "CPT", {"DG"}},
      {"PRAVU:FRMCPTD", Form, "CPTD", {"T"}},
      {"PRAVU:AYUDAPLT", Browse, "CPT"},
      {"PVU:SLCCVR", Browse, "CVR"},
      {"PVU:DUPCVR", Process, "CVR"},
      {"PRAVU:WINCPTDEBUG", Process, "", {"Lqd:Debug"}},
      {"PVU:FRMCVR", Form, "CVR"},
      {"PRAVU:WINSLCVAR", Browse, "CVR"},
      {"PVU:BRWVEP", Browse},
      {"PVU:FRMVEP", Form, "VEP"},
      {"PRAVU:BRWEMV", Browse, "VEP"},
      {"PRAVU:FRMEMV", Form, "EMV"},
      {"PVU:BRWCCU", Browse, "CCU"},
      {"PVU:FRMCCU", Form, "CCU"},
      {"PVU:FRMCPS", Form, "CPS"},
      {"PRAVU:DUPCCU", Process, "CCU"},
      {"PRAVU:WINCHGDUPCCU", Process},
      {"PVU:WINCCC", Browse, "CCC"},
      {"PVU:BRWCCC", Browse, "CCC"},
      {"PVU:FRMCCC", Form, "CCC"},
      {"PVU:REFCCC", Process, "CPT"},
      {"PVU:REFCCO", Process},
      {"OASIGNAR", Windowless, "CPT"},
      {"OASIGNAR_CCO", Windowless},
      {"PVU:BRWDNOM", Browse},
      {"PVU:FRMDNOM", Form, "DNOM"},
      {"PVU:FRMDNOX", Form, "DNOX"},
      {"PRAVU:FRMQTRC", Form},
      {"PRAVU:BRWCUG", Browse},
      {"PRAVU:FRMCUG", Form, "CUG"},
      {"PRAVU:FRMCUGH", Form, "CUGH"},
      {"PRAVU:WINCHGDTRV", Process, "", {"EMP", "1002", "Hernán Giraldo", "Sucursal", "MZL", "", "80000"}},
      {"PRAVU:FRMQCLINF", Form},
      {"PRAVU:WINCLA", Browse},
      {"PVU:BRWTUR", Browse},
      {"PVU:FRMTUR", Form, "TUR"},
      {"PVU:BRWMTR", Browse},
      {"PVU:FRMMTR", Form, "MTR"},
      {"PVU:BRWHOR", Browse},
      {"PVU:FRMHOR", Form, "HOR"},
      {"PVU:BRWHOR_HCP", Browse},
      {"PVU:BRWHCP", Browse},
      {"PVU:FRMHCP", Form, "HCP"},
      {"PRAVU:BRWTCOT", Browse},
      {"PRAVU:FRMTCOT", Form, "TCOT"},
      {"PVU:BRWPCI", Browse},
      {"PVU:FRMPCI", Form, "PCI"},
      {"PVU:FRMVSY", SingleRowForm},
      {"PVU:ENVIOS", SingleRowForm},
      {"PVU:FRMDVT", SingleRowForm},
  };
  return calls;
}

bool PrepareBuffers(const ProcedureCall& call, std::size_t choice) {
  ClearBuffers();
  Table* table = FindTable(call.subject);
  const std::vector<Position> rows = table ? RowsOnOffer(*table) : std::vector<Position>();
  if (!rows.empty()) {
    // The remainder keeps every choice in range: with three rows, choice 4 takes the one at index
    // 1. The check for an empty list above also keeps this from dividing by zero.
    table->Load(rows[choice % rows.size()]);
    ReadParents(*table);
  }
  // Must follow the loading above, since CPT's buffer is filled there, either as the subject
  // itself or as a parent of it.
  GLO.CPTO_I = CPT.CONCEPTO;
  GLO.CPTO_P = "1001";
  GLO.CCOSTO_I = "2020";
  GLO.CCOSTO_P = "1010";
  return !rows.empty();
}

std::string MessageText(const User& user) {
  const auto* label = user.Top().findChild<QLabel*>("?Message");
  // findChild also looks inside windows that belong to the top one, so a label counts only if its
  // own window is the top one.
  return label && label->window() == &user.Top() ? label->text().toStdString() : "";
}

bool ShowsFailure(const User& user) {
  const std::string text = MessageText(user);
  if (text.empty()) return false;
  // These two are failures whatever else the text says, so they are settled before the exceptions
  // for duplicates below.
  if (user.Title() == "Proceso detenido" || ContainsText(text, DatabaseError(Failure::Rejected).what())) return true;
  // The copy to another database quotes the engine, even for a duplicate.
  if (text.starts_with("Error E")) return !ContainsText(text, "unique");
  // A message titled with the procedure's name is a report. One that tells of a duplicate key or
  // of a row that may not be deleted can come from the data alone, so it is no failure.
  const bool is_report = user.Title() == ErrorContext::ProcedureName();
  return is_report && !ContainsText(text, DatabaseError(Failure::DuplicateKey).what()) &&
         !ContainsText(text, "No se puede borrar");
}

}  // namespace pravu
