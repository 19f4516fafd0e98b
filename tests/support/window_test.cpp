/*
 * Gives each window test its starting state, and lets it change the rights, rules and audit
 * settings that windows obey. The constructor clears the shared buffers and globals before it adds
 * the administrator and signs on, so that what an earlier test left in them does not carry over.
 * The setters complete SQL templates with Fill and run them on the fixture's database. SpentDuring
 * measures work through the storage observer, and StatementsDuring reuses it with a counter fixed
 * at zero.
 */
#include "support/window_test.h"

#include <QTemporaryDir>
#include <memory>

#include "quira/security.h"
#include "runtime/text.h"
#include "storage/database.h"
#include "vanto/tables/security.h"

namespace pravu {
namespace {

std::filesystem::path NewFolder() {
  QTemporaryDir folder;
  // Without this the folder would be deleted on return; the fixture's destructor removes it
  // instead.
  folder.setAutoRemove(false);
  return folder.path().toStdString();
}

// Fills in a script's {0}, {1}... as they are.
std::string Fill(std::string script, std::initializer_list<std::string_view> values) {
  for (int i = 0; const std::string_view value : values) {
    script = Replace(script, "{" + std::to_string(i++) + "}", value);
  }
  return script;
}

// Makes sure that the table has its row, since the UPDATE appended to this would otherwise change
// nothing.
constexpr const char* kTableRules = "INSERT INTO SFL (ARCHIVO) VALUES ('{0}') ON CONFLICT DO NOTHING; ";

}  // namespace

WindowTest::WindowTest() : folder(NewFolder()) {
  ClearBuffers();
  GLO.Clear();
  GLO.QCL.Free();
  GLO.QTX.Free();
  GLO.INPUT = GLO.FILTRO_SELF = GLO.ORDEN = GLO.FILTRADO = "";
  // Appending an empty name adds a trailing separator, so "/tmp/x" becomes "/tmp/x/".
  GLO.PATH = folder / "";
  QRA.Clear();
  QRA.CNFOPCION = "1.0";
  AddAdministrator("ANA", "01");
  SignOn("ANA");
}

WindowTest::~WindowTest() { std::filesystem::remove_all(folder); }

void WindowTest::Grant(std::string_view procedure, std::string_view rights) const {
  // Rights "AM" give 1, 1, 0, 0: a letter that is not listed is a right withdrawn.
  const auto flag = [rights](char letter) { return rights.find(letter) == std::string_view::npos ? "0" : "1"; };
  db.Run(
      Fill("DELETE FROM SPR WHERE PROCESO = '{0}'; "
           "INSERT INTO SPR (GRUPO, APLICACION, PROCESO, ADMITIDO, A_ADI, A_MOD, A_BOR, A_VERONLY) "
           "VALUES ('ADM', 'PRAVU', '{0}', 1, {1}, {2}, {3}, {4})",
           {procedure, flag('A'), flag('M'), flag('B'), flag('V')}));
}

void WindowTest::Deny(std::string_view procedure) const {
  // Creates the row for the UPDATE to work on.
  Grant(procedure, "");
  db.Run(Fill("UPDATE SPR SET ADMITIDO = 0 WHERE PROCESO = '{0}'", {procedure}));
}

// "1D" is split into "1" for SCCNOEJEC and "D" for SCCVER; "1" leaves the second empty. An empty
// rule throws in substr.
void WindowTest::RuleControl(std::string_view procedure, std::string_view control, std::string_view rule) const {
  db.Run(
      Fill("DELETE FROM SCC WHERE PROCESO = '{0}' AND CONTROL = '{1}'; "
           "INSERT INTO SCC (APLICACION, PROCESO, GRUPO, CONTROL, SCCNOEJEC, SCCVER) "
           "VALUES ('PRAVU', '{0}', 'ADM', '{1}', '{2}', '{3}')",
           {procedure, control, rule.substr(0, 1), rule.substr(1)}));
}

// Flags add up over several calls, because an existing SFC row is kept and one column of it set.
void WindowTest::RuleField(std::string_view table, std::string_view control, std::string_view flag) const {
  db.Run(Fill(std::string(kTableRules) +
                  "UPDATE SFL SET SFLSEGC = '1', SFLSEGU = '1' WHERE ARCHIVO = '{0}'; "
                  "INSERT INTO SFC (ARCHIVO, GRUPO, CAMPO) VALUES ('{0}', 'ADM', '{1}') ON CONFLICT DO NOTHING; "
                  "UPDATE SFC SET {2} = '1' WHERE ARCHIVO = '{0}' AND GRUPO = 'ADM' AND CAMPO = '{1}'",
              {table, control, flag}));
}

void WindowTest::AllowOnly(std::string_view kind, std::string_view code) const {
  db.Run(Fill("INSERT INTO SSV (USUARIO, CLASE, CODIGO) VALUES ('ANA', '{0}', '{1}')", {kind, code}));
}

void WindowTest::SwitchAuditOn(std::string_view table) const {
  db.Run(Fill(std::string(kTableRules) + "UPDATE SFL SET AUDITORIA = 'S' WHERE ARCHIVO = '{0}'", {table}));
}

int WindowTest::StatementsDuring(const std::function<void()>& work) {
  return SpentDuring(work, [] { return 0L; }).statements;
}

WindowTest::Spent WindowTest::SpentDuring(const std::function<void()>& work, const std::function<long()>& round_trips) {
  struct Watch {
    Spent spent;
    std::uint64_t writes = storage::LastingWrites();
  };
  const auto watch = std::make_shared<Watch>();
  const long start = round_trips();
  // The first statement after the commit finds the writes lasting.
  storage::Observe([watch, start, round_trips](std::string_view /*statement*/) {
    ++watch->spent.statements;
    // Only the first change is recorded. If the count was 40 at the start and is 47 now, saving
    // took 7.
    if (!watch->spent.round_trips_to_save && storage::LastingWrites() != watch->writes) {
      watch->spent.round_trips_to_save = round_trips() - start;
    }
  });
  // Stops the observer even when work throws, so it does not go on counting the statements of
  // later tests.
  struct StopObserving {
    StopObserving() = default;
    StopObserving(const StopObserving&) = delete;
    StopObserving& operator=(const StopObserving&) = delete;
    ~StopObserving() { storage::Observe({}); }
  } stop;
  work();
  watch->spent.round_trips = round_trips() - start;
  return watch->spent;
}

std::vector<WindowTest::AuditEntry> WindowTest::AuditEntries() {
  std::vector<AuditEntry> entries;
  AUD.ForEach("SELECT * FROM AUD ORDER BY CNSAUD", [&] {
    // Each row passes through the one AUD buffer, so its values are taken here, before the next
    // row replaces them.
    entries.push_back({AUD.ACCION, AUD.ARCHIVO.AsText(), Image(AUD.IMAGEN.Bytes())});
  });
  return entries;
}

}  // namespace pravu
