/*
 * Puts writes of several rows through failing storage calls and a killed process, and checks that
 * the data ends up as it was before or as it should be after, unit by unit. SetUp runs the write
 * once undisturbed, recording its storage calls and the stored rows on both sides of it, and then
 * starts over. The tests repeat the write with a mishap at one of the recorded calls. The same
 * storage::Observe hook serves for recording and for causing mishaps, so each use in this process
 * is taken off again before the stored rows are compared.
 */
#include <sys/wait.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <set>

#include "runtime/text.h"
#include "storage/database.h"
#include "support/window_test.h"
#include "vanto/files.h"
#include "vanto/tables/all.h"
#include "variables/transfer_file.h"

namespace pravu {
namespace {

using Rows = std::vector<std::string>;

// StartOver empties these tables and Stored compares them. A scenario that writes to a table not
// named here would have that part go unchecked.
constexpr const char* kWrittenTables[] = {"CPT", "CPTD", "ASCP", "CVR",  "CCU", "CPS",  "CCC",  "HOR", "HCP",
                                          "VEP", "EMV",  "DNOM", "DNOX", "CUG", "CUGH", "DTRV", "EMSP"};
// Stored cuts the transfer file at this length, so it has to agree with what TransferRecord
// yields.
constexpr std::size_t kTransferRecordSize = 604;

// Rows that the scenarios lean on but that StartOver does not restore, as they go in once per
// test. Account 5205, for one, is there for the line whose account is changed.
constexpr const char* kNeighbours = R"(
  INSERT INTO VSV (NOMBRE, VALOR) VALUES ('Sys:PermiteChgCPT', 'S');
  INSERT INTO PUC (CUENTA) VALUES ('2505'), ('5105'), ('5205');
  INSERT INTO CBT (COMPANIA, COMPROBANTE) VALUES ('01', 'NOM');
  INSERT INTO EMP (EMPLEADO) VALUES ('E1');
  INSERT INTO TMT (COD_MOTIVO) VALUES ('01');
  INSERT INTO DTR (INDICE, IND_CIA) VALUES ('Ccosto', 1);
  INSERT INTO TRC (COMPANIA, INDICE) VALUES ('01', 'Ccosto');
  INSERT INTO DTX (INDICE, COMPANIA, CODIGO) VALUES ('Ccosto', '01', 'ADM'), ('Ccosto', '01', 'VEN'))";

// The starting point of every round. Concept 0020 already has a variable Tope, so copying Base to
// Tope from 0010 runs into it, while 0030 has just an association to go with it when it is
// deleted.
constexpr const char* kRows = R"(
  INSERT INTO CPT (CONCEPTO, DESCRIPCION, TIPO, POL_PERIOD) VALUES
    ('0010', 'Sueldo', '1', 'P'), ('0020', 'Bono', '1', 'P'), ('0030', 'Salud', '2', 'P');
  INSERT INTO CPTD (CONCEPTO, TIPO) VALUES ('0010', 'DG');
  INSERT INTO ASCP (CONCEPTO, ASOCIACION) VALUES ('0010', 'EPS'), ('0030', 'EPS');
  INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, TP_VARIABLE, DATO) VALUES
    ('0010', 'No', 'No', 'Base', 'Alfanumerica', 'a'), ('0010', 'No', 'No', 'Tope', 'Alfanumerica', 'b'),
    ('0020', 'No', 'No', 'Tope', 'Alfanumerica', 'c');
  INSERT INTO CCU (CNSCCU, CONCEPTO, CUENTA, COMPROBANTE, ESTRUCTURA) VALUES
    (1, '0010', '2505', 'NOM', 'Ccosto'), (2, '0010', '5105', 'NOM', 'Ccosto');
  INSERT INTO CPS (CNSCCU, CONCEPTO, CUENTA, VARIABLE_) VALUES
    (1, '0010', '2505', 'C1'), (1, '0010', '2505', 'C2'), (2, '0010', '5105', 'Em');
  INSERT INTO CCC (CONCEPTO, CCOSTO, GRUPO) VALUES ('0010', 'ADM', 'a'), ('0010', 'VEN', 'b'), ('0020', 'ADM', 'c');
  INSERT INTO HOR (HORARIO, DESCRIPCION) VALUES ('01', 'Oficina');
  INSERT INTO HCP (HORARIO, CONCEPTO) VALUES ('01', '0010');
  INSERT INTO VEP (VARIABLE_, TP_VARIABLE) VALUES ('Talla', 'Alfanumerica');
  INSERT INTO EMV (EMPLEADO, VARIABLE_) VALUES ('E1', 'Talla');
  INSERT INTO DNOM (CNSDNOM, DESCRIPCION, TIPO, CODIGO) VALUES ('D1', 'Reparto', 'Concepto', '0010');
  INSERT INTO DNOX (CNSDNOM, CODIGODIST) VALUES ('D1', '0020');
  INSERT INTO CUG (COMPANIA, AGRUPACION, DESCRIPCION) VALUES ('01', 'G1', 'Gastos');
  INSERT INTO CUGH (COMPANIA, AGRUPACION, REFERENCIA) VALUES ('01', 'G1', '5105'))";

