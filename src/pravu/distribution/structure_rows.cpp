/*
 * Carries the codes of a distribution line from the DNOX buffer into the QTRC queue and back.
 * Loading reads the TRC rows of the user's company and adds a queue row for those whose index has
 * a field in the line; writing back clears those fields and refills them from the queue. In
 * between, a row's code can be passed on to its child indexes as DTUP relates them. The callbacks
 * take no arguments and work on whatever the global buffers hold, so DNOX and GLO.CIAUSR must be
 * filled before loading.
 */
#include "distribution/structure_rows.h"

#include <array>
#include <utility>

#include "distribution/structures.h"
#include "nifta/nifta.h"
#include "runtime/text.h"
#include "vanto/dictionary.h"
#include "vanto/errors.h"
#include "vanto/globals.h"
#include "vanto/tables/distribution.h"
#include "vanto/tables/neighbours.h"
#include "vanto/tables/structures.h"
#include "windows/dialogs.h"

namespace pravu {

StructureRowQueue QTRC;

namespace {

// Where a line keeps its code of each index.
constexpr auto kCodeFields = std::to_array<std::pair<const char*, Text DistributionLineTable::*>>({
    {"TipoNomina", &DistributionLineTable::TIPO_NOM},
    {"ClaseNomina", &DistributionLineTable::CLASE_NOM},
    {"RelacionLaboral", &DistributionLineTable::REL_LABORAL},
    {"RelacionSindical", &DistributionLineTable::REL_SINDICAL},
    {"Grupo", &DistributionLineTable::GRUPO},
    {"Subgrupo", &DistributionLineTable::SUBGRUPO},
    {"Area", &DistributionLineTable::AREA},
    {"Oficio", &DistributionLineTable::OFICIO},
    {"Depto", &DistributionLineTable::DPTO},
    {"Ccosto", &DistributionLineTable::CCOSTO},
    {"Ubicacion", &DistributionLineTable::UBICACION},
    {"Nivel", &DistributionLineTable::NIVEL},
    {"Seccion", &DistributionLineTable::SECCION},
    {"Sucursal", &DistributionLineTable::SUC_CIA},
    {"ClaseEmpleado", &DistributionLineTable::CLASE_EMP},
    {"Division", &DistributionLineTable::DIVISION},
    {"Subdivision", &DistributionLineTable::SUBDIVISION},
    {"Proyecto", &DistributionLineTable::PROYECTO},
    {"Producto", &DistributionLineTable::PRODUCTO},
});

// Null for an index that lines do not carry.
Text* CodeField(const Field& index) {
  // Queue rows hold the index in capitals while this table spells it in mixed case, so the match
  // depends on SameText ignoring case. The pointer returned leads into the shared DNOX buffer:
  // writing through it changes the line itself.
  for (const auto& [name, field] : kCodeFields) {
    if (SameText(Trim(index.AsText()), name)) return &(DNOX.*field);
  }
  return nullptr;
}

// Where a structure tells an employee's company, the codes are those of the company of the header's employee.
void CiaEstructura() {
  // The user's company is the default. It stands when no company index is configured or when no
  // QCL row matches that index; if several rows match, the last one decides.
  GLO.CIA_TRC = Capitals(GLO.CIAUSR);
  if (GLO.TRCINDICECIA.IsBlank()) return;
  // Read before the expression is evaluated, since that expression may refer to the employee's
  // fields.
  EMP.Find({DNOM.CODIGO.AsText()});
  GLO.QCL.Inspect([] {
    if (Capitals(GLO.QCL.CLASIFICA) != Capitals(GLO.TRCINDICECIA)) return;
    GLO.CIA_TRC = Evaluate(OCHGCAMPO(GLO.QCL.CAMPO.AsText(), ".", ":"));
  });
}

// A blank code or an undefined index is described by an empty text. A code that is not found reads
// "No existe" where each company has its own codes, and "NO EXISTE" where they are shared, because
// the capitals apply to that text too.
std::string DescribirCodigo(const Structure& structure, const Field& code) {
  if (code.IsBlank() || !structure.is_defined) return {};
  const std::string description = structure.Describe(code, QTRC.COMPANIA).value_or("No existe");
  return structure.per_company ? description : Upper(description);
}

void SetCode(const Structure& structure, const Field& code) {
  QTRC.CODIGO = Capitals(code);
  QTRC.DESCRIPCION = DescribirCodigo(structure, code);
}

// Runs once for each TRC row read. An index without a field in the line is skipped, so it never
// reaches the queue.
void AgregarEstructura() {
  const Text* code = CodeField(TRC.INDICE);
  if (!code) return;
  const Structure structure = StructureOf(TRC.INDICE);
  QTRC.Clear();
  // Must be set before SetCode, which looks up the description under this company.
  QTRC.COMPANIA = Capitals(GLO.CIA_TRC);
  QTRC.INDICE1 = QTRC.INDICE = Capitals(TRC.INDICE);
  QTRC.INDJERARQUIA = Capitals(TRC.INDJERARQUIA);
  QTRC.IND_CIA = structure.per_company ? 1 : 0;
  SetCode(structure, *code);
  QTRC.Add();
}

// Find replaces the QTRC buffer with the child's row, so after propagation the buffer may no
// longer hold the parent. A child without a definition or without a row in the queue is left
// alone.
void SetChild() {
  GLO.INDICE = DTUP.INDICE;
  const Structure structure = StructureOf(DTUP.INDICE);
  if (!structure.is_defined || !QTRC.Find(QTRC.INDICE, Capitals(DTUP.INDICE))) return;
  SetCode(structure, DTUP.CODIGO);
  QTRC.Put();
}

void LimpiarEstructuras() {
  for (const auto& [name, field] : kCodeFields) (DNOX.*field).Clear();
}

void CopiarCodigoEstructura() {
  if (Text* code = CodeField(QTRC.INDICE)) *code = QTRC.CODIGO;
}

}  // namespace

bool CargarEstructuras() {
  const std::string statement = "SELECT * FROM TRC WHERE TRC.COMPANIA = " + FNSQLFMT(GLO.CIAUSR);
  bool was_read = false;
  QTRC.Free();
  try {
    CiaEstructura();
    TRC.ForEach(statement, AgregarEstructura);
    QTRC.Sort(QTRC.INDICE);  // each engine returns them in an order of its own
    was_read = true;
  } catch (const DatabaseError& error) {
    // Rows added before the failure are dropped, so the queue holds either the whole set or
    // nothing.
    QTRC.Free();
    ThreadErrors().Report(error, {});
  }
  // An empty queue after a successful read also gets this message, yet the result is still true:
  // only a database error makes it false.
  if (QTRC.IsEmpty()) {
    SetClipboard(statement);
    Message("Estructura Administrativa No encontrada " + statement, "Atencion Verifique ", Icon::Exclamation);
  }
  return was_read;
}

void PropagarJerarquia() {
  if (QTRC.INDJERARQUIA != "1") return;
  // The whole condition is built from the parent before any child is read, because SetChild moves
  // the buffer. A parent row with index "DEPTO" and code "10" selects the DTUP rows that have
  // exactly that pair as their parent.
  const std::string statement = "SELECT * FROM DTUP WHERE DTUP.COMPANIA = " + FNSQLFMT(GLO.CIAUSR) +
                                " AND DTUP.INDICEPAPA = " + FNSQLFMT(QTRC.INDICE) +
                                " AND DTUP.CODIGOPAPA = " + FNSQLFMT(QTRC.CODIGO);
  try {
    DTUP.ForEach(statement, SetChild);
  } catch (const DatabaseError& error) {
    SetClipboard(statement);
    ThreadErrors().Report(error, {});
  }
}

void ColaARegistro() {
  // Has to come first: clearing after the copy would wipe the codes just written.
  LimpiarEstructuras();
  QTRC.Inspect(CopiarCodigoEstructura);
}

}  // namespace pravu
