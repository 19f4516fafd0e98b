/*
 * Gives the storage tests a small schema, a scratch database built from it for each test, and
 * helpers that turn a thrown DatabaseError into a value to compare. ErrorOf does the catching, and
 * both forms of FailureOf go through it.
 */
#pragma once

#include <gmock/gmock.h>

#include <optional>

#include "storage/database.h"
#include "support/scratch_database.h"

namespace pravu::storage {

inline Schema SmallSchema() {
  using enum ColumnType;
  // PERMISO alone is marked IfLost::Restore, which sets it apart when a table is found missing.
  return {
      .version = 2,
      .tables = {
          {"CPT",
           "ID",
           {{"CONCEPTO"}, {"DESCRIPCION"}, {"TIPO", Text, "D"}, {"ORDEN", Integer}},
           {{"LLAVE", {"CONCEPTO"}, true}, {"PORTIPO", {"TIPO", "ORDEN"}}}},
          {"CVR", "ID", {{"CONCEPTO"}, {"VARIABLE_"}, {"DATO"}}, {{"LLAVE", {"CONCEPTO", "VARIABLE_"}, true}}},
          {"MIX", "CNS", {{"T", ExactText}, {"I", Integer}, {"R", Real}, {"D", Date}, {"M", DateTime}, {"B", Bytes}}},
          {"PERMISO", "ID", {{"GRUPO"}}, {{"LLAVE", {"GRUPO"}, true}}, IfLost::Restore}}};
}

// An empty result means the work succeeded; exceptions of other types pass through.
inline std::optional<DatabaseError> ErrorOf(const std::function<void()>& work) {
  try {
    work();
    return std::nullopt;
  } catch (const DatabaseError& error) {
    return error;
  }
}

inline std::optional<Failure> FailureOf(const std::function<void()>& work) {
  const auto error = ErrorOf(work);
  return error ? std::optional(error->kind) : std::nullopt;
}

inline std::optional<Failure> FailureOf(std::string_view statement, const Values& values = {}) {
  return FailureOf([&] { Execute(statement, values); });
}

class StorageTest : public testing::Test {
 protected:
  // Writes through the program's own connection, whereas Codes reads through db, so the two can
  // look at different databases.
  static void Add(const std::string& code) { Execute("INSERT INTO CPT (CONCEPTO) VALUES (?)", {code}); }
  // The committed codes.
  std::vector<std::string> Codes() const { return db.Rows("SELECT CONCEPTO FROM CPT ORDER BY CONCEPTO"); }

  ScratchDatabase db{SmallSchema()};
};

}  // namespace pravu::storage
