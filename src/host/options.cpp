/*
 * Turns the command line into an Options value, or throws with a Spanish message. The words go
 * through Qt's parser once, the helpers then read what it found, and ParseOptions ends with the
 * combinations that the parser cannot judge. One action wins by a fixed precedence, yet the values
 * are checked whichever it is, so --help beside a bad --request is still refused.
 */
#include "host/options.h"

#include <QCommandLineParser>
#include <stdexcept>

namespace pravu {
namespace {

using Action = Options::Action;

[[noreturn]] void Reject(const QString& reason) {
  throw std::runtime_error(reason.toStdString() + " Consulte pravu --help.");
}

// The parser's own complaints are in English.
void Parse(QCommandLineParser& parser, const std::vector<std::string>& words) {
  // A value name makes the parser demand a value. The options of the next line have none, so
  // --list=x fails just as a bare --database at the end does.
  for (const char* name : {"database", "open", "request"}) parser.addOption({name, "", "value"});
  for (const char* name : {"sample", "list", "version"}) parser.addOption(QCommandLineOption(name));
  parser.addOption(QCommandLineOption(QStringList{"help", "h"}));

  QStringList arguments;
  for (const std::string& word : words) arguments << QString::fromStdString(word);
  if (parser.parse(arguments)) return;
  // With no unknown name to blame, the failure concerns a value.
  if (parser.unknownOptionNames().isEmpty()) Reject("A una opción le falta o le sobra su valor.");
  Reject("No existe la opción «" + parser.unknownOptionNames().front() + "».");
}

std::string ValueOf(const QCommandLineParser& parser, const QString& option) {
  if (!parser.isSet(option)) return "";
  // The parser's value() would return the last of several and drop the others unnoticed.
  if (parser.values(option).size() > 1) Reject("La opción --" + option + " está repetida.");
  const QString value = parser.value(option);
  // In "--database --list" the parser takes --list as the database's value, which would hide that
  // the real one was forgotten.
  if (value.isEmpty() || value.startsWith("--")) Reject("A la opción --" + option + " le falta su valor.");
  return value.toStdString();
}

Request RequestOf(const std::string& number) {
  if (number.empty()) return Request::None;
  using enum Request;
  for (const Request request : {None, Insert, Change, Delete, Select, View}) {
    // The text must match exactly: 3 is accepted, while 03 and +3 are not. The gap at 5 is why the
    // requests are listed one by one.
    if (number == std::to_string(static_cast<int>(request))) return request;
  }
  Reject("La opción --request admite 0, 1, 2, 3, 4 o 6.");
}

// The first one set wins, so --open X --version gives Version.
Action ActionOf(const QCommandLineParser& parser) {
  if (parser.isSet("help")) return Action::Help;
  if (parser.isSet("version")) return Action::Version;
  if (parser.isSet("list")) return Action::List;
  return parser.isSet("open") ? Action::Open : Action::Menu;
}

}  // namespace

Options ParseOptions(const std::vector<std::string>& words) {
  QCommandLineParser parser;
  Parse(parser, words);
  // The initialisers run in this order, so when two values are wrong the database's is the one
  // reported.
  Options options{.action = ActionOf(parser),
                  .database = ValueOf(parser, "database"),
                  .sample = parser.isSet("sample"),
                  .procedure = ValueOf(parser, "open"),
                  .request = RequestOf(ValueOf(parser, "request"))};
  // An argument that begins with a dash has to come after a bare --, or the parser reads it as an
  // option.
  for (const QString& argument : parser.positionalArguments()) options.arguments.push_back(argument.toStdString());

  if (!parser.isSet("open")) {
    if (!options.arguments.empty()) Reject("Sobra el argumento «" + parser.positionalArguments().front() + "».");
    if (parser.isSet("request")) Reject("La opción --request solo acompaña a --open.");
  }
  return options;
}

std::string_view Usage() {
  return R"(Uso: pravu [--database ARCHIVO|URL] [--sample] [--open NOMBRE [ARGUMENTO...] [--request N]]
     pravu --list | --version | --help

PRAVU, configuración de la nómina. Sin opciones abre el menú sobre la base de
datos que indica pravu.conf o, si ninguno la indica, sobre muestra.db, una
compañía de ejemplo que se crea la primera vez en la carpeta de datos.

  --database ARCHIVO|URL  Usa esta base de datos, y no la de pravu.conf: un
                          archivo de SQLite o una URL postgresql://. Si es
                          nueva, queda vacía.
  --sample                Llena con el ejemplo una base de datos nueva. Nunca
                          cambia una que ya existe.
  --open NOMBRE [ARGUMENTO...]
                          Ejecuta un procedimiento sin el menú y escribe su
                          respuesta: 1 completado, 2 cancelado.
  --request N             La petición para --open: 1 adicionar, 2 modificar,
                          3 borrar, 4 seleccionar, 6 consultar.
  --list                  Escribe los nombres de los procedimientos.
  --version               Escribe la versión.
  --help, -h              Escribe esta ayuda.

La línea database=ARCHIVO|URL de un pravu.conf indica la base de datos de la
oficina. Vale el primero que la tenga: el de esta cuenta,
$XDG_CONFIG_HOME/pravu/pravu.conf o ~/.config/pravu/pravu.conf, y luego el de
cada carpeta de $XDG_CONFIG_DIRS, para todas las cuentas; sin esa variable,
/etc/xdg/pravu/pravu.conf.

La carpeta de datos es $XDG_DATA_HOME/pravu, o ~/.local/share/pravu. Allí se lee
PRAVU.INI, cuya sección [PRAVU] admite TRCINDICECIA, ACTIVAEMPRESTRUC, CIA_TRC_D
y CIA_TRC_H.
)";
}

}  // namespace pravu
