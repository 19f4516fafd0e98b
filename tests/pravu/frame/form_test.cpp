/*
 * Runs edit forms as a user would and checks the stored rows, the audit records and the messages
 * that follow. The tests read the PCI and PLT buffers after a form closes, and one moves PCI while
 * a form is open. A second User on its own thread plays another person, so two forms can hold one
 * row at once; the order of opening, typing and saving decides what the later one is told. Two
 * forms declared here copy values between the row and another buffer or a queue, to see that such
 * copies survive a conflicting save.
 */
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "sample_windows.h"
#include "support/painted_status.h"

namespace pravu {
namespace {

using Forms = FrameTest;
using Lookups = FrameTest;

TEST_F(Forms, EveryWriteLeavesItsAuditPairAndNothingElseDoes) {
  SwitchAuditOn("PCI");
  OpenForm(Request::Insert);
  user.Write("C\n");
  // The buffer still holds the row just saved, which is the image that the audit should carry.
  const Image inserted = Padded(PCI.Bytes());
  for (const Request request : {Request::Change, Request::View}) {
    OpenForm(request);
    user.Keys("Return");
  }
  const Image before = Padded(PCI.Bytes());
  OpenForm(Request::Change);
  user.Write("\t\tNo\t");
  user.Keys("Esc");
  OpenForm(Request::Change);
  user.Write("\t\tOtra\n");
  const Image after = Padded(PCI.Bytes());
  OpenForm(Request::Delete);
  user.Keys("Return s");

  std::vector<std::pair<int, Image>> entries;
  for (const AuditEntry& entry : AuditEntries()) entries.emplace_back(entry.action, entry.image);
  using testing::Pair;
  // Each write leaves two records: action 9 with the row before it, then 1, 2 or 3 for an insert,
  // a change or a delete. An insert has a blank image before it, and a delete carries the same
  // image twice. The forms accepted unedited and the cancelled one leave none.
  EXPECT_THAT(entries, ElementsAre(Pair(9, Padded("")), Pair(1, inserted), Pair(9, before), Pair(2, after),
                                   Pair(9, after), Pair(3, after)));
  EXPECT_THAT(db.Rows("SELECT DISTINCT AUDITORIA, ARCHIVO, USUARIO FROM AUD"), ElementsAre("S|PCI|ANA"));
  EXPECT_THAT(Stored(), ElementsAre("C||5", "E|Dos|1"));
}

TEST_F(Forms, AFailedAuditIsReportedAndLeavesNoHalfPair) {
  SwitchAuditOn("PCI");
  // Refuses the second record of a change's pair and lets the first, action 9, through. Finding no
  // entries shows that the first was taken back, while the row itself stayed saved.
  db.Refuse("INSERT", "AUD", "NEW.ACCION = 2");
  OpenForm(Request::Change);
  user.Write("\t\tOtra\n");
  user.Answer("El registro se guardó, pero no se pudo escribir su auditoría.");
  EXPECT_EQ(user.Result(), Response::Completed);
  EXPECT_THAT(AuditEntries(), IsEmpty());
  EXPECT_THAT(Stored(), Contains("A|Otra|2"));
}

TEST_F(Forms, AFailedWriteKeepsWhatWasTypedForAnotherTry) {
  OpenForm(Request::Insert);
  user.Write("E\t\tTres\n");
  user.Answer(DatabaseError(Failure::DuplicateKey).what());
  user.Type(PCI.PROCESO, "C");
  // The failure comes at COMMIT, after the insert has run, so the insert must be rolled back for
  // the next press to add C without a duplicate key.
  storage::Observe([](std::string_view statement) {
    if (statement == "COMMIT") throw DatabaseError(Failure::Busy);
  });
  user.Press("Aceptar");
  storage::Observe({});
  user.Answer(DatabaseError(Failure::Busy).what());
  ExpectNothingSaved();
  user.Press("Aceptar");
  EXPECT_THAT(Stored(), Contains("C|Tres|5"));
}

TEST_F(Forms, ASaveThatWaitsForAnotherUsersLockSaysSoAndThenSaves) {
  // The file tells this process that the other one holds the lock. Its name carries the process
  // number to keep runs side by side apart, and a leftover is removed first, as it would end the
  // wait too soon.
  const std::filesystem::path held = std::filesystem::path(testing::TempDir()) / ("bloqueo" + std::to_string(getpid()));
  std::filesystem::remove(held);
  const pid_t other = db.Fork([&] {
    storage::Transaction transaction;
    storage::Execute("SELECT * FROM PCI FOR UPDATE");
    // Created after the lock is taken; any earlier, and the form could save before there was
    // anything to wait for.
    std::ofstream(held).close();
    // Long enough for the wait to pass its first full second, which is when the expected "1 s" can
    // be painted.
    std::this_thread::sleep_for(std::chrono::milliseconds(2000));
    transaction.Commit();
  });
  while (!std::filesystem::exists(held)) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  OpenForm(Request::Change);
  user.Type(PCI.DESCRIPCION, "Otra");
  const PaintedStatus painted;
  user.Press("Aceptar");
  EXPECT_THAT(painted.Texts(), Contains("Esperando a que otro usuario libere los datos… 1 s"));
  EXPECT_EQ(user.Result(), Response::Completed);
  EXPECT_THAT(Stored(), Contains("A|Otra|2"));
  int status = -1;
  waitpid(other, &status, 0);
  EXPECT_EQ(status, 0);
  std::filesystem::remove(held);
}

TEST_F(Forms, ViewingAndDeletingChangeNothingOnTheWay) {
  for (const Request request : {Request::View, Request::Delete}) {
    OpenForm(request);
    EXPECT_FALSE(user.CanUse(PCI.ESTADO));
    user.Press(PCI.DESCRIPCION);
    user.Keys("x Del Ctrl+'");
    EXPECT_FALSE(user.CanUse("?Lookup"));
    EXPECT_EQ(user.Value(PCI.DESCRIPCION), "Uno");
  }
  // The Delete form of the last pass is still open. The default answer to its question deletes
  // nothing and leads back to the form.
  user.Press("Aceptar");
  user.Answer("¿Desea borrar este registro?");
  user.In("Ficha").Press("Cancelar");
  ExpectNothingSaved();
}

TEST_F(Forms, ADeleteChecksNothingAndTakesTheRowThatWasLoaded) {
  db.Run("DELETE FROM PLT");
  OpenForm(Request::Delete);
  // Moves the shared buffer to E while the form is open on A; A must still be the row deleted. PLT
  // is empty by now, so a check of the code would have stopped the form.
  PCI.Find({"E"});
  user.Keys("Return s");
  EXPECT_EQ(user.Result(), Response::Completed);
  EXPECT_THAT(Stored(), ElementsAre("E|Dos|1"));
}

TEST_F(Forms, AFormThatConfirmsCancellingAsksOnlyAfterAnEdit) {
  struct Confirming : SampleForm {
    Confirming() { ConfirmCancel(); }
  };
  Open<Confirming>(Request::Insert);
  // Moving the focus is no edit, so Esc closes at once. Below, a single typed letter is enough to
  // bring up the question.
  user.Keys("Tab Esc");
  EXPECT_TRUE(user.IsDone());
  Open<Confirming>(Request::Insert);
  user.Keys("x Esc");
  user.Answer("sin guardar");
  EXPECT_EQ(user.Value(PCI.PROCESO), "x");
  user.Keys("Esc s");
  EXPECT_EQ(user.Result(), Response::Cancelled);
}

TEST_F(Forms, TheHistoryKeyRepeatsTheRowLastSavedOnThisThread) {
  OpenForm(Request::Change);
  // Pressing the check box turns ESTADO to 1, so the saved row is A, Uno, 2, 1. The delete of E
  // that follows must not replace it as the row to repeat.
  user.Press(PCI.ESTADO);
  user.Press("Aceptar");
  PCI.Find({"E"});
  Open<SampleForm>(Request::Delete);
  user.Keys("Return s");

  OpenForm(Request::Insert);
  // The history key is pressed in the description, where it replaces the x, and in ESTADO. The
  // priority is passed over and keeps its initial 5 instead of the saved 2.
  user.Keys("C Tab Tab x Ctrl+' Tab Tab Ctrl+' Return");
  EXPECT_THAT(db.Rows("SELECT DESCRIPCION, PRIORIDAD, ESTADO FROM PCI WHERE PROCESO = 'C'"), ElementsAre("Uno|5|1"));

  User other(User::Thread::Own);
  OpenForm(other, Request::Insert);
  other.Keys("Ctrl+'");
  EXPECT_EQ(other.Value("?PCI:PROCESO"), "");
}

TEST_F(Forms, OfTwoUsersOnOneRowTheSecondIsToldWhatTheFirstSavedAndSavesOverIt) {
  SwitchAuditOn("PCI");
  RuleField("PCI", "?PCI:PROCESO", "SFCNV");
  User other(User::Thread::Own);
  OpenForm(other, Request::Change);
  other.Type(PCI.DESCRIPCION, "Suya");
  OpenForm(Request::Change);
  user.Type(PCI.DESCRIPCION, "Mía");
  user.Type(PCI.PRIORIDAD, "7");
  user.Press(PCI.ESTADO);
  user.Press("Aceptar");
  // The code moves to C as well, so the form has to find its row again by something other than
  // PROCESO.
  db.Run("UPDATE PCI SET PROCESO = 'C', REVERSAR = 'S' WHERE PROCESO = 'A'");

  other.Press("Aceptar");
  EXPECT_EQ(other.Value("?Message"),
            "Otro usuario cambió este registro después de que usted lo abrió. Ahora tiene:\n"
            "Descripción: Mía\nPrioridad: 7\nInactivo: Sí\ny un dato más.\n"
            "Lo que usted escribió se conserva: al pulsar Aceptar se guardará sobre estos datos.");
  other.Answer("Otro usuario");
  // The typed description stays, while the priority, which this user did not touch, takes the 7
  // that was saved.
  EXPECT_EQ(other.Value(PCI.DESCRIPCION), "Suya");
  EXPECT_EQ(other.Value(PCI.PRIORIDAD), "7");
  // A further change between the two presses is told by itself: the comparison now starts from
  // what the last message reported.
  db.Run("UPDATE PCI SET PRIORIDAD = 8 WHERE PROCESO = 'C'");
  other.Press("Aceptar");
  other.Answer("Ahora tiene:\nPrioridad: 8\n");
  PCI.Find({"C"});
  const Image landed = Padded(PCI.Bytes());
  other.Press("Aceptar");
  EXPECT_EQ(other.Result(), Response::Completed);

  EXPECT_THAT(db.Rows("SELECT PROCESO, DESCRIPCION, PRIORIDAD, ESTADO, REVERSAR FROM PCI ORDER BY PROCESO"),
              ElementsAre("C|Suya|8|1|S", "E|Dos|1|0|"));
  PCI.Find({"C"});
  const std::vector<AuditEntry> entries = AuditEntries();
  ASSERT_THAT(entries, SizeIs(4));
  // The image before the write is the row it landed on, with code C and priority 8, and not the
  // row that the form opened with.
  EXPECT_EQ(entries[2].image, landed);
  EXPECT_EQ(entries[3].image, Padded(PCI.Bytes()));
}

// Whichever user changed it.
TEST_F(Forms, ACodeIsShownWithItsOwnDescriptionAfterAnotherUsersChange) {
  const struct {
    const char* typed;  // into the entry of that field
    Field& field;
    const char* others;  // change
    const char* told;
    const char* stored;
  } cases[] = {
      {"Suya", PCI.DESCRIPCION, "PROCESO = 'C'", "Proceso: C Política C", "C|Suya|2"},
      {"C", PCI.PROCESO, "DESCRIPCION = 'Otra'", "Descripción: Otra", "C|Otra|2"},
  };
  // In the first case the code C comes from the other user, in the second from this one's typing.
  // Política C must stand beside it both times.
  for (const auto& each : cases) {
    SCOPED_TRACE(each.told);
    db.Run(
        "DELETE FROM PCI WHERE PROCESO <> 'E'; INSERT INTO PCI (PROCESO, DESCRIPCION, PRIORIDAD) VALUES ('A', 'Uno', "
        "2)");
    User other(User::Thread::Own);
    OpenForm(other, Request::Change);
    other.Type(each.field, each.typed);
    db.Run(std::string("UPDATE PCI SET ") + each.others + " WHERE PROCESO = 'A'");
    other.Press("Aceptar");
    other.Answer(std::string("Ahora tiene:\n") + each.told + "\nLo que");
    EXPECT_EQ(other.Value(PLT.DESCRIPCION), "Política C");
    other.Press("Aceptar");
    EXPECT_THAT(Stored(), ElementsAre(each.stored, "E|Dos|1"));
  }
}

TEST_F(Forms, AChangeThatTheWindowDoesNotShowIsToldAsSuch) {
  User other(User::Thread::Own);
  OpenForm(other, Request::Change);
  other.Type(PCI.DESCRIPCION, "Suya");
  db.Run("UPDATE PCI SET REVERSAR = 'S' WHERE PROCESO = 'A'");
  other.Press("Aceptar");
  EXPECT_EQ(other.Value("?Message"),
            "Otro usuario cambió este registro después de que usted lo abrió, en un dato que esta ventana no muestra.\n"
            "Lo que usted escribió se conserva: al pulsar Aceptar se guardará sobre estos datos.");
  other.Answer("Otro usuario");
  other.Press("Aceptar");
  EXPECT_THAT(db.Rows("SELECT DESCRIPCION, REVERSAR FROM PCI WHERE PROCESO = 'A'"), ElementsAre("Suya|S"));
}

// The row keeps the code of a policy that is edited in the policies' buffer, and the form compares with the code
// that it opened on.
class PolicyForm : public Form {
 public:
  PolicyForm() : Form("TST:Form", PCI) {
    Layout("Ficha", Row(Entry(PLT.CODIGO, "Política :"), LookupButton("?Lookup"), Display(PLT.DESCRIPCION)),
           Entry(PCI.PRIORIDAD, "Prioridad :"), FormButtons());
    // The entry edits PLT.CODIGO but the row stores PCI.DESCRIPCION, so a code that is found is
    // copied across.
    Lookup(PLT.CODIGO, "?Lookup", Policies("")).OnFound([] { PCI.DESCRIPCION = PLT.CODIGO; });
  }

