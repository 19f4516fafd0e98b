/*
 * Records that an entity passes from one value of a structure index to another on a given day. The
 * window sets the validity that ends (LC0) beside the one that starts (LCN), taking the former
 * from the latest stored change if there is one and from the caller otherwise. On acceptance both
 * are joined into one DTRV row. When the index is the one that tells companies apart, the employee
 * is also filed in EMSP within the same transaction.
 */
#include "distribution/structures.h"
#include "frame/procedure.h"
#include "nifta/nifta.h"
#include "procedures.h"
#include "siblings/siblings.h"
#include "vanto/tables/distribution.h"
#include "vanto/tables/neighbours.h"

namespace pravu {
namespace {

// Adds the buffer under the identifier of this moment, or else the next free one.
void InsertChange() {
  const DayNumber today = Today();
  ClockTime clock = Clock();
  DTRV.CNSDTRV = MomentCode(today, clock);
  // The day stays fixed while the clock is advanced before each new attempt, so a retry asks for
  // the code of a later clock value.
  InsertNumbered(DTRV, DTRV.CNSDTRV, [&] { return MomentCode(today, ++clock); });
}

// Files the employee in EMP under the company that it is leaving.
void RegistrarEmpleadoCia() {
  EMSP.Clear();
  // Copied before the fields below are set, since EMP's own values would otherwise overwrite them.
  // The date comes from DTRV, which Write must have filled by then.
  EMSP.CopyNamesakes(EMP);
  EMSP.FECHA = DTRV.FCAMBIO;
  EMSP.COMPANIA = GLO.CIAUSR;
  EMSP.CDGCIA = GLO.CIAUSR;
  EMSP.Insert();
}

struct Subject {
  std::string entity, code, description, index;
};

class StructureChangeWindow : public Procedure {
 public:
  // `current_value` and `since` stand unless the entity has a history.
  StructureChangeWindow(const Subject& subject, const std::string& current_value, const std::string& new_value,
                        DayNumber since)
      : Procedure("PRAVU:WinChgDTRV") {
    LOC.ENTIDAD = subject.entity;
    LOC.CODIGOENTIDAD = subject.code;
    LOC.DESENTIDAD = subject.description;
    LOC.INDICE = subject.index;
    LOC.DATOINDICEA = current_value;
    LC0.FCAMBIO = since;
    LCN.DATOINDICE = new_value;
    // Comes after the fields are filled, so the controls are declared over the values that the
    // caller passed.
    Declare();
  }

 private:
  void Declare() {
    Layout("Cambios de Estructuras Administrativas",
           Sheet(Tab("General",                                           //
                     Row(Heading(LOC.DESENTIDAD), Display(LOC.ENTIDAD)),  //
                     PreviousValidity(),                                  //
                     NewValidity())),
           Row(Stretch(), OkButton("?Ok"), CloseButton("?Cancel"), HelpButton()));
    ControlRules({LCN.DATOINDICE, "?Button6", LCN.FCAMBIO, "?Button7", LCN.COD_MOTIVO, "?CallLookup", "?Cancel",
                  "?Help", "?Ok"});
    // Before the lookup too, so that a refused value does not keep the last one's description.
    OnCheck(LCN.DATOINDICE, [this] { DescribirDatos(); });
    // The structure is read when the lookup runs, because Opened loads it after this declaration.
    Lookup(LCN.DATOINDICE, "?Button6", [this] {
      return StructureCodes(structure_.index, structure_.per_company);
    }).Then([this] { DescribirDatos(); });
    Lookup(LCN.COD_MOTIVO, "?CallLookup", Catalogue(TMT, TMT.COD_MOTIVO, TSK::BRWTMT)).Then([this] {
      TMT.Find({LCN.COD_MOTIVO.AsText()});
    });
    OnAccepted(LCN.FCAMBIO, [this] { ChangeOn(LCN.FCAMBIO); });
    OnAccepted("?Button7", [this] { ChangeOn(O_CALENDAR(LCN.FCAMBIO)); });
    OnAccepted("?Ok", [this] { GrabarCambio(); });
  }

  Control PreviousValidity() {
    return Group("Vigencia Anterior ",
                 Row(Display(LOC.INDICEPROMPT), Display(LOC.DATOINDICEA), Display(LOC.DESINDICEANT).Picture("@s60")),
                 Row(Display(LC0.FCAMBIO, "Del :"), Display(LC0.FVIGENCIA, "Al :"), Display(LC0.COD_MOTIVO),
                     Display(LC0.MOTIVO).Picture("@s60")));
  }

