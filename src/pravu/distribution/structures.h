#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/record.h"

// What the windows of this folder ask about administrative structures.
namespace pravu {

// The indexes whose codes the row editors look up in DTX or DTS.
inline constexpr std::array<std::string_view, 13> kCodedStructures{
    "Area",          "Depto",    "Ccosto",      "Ubicacion", "Grupo",    "Subgrupo", "Nivel",
    "ClaseEmpleado", "Division", "SubDivision", "Proyecto",  "Sucursal", "Seccion"};

struct Structure {
  std::string index;
  std::string name;  // the one that users see
  bool is_defined = false;
  bool per_company = false;

  // Nothing for a code that does not exist. The company counts only where each has its own codes.
  std::optional<std::string> Describe(const Field& code, const Field& company) const;
  // As Describe for each code, read together.
  std::vector<std::optional<std::string>> DescribeEach(const std::vector<std::string>& codes,
                                                       const Field& company) const;
};

// Indexes and codes are stored in any case: this is how they are compared, and how structure rows hold them.
std::string Capitals(const Field& field);

// These two leave the definition in DTR.
Structure StructureOf(const Field& index);
// An index that the user's company does not use counts as blank.
Structure CompanyStructureOf(const Field& index);

}  // namespace pravu
