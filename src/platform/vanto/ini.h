#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pravu {

// An INI file. A name without a folder lies in the data folder, GLO.PATH. Each call reads or writes the file anew.
class IniClass {
 public:
  explicit IniClass(std::string file) : file_(std::move(file)) {}

  std::string Fetch(std::string_view section, std::string_view name, std::string_view fallback = {}) const;
  std::vector<std::string> Names(std::string_view section) const;
  // False when the file cannot be written.
  [[nodiscard]] bool Update(std::string_view section, std::string_view name, std::string_view value);

 private:
  std::string file_;
};

}  // namespace pravu
