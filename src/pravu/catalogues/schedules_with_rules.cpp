/*
 * Shows the schedules in one list and the rules of the highlighted schedule in a second list
 * beneath it, each with its own update buttons. It can also copy the rules of one schedule to
 * another: Copy remembers only the code of the source, and Paste has the database copy the rows to
 * the schedule highlighted at that moment. HOR holds the current schedule, and LOC holds what the
 * window itself must remember.
 */
#include "catalogues/rule_kinds.h"
#include "frame/browse_window.h"
#include "nifta/nifta.h"
#include "procedures.h"
#include "vanto/relations.h"
#include "vanto/tables/catalogues.h"
#include "vanto/tables/concepts.h"

namespace pravu {
namespace {

constexpr int kLinesOfEachList = 8;

// The real times show only their time part but sort by the whole date and time field.
std::vector<ListColumn> ScheduleColumns() {
  return {{HOR.HORARIO, "Horario", "@s2"},
          {HOR.DESCRIPCION, "Descripción"},
          ListColumn(HOR.H_INI_TIME.TIME, "Inicial", "@t1.").Under("Horas Reales").SortBy(HOR.H_INI_TIME),
          ListColumn(HOR.H_FIN_TIME.TIME, "Final", "@t1.").Under("Horas Reales").SortBy(HOR.H_FIN_TIME),
          ListColumn(HOR.H_INI, "Inicial", "@t1.").Under("Horas Para Rangos"),
          ListColumn(HOR.H_FIN, "Final", "@t1.").Under("Horas Para Rangos"),
          // The wide list below stretches this column far from the rest of its row.
          ListColumn(HOR.TOLERANCIA, "Tolerancia", "@n-7").Align(Alignment::Left)};
}

// The name of the kind is not a column of HCP, so the caller passes the field that holds it, and
// sorting uses the stored code instead. The concept's description likewise sorts by the concept
// code, not alphabetically.
std::vector<ListColumn> RuleColumns(Field& kind_name) {
  return {ListColumn(HCP.CLASE_DIA, "Día").Under("Clase"),
          ListColumn(HCP.CONCEPTO, "").Under("Concepto"),
          ListColumn(CPT.DESCRIPCION, "", "@s30").Under("Concepto").SortBy(HCP.CONCEPTO),
          ListColumn(HCP.HORAS, "Horas", "@n11.2").Under("Pagos"),
          ListColumn(kind_name, "Tipo").Under("Pagos").SortBy(HCP.HOR_VLR),
          ListColumn(HCP.H_INI, "Inicial", "@t1").Under("Horas"),
          ListColumn(HCP.RESPETAHINI, "Respetar Hora Inicial ?").Under("Horas"),
          ListColumn(HCP.H_FIN, "Final", "@t1").Under("Horas"),
          ListColumn(HCP.RESPETAHFIN, "Respetar Hora Final ?").Under("Horas"),
          {HCP.PRIORIDAD, "Prioridad", "@n3"},
          {HCP.GRUPOCPTOS, "Grupo de Conceptos"},
          {HCP.DCTO_ALIM, "Descuento Alimentacion (Horas)", "@n10.2"},
          {HCP.NONEGOCIABLE, "No Negociable"},
          ListColumn(HCP.RESPETAHINI, "Hora Inicial ?").Under("Respetar"),
          ListColumn(HCP.RESPETAHFIN, "Hora Final ?").Under("Respetar"),
          {HCP.POLITICA, "Política"},
          {HCP.HORARIO, "Horario", "@s2"}};
}

// Turns a stored kind into its name, so "V" gives "Valor". A value that is not in kRuleKinds gives
// an empty text.
std::string KindName(const Field& kind) {
  for (const Choice& choice : Choices(kRuleKinds)) {
    if (kind.Is(choice.value)) return choice.text;
  }
  return "";
}

// The target keeps its own rule wherever it has one for the same day class and concept.
void CopyRules(const Field& source, const Field& target) {
  // The target schedule is held before anything is inserted under it, within the same transaction
  // as the insert. An exception from either step leaves the function before Commit is reached.
  storage::Transaction transaction;
  HoldParent(HOR, {target.AsText()});
  // In the subquery HCP is the source rule and H2 a rule of the target. If the source has rules
  // for A/10 and B/20 and the target already has B/20, only A/10 is inserted. Two source rules
  // with the same day class and concept both pass the test, because it sees the table as it stood
  // before the statement. Pasting again finds the rules already there and adds none.
  storage::Execute("INSERT INTO HCP(HORARIO,CLASE_DIA,CONCEPTO,HORAS,HOR_VLR,H_INI,H_FIN,POLITICA,DCTO_ALIM) SELECT " +
                   FNSQLFMT(target) +
                   ",CLASE_DIA,CONCEPTO,HORAS,HOR_VLR,H_INI,H_FIN,POLITICA,HCP.DCTO_ALIM  FROM HCP " +
                   " WHERE HORARIO = " + FNSQLFMT(source) + " AND NOT EXISTS ( SELECT 1 FROM HCP H2 " +
                   " WHERE  H2.HORARIO = " + FNSQLFMT(target) +
                   " AND H2.CLASE_DIA = HCP.CLASE_DIA  AND H2.CONCEPTO = HCP.CONCEPTO  ) ");
  transaction.Commit();
}

// The schedules and, beneath them, the rules of the highlighted one.
class SchedulesWithRules : public BrowseWindow {
 public:
  SchedulesWithRules() : BrowseWindow("PVU:BrwHOR_HCP") {
    Layout(
        "Consulta de Horarios",
        Sheet(Tab("por &Horario",
                  Row(Locator(HOR.HORARIO, "Horario :").Picture("@s2").Tip("Horario de Turno"),
                      Button("?Copiar", "C&opiar", Icon::Copy).Tip("Copiar los conceptos de este horario"),
                      Button("?Pegar", "&Pegar", Icon::Paste).Tip("Pegar los conceptos en este horario").Disabled()))),
        List("?Browse:1", ScheduleColumns()).Lines(kLinesOfEachList),
        Row(SelectButton("?Select:2"), UpdateButtons(":3")),
        List("?List", RuleColumns(LOC.TipCnt)).Lines(kLinesOfEachList),
        Row(UpdateButtons(), Stretch(), CloseButton(), HelpButton()));
    ControlRules({HOR.HORARIO, "?Copiar", "?Pegar", "?Select:2", "?Insert:3", "?Change:3", "?Delete:3", "?Insert",
                  "?Change", "?Delete", "?Close", "?Help"});
    MassWrites({"?Pegar"});
    // Must come before any handler can run, since HasSchedule follows schedules_, which is null
    // until AddLists sets it.
    AddLists();
    OnAccepted("?Copiar", [this] { Copy(); });
    OnAccepted("?Pegar", [this] { Paste(); });
  }

