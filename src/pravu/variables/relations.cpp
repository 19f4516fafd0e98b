/*
 * Ties each relation code to the place where its argument is looked up: a catalogue function, a
 * structure index of the company, or nothing. RelationOf finds the table's row for a code, and
 * Codes() on that row builds the source to check and pick from. Some sources also write the pick
 * to CVR.DATO, and some protect the CPT record that the form shares with the lists. Relations with
 * an index rely on GLO.QCL, so CargarIndicesEstructura has to run before they are used.
 */
#include "variables/relations.h"

#include <algorithm>
#include <array>

#include "frame/procedure.h"
#include "nifta/nifta.h"
#include "procedures.h"
#include "siblings/siblings.h"
#include "vanto/tables/catalogues.h"
#include "vanto/tables/concepts.h"
#include "vanto/tables/neighbours.h"
#include "vanto/tables/structures.h"
#include "vanto/tables/variables.h"

namespace pravu {
namespace {

// The error is built only for its text and number. It is not thrown, so the selection that called
// this carries on.
void ReportLostConcept() {
  const DatabaseError lost(Failure::Changed);
  Message(std::string("ERROR") + lost.what() + "-" + std::to_string(static_cast<int>(lost.kind)));
}

void ForgetConcept() { CPT.Clear(); }

// For a selection that reads other concepts into CPT while the form shows its own from there.
Source KeepingConcept(Source source, void (*lost)()) {
  // The wrapped selection runs first, then the form's CPT buffer comes back as the inner block
  // ends, and only then is the row fetched again by that restored key. Fetching before the block
  // ended would use whatever key the list had left.
  source.select = [select = std::move(source.select), lost] {
    {
      const SavedBuffer saved(CPT);
      select();
    }
    // The selection's answer is set aside here and put back last, so that neither the fetch nor
    // `lost` can change what the caller reads.
    const Response response = GLOBALRESPONSE;
    if (!CPT.Fetch(CPT.CPTLLAVE)) lost();
    GLOBALRESPONSE = response;
  };
  return source;
}

// The grouping is the variable's value, and the argument only says so.
Source GroupingAsValue() {
  Source source = ConceptGroupings().Priming([](const std::string& /*argument*/) { AGC.AGRUPACION = CVR.DATO; });
  // The argument gets the fixed code while the grouping goes to CVR.DATO: picking grouping 12
  // gives AG as the argument and 12 as the value.
  source.picked = [] { return "AG"; };
  return KeepingConcept(std::move(source).OnPicked([] { CVR.DATO = AGC.AGRUPACION; }), ReportLostConcept);
}

Source GroupingAsBoth() {
  // Here `picked` is left as the source has it, and DATO is set besides. If the concept has gone,
  // CPT is cleared without a message.
  return KeepingConcept(ConceptGroupings().OnPicked([] { CVR.DATO = AGC.AGRUPACION; }), ForgetConcept);
}

Source GroupingWithValue() {
  return EmployeeGroupings().OnPicked([] { CVR.DATO = AGD.DATO; });
}

Source Schedules() { return KeepingConcept(Catalogue(HOR, HOR.HORARIO, PVU::BRWHOR_HCP), ReportLostConcept); }
Source RetirementReasons() { return Catalogue(MTR, MTR.MOT_RETIRO, PVU::BRWMTR); }
Source ContributorTypes() { return Catalogue(TCOT, TCOT.TIPO_COTIZANTE, PRAVU::BRWTCOT); }
Source PayrollTypes() { return Catalogue(TNM, TNM.TIPO_NOM, BOSKEN::BRWTNM); }
Source PayrollClasses() { return Catalogue(CNM, CNM.CLASE_NOM, BOSKEN::BRWCNM); }
Source VacationClasses() { return Catalogue(TVA, TVA.CLASE_VAC, BOSKEN::BRWTVA); }
Source BankBranches() { return PairedCatalogue(BCU, BCU.BANCO, BCU.SUCURSAL, HUXL2::BRWBCO); }

using enum Relation::Button;

// The order here is that of the drop list. A row names a catalogue, or passes nullptr and names an
// index; "No" has neither.
constexpr auto kRelations = std::to_array<Relation>({
    {"AG", "Agrupacion de Conceptos", GroupingAsValue},
    {"RS", "Relacion Sindical", UnionRelations},
    {"RL", "Relacion Laboral", LabourRelations},
    {"CT", "Contrato de Trabajo", ContractTypes},
    {"No", "Sin Relacion"},
    {"MT", "Motivos de Retiro", RetirementReasons},
    {"NM", "Nomina de Empleado", Payrolls},
    {"TN", "Tipo de Nomina", PayrollTypes},
    {"CN", "Clase de Nomina", PayrollClasses},
    {"AR", "Area de Empleado", nullptr, "Area"},
    {"DE", "Departamento de Empleado", nullptr, "Depto"},
    {"OF", "Oficio de Empleado", Jobs},
    {"CC", "Centro de Costo de Empleado", nullptr, "Ccosto"},
    {"UB", "Ubicacion de Empleado", nullptr, "Ubicacion", WithIndex},
    {"GR", "Grupo de Empleado", nullptr, "Grupo", WithIndex},
    {"SG", "SubGrupo de Empleado", nullptr, "SubGrupo", WithIndex},
    {"SC", "Seccion de Empleado", nullptr, "Seccion"},
    {"NV", "Nivel de Empleado", nullptr, "Nivel", WithIndex},
    {"SU", "Sucursal de Empleado", nullptr, "Sucursal"},
    {"CL", "Clase de Vacacion", VacationClasses},
    {"OG", "Agrupacion de Empleados", GroupingWithValue},
    {"MA", "Multiples Agrupaciones de Conceptos", GroupingAsBoth},
    {"BS", "Banco Sucursal", BankBranches},
    {"CE", "Clase de empleado", nullptr, "ClaseEmpleado", WithIndex},
    {"DV", "Division", nullptr, "Division", WithIndex},
    {"SD", "Subdivision", nullptr, "Subdivision", WithIndex},
    {"PR", "Proyecto", nullptr, "Proyecto", WithIndex},
    {"EM", "Empleado", Employees},
    {"TC", "Tipo de Cotizante", ContributorTypes},
    {"HO", "Horario", Schedules},
    {"TU", "Turno", Shifts},
    {"PD", "Producto", nullptr, "Producto", WithIndex},
});

void AddIndex(const StructureDefinitions& definitions) {
  GLO.INDICE = TRC.INDICE;
  GLO.QCL.CLASIFICA = definitions.Find(TRC.INDICE.AsText());
  GLO.QCL.IND_CIA = DTR.IND_CIA.IsBlank() ? 0 : 1;
  // An index whose classification comes back blank is left out of the queue.
  if (!GLO.QCL.CLASIFICA.IsBlank()) GLO.QCL.Add();
}

}  // namespace

std::optional<Source> Relation::Codes() const {
  // With neither a catalogue nor an index, as for "No" or an unknown code, the result is empty.
  if (catalogue) return catalogue().Direct();
  return index.empty() ? std::nullopt : ClassificationCodes(index);
}

// TN has the default button and offers its lookup without building a source; UB, marked WithIndex,
// offers it only when Codes() finds one.
bool Relation::OffersLookup() const { return button == Always || Codes(); }

std::vector<Choice> RelationChoices() {
  std::vector<Choice> choices;
  for (const Relation& relation : kRelations) {
    choices.push_back({std::string(relation.text), std::string(relation.code)});
  }
  return choices;
}

Relation RelationOf(const Field& code) {
  const auto* found = std::ranges::find_if(kRelations, [&code](const Relation& each) { return code.Is(each.code); });
  return found == std::end(kRelations) ? Relation{} : *found;
}

void CargarIndicesEstructura() {
  GLO.QCL.Free();
  TryOrStop(" TRC ", [] {
    const std::string company = "TRC.COMPANIA = " + FNSQLFMT(GLO.CIAUSR);
    const StructureDefinitions definitions("INDICE IN (SELECT TRC.INDICE FROM TRC WHERE " + company + ")");
    TRC.ForEach("SELECT * FROM TRC  WHERE  " + company + " ORDER BY TRC.INDICE ", [&] { AddIndex(definitions); });
  });
  // The query returned the rows by INDICE, so the queue is put in order of classification
  // afterwards.
  GLO.QCL.Sort(GLO.QCL.CLASIFICA);
}

}  // namespace pravu
