/*
 * Checks the policy help window for the concept in the buffer, which lists a row for each policy
 * that the concept names and opens the document of the highlighted one.
 */
#include "fixture.h"

namespace pravu {
namespace {

using PolicyHelp = ConceptTest;

TEST_F(PolicyHelp, ListsTheConceptsPoliciesByKindAndShowsTheirDocuments) {
  // The blank before BAS must not stop it from finding Sueldo. A:B has no row in PLT, so its
  // description stays empty, and its document is found under A_B, with the colon replaced.
  db.Run(R"(UPDATE CPT SET POL_CONSOL = ' BAS', POL_FNOM = 'A:B' WHERE CONCEPTO = '0010';
            INSERT INTO DCM (APLICACION, CLAVE, TEXTO) VALUES ('PRAVU', 'A_B', 'Cómo se liquida'))");
  OpenOn("0010", "PRAVU:AYUDAPLT");
  EXPECT_THAT(user.Rows(),
              ElementsAre("Consolidacion|BAS|Sueldo|BAS", "Fuera de Nomina|A:B||A:B", "Periodica|BAS|Sueldo|BAS"));
  user.Highlight("Fuera de Nomina");
  user.Press("Ver Ayuda");
  EXPECT_EQ(user.In("A_B").Value("?DCM:TEXTO"), "Cómo se liquida");
  user.Keys("Esc");
  user.Press("Variables");
  user.In("Funciones de Documentos");
}

TEST_F(PolicyHelp, HasNothingToShowForAConceptWithoutPolicies) {
  db.Run("UPDATE CPT SET POL_PERIOD = ''");
  OpenOn("0010", "PRAVU:AYUDAPLT");
  user.Press("Ver Ayuda");
  EXPECT_THAT(user.In("Ayudas de Politicas").Rows(), IsEmpty());
}

}  // namespace
}  // namespace pravu
