#pragma once

#include "vanto/table.h"

namespace pravu {

// Named settings, read through LEERVSV.
struct SystemVariableTable : Table {
  SystemVariableTable() : Table("VSV") {}
  Text NOMBRE{*this, "NOMBRE", 60};
  Text DESCRIPCION{*this, "DESCRIPCION", 100};
  Text TIPO{*this, "TIPO", 12};
  Text VALOR{*this, "VALOR", 255};
  Key VSVLLAVE{*this, "VSVLLAVE", {NOMBRE}, Key::Primary};
};
extern thread_local SystemVariableTable VSV;

// Receives the rows of any statement, column by column. It is no table of the database.
struct ResultTable : Table {
  ResultTable() : Table("WDUM", Columns::ByPosition) {}
  Text C1{*this, "C1", 255};
  Text C2{*this, "C2", 255};
  Text C3{*this, "C3", 255};
  Text C4{*this, "C4", 255};
};
extern thread_local ResultTable WDUM;

}  // namespace pravu
