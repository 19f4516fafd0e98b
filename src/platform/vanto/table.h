#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/record.h"
#include "storage/database.h"
#include "vanto/columns.h"

namespace pravu {

class Window;

// Which stored row a buffer came from, and what that row held when it was read.
struct Position {
  std::int64_t id = 0;
  Image image;
  MisfitValues misfits;
};

// A table of the data dictionary: its declaration, one thread's record buffer, and the file manager that moves rows
// between that buffer and the database. Tables need no opening. Every failure is a DatabaseError.
//
// Another tool may store a text that a field cannot hold: too long, or outside the code page. The buffer keeps it
// whole (Field::SetWhole), so that the row is listed and shown as stored and is found again by what it stores. Such a
// misfit never reaches an image that the database would then hold: a write refuses it, and so does whoever would take
// it for a key elsewhere (RefuseMisfits). A change writes only changed fields, so it leaves a misfit as it was stored.
//
//   struct ShiftTable : Table {
//     ShiftTable() : Table("TUR") {}
//     Text TURNO{*this, "TURNO", 4};
//     Key TURLLAVE{*this, "TURLLAVE", {TURNO}, Key::Primary};
//   };
//   extern thread_local ShiftTable TUR;
class Table : public Record {
 public:
  class Key {
   public:
    enum Kind { Duplicates, Primary };  // the primary key is unique

    Key(Table& table, std::string name, FieldList fields, Kind kind = Duplicates);
    Key(const Key&) = delete;

    const std::string& Name() const { return name_; }
    const FieldList& Fields() const { return fields_; }
    bool IsPrimary() const { return kind_ == Primary; }

   private:
    std::string name_;
    FieldList fields_;
    Kind kind_;
  };

  // A number that the database gives each new row, whatever the buffer holds. It is the row's identity.
  struct Serial : Long {
    Serial(Table& table, std::string name) : Long(table, std::move(name)) { table.serial_ = this; }
    using Long::operator=;
  };

  // Text whose case the database tells apart.
  struct ExactText : Text {
    ExactText(Table& table, std::string name, std::size_t width) : Text(table, std::move(name), width) {
      table.traits_[this].exact = true;
    }
    using Text::operator=;
  };

  // Text that the database fills when an INSERT does not name it.
  struct DefaultedText : Text {
    DefaultedText(Table& table, std::string name, std::size_t width, std::string value)
        : Text(table, std::move(name), width) {
      table.traits_[this].default_value = std::move(value);
    }
    using Text::operator=;
  };

  // Bytes with a name of their own, reached through Bytes and SetBytes.
  struct RawBytes : Field {
    RawBytes(Table& table, std::string name, std::size_t size) : Field(table, std::move(name), Type::Reserved, size) {}
  };

  // How the columns of a statement's result find their fields.
  enum class Columns { ByName, ByPosition };
  using IfLost = storage::IfLost;

  // What the statements that read whole rows call a row's identity.
  static constexpr const char* kIdentityColumn = "ID_FILA";

  explicit Table(std::string name, Columns columns = Columns::ByName);
  Table(std::string name, IfLost if_lost);

  // Throws std::logic_error for a table that has none.
  const Key& PrimaryKey() const;
  const std::vector<const Key*>& Keys() const { return keys_; }
  // A table that reads by position only receives results.
  bool IsStored() const { return columns_ == Columns::ByName; }
  storage::TableSchema Describe() const;
  // "A = ? AND B = ?" for the fields of a code, in the order of its key, which match as MatchCode says, each text by
  // its own case rule. It takes CodeValues.
  std::string CodeCondition(const FieldList& fields) const;
  // The same fields as MatchCode takes them, each name behind `prefix`.
  std::vector<CodeColumn> CodeColumns(const FieldList& fields, std::string_view prefix = "") const;

