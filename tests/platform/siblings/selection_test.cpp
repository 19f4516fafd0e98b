/*
 * Drives the selection windows as a user would: Open starts a browse function on the simulated
 * user's side, the test sends keys and reads the cells on show, and the choice comes back through
 * global table buffers such as CPT or AGR. Those buffers are shared state: the caller primes them,
 * the window reads them, and they hold the chosen row afterwards. One script runs over the whole
 * table of Cases; the remaining tests cover limits, a choice made in two steps, and lists where
 * nothing can be chosen.
 */
#include <algorithm>

#include "siblings/siblings.h"
#include "support/window_test.h"
#include "vanto/tables/concepts.h"
#include "vanto/tables/neighbours.h"
#include "vanto/tables/structures.h"

namespace pravu {
namespace {

class Selections : public WindowTest {
 protected:
  void Open(void (*browse)(), Request request = Request::Select) {
    // The lambda copies both arguments, so it doesn't depend on Open still being on the stack when
    // it runs.
    user.Start([=] { Call(browse, request); });
  }
};

// The members refer to fields of the global buffers, not to copies, so setting one changes what
// the browse function finds.
struct Case {
  void (*browse)();
  Field& code;
  Field* description;
  // The field that limits the list; the rows on show hold "01" in it.
  Field* limit = nullptr;
};

// clang-format off
std::vector<Case> Cases() {
  // A fourth entry appears just where another field narrows the list. TRC has no description to
  // test but does have a limit, so its null has to be written out.
  return {
      {TSK::SLCCPT, CPT.CONCEPTO, &CPT.DESCRIPCION},
      {TSK::SLCEMP, EMP.EMPLEADO, &EMP.APELLIDOS},
      {TSK::BRWAGC, AGC.AGRUPACION, &AGC.DESCRIPCION},
      {TSK::BRWAGR, AGR.AGRUPACION, &AGR.DESCRIPCION},
      {TSK::BRWTMT, TMT.COD_MOTIVO, &TMT.MOTIVO},
      {GARUN::BRWPLT, PLT.CODIGO, &PLT.DESCRIPCION, &PLT.TIPO},
      {DORAVEL::BRWRSI, RSI.REL_SINDICAL, &RSI.DESCRIPCION},
      {DORAVEL::BRWREL, REL.REL_LABORAL, &REL.DESCRIPCION},
      {DORAVEL::BRWOFI, OFI.OFICIO, &OFI.DESCRIPCION},
      {DORAVEL::BRWCCF, CCF.CDG_CCF, &CCF.DESCRIPCION},
      {BOSKEN::SLCNOM, NOM.TIPO_NOM, &NOM.DESCRIPCION},
      {BOSKEN::BRWTNM, TNM.TIPO_NOM, &TNM.DESCRIPCION},
      {BOSKEN::BRWCNM, CNM.CLASE_NOM, &CNM.DESCRIPCION},
      {BOSKEN::BRWTVA, TVA.CLASE_VAC, &TVA.DESCRIPCION},
      {BOSKEN::BRWCLD, CLD.CLASE_DIA, &CLD.DESCRIPCION},
      {BOSKEN::BRWENV, ENV.ENVIO, &ENV.DESCRIPCION},
      {SELVO::BRWCTB, CTB.TP_CONTR, &CTB.DESCRIPCION},
      {HUXL0::BRWDTS, DTS.CODIGO, &DTS.DESCRIPCION, &DTS.INDICE},
      {HUXL0::BRWDTX, DTX.CODIGO, &DTX.DESCRIPCION, &DTX.COMPANIA},
      {HUXL0::BRWTRC, TRC.INDICE, nullptr, &TRC.COMPANIA},
      {HUXL0::BRWPUC, PUC.CUENTA, &PUC.NOMCUENTA},
      {HUXL0::BRWPRO, PRO.NIT, &PRO.NOMBRE},
      {HUXL0::SLCEPR, EPR.CDGCIA, &EPR.DESCRIPCION},
      {HUXLC::BRWCBT, CBT.COMPROBANTE, &CBT.DESCRIPCION, &CBT.COMPANIA},
      {HUXL2::BRWBCO, BCU.BANCO, &BCU.DESCRIPCION},
  };
}
// clang-format on

// Leaves the buffer primed as a caller would, with a code between two others.
void AddRows(const Case& each) {
  // The cast is unchecked: it relies on each code field belonging to a Table.
  auto& table = static_cast<Table&>(each.code.Owner());
  const auto add = [&](const char* code, const char* description, const char* limit) {
    table.Clear();
    each.code.Set(code);
    if (each.description) each.description->Set(description);
    if (each.limit) each.limit->Set(limit);
    table.Insert();
  };
  // D sorts between C and E, so a list that ignored its limit would show A, C, D, E and not the
  // expected three rows.
  if (each.limit) add("D", "ajeno", "02");
  // Descriptions run against the codes: by code the order is A, C, E, by description it is be,
  // eme, zeta, that is E, C, A. A wrong sort order therefore can't pass unnoticed.
  add("A", "zeta", "01");
  add("C", "eme", "01");
  add("E", "be", "01");
  // Only the code is set again; the limit stays as the row for E left it.
  each.code.Set("B");
}

TEST_F(Selections, OpenOnTheTypedCodeAndLeaveTheChosenRowOrTheBufferAsItWas) {
  GLO.TIPOPLT = "01";
  for (const Case& each : Cases()) {
    SCOPED_TRACE(each.code.FullName());
    AddRows(each);
    // The whole buffer is kept, so a cancelled choice is compared over all its fields and not just
    // the code.
    const Image primed = each.code.Owner().Bytes();
    Open(each.browse);
    EXPECT_THAT(user.Cells(0), ElementsAre("A", "C", "E"));
    // B isn't in the table, so the highlight falls on the next code, C.
    EXPECT_THAT(user.Highlighted(), StartsWith("C"));
    user.Keys("Down Ins Del Ctrl+Return Esc");
    EXPECT_EQ(user.Result(), Response::Cancelled);
    EXPECT_EQ(each.code.Owner().Bytes(), primed);

    Open(each.browse);
    if (each.description) {
      user.Keys("Ctrl+Tab");
      EXPECT_THAT(user.Cells(0), ElementsAre("E", "C", "A"));
    }
    // Both branches must end on code A: "z" finds zeta in the list sorted by description, while
    // "a" finds the code itself.
    user.Write(each.description ? "z\n\n" : "a\n\n");
    EXPECT_EQ(user.Result(), Response::Completed);
    EXPECT_EQ(each.code.AsText(), "A");
  }
}

TEST_F(Selections, ABlankTypeIsEveryTypeAndABlankCompanyIsTheUsers) {
  db.Run(
      "INSERT INTO PLT (CODIGO, TIPO) VALUES ('P', 'Politica'), ('D', 'Documento');"
      "INSERT INTO DTX (INDICE, COMPANIA, CODIGO) VALUES ('AREA', '01', 'A'), ('AREA', '02', 'B'), ('DPTO', '01', "
      "'C')");
  Open(GARUN::BRWPLT);
  EXPECT_THAT(user.Cells(0), ElementsAre("D", "P"));
  for (const auto& [company, code] : {std::pair{"", "A"}, {"02", "B"}}) {
    // Of the three rows, B has another company and C another INDICE. A blank company must give A
    // alone, the same as "01" would, and "02" must give B alone.
    DTX.INDICE = "AREA";
    DTX.COMPANIA = company;
    Open(HUXL0::BRWDTX);
    EXPECT_THAT(user.Cells(0), ElementsAre(code));
    user.CloseWindow();
  }
}

TEST_F(Selections, AGroupingIsChosenTogetherWithItsValue) {
  db.Run(
      "INSERT INTO AGR (AGRUPACION) VALUES ('SEDE'), ('SEXO');"
      "INSERT INTO AGD (AGRUPACION, DATO) VALUES ('SEDE', 'CALI'), ('SEXO', 'F'), ('SEXO', 'M')");
  Open(TSK::BRWAGR);
  user.Choose("SEXO");
  EXPECT_THAT(user.Cells(0), ElementsAre("F", "M"));
  // SEXO was already picked in the first list, yet leaving the second one cancels the whole choice
  // and AGR stays blank.
  user.Keys("Esc");
  EXPECT_EQ(user.Result(), Response::Cancelled);
  EXPECT_TRUE(AGR.AGRUPACION.IsBlank());

  Open(TSK::BRWAGR);
  user.Choose("SEXO");
  user.Choose("M");
  EXPECT_EQ(user.Result(), Response::Completed);
  EXPECT_EQ(AGR.AGRUPACION.AsText() + " " + AGD.DATO.AsText(), "SEXO M");
}

TEST_F(Selections, NothingIsChosenFromAnEmptyListOrInViewMode) {
  Open(BOSKEN::BRWENV);
  user.Keys("Return End");
  EXPECT_FALSE(user.CanUse("?Select"));
  db.Run("INSERT INTO ENV (ENVIO) VALUES ('01')");
  // There is a row this time, so it's the View request, not an empty list, that must keep the
  // command off the screen.
  Open(BOSKEN::BRWENV, Request::View);
  user.Choose("01");
  EXPECT_FALSE(user.Sees("?Select"));
}

}  // namespace
}  // namespace pravu
