#pragma once

#include "support/window_test.h"
#include "vanto/tables/concepts.h"

namespace pravu {

// Three concepts, each of the hub's four orders putting them differently.
class ConceptTest : public WindowTest {
 protected:
  ConceptTest() {
    db.Run(R"(
      INSERT INTO PLT (CODIGO, DESCRIPCION, TIPO) VALUES
        ('AUX', 'Auxilios', 'Politica'), ('BAS', 'Sueldo', 'Politica'), ('CARTA', 'Una carta', 'Documento'),
        ('PROMEDIO', 'Promedios', 'Politica');
      INSERT INTO CPT (CONCEPTO, DESCRIPCION, TIPO, PRIORIDAD, POL_PERIOD) VALUES
        ('0010', 'Sueldo básico', '1', 9, 'BAS'), ('0020', 'Transporte', '1', 2, 'AUX'),
        ('0500', 'Aporte a salud', '2', 1, 'AUX'))");
  }

  // Opens a window that works on the concept in the buffer.
  void OpenOn(const std::string& code, std::string_view procedure, Request request = Request::None,
              const Arguments& arguments = {}) {
    user.CloseEverything();
    CPT.Find({code});
    user.Open(procedure, request, arguments);
  }
};

}  // namespace pravu
