#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/record.h"

// The payroll routine library.
namespace pravu {

// The value as a complete SQL literal, without its trailing blanks. Every value in a statement's text passes through
// it.
std::string FNSQLFMT(std::string_view value);
std::string FNSQLFMT(const Field& field);

// The value of a system variable, or its default when it holds none. A missing variable is created.
std::string LEERVSV(std::string_view name, std::string_view description, std::string_view type,
                    std::string_view default_value);

// The name of a structure index as its definition spells it, found in any case, with that definition left in DTR.
// Blank, with DTR cleared, when there is none.
std::string VERDTR(std::string_view index);

// Several structure indexes' definitions, read in one statement, for a window that needs them all when it opens.
class StructureDefinitions {
 public:
  // Those that the condition on DTR selects.
  explicit StructureDefinitions(std::string_view condition);
  static StructureDefinitions Of(const std::vector<std::string>& indexes);

  // As VERDTR, for one of those read.
  std::string Find(std::string_view index) const;

 private:
  struct Row {
    Image image;
    MisfitValues misfits;
  };
  std::map<std::string, Row> rows_;  // by the name in capitals
};

enum class SelfService { Row = 0, Table = 9 };

// Answers the question in QRA.SELFSV for the signed-on user; false restricts.
//   Row:   whether the code in the one slot that is filled may be seen.
//   Table: false, with the condition that limits the table in GLO.FILTRO_SELF; or true, with it blank.
bool O_VERSELFSV(SelfService form);
// The row form as an SQL condition on `code`, a column or a "?": true where the signed-on user may see that code of
// the class. The database reads the rights whenever it meets the condition, and compares the codes as it compares
// SSV's.
std::string SelfServiceCondition(std::string_view code_class, std::string_view code);

// Fills GLO.QTX with the codes of a list such as "(0010, 0020)".
void O_BUSCAGR(std::string_view list);

// Adds to GLO.QCL the classifications of a source table, "EMP" or "APE".
void O_CREARQCL(std::string_view source);

// The number that the database gave the row this thread last added to the table, or -1.
std::int32_t O_TRAE_IDENT(std::string_view table);

// The text with every `from` turned into `to`.
std::string OCHGCAMPO(std::string_view text, std::string_view from, std::string_view to);

}  // namespace pravu
