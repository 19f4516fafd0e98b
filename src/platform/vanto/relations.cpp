#include "vanto/relations.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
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

// What a new child, or one moved to another parent, asks of the parent.
enum class Holding {
  Required,   // it names an existing parent
  Optional,   // it names an existing parent, or none
  ByAnother,  // another parent of the child holds this one and gives the child its code
};

// A child holds its parent's primary key in columns of the same names.
struct Relation {
  const char* parent;
  const char* child;
  OnDelete on_delete;
  // What a refusal calls the children.
  const char* description = "";
  Holding holding = Holding::Required;
  // The child's columns that copy the parent's columns of the same names.
  std::array<const char*, 2> copied{};
  // How a refusal names a parent that went, by the child's columns in braces, where the parent's own code is a number
  // that the clerk never sees.
  const char* gone = "";
};

constexpr auto kRelations = std::to_array<Relation>({
    {"CPT", "CVR", OnDelete::Refuse, "variables"},
    {"CPT", "CCU", OnDelete::Refuse, "cuentas contables"},
    {"CPT", "CCC", OnDelete::Refuse, "centros de costo"},
    {"CPT", "HCP", OnDelete::Refuse, "conceptos por horario", Holding::Optional},
    {"CPT", "ASCP", OnDelete::Cascade},
    // They go with their accounting line, which holds the concept while one is added.
    {"CPT", "CPS", OnDelete::Keep, "", Holding::ByAnother},
    {"CPT", "CPTD", OnDelete::Keep},  // the history outlives the concept
    {"CCU",
     "CPS",
     OnDelete::Cascade,
     "",
     Holding::Required,
     {"CONCEPTO", "CUENTA"},
     "Ya no existe la línea contable del concepto {CONCEPTO} con la cuenta {CUENTA}: otro usuario la borró."},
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

// The parent's code matches as fixed-width codes do, so that a code that another tool stored with trailing blanks is
// found as the list shows it. It takes CodeValuesOf(parent, code).
std::string WhereCode(const Table& parent) { return " WHERE " + parent.CodeCondition(parent.PrimaryKey().Fields()); }

storage::Values CodeValuesOf(const Table& parent, const storage::Values& code) {
  return CodeValues(parent.PrimaryKey().Fields(), code);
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

std::string GoneParent(const Table& parent, const storage::Values& code) {
  return "Ya no existe " + kParentNouns.at(parent.Name()) + " " + storage::TextOf(code.back()) +
         ". Otro usuario borró o cambió ese código.";
}

std::vector<std::string_view> CopiedColumns(const Relation& relation) {
  std::vector<std::string_view> copied;
  for (const char* column : relation.copied) {
    if (column) copied.emplace_back(column);
  }
  return copied;
}

// As the clerk knows the parent: by what the child copies of it, where the relation says how.
std::string GoneParent(const Relation& relation, const Table& child, const storage::Values& code) {
  std::string text = relation.gone;
  if (text.empty()) return GoneParent(*FindTable(relation.parent), code);
  for (const std::string_view column : CopiedColumns(relation)) {
    text = Replace(text, "{" + std::string(column) + "}", Trim(child.FindField(column)->AsText()));
  }
  return text;
}

storage::Values CodeOf(const Relation& relation, const Table& child) {
  storage::Values code;
  for (const Field& key_field : FindTable(relation.parent)->PrimaryKey().Fields()) {
    code.push_back(ColumnValue(*child.FindField(key_field.Name())));
  }
  return code;
}

// Whether the child names no parent: its key's last field, which the others only qualify (as a company does), is
// blank.
bool NamesNone(const Relation& relation, const Table& child) {
  return child.FindField(FindTable(relation.parent)->PrimaryKey().Fields().back().get().Name())->IsBlank();
}

bool IsLinkChanged(const Relation& relation, const Table& child, std::string_view stored) {
  return std::ranges::any_of(FindTable(relation.parent)->PrimaryKey().Fields(), [&](const Field& key_field) {
    const Field& link = *child.FindField(key_field.Name());
    return link.Bytes() != link.BytesIn(stored);
  });
}

// Locks the parent's row and answers the columns asked for, or nothing when the row is gone.
std::optional<storage::Values> LockParent(const Table& parent, const storage::Values& code,
                                          const std::vector<std::string_view>& columns = {}) {
  std::string selected = "1";
  for (const std::string_view column : columns) selected += ", " + std::string(column);
  storage::Result result = storage::Execute(
      "SELECT " + selected + " FROM " + parent.Name() + WhereCode(parent) + " FOR UPDATE", CodeValuesOf(parent, code));
  if (result.rows.empty()) return std::nullopt;
  return std::move(result.rows.front());
}

void HoldIfNew(const Relation& relation, Table& child, std::string_view stored) {
  if (relation.holding == Holding::ByAnother) return;
  const Table& parent = *FindTable(relation.parent);
  if (NamesNone(relation, child)) {
    if (relation.holding == Holding::Optional) return;
    const std::string& noun = kParentNouns.at(parent.Name());
    throw DatabaseError(Failure::Rejected, "Falta " + noun + " del registro: sin " +
                                               (noun.starts_with("la ") ? "ella" : "él") + " no se guarda.");
  }
  if (!stored.empty() && !IsLinkChanged(relation, child, stored)) return;
  const std::vector<std::string_view> copied = CopiedColumns(relation);
  // What the child copies is the parent's as it stands now, which the lock keeps until the child is written.
  const storage::Values code = CodeOf(relation, child);
  const std::optional<storage::Values> values = LockParent(parent, code, copied);
  if (!values) throw DatabaseError(Failure::Changed, GoneParent(relation, child, code));
  for (std::size_t i = 0; i < copied.size(); ++i) SetFromColumn(*child.FindField(copied[i]), (*values)[i + 1]);
}

}  // namespace

void CarryCodeToChildren(const Table& parent, const storage::Values& old_code, const storage::Values& new_code) {
  if (old_code == new_code) return;
  storage::Values values = new_code;
  const storage::Values old_values = CodeValuesOf(parent, old_code);
  values.insert(values.end(), old_values.begin(), old_values.end());
  const std::string change = " SET " + EachEqualsValue(parent.PrimaryKey().Fields(), ", ") + WhereCode(parent);
  for (const Relation& relation : RelationsOf(parent)) {
    storage::Execute("UPDATE " + std::string(relation.child) + change, values);
  }
}

void ReleaseChildren(const Table& parent, const storage::Values& code) {
  for (const Relation& relation : RelationsOf(parent)) {
    if (relation.on_delete == OnDelete::Cascade) {
      storage::ExecuteLater("DELETE FROM " + std::string(relation.child) + WhereCode(parent),
                            CodeValuesOf(parent, code));
    }
  }
}

// In one statement, since on a network each is a round trip.
std::optional<storage::Statement> HoldersQuestion(const Table& parent, const storage::Values& code) {
  const std::vector<const Relation*> refusing = RefusingRelations(parent);
  if (refusing.empty()) return std::nullopt;
  std::vector<std::string> probes;
  storage::Values values;
  const storage::Values each = CodeValuesOf(parent, code);
  for (const Relation* relation : refusing) {
    probes.push_back("(" + AnyChild(*relation, parent) + " LIMIT 1)");
    values.insert(values.end(), each.begin(), each.end());
  }
  return storage::Statement{"SELECT " + Join(probes, ", "), values};
}

storage::Statement NoHolders(const Table& parent, const storage::Values& code) {
  std::vector<std::string> conditions{"1 = 1"};
  storage::Values values;
  const storage::Values each = CodeValuesOf(parent, code);
  for (const Relation* relation : RefusingRelations(parent)) {
    conditions.push_back("NOT EXISTS (" + AnyChild(*relation, parent) + ")");
    values.insert(values.end(), each.begin(), each.end());
  }
  return {Join(conditions, " AND "), values};
}

void RefuseHolders(const Table& parent, const storage::Result& answer) {
  const std::vector<const Relation*> refusing = RefusingRelations(parent);
  const storage::Values& found = answer.rows.at(0);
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
  if (!LockParent(parent, code)) throw DatabaseError(Failure::Changed, GoneParent(parent, code));
}

storage::Statement HoldingParent(const Table& parent, const storage::Values& code) {
  return {"SELECT 1 FROM " + parent.Name() + WhereCode(parent) + " FOR UPDATE", CodeValuesOf(parent, code)};
}

void HeldParent(const Table& parent, const storage::Values& code, const storage::Result& held) {
  if (held.rows.empty()) throw DatabaseError(Failure::Changed, GoneParent(parent, code));
}

void HoldNewParents(Table& child, std::string_view stored) {
  for (const Relation& relation : kRelations) {
    if (child.Name() == relation.child) HoldIfNew(relation, child, stored);
  }
}

void RefuseIfParentGone(const Table& child) {
  for (const Relation& relation : kRelations) {
    if (child.Name() != relation.child || relation.holding == Holding::ByAnother) continue;
    const Table& parent = *FindTable(relation.parent);
    if (NamesNone(relation, child)) continue;
    const storage::Values code = CodeOf(relation, child);
    if (storage::Execute("SELECT 1 FROM " + parent.Name() + WhereCode(parent), CodeValuesOf(parent, code))
            .rows.empty()) {
      throw DatabaseError(Failure::Changed, GoneParent(relation, child, code));
    }
  }
}

void ReadParents(const Table& child) {
  for (const Relation& relation : kRelations) {
    if (child.Name() != relation.child || NamesNone(relation, child)) continue;
    Table& parent = *FindTable(relation.parent);
    std::vector<std::string> code;
    for (const Field& key_field : parent.PrimaryKey().Fields()) {
      code.push_back(child.FindField(key_field.Name())->AsText());
    }
    const Table::State kept = parent.Save();
    if (!parent.Find(code)) parent.Restore(kept);
  }
}

}  // namespace pravu
