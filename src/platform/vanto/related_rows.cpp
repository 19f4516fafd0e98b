/*
 * Finds the rows of other tables that go beside the rows of a list, asking for many keys in few
 * statements. Read gathers the keys of all the given rows, takes what companions or a consulted
 * parent already found, and asks the database for the rest; Load then puts the matching rows into
 * their buffers. Results are kept by key value, with an unset entry for a key that has no row. Key
 * values are read out of the table buffers, so what those hold at each step, and the order in
 * which relations were added, decide what is looked for.
 */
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
  const std::string where = " WHERE " + table.CodeCondition(primary);
  std::vector<storage::Statement> statements;
  for (std::size_t first = 0; first < keys.size(); first += kKeysAtOnce) {
    const std::size_t count = std::min(kKeysAtOnce, keys.size() - first);
    std::vector<std::string> parts;
    storage::Values values;
    for (std::size_t i = first; i < first + count; ++i) {
      table.Clear();
      // The key goes through the table's own fields, so that CodeValues gives it in the form its
      // columns are compared in. A key with fewer values than the primary key throws here.
      for (std::size_t k = 0; k < primary.size(); ++k) primary[k].get().SetWhole(keys[i].at(k));
      // The number runs on across statements: 250 keys make three, numbered 0 to 99, 100 to 199
      // and 200 to 249. FoundEach can thus use it directly as an index.
      parts.push_back("SELECT " + std::to_string(i) + ", " + columns + " FROM " + table.Name() + where);
      const storage::Values code = CodeValues(primary);
      values.insert(values.end(), code.begin(), code.end());
    }
    statements.push_back({Join(parts, " UNION ALL "), std::move(values)});
  }
  return statements;
}

// A row of the table after a first column of any other value, and its identity last.
Position FoundRow(Table& table, const storage::Values& row) {
  const FieldList& fields = table.Fields();
  table.Clear();
  // Column 0 holds the key's number or the listed row's identity, so field f is read from column f
  // + 1.
  for (std::size_t f = 0; f < fields.size(); ++f) SetFromColumn(fields[f], row[f + 1]);
  return {IntegerOf(row.back()), table.Bytes(), table.Misfits()};
}

