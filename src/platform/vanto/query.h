#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/picture.h"
#include "windows/control.h"

// The conditions of a query by example: as the user gives them, as they are saved, and as SQL.
namespace pravu {

struct QueryColumn {
  std::string name;  // "DNOM:TIPO"
  std::string header;
  std::string expression;
  Picture picture;
};

struct QueryCondition {
  std::string column;      // the name of a QueryColumn
  std::string comparison;  // the value of one of Comparisons()
  std::string value;
};

// A row must meet them all.
using Query = std::vector<QueryCondition>;

// What is wrong with a condition, in the user's words.
class BadQuery : public std::runtime_error {
 public:
  using runtime_error::runtime_error;
};

std::vector<Choice> Comparisons();

// Text is compared ignoring case, and a value only ever becomes a literal. These two throw BadQuery.
std::string SqlOf(const QueryCondition& condition, const std::vector<QueryColumn>& columns);
std::string SqlOf(const Query& query, const std::vector<QueryColumn>& columns);

// One line for each condition. Whether what is read back makes sense is for SqlOf to say.
std::string SavedText(const Query& query);
Query ReadSaved(std::string_view text);

}  // namespace pravu
