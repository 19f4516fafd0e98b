#include "vanto/relations.h"

#include <array>
#include <map>
#include <ranges>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "runtime/text.h"
#include "vanto/columns.h"
#include "vanto/dictionary.h"

namespace pravu {
namespace {

enum class OnDelete { Refuse, Cascade, Keep };

// A child holds its parent's primary key in columns of the same names.
struct Relation {
  const char* parent;
  const char* child;
  OnDelete on_delete;
  // What a refusal calls the children.
  const char* description = "";
  // Whether a child may be written with a blank parent code.
  bool orphans_allowed = true;
};

constexpr auto kRelations = std::to_array<Relation>({
    {"CPT", "CVR", OnDelete::Refuse, "variables"},
    {"CPT", "CCU", OnDelete::Refuse, "cuentas contables", false},
    {"CPT", "CCC", OnDelete::Refuse, "centros de costo", false},
    {"CPT", "HCP", OnDelete::Refuse, "conceptos por horario"},
    {"CPT", "ASCP", OnDelete::Cascade},
    {"CPT", "CPS", OnDelete::Keep},   // they go with their accounting line
    {"CPT", "CPTD", OnDelete::Keep},  // the history outlives the concept
    {"CCU", "CPS", OnDelete::Cascade},
    {"DNOM", "DNOX", OnDelete::Cascade},
    {"CUG", "CUGH", OnDelete::Cascade},
    {"HOR", "HCP", OnDelete::Refuse, "conceptos por horario"},
    {"VEP", "EMV", OnDelete::Refuse, "valores por empleado"},
});

const std::map<std::string, std::string> kParentNouns{
    {"CPT", "el concepto"},   {"CCU", "la línea contable"}, {"DNOM", "la distribución"},
    {"CUG", "la agrupación"}, {"HOR", "el horario"},        {"VEP", "la variable"},
};

auto RelationsOf(const Table& parent) {
  return kRelations |
         std::views::filter([&parent](const Relation& relation) { return parent.Name() == relation.parent; });
}

std::string WhereCode(const Table& parent) {
  return " WHERE " + EachEqualsValue(parent.PrimaryKey().Fields(), " AND ");
}

// A query that answers a row when any child of the relation holds the parent's code.
std::string AnyChild(const Relation& relation, const Table& parent) {
  return "SELECT 1 FROM " + std::string(relation.child) + WhereCode(parent);
}

std::vector<const Relation*> RefusingRelations(const Table& parent) {
  std::vector<const Relation*> refusing;
  for (const Relation& relation : RelationsOf(parent)) {
    if (relation.on_delete == OnDelete::Refuse) refusing.push_back(&relation);
  }
  return refusing;
}

void HoldIfNew(const Relation& relation, const Table& child, std::string_view stored) {
  const Table& parent = *FindTable(relation.parent);
  storage::Values code;
  bool is_new = stored.empty();
  bool is_blank = true;
  for (const Field& key_field : parent.PrimaryKey().Fields()) {
    const Field& link = *child.FindField(key_field.Name());
    code.push_back(ColumnValue(link));
    is_new = is_new || link.Bytes() != link.BytesIn(stored);
    is_blank = is_blank && link.IsBlank();
  }
  if (is_blank && !relation.orphans_allowed) {
    throw DatabaseError(Failure::Rejected, "Falta " + kParentNouns.at(parent.Name()) +
                                               " del registro: sin él no se "
                                               "guarda.");
  }
  if (is_new && !is_blank) HoldParent(parent, code);
}

}  // namespace

void CarryCodeToChildren(const Table& parent, const storage::Values& old_code, const storage::Values& new_code) {
  if (old_code == new_code) return;
  storage::Values values = new_code;
  values.insert(values.end(), old_code.begin(), old_code.end());
  const std::string change = " SET " + EachEqualsValue(parent.PrimaryKey().Fields(), ", ") + WhereCode(parent);
  for (const Relation& relation : RelationsOf(parent)) {
    storage::Execute("UPDATE " + std::string(relation.child) + change, values);
  }
}

void ReleaseChildren(const Table& parent, const storage::Values& code) {
  for (const Relation& relation : RelationsOf(parent)) {
    if (relation.on_delete == OnDelete::Cascade) {
      storage::Execute("DELETE FROM " + std::string(relation.child) + WhereCode(parent), code);
    }
  }
}

SqlCondition Unheld(const Table& parent, const storage::Values& code) {
  SqlCondition unheld;
  for (const Relation* relation : RefusingRelations(parent)) {
    unheld.text += " AND NOT EXISTS (" + AnyChild(*relation, parent) + ")";
    unheld.values.insert(unheld.values.end(), code.begin(), code.end());
  }
  return unheld;
}

// In one statement, since on a network each is a round trip.
void RefuseIfHeld(const Table& parent, const storage::Values& code) {
  const std::vector<const Relation*> refusing = RefusingRelations(parent);
  if (refusing.empty()) return;
  std::vector<std::string> probes;
  storage::Values values;
  for (const Relation* relation : refusing) {
    probes.push_back("(" + AnyChild(*relation, parent) + " LIMIT 1)");
    values.insert(values.end(), code.begin(), code.end());
  }
  const storage::Values found = storage::Execute("SELECT " + Join(probes, ", "), values).rows.at(0);
  std::vector<std::string> holders;
  for (std::size_t i = 0; i < refusing.size(); ++i) {
    if (!std::holds_alternative<std::monostate>(found[i])) {
      holders.push_back(std::string(refusing[i]->description) + " (" + refusing[i]->child + ")");
    }
  }
  if (holders.empty()) return;
  throw DatabaseError(Failure::Restricted,
                      "No se puede borrar el registro porque todavía tiene " + Join(holders, ", ") + ".");
}

void HoldParent(const Table& parent, const storage::Values& code) {
  if (!storage::Execute("SELECT 1 FROM " + parent.Name() + WhereCode(parent) + " FOR UPDATE", code).rows.empty()) {
    return;
  }
  throw DatabaseError(Failure::Changed, "Ya no existe " + kParentNouns.at(parent.Name()) + " " +
                                            storage::TextOf(code.back()) + ". Otro usuario borró o cambió ese código.");
}

void HoldNewParents(const Table& child, std::string_view stored) {
  for (const Relation& relation : kRelations) {
    if (child.Name() == relation.child) HoldIfNew(relation, child, stored);
  }
}

}  // namespace pravu