std::vector<std::optional<Position>> FoundEach(Table& table, std::size_t keys,
                                               std::span<const storage::Result> results) {
  const SavedBuffer saved(table);
  std::vector<std::optional<Position>> found(keys);
  for (const storage::Result& result : results) {
    for (const storage::Values& row : result.rows) {
      // A key that no row answers keeps its unset entry.
      found.at(static_cast<std::size_t>(IntegerOf(row[0]))) = FoundRow(table, row);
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
  // Working out keys overwrites these buffers, so each is saved first. A deque builds its elements
  // in place and does not move them as it grows.
  std::deque<SavedBuffer> saved;
  saved.emplace_back(listed);
  for (Relation& relation : relations_) {
    saved.emplace_back(*relation.table);
    relation.rows.clear();
  }
  for (auto wave = relations_.begin(); wave != relations_.end();) {
    std::vector<Relation*> together{&*wave};
    auto next = std::next(wave);
    // A wave is a run of neighbouring relations. If B does not use A's row but C takes its key
    // from A, then A and B are read in one message and C in the next. The first relation that
    // depends on the wave ends it, even if later ones would not.
    for (; next != relations_.end() && Independent(*next, together); ++next) together.push_back(&*next);
    std::vector<std::vector<KeyValues>> wanted(together.size());
    for (const Position* row : rows) {
      listed.Load(*row);
      for (auto earlier = relations_.begin(); earlier != wave; ++earlier) {
        // Puts the rows of earlier waves beside this listed row, since the keys of this wave may
        // be read from them. Each was stored under these same values when its own wave was read.
        if (earlier->Applies()) earlier->Put(earlier->Wanted());
      }
      for (std::size_t at = 0; at < together.size(); ++at) {
        Relation& relation = *together[at];
        if (!relation.Applies()) continue;
        KeyValues values = relation.Wanted();
        // An offer counts only if the parts of the key from other buffers still hold what they
        // held when the companion ran. An unset offer counts too: it says that there is no related
        // row.
        if (const auto offered = relation.offered.find(row->id);
            offered != relation.offered.end() && relation.Constants(values) == relation.offered_for) {
          relation.rows[values] = offered->second;
        } else if (std::ranges::find(wanted[at], values) == wanted[at].end()) {
          // Lines that share a key ask for it once: twenty lines with three different keys make
          // three parts of one statement.
          wanted[at].push_back(std::move(values));
        }
      }
    }
    std::vector<storage::Statement> statements;
    std::vector<std::size_t> ends;
    for (std::size_t at = 0; at < together.size(); ++at) {
      wanted[at] = Unknown(*together[at], std::move(wanted[at]));
      std::vector<storage::Statement> finding = FindingEach(*together[at]->table, wanted[at]);
      std::ranges::move(finding, std::back_inserter(statements));
      // Marks where each relation's statements stop. With two statements for the first and one for
      // the second, ends is {2, 3}, and the results are cut into [0, 2) and [2, 3). A relation
      // with nothing to ask gets an empty piece.
      ends.push_back(statements.size());
    }
    const std::vector<storage::Result> results = storage::ExecuteEach(statements);
    for (std::size_t at = 0; at < together.size(); ++at) {
      const std::size_t begin = at == 0 ? 0 : ends[at - 1];
      together[at]->Take(wanted[at], std::span(results).subspan(begin, ends[at] - begin));
    }
    wave = next;
  }
  ForgetOffers();
}

void RelatedRows::ForgetOffers() {
  for (Relation& relation : relations_) relation.offered.clear();
}

void RelatedRows::Load() {
  for (Relation& relation : relations_) {
    if (!relation.Applies()) continue;
    const KeyValues values = relation.Wanted();
    // Unlike Read, this leaves the rows in the buffers, so a later relation finds its key in what
    // an earlier one has just put there.
    if (!relation.rows.contains(values)) Fetch(relation, {values});
    relation.Put(values);
  }
}

void RelatedRows::Accompany(View& view, const Table& listed) {
  // Takes the relation added last, so at least one must have been added.
  const std::size_t at = relations_.size() - 1;
  Relation& relation = relations_[at];
  const FieldList& primary = relation.table->PrimaryKey().Fields();
  if (relation.key.size() != primary.size()) return;
  std::vector<bool> constant;
  for (std::size_t part = 0; part < primary.size(); ++part) {
    const KeyPart& key = relation.key[part];
    const Record& owner = key.field->Owner();
    const storage::ColumnType type = ColumnTypeOf(*key.field);
    const bool text = type == storage::ColumnType::Text || type == storage::ColumnType::ExactText;
    // A related row in its buffer may be another line's.
    const bool related = std::ranges::any_of(
        relations_, [&](const Relation& other) { return static_cast<const Record*>(other.table) == &owner; });
    // A companion runs along with the listed rows' own statement, before any related row is known,
    // so a key that needs one cannot use it. The types must agree because the database compares
    // the columns directly; a trimmed key is accepted only for text.
    if (related || type != ColumnTypeOf(primary[part]) ||
        !(text || (type == storage::ColumnType::Integer && !key.trimmed))) {
      return;
    }
    constant.push_back(&owner != static_cast<const Record*>(&listed));
  }
  // Set only once every part has passed, so that a refused relation keeps it empty.
  relation.constant = std::move(constant);
  // The callbacks hold an index, not a reference, because a later Add may move the relations in
  // memory. They also hold this object, which must stay in place while the view can call them.
  view.Accompany({[this, at](const storage::Statement& read) -> std::optional<storage::Statement> {
                    if (!relations_[at].Applies()) return std::nullopt;
                    return Companion(relations_[at], read);
                  },
                  [this, at](const storage::Result& read, const storage::Result& answer) {
                    Offer(relations_[at], read, answer);
                  }});
}

// The listed rows' fields compare with the key as FindEach compares their values: a blank is '' or 0. A value from
// another buffer is the same for every line, and is compared as FindEach compares it.
storage::Statement RelatedRows::Companion(Relation& relation, const storage::Statement& read) {
  Table& table = *relation.table;
  std::vector<std::string> columns;
  for (const std::string& column : ColumnNames(table.Fields())) columns.push_back("R." + column);
  columns.push_back("R." + table.Describe().identity);
  const FieldList& primary = table.PrimaryKey().Fields();
  const KeyValues wanted = relation.Wanted();
  const KeyValues constants = relation.Constants(wanted);
  // Earlier offers were found with other values in those buffers. While the values stay the same,
  // the offers of several statements add up.
  if (constants != relation.offered_for) relation.offered.clear();
  relation.offered_for = constants;
  // Each part of the code matches as FindEach's do, so that a related row that another tool stored with trailing
  // blanks comes along as FindEach would find it.
  std::vector<std::vector<std::string>> matched;
  storage::Values given(primary.size());
  const SavedBuffer saved(table);
  for (std::size_t part = 0; part < primary.size(); ++part) {
    const KeyPart& key = relation.key[part];
    // Such a part is a single value for the whole statement, so it is bound as a parameter, after
    // passing through the related table's field to take its column's form.
    if (relation.constant[part]) {
      table.Clear();
      primary[part].get().SetWhole(wanted[part]);
      matched.push_back({"?"});
      given[part] = ColumnValue(primary[part]);
      continue;
    }
    const storage::ColumnType type = ColumnTypeOf(*key.field);
    // NULL equals nothing in a join, so without this a listed row with a NULL in its key would
    // miss a related row whose code is blank or 0.
    std::string value =
        "COALESCE(L." + key.field->Name() + ", " + (type == storage::ColumnType::Integer ? "0" : "''") + ")";
    if (key.trimmed) value = "TRIM(" + value + ")";
    matched.push_back({std::move(value)});
  }
  const CodeMatch match = MatchCode(table.CodeColumns(primary, "R."), matched);
  storage::Values values = read.values;
  // The inner statement stands first in the text, so its values must come before those of the
  // join.
  const storage::Values code = ValuesFor(match, given);
  values.insert(values.end(), code.begin(), code.end());
  return {"SELECT L." + std::string(Table::kIdentityColumn) + ", " + Join(columns, ", ") + " FROM (" + read.text +
              ") L JOIN " + table.Name() + " R ON " + match.condition + " WHERE L." + Table::kIdentityColumn +
              " IS NOT NULL",
          std::move(values)};
}

void RelatedRows::Offer(Relation& relation, const storage::Result& read, const storage::Result& answer) {
  const auto identity = std::ranges::find(read.columns, Table::kIdentityColumn);
  if (identity == read.columns.end()) return;
  const auto column = static_cast<std::size_t>(identity - read.columns.begin());
  for (const storage::Values& row : read.rows) {
    // The join answers nothing for a listed row without a related one. Marking every row read as
    // having none, before filling in those found, spares Read from asking for them again.
    if (!std::holds_alternative<std::monostate>(row[column])) relation.offered[IntegerOf(row[column])].reset();
  }
  const SavedBuffer saved(*relation.table);
  for (const storage::Values& row : answer.rows) {
    relation.offered[IntegerOf(row.front())] = FoundRow(*relation.table, row);
  }
}

RelatedRows::KeyValues RelatedRows::Relation::Constants(const KeyValues& values) const {
  KeyValues constants;
  for (std::size_t part = 0; part < constant.size(); ++part) {
    // Without a companion the flags are empty, and so is the answer.
    if (constant[part]) constants.push_back(values[part]);
  }
  return constants;
}

bool RelatedRows::Independent(const Relation& relation, std::span<Relation* const> earlier) {
  // The condition may look at rows of earlier relations, so such a relation can start a wave but
  // never join one.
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
      // The conditions of the two relations need not agree, since rows are stored by key value
      // alone.
      if (other.table != relation.table || other.key != relation.key) continue;
      std::erase_if(keys, [&](const KeyValues& values) {
        const auto found = other.rows.find(values);
        if (found == other.rows.end()) return false;
        // An unset entry is copied as well: the other list has already learnt that there is no
        // such row.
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
  // The keys must be the list, in the same order, that the statements were built from. Each gets
  // an entry, found or not, which is what Put relies on.
  for (std::size_t i = 0; i < keys.size(); ++i) rows[keys[i]] = std::move(found[i]);
}

// As Table::Find leaves the buffer.
void RelatedRows::Relation::Put(const KeyValues& values) {
  // Throws for a key that was never read, so Read or Fetch must come first. For a key without a
  // row the buffer is cleared, or it would go on showing the row of the line before.
  if (const std::optional<Position>& row = rows.at(values)) return table->Load(*row);
  table->Clear();
  table->Restore({table->Bytes(), {}, std::nullopt});
}

}  // namespace pravu
