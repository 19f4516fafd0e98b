/*
 * Drives the concept documentation windows and checks both what they list and what ends up in
 * CPTD. The first five tests enter from PVU:BRWCPT by highlighting a concept and choosing a type
 * from its menu; the last two open a window directly with the type as an argument. Concept 0020
 * starts without a DP row and 0010 starts with one, which is the difference that decides whether
 * opening the questions also writes them.
 */
#include "fixture.h"

namespace pravu {
namespace {

class Documentation : public ConceptTest {
 protected:
  Documentation() {
    db.Run(R"(INSERT INTO CPTD (CONCEPTO, TIPO, CRITERIO, USUARIO) VALUES
                ('0010', 'DG', 'ajeno', 'LUIS'), ('0010', 'DP', 'única', 'LUIS'), ('0020', 'DG', 'general', 'LUIS'),
                ('0020', 'HC', 'del concepto', 'LUIS'), ('0020', 'HV', 'de variables', 'LUIS'))");
  }

  void OpenFromHub(const std::string& code, std::string_view item) {
    user.Open("PVU:BRWCPT");
    user.Highlight(code);
    user.Press("Documentacion");
    user.ChooseMenu(item);
  }

  std::vector<std::string> Texts() { return user.In("Documentacion de Conceptos").Cells(4); }

  // Reads the table and not the window, in CNSCPTD order, so back() is the question with the
  // highest number.
  std::vector<std::string> Questions() const {
    return db.Rows(
        "SELECT CRITERIO, CDGCIA, USUARIO FROM CPTD WHERE CONCEPTO = '0020' AND TIPO = 'DP' ORDER BY CNSCPTD");
  }
};

TEST_F(Documentation, TheMenuOpensOneTypeOfOneConceptAndHistoryIsReadOnly) {
  for (const auto& [item, text, writable] : {std::tuple{"1-.General", "general", true},
                                             {"3-.Historico Concepto", "del concepto", false},
                                             {"4-.Historico Variables", "de variables", false}}) {
    SCOPED_TRACE(item);
    OpenFromHub("0020", item);
    EXPECT_THAT(Texts(), ElementsAre(text));
    EXPECT_EQ(user.Sees("?Delete"), writable);
    // A hidden button does not prove that the list refuses changes, so the keys are tried as well.
    if (!writable) user.Keys("Ins Del Ctrl+Return");
    user.In("Documentacion de Conceptos").Keys("Return");
    EXPECT_EQ(user.In("Registro de Documentacion").CanUse(CPTD.CRITERIO), writable);
  }
}

TEST_F(Documentation, TheQuestionsAreAddedOnceAndOnlyWhereThereAreNone) {
  OpenFromHub("0020", "2-.FPCs");
  // The second opening finds the questions of the first and must leave 13 rows, not 26. The
  // numbers agree: 6 to 18 makes 18 - 6 + 1 = 13.
  OpenFromHub("0020", "2-.FPCs");
  EXPECT_THAT(Texts().front(), StartsWith("6. "));
  ASSERT_THAT(Questions(), SizeIs(13));
  EXPECT_EQ(Questions().back(), "18. Ejemplo numerico:|01|ANA");

  OpenFromHub("0010", "2-.FPCs");
  EXPECT_THAT(Texts(), ElementsAre("única"));
}

TEST_F(Documentation, TheQuestionsAreAddedAllOrNone) {
  // The refusal falls in the middle of the set. Taken in number order, 6 to 11 are already in when
  // 12 fails, so an empty list means that they were withdrawn.
  db.Refuse("INSERT", "CPTD", "NEW.CRITERIO LIKE '12.%'");
  OpenFromHub("0020", "2-.FPCs");
  user.In("Proceso detenido").Answer("", "Continuar");
  EXPECT_THAT(Texts(), IsEmpty());

  db.Mend();
  OpenFromHub("0020", "2-.FPCs");
  EXPECT_THAT(Questions(), SizeIs(13));
}

TEST_F(Documentation, ARejectedFilterShowsNothingAndSaysSo) {
  storage::Observe([](std::string_view statement) {
    if (statement.find("'DG'") != std::string_view::npos) throw DatabaseError(Failure::Rejected);
  });
  OpenFromHub("0020", "1-.General");
  // Removed before the message is answered, so that no later statement fails and the empty list
  // comes from the one rejected read.
  storage::Observe({});
  user.Answer("No se pudo leer la lista.");
  EXPECT_THAT(Texts(), IsEmpty());
}

TEST_F(Documentation, ANewRowIsStampedAndAChangedOneKeepsItsStamps) {
  OpenFromHub("0020", "1-.General");
  // LUIS's row gets a formula from ANA and still shows LUIS with no date; only the inserted row
  // takes her name, the company and the current time.
  user.Keys("Return");
  user.Type(CPTD.FORMULA, "días * valor");
  user.Press("Aceptar");
  user.Keys("Ins");
  EXPECT_FALSE(user.Sees(CPTD.CONCEPTO));
  for (const Field& fixed : FieldList{CPTD.TIPO, CPTD.FECHA_MDF.DATE, CPTD.FECHA_MDF.TIME, CPTD.USUARIO}) {
    EXPECT_FALSE(user.CanUse(fixed)) << fixed.Name();
  }
  user.Type(CPTD.CRITERIO, "nuevo");
  user.Press("Aceptar");
  EXPECT_THAT(user.Rows(),
              ElementsAre("0020|DG|||general|días * valor||||LUIS", "0020|DG|||nuevo||01|15.03.2024|10:30|ANA"));
}

TEST_F(Documentation, TypeTListsEverythingAndAsksForTheConceptAndTheType) {
  OpenOn("0020", "PRAVU:BRWCPTD", Request::None, {"t"});
  // The two rows of 0010 and the three of 0020, although 0020 is the concept in the buffer.
  EXPECT_THAT(Texts(), SizeIs(5));
  user.Keys("Ins");
  EXPECT_EQ(user.Value(CPTD.TIPO), "DG Documentacion General");
  user.Pick(CPTD.TIPO, "DP FPC");
  // Accepting without a concept leads to the selection of concepts, not to an error.
  user.Press("Aceptar");
  user.In("Conceptos").Choose("0500");
  EXPECT_THAT(user.Highlighted(), StartsWith("0500|DP|"));
}

TEST_F(Documentation, TypeDcRequiresItsGroup) {
  OpenOn("0500", "PRAVU:FRMCPTD", Request::Insert, {"DC"});
  // Accepting without a group keeps the form open with the focus on the group, so G1 can be
  // written straight away.
  user.Press("Aceptar");
  user.Write("G1\n");
  user.Write("Grupo uno\n");
  EXPECT_THAT(db.Rows("SELECT TIPO, CODIGO_GRUPO, DESCRIPCION_GRUPO FROM CPTD WHERE CONCEPTO = '0500'"),
              ElementsAre("DC|G1|Grupo uno"));
}

}  // namespace
}  // namespace pravu
