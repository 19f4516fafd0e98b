/*
 * Maps the payroll concepts, their documents, the associations and the links between concept and
 * association onto C++ structs. Each struct passes *this and a column name to its fields, which
 * then serve as the parts of its keys. CONCEPTO ties CPTD and ASCP to CPT, and ASOCIACION ties
 * ASCP to ASO. Each table has one thread_local instance, so threads do not share the values held
 * in its fields.
 */
#pragma once

#include "vanto/table.h"

namespace pravu {

// What a payroll pays or deducts.
struct ConceptTable : Table {
  ConceptTable() : Table("CPT") {}
  Text CONCEPTO{*this, "CONCEPTO", 4};
  Text DESCRIPCION{*this, "DESCRIPCION", 60};
  Text TIPO{*this, "TIPO", 1};  // "1" earning, "2" deduction
  Long PRIORIDAD{*this, "PRIORIDAD"};
  Text DSCT_PEND{*this, "DSCT_PEND", 1};
  Text MOD_PREST{*this, "MOD_PREST", 1};
  Text MOD_AHORRO{*this, "MOD_AHORRO", 1};
  Text ACUMULA{*this, "ACUMULA", 1};
  Real TIEMPO{*this, "TIEMPO"};
  Real VALOR{*this, "VALOR"};
  Real FACTOR{*this, "FACTOR"};
  Text POL_PERIOD{*this, "POL_PERIOD", 5};
  Text POL_FNOM{*this, "POL_FNOM", 5};
  Text POL_DEF{*this, "POL_DEF", 5};
  Long PRIOR_DEF{*this, "PRIOR_DEF"};
  Text POL_CONSOL{*this, "POL_CONSOL", 5};
  Text POL_RESTRIC{*this, "POL_RESTRIC", 5};
  Reserved reserved_1{*this, 21};
  Text AGRUP_TRAB{*this, "AGRUP_TRAB", 20};
  Text DATO{*this, "DATO", 20};
  Text ASOCIACION{*this, "ASOCIACION", 4};
  Text TABLA{*this, "TABLA", 2};
  Text DES_CORTA{*this, "DES_CORTA", 20};
  Text POL_FCT{*this, "POL_FCT", 5};
  Text POL_PPTO{*this, "POL_PPTO", 5};
  Reserved reserved_2{*this, 58};
  // Members are constructed in the order of their declaration, so the keys must stay below the
  // fields they list.
  Key CPTLLAVE{*this, "CPTLLAVE", {CONCEPTO}, Key::Primary};
  // Puts earnings before deductions and orders each by priority. CONCEPTO comes last to separate
  // equals: deductions "0101" and "0205", both of priority 10, follow their codes.
  Key CPTLLAVE1{*this, "CPTLLAVE1", {TIPO, PRIORIDAD, CONCEPTO}};
  Key CPTLLAVE2{*this, "CPTLLAVE2", {POL_PERIOD, CONCEPTO}};
  Key CPTLLAVE3{*this, "CPTLLAVE3", {DESCRIPCION, CONCEPTO}};
};
extern thread_local ConceptTable CPT;

// A concept's documentation, questionnaire and change history.
struct ConceptDocumentTable : Table {
  ConceptDocumentTable() : Table("CPTD") {}
  Serial CNSCPTD{*this, "CNSCPTD"};
  Text CONCEPTO{*this, "CONCEPTO", 4};
  Text TIPO{*this, "TIPO", 2};  // "DG" general, "DP" questionnaire, "HC" and "HV" history
  Text CODIGO_GRUPO{*this, "CODIGO_GRUPO", 20};
  Text DESCRIPCION_GRUPO{*this, "DESCRIPCION_GRUPO", 60};
  Text CRITERIO{*this, "CRITERIO", 1000};
  Text FORMULA{*this, "FORMULA", 1000};
  Text CDGCIA{*this, "CDGCIA", 20};
  DateTime FECHA_MDF{*this, "FECHA_MDF"};
  Text USUARIO{*this, "USUARIO", 30};
  Key CPTDLLAVE0{*this, "CPTDLLAVE0", {CNSCPTD}, Key::Primary};
  // Gathers a concept's documents by type. A history can give several rows the same pair, and
  // CNSCPTD then tells them apart.
  Key CPTDLLAVE{*this, "CPTDLLAVE", {CONCEPTO, TIPO}};
};
extern thread_local ConceptDocumentTable CPTD;

// The associations that each concept may take.
struct ConceptAssociationTable : Table {
  ConceptAssociationTable() : Table("ASCP") {}
  Text ASOCIACION{*this, "ASOCIACION", 4};
  Text CONCEPTO{*this, "CONCEPTO", 4};
  Key ASCPLLAVE{*this, "ASCPLLAVE", {ASOCIACION, CONCEPTO}, Key::Primary};
  // The primary key's pair reversed: ASCPLLAVE leads from an association to its concepts, this one
  // from a concept to its associations.
  Key ASCPLLAVE1{*this, "ASCPLLAVE1", {CONCEPTO, ASOCIACION}};
};
extern thread_local ConceptAssociationTable ASCP;

// Associations.
struct AssociationTable : Table {
  AssociationTable() : Table("ASO") {}
  Text ASOCIACION{*this, "ASOCIACION", 4};
  Text DESCRIPCION{*this, "DESCRIPCION", 30};
  Key ASOLLAVE{*this, "ASOLLAVE", {ASOCIACION}, Key::Primary};
};
extern thread_local AssociationTable ASO;

}  // namespace pravu
