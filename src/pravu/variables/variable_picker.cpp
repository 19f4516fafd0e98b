/*
 * Shows the variables in WRK as a tree of headings, modules and names, and puts the chosen name
 * into CVR.VARIABLE_ for the caller. CargarArbol builds the tree from the modules named by the
 * concept's policies, so CPT must hold that concept beforehand, and then adds the procedures'
 * variables. The search field and the list feed each other: a found or selected row puts its text
 * into LOC.FIND.
 */
#include <algorithm>

#include "frame/procedure.h"
#include "nifta/nifta.h"
#include "procedures.h"
#include "runtime/text.h"
#include "storage/database.h"
#include "vanto/columns.h"
#include "vanto/tables/concepts.h"
#include "vanto/tables/variables.h"

namespace pravu {
namespace {

enum TreeLevel { kHeading = 1, kModule = 2, kVariable = 3 };

constexpr std::int32_t kListsOwn = -1;
// Blue is in the high byte and red in the low one, hence 0xFF0000 for blue and 0x000080 for
// maroon.
constexpr std::int32_t kBlack = 0x000000;
constexpr std::int32_t kBlue = 0xFF0000;
constexpr std::int32_t kMaroon = 0x000080;
constexpr std::int32_t kAqua = 0xFFFF00;

constexpr std::int32_t ColorPorNivel(TreeLevel level) {
  return level == kHeading ? kBlack : level == kModule ? kBlue : kMaroon;
}

// The modules that calculate the concept in CPT. Three of its policies bring a general module along.
std::vector<std::string> PolicyModules() {
  std::vector<std::string> modules;
  // A blank policy brings neither itself nor its companion. With just POL_PERIOD and POL_FNOM
  // filled, the list is POL_PERIOD's module, O_lqd, POL_FNOM's module and frtgn, which is added
  // whatever the policies are.
  const auto add = [&modules](const Field& policy, const char* companion = nullptr) {
    if (policy.IsBlank()) return;
    modules.push_back(Trim(policy.AsText()));
    if (companion) modules.emplace_back(companion);
  };
  add(CPT.POL_PERIOD, "O_lqd");
  add(CPT.POL_FNOM);
  add(CPT.POL_DEF, "Ldfnw");
  add(CPT.POL_CONSOL);
  add(CPT.POL_RESTRIC, "Rcall");
  modules.emplace_back("frtgn");
  add(CPT.POL_FCT);
  add(CPT.POL_PPTO);
  return modules;
}

class VariablePicker : public Procedure {
 public:
  VariablePicker() : Procedure("PRAVU:WinSlcVar") {
    Layout("Funciones de Documentos",
           Sheet(Tab("Funciones",  //
                     Row(Locator(LOC.FIND, "Buscar :").Tip("Buscar"), Check(LOC.EXACT, "Exactamente")),
                     List("?List1", QFMT, {{QFMT.TEXTO, "Texto"}})
                         .Tree(QFMT.LEVEL)
                         .Colours({QFMT.NORMALFG, QFMT.NORMALBG, QFMT.SELECTEDFG, QFMT.SELECTEDBG})
                         .Lines(18))),
           Row(Stretch(), OkButton("?Button2", "Seleccion").With(Icon::Select), CloseButton("?Button1")));
    ControlRules({"?loc:find", "?Button1", "?Button2"});
    OnAccepted(LOC.FIND, [this] { BuscarTexto(); });
    OnNewSelection("?List1", [this] { LOC.FIND = RowText(); });
    OnAccepted("?Button2", [this] { ChooseVariable(); });
  }

 private:
  std::string RowText() const { return Trim(QFMT.TEXTO.AsText()); }

  void Ready() override { CargarArbol(); }

