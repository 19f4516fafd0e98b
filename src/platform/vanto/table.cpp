/*
 * Moves rows between a table's in-memory buffer and the database, with SQL built from the table's
 * own fields and keys. Reading a whole row fills the buffer and records in position_ the row's
 * identity, bytes and misfits. Update and Delete need that position: they lock the row by its
 * identity and go on where it still equals what was read, else fail with Failure::Changed. Bulk
 * inserts pass image after image through the same buffer, which a SavedBuffer guards meanwhile. A
 * changed primary key is carried to the dependent rows in Update's transaction, and Delete first
 * asks whether dependent rows forbid it.
 */
#include "vanto/table.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <optional>
#include <span>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>

#include "runtime/code_page.h"
#include "runtime/text.h"
#include "vanto/columns.h"
#include "vanto/dictionary.h"
#include "vanto/relations.h"
#include "windows/names.h"

namespace pravu {
namespace {

// The identity column of the tables that have no Serial field.
constexpr const char* kHiddenIdentity = Table::kIdentityColumn;

// On an office's server each statement is a round trip, so an insert carries as many rows as the embedded database
// takes values in one statement.
constexpr std::size_t kValuesPerInsert = 32'000;

// Repeat("?", 3) gives "?, ?, ?", and nesting it gives the row lists of a VALUES clause.
std::string Repeat(const std::string& text, std::size_t count) { return Join(std::vector(count, text), ", "); }

// Fields are told apart by address, not by name. A null `unwanted` removes nothing, so callers
// pass serial_ without asking whether the table has one.
FieldList Without(FieldList fields, const Field* unwanted) {
  std::erase_if(fields, [unwanted](const Field& field) { return &field == unwanted; });
  return fields;
}

bool IsAmong(const FieldList& fields, const Field& wanted) {
  return std::ranges::any_of(fields, [&](const Field& field) { return &field == &wanted; });
}

// The length of `names` when it is not among them.
std::size_t IndexOf(const std::string& name, const std::vector<std::string>& names) {
  return static_cast<std::size_t>(std::ranges::find(names, name) - names.begin());
}

// How many images, from the first, have primary keys that differ in more than case.
std::size_t CountUntilKeyRepeats(Table& table, std::span<const Image> images) {
  // Each image has to go into the table's buffer for its key fields to be read as text.
  const SavedBuffer saved(table);
  std::unordered_set<std::string> keys;
  for (const Image& image : images) {
    table.SetBytes(image);
    std::string key;
    // The line break after each field keeps the keys ("A", "BC") and ("AB", "C") apart.
    for (const Field& field : table.PrimaryKey().Fields()) key += field.AsText() + '\n';
    // For the codes A, B, a this stops at the third and the answer is 2. The first image is always
    // counted, so a caller that advances by the answer makes progress on any list that is not
    // empty.
    if (!keys.insert(Upper(key)).second) break;
  }
  return keys.size();
}

// Its bytes and, where it was a misfit, its whole value are as they were read. A misfit that the user replaced by what
// the image held all along was changed too.
bool IsAsRead(const Field& field, const Position& as_read) {
  if (field.Bytes() != field.BytesIn(as_read.image)) return false;
  const auto read = as_read.misfits.find(field.Offset());
  const auto now = field.Owner().Misfits().find(field.Offset());
  const bool was_misfit = read != as_read.misfits.end();
  const bool is_misfit = now != field.Owner().Misfits().end();
  // The iterators are dereferenced only when both are misfits, so neither is the end of its map.
  return was_misfit == is_misfit && (!was_misfit || read->second == now->second);
}

}  // namespace

std::string MisfitRefusal(const Field& field, const Window* shown_in) {
  const Table* table = FindTable(field.Owner().Name());
  // The address is compared first, so `table` is dereferenced only when it is the field's own
  // owner.
  const bool is_code =
      table == &field.Owner() && std::ranges::any_of(table->Keys(), [&field](const Table::Key* key) {
        return std::ranges::any_of(key->Fields(), [&field](const Field& each) { return &each == &field; });
      });
  const std::string whole = field.AsText();
  const std::string name = shown_in ? ShownName(*shown_in, field) : field.Name();
  if (!field.IsText()) return "El número guardado " + whole + " no cabe en " + name + ".";
  const std::string stored = std::string(is_code ? "El código" : "El texto") + " guardado \"" + whole + "\" ";
  // Asked before the length, so a text that is both too long and outside the code page is refused
  // for its characters.
  if (!FitsCodePage(whole)) return stored + "tiene caracteres que " + name + " no admite.";
  return stored + "es más largo de lo que admite " + name + " (" + std::to_string(field.Width()) + " caracteres).";
}

// The table keeps a pointer to the key, so the key must stay at its address for as long as the
// table is used. It must also exist before the table's first Sql(), which builds one statement per
// key known by then.
Table::Key::Key(Table& table, std::string name, FieldList fields, Kind kind)
    : name_(std::move(name)), fields_(std::move(fields)), kind_(kind) {
  table.keys_.push_back(this);
}

Table::Table(std::string name, Columns columns) : Record(std::move(name)), columns_(columns) {}

Table::Table(std::string name, IfLost if_lost)
    : Record(std::move(name)), columns_(Columns::ByName), if_lost_(if_lost) {}

// Throws for a table without a primary key. Code that may meet such a table, such as
// PrimaryValues, looks for one before calling this.
const Table::Key& Table::PrimaryKey() const {
  const auto key = std::ranges::find_if(keys_, &Key::IsPrimary);
  if (key == keys_.end()) throw std::logic_error(Name() + " has no primary key");
  return **key;
}

storage::TableSchema Table::Describe() const {
  storage::TableSchema schema{.name = Name(), .identity = Identity(), .if_lost = if_lost_};
  // The serial field is described as the identity, so it is not listed again as a column.
  for (const Field& field : Without(Fields(), serial_)) {
    const Traits traits = traits_.contains(&field) ? traits_.at(&field) : Traits{};
    schema.columns.push_back(
        {field.Name(), traits.exact ? storage::ColumnType::ExactText : ColumnTypeOf(field), traits.default_value});
  }
  for (const Key* key : keys_) {
    const FieldList fields = Without(key->Fields(), serial_);
    // A key made of the serial field alone has nothing left here and gets no index of its own.
    if (!fields.empty()) schema.indexes.push_back({key->Name(), ColumnNames(fields), key->IsPrimary()});
  }
  return schema;
}

// Passes one placeholder for each field, so whoever runs the condition binds the codes in the
// order of `fields`.
std::string Table::CodeCondition(const FieldList& fields) const {
  return MatchCode(CodeColumns(fields), std::vector<std::vector<std::string>>(fields.size(), {"?"})).condition;
}

std::vector<CodeColumn> Table::CodeColumns(const FieldList& fields, std::string_view prefix) const {
  std::vector<CodeColumn> columns;
  for (const Field& field : fields) {
    const bool exact = traits_.contains(&field) && traits_.at(&field).exact;
    columns.push_back({std::string(prefix) + field.Name(), field.IsText(), !exact});
  }
  return columns;
}

// Searches by what the key's fields hold in the buffer now. Without a match, the buffer and
// position_ stay as they were.
bool Table::Fetch(const Key& key) {
  return TakeFirst(storage::Execute(Sql().by_key.at(&key), CodeValues(key.Fields())));
}

// A miss leaves a blank buffer and no position, so a caller that needs the former row must save it
// first, as ReadParents does. Giving fewer values than the key has fields searches with the rest
// blank.
bool Table::Find(const std::vector<std::string>& values) {
  const Key& key = PrimaryKey();
  Clear();
  position_.reset();
  for (std::size_t i = 0; i < values.size(); ++i) key.Fields().at(i).get().SetWhole(values[i]);
  if (Fetch(key)) return true;
  Clear();
  return false;
}

// Goes by identity, so it finds the row even after its code was changed. It answers false, and
// keeps the buffer, when there is no position or the row is gone.
bool Table::Refetch() { return position_ && TakeFirst(storage::Execute(Sql().by_identity, {position_->id})); }

std::int64_t Table::Count() const { return IntegerOf(storage::Execute("SELECT COUNT(*) FROM " + Name()).rows[0][0]); }

void Table::ForEach(std::string_view statement, const std::function<void()>& visit) {
  ForEachIn(storage::Execute(statement), visit);
}

void Table::ForEachIn(const storage::Result& result, const std::function<void()>& visit) {
  Walk(result, result.rows.size(), visit);
}

void Table::ForEachWhere(std::string_view condition, const std::function<void()>& visit) {
  ForEach("SELECT " + Sql().whole_row + " FROM " + Name() + " WHERE " + std::string(condition), visit);
}

bool Table::FetchFirst(std::string_view statement) {
  const storage::Result result = storage::Execute(statement);
  if (result.rows.empty()) return false;
  // The row is already in the buffer when Walk returns, so the visit has nothing to do.
  Walk(result, 1, [] {});
  return true;
}

void Table::Insert() {
  RefuseMisfits(Fields());
  storage::Values values;
  AppendWrittenValues(values);
  // The statement returns the row as the database stored it, so the buffer and position_ show that
  // row, with its new identity, and it can be updated or deleted at once.
  Take(storage::Execute(Sql().insert, values).rows.at(0));
  last_inserted_ = position_->id;
}

// Nothing comes back from a statement sent later, so position_ and last_inserted_ do not learn of
// the new row.
void Table::InsertLater() {
  RefuseMisfits(Fields());
  storage::Values values;
  AppendWrittenValues(values);
  storage::ExecuteLater(InsertStatement(1), values);
}

// Ends with the buffer on the row that holds the key, whether it was there or is new. A row that
// was there replaces what the buffer held in its other fields.
void Table::FindOrInsert() {
  RefuseMisfits(Fields());
  const Key& key = PrimaryKey();
  storage::Values values;
  AppendWrittenValues(values);
  const storage::Values found = CodeValues(key.Fields());
  // One list serves both statements: the insert's values first, then the key's.
  values.insert(values.end(), found.begin(), found.end());
  const std::optional<storage::Result> joined =
      storage::InsertUnlessTaken(Sql().by_key.at(&key), InsertStatement(1), Sql().whole_row, values);
  if (joined && TakeFirst(*joined)) {
    // Rows affected mean that this call inserted the row. One that was merely found leaves
    // last_inserted_ alone.
    if (joined->affected > 0) last_inserted_ = position_->id;
    return;
  }
  // Where the statement saw neither row, another writer took the key after it had begun.
  if (!Fetch(key)) Insert();
}

void Table::InsertAll(const std::vector<Image>& images) {
  storage::Transaction transaction;
  InsertInBatches(images, {});
  transaction.Commit();
}

// The answer holds at each place the number of the image at that place. The numbers are either
// reserved beforehand or matched to the returned rows by content.
std::vector<std::int64_t> Table::InsertAllNumbered(const std::vector<Image>& images) {
  if (!serial_) throw std::logic_error(Name() + " does not number its rows");
  storage::Transaction transaction;
  std::vector<std::int64_t> numbers(images.size());
  // Numbers that no one else can take are given, and need not come back.
  if (const std::optional<std::int64_t> first = transaction.FreeIdentities(Name(), serial_->Name())) {
    // With a first number of 100, three images get 100, 101 and 102.
    std::iota(numbers.begin(), numbers.end(), *first);
    InsertInBatches(images, {}, {}, numbers);
    transaction.Commit();
    return numbers;
  }
  const SavedBuffer saved(*this);
  // A statement's rows come back in no promised order, so each is known by what it holds. By that, the places of the
  // images that hold it, the last first.
  std::unordered_map<std::string, std::vector<std::size_t>> unnumbered;
  // Going backwards leaves the lowest place at the end of each list, where it is taken first:
  // equal images at places 1 and 4 are listed as 4, 1, and the first such row back gets place 1.
  // The test before the decrement also ends the loop at once for no images.
  for (std::size_t i = images.size(); i-- > 0;) {
    SetBytes(images[i]);
    unnumbered[WrittenContent()].push_back(i);
  }
  const auto altered = [this] {
    return DatabaseError(Failure::Rejected, "La base de datos guardó en " + Name() + " otras filas que las enviadas.");
  };
  InsertInBatches(images, " RETURNING " + Sql().whole_row, [&](const storage::Result& result) {
    for (const storage::Values& row : result.rows) {
      Take(row);
      const auto places = unnumbered.find(WrittenContent());
      // A row whose content was not sent, or that comes back more often than it was sent, fails
      // before the commit.
      if (places == unnumbered.end() || places->second.empty()) throw altered();
      numbers[places->second.back()] = position_->id;
      places->second.pop_back();
    }
  });
  // The opposite case: an image is left for which no row came back.
  if (std::ranges::any_of(unnumbered, [](const auto& each) { return !each.second.empty(); })) throw altered();
  transaction.Commit();
  return numbers;
}

void Table::InsertOrUpdateAll(const std::vector<Image>& images) {
  std::vector<std::string> assignments;
  // The serial field is not assigned, so a row that exists already keeps its identity.
  for (const Field& field : Without(Fields(), serial_)) {
    assignments.push_back(field.Name() + " = excluded." + field.Name());
  }
  const std::string overwrite =
      " ON CONFLICT (" + Join(ColumnNames(PrimaryKey().Fields()), ", ") + ") DO UPDATE SET " + Join(assignments, ", ");

  storage::Transaction transaction;
  // One statement may not write the same row twice.
  for (std::span<const Image> rest = images; !rest.empty();) {
    // Codes A, B, a, C go as A, B and then a, C. Where two images share a key, the later one
    // therefore overwrites the earlier.
    const std::size_t count = CountUntilKeyRepeats(*this, rest);
    InsertInBatches(rest.first(count), overwrite, {}, {}, true);
    rest = rest.subspan(count);
  }
  transaction.Commit();
}

std::int64_t Table::CopyWithin(const Field& changed, const std::string& to, std::string_view condition,
                               const storage::Values& values, IfTaken if_taken, const FieldList& copied) {
  FieldList written = Without(Fields(), serial_);
  // An empty `copied` stands for all fields, not for none. Otherwise `changed` is written even if
  // the list lacks it.
  if (!copied.empty()) {
    std::erase_if(written, [&](const Field& field) { return &field != &changed && !IsAmong(copied, field); });
  }
  storage::CopyWithinTable copy{.table = Name(), .condition = std::string(condition)};
  for (const Field& field : written) {
    copy.columns.push_back({field.Name(), &field == &changed ? std::optional(to) : std::nullopt});
  }
  copy.keys = ColumnNames(PrimaryKey().Fields());
  if (if_taken == IfTaken::Overwrite) copy.overwritten = ColumnNames(written);
  return storage::Execute(storage::CopyStatement(copy), values).affected;
}

// Each element of `copies` holds the value that `by` must equal and then one value for each field
// of `changed`, in that order, so it must have changed.size() + 1 values. No copies means no
// statement and an answer of 0. It opens no transaction, so a caller that needs the statements to
// stand or fall together must have one open.
std::int64_t Table::CopyWithinFor(const Field& by, const FieldList& changed, const std::vector<storage::Values>& copies,
                                  std::string_view condition, const storage::Values& values) {
  // The copies are a list of values, whose columns both engines name column1, column2...: their place, then `by`, and
  // then the changed fields.
  const auto column = [](std::size_t at) { return "COPIAS.column" + std::to_string(at + 1); };
  const FieldList written = Without(Fields(), serial_);
  std::vector<std::string> selected;
  for (const Field& field : written) {
    const auto change = std::ranges::find_if(changed, [&](const Field& each) { return &each == &field; });
    // The first two columns are the place and `by`, so the first changed field is column(2), which
    // is named column3. Fields that are not changed come from the row being copied.
    selected.push_back(change == changed.end() ? Name() + "." + field.Name()
                                               : column(2 + static_cast<std::size_t>(change - changed.begin())));
  }
  const std::string copy = "INSERT INTO " + Name() + " (" + Join(ColumnNames(written), ", ") + ") SELECT " +
                           Join(selected, ", ") + " FROM " + Name();
  const std::size_t width = changed.size() + 2;
  // Two changed fields make a width of 4, hence 8,000 copies in one statement.
  const std::size_t copies_per_statement = std::max<std::size_t>(1, kValuesPerInsert / width);
  std::int64_t written_rows = 0;
  for (std::size_t first = 0; first < copies.size(); first += copies_per_statement) {
    const std::size_t count = std::min(copies_per_statement, copies.size() - first);
    storage::Values all;
    all.reserve(count * width + values.size());
    for (std::size_t at = first; at < first + count; ++at) {
      all.emplace_back(static_cast<std::int64_t>(at));
      all.insert(all.end(), copies[at].begin(), copies[at].end());
    }
    // The condition stands after the VALUES list in the text, so its values are bound last, and
    // again for each statement.
    all.insert(all.end(), values.begin(), values.end());
    written_rows +=
        storage::Execute(copy + " JOIN (VALUES " + Repeat("(" + Repeat("?", width) + ")", count) + ") COPIAS ON " +
                             Name() + "." + by.Name() + " = " + column(1) + " WHERE " + std::string(condition) +
                             " ORDER BY " + column(0) + ", " + Name() + "." + Identity(),
                         all)
            .affected;
  }
  return written_rows;
}

// `ending` is appended to each statement, and `take` gets each result unless the statements go
// later. `identities`, where given, must be as long as `images`.
void Table::InsertInBatches(std::span<const Image> images, const std::string& ending,
                            const std::function<void(const storage::Result&)>& take,
                            std::span<const std::int64_t> identities, bool later) {
  const SavedBuffer saved(*this);
  const bool numbered = !identities.empty();
  const std::size_t rows_per_insert = std::max<std::size_t>(1, kValuesPerInsert / Fields().size());
  // Batches of equal size, so that the last is not a small one of its own.
  const std::size_t batches = (images.size() + rows_per_insert - 1) / rows_per_insert;
  // With 40 fields a statement takes 800 rows, so 801 images make two batches of 401 and 400.
  // Without images the size is 0 and the loop never runs.
  const std::size_t batch = batches == 0 ? 0 : (images.size() + batches - 1) / batches;
  const std::string full_batch = InsertStatement(batch, numbered) + ending;
  for (std::size_t first = 0; first < images.size(); first += batch) {
    const std::size_t count = std::min(batch, images.size() - first);
    storage::Values values;
    values.reserve(count * Fields().size());
    for (std::size_t at = first; at < first + count; ++at) {
      SetBytes(images[at]);
      // The identity goes first because InsertStatement puts its column first when numbered.
      if (numbered) values.emplace_back(identities[at]);
      AppendWrittenValues(values);
    }
    const std::string statement = count == batch ? full_batch : InsertStatement(count, numbered) + ending;
    if (later) {
      storage::ExecuteLater(statement, values);
      continue;
    }
    const storage::Result result = storage::Execute(statement, values);
    if (take) take(result);
  }
}

void Table::Update() {
  storage::Transaction transaction;
  const storage::Values before = LockUnchanged();
  const storage::Values after = WriteChanges(before);
  // Compares the codes stored before and after, and the children follow within the same
  // transaction. When nothing was changed both are equal and no child is touched.
  CarryCodeToChildren(*this, PrimaryValues(before), PrimaryValues(after));
  transaction.Commit();
  // Taken after the commit, so that a failure leaves the user's edits and the old position in
  // place.
  Take(after);
}

// Two round trips on a server: the row is locked and its refusing children asked for in one message, and the deletion
// goes with the commit. The statement that locks the row may see the database as it stood before it waited for the
// lock, but no writer adds a child to a locked parent: the question after it sees every child there is. At once it
// costs one, where the server checks the row and its children in statements after the lock, in the commit's message.
void Table::Delete(bool at_once) {
  if (!position_) throw DatabaseError(Failure::Changed);
  storage::Transaction transaction;
  const storage::Values as_read = AsRead();
  // The code is the one that was read, not the one in the buffer, which the user may have edited:
  // the children hold the stored code.
  const storage::Values code = PrimaryValues(as_read);
  if (!at_once || !LockAndCheckLater(as_read, NoHolders(*this, code))) {
    std::vector<storage::Statement> statements{LockStatement()};
    const std::optional<storage::Statement> holders = HoldersQuestion(*this, code);
    if (holders) statements.push_back(*holders);
    const std::vector<storage::Result> results = storage::ExecuteEach(statements);
    // Comes before the holders' answer, so a row that another user changed is reported as changed
    // even if it also has children.
    TakeLocked(results.front());
    // Guarded, because without a question the last result is the lock's own.
    if (holders) RefuseHolders(*this, results.back());
  }
  ReleaseChildren(*this, code);
  storage::ExecuteLater("DELETE FROM " + Name() + " WHERE " + Identity() + " = ?", {position_->id});
  transaction.Commit();
  // The buffer still shows the deleted row, but without a position it cannot be updated, refetched
  // or deleted again.
  position_.reset();
}

void Table::Load(const Position& position) { Restore({position.image, position.misfits, position}); }

void Table::Restore(const State& state) {
  SetBytes(state.image, state.misfits);
  position_ = state.position;
}

// Only the first misfit is named, in the order of `fields`.
void Table::RefuseMisfits(const FieldList& fields, const Window* shown_in) const {
  const auto misfit = std::ranges::find_if(fields, &Field::IsMisfit);
  if (misfit != fields.end()) throw DatabaseError(Failure::Rejected, MisfitRefusal(*misfit, shown_in));
}

void Table::RefuseMisfitCode(const Window* shown_in) const {
  if (std::ranges::any_of(keys_, &Key::IsPrimary)) RefuseMisfits(PrimaryKey().Fields(), shown_in);
}

const Table::Statements& Table::Sql() {
  // Built at first use and then kept, since the keys join the table after its own constructor has
  // run.
  if (sql_) return *sql_;
  Statements sql;
  // The identity follows the fields, so a whole row has one value more than there are fields. Take
  // counts on that order.
  sql.whole_row = Join(ColumnNames(Fields()), ", ") + ", " + Identity() + " AS " + kHiddenIdentity;
  const std::string select = "SELECT " + sql.whole_row + " FROM " + Name() + " WHERE ";
  sql.by_identity = select + Identity() + " = ?";
  sql.insert = InsertStatement(1) + " RETURNING " + sql.whole_row;
  for (const Key* key : keys_) {
    sql.by_key[key] = select + CodeCondition(key->Fields());
    // Several rows may share a key that is not primary, and the one with the lowest identity is
    // taken.
    if (!key->IsPrimary()) sql.by_key[key] += " ORDER BY " + Identity() + " LIMIT 1";
  }
  return sql_.emplace(std::move(sql));
}

std::string Table::Identity() const { return serial_ ? serial_->Name() : kHiddenIdentity; }

std::string Table::InsertStatement(std::size_t rows, bool numbered) const {
  std::vector<std::string> columns = ColumnNames(Without(Fields(), serial_));
  if (numbered) columns.insert(columns.begin(), Identity());
  return "INSERT INTO " + Name() + " (" + Join(columns, ", ") + ") VALUES " +
         Repeat("(" + Repeat("?", columns.size()) + ")", rows);
}

// The values follow the order of InsertStatement's columns, so the two must change together.
void Table::AppendWrittenValues(storage::Values& values) const {
  for (const Field& field : Fields()) {
    if (&field != serial_) values.push_back(ColumnValue(field));
  }
}

// Each value is turned into its column's form and back, so that an image and the row returned for
// it give the same bytes. This rewrites the buffer.
std::string Table::WrittenContent() {
  std::string content;
  for (Field& field : Without(Fields(), serial_)) {
    SetFromColumn(field, ColumnValue(field));
    content += field.Bytes();
  }
  return content;
}

void Table::Take(const storage::Values& row) {
  const FieldList& fields = Fields();
  for (std::size_t i = 0; i < fields.size(); ++i) SetFromColumn(fields[i], row[i]);
  // Set after the fields, since it records their bytes and misfits as the state that later changes
  // are measured against.
  position_ = {IntegerOf(row[fields.size()]), Bytes(), Misfits()};
}

bool Table::TakeFirst(const storage::Result& result) {
  if (result.rows.empty()) return false;
  Take(result.rows.front());
  return true;
}

void Table::Walk(const storage::Result& result, std::size_t count, const std::function<void()>& visit) {
  // For each value of a whole row, the column that holds it.
  std::vector<std::size_t> sources;
  for (const Field& field : Fields()) {
    // A table that is not stored takes the result's columns by place: 0, 1, 2 and so on.
    sources.push_back(IsStored() ? IndexOf(field.Name(), result.columns) : sources.size());
  }
  sources.push_back(IndexOf(Identity(), result.columns));
  const auto present = [&](std::size_t source) { return source < result.columns.size(); };
  // A result that lacks a column can be shown, but it gives no position, so Update and Delete fail
  // on its rows.
  const bool whole = IsStored() && std::ranges::all_of(sources, present);

  for (const storage::Values& row : std::span(result.rows).first(count)) {
    // Blanks the fields that the result does not have, which would otherwise keep the previous
    // row's values.
    Clear();
    for (std::size_t i = 0; i < Fields().size(); ++i) {
      if (present(sources[i])) SetFromColumn(Fields()[i], row[sources[i]]);
    }
    position_.reset();
    if (whole) position_ = {IntegerOf(row[sources.back()]), Bytes(), Misfits()};
    visit();
  }
}

storage::Values Table::LockUnchanged() {
  if (!position_) throw DatabaseError(Failure::Changed);
  const storage::Statement lock = LockStatement();
  return TakeLocked(storage::Execute(lock.text, lock.values));
}

// Needs a position, which its callers check first.
storage::Statement Table::LockStatement() { return {Sql().by_identity + " FOR UPDATE", {position_->id}}; }

storage::Values Table::TakeLocked(const storage::Result& locked) {
  // Copied, because TakeFirst overwrites position_ with the row as it stands now.
  const Position as_read = *position_;
  // Puts the user's edits back after the comparison, since WriteChanges still has to find them in
  // the buffer.
  const SavedBuffer saved(*this);
  if (!TakeFirst(locked) || Bytes() != as_read.image || Misfits() != as_read.misfits) {
    throw DatabaseError(Failure::Changed);
  }
  return locked.rows.front();
}

// The server compares each column with the value read, text as text, since a column that ignores case would find
// another user's change of case equal; and NULL where the buffer reads it as that same value. A value that the buffer
// could not hold is compared on the client.
bool Table::LockAndCheckLater(const storage::Values& as_read, const storage::Statement& no_holders) {
  // Answering false sends Delete to its other path, where TakeLocked compares the misfits too.
  if (!position_->misfits.empty()) return false;
  const SavedBuffer saved(*this);
  // The tests below need the bytes as they were read, not as the user left them.
  Load(*position_);
  std::vector<std::string> conditions{Identity() + " = ?"};
  // Bound in the order of the text: the identity, then the fields, then the values of
  // `no_holders`.
  storage::Values values{position_->id};
  for (std::size_t i = 0; i < Fields().size(); ++i) {
    Field& field = Fields()[i];
    const std::string column = field.Name();
    if (std::holds_alternative<std::monostate>(as_read[i])) {
      conditions.push_back(column + " IS NULL");
      continue;
    }
    const storage::ColumnType type = ColumnTypeOf(field);
    const bool text = type == storage::ColumnType::Text || type == storage::ColumnType::ExactText;
    const std::string compared = text ? "CAST(" + column + " AS TEXT)" : column;
    std::vector<std::string> alike{compared + " = ?"};
    values.push_back(as_read[i]);
    // Other tools leave such columns NULL or empty, which the buffer reads as blank.
    const std::string bytes(field.Bytes());
    const storage::Value empty = type == storage::ColumnType::Bytes ? storage::Value(storage::Blob{}) : std::string();
    if (as_read[i] != empty && (text || type == storage::ColumnType::Bytes)) {
      SetFromColumn(field, empty);
      // An empty value counts as equal only if the buffer shows it with the same bytes. A text
      // read as "AB" fails this test and the one for NULL, so it is compared with "AB" alone.
      if (field.Bytes() == bytes) {
        alike.push_back(compared + " = ?");
        values.push_back(empty);
      }
    }
    SetFromColumn(field, {});
    if (field.Bytes() == bytes) alike.emplace_back(column + " IS NULL");
    conditions.push_back("(" + Join(alike, " OR ") + ")");
  }
  values.insert(values.end(), no_holders.values.begin(), no_holders.values.end());
  return storage::LockAndCheckLater(
      {"SELECT 1 FROM " + Name() + " WHERE " + Identity() + " = ? FOR UPDATE", {position_->id}},
      {"SELECT CASE WHEN EXISTS (SELECT 1 FROM " + Name() + " WHERE " + Join(conditions, " AND ") + ") AND " +
           no_holders.text + " THEN 1 ELSE 0 END",
       values});
}

// The stored values of the row as it was read, in the order of a whole row.
storage::Values Table::AsRead() {
  // The serial field is included, as PrimaryValues finds each value by its field's place among all
  // the fields.
  const SavedBuffer saved(*this);
  Load(*position_);
  storage::Values row;
  for (const Field& field : Fields()) row.push_back(ColumnValue(field));
  return row;
}

// Only what the user changed is written, so a value that its field could not hold stays as another tool stored it.
storage::Values Table::WriteChanges(const storage::Values& stored) {
  FieldList changed = Without(Fields(), serial_);
  std::erase_if(changed, [&as_read = *position_](const Field& field) { return IsAsRead(field, as_read); });
  // Handing back the same row sends no statement and lets Update see equal codes.
  if (changed.empty()) return stored;
  // Only changed fields are checked, so an untouched misfit does not keep the user from saving the
  // others.
  RefuseMisfits(changed);

  storage::Values values;
  for (const Field& field : changed) values.push_back(ColumnValue(field));
  // The identity comes last because the WHERE follows the SET list.
  values.emplace_back(position_->id);
  const std::string statement = "UPDATE " + Name() + " SET " + EachEqualsValue(changed, ", ") + " WHERE " + Identity() +
                                " = ? RETURNING " + Sql().whole_row;
  return storage::Execute(statement, values).rows.at(0);
}

// None in a table without a primary key.
storage::Values Table::PrimaryValues(const storage::Values& row) const {
  // Two empty codes are equal, so CarryCodeToChildren returns at once for such a table.
  if (std::ranges::none_of(keys_, &Key::IsPrimary)) return {};
  const std::vector<std::string> columns = ColumnNames(Fields());
  storage::Values values;
  for (const Field& field : PrimaryKey().Fields()) values.push_back(row[IndexOf(field.Name(), columns)]);
  return values;
}

}  // namespace pravu
