/*
 * Cuts the program off from its database server while a user is at work, and checks that typed
 * text survives, that saving works afterwards and that lists recover. The program connects through
 * a relay process whose socket lies in the test's folder, so an outage is the end of that process
 * and a recovery is a new one at the same path. The fixture starts the relay before the program
 * opens its database through it. The tests then call GoAway and ComeBack between the user's steps.
 * An embedded database skips them all.
 */
#include <sys/prctl.h>
#include <unistd.h>

#include <QProcess>
#include <csignal>
#include <optional>

#include "host/sample.h"
#include "storage/database.h"
#include "support/window_test.h"
#include "vanto/tables/all.h"

namespace pravu {
namespace {

namespace fs = std::filesystem;

// Passes connections on from one socket to another. Other tests share the server, so this is what goes away.
class Relay {
 public:
  Relay(const fs::path& from, const fs::path& to) {
    // Runs in the child before socat starts. Socat forks for each connection, and a process group
    // of its own lets the destructor reach those children too. The death signal ends socat if the
    // test dies without running destructors.
    process_.setChildProcessModifier([] {
      setpgid(0, 0);
      prctl(PR_SET_PDEATHSIG, SIGKILL);
    });
    // Socat writes its notices to standard error, and the loop below waits for one of them.
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.start("socat",
                   {"-d", "-d", ("UNIX-LISTEN:" + from.string() + ",fork").c_str(), ("UNIX:" + to.string()).c_str()});
    // The socket's file is there a moment before it takes connections.
    for (QByteArray said; !said.contains("listening on"); said += process_.readAll()) {
      if (!process_.waitForReadyRead()) throw std::runtime_error("socat did not start");
    }
  }

  ~Relay() {
    // A negative number signals the whole group, which breaks the connections already open. The
    // check matters: the id is 0 when nothing runs, and kill with 0 would hit the test's own
    // group.
    if (process_.processId() > 0) kill(static_cast<pid_t>(-process_.processId()), SIGKILL);
    process_.waitForFinished();
  }

 private:
  QProcess process_;
};

class ServerOutage : public WindowTest {
 protected:
  void SetUp() override {
    if (!ScratchDatabase::IsPostgres()) GTEST_SKIP() << "an embedded database has no server";
    LoadSample();
    ComeBack();
    storage::Open(db.LocationThrough(folder), DictionarySchema());
  }

  void GoAway() {
    // The relay goes first, then its file. SIGKILL gives socat no chance to remove the file, and
    // the next relay couldn't listen on a path that still exists.
    relay_.reset();
    fs::remove(folder / db.ServerSocket().filename());
  }

  // The relay's socket keeps the server's file name, because a PostgreSQL client is given a folder
  // and works out the name itself.
  void ComeBack() { relay_.emplace(folder / db.ServerSocket().filename(), db.ServerSocket()); }

  void Open(const char* procedure) {
    user.CloseEverything();
    CPT.Find({"1001"});
    VEP.Find({"TallaDotacion"});
    HOR.Find({"01"});
    user.Open(procedure);
  }

  // A statement that the outage cut short, or a connection that can't be made again, which names the server.
  void ExpectToBeTold() {
    // At least one message must appear, and each that follows must also be about the outage.
    do {
      EXPECT_THAT(user.Value("?Message"), testing::ContainsRegex("La base de datos no está disponible|"
                                                                 "El servidor de la base de datos en .* no responde"));
      user.Keys("Return");
    } while (user.HasMessage());
  }

  std::size_t RowsWith(const Field& field, const std::string& text) const {
    return db.Rows("SELECT 1 FROM " + field.Owner().Name() + " WHERE " + field.Name() + " = '" + text + "'").size();
  }