std::string TransferPath() { return Clip(GLO.PATH) + "01CVR.txt"; }

// A write of several rows, as a user brings it about.
struct Scenario {
  std::string name;
  // Fills in the window, up to the last step.
  std::function<void(User&)> prepare;
  // The last step alone. It is the part that is recorded and then disturbed, so anything that
  // prepare does stays out of the count of calls.
  std::function<void(User&)> write;
  // Whether the window gives the write out as done. After a complaint that left the data short of
  // the full result, this must be false.
  std::function<bool(User&)> claims_success;
  // The rows that hold one of these texts are all or nothing by themselves. The remaining rows are so together.
  std::vector<std::string> units;
};

// The test names are made from this, so each scenario's name must be unique and hold only letters,
// digits and underscores.
void PrintTo(const Scenario& scenario, std::ostream* out) { *out << scenario.name; }

auto Pressing(const char* button) {
  // Keeps the pointer and not the text, so the button's name must outlive the scenario, as a
  // literal does.
  return [button](User& user) { user.Press(button); };
}

bool EndedWell(User& user) { return user.IsDone() && user.Result() == Response::Completed; }
// For a write whose window gives no sign of success. A complaint is then enough when a call fails.
bool NeverSaysSo(User& /*user*/) { return false; }

Scenario Changing(std::string name, const char* form, Table& table, Rows key, Field& field, const char* text) {
  // Table and field are captured by reference because they are the shared buffers themselves: Find
  // has to fill the one on which the form opens.
  const auto prepare = [=, &table, &field](User& user) {
    table.Find(key);
    user.Open(form, Request::Change);
    user.Type(field, text);
  };
  return {std::move(name), prepare, Pressing("?OK"), EndedWell};
}

Scenario Deleting(std::string name, const char* form, Table& table, Rows key) {
  const auto prepare = [=, &table](User& user) {
    table.Find(key);
    user.Open(form, Request::Delete);
  };
  return {std::move(name), prepare, Pressing("?OK"), EndedWell};
}

// To concept 0020, which has a variable of its own, and to 0900, which has to be created.
Scenario Copying(std::string name, std::string mode, bool replacing, Rows units = {"0020", "0900"}) {
  const auto prepare = [=](User& user) {
    user.Open("PVU:DUPCVR");
    user.Type("?LOC:VRBINI", "Base");
    user.Type("?LOC:VRBFNL", "Tope");
    // An empty mode stands for the import, which has a button of its own. The other modes are
    // picked by name.
    mode.empty() ? user.Press("?LOC:IMPFIL") : user.Pick("?LOC:GENFIL", mode);
    if (user.Sees("?LIST2")) user.Highlight("otra");
    if (replacing) user.Press("?LOC:DELFIL");
    user.Type("?LOC:CPTSLD", "0020,0900");
  };
  const auto says_so = [](User& user) { return user.Value("?LOC:DSCPRC").starts_with("Duplicación Finalizada"); };
  // With the default units each target concept is whole by itself, so a failure between the two
  // may leave 0020 copied and 0900 not. ReplacingTheTransferFile passes no units, so there
  // everything must be old or everything new.
  return {std::move(name), prepare, Pressing("?BtnAcp"), says_so, std::move(units)};
}

