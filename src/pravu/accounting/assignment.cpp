#include "accounting/assignment.h"

#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include "frame/module.h"
#include "frame/progress_meter.h"
#include "nifta/nifta.h"
#include "procedures.h"
#include "runtime/text.h"
#include "vanto/columns.h"
#include "vanto/relations.h"
#include "vanto/request.h"
#include "vanto/tables/accounting.h"
#include "vanto/tables/concepts.h"
#include "windows/dialogs.h"

namespace pravu {
namespace {

// Each step is a round trip, after which the progress moves: the old rows are deleted, and the pattern copied, this
// many rows at a time. The pattern is read a few steps at a time, which is quick enough to show its progress, and
// costs few round trips.
constexpr std::size_t kRowsPerStep = 5000;
constexpr std::size_t kRowsPerRead = 4 * kRowsPerStep;

std::string ConceptRefusal() {
  if (GLO.CPTO_P.IsBlank()) return "Indique Concepto Patron";
  if (GLO.CPTO_I.IsBlank()) return "Indique Concepto a Asignar";
  return GLO.CPTO_P.Is(GLO.CPTO_I.AsText()) ? "El Concepto Patron no puede ser igual al Concepto a Asignar" : "";
}

std::string CostCentreRefusal() {
  if (GLO.CCOSTO_I.IsBlank()) return "Indique Centro de Costo a Asignar";
  if (GLO.CCOSTO_P.IsBlank()) return "Indique Centro de Costo Patron";
  return GLO.CCOSTO_P.Is(GLO.CCOSTO_I.AsText())
             ? "El Centro de Costo Patron no puede ser igual al Centro de Costo a Asignar"
             : "";
}

std::string RowsOf(const Assignment& assignment, const std::string& code) {
  return " FROM CCC WHERE " + assignment.assigned.Name() + " = " + FNSQLFMT(code);
}

// Where each step of the copy ends, and how many rows CCC holds, against which the first two parts show progress.
struct Pattern {
  std::vector<std::string> step_ends;
  std::size_t all_rows = 1;
};

// The pattern's values of the other half of the key, in the database's order, a few steps at a time: the last of
// each step is where that step of the copy ends. The first read also counts the rows of CCC, and each moves the
// progress.
Pattern ReadPattern(const Assignment& assignment, const ProgressMeter& progress) {
  const std::string& kept = assignment.kept.Name();
  const std::string rows = " FROM CCC WHERE " + assignment.assigned.Name() + " = ?";
  // One row more tells whether another read follows.
  const std::string order = " ORDER BY " + kept + " LIMIT " + std::to_string(kRowsPerRead + 1);
  Pattern pattern;
  storage::Result read =
      storage::Execute("SELECT " + kept + ", (SELECT COUNT(*) FROM CCC)" + rows + order, {assignment.pattern});
  if (!read.rows.empty()) {
    pattern.all_rows = static_cast<std::size_t>(std::max<std::int64_t>(IntegerOf(read.rows[0][1]), 1));
  }
  for (std::size_t visited = 0; !read.rows.empty();) {
    const std::size_t taken = std::min(read.rows.size(), kRowsPerRead);
    for (std::size_t row = kRowsPerStep - 1; row < taken; row += kRowsPerStep) {
      pattern.step_ends.push_back(storage::TextOf(read.rows[row][0]));
    }
    progress.Advance(visited += taken, pattern.all_rows);
    if (read.rows.size() == taken) {
      if (taken % kRowsPerStep != 0) pattern.step_ends.push_back(storage::TextOf(read.rows[taken - 1][0]));
      break;
    }
    read = storage::Execute("SELECT " + kept + rows + " AND " + kept + " > ?" + order,
                            {assignment.pattern, pattern.step_ends.back()});
  }
  return pattern;
}

// A step at a time, showing its progress among all the rows of CCC.
void BorrarAsignaciones(const Assignment& assignment, const ProgressMeter& progress, std::size_t all_rows) {
  const std::string& kept = assignment.kept.Name();
  const std::string target = RowsOf(assignment, assignment.target);
  const std::string page = "DELETE" + target + " AND " + kept + " IN (SELECT " + kept + target + " ORDER BY " + kept +
                           " LIMIT " + std::to_string(kRowsPerStep) + ")";
  progress.Advance(0, all_rows);
  for (std::size_t deleted = 0;;) {
    const auto count = static_cast<std::size_t>(storage::Execute(page).affected);
    progress.Advance(deleted += count, all_rows);
    if (count < kRowsPerStep) return;
  }
}

// The pattern's rows as the target is to have them: without their group and their last five pairs of accounts. A row
// that the target has already is left as it is. The copy goes within the database, a step at a time.
void AgregarAsignaciones(const Assignment& assignment, const std::vector<std::string>& ends,
                         const ProgressMeter& progress) {
  const FieldList copied{assignment.kept,  CCC.COD_CONTABLE, CCC.CUENTA_DB_FP, CCC.CUENTA_DB_SI,
                         CCC.CUENTA_DBSIF, CCC.CUENTA_CR,    CCC.CUENTA_CR_FP, CCC.CUENTA_CR_SI,
                         CCC.CUENTA_CRSIF, CCC.COMPROBANTE,  CCC.TERCERO};
  const std::string pattern = "CCC." + assignment.assigned.Name() + " = ? AND CCC." + assignment.kept.Name();
  progress.Advance(0, ends.size());
  for (std::size_t step = 0; step < ends.size(); ++step) {
    storage::Values values{assignment.pattern, ends[step]};
    std::string condition = pattern + " <= ?";
    if (step > 0) {
      condition += " AND CCC." + assignment.kept.Name() + " > ?";
      values.emplace_back(ends[step - 1]);
    }
    CCC.CopyWithin(assignment.assigned, assignment.target, condition, values, Table::IfTaken::Keep, copied);
    progress.Advance(step + 1, ends.size());
  }
}

// False, with nothing changed, when the pattern has no rows.
bool CopyPattern(const Assignment& assignment, const ProgressMeter& progress) {
  storage::Transaction transaction;
  if (&assignment.assigned == &CCC.CONCEPTO) HoldParent(CPT, {assignment.target});
  transaction.Lock("CCC");
  const Pattern pattern = ReadPattern(assignment, progress);
  if (pattern.step_ends.empty()) return false;
  if (assignment.deletes_first) BorrarAsignaciones(assignment, progress, pattern.all_rows);
  AgregarAsignaciones(assignment, pattern.step_ends, progress);
  transaction.Commit();
  return true;
}

void RunWithoutWindow(const Assignment& assignment, std::string procedure) {
  const ErrorContext context(std::move(procedure));
  GLOBALRESPONSE = assignment.Run() ? Response::Completed : Response::Cancelled;
}

}  // namespace

Assignment Assignment::ByConcept() {
  return {.assigned = CCC.CONCEPTO,
          .kept = CCC.CCOSTO,
          .pattern = GLO.CPTO_P.AsText(),
          .target = GLO.CPTO_I.AsText(),
          .refusal = ConceptRefusal()};
}

Assignment Assignment::ByCostCentre() {
  return {.assigned = CCC.CCOSTO,
          .kept = CCC.CONCEPTO,
          .pattern = GLO.CCOSTO_P.AsText(),
          .target = GLO.CCOSTO_I.AsText(),
          .refusal = CostCentreRefusal()};
}

bool Assignment::Run(const std::function<void()>& show_progress) const {
  if (!refusal.empty()) {
    Message(refusal, {}, Icon::Exclamation);
    return false;
  }
  try {
    if (!CopyPattern(*this, ProgressMeter(show_progress))) {
      Message("Concepto a Asignar no tiene centros de Costo", {}, Icon::Stop);
    }
    return true;
  } catch (const DatabaseError& error) {
    pravu_module.GlobalErrors().Report(error, "No se pudo hacer la asignación; nada cambió.");
    return false;
  }
}

void OASIGNAR() { RunWithoutWindow(Assignment::ByConcept(), "OASIGNAR"); }
void OASIGNAR_CCO() { RunWithoutWindow(Assignment::ByCostCentre(), "OASIGNAR_CCO"); }

}  // namespace pravu
