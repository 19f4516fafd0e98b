#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "vanto/exports.h"
#include "vanto/request.h"

namespace pravu {

// The module's library, from beside the executable: loaded for as long as the object lives, and called by name.
class LoadedModule {
 public:
  // Throws std::runtime_error, with a Spanish text, when it cannot be loaded.
  LoadedModule();
  LoadedModule(const LoadedModule&) = delete;
  LoadedModule& operator=(const LoadedModule&) = delete;
  ~LoadedModule();

  void Init(ErrorClass* errors, IniClass* ini) const;
  void Kill() const;

  const std::vector<ExportedProcedure>& Procedures() const;
  // By its name in any case. Throws std::runtime_error, with a Spanish text, when there is none or when the arguments
  // do not suit it.
  const ExportedProcedure& Find(std::string_view name, const Arguments& arguments) const;
  Response Call(std::string_view name, Request request = Request::None, const Arguments& arguments = {}) const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace pravu