 private:
  void Opened() override {
    // The buffer outlives the form, so what an earlier one left there is cleared before a search
    // that may find no policy.
    PLT.Clear();
    PLT.Find({PCI.DESCRIPCION.AsText()});
    opened_on_ = PCI.DESCRIPCION.AsText();
    kept_ = PCI.REVERSAR.AsText();
  }
  // Marks a row whose policy changed, as a form that keeps a document for as long as the employee stays.
  Level TakeCompleted() override {
    // Worked out afresh on each save from the code at opening: S if the policy differs, else the
    // value that the row opened with. Putting the first policy back therefore takes the mark off
    // again.
    PCI.REVERSAR = PCI.DESCRIPCION.Is(opened_on_) ? kept_ : "S";
    return Level::Continue;
  }
  std::string opened_on_;
  std::string kept_;
};

TEST_F(Forms, ASecondSaveKeepsWhatTheFirstPutIntoAnotherTablesBufferAndItsOwnEditThere) {
  const struct {
    const char* first_policy;
    const char* second_policy;
    const char* told;
    const char* shown;
    const char* stored;
  } cases[] = {
      {"C", nullptr, "Ahora tiene:\nPolítica: C Política C\nLo que", "Política C", "A|C|9|S"},
      {nullptr, "E", "Ahora tiene:\nPrioridad: 7\nLo que", "Política E", "A|E|7|S"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.told);
    db.Run("UPDATE PCI SET DESCRIPCION = 'A', PRIORIDAD = 2, REVERSAR = '' WHERE PROCESO = 'A'");
    User other(User::Thread::Own);
    OpenForm<PolicyForm>(other, Request::Change);
    OpenForm<PolicyForm>(user, Request::Change);
    // A null policy in the case makes that user edit the priority instead. In the first case C and
    // the mark S are stored, then 9, giving A|C|9|S. In the second 7 is stored first, then E,
    // which marks the row: A|E|7|S.
    each.first_policy ? user.Type(PLT.CODIGO, each.first_policy) : user.Type(PCI.PRIORIDAD, "7");
    user.Press("Aceptar");
    ASSERT_TRUE(user.IsDone());
    each.second_policy ? other.Type(PLT.CODIGO, each.second_policy) : other.Type(PCI.PRIORIDAD, "9");

    other.Press("Aceptar");
    other.Answer(each.told);
    EXPECT_EQ(other.Value(PLT.DESCRIPCION), each.shown);
    other.Press("Aceptar");
    EXPECT_EQ(other.Result(), Response::Completed);
    EXPECT_THAT(db.Rows("SELECT PROCESO, DESCRIPCION, PRIORIDAD, REVERSAR FROM PCI WHERE PROCESO = 'A'"),
                ElementsAre(each.stored));
  }
}

// Some of the row's fields are edited as rows of a list, and written back from it on saving.
class ListedFieldsForm : public Form {
 public:
  ListedFieldsForm() : Form("TST:Form", PCI) {
    Layout("Ficha",
           Sheet(Tab("General", Entry(PCI.PRIORIDAD, "Prioridad :")),
                 Tab("Datos", List("?Rows", LIST, {{LIST.NOMBRE, "Dato"}, {LIST.VALOR, "Valor"}}),
                     Row(Entry(LOC.NUEVO, "Nuevo valor :"), Button("?Put", "Poner")))),
           FormButtons());
    OnAccepted("?Put", [this] {
      // Fetching brings the highlighted row into LIST; without one, the assignment and Put would
      // have no row to act on.
      if (!FetchHighlighted("?Rows")) return;
      LIST.VALOR = LOC.NUEVO;
      LIST.Put();
    });
  }

