#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "storage/database.h"

namespace pravu::storage {

// What a translation needs to know of an engine.
struct Syntax {
  // Whether it takes FOR UPDATE.
  bool locks_rows = false;
  // Whether its LIKE already ignores case and takes a backslash for an ordinary character.
  bool plain_like = false;
  // What it writes for "COLLATE NOCASE" after an operand, which then compares without regard to case whatever its
  // column's type; empty where that is understood as it stands.
  std::string ignoring_case;
  // What it writes before ".TABLE" to reach the database of that name.
  std::function<std::string(const std::string& database)> qualifier;
  // Its query for the name, number and owner of each database.
  std::function<std::string()> catalogue;
  // How it writes a quoted text so that the session's settings don't change what it reads; empty where a text in
  // single quotes reads as it stands.
  std::function<std::string(std::string_view text)> text;
};

struct Translation {
  // For the engine. Each value's place is still a "?".
  std::string sql;
  // Where those are in `sql`.
  std::vector<std::size_t> placeholders;
  // An INSERT, an UPDATE or a DELETE.
  bool writes = false;
  // A SELECT.
  bool only_reads = false;
  // It depends on which other databases there are, so it is good for one use.
  bool reaches_out = false;
};

// Rewrites one statement of the kind that Execute takes. Throws DatabaseError when it is not exactly one.
Translation Translate(std::string_view statement, const Syntax& syntax);

// The statement's text with each value written in its place, as `literal` writes it.
std::string WithValues(const Translation& statement, const Values& values,
                       const std::function<std::string(const Value&)>& literal);

}  // namespace pravu::storage
