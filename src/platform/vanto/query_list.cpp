/*
 * Lets the user edit a list's query in a window and applies it to the list as a filter. Ask works
 * out the columns that can be queried, runs the window on the query in force, and hands the SQL of
 * the outcome to the list. In the window the condition lines are the working copy: Present fills
 * them, and Checked reads them back for both OK and Save. Saved queries pass through the INI
 * section of the family, and are tested against the current columns before they reach the lines.
 */
#include "vanto/query_list.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "runtime/text.h"
#include "windows/dialogs.h"
#include "windows/window.h"

namespace pravu {
namespace {

constexpr std::size_t kConditions = 6;

struct ConditionLine : Record {
  ConditionLine() : Record("QBE") {}

  // The comparison does not count, because Present gives every spare line one. A value without a
  // column is not blank, so Checked reports it instead of passing over it.
  bool IsBlank() const { return COLUMNA.IsBlank() && VALOR.IsBlank(); }
  QueryCondition Get() const { return {COLUMNA.AsText(), COMPARACION.AsText(), VALOR.AsText()}; }
  void Set(const QueryCondition& condition) {
    COLUMNA = condition.column;
    COMPARACION = condition.comparison;
    VALOR = condition.value;
  }

  Text COLUMNA{*this, "COLUMNA", 40};
  Text COMPARACION{*this, "COMPARACION", 4};
  Text VALOR{*this, "VALOR", 60};
};

class QueryWindow : public Window {
 public:
  // The window keeps references to all three arguments, so they must outlive it.
  QueryWindow(IniClass& ini, const std::string& family, const std::vector<QueryColumn>& columns)
      : ini_(ini), family_(family), columns_(columns) {
    Layout("Buscar",  //
           Group("Condiciones", ConditionRows()),
           Group("Consultas guardadas", Row(Entry(LOC.NOMBRE, "Nombre :"), Button("?Save", "&Guardar", Icon::Save)),
                 Row(Drop(LOC.GUARDADA, "Consulta :", ""), Button("?Load", "&Cargar", Icon::Open))),
           Row(Button("?Clear", "&Limpiar", Icon::Unmark), Stretch(), OkButton(), CancelButton()));
    OnAccepted("?Save", [this] { Save(); });
    OnAccepted("?Load", [this] { Load(); });
    OnAccepted("?Clear", [this] { Present({}); });
    OnAccepted("?OK", [this] {
      // When a condition is refused this stays unset and the window stays open, so cancelling
      // afterwards still answers nothing.
      accepted_ = Checked();
      if (accepted_) Close();
    });
  }

  // Nothing when the user cancels.
  std::optional<Query> Edit(const Query& query) {
    Present(query);
    ListSaved();
    Ask();
    return accepted_;
  }

 private:
  static std::string Numbered(const std::string& name, std::size_t line) { return name + std::to_string(line + 1); }

  Controls ConditionRows() {
    // The blank choice lets the user empty a line again.
    std::vector<Choice> columns{{"", ""}};
    for (const QueryColumn& column : columns_) columns.push_back({column.header, column.name});
    Controls rows;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      rows.push_back(Row(Drop(lines_[i].COLUMNA, i == 0 ? "Donde" : "y", columns).Name(Numbered("?Column:", i)),
                         Drop(lines_[i].COMPARACION, "", Comparisons()).Name(Numbered("?Comparison:", i)),
                         Entry(lines_[i].VALOR).Name(Numbered("?Value:", i))));
    }
    return rows;
  }

  void Present(Query query) {
    // Pads the query to the number of lines with "=" as comparison. It would also cut a longer
    // one, which is why Load refuses those first.
    query.resize(lines_.size(), {.comparison = Comparisons().front().value});
    for (std::size_t i = 0; i < lines_.size(); ++i) lines_[i].Set(query[i]);
  }

  // Nothing, after telling the user, when a condition makes no sense.
  std::optional<Query> Checked() {
    Query query;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      if (lines_[i].IsBlank()) continue;
      try {
        // The SQL is thrown away: the call is made for the BadQuery it may throw. Blank lines were
        // skipped, so the query closes up any gaps between conditions.
        SqlOf(query.emplace_back(lines_[i].Get()), columns_);
      } catch (const BadQuery& error) {
        Warn(error.what());
        Focus(Numbered(lines_[i].COLUMNA.IsBlank() ? "?Column:" : "?Value:", i));
        return std::nullopt;
      }
    }
    return query;
  }

