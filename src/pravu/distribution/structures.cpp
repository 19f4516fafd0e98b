/*
 * Tells how an administrative index is defined and what its codes are called. The definition is
 * read into the DTR buffer and copied into a Structure, which then finds descriptions in DTX where
 * each company has its own codes, or in DTS where they are shared. A single description is read
 * through the same path as a list of them.
 */
#include "distribution/structures.h"

#include "nifta/nifta.h"
#include "runtime/text.h"
#include "vanto/globals.h"
#include "vanto/related_rows.h"
#include "vanto/tables/structures.h"

namespace pravu {

std::optional<std::string> Structure::Describe(const Field& code, const Field& company) const {
  return DescribeEach({code.AsText()}, company).front();
}

std::vector<std::optional<std::string>> Structure::DescribeEach(const std::vector<std::string>& codes,
                                                                const Field& company) const {
  Table& table = per_company ? static_cast<Table&>(DTX) : DTS;
  const Text& description = per_company ? DTX.DESCRIPCION : DTS.DESCRIPCION;
  std::vector<std::vector<std::string>> keys;
  for (const std::string& code : codes) {
    keys.push_back(per_company ? std::vector{index, company.AsText(), code} : std::vector{index, code});
  }
  // Each Load below overwrites the table's buffer, which the caller may be using; this restores it
  // on leaving.
  const SavedBuffer saved(table);
  std::vector<std::optional<std::string>> descriptions;
  // There is one result for each key, in the order of the codes, and a missing row still adds an
  // empty entry. Describe relies on this when it takes the first.
  for (const std::optional<Position>& row : FindEach(table, keys)) {
    if (row) table.Load(*row);
    descriptions.push_back(row ? std::optional(description.AsText()) : std::nullopt);
  }
  return descriptions;
}

std::string Capitals(const Field& field) { return Upper(Trim(field.AsText())); }

Structure StructureOf(const Field& index) {
  // Must run before the return statement, which reads the name and the company flag from the DTR
  // buffer that this call fills.
  const bool is_defined = !VERDTR(index.AsText()).empty();
  return {Trim(index.AsText()), DTR.PROMPT.AsText(), is_defined, DTR.IND_CIA != 0};
}

Structure CompanyStructureOf(const Field& index) {
  TRC.Find({GLO.CIAUSR.AsText(), index.AsText()});
  return StructureOf(TRC.INDICE);
}

}  // namespace pravu
