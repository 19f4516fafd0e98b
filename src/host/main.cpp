/*
 * Turns the command line into one action: help, version, the list of procedures, a single
 * procedure or the menu. The last two build the application, load the module and open a session
 * before they check whether the user is refused. Failures end as one line on standard error and a
 * failing exit status, and the menu shows them in a window too.
 */
#include <cstdlib>
#include <iostream>
#include <stdexcept>

#include "host/loaded_module.h"
#include "host/menu.h"
#include "host/options.h"
#include "host/session.h"
#include "quira/security.h"
#include "runtime/text.h"
#include "windows/application.h"
#include "windows/dialogs.h"

namespace pravu {
namespace {

// One line on the terminal; the details are for whoever supports the user.
int Fail(std::string_view reason, std::string_view details = {}) {
  // Line breaks in the details become spaces, which keeps the message on one line.
  std::cerr << "pravu: " << reason;
  if (!details.empty()) std::cerr << " (" << Replace(details, "\n", " ") << ")";
  std::cerr << '\n';
  return EXIT_FAILURE;
}

// Whoever starts it from an icon sees no terminal.
int FailInWindow(std::string_view reason, std::string_view details = {}) {
  // The terminal gets its line first, before the window waits for the user. Message needs a living
  // Application.
  const int status = Fail(reason, details);
  Message(reason, "PRAVU", Icon::Stop, {Answer::Ok}, {}, details);
  return status;
}

int Print(std::string_view text) {
  std::cout << text;
  return EXIT_SUCCESS;
}

int PrintProcedures() {
  // Listing needs the library alone: no application, session or database is opened.
  const LoadedModule module;
  for (const ExportedProcedure& procedure : module.Procedures()) std::cout << procedure.name << '\n';
  return EXIT_SUCCESS;
}

int OpenProcedure(const Options& options) {
  const LoadedModule module;
  module.Find(options.procedure, options.arguments);  // a slip of the pen must not create a database
  const Application application;
  // Taken before the session and, as locals are destroyed in reverse, released after it.
  const SharedGate gate;
  const Session session(module, options);
  const std::optional<std::string> refusal = Refusal(options.procedure);
  // A refused procedure is never called. Its response is still printed, as Cancelled, so standard
  // output carries a number in both cases; the reason and the failing status follow.
  const Response response =
      refusal ? Response::Cancelled : module.Call(options.procedure, options.request, options.arguments);
  std::cout << static_cast<int>(response) << '\n';
  return refusal ? Fail(*refusal) : EXIT_SUCCESS;
}

int OpenMenu(const Options& options) {
  // Stands outside the try so that it is still alive when a handler opens its window; the module
  // and the session are gone by then.
  const Application application;
  try {
    const LoadedModule module;
    const Session session(module, options);
    // Thrown so that a refusal takes the same way to a window as other failures.
    if (const auto refusal = Refusal()) throw std::runtime_error(*refusal);
    RunMenu(module);
    return EXIT_SUCCESS;
  } catch (const OpeningFailure& failure) {
    return FailInWindow(failure.what(), failure.details);
  } catch (const std::runtime_error& error) {
    return FailInWindow(error.what());
  }
}

int Run(const Options& options) {
  switch (options.action) {
    case Options::Action::Help:
      return Print(Usage());
    case Options::Action::Version:
      return Print("PRAVU " + std::string(Version()) + "\n");
    case Options::Action::List:
      return PrintProcedures();
    case Options::Action::Open:
      return OpenProcedure(options);
    case Options::Action::Menu:
      // Leaves the switch for the return after it.
      break;
  }
  return OpenMenu(options);
}

}  // namespace
}  // namespace pravu

int main(int argc, char** argv) {
  // Catches what the actions let through, including errors in the command line itself, which is
  // parsed inside the try.
  try {
    return pravu::Run(pravu::ParseOptions({argv, argv + argc}));
  } catch (const pravu::Halt&) {
    return pravu::Fail("El usuario terminó el programa después de un error.");
  } catch (const pravu::OpeningFailure& failure) {
    return pravu::Fail(failure.what(), failure.details);
  } catch (const std::exception& error) {
    return pravu::Fail(error.what());
  }
}
