/*
 * Lists the work schedules held in HOR and edits one of them in a form, which the browse opens
 * through PVU::FRMHOR. A schedule has two pairs of times: the real ones, stored with a date, and
 * the ones used for ranges, stored as a bare time. The form copies a real time into its range time
 * while the latter is empty, and sees to it that the real ones have a date.
 */
#include "frame/browse_window.h"
#include "frame/form.h"
#include "nifta/nifta.h"
#include "procedures.h"
#include "runtime/text.h"
#include "vanto/tables/catalogues.h"

namespace pravu {
namespace {

class ScheduleBrowse : public BrowseWindow {
 public:
  ScheduleBrowse() : BrowseWindow("PVU:BrwHOR") {
    Layout("Horarios",  //
           Locator(HOR.HORARIO, "Horario :").Picture("@s2").Tip("Horario de Turno"),
           List("?List", {{HOR.HORARIO, "Horario", "@s2"},
                          {HOR.DESCRIPCION, "Descripción"},
                          {HOR.H_INI, "Hora Inicial", "@t1"},
                          {HOR.H_FIN, "Hora Final", "@t1"}})
               .Tip("Browsing Records"),
           Row(SelectButton("?Select"), UpdateButtons(), Stretch(), CloseButton("?Button6"), HelpButton("?Close")));
    // The names run against the usual pattern in this window: "?Button6" is the close button and
    // "?Close" is the help button.
    ControlRules({HOR.HORARIO, "?Select", "?Insert", "?Change", "?Delete", "?Button6", "?Close"});
    Focus(HOR.HORARIO);
    AddBrowse(HOR, "?List")
        .SortOrder(HOR.HORLLAVE, HOR.HORARIO)
        .Filter(kSelfServiceFilter, SelfServiceRows(QRA.SELFSV.HORARIO, HOR.HORARIO))
        .Selects("?Select")
        .Updates("", PVU::FRMHOR);
  }
};

Control TimeEntry(Field& time, std::string prompt) { return Entry(time, std::move(prompt)).Picture("@t1."); }

// Only the time of day matters, but the column cannot hold one without a date.
void GiveDate(DateTime& real_time) {
  // A date that is already there is kept; only a blank one becomes 1 January 1900.
  if (real_time.DATE.IsBlank()) real_time.DATE = DayOf(1900, 1, 1);
}

class ScheduleForm : public Form {
 public:
  ScheduleForm() : Form("PVU:FrmHOR", HOR) {
    Layout("Registro de Horarios",
           Sheet(Tab("General",  //
                     Entry(HOR.HORARIO, "Horario :").Picture("@s2").Tip("Horario de Turno"),
                     Entry(HOR.DESCRIPCION, "Descripción :").Tip("Descripción"),
                     Row(Entry(HOR.TOLERANCIA, "Tolerancia :").Picture("@n-7").Tip("TOLERANCIA PARA ENTRADA / SALIDA"),
                         Label("minutos")),
                     Row(Group("Horas Reales",                               //
                               TimeEntry(HOR.H_INI_TIME.TIME, "Inicial :"),  //
                               TimeEntry(HOR.H_FIN_TIME.TIME, "Final :")),
                         Group("Horas para Rangos",  //
                               TimeEntry(HOR.H_INI, "Inicial :").Tip("Horario Inicial"),
                               TimeEntry(HOR.H_FIN, "Final :").Tip("Hora Final"))))),
           FormButtons());
    FieldRules({HOR.HORARIO, HOR.DESCRIPCION, HOR.H_INI_TIME.TIME, HOR.H_FIN_TIME.TIME, HOR.H_INI, HOR.H_FIN});
    ControlRules({HOR.HORARIO, HOR.DESCRIPCION, HOR.H_INI_TIME.TIME, HOR.H_FIN_TIME.TIME, HOR.H_INI, HOR.H_FIN, "?OK",
                  "?Cancel", "?Help"});
    Audit();
    FollowWhileEmpty(HOR.H_INI, HOR.H_INI_TIME);
    FollowWhileEmpty(HOR.H_FIN, HOR.H_FIN_TIME);
  }

 private:
  // A new schedule gets its tolerance from a setting, which is read as text and converted to a
  // number. The dates are given here as well, so both real times have one even if the user never
  // accepts either entry.
  void PrimeFields() override {
    HOR.TOLERANCIA =
        ToNumber(LEERVSV("BRUZ:tolerancia", "Tolerancia para entrada a turno (minutos)", "Numerica", "10"));
    GiveDate(HOR.H_INI_TIME);
    GiveDate(HOR.H_FIN_TIME);
  }

  // Fills the range time from the real one until it has a value. With H_INI at 0, accepting 06:00
  // as the real start sets H_INI to 06:00; correcting the real start to 07:00 afterwards leaves
  // H_INI at 06:00.
  void FollowWhileEmpty(Long& range_time, DateTime& real_time) {
    // The handler outlives this call, but its captures refer to the fields passed in and not to
    // the parameters. Those fields must therefore live as long as the window, as the ones in HOR
    // do.
    OnAccepted(real_time.TIME, [&range_time, &real_time] {
      GiveDate(real_time);
      // Zero and negative values both count as empty.
      if (range_time <= 0) range_time = real_time.TIME;
    });
  }
};

}  // namespace

void PVU::BRWHOR() { ScheduleBrowse().Run(); }
void PVU::FRMHOR() { ScheduleForm().Run(); }

}  // namespace pravu
