/*
 * Hands a browse's title, columns and rows to the export window. Rows go through callbacks that
 * hold the list by reference, so the list has to outlive their use.
 */
#include "frame/list_export.h"

#include <filesystem>

#include "quira/export.h"
#include "runtime/text.h"

namespace pravu {

void ExportList(const WindowManager& window, Browse& list) {
  const std::vector<ListColumn>& columns = list.ListControl().list.columns;
  // Three columns give "1,2,3,", with the trailing comma kept.
  std::string numbers;
  for (std::size_t i = 1; i <= columns.size(); ++i) numbers += std::to_string(i) + ",";

  // Should the directory be gone, the bare name is proposed.
  std::error_code ignored;
  // Windows allows no colon in a file name, so "PVU:BrwCPT" is proposed as "PVU_BrwCPT".
  const std::filesystem::path path = std::filesystem::current_path(ignored) / Replace(window.Name(), ":", "_");

  QUIRA::WINEXPEXCEL({.title = window.Title(),
                      .columns = columns,
                      .count = [&list] { return list.Count(); },
                      .for_each = [&list](const std::function<void()>& visit) { list.ForEach(visit); }},
                     {numbers, ";", "Spanish", "", "1", "", "1", "HTML|EXCEL|WORD|ASCII|XML|PRT|"}, path);
}

}  // namespace pravu
