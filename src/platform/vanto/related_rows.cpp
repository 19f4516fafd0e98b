#include "vanto/related_rows.h"

#include <algorithm>
#include <deque>

#include "runtime/text.h"
#include "vanto/columns.h"

namespace pravu {
namespace {

// Keys looked for in one statement. SQLite takes at most 500 parts in a UNION.
constexpr std::size_t kKeysAtOnce = 100;

}  // namespace

// One part of a UNION for each key, numbered so that the database, not this program, tells which row a key finds: it
// compares codes as it does for Table::Find.
std::vector<std::optional<Position>> FindEach(Table& table, const std::vector<std::vector<std::string>>& keys) {
  const SavedBuffer saved(table);
  const std::string columns = Join(ColumnNames(table.Fields()), ", ") + ", " + table.Describe().identity;
  const FieldList& primary = table.PrimaryKey().Fields();
  const FieldList& fields = table.Fields();
  std::vector<std::optional<Position>> found(keys.size());
  for (std::size_t first = 0; first < keys.size(); first += kKeysAtOnce) {
    const std::size_t count = std::min(kKeysAtOnce, keys.size() - first);
    std::vector<std::string> parts;
    storage::Values values;
    for (std::size_t i = first; i < first + count; ++i) {
      table.Clear();
      for (std::size_t k = 0; k < primary.size(); ++k) primary[k].get().SetWhole(keys[i].at(k));
      parts.push_back("SELECT " + std::to_string(i) + ", " + columns + " FROM " + table.Name() + " WHERE " +
                      table.CodeCondition(primary));
      storage::Values code;
      for (const Field& field : primary) code.push_back(ColumnValue(field));
      const storage::Values code_values = CodeValues(primary, code);
      values.insert(values.end(), code_values.begin(), code_values.end());
    }
    for (const storage::Values& row : storage::Execute(Join(parts, " UNION ALL "), values).rows) {
      table.Clear();
      for (std::size_t f = 0; f < fields.size(); ++f) SetFromColumn(fields[f], row[f + 1]);
      found.at(static_cast<std::size_t>(IntegerOf(row[0]))) =
          Position{IntegerOf(row.back()), table.Bytes(), table.Misfits()};
    }
  }
  return found;
}

void RelatedRows::Add(Table& related, std::vector<KeyPart> key, std::function<bool()> applies) {
  relations_.push_back({&related, std::move(key), std::move(applies), {}});
}

void RelatedRows::Read(Table& listed, const std::vector<const Position*>& rows) {
  if (relations_.empty()) return;
  std::deque<SavedBuffer> saved;
  saved.emplace_back(listed);
  for (Relation& relation : relations_) {
    saved.emplace_back(*relation.table);
    relation.rows.clear();
  }
  for (auto relation = relations_.begin(); relation != relations_.end(); ++relation) {
    std::vector<KeyValues> wanted;
    for (const Position* row : rows) {
      listed.Load(*row);
      for (auto earlier = relations_.begin(); earlier != relation; ++earlier) {
        if (earlier->Applies()) earlier->Put(earlier->Wanted());
      }
      if (!relation->Applies()) continue;
      KeyValues values = relation->Wanted();
      if (std::ranges::find(wanted, values) == wanted.end()) wanted.push_back(std::move(values));
    }
    Fetch(*relation, std::move(wanted));
  }
}

void RelatedRows::Load() {
  for (Relation& relation : relations_) {
    if (!relation.Applies()) continue;
    const KeyValues values = relation.Wanted();
    if (!relation.rows.contains(values)) Fetch(relation, {values});
    relation.Put(values);
  }
}

void RelatedRows::Fetch(Relation& relation, std::vector<KeyValues> keys) const {
  if (known_) {
    for (const Relation& other : known_->relations_) {
      if (other.table != relation.table || other.key != relation.key) continue;
      std::erase_if(keys, [&](const KeyValues& values) {
        const auto found = other.rows.find(values);
        if (found == other.rows.end()) return false;
        relation.rows[values] = found->second;
        return true;
      });
    }
  }
  relation.Fetch(keys);
}

// Each value is taken whole, so that a misfit finds no row that merely begins like it.
RelatedRows::KeyValues RelatedRows::Relation::Wanted() const {
  KeyValues values;
  for (const KeyPart& part : key) {
    values.push_back(part.trimmed ? Trim(part.field->AsText()) : part.field->AsText());
  }
  return values;
}

void RelatedRows::Relation::Fetch(const std::vector<KeyValues>& keys) {
  std::vector<std::optional<Position>> found = FindEach(*table, keys);
  for (std::size_t i = 0; i < keys.size(); ++i) rows[keys[i]] = std::move(found[i]);
}

// As Table::Find leaves the buffer.
void RelatedRows::Relation::Put(const KeyValues& values) {
  if (const std::optional<Position>& row = rows.at(values)) return table->Load(*row);
  table->Clear();
  table->Restore({table->Bytes(), {}, std::nullopt});
}

}  // namespace pravu
