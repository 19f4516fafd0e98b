#include <cstdlib>
#include <iostream>
#include <stdexcept>

#include "host/loaded_module.h"
#include "host/menu.h"
#include "host/options.h"
#include "host/session.h"
#include "windows/application.h"
#include "windows/dialogs.h"

namespace pravu {
namespace {

int Fail(std::string_view reason) {
  std::cerr << "pravu: " << reason << '\n';
  return EXIT_FAILURE;
}

int Print(std::string_view text) {
  std::cout << text;
  return EXIT_SUCCESS;
}

int PrintProcedures() {
  const LoadedModule module;
  for (const ExportedProcedure& procedure : module.Procedures()) std::cout << procedure.name << '\n';
  return EXIT_SUCCESS;
}

int OpenProcedure(const Options& options) {
  const LoadedModule module;
  module.Find(options.procedure, options.arguments);  // a slip of the pen must not create a database
  const Application application;
  const Session session(module, options);
  const std::optional<std::string> refusal = Refusal(options.procedure);
  const Response response =
      refusal ? Response::Cancelled : module.Call(options.procedure, options.request, options.arguments);
  std::cout << static_cast<int>(response) << '\n';
  return refusal ? Fail(*refusal) : EXIT_SUCCESS;
}

int OpenMenu(const Options& options) {
  const Application application;
  try {
    const LoadedModule module;
    const Session session(module, options);
    if (const auto refusal = Refusal()) throw std::runtime_error(*refusal);
    RunMenu(module);
    return EXIT_SUCCESS;
  } catch (const std::runtime_error& error) {
    const int status = Fail(error.what());
    Message(error.what(), "PRAVU", Icon::Stop);  // whoever starts it from an icon sees no terminal
    return status;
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
      break;
  }
  return OpenMenu(options);
}

}  // namespace
}  // namespace pravu

int main(int argc, char** argv) {
  try {
    return pravu::Run(pravu::ParseOptions({argv, argv + argc}));
  } catch (const pravu::Halt&) {
    return pravu::Fail("El usuario terminó el programa después de un error.");
  } catch (const std::exception& error) {
    return pravu::Fail(error.what());
  }
}