  void CargarArbol() {
    TryOrStop(" ", [this] { catalogue_size_ = WRK.Count(); });
    std::vector<std::string> selections;
    for (const std::string& module : PolicyModules()) {
      // VariablesOf puts this text right after "WRK.TIPO = ", so it starts with a value and goes
      // on with a condition; for frtgn the subtype sought is frtgn.MDL.
      selections.push_back(FNSQLFMT("Politica") + " AND  WRK.SUBTIPO = " + FNSQLFMT(module + ".MDL"));
    }
    // The selection added next gets this index. With four modules, numbered 0 to 3, it is 4, and
    // that is where the second heading goes.
    const std::size_t procedures = selections.size();
    selections.push_back(FNSQLFMT("VarCptGen"));

    storage::Result variables;
    TryOrStop(" ", [&] { variables = storage::Execute(VariablesOf(selections)); });
    AddRow(kHeading, "Variables de Politicas");
    // One iterator passes through all the parts, which works because the statement orders by
    // PARTE. A part without rows leaves it where it is, for the next part to test.
    auto row = variables.rows.cbegin();
    for (std::size_t part = 0; part < selections.size(); ++part) {
      if (part == procedures) AddRow(kHeading, "Variables de Procedimientos");
      std::string subtype;
      double rows = 0;
      GLO.TREG = 0;
      for (; row != variables.rows.cend() && IntegerOf(row->front()) == static_cast<std::int64_t>(part); ++row) {
        WRK.Clear();
        // Column 0 is the part number, so field f is in column f + 1. VariablesOf selects the
        // columns from the same WRK.Fields(), which keeps the two in line.
        for (std::size_t f = 0; f < WRK.Fields().size(); ++f) SetFromColumn(WRK.Fields()[f], row->at(f + 1));
        GLO.TREG = ++rows * 100 / std::max(rows, static_cast<double>(catalogue_size_));
        // `subtype` starts empty in each part, so a module named twice gets its own row both
        // times.
        if (!WRK.SUBTIPO.Is(subtype)) AddRow(kModule, subtype = WRK.SUBTIPO.AsText());
        AddRow(kVariable, WRK.ATRIBUTO.AsText());
      }
    }
  }

  // The rows of every selection of WRK.TIPO in one statement, each row numbered by its selection so that a module
  // named twice lists its rows twice, in the order of the selections.
  static std::string VariablesOf(const std::vector<std::string>& selections) {
    const std::string columns = Join(ColumnNames(WRK.Fields()), ", ");
    std::vector<std::string> parts;
    for (std::size_t i = 0; i < selections.size(); ++i) {
      parts.push_back("SELECT " + std::to_string(i) + " AS PARTE, " + columns +
                      " FROM WRK  WHERE  WRK.TIPO = " + selections[i]);
    }
    return Join(parts, " UNION ALL ") + " ORDER BY PARTE, TIPO, SUBTIPO, CNS";
  }

  void AddRow(TreeLevel level, std::string_view text) {
    QFMT.TEXTO = text;
    QFMT.LEVEL = level;
    QFMT.NORMALFG = ColorPorNivel(level);
    QFMT.NORMALBG = kListsOwn;
    QFMT.SELECTEDFG = kBlack;
    QFMT.SELECTEDBG = kAqua;
    QFMT.Add();
  }

  void BuscarTexto() {
    // A refusal or an empty text ends the search. Moving the highlight to 0 makes the next pass
    // begin at row 1.
    const std::string wanted = Trim(LOC.FIND.AsText());
    while (!wanted.empty() && !HighlightNext(wanted) && WantsToStartOver(wanted)) Highlight("?List1", 0);
  }

  bool HighlightNext(const std::string& wanted) {
    // Starts after the current row, so that repeating a search goes on to the next match: from row
    // 7 it begins at 8.
    const bool found = HighlightFirst("?List1", Find("?List1").choice + 1, [&] {
      return LOC.EXACT ? SameText(RowText(), wanted) : ContainsText(RowText(), wanted);
    });
    if (found) LOC.FIND = RowText();
    return found;
  }

  static bool WantsToStartOver(const std::string& wanted) {
    return Message("'" + wanted + "' NO encontrado.||Continua Buscando desde el Inicio ?", "Buscando Resultado",
                   Icon::Question, {Answer::Yes, Answer::No}) == Answer::Yes;
  }

  void ChooseVariable() {
    // Headings and modules are rows too; choosing one does nothing and the window stays open.
    if (!FetchHighlighted("?List1") || QFMT.LEVEL != kVariable) return;
    CVR.VARIABLE_ = RowText();
    Complete();
  }

  struct Locals : Record {
    Locals() : Record("LOC") {}
    Text FIND{*this, "FIND", 255};
    Byte EXACT{*this, "EXACT"};
  } LOC;

  struct TreeRows : Queue {
    TreeRows() : Queue("QFMT") {}
    Text TEXTO{*this, "TEXTO", 200};
    Long NORMALFG{*this, "NORMALFG"};
    Long NORMALBG{*this, "NORMALBG"};
    Long SELECTEDFG{*this, "SELECTEDFG"};
    Long SELECTEDBG{*this, "SELECTEDBG"};
    Long LEVEL{*this, "LEVEL"};
  } QFMT;

  std::int64_t catalogue_size_ = 0;
};

}  // namespace

void PRAVU::WINSLCVAR() { VariablePicker().Run(); }

}  // namespace pravu