Scenario Assigning(std::string name, const char* button, std::vector<std::pair<const char*, const char*>> entries) {
  const auto prepare = [=](User& user) {
    user.Open("PVU:WINCCC");
    user.Press(button);
    for (const auto& [entry, code] : entries) user.Type(entry, code);
    // Pressed only while it reads 0, so that the option ends up set whatever state the window
    // opened in.
    if (user.Value("?GLO:BORRA_A") == "0") user.Press("?GLO:BORRA_A");
  };
  return {std::move(name), prepare, Pressing("Asignar"),
          [](User& user) { return !user.Title().starts_with("Asigna"); }};
}

void PrepareDuplication(User& user) {
  user.Open("PRAVU:DUPCCU");
  user.Type("?LOC:CPTSLD", "0020");
  user.Press("Invertir Marcas");
}

// The preparation marks both lines of concept 0010, and two zeros mean that both have been dealt
// with. The two accounts are separate units, so one line may be duplicated without the other, but
// then a mark must remain.
bool HasNoMarksLeft(User& user) { return user.Cells(0) == Rows{"0", "0"}; }

void PrepareStructureChange(User& user) {
  GLO.TRCINDICECIA = "Ccosto";
  EMP.Find({"E1"});
  user.Open("PRAVU:WINCHGDTRV", Request::None, {"EMP", "E1", "Luz", "Ccosto", "ADM", "VEN", "80000"});
  user.Type("?LCN:FCAMBIO", "01.02.2024");
  user.Type("?LCN:COD_MOTIVO", "01");
}

void OpenDocumentationMenu(User& user) {
  user.Open("PVU:BRWCPT");
  user.Press("Documentacion");
}

std::vector<Scenario> Scenarios() {
  return {
      Changing("RenamingAConcept", "PVU:FRMCPT", CPT, {"0010"}, CPT.CONCEPTO, "0011"),
      Changing("RenamingASchedule", "PVU:FRMHOR", HOR, {"01"}, HOR.HORARIO, "02"),
      Changing("RenamingAnEmployeeVariable", "PVU:FRMVEP", VEP, {"Talla"}, VEP.VARIABLE_, "Calzado"),
      Changing("RenamingADistribution", "PVU:FRMDNOM", DNOM, {"D1"}, DNOM.CNSDNOM, "D2"),
      Changing("RenamingAGrouping", "PRAVU:FRMCUG", CUG, {"01", "G1"}, CUG.AGRUPACION, "G2"),
      Changing("ChangingALinesAccount", "PVU:FRMCCU", CCU, {"1"}, CCU.CUENTA, "5205"),
      Changing("ChangingAVariable", "PVU:FRMCVR", CVR, {"0010", "No", "No", "Base"}, CVR.DATO, "z"),
      Deleting("DeletingAConcept", "PVU:FRMCPT", CPT, {"0030"}),
      Deleting("DeletingALine", "PVU:FRMCCU", CCU, {"1"}),
      Deleting("DeletingADistribution", "PVU:FRMDNOM", DNOM, {"D1"}),
      Deleting("DeletingAGrouping", "PRAVU:FRMCUG", CUG, {"01", "G1"}),
      Copying("CopyingVariables", "Normal", false),
      Copying("CopyingToAnotherDatabase", "Base de Datos", true),
      Copying("AddingToTheTransferFile", "ASCII", false),
      Copying("ReplacingTheTransferFile", "ASCII", true, {}),
      Copying("ImportingVariables", "", false),
      {"DuplicatingLines", PrepareDuplication, Pressing("Porcesar Marcados"), HasNoMarksLeft, {"2505", "5105"}},
      Assigning("AssigningByConcept", "Por Referencia del Concepto", {{"?GLO:CPTO_P", "0020"}}),
      Assigning("AssigningByCostCentre", "Por Referencia del CCosto",
                {{"?GLO:CCOSTO_I", "VEN"}, {"?GLO:CCOSTO_P", "ADM"}}),
      {"ChangingAStructure", PrepareStructureChange, Pressing("Aceptar"), EndedWell},
      {"AddingAQuestionnaire", OpenDocumentationMenu, [](User& user) { user.ChooseMenu("2-.FPCs"); }, NeverSaysSo},
  };
}

