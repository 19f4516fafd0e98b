#include "vanto/errors.h"

#include <utility>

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

ErrorContext::ErrorContext(std::string procedure) : outer_(std::exchange(procedure_name, std::move(procedure))) {}

ErrorContext::~ErrorContext() { procedure_name = std::move(outer_); }

const std::string& ErrorContext::ProcedureName() { return procedure_name; }

}  // namespace pravu
