#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "storage/database.h"

namespace pravu::storage {

// One open connection of Qt SQL, in this floor's types. It sends its text as it stands.
class Driver {
 public:
  struct Settings {
    std::string plugin;
    std::string database;
    std::string options;
    // Whether a result is read forward only. Qt's PostgreSQL driver then fetches rows one by one, but it no longer asks
    // the server for the name of each table that a result's columns come from, a round trip each, and it keeps the
    // results of the statements that follow in the same text.
    bool streams = false;
    // The failure for which the engine's error code stands, in the user's words.
    std::function<DatabaseError(const std::string& code)> explain;
  };

  explicit Driver(const Settings& settings);
  ~Driver();

  // A statement with values stays prepared for the next time.
  Result Run(const std::string& sql, const Values& values = {});
  // Statements to send after every text without values from now on, in the same query: they cost no round trip. The
  // result is still the text's own, and a failure among them is the text's failure.
  void Follow(const std::vector<std::string>& statements);
  // A statement to send in front of the next text without values, in the same query. The server parses a whole query
  // before it runs any of it, so when the text fails to parse, none of those in front of it ran either: they are kept
  // for the next text. Once they ran, a failure is the text's own. Should one of them fail after others ran, the
  // connection's state is no longer known, and it is closed.
  void Lead(std::string statement);
  // Those that have not reached the server yet.
  const std::vector<std::string>& Leading() const;
  void DropLead();
  // The first value of the first row; blank when there is none.
  std::string Ask(const std::string& query);

 private:
  class Link;
  std::unique_ptr<Link> link_;
};

}  // namespace pravu::storage