// Without the numbers that the database gives, which a rolled-back insert may use up.
std::string ComparableColumns(const Table& table) {
  Rows columns;
  for (const Field& field : table.Fields()) {
    // CCU's number is a Long called CNSCCU and is left out. DNOM's CNSDNOM holds text such as D1,
    // which the user gives, so it stays in.
    const bool numbered = field.Kind() == Field::Type::Long && field.Name().starts_with("CNS");
    if (!numbered && field.Kind() != Field::Type::Reserved) columns.push_back(field.Name());
  }
  if (&table == &CPS) columns.emplace_back("(SELECT L.CONCEPTO || L.CUENTA FROM CCU L WHERE L.CNSCCU = CPS.CNSCCU)");
  return Join(columns, ", ");
}

void DuringCalls(std::size_t first, std::size_t last, void (*mishap)()) {
  // The count starts at 0 each time this is installed and takes in every statement, so it matches
  // the indexes of the recorded calls as long as the write sends the same statements in the same
  // order. Both ends are included: equal ones hit a single call, and SIZE_MAX as the last makes
  // the failure a lasting one.
  storage::Observe([=, next = std::size_t{0}](std::string_view /*statement*/) mutable {
    const std::size_t call = next++;
    if (call >= first && call <= last) mishap();
  });
}

// Takes minutes: each failure is also tried as a lasting one, and the process is killed before every write.
bool IsThorough() { return std::getenv("PRAVU_TEST_THOROUGH") != nullptr; }

// Each scenario first runs undisturbed, to learn what it writes and how many calls that takes.
class InterruptedWrite : public WindowTest, public testing::WithParamInterface<Scenario> {
 protected:
  void SetUp() override {
    db.Run(kNeighbours);
    // Goes by the scenario's name, so renaming it there means renaming it here. The sibling's
    // tables must go at the end of the list, where StartOver looks for them, and must be in it
    // before the first StartOver.
    if (scenario.name == "CopyingToAnotherDatabase") {
      db.AddSibling("otra");
      tables_.insert(tables_.end(), {"otra..CPT", "otra..CVR"});
    }
    StartOver();
    before = Stored();
    storage::Observe([this](std::string_view statement) { calls.emplace_back(statement); });
    ASSERT_FALSE(WriteMeetsComplaint()) << complaint_;
    storage::Observe({});
    after = Stored();
    // A scenario that changes nothing would pass every later check without proving anything.
    ASSERT_NE(after, before);
    StartOver();
  }

  void StartOver() {
    user.CloseEverything();
    storage::Transaction transaction;
    for (const std::string& table : tables_) storage::Execute("DELETE FROM " + table);
    storage::ExecuteScript(kRows);
    transaction.Commit();
    // Gives the sibling's 0020 a variable of its own, so that the replacing copy finds something
    // there to replace.
    if (tables_.back() == "otra..CVR") db.Run("INSERT INTO otra..CVR (CONCEPTO, VARIABLE_) VALUES ('0020', 'Medio')");
    // Comes after the commit because it builds its records from the CVR rows just restored.
    WriteTransferFile();
    // Puts the concept in the buffer as a caller would, before the window opens on it.
    CPT.Find({"0010"});
    scenario.prepare(user);
    // Kept so that FailCalls can tell whether a failure left the user in some other window.
    window_ = user.Title();
  }

