/*
 * States which table holds the key of which other, and asks the database for children whose parent
 * is missing.
 */
#include "families.h"

#include "runtime/text.h"
#include "vanto/columns.h"
#include "vanto/dictionary.h"

namespace pravu {

const std::vector<Family>& Families() {
  static const std::vector<Family> families{
      {"CPT", "CVR"},
      {"CPT", "CCU"},
      {"CPT", "CCC"},
      {"CPT", "ASCP"},
      {"CPT", "CPS"},
      {"CCU", "CPS"},
      {"DNOM", "DNOX"},
      {"CUG", "CUGH"},
      {"HOR", "HCP"},
      {"VEP", "EMV"},
      {"CPT", "HCP", "CONCEPTO <> ''"},  // a rule need not name a concept
      {"CPT", "CPTD", "1 = 0"},          // the history outlives the concept
  };
  return families;
}

std::vector<std::string> Orphans() {
  std::vector<std::string> orphans;
  for (const auto& [parent, child, bound] : Families()) {
    const std::string code = Join(ColumnNames(FindTable(parent)->PrimaryKey().Fields()), ", ");
    // For CPT and CVR this takes the CONCEPTO values of CVR less those of CPT. EXCEPT also drops
    // repeats, so a missing parent is told once for each child table. A bound of 1 = 0 selects no
    // child at all.
    const std::string query =
        "SELECT " + code + " FROM " + child + " WHERE " + bound + " EXCEPT SELECT " + code + " FROM " + parent;
    for (const storage::Values& row : storage::Execute(query).rows) {
      // Only the last key column is told: a stray CUGH row of 01, G1 reads "CUGH G1".
      orphans.push_back(child + " " + storage::TextOf(row.back()));
    }
  }
  return orphans;
}

}  // namespace pravu