  Control NewValidity() {
    return Group(
        "Nueva Vigencia ",
        Row(Entry(LCN.DATOINDICE, "Nueva Estructura :"), LookupButton("?Button6"),
            Display(LOC.DESINDICE).Picture("@s60")),
        Row(Entry(LCN.FCAMBIO, "A partir de :"), LookupButton("?Button7", "C")),
        Row(Entry(LCN.COD_MOTIVO, "Motivo :"), LookupButton("?CallLookup"), Display(TMT.MOTIVO).Picture("@s60")));
  }

  void Opened() override {
    // A new value passed by the caller is fixed; the user can choose one only where it came in
    // blank.
    Enable(LCN.DATOINDICE.IsBlank(), {LCN.DATOINDICE, "?Button6"});
    ChangeOn(Today());
    // The history may replace the previous value, so it is loaded before the descriptions. The
    // structure also has to be known by then, as it supplies both the descriptions and the title.
    CargarHistoria();
    PrepararEstructura();
    DescribirDatos();
    SetTitle(" Cambio de " + structure_.name + " Para " + LOC.CODIGOENTIDAD.AsText());
    Find(LCN.DATOINDICE).prompt = structure_.name;
  }

  // The previous validity ends where the new one starts.
  void ChangeOn(DayNumber day) { LC0.FVIGENCIA = LCN.FCAMBIO = day; }

  void CargarHistoria() {
    const std::string statement = "SELECT * FROM DTRV WHERE  DTRV.ENTIDAD = " + FNSQLFMT(LOC.ENTIDAD) +
                                  " AND  DTRV.CODIGOENTIDAD = " + FNSQLFMT(LOC.CODIGOENTIDAD) +
                                  " AND  DTRV.INDICE = " + FNSQLFMT(LOC.INDICE) + " ORDER BY DTRV.FCAMBIO";
    // A first change may have no starting date, which one engine sorts first and the other last.
    DayNumber latest = 0;
    TryOrStop(" DTRV ", [&] {
      DTRV.ForEach(statement, [&] {
        // Only a strictly earlier row is skipped, so of two changes on the same day the one read
        // last wins. With dates 100, 200 and 0 in that order, the row of 200 stays.
        if (DTRV.FCAMBIO < latest) return;
        latest = DTRV.FCAMBIO;
        CargarUltimoCambio();
      });
    });
    // TMT serves here just to fetch the old reason's text. It is cleared afterwards because the
    // window shows TMT.MOTIVO beside the new reason, which is still to be chosen.
    TMT.Find({LC0.COD_MOTIVO.AsText()});
    LC0.MOTIVO = TMT.MOTIVO;
    TMT.Clear();
  }

  void CargarUltimoCambio() {
    LOC.DATOINDICEA = DTRV.DATOINDICE;
    // A stored row covers the period that its change ended, so the period now ending starts where
    // that one stopped. A row from day 100 to day 200 makes LC0 start at 200, with that row's new
    // value as the previous one.
    LC0.FCAMBIO = DTRV.FVIGENCIA;
    LC0.COD_MOTIVO = DTRV.COD_MOTIVO;
  }

  void PrepararEstructura() {
    structure_ = CompanyStructureOf(LOC.INDICE);
    structure_.index = LOC.INDICE.AsText();  // also when the company does not use it
    LOC.INDICEPROMPT = structure_.name;
    Show(structure_.is_defined, {"?Button6"});
  }

  void DescribirDatos() {
    // Both values are described in one call, the previous one first. A value without a description
    // shows blank.
    const auto descriptions = structure_.DescribeEach({LOC.DATOINDICEA.AsText(), LCN.DATOINDICE.AsText()}, GLO.CIAUSR);
    LOC.DESINDICEANT = descriptions[0].value_or("");
    LOC.DESINDICE = descriptions[1].value_or("");
  }

