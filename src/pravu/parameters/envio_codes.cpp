/*
 * Runs the form that assigns an envío code to each of the uses listed in EnvioCodes. That list
 * drives both the grid and the lookups: CodeGrid lays out an entry and a button for each item, and
 * the constructor ties the two together by field and button name. FocusOrder is a second list,
 * kept by hand, from which the control rules and the tab order are set. Finding and saving VSY's
 * row is left to SingleRowForm.
 */
#include <vector>

#include "parameters/single_row_form.h"
#include "procedures.h"
#include "siblings/siblings.h"
#include "vanto/tables/neighbours.h"
#include "vanto/tables/parameters.h"

namespace pravu {
namespace {

constexpr int kCodesAcross = 3;

// How a code's button opens the list of envíos.
enum class Picking {
  ByRights,  // when pressed, as any lookup does: a user without rights only gets to view the list
  OnPress,   // when pressed, whatever the rights
  OnFocus,   // when it receives the focus, whatever the rights
};

struct EnvioCode {
  Field& field;
  const char* prompt;
  const char* tip;
  const char* button;
  Picking picking;
};

// In the order of the window, line by line.
std::vector<EnvioCode> EnvioCodes() {
  // A code added here also needs its field and its button in FocusOrder, which is not derived from
  // this list. The button names must differ, as the lookups and the tab order refer to the buttons
  // by them.
  return {
      {VSY.ENVIO_PREST, "Préstamos :", "envío de préstamos", "?CallLookup:6", Picking::ByRights},
      {VSY.ENVIO_TURNO, "Turnos :", "envío de turnos", "?CallLookup:8", Picking::ByRights},
      {VSY.ENVIO_CESANT, "Cesantías :", "prestaciones sociales", "?CallLookup:9", Picking::ByRights},
      {VSY.ENVIO_DEST, "Destajo :", "envío de destajo", "?Button7", Picking::OnPress},
      {VSY.ENVIO_CTLAS, "Control de Asistencia :", "envío de control de asistencia", "?Button8", Picking::OnFocus},
      {VSY.ENVIO_PRIMAS, "Primas :", "pago primas", "?Button9", Picking::OnFocus},
      {VSY.ENVIO_VACAC, "Vacaciones :", "vacaciones", "?Button10", Picking::OnFocus},
      {VSY.ENVIO_REEMP, "Reemplazos Transitorios :", "reemplasos transitorios", "?Button11", Picking::OnFocus},
      {VSY.ENVIO_INCAP, "Incapacidades :", "", "?Button12", Picking::OnFocus},
      {VSY.ENVIO_EMB, "Embargos :", "embargos", "?Button13", Picking::OnFocus},
      {VSY.ENVIO_KARDES, "Kardex (Horas Extras) :", "grabacion de novedades", "?Button14", Picking::OnFocus},
      {VSY.ENVIO_AUX, "Auxilios :", "auxilios", "?Button15", Picking::OnFocus},
      {VSY.ENVIO_AUS, "Ausencias :", "", "?Button16", Picking::OnFocus},
      {VSY.ENVIO_IMP, "Importación/Exportación :", "importa/expo", "?Button17", Picking::OnFocus},
      {VSY.ENVIO_RET, "Retroactivos :", "retroactivos", "?Button18", Picking::OnFocus},
      {VSY.ENVIO_VIN, "Definitivas :", "vinculacion", "?Button19", Picking::OnFocus},
      {VSY.ENVIO_AJU, "Ajustes :", "ajustes", "?Button20", Picking::OnFocus},
      {VSY.ENVIO_PEN, "Novedades Pendientes :", "pendientes", "?Button21", Picking::OnFocus},
      {VSY.ENVIO_AHE, "Ahorros :", "ahorro", "?Button22", Picking::OnFocus},
      {VSY.ENVIO_CONTRATOS, "Envio de Contratos :", "Tiempos", "?CallLookup", Picking::ByRights},
      {VSY.ENVIO_TIEMPOS, "Envio de Tiempos :", "Tiempos", "?CallLookup:2", Picking::ByRights},
  };
}

Control CodeGrid() {
  Controls cells;
  for (const EnvioCode& code : EnvioCodes()) {
    cells.push_back(Row(Entry(code.field, code.prompt).Tip(code.tip), LookupButton(code.button)));
  }
  return Grid(kCodesAcross, cells);
}

// Most buttons do not follow their own entry.
ControlRefs FocusOrder() {
  // The focus goes from ENVIO_DEST through ENVIO_CTLAS and ENVIO_PRIMAS to ?Button9, and only then
  // to ?Button7, which is ENVIO_DEST's own button.
  return WithFormButtons(
      {VSY.ENVIO_PREST, "?CallLookup:6", VSY.ENVIO_TURNO,     "?CallLookup:8", VSY.ENVIO_CESANT,  "?CallLookup:9",
       VSY.ENVIO_DEST,  VSY.ENVIO_CTLAS, VSY.ENVIO_PRIMAS,    "?Button9",      "?Button7",        "?Button8",
       VSY.ENVIO_VACAC, VSY.ENVIO_REEMP, VSY.ENVIO_INCAP,     "?Button12",     "?Button15",       "?Button14",
       "?Button11",     "?Button10",     VSY.ENVIO_EMB,       "?Button13",     VSY.ENVIO_KARDES,  VSY.ENVIO_AUX,
       VSY.ENVIO_AUS,   VSY.ENVIO_IMP,   VSY.ENVIO_RET,       "?Button18",     "?Button21",       "?Button17",
       "?Button16",     VSY.ENVIO_VIN,   "?Button19",         VSY.ENVIO_AJU,   "?Button20",       VSY.ENVIO_PEN,
       VSY.ENVIO_AHE,   "?Button22",     VSY.ENVIO_CONTRATOS, "?CallLookup",   VSY.ENVIO_TIEMPOS, "?CallLookup:2"});
}

// Built anew at each call, since Direct uses up the Source it is called on. The lookups still
// share ENV's one buffer, which is cleared at each priming.
Source Envios() { return Catalogue(ENV, ENV.ENVIO, BOSKEN::BRWENV); }

class EnvioForm : public SingleRowForm {
 public:
  EnvioForm() : SingleRowForm("PVU:Envios", VSY, " ", StopDetail::None) {
    Layout("Asignacion de Envios",                          //
           Sheet(Tab("Asignacion de Envíos", CodeGrid())),  //
           LetteredFormButtons());
    // Entries() goes through the window's controls, so the layout has to be in place by now.
    FieldRules(Entries());
    ControlRules(FocusOrder());
    TabOrder(FocusOrder());
    for (const EnvioCode& code : EnvioCodes()) {
      CodeLookup& lookup =
          Lookup(code.field, code.button, code.picking == Picking::ByRights ? Envios() : Envios().Direct());
      // A stored code is left unchecked until the user changes its entry.
      lookup.OnlyWhenEdited();
      // ENVIO_PRIMAS, for one, opens its list as soon as ?Button9 gets the focus, so FocusOrder
      // also settles when such lists open.
      if (code.picking == Picking::OnFocus) lookup.PicksOnFocus();
    }
  }
};

}  // namespace

void PVU::ENVIOS() { EnvioForm().Run(); }

}  // namespace pravu
