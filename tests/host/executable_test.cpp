/*
 * Starts the built program as a child process on an X server of the test's own, types into its
 * windows, and judges it by exit status, output, files and database rows. The Run overloads and
 * their two helpers end in the one that sets up the environment, starts the process, lets the test
 * type and waits for the end. The first successful start on the scratch database creates the
 * tables and registers the user, so tests that damage or change those rows call OpenAndLeave
 * first. Rows are read back after the process has ended.
 */
#include <gmock/gmock.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <regex>

#include "host/loaded_module.h"
#include "runtime/text.h"
#include "storage/database.h"
#include "support/scratch_database.h"
#include "support/user.h"
#include "support/x_server.h"
#include "vanto/dictionary.h"

namespace pravu {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

// out carries the response of the procedure that was opened: the tests expect 1 after a saved
// form, and 2 after Escape or a refusal.
struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// Exactly one newline means a message of one line, so a second message or a library's warning on
// the error stream fails the match too. The listener gets the whole text, to show what was said
// instead.
MATCHER_P(FailsSaying, text, "") {
  *result_listener << "status " << arg.status << ", " << arg.err;
  return arg.status == 1 && arg.err.starts_with("pravu: ") && std::ranges::count(arg.err, '\n') == 1 &&
         arg.err.find(text) != std::string::npos;
}

// The real program, with a data folder of its own and a database that holds no table yet.
class Executable : public testing::Test {
 protected:
  using Words = std::vector<std::string>;

  // Nor a schema version, as a new database has none.
  Executable() { db.Run("DROP TABLE pravu_schema"); }

  // An empty DISPLAY leaves the program no screen to connect to.
  Outcome RunWithoutDisplay(const Words& words) const {
    return Run(words, "", [] {});
  }

  // For a run that ends by itself.
  Outcome Run(const Words& words) const {
    // Nothing is typed, so a window that opened by surprise would stay until waitForFinished gives
    // up, after Qt's default of 30 seconds.
    return Run(words, x.Display(), [] {});
  }

  // The second argument is a window's title here but a display in the overload that takes a
  // function, and both are QStrings: the third argument alone tells the two apart.
  Outcome Run(const Words& words, const QString& window, const QString& keys) const {
    return Run(words, x.Display(), [&] { x.Type(window, keys); });
  }

  // Escape leaves the list without a change, so whatever the database holds afterwards comes from
  // the start itself.
  Outcome OpenAndLeave(Words words) const {
    words.insert(words.end(), {"--open", "pvu:brwtur"});
    return Run(words, "Turnos", "Escape");
  }

  Outcome Run(const Words& words, const QString& display, const std::function<void()>& work) const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // These would steer Qt to another platform, such as offscreen or Wayland, and the windows
    // would never reach the X server that the keys go to.
    for (const char* name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE"}) environment.remove(name);
    environment.insert("DISPLAY", display);
    // Or libdbus would try to launch a bus for this display, and leak in the attempt.
    environment.insert("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    environment.insert("XDG_DATA_HOME", home.path());
    // Nor the computer's own pravu.conf.
    environment.insert("XDG_CONFIG_HOME", home.filePath("account"));
    // Folders in order of preference, separated by a colon. Setting the variable also replaces the
    // default, /etc/xdg.
    environment.insert("XDG_CONFIG_DIRS", home.filePath("computer") + ":" + home.filePath("other"));
    QStringList arguments;
    for (const std::string& word : words) arguments << QString::fromStdString(word);

    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QCoreApplication::applicationDirPath() + "/pravu", arguments);
    // start returns without waiting for the program to end, so the typing happens while it runs.
    // Unless the program ends by itself, work has to bring it to its end, or the wait below fails.
    work();
    // An ASSERT can't be used here, as it returns nothing from a function that owes an Outcome.
    EXPECT_TRUE(process.waitForFinished());
    // A crash is told apart here, as the exit code means something only after a normal exit.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    return {process.exitCode(), process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
  }

  // The pravu.conf of a configuration folder: "account", "computer" or "other". None for a blank text.
  QString Configure(const QString& folder, const std::string& text) const {
    const QString file = home.filePath(folder + "/pravu/pravu.conf");
    // Whatever an earlier case wrote goes first, so a blank text really leaves the folder without
    // a file. The path is returned either way.
    QFile::remove(file);
    if (text.empty()) return file;
    std::filesystem::create_directories(QFileInfo(file).path().toStdString());
    std::ofstream(file.toStdString()) << text;
    return file;
  }

