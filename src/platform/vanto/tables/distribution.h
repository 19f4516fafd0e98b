/*
 * Describes distributions and the data around them: headers in DNOM with lines in DNOX, account
 * groupings in CUG with their accounts in CUGH, and two histories, DTRV and EMSP. In both pairs
 * the second table's primary key begins with the whole primary key of the first, so the key values
 * of a header lead to its details. The histories differ in grain: a DTRV row keeps one changed
 * code with its old and new values, while an EMSP row copies a whole set of employee codes.
 */
#pragma once

#include "vanto/table.h"

namespace pravu {

// Distribution headers.
struct DistributionTable : Table {
  DistributionTable() : Table("DNOM") {}
  Text CNSDNOM{*this, "CNSDNOM", 20};
  Text DESCRIPCION{*this, "DESCRIPCION", 60};
  Text TIPO{*this, "TIPO", 16};
  Text INDICETRC{*this, "INDICETRC", 20};
  Text CODIGO{*this, "CODIGO", 20};
  Text TPDISTRIBUYE{*this, "TPDISTRIBUYE", 16};
  Text COMPANIA{*this, "COMPANIA", 20};
  Reserved reserved{*this, 2};
  DateTime FCH_VINI{*this, "FCH_VINI"};
  DateTime FCH_VFIN{*this, "FCH_VFIN"};
  Text ESTADO{*this, "ESTADO", 1};
  // Year, month and period are text, so they compare character by character: "9" sorts after "10",
  // and months follow the calendar only when written with two digits, as "09".
  Text ANO{*this, "ANO", 4};
  Text MES{*this, "MES", 2};
  Text PERIODO{*this, "PERIODO", 2};
  Text CDGCIA{*this, "CDGCIA", 20};
  Key DNOMLLAVE{*this, "DNOMLLAVE", {CNSDNOM}, Key::Primary};
  Key DNOMLLAVE1{*this, "DNOMLLAVE1", {DESCRIPCION}};
};
extern thread_local DistributionTable DNOM;

// A distribution's lines.
struct DistributionLineTable : Table {
  DistributionLineTable() : Table("DNOX") {}
  Text CNSDNOM{*this, "CNSDNOM", 20};
  Text CODIGODIST{*this, "CODIGODIST", 20};
  Real PORCENTAJE{*this, "PORCENTAJE"};
  Text SIGNO{*this, "SIGNO", 1};
  Text MNJAGRUPACION{*this, "MNJAGRUPACION", 1};
  Text AGRUPACIONSUMA{*this, "AGRUPACIONSUMA", 20};
  Text AGRUPACIONDIST{*this, "AGRUPACIONDIST", 20};
  // From here to PRODUCTO the names and widths match those of EMP and EMSP. Change a width in all
  // three, or a code that fits one table may not fit another.
  Text TIPO_NOM{*this, "TIPO_NOM", 4};
  Text CLASE_NOM{*this, "CLASE_NOM", 4};
  Text REL_LABORAL{*this, "REL_LABORAL", 20};
  Text REL_SINDICAL{*this, "REL_SINDICAL", 20};
  Text GRUPO{*this, "GRUPO", 20};
  Text SUBGRUPO{*this, "SUBGRUPO", 20};
  Text AREA{*this, "AREA", 20};
  Text OFICIO{*this, "OFICIO", 20};
  Text DPTO{*this, "DPTO", 20};
  Text CCOSTO{*this, "CCOSTO", 20};
  Text CDG_CCF{*this, "CDG_CCF", 4};
  Text UBICACION{*this, "UBICACION", 20};
  Text NIVEL{*this, "NIVEL", 20};
  Text SECCION{*this, "SECCION", 20};
  Text SUC_CIA{*this, "SUC_CIA", 20};
  Text CLASE_EMP{*this, "CLASE_EMP", 20};
  Text DIVISION{*this, "DIVISION", 20};
  Text SUBDIVISION{*this, "SUBDIVISION", 20};
  Text PROYECTO{*this, "PROYECTO", 20};
  Text PRODUCTO{*this, "PRODUCTO", 20};
  Reserved reserved{*this, 57};
  // A CODIGODIST occurs at most once in a distribution, but may recur under another CNSDNOM.
  Key DNOXLLAVE{*this, "DNOXLLAVE", {CNSDNOM, CODIGODIST}, Key::Primary};
};
extern thread_local DistributionLineTable DNOX;

// Each company's account groupings.
struct AccountGroupingTable : Table {
  AccountGroupingTable() : Table("CUG") {}
  Text COMPANIA{*this, "COMPANIA", 20};
  Text AGRUPACION{*this, "AGRUPACION", 20};
  Text DESCRIPCION{*this, "DESCRIPCION", 45};
  // The company leads, so two companies may use the same AGRUPACION for different groupings.
  Key CUGLLAVE{*this, "CUGLLAVE", {COMPANIA, AGRUPACION}, Key::Primary};
  Key CUGLLAVE1{*this, "CUGLLAVE1", {COMPANIA, DESCRIPCION}};
};
extern thread_local AccountGroupingTable CUG;

// The accounts of a grouping.
struct GroupedAccountTable : Table {
  GroupedAccountTable() : Table("CUGH") {}
  Text COMPANIA{*this, "COMPANIA", 20};
  Text AGRUPACION{*this, "AGRUPACION", 20};
  Text REFERENCIA{*this, "REFERENCIA", 30};
  Text SIGNO{*this, "SIGNO", 1};
  Real FACTOR{*this, "FACTOR"};
  // An account stands at most once in a grouping, so it has a single SIGNO and FACTOR there.
  Key CUGHLLAVE{*this, "CUGHLLAVE", {COMPANIA, AGRUPACION, REFERENCIA}, Key::Primary};
};
extern thread_local GroupedAccountTable CUGH;

// The history of changes of administrative structure.
struct StructureChangeTable : Table {
  StructureChangeTable() : Table("DTRV") {}
  Text CNSDTRV{*this, "CNSDTRV", 40};
  Text ENTIDAD{*this, "ENTIDAD", 20};
  Text CODIGOENTIDAD{*this, "CODIGOENTIDAD", 20};
  Text INDICE{*this, "INDICE", 20};
  // One row holds both sides of a change: a move from "A10" to "B20" stores "A10" here and "B20"
  // in DATOINDICE.
  Text DATOINDICEA{*this, "DATOINDICEA", 20};  // before
  Date FCAMBIO{*this, "FCAMBIO"};
  Date FVIGENCIA{*this, "FVIGENCIA"};
  Text DATOINDICE{*this, "DATOINDICE", 20};  // after
  Text COD_MOTIVO{*this, "COD_MOTIVO", 2};
  Text USUARIO{*this, "USUARIO", 30};
  Date FREGISTRO{*this, "FREGISTRO"};
  Key DTRVLLAVE{*this, "DTRVLLAVE", {CNSDTRV}, Key::Primary};
  // Holds no date. It gathers an entity's changes of one index, but a reader that needs the latest
  // must compare the dates itself.
  Key DTRVLLAVE1{*this, "DTRVLLAVE1", {ENTIDAD, CODIGOENTIDAD, INDICE}};
};
extern thread_local StructureChangeTable DTRV;

// Employees as they were before each change of company.
struct EmployeeCopyTable : Table {
  EmployeeCopyTable() : Table("EMSP") {}
  Text EMPLEADO{*this, "EMPLEADO", 20};
  // For a validity that began on 1 January and ended with a change on 1 July, this is 1 January.
  Date FECHA{*this, "FECHA"};  // the start of the validity that ended
  Text COMPANIA{*this, "COMPANIA", 20};
  Text CDGCIA{*this, "CDGCIA", 20};
  Text APELLIDOS{*this, "APELLIDOS", 40};
  Text NOMBRES{*this, "NOMBRES", 40};
  Text DOCTO_IDENT{*this, "DOCTO_IDENT", 20};
  Text TIPO_NOM{*this, "TIPO_NOM", 4};
  Text CLASE_NOM{*this, "CLASE_NOM", 4};
  Text REL_LABORAL{*this, "REL_LABORAL", 20};
  Text REL_SINDICAL{*this, "REL_SINDICAL", 20};
  Text GRUPO{*this, "GRUPO", 20};
  Text SUBGRUPO{*this, "SUBGRUPO", 20};
  Text AREA{*this, "AREA", 20};
  Text OFICIO{*this, "OFICIO", 20};
  Text DPTO{*this, "DPTO", 20};
  Text CCOSTO{*this, "CCOSTO", 20};
  Text CDG_CCF{*this, "CDG_CCF", 4};
  Text UBICACION{*this, "UBICACION", 20};
  Text NIVEL{*this, "NIVEL", 20};
  Text SECCION{*this, "SECCION", 20};
  Text SUC_CIA{*this, "SUC_CIA", 20};
  Text CLASE_EMP{*this, "CLASE_EMP", 20};
  Text DIVISION{*this, "DIVISION", 20};
  Text SUBDIVISION{*this, "SUBDIVISION", 20};
  Text PROYECTO{*this, "PROYECTO", 20};
  Text PRODUCTO{*this, "PRODUCTO", 20};
  // Neither primary nor dated: an employee who changed company twice has two rows under the same
  // key value, and FECHA shows which came first.
  Key EMSPLLAVE{*this, "EMSPLLAVE", {EMPLEADO}};
};
extern thread_local EmployeeCopyTable EMSP;

}  // namespace pravu