  void GrabarCambio() {
    // A date of 0 is an empty one. Any of the three missing sends the focus to the new value.
    if (LCN.FCAMBIO <= 0 || LCN.DATOINDICE.IsBlank() || LCN.COD_MOTIVO.IsBlank()) {
      return AskToRevise("Diligencie Campos Solicitados", LCN.DATOINDICE);
    }
    // The same day is refused too: after a validity that started on day 200, the change can take
    // effect from day 201. Where no start is known the date is 0, and any day passes.
    if (LCN.FCAMBIO <= LC0.FCAMBIO) return AskToRevise("Fecha Invalida  - Menor Que Vigencia Anterior ", LCN.FCAMBIO);
    // Checked before anything is written, since RegistrarEmpleadoCia copies whatever EMP holds.
    if (ChangesCompany() && !HasEmployee()) {
      return AskToRevise("No existe el empleado " + LOC.CODIGOENTIDAD.AsText() + ".|No se grabó el cambio.", "?Cancel");
    }
    // The window completes only if the write went through; otherwise it stays open with what was
    // entered.
    if (TryOrStop(" ADD DTRV ", [this] { Write(); })) Complete();
  }

  // The blank test keeps an empty index from matching a GLO.TRCINDICECIA that is blank as well.
  bool ChangesCompany() const { return !LOC.INDICE.IsBlank() && LOC.INDICE.Is(GLO.TRCINDICECIA.AsText()); }

  // The one that the caller left in EMP, which may not be stored yet, or else the entity.
  bool HasEmployee() const { return !EMP.EMPLEADO.IsBlank() || EMP.Find({LOC.CODIGOENTIDAD.AsText()}); }

  void AskToRevise(std::string_view text, const ControlRef& control) {
    Message(text, "Revise", Icon::Exclamation);
    Focus(control);
  }

  void Write() const {
    DTRV.Clear();
    DTRV.CopyNamesakes(LOC);  // the entity, the index and the previous value
    // The row dates the validity that ends, yet carries the new value and the reason for the
    // change. Leaving on day 200 a value held since day 100 stores 100 and 200 here, the old value
    // in DATOINDICEA and the new one in DATOINDICE.
    DTRV.FCAMBIO = LC0.FCAMBIO;
    DTRV.FVIGENCIA = LC0.FVIGENCIA;
    DTRV.DATOINDICE = LCN.DATOINDICE;
    DTRV.COD_MOTIVO = LCN.COD_MOTIVO;
    DTRV.USUARIO = QRA.USUARIO;
    DTRV.FREGISTRO = Today();
    // Opened before the first insert and committed after the second, so that a change of company
    // is not stored without its employee record.
    storage::Transaction transaction;
    InsertChange();
    if (ChangesCompany()) RegistrarEmpleadoCia();
    transaction.Commit();
  }

  struct Locals : Record {
    Locals() : Record("LOC") {}
    Text ENTIDAD{*this, "ENTIDAD", 20};
    Text CODIGOENTIDAD{*this, "CODIGOENTIDAD", 20};
    Text DESENTIDAD{*this, "DESENTIDAD", 60};
    Text INDICE{*this, "INDICE", 20};
    Text INDICEPROMPT{*this, "INDICEPROMPT", 20};
    Text DATOINDICEA{*this, "DATOINDICEA", 20};
    Text DESINDICEANT{*this, "DESINDICEANT", 150};
    Text DESINDICE{*this, "DESINDICE", 150};
  } LOC;
  // Kept apart from LOC and LCN because the names repeat: FCAMBIO and COD_MOTIVO exist for both
  // validities. Being outside LOC, these fields are not picked up by CopyNamesakes and have to be
  // assigned one by one in Write.
  struct EndingValidity : Record {
    EndingValidity() : Record("LC0") {}
    Date FCAMBIO{*this, "FCAMBIO"};
    Date FVIGENCIA{*this, "FVIGENCIA"};
    Text COD_MOTIVO{*this, "COD_MOTIVO", 2};
    Text MOTIVO{*this, "MOTIVO", 120};
  } LC0;
  struct StartingValidity : Record {
    StartingValidity() : Record("LCN") {}
    Text DATOINDICE{*this, "DATOINDICE", 20};
    Date FCAMBIO{*this, "FCAMBIO"};
    Text COD_MOTIVO{*this, "COD_MOTIVO", 2};
  } LCN;
  Structure structure_;
};

}  // namespace

void PRAVU::WINCHGDTRV(const std::string& entity, const std::string& code, const std::string& description,
                       const std::string& index, const std::string& current_value, const std::string& new_value,
                       DayNumber since) {
  StructureChangeWindow({entity, code, description, index}, current_value, new_value, since).Run();
}

}  // namespace pravu
