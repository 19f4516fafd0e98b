#pragma once

#include <string>
#include <string_view>

#include "storage/error.h"

namespace pravu {

// Tells the user of a database failure. A host may derive its own and hand it to the module.
class ErrorClass {
 public:
  virtual ~ErrorClass() = default;

  // `context`, when given, is a sentence that goes before the failure's own.
  virtual void Report(const DatabaseError& error, std::string_view context);
};

// The error manager for the failures of the calling thread's tables; null restores the standard one.
void SetErrors(ErrorClass* errors);
ErrorClass& ThreadErrors();

// Names the procedure under which this thread's failures are reported, until the end of the scope; its library, the
// part before the colon, in capitals.
class ErrorContext {
 public:
  explicit ErrorContext(std::string procedure);
  ErrorContext(const ErrorContext&) = delete;
  ErrorContext& operator=(const ErrorContext&) = delete;
  ~ErrorContext();

  static const std::string& ProcedureName();

 private:
  std::string outer_;
};

}  // namespace pravu
