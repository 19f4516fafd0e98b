#include "vanto/related_rows.h"

#include <algorithm>
#include <deque>
#include <iterator>
#include <span>

#include "runtime/text.h"
#include "vanto/columns.h"

namespace pravu {
namespace {

// Keys looked for in one statement. SQLite takes at most 500 parts in a UNION.
constexpr std::size_t kKeysAtOnce = 100;

// One part of a UNION for each key, numbered so that the database, not this program, tells which row a key finds: it
// compares codes as it does for Table::Find.
std::vector<storage::Statement> FindingEach(Table& table, const std::vector<std::vector<std::string>>& keys) {
  const SavedBuffer saved(table);
  const std::string columns = Join(ColumnNames(table.Fields()), ", ") + ", " + table.Describe().identity;
  const FieldList& primary = table.PrimaryKey().Fields();
  std::vector<storage::Statement> statements;
  for (std::size_t first = 0; first < keys.size(); first += kKeysAtOnce) {
    const std::size_t count = std::min(kKeysAtOnce, keys.size() - first);
    std::vector<std::string> parts;
    storage::Values values;
    for (std::size_t i = first; i < first + count; ++i) {
      table.Clear();
      for (std::size_t k = 0; k < primary.size(); ++k) primary[k].get().SetWhole(keys[i].at(k));
      parts.push_back("SELECT " + std::to_string(i) + ", " + columns + " FROM " + table.Name() + " WHERE " +
                      EachEqualsValue(primary, " AND "));
      for (const Field& field : primary) values.push_back(ColumnValue(field));
    }
    statements.push_back({Join(parts, " UNION ALL "), std::move(values)});
  }
  return statements;
}

std::vector<std::optional<Position>> FoundEach(Table& table, std::size_t keys,
                                               std::span<const storage::Result> results) {
  const SavedBuffer saved(table);
  const FieldList& fields = table.Fields();
  std::vector<std::optional<Position>> found(keys);
  for (const storage::Result& result : results) {
    for (const storage::Values& row : result.rows) {
      table.Clear();
      for (std::size_t f = 0; f < fields.size(); ++f) SetFromColumn(fields[f], row[f + 1]);
      found.at(static_cast<std::size_t>(IntegerOf(row[0]))) =
          Position{IntegerOf(row.back()), table.Bytes(), table.Misfits()};
    }
  }
  return found;
}

}  // namespace

std::vector<std::optional<Position>> FindEach(Table& table, const std::vector<std::vector<std::string>>& keys) {
  const std::vector<storage::Statement> statements = FindingEach(table, keys);
  return FoundEach(table, keys.size(), storage::ExecuteEach(statements));
}

void RelatedRows::Add(Table& related, std::vector<KeyPart> key, std::function<bool()> applies) {
  relations_.push_back({&related, std::move(key), std::move(applies), {}});
}

// Relations whose keys do not hang on each other's rows are read together, in one message.
void RelatedRows::Read(Table& listed, const std::vector<const Position*>& rows) {
  if (relations_.empty()) return;
  std::deque<SavedBuffer> saved;
  saved.emplace_back(listed);
  for (Relation& relation : relations_) {
    saved.emplace_back(*relation.table);
    relation.rows.clear();
  }
  for (auto wave = relations_.begin(); wave != relations_.end();) {
    std::vector<Relation*> together{&*wave};
    auto next = std::next(wave);
    for (; next != relations_.end() && Independent(*next, together); ++next) together.push_back(&*next);
    std::vector<std::vector<KeyValues>> wanted(together.size());
    for (const Position* row : rows) {
      listed.Load(*row);
      for (auto earlier = relations_.begin(); earlier != wave; ++earlier) {
        if (earlier->Applies()) earlier->Put(earlier->Wanted());
      }
      for (std::size_t at = 0; at < together.size(); ++at) {
        if (!together[at]->Applies()) continue;
        KeyValues values = together[at]->Wanted();
        if (std::ranges::find(wanted[at], values) == wanted[at].end()) wanted[at].push_back(std::move(values));
      }
    }
    std::vector<storage::Statement> statements;
    std::vector<std::size_t> ends;
    for (std::size_t at = 0; at < together.size(); ++at) {
      wanted[at] = Unknown(*together[at], std::move(wanted[at]));
      std::vector<storage::Statement> finding = FindingEach(*together[at]->table, wanted[at]);
      std::ranges::move(finding, std::back_inserter(statements));
      ends.push_back(statements.size());
    }
    const std::vector<storage::Result> results = storage::ExecuteEach(statements);
    for (std::size_t at = 0; at < together.size(); ++at) {
      const std::size_t begin = at == 0 ? 0 : ends[at - 1];
      together[at]->Take(wanted[at], std::span(results).subspan(begin, ends[at] - begin));
    }
    wave = next;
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

bool RelatedRows::Independent(const Relation& relation, std::span<Relation* const> earlier) {
  if (relation.applies) return false;
  return std::ranges::none_of(relation.key, [&](const KeyPart& part) {
    return std::ranges::any_of(earlier, [&](const Relation* other) {
      return &part.field->Owner() == static_cast<const Record*>(other->table);
    });
  });
}

void RelatedRows::Fetch(Relation& relation, std::vector<KeyValues> keys) const {
  keys = Unknown(relation, std::move(keys));
  relation.Take(keys, storage::ExecuteEach(FindingEach(*relation.table, keys)));
}

std::vector<RelatedRows::KeyValues> RelatedRows::Unknown(Relation& relation, std::vector<KeyValues> keys) const {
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
  return keys;
}

// Each value is taken whole, so that a misfit finds no row that merely begins like it.
RelatedRows::KeyValues RelatedRows::Relation::Wanted() const {
  KeyValues values;
  for (const KeyPart& part : key) {
    values.push_back(part.trimmed ? Trim(part.field->AsText()) : part.field->AsText());
  }
  return values;
}

void RelatedRows::Relation::Take(const std::vector<KeyValues>& keys, std::span<const storage::Result> results) {
  std::vector<std::optional<Position>> found = FoundEach(*table, keys.size(), results);
  for (std::size_t i = 0; i < keys.size(); ++i) rows[keys[i]] = std::move(found[i]);
}

// As Table::Find leaves the buffer.
void RelatedRows::Relation::Put(const KeyValues& values) {
  if (const std::optional<Position>& row = rows.at(values)) return table->Load(*row);
  table->Clear();
  table->Restore({table->Bytes(), {}, std::nullopt});
}

}  // namespace pravu
