#include <array>
#include <string>

#include "nifta/nifta.h"
#include "storage/database.h"
#include "vanto/columns.h"
#include "vanto/globals.h"

// A user with SSV rows of a class sees only the codes that they list; a user without any sees all.
namespace pravu {
namespace {

struct LimitedTable {
  const char* name;
  const char* code_column;
  const char* code_class;
};

constexpr auto kLimitedTables =
    std::to_array<LimitedTable>({{"CPT", "CONCEPTO", "CONCEPTO"}, {"DNOM", "CNSDNOM", "DNOM"}});

// Users, classes and codes compare as fixed-width codes, without regard to case or to trailing blanks, whatever another
// tool made of the columns or wrote in them.
std::string ListedCodes(std::string_view code_class) {
  return "SELECT rtrim(SSV.CODIGO) COLLATE NOCASE FROM SSV WHERE " +
         MatchCode({{"SSV.USUARIO"}, {"SSV.CLASE"}}, {{FNSQLFMT(QRA.USUARIO)}, {FNSQLFMT(code_class)}}).condition;
}

bool MaySee(const Field& slot) {
  return !storage::Execute("SELECT 1 WHERE " + SelfServiceCondition(slot.Name(), "?"), {slot.AsText()}).rows.empty();
}

// Each slot is named as the class of its codes.
bool MaySeeRow() {
  SelfServiceQuestion& question = QRA.SELFSV;
  for (const Field& slot : FieldList{question.CONCEPTO, question.CCOSTO, question.TURNO, question.HORARIO}) {
    if (!slot.IsBlank()) return MaySee(slot);
  }
  return true;
}

// Blank for a table that self-service never limits. Whether the user has codes of its class is left to the list's own
// statement, which costs no round trip of its own and sees the codes as they are at each reading.
std::string TableFilter() {
  for (const LimitedTable& table : kLimitedTables) {
    if (QRA.SELFSV.TABLA.Is(table.name)) {
      return SelfServiceCondition(table.code_class, std::string("A.") + table.code_column);
    }
  }
  return "";
}

}  // namespace

std::string SelfServiceCondition(std::string_view code_class, std::string_view code) {
  const std::string listed = ListedCodes(code_class);
  // A distribution is known by its number, which has no blanks.
  const std::string shown = code_class == "DNOM" ? std::string(code) : "rtrim(" + std::string(code) + ")";
  return "(NOT EXISTS (" + listed + ") OR " + shown + " COLLATE NOCASE IN (" + listed + "))";
}

bool O_VERSELFSV(SelfService form) {
  if (form == SelfService::Row) return MaySeeRow();
  GLO.FILTRO_SELF = TableFilter();
  return GLO.FILTRO_SELF.empty();
}

}  // namespace pravu
