/*
 * Builds the failures that the database floor throws: a Spanish sentence for the user in what(),
 * and beside it the engine's words, code and statement, which Details joins into lines.
 */
#include "storage/error.h"

#include <utility>

namespace pravu {
namespace {

const char* UsualSentence(Failure kind) {
  switch (kind) {
    case Failure::DuplicateKey:
      return "Ya existe un registro con esa llave.";
    case Failure::Changed:
      return "Otro usuario cambió o borró el registro.";
    case Failure::Restricted:
      return "Hay otros registros que dependen de este.";
    case Failure::Busy:
      return "Otro usuario tiene ocupados los datos. Intente de nuevo.";
    case Failure::Unavailable:
      return "La base de datos no está disponible o no admite cambios.";
    case Failure::Damaged:
      return "La base de datos está dañada y no se guardará nada más en ella.";
    case Failure::Rejected:
      break;
  }
  return "La base de datos rechazó la operación.";
}

}  // namespace

DatabaseError::DatabaseError(Failure kind) : DatabaseError(kind, UsualSentence(kind)) {}

DatabaseError::DatabaseError(Failure kind, const std::string& message) : std::runtime_error(message), kind(kind) {}

DatabaseError::DatabaseError(DatabaseError cause, const std::string& message) : DatabaseError(std::move(cause)) {
  // Only the base holds the text of what(), and it has no setter, so that part alone is replaced;
  // kind and the driver's fields stay the cause's.
  static_cast<std::runtime_error&>(*this) = std::runtime_error(message);
}

std::string DatabaseError::Details(bool with_code, bool with_statement) const {
  std::string details = driver_message;
  const auto add = [&details](const std::string& line) {
    if (!line.empty()) details += (details.empty() ? "" : "\n") + line;
  };
  // Tested here because add skips only an empty line, and the label would fill it. With no
  // engine's words, code 42501 gives "Código 42501" without a line break before it.
  if (with_code && !driver_code.empty()) add("Código " + driver_code);
  if (with_statement) add(statement);
  return details;
}

bool LacksPrivilege(const DatabaseError& error) { return error.driver_code == "42501"; }

}  // namespace pravu
