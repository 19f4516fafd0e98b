#pragma once

#include <functional>
#include <memory>
#include <string>

#include "storage/database.h"

namespace pravu::storage {

// One open connection to a database, in this floor's types. It sends its text as it stands.
class Driver {
 public:
  Driver() = default;
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;
  virtual ~Driver() = default;

  virtual Result Run(const std::string& sql, const Values& values = {}) = 0;
  // The first value of the first row; blank when there is none.
  std::string Ask(const std::string& query);
};

// A connection of Qt SQL.
class QtDriver : public Driver {
 public:
  struct Settings {
    std::string plugin;
    std::string database;
    std::string options;
    // Whether a result is read forward only.
    bool streams = false;
    // The failure for which the engine's error code stands, in the user's words.
    std::function<DatabaseError(const std::string& code)> explain;
  };

  explicit QtDriver(const Settings& settings);
  ~QtDriver() override;

  // A statement with values stays prepared for the next time.
  Result Run(const std::string& sql, const Values& values = {}) override;

 private:
  class Link;
  std::unique_ptr<Link> link_;
};

}  // namespace pravu::storage
