#include "host/session.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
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

// The office's database, as a computer's or an account's pravu.conf names it.
struct DatabaseSetting {
  std::string file;
  std::string location;
};

// The account's own file wins over the computer's, and a file without the setting leaves it to the next.
std::optional<DatabaseSetting> ConfiguredDatabase() {
  for (const QString& file : QStandardPaths::locateAll(QStandardPaths::GenericConfigLocation, "pravu/pravu.conf")) {
    const QSettings settings(file, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError) {
      throw OpeningFailure("No se pudo leer " + file.toStdString() + ". Corrija ese archivo, o use --database.", "");
    }
    if (!settings.contains("database")) continue;
    // An unquoted comma would make a list of it.
    const std::string location = settings.value("database").toStringList().join(",").trimmed().toStdString();
    if (location.empty()) {
      throw OpeningFailure("En " + file.toStdString() + " falta la base de datos después de database=.", "");
    }
    return DatabaseSetting{file.toStdString(), location};
  }
  return std::nullopt;
}

bool IsUrl(const std::string& location) { return location.find("://") != std::string::npos; }

void OpenDatabase(const Options& options) {
  const std::optional<DatabaseSetting> setting = options.database.empty() ? ConfiguredDatabase() : std::nullopt;
  const std::string& location = setting ? setting->location : options.database;
  const bool is_default = location.empty();
  const std::string named = setting ? " que indica " + setting->file : "";
  // A mistyped or missing path must not give every clerk an empty company of his own.
  if (setting && !IsUrl(location) && !QFileInfo::exists(QString::fromStdString(location))) {
    throw OpeningFailure("No se pudo abrir la base de datos" + named + ": no existe " + location +
                             ". Corrija ese archivo, o cree la base de datos con pravu --database " + location + ".",
                         "");
  }
  try {
    storage::Open(is_default ? GLO.PATH + "muestra.db" : location, DictionarySchema(), [&] {
      AddAdministrator(storage::AuthenticatedUser(), kFirstCompany);
      if (is_default || options.sample) LoadSample();
    });
    SignOn(storage::AuthenticatedUser(), options.procedure);
  } catch (const DatabaseError& error) {
    throw OpeningFailure("No se pudo abrir la base de datos" + named + ". " + std::string(error.what()),
                         error.Details());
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
