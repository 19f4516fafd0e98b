#include "calls.h"
#include "families.h"
#include "host/loaded_module.h"
#include "host/sample.h"
#include "vanto/relations.h"

namespace pravu {
namespace {

using enum ProcedureCall::Kind;

class EveryProcedure : public WindowTest {
 protected:
  // Calls each procedure with each request that makes sense, and lets `check` look at what came of it.
  void CallEach(const std::function<void(const ProcedureCall&)>& check) {
    for (const ProcedureCall& call : ProcedureCalls()) {
      for (const Request request : call.Requests(PrepareBuffers(call))) {
        SCOPED_TRACE(call.name + ", request " + std::to_string(static_cast<int>(request)));
        PrepareBuffers(call);
        user.Open(call.name, request, call.arguments);
        check(call);
      }
    }
  }

  // Messages included, whichever they are.
  void EscapeFromEverything() {
    for (int windows = 0; !user.IsDone(); ++windows) {
      ASSERT_LT(windows, 3) << user.Title();
      EXPECT_FALSE(ShowsFailure(user)) << MessageText(user);
      user.Keys("Esc");
    }
    EXPECT_NE(user.Result(), Response::None);
  }
};

TEST_F(EveryProcedure, IsExportedAndIsCalledHere) {
  std::vector<std::string> exported;
  for (const ExportedProcedure& procedure : TestedModule().Procedures()) exported.emplace_back(procedure.name);
  std::vector<std::string> called;
  for (const ProcedureCall& call : ProcedureCalls()) called.push_back(call.name);
  EXPECT_THAT(exported, SizeIs(53));
  EXPECT_THAT(called, testing::UnorderedElementsAreArray(exported));
}

TEST_F(EveryProcedure, OpensItsWindowOnTheSample) {
  LoadSample();
  for (const ProcedureCall& call : ProcedureCalls()) {
    EXPECT_EQ(PrepareBuffers(call), !call.subject.empty()) << "the sample has no row for " << call.name;
  }
  CallEach([this](const ProcedureCall& call) {
    if (call.kind != Windowless) {
      ASSERT_FALSE(user.IsDone());
      EXPECT_EQ(MessageText(user), "");
      user.Keys("Esc");
      EXPECT_TRUE(user.IsDone());
    }
    EscapeFromEverything();
  });
}

TEST_F(EveryProcedure, RunsOnAnEmptyDatabase) {
  CallEach([this](const ProcedureCall& call) {
    EXPECT_TRUE(call.kind == Windowless || !user.IsDone());
    EscapeFromEverything();
  });
}

TEST_F(EveryProcedure, OpensNoWindowWithoutAdmission) {
  LoadSample();
  Deny("*");
  CallEach([this](const ProcedureCall& call) {
    if (call.kind == Windowless) return EscapeFromEverything();
    ASSERT_TRUE(user.IsDone()) << user.Title();
    EXPECT_EQ(user.Result(), Response::Cancelled);
  });
}

// The host may open a child's form with nothing in the parents' buffers; none saves a row without its parent. The
// rules of a schedule say so at opening, since the schedule cannot be typed there.
TEST_F(EveryProcedure, SavesNoChildRowWithoutItsParent) {
  LoadSample();
  db.Run("INSERT INTO DTS (INDICE, CODIGO) VALUES ('', 'X')");  // a code that a line without its header can name
  const struct {
    std::string procedure;
    std::vector<std::pair<std::string, std::string>> typed;
    std::string refusal;
    Arguments arguments;
  } cases[] = {
      {"PVU:FRMCVR", {}, "Falta el concepto del registro: sin él no se guarda."},
      {"PRAVU:FRMCPTD", {}, "Falta el concepto del registro: sin él no se guarda.", {"DG"}},
      {"PVU:FRMCCU", {}, "Falta el concepto del registro: sin él no se guarda."},
      {"PVU:FRMCCC", {}, "Falta el concepto del registro: sin él no se guarda."},
      {"PVU:FRMCPS", {}, "Falta la línea contable del registro: sin ella no se guarda."},
      {"PVU:FRMDNOX", {{"?DNOX:CODIGODIST", "X"}}, "Falta la distribución del registro: sin ella no se guarda."},
      {"PRAVU:FRMCUGH", {}, "Falta la agrupación del registro: sin ella no se guarda."},
      {"PRAVU:FRMEMV",
       {{"?EMP:EMPLEADO", "1002"}, {"?EMV:DATO", "X"}},
       "Falta la variable del registro: sin ella no se guarda."},
      {"PVU:FRMHCP", {}, "Elija o digite primero un horario que exista."},
  };
  std::vector<std::string> tried;
  for (const auto& [procedure, typed, refusal, arguments] : cases) {
    SCOPED_TRACE(procedure);
    tried.push_back(procedure);
    ClearBuffers();
    user.Open(procedure, Request::Insert, arguments);
    for (const auto& [entry, text] : typed) user.Type(entry, text);
    if (!user.HasMessage()) user.Press("Aceptar");
    user.Answer(refusal);
    user.CloseEverything();
  }
  EXPECT_THAT(Orphans(), IsEmpty());
  EXPECT_THAT(db.Rows("SELECT COUNT(*) FROM CPTD WHERE CONCEPTO = ''"), ElementsAre("0"));

  std::vector<std::string> forms_of_children;
  for (const ProcedureCall& call : ProcedureCalls()) {
    const auto is_child = [&call](const Family& family) { return family.child == call.subject; };
    if (call.kind == Form && std::ranges::any_of(Families(), is_child)) forms_of_children.push_back(call.name);
  }
  EXPECT_THAT(tried, testing::UnorderedElementsAreArray(forms_of_children));
}

// The host may also open a form to change or delete with no row in its buffer, which no other user had a hand in.
TEST_F(EveryProcedure, AFormOpenedOnNoRowSaysThatThereIsNothingToChangeOrDelete) {
  LoadSample();
  const std::string count = "SELECT COUNT(*) FROM DNOX UNION ALL SELECT COUNT(*) FROM CPS";
  const std::vector<std::string> before = db.Rows(count);
  for (const auto& [request, told] : {std::pair{Request::Change, "No hay ningún registro que cambiar"},
                                      std::pair{Request::Delete, "No hay ningún registro que borrar"}}) {
    for (const ProcedureCall& call : ProcedureCalls()) {
      if (call.kind != Form || call.subject.empty()) continue;  // a window over a queue's row
      SCOPED_TRACE(call.name + ", request " + std::to_string(static_cast<int>(request)));
      ClearBuffers();
      user.Open(call.name, request, call.arguments);
      user.Press("Aceptar");
      user.Answer(std::string(told) + ": la ventana se abrió sin ninguno.");
      EXPECT_FALSE(user.IsDone());
      user.CloseEverything();
      EXPECT_EQ(user.Result(), Response::Cancelled);
    }
  }
  EXPECT_EQ(db.Rows(count), before);
}

// Another clerk deletes the row's parent, and its children with it, or renames the parent of a row being added.
TEST_F(EveryProcedure, ASaveUnderAParentThatWentSaysSo) {
  LoadSample();
  const auto remove = [](Table& parent) { parent.Delete(); };
  const auto rename = [](Table& parent) {
    parent.PrimaryKey().Fields().back().get().Set("ZZ");
    parent.Update();
  };
  const struct {
    std::string procedure;
    Request request;
    Table& parent;
    std::string noun;  // followed by the parent's code; blank where the parent is named otherwise
    std::function<void(Table& parent)> other_clerk;
    std::string gone;
  } cases[] = {
      {"PVU:FRMDNOX", Request::Change, DNOM, "la distribución", remove},
      // A line's own number means nothing to the clerk.
      {"PVU:FRMCPS", Request::Change, CCU, "", remove,
       "Ya no existe la línea contable del concepto 1001 con la cuenta 510506: otro usuario la borró."},
      {"PRAVU:FRMCUGH", Request::Change, CUG, "la agrupación", remove},
      {"PVU:FRMHCP", Request::Insert, HOR, "el horario", rename},
  };
  for (const auto& [procedure, request, parent, noun, other_clerk, named] : cases) {
    SCOPED_TRACE(procedure);
    const ProcedureCall& call = *std::ranges::find(ProcedureCalls(), procedure, &ProcedureCall::name);
    User clerk(User::Thread::Own);
    clerk.Start([&call, request] {
      PrepareBuffers(call);
      TestedModule().Call(call.name, request, call.arguments);
    });
    PrepareBuffers(call);
    const std::string gone = noun.empty()
                                 ? named
                                 : "Ya no existe " + noun + " " + parent.PrimaryKey().Fields().back().get().AsText() +
                                       ". Otro usuario borró o cambió ese código.";
    other_clerk(parent);

    // The row cannot come back without its parent, however often the clerk tries.
    for (int attempt = 0; attempt < 2; ++attempt) {
      clerk.Press("Aceptar");
      EXPECT_EQ(clerk.Value("?Message"), gone);
      clerk.Answer("Ya no existe");
    }
    clerk.CloseEverything();
    EXPECT_EQ(clerk.Result(), Response::Cancelled);
  }
  EXPECT_THAT(Orphans(), IsEmpty());
}

// Another clerk changes the row, or its parent, under an open form whose user changed codes of their own: the refusal
// names what the window now shows, and beside each code stands that code's own description.
TEST_F(EveryProcedure, AfterAnotherClerksChangeEachCodeIsShownWithItsOwnDescription) {
  LoadSample();
  const struct {
    std::string procedure;
    std::string row;  // that the caller hands over
    std::vector<std::pair<std::string, std::string>> typed;
    std::string other_clerk;
    std::string told;
    std::vector<std::pair<std::string, std::string>> shown;
    std::string stored;  // a query, and then its row
    std::string row_stored;
  } cases[] = {
      {"PVU:FRMHCP",
       "SELECT * FROM HCP WHERE HORARIO = '01' AND CLASE_DIA = 'O' AND CONCEPTO = '1001'",
       {{"?HCP:CONCEPTO", "1010"}, {"?HCP:CLASE_DIA", "S"}},
       "UPDATE HCP SET CONCEPTO = '1002', HORAS = 9 WHERE HORARIO = '01' AND CLASE_DIA = 'O' AND CONCEPTO = '1001'",
       "Concepto: 1002 Salario integral\nHoras: 9.00",
       {{"?HCP:CONCEPTO", "1010"},
        {"?CPT:DESCRIPCION", "Auxilio de transporte"},
        {"?HCP:CLASE_DIA", "S"},
        {"?CLD:DESCRIPCION", "Sábado"}},
       "SELECT CLASE_DIA, CONCEPTO, HORAS FROM HCP WHERE HORARIO = '01' AND HORAS = 9",
       "S|1010|9"},
      // The line form gives the line's rows the line's new account.
      {"PVU:FRMCPS",
       "SELECT * FROM CPS WHERE CUENTA = '520506'",
       {{"?CPS:PRIORIDAD", "4"}},
       "UPDATE CCU SET CUENTA = '520518' WHERE CUENTA = '520506'; "
       "UPDATE CPS SET CUENTA = '520518' WHERE CUENTA = '520506'",
       "520518 Comisiones",
       {{"?CPS:CUENTA", "520518"}, {"?PUC:NOMCUENTA", "Comisiones"}},
       "SELECT CUENTA, PRIORIDAD FROM CPS WHERE CONCEPTO = '1001' AND DATOINDICE = 'COM'",
       "520518|4"},
      // A header's new code is carried to its lines.
      {"PVU:FRMDNOX",
       "SELECT * FROM DNOX WHERE CNSDNOM = 'BONO' AND CODIGODIST = '1201'",
       {{"?DNOX:PORCENTAJE", "55"}},
       "UPDATE DNOM SET CNSDNOM = 'BONOX' WHERE CNSDNOM = 'BONO'; "
       "UPDATE DNOX SET CNSDNOM = 'BONOX' WHERE CNSDNOM = 'BONO'",
       "Distribucion: BONOX",
       {{"?DNOM:CNSDNOM", "BONOX"}},
       "SELECT CNSDNOM, PORCENTAJE FROM DNOX WHERE CODIGODIST = '1201'",
       "BONOX|55"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.procedure);
    User clerk(User::Thread::Own);
    clerk.Start([&each] {
      ClearBuffers();
      Table& table = *FindTable(each.procedure.substr(each.procedure.find(':') + 4));
      table.FetchFirst(each.row);
      ReadParents(table);
      TestedModule().Call(each.procedure, Request::Change, {});
    });
    for (const auto& [entry, text] : each.typed) clerk.Type(entry, text);
    db.Run(each.other_clerk);

    clerk.Press("Aceptar");
    clerk.Answer("Ahora tiene:\n" + each.told + "\nLo que usted escribió se conserva");
    for (const auto& [control, value] : each.shown) EXPECT_EQ(clerk.Value(control), value) << control;
    clerk.Press("Aceptar");
    EXPECT_EQ(clerk.Result(), Response::Completed);
    EXPECT_THAT(db.Rows(each.stored), ElementsAre(each.row_stored));
  }
}

}  // namespace
}  // namespace pravu
