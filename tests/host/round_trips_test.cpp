#include <gmock/gmock.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "quira/security.h"
#include "storage/database.h"
#include "support/scratch_database.h"
#include "support/wire_relay.h"
#include "support/x_server.h"
#include "vanto/dictionary.h"

namespace pravu {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Every round trip to an office's server costs what its network costs, and a clerk waits for each one at the start:
// the connection, the session's settings with a look at the tables, the user's row and rights, and the hub's two
// lists with their counts, however many concepts and variables there are.
TEST(StartRoundTrips, TheRealProgramPaintsTheWholeHubInFive) {
  if (!ScratchDatabase::IsPostgres()) GTEST_SKIP() << "only a server is reached over a network";
  const ScratchDatabase db(DictionarySchema());
  AddAdministrator(storage::AuthenticatedUser(), "01");
  // Codes of four letters or digits.
  std::string code;
  for (const int place : {46656, 1296, 36, 1}) {
    code += std::string(code.empty() ? "" : " || ") + "substr('0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ', i / " +
            std::to_string(place) + " % 36 + 1, 1)";
  }
  db.Run("INSERT INTO CPT (CONCEPTO, DESCRIPCION) SELECT " + code +
         ", 'Concepto ' || i FROM generate_series(0, 99999) i;"
         "INSERT INTO CVR (CONCEPTO, VARIABLE_) SELECT '0000', 'V' || i FROM generate_series(1, 1000) i; ANALYZE");
  // Not under TMPDIR: a socket's path must be short.
  const QTemporaryDir sockets("/tmp/pravu-relay.XXXXXX");
  const fs::path folder = sockets.path().toStdString();
  WireRelay relay(folder / db.ServerSocket().filename(), db.ServerSocket(), 0us);
  const XServer x;
  const QTemporaryDir home;

  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove("QT_QPA_PLATFORM");
  environment.insert("DISPLAY", x.Display());
  environment.insert("DBUS_SESSION_BUS_ADDRESS", "disabled:");
  environment.insert("XDG_DATA_HOME", home.path());
  QProcess program;
  program.setProcessEnvironment(environment);
  program.start(QCoreApplication::applicationDirPath() + "/pravu",
                {"--database", QString::fromStdString(db.LocationThrough(folder)), "--open", "PVU:BRWCPT"});
  x.AwaitFocus("Conceptos de Nómina");
  // The hub may read its second list once the first is on the screen: the start is over when the program falls silent.
  for (long heard = -1; heard != relay.RoundTrips();) {
    heard = relay.RoundTrips();
    std::this_thread::sleep_for(500ms);
  }
  EXPECT_LE(relay.RoundTrips(), 5);
  x.Type("Conceptos de Nómina", "Escape");
  EXPECT_TRUE(program.waitForFinished());
  EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
}

}  // namespace
}  // namespace pravu
