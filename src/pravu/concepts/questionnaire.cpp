/*
 * Gives a concept its questionnaire, one CPTD row per question, the first time it is asked for.
 * The check and the inserts run in one transaction while the concept is held.
 */
#include "concepts/questionnaire.h"

#include <array>

#include "frame/concept_history.h"
#include "frame/procedure.h"
#include "nifta/nifta.h"
#include "vanto/relations.h"
#include "vanto/tables/concepts.h"

namespace pravu {
namespace {

// Each text is stored in CPTD.CRITERIO. A question added here reaches only concepts that have no
// questionnaire yet.
constexpr auto kQuestions = std::to_array<const char*>({
    "6. ¿A Quién(es) SE paga este concepto?",
    "7. ¿A quién(es) NO se paga este concepto?",
    "8. ¿Cómo sé Paga este concepto?",
    "9. ¿Con qué Salario se debe liquidar este concepto?",
    "10. Si el salario ha cambiado en los últimos tres meses o en la periodicidad que UD. aplique",
    "11. Como se calcula el Salario Promedio (Formula)=",
    "12. Qué pasa en la salida a Vacaciones:",
    "13. Qué pasa en El Disfrute de Vacaciones:",
    "14. Qué pasa en el Regreso de Vacaciones:",
    "15. Qué pasa Durante las Incapcidades:",
    "16. Qué pasa en AUSENCIAS Y/O PERMISOS :",
    "17. Existen algunas consideraciones especiales, no tenidos en cuenta en los ítems anteriores:",
    "18. Ejemplo numerico:",
});

// One row of the type is enough to count as a questionnaire, so a partly deleted one is not filled
// up again.
bool HasQuestions() {
  return CPTD.FetchFirst(" SELECT * FROM CPTD  WHERE  CPTD.CONCEPTO = " + FNSQLFMT(CPT.CONCEPTO) +
                         " AND  CPTD.TIPO = " + FNSQLFMT(kQuestionnaireType));
}

void AddQuestions() {
  for (const char* question : kQuestions) {
    // The buffer still holds the previous question's row, so it is emptied before each insert.
    CPTD.Clear();
    CPTD.CONCEPTO = CPT.CONCEPTO;
    CPTD.TIPO = kQuestionnaireType;
    CPTD.CRITERIO = question;
    StampConceptDocument();
    CPTD.Insert();
  }
}

}  // namespace

void PrepararDocumentacion() {
  TryOrStop(" ", [] {
    // Holding the concept also keeps two users who open a new questionnaire at once from both adding it.
    storage::Transaction transaction;
    HoldParent(CPT, {CPT.CONCEPTO.AsText()});
    // The check has to come after the hold: made earlier, its answer could be out of date by the
    // time the rows are added.
    if (!HasQuestions()) AddQuestions();
    transaction.Commit();
  });
}

}  // namespace pravu
