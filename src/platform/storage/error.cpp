#include "storage/error.h"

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
    case Failure::Rejected:
      break;
  }
  return "La base de datos rechazó la operación.";
}

}  // namespace

DatabaseError::DatabaseError(Failure kind) : DatabaseError(kind, UsualSentence(kind)) {}

DatabaseError::DatabaseError(Failure kind, const std::string& message) : std::runtime_error(message), kind(kind) {}

DatabaseError::DatabaseError(const std::string& sentence, const DatabaseError& cause)
    : std::runtime_error(sentence + " " + cause.what()),
      kind(cause.kind),
      driver_message(cause.driver_message),
      driver_code(cause.driver_code),
      statement(cause.statement) {}

}  // namespace pravu