 private:
  std::optional<Relay> relay_;
};

TEST_F(ServerOutage, EveryFormKeepsWhatWasTypedAndSavesItAfterwards) {
  const struct {
    const char *browse, *button;
    const Field& entry;
    const char* text;
  } forms[] = {
      {"PVU:BRWCPT", "Cambiar", CPT.PRIORIDAD, "77"},
      {"PVU:BRWCPT", "?Change", CVR.DESCRIPCION, "Nuevo"},
      {"PVU:BRWVEP", "Cambiar", VEP.DESCRIPCION, "Nuevo"},
      {"PRAVU:BRWEMV", "Cambiar", EMV.DATO, "Nuevo"},
      {"PVU:BRWCCU", "Cambiar", CCU.CUENTA, "510503"},
      {"PVU:BRWCCU", "?Change", CPS.PRIORIDAD, "77"},
      {"PVU:BRWCCC", "Cambiar", CCC.GRUPO, "77"},
      {"PVU:BRWDNOM", "Cambiar", DNOM.DESCRIPCION, "Nuevo"},
      {"PVU:BRWDNOM", "?Change", DNOX.PORCENTAJE, "77.12345"},
      {"PRAVU:BRWCUG", "Cambiar", CUG.DESCRIPCION, "Nuevo"},
      {"PRAVU:BRWCUG", "?Change", CUGH.FACTOR, "77.25"},
      {"PVU:BRWTUR", "Cambiar", TUR.DESCRIPCION, "Nuevo"},
      {"PVU:BRWMTR", "Cambiar", MTR.MOTIVO, "Nuevo"},
      {"PVU:BRWHOR_HCP", "Cambiar", HOR.DESCRIPCION, "Nuevo"},
      {"PVU:BRWHOR_HCP", "?Change", HCP.PRIORIDAD, "77"},
      {"PRAVU:BRWTCOT", "Cambiar", TCOT.DESCRIPCION, "Nuevo"},
      {"PVU:BRWPCI", "Cambiar", PCI.DESCRIPCION, "Nuevo"},
      {"PVU:FRMVSY", nullptr, VSY.MODELO, "77"},
      {"PVU:FRMDVT", nullptr, DVT.DESC_01, "Nuevo"},
  };
  for (const auto& [browse, button, entry, text] : forms) {
    SCOPED_TRACE(entry.FullName());
    const std::size_t had = RowsWith(entry, text);
    Open(browse);
    // Without a button the procedure is itself the form, so there is no list to count and both
    // counts are 0.
    const std::size_t listed = button ? user.Rows().size() : 0;
    if (button) user.Press(button);
    user.Edit(entry, text);

    GoAway();
    user.Press("?OK");
    ExpectToBeTold();
    EXPECT_EQ(user.Value(entry), text);

    ComeBack();
    // Nothing is typed again: the same form, still open, must save what it kept.
    user.Press("?OK");
    // Exactly one more row than before: the failed attempt left nothing behind, and the second
    // neither got lost nor saved twice.
    EXPECT_EQ(RowsWith(entry, text), had + 1);
    EXPECT_EQ(button ? user.Rows().size() : 0, listed);
  }
}

TEST_F(ServerOutage, ThatIsOverBeforeTheUserActsGoesUnnoticed) {
  Open("PVU:BRWTUR");
  // Even a short outage kills the open connection, so the program must make a new one, here before
  // the form opens and below before it saves.
  GoAway();
  ComeBack();
  user.Keys("Return");
  user.Type(TUR.DESCRIPCION, "Nuevo");
  GoAway();
  ComeBack();
  user.Press("?OK");
  EXPECT_THAT(user.Highlighted(), HasSubstr("Nuevo"));
}

TEST_F(ServerOutage, AListThatCouldNotBeReadComesBackWithTheNextMove) {
  Open("PVU:BRWCPT");
  const auto concepts = user.Rows();
  const auto variables = user.Rows("?List");
  user.Press("?Button9");  // a child window after which the list is read again, as a cancelled form's is not
  GoAway();
  // Closing the child window has the lists read again, which fails while the server is away.
  user.Keys("Esc");
  ExpectToBeTold();

  ComeBack();
  // Moving the highlight is enough to bring back both lists, without opening the window again.
  user.Keys("Down");
  EXPECT_EQ(user.Rows(), concepts);
  EXPECT_EQ(user.Rows("?List"), variables);
}

}  // namespace
}  // namespace pravu
