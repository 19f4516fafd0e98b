#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "windows/control.h"

namespace pravu {

// A list whose rows are read as they are written out.
struct ExportedList {
  std::string title;
  std::vector<ListColumn> columns;
  // About how many rows there are, for the progress bar.
  std::function<std::int64_t()> count;
  // Puts each row into the columns' fields in turn.
  std::function<void(const std::function<void()>& visit)> for_each;
};

// The rows of the export window's parameter list that it heeds. The list has eight.
enum ExportParameter {
  kExportColumns = 0,    // their numbers, from 1: "1,2,3,"
  kExportSeparator = 1,  // between the fields of a text file
  kExportFormats = 7,    // those to offer: "HTML|EXCEL|WORD|ASCII|XML|PRT|"
};

namespace QUIRA {

// Lets the user save or print the list. `path` is the file to propose, without its extension.
void WINEXPEXCEL(ExportedList list, const std::vector<std::string>& parameters, const std::string& path);

}  // namespace QUIRA
}  // namespace pravu
