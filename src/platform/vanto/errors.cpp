#include "vanto/errors.h"

#include <utility>

#include "runtime/text.h"
#include "windows/dialogs.h"

namespace pravu {
namespace {

thread_local ErrorClass* thread_errors = nullptr;
thread_local std::string procedure_name;

// The user can mend these without the engine's own words.
bool IsEveryday(Failure kind) {
  return kind == Failure::DuplicateKey || kind == Failure::Changed || kind == Failure::Restricted ||
         kind == Failure::Busy;
}

// A procedure's own name may spell its library in any case, since its rights and rules are stored under that
// spelling; the user reads the library as the host calls it.
std::string WithLibraryInCapitals(std::string procedure) {
  if (const std::size_t colon = procedure.find(':'); colon != std::string::npos) {
    procedure.replace(0, colon, Upper(std::string_view(procedure).substr(0, colon)));
  }
  return procedure;
}

}  // namespace

void ErrorClass::Report(const DatabaseError& error, std::string_view context) {
  const std::string text = context.empty() ? error.what() : std::string(context) + "|" + error.what();
  const bool everyday = IsEveryday(error.kind);
  Message(text, ErrorContext::ProcedureName(), everyday ? Icon::Exclamation : Icon::Stop, {Answer::Ok}, {},
          everyday ? "" : error.Details());
}

void SetErrors(ErrorClass* errors) { thread_errors = errors; }

ErrorClass& ThreadErrors() {
  static ErrorClass standard;
  return thread_errors ? *thread_errors : standard;
}

ErrorContext::ErrorContext(std::string procedure)
    : outer_(std::exchange(procedure_name, WithLibraryInCapitals(std::move(procedure)))) {}

ErrorContext::~ErrorContext() { procedure_name = std::move(outer_); }

const std::string& ErrorContext::ProcedureName() { return procedure_name; }

}  // namespace pravu
