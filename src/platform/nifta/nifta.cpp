/*
 * Gives payroll code its SQL literals, system variables, structure definitions and the queues
 * filled from them. Several routines work through the shared buffers VSV and DTR: LEERVSV and
 * O_CREARQCL hold a SavedBuffer over theirs, while VERDTR and StructureDefinitions::Find leave the
 * definition in DTR for the caller. A StructureDefinitions reads its rows once into a map, and
 * each later lookup copies one back into DTR.
 */
#include "nifta/nifta.h"

#include <array>
#include <vector>

#include "runtime/text.h"
#include "vanto/dictionary.h"
#include "vanto/globals.h"
#include "vanto/tables/structures.h"
#include "vanto/tables/system.h"

namespace pravu {
namespace {

struct Classification {
  const char* name;
  const char* column;
};

// Those after the first are named as their structure indexes are.
constexpr auto kClassifications = std::to_array<Classification>({
    {"Empleado", "EMPLEADO"},
    {"TipoNomina", "TIPO_NOM"},
    {"ClaseNomina", "CLASE_NOM"},
    {"RelacionLaboral", "REL_LABORAL"},
    {"RelacionSindical", "REL_SINDICAL"},
    {"Area", "AREA"},
    {"Depto", "DPTO"},
    {"Ccosto", "CCOSTO"},
    {"Oficio", "OFICIO"},
    {"Ubicacion", "UBICACION"},
    {"Grupo", "GRUPO"},
    {"Subgrupo", "SUBGRUPO"},
    {"Nivel", "NIVEL"},
    {"Sucursal", "SUC_CIA"},
    {"Seccion", "SECCION"},
    {"ClaseEmpleado", "CLASE_EMP"},
    {"Division", "DIVISION"},
    {"SubDivision", "SUBDIVISION"},
    {"Proyecto", "PROYECTO"},
    {"Producto", "PRODUCTO"},
});

// Leaves in VSV the variable as it is stored, made first where it is missing, or else blank.
void ReadOrCreateVariable(std::string_view name, std::string_view description, std::string_view type,
                          std::string_view value) {
  VSV.Clear();
  VSV.NOMBRE = name;
  VSV.DESCRIPCION = description;
  VSV.TIPO = type;
  VSV.VALOR = value;
  try {
    VSV.FindOrInsert();
  } catch (const DatabaseError&) {
    // This user may not write, or another created it first. Neither keeps it from being read.
    VSV.Find({std::string(name)});
  }
}

}  // namespace

std::string FNSQLFMT(std::string_view value) { return storage::QuoteLiteral(Clip(value)); }

std::string FNSQLFMT(const Field& field) { return FNSQLFMT(field.AsText()); }

std::string LEERVSV(std::string_view name, std::string_view description, std::string_view type,
                    std::string_view default_value) {
  const SavedBuffer saved(VSV);
  ReadOrCreateVariable(name, description, type, default_value);
  // Blank here means that the stored value is blank, or that the variable could be neither made
  // nor found.
  return VSV.VALOR.IsBlank() ? std::string(default_value) : VSV.VALOR.AsText();
}

std::string VERDTR(std::string_view index) {
  DTR.Find({Trim(index)});
  return DTR.INDICE.AsText();
}

void O_BUSCAGR(std::string_view list) {
  // "(0010, 0020)" loses its parentheses and splits into "0010" and " 0020", which is trimmed. An
  // empty item, as in "0010,,0020", is skipped.
  std::string codes = Trim(list);
  if (codes.starts_with('(') && codes.ends_with(')')) codes = codes.substr(1, codes.size() - 2);
  for (const std::string& code : Split(codes, ',')) {
    GLO.QTX.CODIGO = Trim(code);
    if (!GLO.QTX.CODIGO.IsBlank()) GLO.QTX.Add();
  }
}

StructureDefinitions::StructureDefinitions(std::string_view condition) {
  DTR.ForEachWhere(condition, [this] {
    // emplace keeps the first row when two names differ only in case. The misfits are stored
    // beside the bytes because Find hands both back to DTR.
    rows_.emplace(Upper(Trim(DTR.INDICE.AsText())), Row{DTR.Bytes(), DTR.Misfits()});
  });
}

StructureDefinitions StructureDefinitions::Of(const std::vector<std::string>& indexes) {
  std::vector<std::string> literals;
  for (const std::string& index : indexes) literals.push_back(FNSQLFMT(Trim(index)));
  // With no names the condition is false for every row, since an empty IN list is not standard
  // SQL.
  return StructureDefinitions(literals.empty() ? "1 = 0" : "INDICE IN (" + Join(literals, ", ") + ")");
}

std::string StructureDefinitions::Find(std::string_view index) const {
  // Clearing first means that a miss leaves no earlier definition behind.
  DTR.Clear();
  const auto found = rows_.find(Upper(Trim(index)));
  if (found != rows_.end()) DTR.SetBytes(found->second.image, found->second.misfits);
  return DTR.INDICE.AsText();
}

void O_CREARQCL(std::string_view source) {
  const SavedBuffer saved(DTR);
  std::vector<std::string> names;
  for (const Classification& classification : kClassifications) names.emplace_back(classification.name);
  const StructureDefinitions definitions = StructureDefinitions::Of(names);
  ClassificationQueue& QCL = GLO.QCL;
  for (const auto& [name, column] : kClassifications) {
    definitions.Find(name);
    QCL.Clear();
    QCL.CLASIFICA = name;
    QCL.NOMBRECORTO = name;
    // Without a definition DTR is blank, so the name serves as the prompt and IND_CIA becomes 0.
    QCL.NOMBRE = DTR.PROMPT.IsBlank() ? name : DTR.PROMPT.AsText();
    // Source "EMP" and column "AREA" give "EMP.AREA".
    QCL.CAMPO = Clip(source) + "." + column;
    QCL.IND_CIA = DTR.IND_CIA.IsBlank() ? 0 : 1;
    QCL.Add();
  }
}

std::int32_t O_TRAE_IDENT(std::string_view table) {
  const Table* found = FindTable(table);
  // -1 stands both for a table name that is not found and for a table with no inserted number to
  // report.
  return found ? static_cast<std::int32_t>(found->LastInserted().value_or(-1)) : -1;
}

std::string OCHGCAMPO(std::string_view text, std::string_view from, std::string_view to) {
  return Replace(text, from, to);
}

}  // namespace pravu
