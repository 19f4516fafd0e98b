#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "vanto/table.h"
#include "vanto/view.h"

namespace pravu {

// A part of a related row's key: a field's value, whole, or without the blanks around it for a code that other tools
// may have stored with leading blanks.
struct KeyPart {
  KeyPart(const Field& field) : field(&field) {}
  const Field* field;
  bool trimmed = false;
  bool operator==(const KeyPart&) const = default;
};
inline KeyPart TrimmedCode(const Field& field) {
  KeyPart part(field);
  part.trimmed = true;
  return part;
}

// The rows of `table` whose primary keys have these values, each taken whole, as Table::Find would read them, in one
// statement for many keys; unset where there is none. The buffer is left as it was.
std::vector<std::optional<Position>> FindEach(Table& table, const std::vector<std::vector<std::string>>& keys);

// The rows of other tables that a list shows beside each of its own: for a row, the row of a related table whose
// primary key has the values of some fields, as Table::Find would read it. Those of many rows are read together, one
// statement for each related table, so that a screenful costs the same however many lines it has.
class RelatedRows {
 public:
  // `key` gives the values of `related`'s primary key, from the list's row or from any other buffer, each taken whole
  // unless it is a TrimmedCode. Where `applies` answers false, `related` is left as it is. A relation may use the rows
  // of those added before it.
  void Add(Table& related, std::vector<KeyPart> key, std::function<bool()> applies);

  // Where the key of the relation added last is made of fields of `listed` alone, each of the type of its part of the
  // related table's key: has each statement of `view` that reads rows, while the relation applies, bring in the same
  // message the related rows of those it reads, for the next Read.
  void Accompany(View& view, const Table& listed);

  // Takes from `known`, such as a parent list's, the rows that it has read already for the same table and key, instead
  // of reading them again. It must outlive this.
  void Consult(const RelatedRows& known) { known_ = &known; }

  // Reads afresh the related rows of these rows of `listed`, and forgets any others.
  void Read(Table& listed, const std::vector<const Position*>& rows);
  // Forgets what the companions brought, which may be out of date by the time of the next Read.
  void ForgetOffers();
  // Puts into their buffers the related rows of what the buffers hold now. One that was not read is read now.
  void Load();

 private:
  using KeyValues = std::vector<std::string>;

  struct Relation {
    Table* table;
    std::vector<KeyPart> key;
    std::function<bool()> applies;
    // Unset where there is no such row.
    std::map<KeyValues, std::optional<Position>> rows;
    // By the identity of a row of the listed table, what its companion found, until the next Read, and the values
    // that the parts of the key from other buffers had then.
    std::map<std::int64_t, std::optional<Position>> offered;
    KeyValues offered_for;
    // For each part of the key, whether it comes from a buffer other than the listed table's; empty without a
    // companion.
    std::vector<bool> constant;

    bool Applies() const { return !applies || applies(); }
    KeyValues Wanted() const;
    // Those of `values` that come from other buffers.
    KeyValues Constants(const KeyValues& values) const;
    // What the statements that FindEach would send for these keys answered.
    void Take(const std::vector<KeyValues>& keys, std::span<const storage::Result> results);
    void Put(const KeyValues& values);
  };

  // The statement that finds the related rows of those that `read` reads, and what it found.
  static storage::Statement Companion(Relation& relation, const storage::Statement& read);
  static void Offer(Relation& relation, const storage::Result& read, const storage::Result& answer);
  // Whether the relation's key may be worked out before the rows of `earlier` are known.
  static bool Independent(const Relation& relation, std::span<Relation* const> earlier);
  // Reads the rows of those keys that `known_` has not read.
  void Fetch(Relation& relation, std::vector<KeyValues> keys) const;
  // Takes from `known_` the rows of those keys that it has, and answers the others.
  std::vector<KeyValues> Unknown(Relation& relation, std::vector<KeyValues> keys) const;

  std::vector<Relation> relations_;
  const RelatedRows* known_ = nullptr;
};

}  // namespace pravu
