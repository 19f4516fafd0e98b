/*
 * Turns the conditions of a query into an SQL filter, and a query into text and back. SqlOf first
 * looks the column and the comparison up among those offered, then builds the SQL by the kind of
 * the column's picture: one way for text, another for numbers and dates. The expression and the
 * comparison go into the SQL as they stand, so that lookup has to come first. A condition that
 * cannot be built throws BadQuery, and no partial filter comes out.
 */
#include "vanto/query.h"

#include <algorithm>

#include "runtime/code_page.h"
#include "runtime/text.h"
#include "runtime/timestamp.h"
#include "storage/database.h"

namespace pravu {
namespace {

using storage::QuoteLiteral;

constexpr const char* kContains = "LIKE";
constexpr std::string_view kAccentedLetters = "áéíóúüñàèìòùâêîôûäëïöãõç";

// The database's UPPER knows no accented letter, so those that `wanted` holds are raised one by one.
std::string InCapitals(const std::string& expression, const std::string& wanted) {
  // COALESCE makes NULL count as blank, so that «distinto de» with a value keeps rows holding
  // NULL, which a bare <> would drop.
  std::string sql = "UPPER(RTRIM(CAST(COALESCE(" + expression + ", '') AS TEXT)))";
  for (std::size_t i = 0; i < Length(kAccentedLetters); ++i) {
    const std::string letter = Middle(kAccentedLetters, i, 1);
    if (ContainsText(wanted, letter)) sql = "REPLACE(" + sql + ", '" + letter + "', '" + Upper(letter) + "')";
  }
  return sql;
}

std::string PatternAround(std::string text) {
  // "!" must be doubled first, or the marks put before "%" and "_" would be doubled too. So "5%!"
  // becomes "5%!!" and then "5!%!!", which matches those three characters literally.
  for (const std::string special : {"!", "%", "_"}) text = Replace(text, special, "!" + special);
  return QuoteLiteral("%" + text + "%") + " ESCAPE '!'";
}

std::string TextSql(const QueryColumn& column, const QueryCondition& condition) {
  if (!FitsCodePage(condition.value)) throw BadQuery(kBadCharacters);
  const std::string wanted = Upper(Trim(condition.value));
  return InCapitals(column.expression, wanted) + " " + condition.comparison + " " +
         (condition.comparison == kContains ? PatternAround(wanted) : QuoteLiteral(wanted));
}

// A date is compared as "yyyy-mm-dd". No date is blank, and neither before nor after any other.
std::string DateSql(const QueryColumn& column, const std::string& comparison, DayNumber day) {
  const bool orders = comparison == "<" || comparison == ">";
  // As text, '' sorts before '2024-01-05', so "<" would list rows without a date; NULLIF makes the
  // comparison NULL, which keeps no row. With "<>" the '' stays, and a blank counts as different.
  return (orders ? "NULLIF(" + column.expression + ", '')" : column.expression) + " " + comparison + " " +
         QuoteLiteral(DayText(day));
}

std::string NumberOrDateSql(const QueryColumn& column, const QueryCondition& condition) {
  if (condition.comparison == kContains) throw BadQuery("«contiene» solo sirve para las columnas de texto.");
  const bool is_date = column.picture.Kind() == Picture::Type::Date;
  const std::optional<double> number = column.picture.Read(condition.value);
  if (!number) {
    throw BadQuery("El valor de «" + column.header + "» debe ser " +
                   (is_date ? "una fecha válida (dd.mm.aaaa)." : "un número que quepa en la columna."));
  }
  if (is_date) return DateSql(column, condition.comparison, static_cast<DayNumber>(*number));
  return column.expression + " " + condition.comparison + " " + NumberText(*number);
}

}  // namespace

std::vector<Choice> Comparisons() {
  // The query window gives the first of these to its spare lines.
  return {{"igual a", "="}, {"distinto de", "<>"}, {"menor que", "<"}, {"mayor que", ">"}, {"contiene", kContains}};
}

std::string SqlOf(const QueryCondition& condition, const std::vector<QueryColumn>& columns) {
  const auto column = std::ranges::find(columns, condition.column, &QueryColumn::name);
  if (column == columns.end() || std::ranges::count(Comparisons(), condition.comparison, &Choice::value) == 0) {
    throw BadQuery("Elija la columna y la comparación.");
  }
  const bool is_text = column->picture.Kind() == Picture::Type::Text;
  return is_text ? TextSql(*column, condition) : NumberOrDateSql(*column, condition);
}

std::string SqlOf(const Query& query, const std::vector<QueryColumn>& columns) {
  std::vector<std::string> conditions;
  for (const QueryCondition& condition : query) conditions.push_back(SqlOf(condition, columns));
  return Join(conditions, " AND ");
}

std::string SavedText(const Query& query) {
  std::vector<std::string> lines;
  for (const auto& [column, comparison, value] : query) lines.push_back(Join({column, comparison, value}, "|"));
  return Join(lines, "\n");
}

Query ReadSaved(std::string_view text) {
  Query query;
  for (const std::string& line : Split(text, '\n')) {
    // "DNOM:TIPO|=|a|b" splits into four parts, and the value is joined again as "a|b". A line of
    // fewer than three parts becomes an empty condition instead of being dropped: SqlOf then
    // refuses the query, where dropping it would widen the result.
    const std::vector<std::string> parts = Split(line, '|');
    // The value comes last, and may itself hold the separator.
    query.push_back(parts.size() < 3 ? QueryCondition{}
                                     : QueryCondition{parts[0], parts[1], Join({parts.begin() + 2, parts.end()}, "|")});
  }
  return query;
}

}  // namespace pravu
