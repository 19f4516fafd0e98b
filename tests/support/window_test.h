#pragma once

#include <gmock/gmock.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/dates.h"
#include "support/buffers.h"
#include "support/scratch_database.h"
#include "support/user.h"
#include "vanto/dictionary.h"
#include "vanto/globals.h"

namespace pravu {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;
using testing::StartsWith;

// An empty database and fresh globals, with ANA signed on for company 01 as its administrator (group ADM), at half past
// ten on 15 March 2024.
class WindowTest : public testing::Test {
 protected:
  struct AuditEntry {
    int action;
    std::string table;
    Image image;  // all 1500 bytes
  };

  WindowTest();
  ~WindowTest() override;

  // Replaces ANA's rights on one procedure with these letters: A add, M change, B delete, V view only.
  void Grant(std::string_view procedure, std::string_view rights) const;
  void Deny(std::string_view procedure) const;
  // `rule` is "1" to hide, "1D" to disable, "2D" to disable when changing.
  void RuleControl(std::string_view procedure, std::string_view control, std::string_view rule) const;
  // `flag` is the column of SFC to set: "SFCNV", "SFCSR" and so on.
  void RuleField(std::string_view table, std::string_view control, std::string_view flag) const;
  // Lets ANA see only this code, and any others allowed in the same way, of a self-service class.
  void AllowOnly(std::string_view kind, std::string_view code) const;
  void SwitchAuditOn(std::string_view table) const;
  static std::vector<AuditEntry> AuditEntries();
  // How many statements `work` sends. Each is a round trip to an office's server.
  static int StatementsDuring(const std::function<void()>& work);
  // What `work` costs, split at the moment that its writes last. `round_trips` reads a running count, such as a
  // relay's.
  struct Spent {
    int statements = 0;
    long round_trips = 0;
    // Until the writes lasted, their commit included; empty when nothing was saved, or nothing sent afterwards.
    std::optional<long> round_trips_to_save;
  };
  static Spent SpentDuring(const std::function<void()>& work, const std::function<long()>& round_trips);

  const FixedClock clock{DayOf(2024, 3, 15), TimeOf(10, 30)};
  // Empty, and also GLO.PATH.
  const std::filesystem::path folder;
  ScratchDatabase db{DictionarySchema()};
  User user;
};

}  // namespace pravu
