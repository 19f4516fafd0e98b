/*
 * Gives the accounting tests a common catalogue of concepts, accounts and codes, and a helper that
 * tells which fields a form shows. A derived fixture adds its own lines after this constructor has
 * run, and finds the concept already chosen.
 */
#pragma once

#include "support/window_test.h"
#include "vanto/tables/concepts.h"

namespace pravu {

// Thirty digits, which sort as text after 5105 and before 5205.
inline const std::string kLongAccount = "510506010203040506070809101112";

// Concept 0010 is current. Cost centres are each company's own, and areas are shared.
class AccountingTest : public WindowTest {
 protected:
  AccountingTest() {
    // AJENO exists only for company 02, so it serves as a code to be refused. Zona has no row in
    // DTR and therefore no prompt of its own.
    db.Run(
        "INSERT INTO CPT (CONCEPTO, DESCRIPCION) VALUES ('0010', 'Sueldo'), ('0020', 'Extras'), ('0030', 'Prima');"
        "INSERT INTO PUC (CUENTA, NOMCUENTA) VALUES ('2505', 'Por pagar'), ('5105', 'Sueldos'), ('5205', 'Ventas'), "
        "('" +
        kLongAccount +
        "', 'Larga');"
        "INSERT INTO CBT (COMPANIA, COMPROBANTE) VALUES ('01', 'NOM'), ('02', 'AJENO');"
        "INSERT INTO PRO (NIT, NOMBRE) VALUES ('800', 'Caja');"
        "INSERT INTO EMP (EMPLEADO) VALUES ('E1');"
        "INSERT INTO TRC (COMPANIA, INDICE) VALUES ('01', 'Ccosto'), ('01', 'Area'), ('01', 'Zona');"
        "INSERT INTO DTR (INDICE, PROMPT, IND_CIA) VALUES ('Ccosto', 'Centro', 1), ('Area', '', 0);"
        "INSERT INTO DTX (INDICE, COMPANIA, CODIGO) VALUES ('Ccosto', '01', 'ADMINISTRACION'),"
        " ('Ccosto', '01', 'VENTAS'), ('Ccosto', '02', 'AJENO');"
        "INSERT INTO DTS (INDICE, CODIGO) VALUES ('Area', 'NORTE'), ('Zona', 'Z1')");
    CPT.Find({"0010"});
  }

  // Those of the controls that the user sees, joined by blanks.
  std::string Seen(const std::string& table, const std::vector<std::string>& fields) const {
    // The names come in the order of the argument: with NIT and CCO_EQ visible the result is "NIT
    // CCO_EQ", and with neither it is empty.
    std::string seen;
    for (const std::string& field : fields) {
      if (user.Sees("?" + table + ":" + field)) seen += (seen.empty() ? "" : " ") + field;
    }
    return seen;
  }
};

}  // namespace pravu
