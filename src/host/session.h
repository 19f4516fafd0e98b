#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "host/loaded_module.h"
#include "host/options.h"

namespace pravu {

std::string_view Version();

// The database is unusable. what() is a Spanish text for the user.
struct OpeningFailure : std::runtime_error {
  OpeningFailure(const std::string& message, std::string details)
      : std::runtime_error(message), details(std::move(details)) {}

  // The engine's own words, for whoever supports the user.
  std::string details;
};

// The database open, its user signed on and the module started, for as long as the object lives.
class Session {
 public:
  // Throws OpeningFailure when the database is unusable or lacks a security table. Under a SharedGate, the user's
  // rights on the procedure that `options` opens come with the user's row.
  Session(const LoadedModule& module, const Options& options);
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
  ~Session();

 private:
  const LoadedModule& module_;
};

// The gates refuse in silence. These say why one would, or nothing when it would not: any gate, or a procedure's.
std::optional<std::string> Refusal();
std::optional<std::string> Refusal(std::string_view procedure);

}  // namespace pravu
