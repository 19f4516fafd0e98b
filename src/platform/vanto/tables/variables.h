#pragma once

#include "vanto/table.h"

namespace pravu {

// A concept's business-rule variables.
struct ConceptVariableTable : Table {
  ConceptVariableTable() : Table("CVR") {}
  Text CONCEPTO{*this, "CONCEPTO", 4};
  Text RELACION{*this, "RELACION", 2};
  Text ARGUMENTO{*this, "ARGUMENTO", 20};
  Text VARIABLE_{*this, "VARIABLE_", 20};
  Text TP_VARIABLE{*this, "TP_VARIABLE", 12};
  Text DATO{*this, "DATO", 20};  // a date is its day number
  Text DESCRIPCION{*this, "DESCRIPCION", 40};
  Text REGLA{*this, "REGLA", 255};
  Text CDGCIA{*this, "CDGCIA", 20};
  Key CVRLLAVE{*this, "CVRLLAVE", {CONCEPTO, RELACION, ARGUMENTO, VARIABLE_}, Key::Primary};
  Key CVRLLAVE1{*this, "CVRLLAVE1", {DESCRIPCION, VARIABLE_}};
  Key CVRLLAVE3{*this, "CVRLLAVE3", {CONCEPTO, VARIABLE_}};
};
extern thread_local ConceptVariableTable CVR;

// Definitions of the variables kept per employee.
struct EmployeeVariableTable : Table {
  EmployeeVariableTable() : Table("VEP") {}
  ExactText VARIABLE_{*this, "VARIABLE_", 20};
  Text TP_VARIABLE{*this, "TP_VARIABLE", 12};
  Text DESCRIPCION{*this, "DESCRIPCION", 100};
  Text DLL_LIQ{*this, "DLL_LIQ", 12};
  Key VEPLLAVE{*this, "VEPLLAVE", {VARIABLE_}, Key::Primary};
};
extern thread_local EmployeeVariableTable VEP;

// Each employee's value of those variables.
struct EmployeeValueTable : Table {
  EmployeeValueTable() : Table("EMV") {}
  Text EMPLEADO{*this, "EMPLEADO", 20};
  ExactText VARIABLE_{*this, "VARIABLE_", 20};
  Text DATO{*this, "DATO", 255};
  Text DOCTO_IDENT{*this, "DOCTO_IDENT", 20};
  Key EMVLLAVE{*this, "EMVLLAVE", {EMPLEADO, VARIABLE_}, Key::Primary};
  Key EMVLLAVE1{*this, "EMVLLAVE1", {VARIABLE_, EMPLEADO}};
};
extern thread_local EmployeeValueTable EMV;

// The variables that the policy modules and the procedures understand.
struct RuleVariableTable : Table {
  RuleVariableTable() : Table("WRK") {}
  Text TIPO{*this, "TIPO", 20};        // "Politica" or "VarCptGen"
  Text SUBTIPO{*this, "SUBTIPO", 20};  // the module
  Long CNS{*this, "CNS"};
  Text ATRIBUTO{*this, "ATRIBUTO", 60};  // the variable
  Key WRKLLAVE{*this, "WRKLLAVE", {TIPO, SUBTIPO, CNS}};
};
extern thread_local RuleVariableTable WRK;

}  // namespace pravu