  // Reads the first row that matches the buffer's values of the key. A miss leaves the buffer as it was.
  bool Fetch(const Key& key);
  // Reads the row with these values of the primary key, each taken whole. A miss leaves the buffer cleared.
  bool Find(const std::vector<std::string>& values);
  // Reads again, as it is now, the row that the buffer came from. False when it is gone.
  bool Refetch();
  std::int64_t Count() const;

  // Runs a statement and reads each row of its result into the buffer for `visit`, which may write to the table.
  // Columns find their fields by name; in WDUM, by position. Only a row read whole can be changed or deleted.
  void ForEach(std::string_view statement, const std::function<void()>& visit);
  // As ForEach, for a result read already.
  void ForEachIn(const storage::Result& result, const std::function<void()>& visit);
  // As ForEach, for the rows that meet `condition`, read whole. A column that the table lacks is an error, not a blank.
  void ForEachWhere(std::string_view condition, const std::function<void()>& visit);
  // Reads the first row of the result. A miss leaves the buffer as it was.
  bool FetchFirst(std::string_view statement);

  // Adds the buffer as a new row. A field that the database numbers comes back with its number. Refuses a misfit.
  void Insert();
  // The same, inside a transaction, for a row whose number and stored form nobody asks for: on a server it goes with
  // the next statement or the commit, and its failure is theirs.
  void InsertLater();
  // Reads the row that holds the buffer's values of the primary key, which must be unique; where there is none, adds
  // the buffer as Insert does. Both in one statement where the engine can join them.
  void FindOrInsert();
  // Adds many rows at the cost of few statements, all or none. The buffer is left as it was.
  void InsertAll(const std::vector<Image>& images);
  // As InsertAll, for a table that numbers its rows: answers the number that each image's row was given, in their
  // order. Rows that hold the same values are interchangeable, and may take each other's numbers.
  std::vector<std::int64_t> InsertAllNumbered(const std::vector<Image>& images);
  // As InsertAll, but a row whose primary key is taken, even by an earlier one of these, overwrites that row. As
  // InsertLater, the rows go with the next statement or the commit, and their failure is theirs.
  void InsertOrUpdateAll(const std::vector<Image>& images);
  // Copies, within the table, the rows that meet `condition` (with a value for each "?" in `values`), with `changed`
  // given the value `to`, in one statement: rows that the database already holds travel no further. Of the other
  // fields, only those among `copied` are taken from the row, or all when it is empty. What is stored is copied as it
  // is, misfits too. A copy whose primary key is taken overwrites that row, or leaves it as it is; one whose key
  // another writer adds meanwhile may fail as a duplicate, with nothing written. Answers how many rows were written.
  enum class IfTaken { Overwrite, Keep };
  std::int64_t CopyWithin(const Field& changed, const std::string& to, std::string_view condition,
                          const storage::Values& values, IfTaken if_taken, const FieldList& copied = {});
  // Copies, within the table, the rows that meet `condition` (with a value for each "?" in `values`) once for each of
  // `copies` whose first value is the row's `by`: the copy's `changed` fields take that copy's other values, in order,
  // and the rest are copied as they are stored. Copies are written in the order given, and the rows of one in the order
  // of their identity. Answers how many rows were written.
  std::int64_t CopyWithinFor(const Field& by, const FieldList& changed, const std::vector<storage::Values>& copies,
                             std::string_view condition, const storage::Values& values);
  // Writes the fields that differ from the row as it was read, and carries a changed code to the rows that depend on
  // it. Fails with Failure::Changed when someone else changed or deleted the row meanwhile, and refuses a changed field
  // that is a misfit.
  void Update();
  // Deletes the row as it was read, by the rules of its relations. Fails like Update, or with Failure::Restricted.
  // `at_once` sends it all with the commit where the engine can check there, which then fails as
  // storage::IsRefusedLater tells whenever this would fail: the caller then deletes again without it, to learn why.
  void Delete(bool at_once = false);
  // The identity of the row that Insert last added.
  std::optional<std::int64_t> LastInserted() const { return last_inserted_; }

