/*
 * Sets up the structures, codes and employee that the distribution tests share, with helpers for
 * adding a header or a system variable. Index names and codes are stored in mixed case, so a test
 * passes only where they are matched regardless of case.
 */
#pragma once

#include "support/window_test.h"
#include "vanto/tables/distribution.h"

namespace pravu {

// Company 01 uses Area (its own codes, a hierarchy), Ccosto (shared codes), Oficio, and Caja, which lines do not carry.
class DistributionTest : public WindowTest {
 protected:
  // ADM is described differently in companies 01 and 02, and LOG exists only in 02, which shows
  // whose codes a window has used. E1 works under SUC_CIA 02 for the same reason.
  DistributionTest() {
    db.Run(R"(
      INSERT INTO DTR (INDICE, PROMPT, IND_CIA) VALUES ('Area', 'Área', 1), ('CCosto', 'Centro', 0), ('Nivel', '', 0);
      INSERT INTO TRC (COMPANIA, INDICE, INDJERARQUIA) VALUES
        ('01', 'oficio', ''), ('01', 'Area', '1'), ('01', 'CCOSTO', ''), ('01', 'Caja', ''), ('02', 'Nivel', '');
      INSERT INTO DTX (COMPANIA, INDICE, CODIGO, DESCRIPCION) VALUES
        ('01', 'area', 'Adm', 'Oficinas'), ('01', 'Area', 'pro', 'Planta'), ('02', 'Area', 'ADM', 'De la otra'),
        ('02', 'Area', 'LOG', 'Bodega');
      INSERT INTO DTS (INDICE, CODIGO, DESCRIPCION) VALUES
        ('Ccosto', 'c1', 'Gerencia'), ('Ccosto', 'C2', 'Tostión'), ('Nivel', 'N1', 'Directivo');
      INSERT INTO OFI (OFICIO, DESCRIPCION) VALUES ('MEC', 'Mecánico');
      INSERT INTO CPT (CONCEPTO, DESCRIPCION) VALUES ('1001', 'Sueldo');
      INSERT INTO EMP (EMPLEADO, NOMBRES, AREA, CCOSTO, CDG_CCF, SUC_CIA) VALUES ('E1', 'Luz', 'adm', 'C1', 'F1', '02'))");
  }

  // The code is E1 whatever the kind, so lines that start from an employee's structure have one to
  // read.
  void AddHeader(const std::string& kind, const std::string& index = "", const std::string& id = "D1") const {
    db.Run("INSERT INTO DNOM (CNSDNOM, TIPO, INDICETRC, CODIGO) VALUES ('" + id + "', '" + kind + "', '" + index +
           "', 'E1')");
  }

  void SetVariable(const std::string& name, const std::string& value) const {
    db.Run("INSERT INTO VSV (NOMBRE, VALOR) VALUES ('" + name + "', '" + value + "')");
  }
};

}  // namespace pravu
