#pragma once

#include "support/window_test.h"
#include "vanto/tables/parameters.h"

namespace pravu {

// The codes that the parameters refer to, and no parameter row yet.
class ParametersTest : public WindowTest {
 protected:
  ParametersTest() {
    db.Run(R"(
      INSERT INTO CLD (CLASE_DIA) VALUES ('N');
      INSERT INTO AGC (AGRUPACION) VALUES ('BAS');
      INSERT INTO REL (REL_LABORAL) VALUES ('50'), ('SI'), ('INTEGRAL');
      INSERT INTO CPT (CONCEPTO) VALUES ('0010');
      INSERT INTO PLT (CODIGO, TIPO) VALUES ('CARTA001', 'Documento'), ('POL01', 'Politica');
      INSERT INTO ENV (ENVIO) VALUES ('01'), ('02'))");
  }

  void AddParameterRow() const {
    db.Run(
        "INSERT INTO VSY (CNSVSY, CLASE_DIA, AGR_CP_B, REL_LEY50, REL_SALIN, SAL_INT_DIV) "
        "VALUES (7, 'N', 'BAS', '50', 'SI', 'N')");
  }

  void TypeRequiredParameters() {
    user.Type(VSY.CLASE_DIA, "N");
    user.Type(VSY.AGR_CP_B, "BAS");
    user.Type(VSY.REL_LEY50, "50");
    user.Type(VSY.REL_SALIN, "SI");
    user.Pick(VSY.SAL_INT_DIV, "No");
  }
};

}  // namespace pravu
