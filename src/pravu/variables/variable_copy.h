#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "runtime/record.h"
#include "storage/error.h"

// Copying a concept's variables to other concepts. Nothing here shows anything or disturbs the CPT buffer, and each
// receiving concept gets all its writes or none.
namespace pravu {

// The pattern concept's variables from one name to another, both included, in the database's order of names.
struct VariableRange {
  std::string pattern;
  std::string first;
  std::string last;
};

struct Receiver {
  std::string code;
  // The other database in which the concept is looked for and created; nothing for this one.
  std::optional<std::string> database;
  bool exists = false;
  bool create = false;
  // Its CPT image; a cleared one when it is not in this database.
  Image concept_row;
};

// Another database refused a statement; what() is the whole message for the user.
struct OtherDatabaseError : std::runtime_error {
  OtherDatabaseError(const std::string& message, std::string details)
      : std::runtime_error(message), details(std::move(details)) {}

  // The engine's words and the statement, for whoever supports the user.
  std::string details;
};

struct ReceiverFailure {
  std::string code;
  DatabaseError error;
};

// The databases of this server that are not the server's own.
std::vector<std::string> ServerDatabases();

// The concept codes of a list separated by commas, each one once.
std::vector<std::string> ExpandirDestinos(const std::string& list);
Receiver FindReceiver(const std::string& code, const std::optional<std::string>& database);

// Whether a first name that the pattern has comes after the last.
bool IsReversed(const VariableRange& range);
// Whether the pattern has a variable in the range.
bool HasPatternVariables(const VariableRange& range);
// CVR images, by name.
std::vector<Image> CargarVariablesPatron(const VariableRange& range);
// Those of the CVR images that belong to the receiver.
std::vector<Image> VariablesOf(const Receiver& receiver, const std::vector<Image>& variables);

// Gives the receiver these variables in this database, over those that it has already.
void AplicarVariables(const std::vector<Image>& variables, const std::string& pattern, const Receiver& receiver);

// Gives the receiver, in this database, the pattern's variables of the range as they are stored there, over those that
// it has already.
void CopiarVariablesAqui(const VariableRange& range, const Receiver& receiver);

// Copies into the receiver's database; `replacing` first deletes the receiver's variables of the range there.
void CopiarVariablesSQL(const VariableRange& range, const Receiver& receiver, bool replacing);

// Writes the transfer file once for all the receivers, leaving out those that could not be created. A file is replaced
// only by a complete one: when `replacing`, one such failure leaves everything as it was.
std::vector<ReceiverFailure> WriteToFile(const std::vector<Image>& variables, const std::vector<Receiver>& receivers,
                                         const std::string& path, bool replacing);

}  // namespace pravu
