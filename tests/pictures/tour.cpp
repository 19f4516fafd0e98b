/*
 * Describes pictures of the program's windows as data: chapters of shots, each with a file name, a
 * caption and the steps that bring its window up. The small functions at the top do nothing to a
 * window themselves. Each returns a closure that acts on the User it is given later, so building
 * the tour opens nothing. The chapter functions string these closures together, and their order
 * matters, since a step works on the window, tab or highlighted row that the steps before it left.
 * Each list begins with Menu, Open or Concept, so it doesn't count on the shot before it.
 */
#include "tour.h"

#include "host/menu.h"
#include "runtime/dates.h"

namespace pravu {
namespace {

// Starts the menu through a callback, as it isn't opened by a procedure name. TestedModule() is
// called when the callback runs, not when the step is built.
Step Menu() {
  return [](User& user) { user.Start([] { RunMenu(TestedModule()); }); };
}

// The closure copies the arguments, so the caller's may go out of scope, but it copies only the
// pointer of the procedure's name. That text must outlive the step, as a literal does; the same
// holds for the texts given to the other helpers.
Step Open(const char* procedure, const Arguments& arguments = {}) {
  return [=](User& user) { user.Open(procedure, Request::None, arguments); };
}

// Only highlights a cell. A list is named where the cell belongs to a particular one: On("SIN",
// "?List") looks among the variables, not among the concepts.
Step On(const char* cell, const char* list = "") {
  return [=](User& user) { user.Highlight(cell, list); };
}

// Three actions in one step. They leave the list of concepts open with the code found, so the
// Return here only ends the search; a Keys("Return") after this step is what opens the concept.
Step Concept(const char* code) {
  return [=](User& user) {
    user.Open("PVU:BRWCPT");
    user.Write(code);
    user.Keys("Return");
  };
}

// Takes a caption, as in "Documentacion", or a name with a question mark, as in "?Button6", and
// passes it on unchanged.
Step Press(const char* control) {
  return [=](User& user) { user.Press(control); };
}

// May hold several keys, parted by blanks: "Down Return" is two keys in one step.
Step Keys(const char* keys) {
  return [=](User& user) { user.Keys(keys); };
}

Step OpenTab(const char* caption) {
  return [=](User& user) { user.OpenTab(caption); };
}

Step Type(const char* entry, const char* text) {
  return [=](User& user) { user.Type(entry, text); };
}

// Double-clicks the cell, where On only highlights it.
Step Edit(const char* cell) {
  return [=](User& user) { user.DoubleClick(cell); };
}

// clang-format off
Chapter Concepts() {
  // Title first, then one row for each shot: file, caption, steps. Captions such as "Its policies"
  // lean on the rows above them, so moving a row can spoil its wording. After "Documentacion" the
  // keys alone tell the shots apart: one Return gives the documentation, a second one an entry of
  // it, and Down Return the questionnaire.
  return {"Concepts", {
      {"concepts", "The hub: the concepts, and the variables of the highlighted one", {Concept("1001")}},
      {"concept", "A concept", {Concept("1101"), Keys("Return")}},
      {"concept-policies", "Its policies", {Concept("1502"), Keys("Return"), OpenTab("Politicas")}},
      {"associations", "Its associations", {Concept("2202"), Keys("Return"), Press("?CallLookup:7")}},
      {"documentation", "Its documentation", {Concept("1001"), Press("Documentacion"), Keys("Return")}},
      {"document", "One entry of it", {Concept("1001"), Press("Documentacion"), Keys("Return"), Keys("Return")}},
      {"questionnaire", "Its questionnaire", {Concept("1001"), Press("Documentacion"), Keys("Down Return")}},
      {"policy-help", "The help of its policies", {Concept("1501"), Press("?AyudaPLT")}},
      {"help", "A help document", {Concept("1501"), Press("?AyudaPLT"), On("Periodica"), Press("Ver Ayuda")}}}};
}

// Highlighting "SIN" in "?List" before Return makes that key open the variable; without it, Return
// opens the concept, as in the chapter before. The windows on employees have a list of their own
// and need no concept first.
Chapter Variables() {
  return {"Variables", {
      {"variable", "A concept's variable", {Concept("1001"), On("SIN", "?List"), Keys("Return")}},
      {"variable-comments", "Its comments",
       {Concept("1001"), On("SIN", "?List"), Keys("Return"), OpenTab("Comentarios Adicionales")}},
      {"variable-names", "The names that the policies understand",
       {Concept("1001"), Press("?Insert"), Press("?Button6")}},
      {"variable-query", "A concept's variables, to pick or export", {Concept("1001"), Press("?Button15")}},
      {"variable-copy", "Copying, exporting and importing variables", {Concept("1001"), Press("?Button13")}},
      {"debug-switch", "Tracing on and off", {Open("PRAVU:WINCPTDEBUG", {"Lqd:Debug"})}},
      {"employee-variables", "The variables of employees", {Open("PVU:BRWVEP")}},
      {"employee-variable", "One of them", {Open("PVU:BRWVEP"), Keys("Return")}},
      {"employee-values", "Its values", {Open("PVU:BRWVEP"), On("ExamenMedico"), Press("Empleados")}},
      {"employee-value", "One employee's value",
       {Open("PVU:BRWVEP"), On("ExamenMedico"), Press("Empleados"), Keys("Return")}}}};
}

Chapter Accounting() {
  // Shared by several shots. Each shot keeps a copy of the step, so these locals may end with the
  // function. Both buttons are on the list of concepts, so a Concept step has to come first.
  const Step lines = Press("Definicion Contable");
  // Leads to a menu of ways to assign accounts, so all but the shot of that menu go on with
  // another Press.
  const Step centres = Press("Centros de Costo");
  return {"Accounting", {
      {"accounting-lines", "A concept's accounting lines and their substitutions",
       {Concept("1001"), lines, On("720506")}},
      {"accounting-search", "Searching them", {Concept("1001"), lines, OpenTab("Criterios de Seleccion")}},
      {"accounting-line", "A line", {Concept("2001"), lines, Keys("Return")}},
      {"substitution", "A substitution", {Concept("1001"), lines, On("720506"), Press("?Change")}},
      {"duplication", "Copying lines to another concept", {Concept("1001"), lines, Press("Duplicacion")}},
      {"duplication-line", "Changing a line on the way", {Concept("1001"), lines, Press("Duplicacion"), Edit("510506")}},
      {"cost-centre-menu", "The ways to assign accounts by cost centre", {Concept("1001"), centres}},
      {"cost-centres", "One by one", {Concept("1001"), centres, Press("Individual")}},
      {"cost-centre", "The accounts of one cost centre",
       {Concept("1001"), centres, Press("Individual"), Keys("Return")}},
      {"assignment-by-concept", "Like another concept's", {Concept("1002"), centres, Press("?Button2")}},
      {"assignment-by-cost-centre", "Like another cost centre's", {Concept("1002"), centres, Press("?Button4")}}}};
}

Chapter Distribution() {
  const Step all = Open("PVU:BRWDNOM");
  // The tab is on the window of a line, so it can be opened only after "?Change", and Edit("3010")
  // only after the tab.
  const Step structures = OpenTab("Distribuir en Estructura Administrativa");
  // The values go by position, so their order must be the one the window reads. All are texts,
  // hence the day number turned into one; the day is fixed so that the picture doesn't change with
  // the calendar.
  const Arguments move{"EMP", "1002", "Hernán Giraldo", "Sucursal", "MZL", "BOG", std::to_string(DayOf(2022, 2, 1))};
  // From the same highlighted row, Return opens the distribution while "?Change" opens one of its
  // lines. "GERENCIA" serves the plain shots and "SUPERVISOR" those of a line over several
  // structures.
  return {"Distribution and reports", {
      {"distributions", "The distributions and their lines", {all, On("GERENCIA")}},
      {"distribution", "A distribution", {all, On("GERENCIA"), Keys("Return")}},
      {"distribution-line", "A line", {all, On("GERENCIA"), Press("?Change")}},
      {"distribution-structures", "A line over several structures", {all, On("SUPERVISOR"), Press("?Change"), structures}},
      {"distribution-structure", "One of those structures",
       {all, On("SUPERVISOR"), Press("?Change"), structures, Edit("3010")}},
      {"structure-change", "An employee's change of structure", {Open("PRAVU:WINCHGDTRV", move)}},
      {"account-groupings", "Account groupings", {Open("PRAVU:BRWCUG"), On("SUELDOS")}},
      {"account-grouping", "A grouping", {Open("PRAVU:BRWCUG"), Keys("Return")}},
      {"account-grouping-component", "One of its accounts", {Open("PRAVU:BRWCUG"), Press("?Change")}},
      {"classification", "The order of a report", {Open("PRAVU:WINCLA")}},
      {"classification-range", "One field's place and range", {Open("PRAVU:WINCLA"), Press("?Button2")}}}};
}

Chapter Catalogues() {
  // Mostly pairs: a list, then the record that Return or "?Change" opens from it. The second shot
  // highlights nothing, so it shows the record that the list stands on when it opens, and a change
  // in the sample rows can change the picture.
  return {"Catalogues", {
      {"schedules-with-rules", "Schedules with what they pay", {Open("PVU:BRWHOR_HCP"), On("02")}},
      {"schedules", "Schedules", {Open("PVU:BRWHOR")}},
      {"schedule", "A schedule", {Open("PVU:BRWHOR"), Press("?Change")}},
      {"schedule-rules", "The rules of all schedules", {Open("PVU:BRWHCP")}},
      {"schedule-rule", "A rule", {Open("PVU:BRWHCP"), Keys("Return")}},
      {"shifts", "Shifts", {Open("PVU:BRWTUR")}},
      {"shift", "A shift", {Open("PVU:BRWTUR"), Keys("Return")}},
      {"retirement-reasons", "Reasons for leaving", {Open("PVU:BRWMTR")}},
      {"retirement-reason", "A reason", {Open("PVU:BRWMTR"), Keys("Return")}},
      {"contributor-types", "Contributor types", {Open("PRAVU:BRWTCOT")}},
      {"contributor-type", "A type", {Open("PRAVU:BRWTCOT"), Keys("Return")}},
      {"closing-processes", "Closing processes", {Open("PVU:BRWPCI")}},
      {"closing-process", "A process", {Open("PVU:BRWPCI"), Keys("Return")}}}};
}

Chapter Parameters() {
  // These windows need no row chosen first; one of them is pictured twice, the second time with
  // another tab open.
  return {"Parameters", {
      {"system-parameters", "System parameters", {Open("PVU:FRMVSY")}},
      {"system-variables", "System variables", {Open("PVU:FRMVSY"), OpenTab("Definición de Variables")}},
      {"envio-codes", "Envío codes", {Open("PVU:ENVIOS")}},
      {"worker-captions", "Captions of the workers' variables", {Open("PVU:FRMDVT")}}}};
}

Chapter Platform() {
  // The path is typed over the one proposed, so that the picture is the same wherever it is taken.
  // The steps stop there without accepting the dialog.
  const std::vector<Step> export_list{Concept("1001"), Press("?KivExportar"), Type("?LOC:ARCHIVO", "/home/ana/Conceptos.xlsx")};
  // Return comes first so that the keys after it reach the concept's own window and not the list.
  // The later shots add Ctrl+Tab once for the rules of controls and twice for those of fields.
  const Step security = Keys("Return Alt+F12 s");
  return {"Around the module", {
      {"menu", "The menu", {Menu()}},
      {"selection", "A neighbouring module's selection list", {Concept("1001"), Keys("Return"), Press("?CallLookup")}},
      {"export", "Exporting a list", export_list},
      {"calendar", "The calendar", {Concept("1001"), On("SIN", "?List"), Keys("Return"), Press("?Button5")}},
      {"query", "A query over a list", {Open("PVU:BRWDNOM"), Press("?LOC:USABSQ"), Press("?Query")}},
      {"question", "A question", {Concept("1001"), Keys("Del Return")}},
      {"security", "A group's rights on a window (Alt+F12)", {Concept("1001"), security}},
      {"security-controls", "Its rules for controls", {Concept("1001"), security, Keys("Ctrl+Tab")}},
      {"security-fields", "Its rules for fields", {Concept("1001"), security, Keys("Ctrl+Tab Ctrl+Tab")}}}};
}
// clang-format on

}  // namespace

// The order here is the order of the chapters. Each call builds them all anew, and a new chapter
// function has no effect until it is listed here.
std::vector<Chapter> Tour() {
  return {Concepts(), Variables(), Accounting(), Distribution(), Catalogues(), Parameters(), Platform()};
}

}  // namespace pravu