  // Where the buffer was last read from or written to. Clearing the buffer does not change it.
  const std::optional<Position>& CurrentPosition() const { return position_; }
  // Puts a row read earlier back into the buffer, without asking the database.
  void Load(const Position& position);

  // The buffer together with its position, to be put back after something else has used the table.
  struct State {
    Image image;
    MisfitValues misfits;
    std::optional<Position> position;
  };
  State Save() const { return {Bytes(), Misfits(), position_}; }
  void Restore(const State& state);

  // Fails with Failure::Rejected, naming the stored value, when one of the fields is a misfit: a key or an image that
  // took it would name another row, or none. The field is named as `shown_in` shows it, where there is that window.
  void RefuseMisfits(const FieldList& fields, const Window* shown_in = nullptr) const;
  // The same for the primary key, where there is one: for whoever would act on the row by its code.
  void RefuseMisfitCode(const Window* shown_in = nullptr) const;

 private:
  friend class View;

  struct Traits {
    bool exact = false;
    std::string default_value;
  };

  // A "whole row" is a value for each field, and then the identity.
  struct Statements {
    std::string whole_row;
    std::string by_identity;
    std::string insert;
    std::map<const Key*, std::string> by_key;
  };

  // Made on first use, when the declaration is complete.
  const Statements& Sql();
  std::string Identity() const;
  // With `numbered`, each row's identity is given first.
  std::string InsertStatement(std::size_t rows, bool numbered = false) const;
  // `ending` follows each statement's values; `take`, if any, gets each statement's result. When there are
  // `identities`, each image's row is given the one in its place. `later` sends them as storage::ExecuteLater does,
  // and there is no result to take.
  void InsertInBatches(std::span<const Image> images, const std::string& ending,
                       const std::function<void(const storage::Result&)>& take = {},
                       std::span<const std::int64_t> identities = {}, bool later = false);
  // The buffer's written fields, as the database gives them back.
  std::string WrittenContent();
  void AppendWrittenValues(storage::Values& values) const;
  // Makes a whole row the buffer and the position.
  void Take(const storage::Values& row);
  bool TakeFirst(const storage::Result& result);
  // Takes the first `count` rows of any result in turn.
  void Walk(const storage::Result& result, std::size_t count, const std::function<void()>& visit);
  // The whole row at the position, kept from other writers, provided that it is still as it was read.
  storage::Values LockUnchanged();
  // Its statement, and what LockUnchanged makes of its result.
  storage::Statement LockStatement();
  storage::Values TakeLocked(const storage::Result& locked);
  storage::Values AsRead();
  // Locks the row and checks, with the commit, that it is as read and that `no_holders` holds.
  bool LockAndCheckLater(const storage::Values& as_read, const storage::Statement& no_holders);
  storage::Values WriteChanges(const storage::Values& stored);
  storage::Values PrimaryValues(const storage::Values& row) const;

  Columns columns_;
  IfLost if_lost_ = IfLost::Create;
  const Field* serial_ = nullptr;
  std::map<const Field*, Traits> traits_;
  std::vector<const Key*> keys_;
  std::optional<Statements> sql_;
  std::optional<std::int64_t> last_inserted_;
  std::optional<Position> position_;
};

// Why a misfit cannot be used, in Spanish: "El código guardado "88888" es más largo de lo que admite Concepto (4
// caracteres).", with the field named as `shown_in` shows it, or by its own name.
std::string MisfitRefusal(const Field& field, const Window* shown_in = nullptr);

// Puts a table's buffer back at the end of the scope.
class SavedBuffer {
 public:
  explicit SavedBuffer(Table& table) : table_(table), state_(table.Save()) {}
  SavedBuffer(const SavedBuffer&) = delete;
  SavedBuffer& operator=(const SavedBuffer&) = delete;
  ~SavedBuffer() { table_.Restore(state_); }

 private:
  Table& table_;
  Table::State state_;
};

}  // namespace pravu
