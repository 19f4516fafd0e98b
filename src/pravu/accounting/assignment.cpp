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

constexpr std::size_t kRowsPerStep = 500;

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

// The pattern's rows as the target is to have them: without their group and their last five pairs of accounts. They
// are read a page at a time, in the order of the other half of the key, so that the meter moves meanwhile.
std::vector<Image> ReadPattern(const Assignment& assignment, const ProgressMeter& progress, std::size_t all_rows) {
  const FieldList copied{assignment.kept,  CCC.COD_CONTABLE, CCC.CUENTA_DB_FP, CCC.CUENTA_DB_SI,
                         CCC.CUENTA_DBSIF, CCC.CUENTA_CR,    CCC.CUENTA_CR_FP, CCC.CUENTA_CR_SI,
                         CCC.CUENTA_CRSIF, CCC.COMPROBANTE,  CCC.TERCERO};
  const std::string& kept = assignment.kept.Name();
  const std::string select = "SELECT " + Join(ColumnNames(copied), ", ") + RowsOf(assignment, assignment.pattern);
  std::vector<Image> rows;
  for (std::string last;;) {
    const std::size_t before = rows.size();
    const std::string beyond = rows.empty() ? "" : " AND " + kept + " > " + FNSQLFMT(last);
    CCC.ForEach(select + beyond + " ORDER BY " + kept + " LIMIT " + std::to_string(kRowsPerStep), [&] {
      last = assignment.kept.AsText();
      assignment.assigned.Set(assignment.target);
      rows.push_back(CCC.Bytes());
    });
    progress.Advance(rows.size(), all_rows);
    if (rows.size() - before < kRowsPerStep) return rows;
  }
}

// A page at a time, as the pattern is read.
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

void LeaveOutThoseOfTarget(const Assignment& assignment, std::vector<Image>& rows) {
  std::set<std::string> present;
  CCC.ForEach("SELECT " + assignment.kept.Name() + RowsOf(assignment, assignment.target),
              [&] { present.insert(Upper(assignment.kept.AsText())); });
  std::erase_if(rows, [&](const Image& row) {
    CCC.SetBytes(row);
    return present.contains(Upper(assignment.kept.AsText()));
  });
}

void AgregarAsignaciones(const std::vector<Image>& rows, const ProgressMeter& progress) {
  progress.Advance(0, rows.size());
  for (std::size_t first = 0; first < rows.size(); first += kRowsPerStep) {
    const std::size_t end = std::min(first + kRowsPerStep, rows.size());
    CCC.InsertAll({rows.data() + first, rows.data() + end});
    progress.Advance(end, rows.size());
  }
}

// False, with nothing changed, when the pattern has no rows. Reading and deleting show their progress among all the
// rows of CCC, adding among the rows added.
bool CopyPattern(const Assignment& assignment, const ProgressMeter& progress) {
  storage::Transaction transaction;
  if (&assignment.assigned == &CCC.CONCEPTO) HoldParent(CPT, {assignment.target});
  transaction.Lock("CCC");
  const auto all_rows = static_cast<std::size_t>(std::max<std::int64_t>(CCC.Count(), 1));
  std::vector<Image> rows = ReadPattern(assignment, progress, all_rows);
  if (rows.empty()) return false;
  assignment.deletes_first ? BorrarAsignaciones(assignment, progress, all_rows)
                           : LeaveOutThoseOfTarget(assignment, rows);
  AgregarAsignaciones(rows, progress);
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