  bool SampleWasMade() const { return QFile::exists(home.filePath("pravu/muestra.db")); }

  XServer x;
  QTemporaryDir home;
  ScratchDatabase db{storage::Schema{}};
};

TEST_F(Executable, AnswersQuestionsWithoutADisplayOrADatabase) {
  EXPECT_THAT(RunWithoutDisplay({"--help"}).out,
              AllOf(StartsWith("Uso: pravu"), HasSubstr("/etc/xdg/pravu/pravu.conf")));
  EXPECT_THAT(RunWithoutDisplay({"--version"}).out, StartsWith("PRAVU 1."));

  std::string names;
  // The expected list comes from the same module, so a new procedure needs no change here, but the
  // order and the line ends have to agree.
  for (const ExportedProcedure& procedure : TestedModule().Procedures()) names += std::string(procedure.name) + "\n";
  const Outcome list = RunWithoutDisplay({"--list"});
  EXPECT_EQ(list.status, 0);
  EXPECT_EQ(list.out, names);
  // Answering a question must not even create the data folder.
  EXPECT_FALSE(QFile::exists(home.filePath("pravu")));
}

// There is no display in any of these runs, and the last two cases fail for that reason alone. The
// others show that the words are checked first: a wrong option looked at later would be reported
// as a missing screen.
TEST_F(Executable, AMistakeGetsOneMessageAndCreatesNothing) {
  const std::pair<Words, std::string> cases[] = {
      {{"--user", "ANA"}, "No existe la opción «user»"},
      {{"--database"}, "su valor"},
      {{"--database", ""}, "le falta su valor"},
      {{"--database", "--sample"}, "le falta su valor"},
      {{"--database", "a.db", "--database", "b.db"}, "repetida"},
      {{"nomina.db"}, "Sobra el argumento «nomina.db»"},
      {{"--request", "1"}, "solo acompaña a --open"},
      {{"--open", "PVU:FRMTUR", "--request", "5"}, "--request admite"},
      {{"--open", "PVU:NOHAY"}, "No existe el procedimiento PVU:NOHAY"},
      {{"--open", "PVU:BRWTUR", "de más"}, "lleva 0 argumento(s), no 1"},
      {{"--open", "PRAVU:WINCHGDTRV", "a", "b", "c", "d", "e", "f", "ayer"}, "número de día"},
      {{"--open", "pvu:brwtur"}, "No hay una pantalla"},
      {{}, "No hay una pantalla"},
  };
  for (const auto& [words, message] : cases) {
    EXPECT_THAT(RunWithoutDisplay(words), FailsSaying(message)) << Join(words, " ");
  }
  EXPECT_FALSE(QFile::exists(home.filePath("pravu")));
}

TEST_F(Executable, AnUnusableDatabaseIsReportedAndLeftAlone) {
  QFile letter(home.filePath("carta.txt"));
  // Unbuffered, so the text is in the file while this handle stays open for the program's runs,
  // and the same handle can read it back at the end.
  ASSERT_TRUE(letter.open(QFile::ReadWrite | QFile::Unbuffered));
  letter.write("Esto no es una base de datos.");
  // As a failed copy leaves it.
  QFile empty(home.filePath("vacia.db"));
  ASSERT_TRUE(empty.open(QFile::WriteOnly));
  empty.close();

  // A file of another kind, an empty one, a missing folder, a folder itself, a server that isn't
  // there and an address with a password. --sample goes along each time, to show that leave to
  // fill a new database doesn't extend to these.
  for (const QString& location :
       {letter.fileName(), empty.fileName(), home.filePath("no/hay.db"), home.path(),
        "postgresql:///nomina?host=" + home.path(), QString("postgresql://ana:secreta@x/y")}) {
    const Outcome outcome = Run({"--database", location.toStdString(), "--sample", "--open", "PVU:BRWTUR"});
    EXPECT_THAT(outcome, FailsSaying("No se pudo abrir la base de datos")) << location.toStdString();
    // The password in the last location must not be repeated in the message.
    EXPECT_THAT(outcome.err, Not(HasSubstr("secreta")));
  }
  letter.reset();
  EXPECT_EQ(letter.readAll(), "Esto no es una base de datos.");
  // Still no bytes, so the file was not taken for a new database and given tables.
  EXPECT_EQ(empty.size(), 0);
}

TEST_F(Executable, ANewDatabaseIsEmptyAndItsCreatorsAndStaysSo) {
  const Outcome outcome = OpenAndLeave({"--database", db.Location()});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.out, "2\n");
  EXPECT_THAT(db.Rows("SELECT USUARIO, GRUPO, COMPANIA FROM USR"),
              ElementsAre(storage::AuthenticatedUser() + "|ADM|01"));

