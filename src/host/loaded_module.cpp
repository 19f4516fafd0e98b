/*
 * Finds the module's library, resolves its three entry points and calls its procedures by name.
 * Constructing a LoadedModule does all the loading, so a missing library or symbol shows up there
 * and not at the first call. Call goes through Find, which checks the name and the arguments
 * before any procedure runs.
 */
#include "host/loaded_module.h"

#include <QLibrary>
#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "runtime/text.h"

namespace pravu {
namespace {

// The number has to give back the same text, so 007 and +5 are refused although they could be read
// as numbers.
bool IsDayNumber(const std::string& text) { return std::to_string(ToLong(text)) == text && ToLong(text) >= 0; }

// Beside the program where it was built, and in its own folder where it was installed.
QString ModulePath() {
  // The link leads to the running executable, so the result does not depend on the current folder
  // or on how the program was started.
  const std::filesystem::path program_folder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  std::filesystem::path module = program_folder / "libpravu.so";
  if (!std::filesystem::exists(module)) module = program_folder / PRAVU_INSTALLED_MODULE_FOLDER / "libpravu.so";
  return QString::fromStdString(module.lexically_normal());
}

}  // namespace

// Members are initialized in the order of their declaration, so library must stay first: the three
// pointers below it are resolved from it.
struct LoadedModule::State {
  template <typename Function>
  Function* Resolve(const char* symbol) {
    // resolve loads the library if that has not happened yet, so this one check covers both a
    // failed load and a missing symbol.
    auto* function = reinterpret_cast<Function*>(library.resolve(symbol));
    if (!function) throw std::runtime_error("No se pudo cargar el módulo: " + library.errorString().toStdString());
    return function;
  }

  QLibrary library{ModulePath()};
  InitFunction* init = Resolve<InitFunction>("PRAVU_INIT");
  KillFunction* kill = Resolve<KillFunction>("PRAVU_KILL");
  ProceduresFunction* procedures = Resolve<ProceduresFunction>("PRAVU_PROCEDURES");
};

LoadedModule::LoadedModule() : state_(std::make_unique<State>()) {}

// QLibrary's own destructor leaves the library loaded, so it is unloaded here.
LoadedModule::~LoadedModule() { state_->library.unload(); }

void LoadedModule::Init(ErrorClass* errors, IniClass* ini) const { state_->init(errors, ini); }

void LoadedModule::Kill() const { state_->kill(); }

const std::vector<ExportedProcedure>& LoadedModule::Procedures() const { return *state_->procedures(); }

const ExportedProcedure& LoadedModule::Find(std::string_view name, const Arguments& arguments) const {
  const auto found = std::ranges::find_if(Procedures(), [name](const auto& each) { return SameText(each.name, name); });
  if (found == Procedures().end()) throw std::runtime_error("No existe el procedimiento " + std::string(name) + ".");

  const std::vector<Parameter>& parameters = found->parameters;
  // With the counts equal, the loop below can index arguments by the parameter's place.
  if (arguments.size() != parameters.size()) {
    throw std::runtime_error(std::string(found->name) + " lleva " + std::to_string(parameters.size()) +
                             " argumento(s), no " + std::to_string(arguments.size()) + ".");
  }
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i] == Parameter::Day && !IsDayNumber(arguments[i])) {
      throw std::runtime_error("El argumento " + std::to_string(i + 1) + " de " + std::string(found->name) +
                               " debe ser un número de día.");
    }
  }
  return *found;
}

Response LoadedModule::Call(std::string_view name, Request request, const Arguments& arguments) const {
  const ExportedProcedure& procedure = Find(name, arguments);
  // The namespace is needed: inside the class, the plain name Call would find the member.
  return pravu::Call([&] { procedure.run(arguments); }, request);
}

}  // namespace pravu