 private:
  struct Rows : Queue {
    Rows() : Queue("LIST") {}
    Text NOMBRE{*this, "NOMBRE", 20};
    Text VALOR{*this, "VALOR", 30};
  } LIST;
  struct Locals : Record {
    Locals() : Record("LOC") {}
    Text NUEVO{*this, "NUEVO", 30};
  } LOC;

  void Opened() override {
    // Emptied first, so that filling the queue again does not list the fields twice.
    LIST.Free();
    for (const auto& [name, field] : {std::pair{"Descripción", &PCI.DESCRIPCION}, {"Reversar", &PCI.REVERSAR}}) {
      LIST.NOMBRE = name;
      LIST.VALOR = *field;
      LIST.Add();
    }
  }
  Level TakeCompleted() override {
    // The row's name picks its field: Reversar goes to PCI.REVERSAR and any other name to
    // DESCRIPCION. A third listed field would need a branch of its own, and the name must stay
    // spelled as in Opened.
    LIST.Inspect([this] { (LIST.NOMBRE == "Reversar" ? PCI.REVERSAR : PCI.DESCRIPCION) = LIST.VALOR; });
    return Level::Continue;
  }
};

TEST_F(Forms, ASecondSaveWritesBackOnlyTheListedRowsThatItsUserEdited) {
  User other(User::Thread::Own);
  OpenForm<ListedFieldsForm>(other, Request::Change);
  OpenForm<ListedFieldsForm>(user, Request::Change);
  user.OpenTab("Datos");
  user.Highlight("Descripción", "?Rows");
  user.Type("?LOC:NUEVO", "Nueva");
  user.Press("?Put");
  user.Press("Aceptar");
  ASSERT_TRUE(user.IsDone());
  // This list still holds Uno for the description, as read at opening. Taking both rows as this
  // user's edits would undo Nueva, so just the Reversar row may count as changed here.
  other.OpenTab("Datos");
  other.Highlight("Reversar", "?Rows");
  other.Type("?LOC:NUEVO", "S");
  other.Press("?Put");
  other.Type(PCI.PRIORIDAD, "9");

  other.Press("Aceptar");
  other.Answer("Ahora tiene:\nDescripción: Nueva\nLo que");
  EXPECT_THAT(other.Cells(1, "?Rows"), ElementsAre("Nueva", "S"));
  other.Press("Aceptar");
  EXPECT_EQ(other.Result(), Response::Completed);
  EXPECT_THAT(db.Rows("SELECT DESCRIPCION, PRIORIDAD, REVERSAR FROM PCI WHERE PROCESO = 'A'"),
              ElementsAre("Nueva|9|S"));
}

// A change of case alone too, which a column that ignores case would take for none.
TEST_F(Forms, ADeleteIsToldOfAChangeMeanwhileAndThenDeletesTheRowAsItIs) {
  for (const std::string description : {"Otra", "UNO"}) {
    SCOPED_TRACE(description);
    db.Run(
        "DELETE FROM PCI; INSERT INTO PCI (PROCESO, DESCRIPCION, PRIORIDAD) VALUES ('A', 'Uno', 2), ('E', 'Dos', 1)");
    User other(User::Thread::Own);
    OpenForm(other, Request::Delete);
    db.Run("UPDATE PCI SET DESCRIPCION = '" + description + "' WHERE PROCESO = 'A'");
    // Return accepts the form and s confirms its question. The first round ends in the message
    // with the row still there; the second deletes it.
    other.Keys("Return s");
    other.Answer("Ahora tiene:\nDescripción: " + description + "\nSi pulsa Aceptar, se borrará tal como está ahora.");
    EXPECT_EQ(other.Value(PCI.DESCRIPCION), description);
    other.Keys("Return s");
    EXPECT_EQ(other.Result(), Response::Completed);
    EXPECT_THAT(Stored(), ElementsAre("E|Dos|1"));
  }
}

TEST_F(Forms, ARowDeletedMeanwhileIsAddedAgainOnlyByAUserWhoMayAdd) {
  SwitchAuditOn("PCI");
  const struct {
    Request request;
    const char* rights;
    const char* told;
    bool adds;
  } cases[] = {
      {Request::Change, "AMB", "Lo que usted escribió se conserva: al pulsar Aceptar se agregará de nuevo.", true},
      {Request::Change, "MB", "Usted no puede agregarlo de nuevo: solo puede cancelar.", false},
      {Request::Delete, "AMB", "Otro usuario ya borró este registro.\nSolo puede cancelar.", false},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.told);
    db.Run(
        "DELETE FROM AUD; DELETE FROM PCI; INSERT INTO PCI (PROCESO, DESCRIPCION, PRIORIDAD) VALUES ('A', 'Uno', 2)");
    Grant("TST:Form", each.rights);
    User other(User::Thread::Own);
    OpenForm(other, each.request);
    if (each.request == Request::Change) other.Type(PCI.DESCRIPCION, "Suya");
    db.Run("DELETE FROM PCI");
    const std::string ok = each.request == Request::Delete ? "Return s" : "Return";
    other.Keys(ok);
    other.Answer(each.told);
    other.Keys(ok);
    if (each.adds) {
      EXPECT_EQ(other.Result(), Response::Completed);
      EXPECT_THAT(Stored(), ElementsAre("A|Suya|2"));
      const std::vector<AuditEntry> entries = AuditEntries();
      ASSERT_THAT(entries, SizeIs(2));
      // Adding the row again is audited as an insertion: a blank image before it, then action 1.
      EXPECT_EQ(entries[0].image, Padded(""));
      EXPECT_EQ(entries[1].action, 1);
      continue;
    }
    other.Answer(each.told);
    other.Keys("Esc");
    EXPECT_EQ(other.Result(), Response::Cancelled);
    EXPECT_THAT(Stored(), IsEmpty());
    EXPECT_THAT(AuditEntries(), IsEmpty());
  }
}

TEST_F(Forms, TheStopPromptGoesOnOrEndsEveryWindow) {
  struct Failing : SampleForm {
    Level TakeCompleted() override {
      const auto fail = [] { storage::Execute("SELECT * FROM NADA"); };
      // The result is false when the step failed and the user chose to go on; Stop then ends the
      // save and leaves the form open for another try.
      return TryOrStop(" PASO ", fail, StopDetail::StatementAndClipboard) ? Level::Continue : Level::Stop;
    }
  };
  Open<Failing>(Request::Insert);
  user.Write("C\n");
  user.Answer(" PASO ");
  EXPECT_EQ(User::Clipboard(), "SELECT * FROM NADA");
  user.In("Ficha").Keys("Return");
  EXPECT_THAT(user.Details(), testing::HasSubstr("FROM NADA"));
  // Ending the program travels up as a Halt exception, which has to close the form and clear the
  // error context on its way.
  EXPECT_THROW(user.Answer(" PASO ", "Terminar el programa"), Halt);
  EXPECT_TRUE(user.IsDone());
  EXPECT_EQ(ErrorContext::ProcedureName(), "");
  ExpectNothingSaved();
}

TEST_F(Lookups, AnUnknownCodeOpensTheListOnItAndKeepsTheUserUntilItIsMended) {
  OpenForm(Request::Change);
  user.Type(PCI.PROCESO, "B");
  EXPECT_THAT(user.In("Políticas").Highlighted(), StartsWith("C"));
  user.Keys("Esc");
  EXPECT_EQ(user.Focused(), "?PCI:PROCESO");
  EXPECT_EQ(user.Value(PLT.DESCRIPCION), "");
  // The bad code is checked again before the click counts, so the list opens and the check box
  // stays at 0.
  user.Press(PCI.ESTADO);
  user.In("Políticas").Keys("Esc");
  EXPECT_EQ(user.Value(PCI.ESTADO), "0");
  user.Press("Aceptar");
  user.In("Políticas").Keys("Return");
  EXPECT_THAT(Stored(), ElementsAre("C|Uno|2", "E|Dos|1"));
}

TEST_F(Lookups, TheButtonBesideABadCodeOpensTheListOnce) {
  OpenForm(Request::Change);
  user.Edit(PCI.PROCESO, "D");
  // Leaving the entry with the unknown D and pressing the button are two reasons to open the list.
  // One Esc leads back to the form, so it opened once.
  user.Press("?Lookup");
  user.In("Políticas").Keys("Esc");
  EXPECT_EQ(user.In("Ficha").Value(PCI.PROCESO), "D");
  user.Press("?Lookup");
  user.Choose("C");
  user.In("Ficha").Keys("Tab");
  EXPECT_EQ(user.In("Ficha").Value(PLT.DESCRIPCION), "Política C");
}

TEST_F(Lookups, LeavingNeverChecksThePendingCode) {
  const std::function<void()> ways[] = {[&] { user.Press("Cancelar"); }, [&] { user.Keys("Esc"); },
                                        [&] { user.CloseWindow(); }};
  for (const auto& leave : ways) {
    OpenForm(Request::Change);
    user.Type(PCI.DESCRIPCION, "Otra");
    // MALO is typed but not yet accepted when the user leaves; a check would open the list and
    // keep the form. The description, back to Uno, shows that cancelling restores the buffer.
    user.Edit(PCI.PROCESO, "MALO");
    leave();
    EXPECT_EQ(user.Result(), Response::Cancelled);
    EXPECT_EQ(PCI.DESCRIPCION.AsText(), "Uno");
  }
}

TEST_F(Lookups, SavingChecksAStoredCodeAndABlankOneOnlyWhenRequired) {
  db.Run("DELETE FROM PLT WHERE CODIGO = 'A'");
  OpenForm(Request::Change);
  user.Keys("Return");
  // Policy A is gone, so even the unedited row opens the list on saving. Esc closes it, Del
  // empties the code, and a blank code passes.
  user.In("Políticas").Keys("Esc Del Return");
  EXPECT_THAT(Stored(), Contains("|Uno|2"));

  RuleField("PCI", "?PCI:PROCESO", "SFCSR");
  OpenForm(Request::Insert);
  user.Keys("Return");
  user.In("Políticas").Keys("Esc");
  EXPECT_EQ(user.Value("?Status"), "Este dato es obligatorio.");
}

TEST_F(Lookups, AFailureToCheckIsNoPass) {
  OpenForm(Request::Insert);
  // With PLT broken the code can be neither found nor ruled out, so the form stays on the entry
  // and writes nothing.
  db.Break("PLT");
  user.Write("C\n");
  user.Answer("");
  EXPECT_EQ(user.Focused(), "?PCI:PROCESO");
  ExpectNothingSaved();
}

// Where Tab goes, once round the window from the first focus.
std::vector<std::string> TabStops(User& user) {
  std::vector<std::string> stops{user.Focused()};
  // The limit ends the walk if the focus does not come back to its start, with at most 21 stops
  // listed.
  for (int moves = 0; moves < 20; ++moves) {
    user.Keys("Tab");
    if (user.Focused() == stops.front()) break;
    stops.push_back(user.Focused());
  }
  return stops;
}

TEST_F(Lookups, TheButtonGoesWithItsFieldSoThatNothingIsPickedIntoAFieldLockedOrOnlyShown) {
  const struct {
    const char* rule;  // the field rule on the code
    Request request;
    const char* state;
  } cases[] = {
      {"", Request::Change, "usable"},        {"SFCNV", Request::Insert, "hidden"},
      {"SFCNC", Request::Insert, "disabled"}, {"SFCNM", Request::Change, "disabled"},
      {"", Request::View, "disabled"},        {"", Request::Delete, "disabled"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.rule + std::string(" ") + std::to_string(static_cast<int>(each.request)));
    db.Run("DELETE FROM SFC");
    // An empty rule means a field without one, so no row is added; the rule of the pass before has
    // just been deleted.
    if (*each.rule) RuleField("PCI", "?PCI:PROCESO", each.rule);
    OpenForm(each.request);
    EXPECT_EQ(StateOf("?Lookup"), each.state);
    // Converted to a string so that the text is compared and not two pointers. A button that is
    // hidden or disabled must drop out of the Tab order too.
    EXPECT_EQ(std::ranges::count(TabStops(user), "?Lookup"), each.state == std::string("usable") ? 1 : 0);
  }
}

}  // namespace
}  // namespace pravu