  void ListSaved() {
    std::vector<Choice>& saved = Find(LOC.GUARDADA).choices;
    saved.clear();
    for (const std::string& name : ini_.Names(family_)) saved.push_back({name, name});
    if (LOC.GUARDADA.IsBlank() && !saved.empty()) LOC.GUARDADA = saved.front().value;
    Enable(!saved.empty(), {LOC.GUARDADA, "?Load"});
  }

  void Save() {
    const std::optional<Query> query = Checked();
    // Checked has already told the user what is wrong.
    if (!query) return;
    // An INI file would take the slashes for groups.
    const std::string name = Replace(Replace(Trim(LOC.NOMBRE.AsText()), "/", "-"), "\\", "-");
    if (query->empty() || name.empty()) return Warn("Indique al menos una condición y el nombre de la consulta.");
    if (!ini_.Update(family_, name, SavedText(*query))) return Warn("No se pudo guardar la consulta.");
    // Set before the list is rebuilt, so that ListSaved does not choose the first name instead.
    LOC.GUARDADA = name;
    ListSaved();
    Notify("Consulta guardada.");
  }

  void Load() {
    const Query query = ReadSaved(ini_.Fetch(family_, LOC.GUARDADA.AsText()));
    // Tested before Present, so that a damaged query leaves the lines as they were. Loading only
    // fills the window; the query takes effect with OK.
    if (!IsSound(query)) return Warn("La consulta «" + LOC.GUARDADA.AsText() + "» está dañada y no se cargó.");
    Present(query);
    LOC.NOMBRE = LOC.GUARDADA;
    Focus("?OK");
  }

  bool IsSound(const Query& query) const {
    try {
      // Besides damaged lines, this refuses a query on a column that the list does not offer now.
      SqlOf(query, columns_);
      return query.size() <= lines_.size();
    } catch (const BadQuery&) {
      return false;
    }
  }

  void Warn(const std::string& text) const { Message(text, Title(), Icon::Exclamation); }

  IniClass& ini_;
  const std::string& family_;
  const std::vector<QueryColumn>& columns_;
  std::array<ConditionLine, kConditions> lines_;
  struct Locals : Record {
    Locals() : Record("LOC") {}
    Text NOMBRE{*this, "NOMBRE", 30};
    Text GUARDADA{*this, "GUARDADA", 100};
  } LOC;
  std::optional<Query> accepted_;
};

}  // namespace

QueryListClass::QueryListClass(IniClass& ini, std::string family, const Table& table, Computed computed)
    : ini_(ini), family_(std::move(family)), table_(table), computed_(std::move(computed)) {}

void QueryListClass::Ask(Browse& list) {
  const std::vector<QueryColumn> columns = ColumnsOf(list);
  // Cancelling gives nothing, and the query in force stays. An accepted query without conditions
  // replaces it, and IsActive then answers false.
  query_ = QueryWindow(ini_, family_, columns).Edit(query_).value_or(query_);
  list.Filter("query", SqlOf(query_, columns));
}

std::vector<QueryColumn> QueryListClass::ColumnsOf(const Browse& list) const {
  std::vector<QueryColumn> columns;
  for (const ListColumn& column : list.ListControl().list.columns) {
    const Field& field = *column.field;
    const bool is_own = &field.Owner() == &table_;
    // A field of another table can be queried only through the SQL given for it in computed_,
    // looked up by the field's address.
    if (!is_own && !computed_.contains(&field)) continue;
    std::string header = Trim(Replace(column.header, ":", ""));
    // The user picks by header, so a repeated one needs telling apart: a second "Tipo" on field
    // CLASE is offered as "Tipo (CLASE)".
    if (std::ranges::count(columns, header, &QueryColumn::header) > 0) header += " (" + field.Name() + ")";
    columns.push_back(
        {field.FullName(), header, is_own ? ComparableSql(table_, field) : computed_.at(&field), column.picture});
  }
  return columns;
}

}  // namespace pravu
