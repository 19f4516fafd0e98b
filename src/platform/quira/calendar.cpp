/*
 * Lets the user pick a day on a local copy, so that date changes only on OK; a number that is no
 * date starts at today.
 */
#include "quira/dialogs.h"
#include "windows/window.h"

namespace pravu {

DayNumber O_CALENDAR(DayNumber date) {
  struct Locals : Record {
    Locals() : Record("LOC") {}
    Long FECHA{*this, "FECHA"};
  } LOC;
  LOC.FECHA = DateOf(date) ? date : Today();

  Window window;
  window.Layout("Calendario", Calendar(LOC.FECHA), Row(Stretch(), OkButton(), CancelButton()));
  window.HideStatusBar();
  window.OnAccepted("?OK", [&] {
    date = LOC.FECHA;
    window.Close();
  });
  window.Ask();
  return date;
}

}  // namespace pravu
