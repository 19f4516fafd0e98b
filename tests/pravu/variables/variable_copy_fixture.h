/*
 * Shared ground for the tests of the copy window PVU:DUPCVR: it seeds concepts and variables,
 * makes 0010 the current concept and opens the window. A test then calls ChooseRange, RunFor and
 * Status in that order, and answers the window's questions itself between the last two.
 */
#pragma once

#include "support/window_test.h"
#include "vanto/tables/concepts.h"

namespace pravu {

// The copy window on pattern 0010, whose variables from Año to Tope are in the range and whose Zona is not.
// Concept 0020 has a Tope of its own; 0030 has no variables.
class CopyWindowTest : public WindowTest {
 protected:
  static constexpr const char* kDone = "Duplicación Finalizada......";
  static constexpr const char* kNotDone = "Duplicación No realizada";

  CopyWindowTest() {
    db.Run(
        "INSERT INTO CPT (CONCEPTO, DESCRIPCION, TIPO) VALUES "
        "('0010', 'Sueldo', '1'), ('0020', 'Bono', '1'), ('0030', 'Salud', '2');"
        "INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, TP_VARIABLE, DATO, DESCRIPCION, REGLA, CDGCIA) "
        "VALUES "
        "('0010', 'No', 'No', 'Año', 'Fecha', '80000', 'Señal', 'Regla', '01'), "
        "('0010', 'EM', '7', 'base', 'Numerica', '2', 'Base', '', '01'), "
        "('0010', 'No', 'No', 'Tope', 'Numerica', '3', 'Máximo', '', '01'), "
        "('0010', 'No', 'No', 'Zona', 'Numerica', '4', 'Fuera', '', '01'), "
        "('0020', 'No', 'No', 'Tope', 'Numerica', '9', 'Propio', '', '02')");
    // Has to come before the window opens, which takes the current concept as its pattern.
    CPT.Find({"0010"});
    user.Open("PVU:DUPCVR");
  }

  void ChooseRange(std::string_view mode, std::string_view first = "Año", std::string_view last = "Tope") {
    // The first variable goes in before the last, because picking the first can also fill the
    // last.
    user.Type("?LOC:VRBINI", first);
    user.Type("?LOC:VRBFNL", last);
    user.Pick("?LOC:GENFIL", mode);
  }

  void RunFor(std::string_view receivers) {
    user.Type("?LOC:CPTSLD", receivers);
    user.Press("?BtnAcp");
  }

  std::string Status() const { return user.Value("?LOC:DSCPRC"); }

  // The table may carry a database prefix, which lets the same query look into a sibling database.
  std::vector<std::string> Variables(const std::string& code, const std::string& table = "CVR") const {
    return db.Rows("SELECT VARIABLE_, DATO FROM " + table + " WHERE CONCEPTO = '" + code + "' ORDER BY VARIABLE_");
  }

  std::vector<std::string> Concepts() const { return db.Rows("SELECT CONCEPTO FROM CPT ORDER BY CONCEPTO"); }

  // In byte order base would follow Tope and Zona; the range ignores case.
  const std::vector<std::string> whole_range{"Año|80000", "base|2", "Tope|3"};
};

}  // namespace pravu
