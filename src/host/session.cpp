#include "host/session.h"

#include <QDir>
#include <QStandardPaths>
#include <stdexcept>

#include "host/sample.h"
#include "quira/security.h"
#include "runtime/text.h"
#include "storage/database.h"
#include "vanto/dictionary.h"
#include "vanto/globals.h"

namespace pravu {
namespace {

constexpr std::string_view kFirstCompany = "01";

// The module keeps these for as long as it is loaded.
ErrorClass errors;
IniClass ini("PRAVU.INI");

// A folder that cannot be made is reported by whatever needs to write in it.
std::string DataFolder() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/pravu/";
  QDir().mkpath(folder);
  return folder.toStdString();
}

void ReadSettings() {
  for (Field& setting : FieldList{GLO.TRCINDICECIA, GLO.ACTIVAEMPRESTRUC, GLO.CIA_TRC_D, GLO.CIA_TRC_H}) {
    setting.Set(ini.Fetch("PRAVU", setting.Name()));
  }
}

void OpenDatabase(const Options& options) {
  const bool is_default = options.database.empty();
  try {
    storage::Open(is_default ? GLO.PATH + "muestra.db" : options.database, DictionarySchema(), [&] {
      AddAdministrator(storage::AuthenticatedUser(), kFirstCompany);
      if (is_default || options.sample) LoadSample();
    });
    SignOn(storage::AuthenticatedUser(), options.procedure);
  } catch (const DatabaseError& error) {
    throw OpeningFailure("No se pudo abrir la base de datos. " + std::string(error.what()), error.Details());
  }
}

}  // namespace

std::string_view Version() { return PRAVU_VERSION; }

Session::Session(const LoadedModule& module, const Options& options) : module_(module) {
  GLO.PATH = DataFolder();
  QRA.CNFOPCION = Version();
  ReadSettings();
  OpenDatabase(options);
  module_.Init(&errors, &ini);
}

Session::~Session() {
  module_.Kill();
  storage::Close();
}

std::optional<std::string> Refusal() {
  if (!QRA.USUARIO.IsBlank()) return std::nullopt;
  return "El usuario " + GLO.USUARIO.AsText() +
         " no está registrado en esta base de datos. Pida a su administrador que lo registre.";
}

std::optional<std::string> Refusal(std::string_view procedure) {
  if (O_VERIFI(QRA.USUARIO.AsText(), QRA.APLICACION.AsText(), procedure)) return std::nullopt;
  return Refusal().value_or("El usuario " + GLO.USUARIO.AsText() + " (grupo " + QRA.GRUPO.AsText() +
                            ") no tiene permiso para usar " + Upper(procedure) + ".");
}

}  // namespace pravu