  // Agrees to every question on the way.
  bool WriteMeetsComplaint() {
    complaint_.clear();
    for (scenario.write(user); user.HasMessage();) {
      const std::string text = user.Value("?Message");
      const bool asks_to_delete = text.starts_with("¿Desea borrar");
      // Two kinds of question belong to a normal run: whether to delete, and those that end in "Lo
      // Crea ?". Any other message is a complaint. It is answered too, or the loop would not end,
      // and the last one is kept.
      if (!asks_to_delete && !text.ends_with("Lo Crea ?")) complaint_ = text;
      user.Answer("", asks_to_delete ? "Sí" : "");
    }
    return !complaint_.empty();
  }

  // Everything in the database and in the transfer file.
  Rows Stored() const {
    Rows rows;
    for (const std::string& name : tables_) {
      // The part after the last dot names the table, so "otra..CVR" is read with the columns of
      // CVR.
      const Table& table = *FindTable(Split(name, '.').back());
      for (const std::string& row : db.Rows("SELECT " + ComparableColumns(table) + " FROM " + name)) {
        rows.push_back(name + " " + row);
      }
    }
    // One blank for each null keeps the length, so the cuts below still fall between records. A
    // record written only in part becomes a shorter row and so differs from a whole one.
    const std::string file = Replace(ReadFile(TransferPath()), std::string(1, '\0'), " ");
    for (std::size_t at = 0; at < file.size(); at += kTransferRecordSize) {
      rows.push_back(file.substr(at, kTransferRecordSize));
    }
    // The queries ask for no order, so sorting is what lets two states be compared with a plain
    // equality.
    std::ranges::sort(rows);
    return rows;
  }

  void FailCalls(std::size_t first, std::size_t last) {
    SCOPED_TRACE("calls " + std::to_string(first) + " to " + std::to_string(last) + ": " + calls[first]);
    DuringCalls(first, last, [] { throw DatabaseError(Failure::Unavailable); });
    const bool complained = WriteMeetsComplaint();
    storage::Observe({});

    const Rows stored = Stored();
    ExpectWhole(stored);
    // Either the write came through in full, or the user was told and the window does not claim
    // success. A failure that is swallowed fails here even if the data is untouched.
    EXPECT_TRUE(stored == after || (complained && !scenario.claims_success(user)));
    if (stored != before || user.IsDone() || user.Title() != window_) StartOver();
  }

  // The victim is a copy of this process, window and all.
  void KillBefore(std::size_t call) {
    SCOPED_TRACE("call " + std::to_string(call) + ": " + calls[call]);
    const pid_t victim = db.Fork([&] {
      // Set in the child only, so this process keeps its own observer and its window, still
      // waiting at the last step.
      DuringCalls(call, call, [] { std::raise(SIGKILL); });
      WriteMeetsComplaint();
    });
    int status = 0;
    waitpid(victim, &status, 0);
    // A child that ended in any other way did not reach the call, and the comparison below would
    // then prove nothing about it.
    ASSERT_TRUE(testing::KilledBySignal(SIGKILL)(status));

    const Rows stored = Stored();
    ExpectWhole(stored);
    // Only the data can have changed, since the window here was not touched. It is opened anew
    // along with the restored rows.
    if (stored != before) StartOver();
  }

  const Scenario& scenario = GetParam();
  Rows before;
  Rows after;
  std::vector<std::string> calls;

 private:
  static void WriteTransferFile() {
    // Opening the file this way empties it, so nothing stays from an earlier round. The two
    // variables of 0010, each written for two concepts, make four records.
    std::ofstream file(TransferPath(), std::ios::binary);
    CVR.ForEach("SELECT * FROM CVR WHERE CONCEPTO = '0010'", [&file] {
      // A value that kRows does not hold, so that an imported variable can be told from one that
      // was already there.
      CVR.DATO = "importado";
      for (const char* code : {"0020", "0900"}) {
        CVR.CONCEPTO = code;
        file << TransferRecord(CVR.Bytes(), Image(CPT.Bytes().size(), '\0'));
      }
    });
  }

  void ExpectWhole(const Rows& stored) const {
    // Runs one past the last unit on purpose: that index stands for the rows which belong to no
    // unit.
    for (std::size_t unit = 0; unit <= scenario.units.size(); ++unit) {
      EXPECT_THAT(RowsOf(unit, stored), testing::AnyOf(RowsOf(unit, before), RowsOf(unit, after)));
    }
  }

