/*
 * Ties concepts to the accounts they post to, through three tables that share the CONCEPTO code at
 * the same width of 4. A line in CCU is identified by a number from the database, and rows of CPS
 * carry that number in their own CNSCCU, so a line has to be inserted before its substitutions can
 * name it. CCC stands apart: its rows are identified by concept and cost centre. In each struct
 * the keys come after the fields, because members are built in declaration order and a key is
 * built from its fields.
 */
#pragma once

#include "vanto/table.h"

namespace pravu {

// A concept's accounting lines.
struct AccountingLineTable : Table {
  AccountingLineTable() : Table("CCU") {}
  Serial CNSCCU{*this, "CNSCCU"};
  Text CONCEPTO{*this, "CONCEPTO", 4};
  Text CUENTA{*this, "CUENTA", 30};
  Text TIPO{*this, "TIPO", 1};  // "D" debit, "C" credit
  Text IND_TERCERO{*this, "IND_TERCERO", 1};
  Text NIT{*this, "NIT", 15};
  Text COD_FISCAL{*this, "COD_FISCAL", 30};
  Text COMPROBANTE{*this, "COMPROBANTE", 20};
  Text TP_FTE{*this, "TP_FTE", 1};
  Text CUENTA_DIF{*this, "CUENTA_DIF", 30};
  Text IDF_PRV{*this, "IDF_PRV", 1};
  Text IND_CCO{*this, "IND_CCO", 15};
  Text CCOSTO{*this, "CCOSTO", 20};
  Short CCO_EQ{*this, "CCO_EQ"};
  Text TIPOCTAAMA{*this, "TIPOCTAAMA", 20};
  Text TIPOTERCERO{*this, "TIPOTERCERO", 20};
  Text ESTRUCTURA{*this, "ESTRUCTURA", 20};
  Text IND_APLICA{*this, "IND_APLICA", 1};
  Reserved reserved{*this, 52};
  Key CCULLAVE0{*this, "CCULLAVE0", {CNSCCU}, Key::Primary};
  // Not unique: a concept may hold several lines for one account, and Fetch by this key reads just
  // the first. CCULLAVE0 is what singles out a line.
  Key CCULLAVE{*this, "CCULLAVE", {CONCEPTO, CUENTA}};
};
extern thread_local AccountingLineTable CCU;

// An accounting line's substitutions and restrictions.
struct SubstitutionTable : Table {
  SubstitutionTable() : Table("CPS") {}
  // A plain Long, unlike the Serial of the same name in CCU: the database does not number it here,
  // so the caller fills it, for example from CCU.LastInserted() after CCU.Insert().
  Long CNSCCU{*this, "CNSCCU"};
  Serial CNSCPS{*this, "CNSCPS"};
  Text CONCEPTO{*this, "CONCEPTO", 4};
  Text CUENTA{*this, "CUENTA", 30};
  Short PRIORIDAD{*this, "PRIORIDAD"};
  Short P_INI{*this, "P_INI"};
  Short LONGITUD{*this, "LONGITUD"};
  Text VARIABLE_{*this, "VARIABLE_", 2};
  Text AGRUPACION{*this, "AGRUPACION", 20};
  Text DATO{*this, "DATO", 20};
  Text INDRESTRICCION{*this, "INDRESTRICCION", 10};
  Text INDICE{*this, "INDICE", 20};
  Text DATOINDICE{*this, "DATOINDICE", 20};
  Text NITALTERNO{*this, "NITALTERNO", 20};
  Text TIPOCOMP{*this, "TIPOCOMP", 20};
  Text CONCATENACON{*this, "CONCATENACON", 4};
  Text CDGCIA{*this, "CDGCIA", 20};
  Text USUARIO{*this, "USUARIO", 30};
  Key CPSLLAVE0{*this, "CPSLLAVE0", {CNSCPS}, Key::Primary};
  Key CPSLLAVE{*this, "CPSLLAVE", {CNSCCU, CNSCPS}};
  Key CPSLLAVE1{*this, "CPSLLAVE1", {CONCEPTO}};
};
extern thread_local SubstitutionTable CPS;

// A concept's accounts per cost centre: nine debit accounts, then their nine credit accounts.
struct CostCentreAccountsTable : Table {
  CostCentreAccountsTable() : Table("CCC") {}
  Text CONCEPTO{*this, "CONCEPTO", 4};
  Text CCOSTO{*this, "CCOSTO", 20};
  Text GRUPO{*this, "GRUPO", 2};
  // First of the nine debit accounts, though its name lacks the DB of the others; its credit
  // partner is CUENTA_CR, nine fields below.
  Text COD_CONTABLE{*this, "COD_CONTABLE", 30};
  Text CUENTA_DB_FP{*this, "CUENTA_DB_FP", 30};
  Text CUENTA_DB_SI{*this, "CUENTA_DB_SI", 30};
  Text CUENTA_DBSIF{*this, "CUENTA_DBSIF", 30};
  Text CTA_DBINT{*this, "CTA_DBINT", 30};
  Text CTA_DBCONS{*this, "CTA_DBCONS", 30};
  Text CTA_DBATEMP{*this, "CTA_DBATEMP", 30};
  Text CTA_DBATTR{*this, "CTA_DBATTR", 30};
  Text CTA_DBATFN{*this, "CTA_DBATFN", 30};
  Text CUENTA_CR{*this, "CUENTA_CR", 30};
  Text CUENTA_CR_FP{*this, "CUENTA_CR_FP", 30};
  Text CUENTA_CR_SI{*this, "CUENTA_CR_SI", 30};
  Text CUENTA_CRSIF{*this, "CUENTA_CRSIF", 30};
  Text CTA_CRINT{*this, "CTA_CRINT", 30};
  Text CTA_CRCONS{*this, "CTA_CRCONS", 30};
  Text CTA_CRATEMP{*this, "CTA_CRATEMP", 30};
  Text CTA_CRATTR{*this, "CTA_CRATTR", 30};
  Text CTA_CRATFN{*this, "CTA_CRATFN", 30};
  Text COMPROBANTE{*this, "COMPROBANTE", 20};
  Text TERCERO{*this, "TERCERO", 20};
  Key CCCLLAVE{*this, "CCCLLAVE", {CONCEPTO, CCOSTO}, Key::Primary};
  // The primary pair turned round, with the cost centre leading. Values given to Find follow
  // CCCLLAVE, concept first, not this order.
  Key CCCLLAVE1{*this, "CCCLLAVE1", {CCOSTO, CONCEPTO}};
};
extern thread_local CostCentreAccountsTable CCC;

}  // namespace pravu