  // The first start has made the tables, so the database is no longer new and --sample adds
  // nothing.
  EXPECT_EQ(OpenAndLeave({"--database", db.Location(), "--sample"}).status, 0);
  EXPECT_THAT(db.Rows("SELECT count(*) FROM CPT"), ElementsAre("0"));
}

TEST_F(Executable, TheSampleFillsANewDatabaseOnce) {
  ASSERT_EQ(OpenAndLeave({"--database", db.Location(), "--sample"}).err, "");
  // One row is left, with a changed text. A second filling would show as more rows or as the old
  // description.
  db.Run("DELETE FROM TUR WHERE TURNO <> 'T1'; UPDATE TUR SET DESCRIPCION = 'Mío'");

  EXPECT_EQ(OpenAndLeave({"--database", db.Location(), "--sample"}).status, 0);
  EXPECT_THAT(db.Rows("SELECT TURNO, DESCRIPCION FROM TUR"), ElementsAre("T1|Mío"));
}

TEST_F(Executable, WithoutOptionsTheSampleLiesInTheDataFolder) {
  ASSERT_EQ(OpenAndLeave({}).err, "");
  storage::Open(home.filePath("pravu/muestra.db").toStdString(), DictionarySchema());
  // Rows tell the sample from a merely new database, in which CPT is empty.
  EXPECT_FALSE(storage::Execute("SELECT * FROM CPT").rows.empty());
}

TEST_F(Executable, WithoutTheOptionPravuConfNamesTheOfficesDatabase) {
  const std::string office = "database=" + db.Location() + "\n";
  // Refused if it counted.
  const std::string missing = "database=" + home.filePath("no/hay.db").toStdString() + "\n";
  // The first three are the texts of pravu.conf in the folders of those names, where an empty one
  // means no file. said names the rule that a failure would break.
  struct Case {
    std::string account, computer, other;
    Words words;
    std::string said;
  };
  // Each case puts the unusable location where it must not be read. In the second, the computer's
  // folder names the office and the other folder the missing file: were the order reversed, the
  // start would be refused and the status would not be 0.
  const Case cases[] = {
      {"", "", office, {}, "the last folder of XDG_CONFIG_DIRS"},
      {"", office, missing, {}, "the first folder of XDG_CONFIG_DIRS before the next"},
      {office, missing, "", {}, "the account's before the computer's"},
      {"; sin base de datos\n[PRAVU]\nOTRA=1\n", office, "", {}, "a file without the setting leaves it to the next"},
      {missing, missing, "", {"--database", db.Location()}, "the option before both"},
  };
  for (const auto& [account, computer, other, words, said] : cases) {
    // All three are written in every round, so no file of the case before remains.
    Configure("account", account);
    Configure("computer", computer);
    Configure("other", other);
    const Outcome outcome = OpenAndLeave(words);
    EXPECT_EQ(outcome.status, 0) << said << ": " << outcome.err;
    // A setting that was overlooked altogether would not fail the start: without a database the
    // program makes its sample and ends with 0. This is what catches it.
    EXPECT_FALSE(SampleWasMade()) << said;
  }
  EXPECT_THAT(db.Rows("SELECT USUARIO, GRUPO FROM USR"), ElementsAre(storage::AuthenticatedUser() + "|ADM"));
}

TEST_F(Executable, ADatabaseThatPravuConfNamesAndThatCantBeOpenedIsRefusedWithoutASample) {
  QFile letter(home.filePath("carta.txt"));
  ASSERT_TRUE(letter.open(QFile::WriteOnly));
  letter.write("Esto no es una base de datos.");
  // Closing writes out what QFile has buffered, before the program looks at the file.
  letter.close();
  // Not even a new file, where the office's is missing.
  for (const QString& location :
       {letter.fileName(), home.filePath("nohay.db"), "postgresql:///nomina?host=" + home.path(), QString(" ")}) {
    // The refusal has to name the configuration file, where the setting can be corrected.
    const std::string file = Configure("computer", "database=" + location.toStdString() + "\n").toStdString();
    EXPECT_THAT(Run({"--open", "pvu:brwtur"}), FailsSaying(file)) << location.toStdString();
    // Without --open the refusal is also shown in a window titled PRAVU, which Return closes.
    EXPECT_THAT(Run({}, "PRAVU", "Return"), FailsSaying(file)) << location.toStdString();
  }
  EXPECT_FALSE(SampleWasMade());
  EXPECT_FALSE(QFile::exists(home.filePath("nohay.db")));
  // The sentence written above is 29 bytes long, so the file was neither extended nor cut.
  EXPECT_EQ(letter.size(), 29);
}