  Rows RowsOf(std::size_t unit, Rows rows) const {
    std::erase_if(rows, [&](const std::string& row) {
      const auto holder =
          std::ranges::find_if(scenario.units, [&](const auto& text) { return ContainsText(row, text); });
      // A row belongs to the first unit whose text it holds. With 0020 and 0900, a row with 0900
      // is in unit 1, and one with neither finds the end of the list, which is index 2, the rest.
      // Without units, every row is in unit 0.
      return holder != scenario.units.begin() + static_cast<std::ptrdiff_t>(unit);
    });
    return rows;
  }

  Rows tables_{std::begin(kWrittenTables), std::end(kWrittenTables)};
  std::string window_;
  std::string complaint_;
};

// A window that wrote nothing stays as it is for the next try, so the last one shows that it can still finish.
TEST_P(InterruptedWrite, IsWholeAndToldWhicheverCallFails) {
  // Stops at the first failure, since the calls after it would start from a state that is already
  // in doubt.
  for (std::size_t call = 0; call < calls.size() && !HasFailure(); ++call) {
    FailCalls(call, call);
    if (IsThorough()) FailCalls(call, SIZE_MAX);
  }
  EXPECT_FALSE(WriteMeetsComplaint());
  EXPECT_EQ(Stored(), after);
}

// Dying before a query is the same as dying before the next write. The last write is where most is at stake.
TEST_P(InterruptedWrite, IsWholeWhenTheProcessIsKilled) {
  // Counts down from the last call. The test and the decrement are one step because the index is
  // unsigned and could not fall below 0 to end the loop.
  for (std::size_t call = calls.size(); call-- > 0 && !HasFailure();) {
    if (Trim(calls[call]).starts_with("SELECT")) continue;
    KillBefore(call);
    // An ordinary run makes do with the last statement that is not a query.
    if (!IsThorough()) break;
  }
}

// On a server, every subtransaction that writes takes a transaction id of its own, and a session keeps only 64 of them
// in memory before other sessions' reads must look them up on disk. A write takes one for each of its transactions,
// and one for each transaction nested in one, however many statements it sends. A row keeps the id that wrote it.
TEST_P(InterruptedWrite, TakesATransactionIdForEachTransactionAndNoneForEachStatement) {
  if (!ScratchDatabase::IsPostgres()) GTEST_SKIP() << "an embedded database numbers no transactions";
  std::vector<std::string> tables;
  for (const std::string& table :
       db.Rows("SELECT relname FROM pg_class WHERE relkind = 'r' AND relnamespace = 'public'::regnamespace")) {
    // xmin is the id of the transaction or subtransaction that wrote the row. The UNION below
    // merges equal ids across all the tables.
    tables.push_back("SELECT xmin::text FROM " + table);
  }
  const auto writers = [&] {
    const Rows rows = db.Rows(Join(tables, " UNION "));
    return std::set<std::string>(rows.begin(), rows.end());
  };
  const std::set<std::string> earlier = writers();
  std::size_t transactions = 0;
  std::size_t statements = 0;
  storage::Observe([&](std::string_view statement) {
    // Matches the bare words only, each of which may account for one new id. A write with one
    // BEGIN and one SAVEPOINT may leave two ids at most, whether it sends five statements or
    // fifty.
    transactions += statement == "BEGIN" || statement == "SAVEPOINT";
    ++statements;
  });
  EXPECT_FALSE(WriteMeetsComplaint());
  storage::Observe({});
  EXPECT_EQ(Stored(), after);
  std::set<std::string> ids = writers();
  for (const std::string& id : earlier) ids.erase(id);
  // Fewer ids are fine: a transaction that wrote no row, or whose rows were replaced or deleted
  // later, leaves none to be seen.
  EXPECT_LE(ids.size(), transactions) << statements << " statements";
}

INSTANTIATE_TEST_SUITE_P(Every, InterruptedWrite, testing::ValuesIn(Scenarios()), testing::PrintToStringParamName());

}  // namespace
}  // namespace pravu
