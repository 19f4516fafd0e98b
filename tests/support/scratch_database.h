#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "storage/schema.h"

namespace pravu {

// A new database, in use by the whole process for as long as the object lives. The engine is the one that
// PRAVU_TEST_ENGINE names: "sqlite" (the default) or "postgresql", on the server that PRAVU_TEST_POSTGRES names.
class ScratchDatabase {
 public:
  explicit ScratchDatabase(const storage::Schema& schema);
  ScratchDatabase(const ScratchDatabase&) = delete;
  ScratchDatabase& operator=(const ScratchDatabase&) = delete;
  ~ScratchDatabase();

  // A file name or a postgresql:// URL, as --database takes it.
  const std::string& Location() const;
  // On PostgreSQL: the server's socket, and this database's address through a socket of the same name in `folder`,
  // such as a relay's.
  std::filesystem::path ServerSocket() const;
  std::string LocationThrough(const std::filesystem::path& folder) const;
  static bool IsPostgres();

  // Run and Rows use a connection of their own, as another user would: they see only what is committed.
  // Runs statements separated by ";".
  void Run(std::string_view script) const;
  // One text per row, its values joined by "|". NULL is "<null>"; whole numbers show no decimals on either engine.
  std::vector<std::string> Rows(std::string_view query) const;

  // Makes the database itself refuse every "INSERT", "UPDATE" or "DELETE" on a table, or only on the rows that meet a
  // condition over NEW (OLD for a delete).
  void Refuse(std::string_view operation, std::string_view table, std::string_view condition = "1 = 1") const;
  // Makes every statement on the table fail, reads included; with a column, every one that names the column.
  void Break(std::string_view table, std::string_view column = {}) const;
  // Undoes Refuse and Break.
  void Mend() const;
  // Makes the table again as a tool that knows nothing of its definition does (CREATE TABLE ... AS SELECT, DROP,
  // RENAME): the same rows, in columns of plain text and numbers, without its indexes and triggers.
  void Rebuild(std::string_view table) const;
  // Makes the table again as a tool does that takes its row's number for a plain number: the same rows, key, case rules
  // and triggers, but new rows get no number.
  void Unnumber(std::string_view table) const;
  // Drops the triggers that keep the table's codes free of trailing blanks, as a tool may that works on its rows.
  void DropTidying(std::string_view table) const;
  // What the database says of the table's columns, indexes and triggers, for comparing.
  std::vector<std::string> Definition(std::string_view table) const;

  // Adds another database of the same server, with the same tables; statements reach it as name..TABLE.
  void AddSibling(std::string_view name) const;

  // Runs `work` in a copy of this process, with connections of its own, and answers its number at once. The copy exits
  // with 0, or with 1 when `work` throws.
  pid_t Fork(const std::function<void()>& work) const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace pravu