TEST_F(Executable, SaysWhyAUserIsRefused) {
  OpenAndLeave({"--database", db.Location()});
  const Words words{"--database", db.Location(), "--open", "pvu:brwtur"};

  db.Run("UPDATE SPR SET ADMITIDO = 0");
  EXPECT_THAT(Run(words), FailsSaying("(grupo ADM) no tiene permiso para usar PVU:BRWTUR"));

  // The rights come back before the user is renamed, so the next refusal can only be about the
  // missing user.
  db.Run("UPDATE SPR SET ADMITIDO = 1; UPDATE USR SET USUARIO = 'OTRA'");
  const Outcome outcome = Run(words);
  EXPECT_THAT(outcome, FailsSaying(storage::AuthenticatedUser() + " no está registrado"));
  // A refused start still prints its response, apart from the message on the error stream.
  EXPECT_EQ(outcome.out, "2\n");
  EXPECT_THAT(Run({"--database", db.Location()}, "PRAVU", "Return"), FailsSaying("no está registrado"));
}

TEST_F(Executable, ALostSecurityTableStopsEveryStartButALostListIsCreatedAgain) {
  OpenAndLeave({"--database", db.Location()});
  // Any DatabaseError from the count is taken to mean that the table is gone.
  const auto exists = [this](const std::string& table) {
    try {
      db.Rows("SELECT count(*) FROM " + table);
      return true;
    } catch (const DatabaseError&) {
      return false;
    }
  };
  // The tables to drop, then what the message must say. TUR is no security table, so the second
  // message ends after SFC, and the third case checks the plural.
  const std::pair<Words, std::string> cases[] = {
      {{"SCC"}, "Falta la tabla de seguridad SCC. Pida a su administrador que la restaure"},
      {{"SFC", "TUR"}, "Falta la tabla de seguridad SFC."},
      {{"SFL", "SFC"}, "Faltan las tablas de seguridad SFL y SFC. Pida a su administrador que las"},
  };
  for (const auto& [dropped, said] : cases) {
    SCOPED_TRACE(Join(dropped, " "));
    for (const std::string& table : dropped) db.Run("DROP TABLE " + table);
    const Outcome outcome = Run({"--database", db.Location(), "--open", "pvu:brwtur"});
    EXPECT_THAT(outcome, FailsSaying(said));
    EXPECT_THAT(Run({"--database", db.Location()}, "PRAVU", "Return"), FailsSaying(said));
    // The guide that it names is there to be read.
    std::smatch guide;
    // The group takes the path up to .md and leaves out the full stop that ends the sentence. The
    // match points into outcome.err, so outcome must be a named object that lives as long as
    // guide.
    ASSERT_TRUE(std::regex_search(outcome.err, guide, std::regex("como indica (/\\S+\\.md)\\.")));
    EXPECT_TRUE(QFile::exists(QString::fromStdString(guide[1]))) << guide[1];
    // TUR has to be back even though the start was refused; the security tables must still be
    // missing, as one created empty would hide the loss.
    for (const std::string& table : dropped) EXPECT_EQ(exists(table), table == "TUR") << table;
    // What administration.md offers when there is no backup.
    db.Run("DELETE FROM pravu_schema");
    EXPECT_EQ(OpenAndLeave({"--database", db.Location()}).status, 0);
  }
  EXPECT_THAT(db.Rows("SELECT count(*) FROM SFC"), ElementsAre("0"));
}

// Not "No se pudo leer la lista" over an empty hub.
TEST_F(Executable, ASecurityTableWithoutAColumnStopsEveryStartAndIsNamed) {
  OpenAndLeave({"--database", db.Location()});
  db.Break("SSV", "USUARIO");
  const std::string said = "A la tabla de seguridad SSV le falta la columna USUARIO. Pida a su administrador";
  EXPECT_THAT(Run({"--database", db.Location(), "--open", "pvu:brwcpt"}), FailsSaying(said));
  EXPECT_THAT(Run({"--database", db.Location()}, "PRAVU", "Return"), FailsSaying(said));
  // With the column back the start succeeds, so the refusals came from that column alone.
  db.Mend();
  EXPECT_EQ(OpenAndLeave({"--database", db.Location()}).status, 0);
}