 private:
  void AddLists() {
    // The pointer is kept because the second list needs it for Under and HasSchedule needs it
    // later. The schedules must therefore be added first.
    schedules_ = &AddBrowse(HOR, "?Browse:1")
                      .SortOrder(HOR.HORLLAVE, HOR.HORARIO)
                      .SortByHeader()
                      .Filter(kSelfServiceFilter, SelfServiceRows(QRA.SELFSV.HORARIO, HOR.HORARIO))
                      .Selects("?Select:2")
                      .Updates(":3", PVU::FRMHOR);
    // Under limits the rules to those whose HORARIO equals that of the highlighted schedule. The
    // SetQueueRecord step puts the name of the kind in LOC.TipCnt, the field that the kind column
    // was built on.
    AddBrowse(HCP, "?List")
        .Under(*schedules_, {{HCP.HORARIO, HOR.HORARIO}})
        .SortOrder(HCP.HCPLLAVE, HCP.CLASE_DIA)
        .SortByHeader()
        .Related(CPT, {HCP.CONCEPTO})
        .SetQueueRecord([this] { LOC.TipCnt = KindName(HCP.HOR_VLR); })
        .Updates("", PVU::FRMHCP);
  }

  // Over an empty list the buffer holds whatever was typed in the locator.
  bool HasSchedule() const { return !schedules_->IsEmpty() && !HOR.HORARIO.IsBlank(); }

  // Only the code is remembered, so rules changed between copying and pasting are pasted as they
  // are by then. Without a schedule, an earlier copy stays in place.
  void Copy() {
    if (!HasSchedule()) return;
    LOC.HorarioCopia = HOR.HORARIO;
    Enable(true, {"?Pegar"});
  }

  void Paste() {
    // Disabled before any test, so each copy allows one attempt: even a paste that is turned away
    // needs a new copy first. Pasting onto the source schedule ends silently, with nothing
    // written.
    Enable(false, {"?Pegar"});
    if (!HasSchedule() || HOR.HORARIO.Is(LOC.HorarioCopia.AsText())) return;
    // A target that another clerk deleted meanwhile only means that the list is out of date: the window says so as it
    // says any everyday refusal, and reads its lists again.
    if (!TryOrStopUnlessChanged(" ", [this] { CopyRules(LOC.HorarioCopia, HOR.HORARIO); })) return;
    Message("Copia Terminada", "Pegar", Icon::Information);
  }

  // HorarioCopia keeps the source code while HOR.HORARIO moves on with the highlight. TipCnt is
  // declared with 6, the length of "Factor", the longest name in kRuleKinds; a longer name there
  // would call for a larger field.
  struct Locals : Record {
    Locals() : Record("LOC") {}
    Text HorarioCopia{*this, "HorarioCopia", 4};
    Text TipCnt{*this, "TipCnt", 6};
  } LOC;
  Browse* schedules_ = nullptr;
};

}  // namespace

void PVU::BRWHOR_HCP() { SchedulesWithRules().Run(); }

}  // namespace pravu
