#pragma once

#include <memory>
#include <string>

#include "storage/database.h"

namespace pravu::storage {

// One open connection of Qt SQL, in this floor's types. It sends its text as it stands.
class Driver {
 public:
  struct Settings {
    std::string plugin;
    std::string database;
    std::string options;
    // Whether rows are best fetched one by one.
    bool streams = false;
    // The failure for which the engine's error code stands, in the user's words.
    DatabaseError (*explain)(const std::string& code) = nullptr;
  };

  explicit Driver(const Settings& settings);
  ~Driver();

  // A statement with values stays prepared for the next time.
  Result Run(const std::string& sql, const Values& values = {});
  // The first value of the first row; blank when there is none.
  std::string Ask(const std::string& query);

 private:
  class Link;
  std::unique_ptr<Link> link_;
};

}  // namespace pravu::storage