TEST_F(Executable, PassesTheRequestOnAndPrintsTheResponse) {
  const Words words{"--database", db.Location(), "--open", "PVU:FRMTUR", "--request", "1"};
  // 9 goes into the first field, Tab moves on, x is the description and Return saves, which gives
  // the response 1. The database is new, so this row must be the only one.
  EXPECT_EQ(Run(words, "Registro de Turnos", "9 Tab x Return").out, "1\n");
  EXPECT_THAT(db.Rows("SELECT TURNO, DESCRIPCION FROM TUR"), ElementsAre("9|x"));
}

TEST_F(Executable, TheStopPromptEndsTheProgramCleanly) {
  OpenAndLeave({"--database", db.Location()});
  // TRC is no security table, so the start goes through and the trouble shows up in the form, as a
  // prompt. The table has to exist before it can be altered, hence the start above.
  db.Run("ALTER TABLE TRC RENAME COLUMN COMPANIA TO OTRA");
  const Words words{"--database", db.Location(), "--open", "PVU:FRMCVR", "--request", "1"};
  EXPECT_THAT(Run(words, "Proceso detenido", "t"), FailsSaying("El usuario terminó el programa"));
}

TEST_F(Executable, AClerkGoesFromTheMenuToASavedConceptVariableAndAccountingLine) {
  const QString hub = "Conceptos de Nómina";
  const QString lines = "Conceptos Cuentas Contables";
  // Several windows take their turn, so the typing is a function instead of one title with its
  // keys. Type takes names of keys, Write plain text.
  const Outcome outcome = Run({"--database", db.Location(), "--sample"}, x.Display(), [&] {
    x.Type("PRAVU", "Return");
    x.Type(hub, "Insert");
    x.Type("Registro de Conceptos", "1 7 0 1 Tab");
    x.Write("Bono de cosecha");
    // COM is no policy. The list opens on the nearest one and Return takes it, which is why COMIS
    // is expected in the row below.
    x.Type("Registro de Conceptos", "ctrl+Tab C O M Tab");
    x.Type("Políticas", "Return");  // an unknown code brings up the list, on the nearest
    x.Type("Registro de Conceptos", "Tab Return");

    x.Type(hub, "Tab Tab Tab Tab Tab Insert");
    x.Type("Registro de Variables", "Tab");
    // Each tab character moves on one field, and two in a row skip one: the name, the description
    // and the value 120 are filled in.
    x.Write("Com:Meta\t\tSacos por mes\t\t120");
    x.Type("Registro de Variables", "Return");

    x.Type(hub, "Tab Tab Tab Tab Tab space");
    x.Type(lines, "Insert");
    // Right changes the type to the C that is expected below, between the account 510548 and the
    // voucher NOM.
    x.Type("Registro Conceptos Cuentas", "5 1 0 5 4 8 Tab Tab Right Tab N O M Return");
    x.Type(lines, "Escape");
    x.Type(hub, "Escape");
    // Leaving the menu ends the process, which Run is waiting for.
    x.Type("PRAVU", "alt+s");
  });

  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_THAT(db.Rows("SELECT DESCRIPCION, TIPO, POL_PERIOD FROM CPT WHERE CONCEPTO = '1701'"),
              ElementsAre("Bono de cosecha|1|COMIS"));
  EXPECT_THAT(db.Rows("SELECT VARIABLE_, DESCRIPCION, DATO FROM CVR WHERE CONCEPTO = '1701'"),
              ElementsAre("Com:Meta|Sacos por mes|120"));
  EXPECT_THAT(db.Rows("SELECT CUENTA, TIPO, COMPROBANTE FROM CCU WHERE CONCEPTO = '1701'"),
              ElementsAre("510548|C|NOM"));
}

TEST_F(Executable, KeysTypedAheadOfTheWindowsAreNotLost) {
  // All of it is sent to the menu's window in one go, so most keys are typed before the list and
  // the forms they are meant for exist. Alt+T opens the list, each Insert a form and each Return
  // saves one; a single lost key would change the rows 1|uno and 2|dos or leave the program
  // running.
  const QString keys = "alt+t Insert 1 Tab u n o Return Insert 2 Tab d o s Return Escape alt+s";
  EXPECT_EQ(Run({"--database", db.Location()}, "PRAVU", keys).status, 0);
  EXPECT_THAT(db.Rows("SELECT TURNO, DESCRIPCION FROM TUR ORDER BY TURNO"), ElementsAre("1|uno", "2|dos"));
}

}  // namespace
}  // namespace pravu
