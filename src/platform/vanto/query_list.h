#pragma once

#include <map>
#include <string>
#include <vector>

#include "vanto/browse.h"
#include "vanto/ini.h"
#include "vanto/query.h"

namespace pravu {

// The query by example of a list: a window of conditions on its columns, which narrow whatever else filters the list.
// Queries are saved by name in the INI section of their family.
class QueryListClass {
 public:
  // The SQL of the columns that are not the table's own; those without any are not offered.
  using Computed = std::map<const Field*, std::string>;

  QueryListClass(IniClass& ini, std::string family, const Table& table, Computed computed = {});

  // Opens the window on the query in force. What the user accepts counts from the list's next reading on.
  void Ask(Browse& list);
  bool IsActive() const { return !query_.empty(); }

 private:
  std::vector<QueryColumn> ColumnsOf(const Browse& list) const;

  IniClass& ini_;
  std::string family_;
  const Table& table_;
  Computed computed_;
  Query query_;
};

}  // namespace pravu
