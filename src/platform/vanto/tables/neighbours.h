/*
 * Describes employees and the catalogues that explain the codes used by them and by the payroll.
 * The usual catalogue has a primary key on its code, to find one row, and a second key on its
 * description, to list rows by name. Where a code has meaning only inside something else, the
 * outer code leads the primary key: the grouping in AGD, the bank in BCU, the company in CUE and
 * CBT. An employee row holds codes without their descriptions, so showing one takes a second read,
 * for example of OFI by OFICIO. The instances are thread_local, so a row must be read on the
 * thread that uses it.
 */
#pragma once

#include "vanto/table.h"

// The neighbouring modules' tables, with the fields that this module uses.
namespace pravu {

// Employees.
struct EmployeeTable : Table {
  EmployeeTable() : Table("EMP") {}
  Text EMPLEADO{*this, "EMPLEADO", 20};
  Text APELLIDOS{*this, "APELLIDOS", 40};
  Text NOMBRES{*this, "NOMBRES", 40};
  Text DOCTO_IDENT{*this, "DOCTO_IDENT", 20};
  // Together with CLASE_NOM this finds the payroll in NOM; alone it finds just the payroll type in
  // TNM.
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
  // From here down the fields have no counterpart in EMSP, so an employee's copy there does not
  // preserve TP_CONTR, TURNO, HORARIO or the three dates.
  Text TP_CONTR{*this, "TP_CONTR", 4};
  Text TURNO{*this, "TURNO", 4};
  Text HORARIO{*this, "HORARIO", 4};
  Date F_INGRESO{*this, "F_INGRESO"};
  Date F_ANTIGUEDAD{*this, "F_ANTIGUEDAD"};
  Date F_RETIRO{*this, "F_RETIRO"};
  Key EMPLLAVE{*this, "EMPLLAVE", {EMPLEADO}, Key::Primary};
  // Orders employees by surname, then by first name. Namesakes share a key value, so a choice made
  // from such a list must be carried on by EMPLEADO.
  Key EMPLLAVE1{*this, "EMPLLAVE1", {APELLIDOS, NOMBRES}};
};
extern thread_local EmployeeTable EMP;

// Policies and templates.
struct PolicyTable : Table {
  PolicyTable() : Table("PLT") {}
  Text CODIGO{*this, "CODIGO", 8};
  Text DESCRIPCION{*this, "DESCRIPCION", 60};
  Text TIPO{*this, "TIPO", 20};  // "Politica", "Documento" or "Tabla Generica"
  // The code alone is the key, so a policy and a document cannot share one. No key begins with
  // TIPO: a list of one kind has to filter the rows.
  Key PLTLLAVE{*this, "PLTLLAVE", {CODIGO}, Key::Primary};
  Key PLTLLAVE1{*this, "PLTLLAVE1", {DESCRIPCION}};
};
extern thread_local PolicyTable PLT;

// Employee groupings.
struct EmployeeGroupingTable : Table {
  EmployeeGroupingTable() : Table("AGR") {}
  Text AGRUPACION{*this, "AGRUPACION", 20};
  Text DESCRIPCION{*this, "DESCRIPCION", 60};
  Key AGRLLAVE{*this, "AGRLLAVE", {AGRUPACION}, Key::Primary};
  Key AGRLLAVE1{*this, "AGRLLAVE1", {DESCRIPCION}};
};
extern thread_local EmployeeGroupingTable AGR;

// The values of each employee grouping.
struct GroupingValueTable : Table {
  GroupingValueTable() : Table("AGD") {}
  Text AGRUPACION{*this, "AGRUPACION", 20};
  Text DATO{*this, "DATO", 20};
  Text DESCRIPCION{*this, "DESCRIPCION", 60};
  // The same DATO may stand in several groupings with a different description in each, so a lookup
  // needs both values.
  Key AGDLLAVE{*this, "AGDLLAVE", {AGRUPACION, DATO}, Key::Primary};
};
extern thread_local GroupingValueTable AGD;

// Concept groupings.
struct ConceptGroupingTable : Table {
  ConceptGroupingTable() : Table("AGC") {}
  // Only 4 wide, while the AGRUPACION of AGR and CUG is 20: the three tables share the column name
  // but hold separate sets of codes.
  Text AGRUPACION{*this, "AGRUPACION", 4};
  Text DESCRIPCION{*this, "DESCRIPCION", 60};
  Key AGCLLAVE{*this, "AGCLLAVE", {AGRUPACION}, Key::Primary};
  Key AGCLLAVE1{*this, "AGCLLAVE1", {DESCRIPCION}};
};
extern thread_local ConceptGroupingTable AGC;

// Union relations.
struct UnionRelationTable : Table {
  UnionRelationTable() : Table("RSI") {}
  Text REL_SINDICAL{*this, "REL_SINDICAL", 20};
  Text DESCRIPCION{*this, "DESCRIPCION", 60};
  Key RSILLAVE{*this, "RSILLAVE", {REL_SINDICAL}, Key::Primary};
  Key RSILLAVE1{*this, "RSILLAVE1", {DESCRIPCION}};
};
extern thread_local UnionRelationTable RSI;

// Labour relations.
struct LabourRelationTable : Table {
  LabourRelationTable() : Table("REL") {}
  Text REL_LABORAL{*this, "REL_LABORAL", 20};
  Text DESCRIPCION{*this, "DESCRIPCION", 60};
  // The name is REL followed by LLAVE, hence the three Ls.
  Key RELLLAVE{*this, "RELLLAVE", {REL_LABORAL}, Key::Primary};
  Key RELLLAVE1{*this, "RELLLAVE1", {DESCRIPCION}};
};
extern thread_local LabourRelationTable REL;

// Work-contract types.
struct ContractTypeTable : Table {
  ContractTypeTable() : Table("CTB") {}
  Text TP_CONTR{*this, "TP_CONTR", 4};
  Text DESCRIPCION{*this, "DESCRIPCION", 60};
  Key CTBLLAVE{*this, "CTBLLAVE", {TP_CONTR}, Key::Primary};
  Key CTBLLAVE1{*this, "CTBLLAVE1", {DESCRIPCION}};
};
extern thread_local ContractTypeTable CTB;

// Payrolls: a type and a class.
struct PayrollTable : Table {
  PayrollTable() : Table("NOM") {}
  Text TIPO_NOM{*this, "TIPO_NOM", 4};
  Text CLASE_NOM{*this, "CLASE_NOM", 4};
  Text DESCRIPCION{*this, "DESCRIPCION", 60};
  // A payroll is the pair. Type "M" with class "1" and type "M" with class "2" are two rows, each
  // with its own description.
  Key NOMLLAVE{*this, "NOMLLAVE", {TIPO_NOM, CLASE_NOM}, Key::Primary};
  Key NOMLLAVE1{*this, "NOMLLAVE1", {DESCRIPCION}};
};
extern thread_local PayrollTable NOM;

// Payroll types.
struct PayrollTypeTable : Table {
  PayrollTypeTable() : Table("TNM") {}
  Text TIPO_NOM{*this, "TIPO_NOM", 4};
  Text DESCRIPCION{*this, "DESCRIPCION", 60};
  // One row for each type, however many classes NOM combines it with. CNM does the same for the
  // classes.
  Key TNMLLAVE{*this, "TNMLLAVE", {TIPO_NOM}, Key::Primary};
  Key TNMLLAVE1{*this, "TNMLLAVE1", {DESCRIPCION}};
};
extern thread_local PayrollTypeTable TNM;

// Payroll classes.
struct PayrollClassTable : Table {
  PayrollClassTable() : Table("CNM") {}
  Text CLASE_NOM{*this, "CLASE_NOM", 4};
  Text DESCRIPCION{*this, "DESCRIPCION", 60};
  Key CNMLLAVE{*this, "CNMLLAVE", {CLASE_NOM}, Key::Primary};
  Key CNMLLAVE1{*this, "CNMLLAVE1", {DESCRIPCION}};
};
extern thread_local PayrollClassTable CNM;

// Jobs.
struct JobTable : Table {
  JobTable() : Table("OFI") {}
  Text OFICIO{*this, "OFICIO", 20};
  Text DESCRIPCION{*this, "DESCRIPCION", 60};
  // OFICIO is as wide here as in EMP, EMSP and DNOX, so a job code from any of them can serve as
  // the key value.
  Key OFILLAVE{*this, "OFILLAVE", {OFICIO}, Key::Primary};
  Key OFILLAVE1{*this, "OFILLAVE1", {DESCRIPCION}};
};
extern thread_local JobTable OFI;

// Vacation classes.
struct VacationClassTable : Table {
  VacationClassTable() : Table("TVA") {}
  Text CLASE_VAC{*this, "CLASE_VAC", 4};
  Text DESCRIPCION{*this, "DESCRIPCION", 60};
  Key TVALLAVE{*this, "TVALLAVE", {CLASE_VAC}, Key::Primary};
  Key TVALLAVE1{*this, "TVALLAVE1", {DESCRIPCION}};
};
extern thread_local VacationClassTable TVA;

// Bank branches.
struct BankBranchTable : Table {
  BankBranchTable() : Table("BCU") {}
  Text BANCO{*this, "BANCO", 4};
  Text SUCURSAL{*this, "SUCURSAL", 20};
  Text DESCRIPCION{*this, "DESCRIPCION", 60};
  // Branch "001" may exist in two banks, so SUCURSAL identifies a branch only together with BANCO.
  Key BCULLAVE{*this, "BCULLAVE", {BANCO, SUCURSAL}, Key::Primary};
  // Does not begin with BANCO, so the branches of different banks are mixed in this order. The
  // description keys of CUG and CBT, by contrast, stay within one company.
  Key BCULLAVE1{*this, "BCULLAVE1", {DESCRIPCION}};
};
extern thread_local BankBranchTable BCU;

// Family compensation funds.
struct CompensationFundTable : Table {
  CompensationFundTable() : Table("CCF") {}
  // The width must stay that of CDG_CCF in EMP, EMSP and DNOX, which hold this code.
  Text CDG_CCF{*this, "CDG_CCF", 4};
  Text DESCRIPCION{*this, "DESCRIPCION", 60};
  Key CCFLLAVE{*this, "CCFLLAVE", {CDG_CCF}, Key::Primary};
  Key CCFLLAVE1{*this, "CCFLLAVE1", {DESCRIPCION}};
};
extern thread_local CompensationFundTable CCF;

// Day classes.
struct DayClassTable : Table {
  DayClassTable() : Table("CLD") {}
  // A single character, as in the CLASE_DIA of VSY.
  Text CLASE_DIA{*this, "CLASE_DIA", 1};
  Text DESCRIPCION{*this, "DESCRIPCION", 20};
  Key CLDLLAVE{*this, "CLDLLAVE", {CLASE_DIA}, Key::Primary};
  Key CLDLLAVE1{*this, "CLDLLAVE1", {DESCRIPCION}};
};
extern thread_local DayClassTable CLD;

// Envíos: the batches in which novelties reach the payroll.
struct EnvioTable : Table {
  EnvioTable() : Table("ENV") {}
  // The ENVIO_ fields of VSY have this same width; widening the code here alone would leave them
  // too short for it.
  Text ENVIO{*this, "ENVIO", 2};
  Text DESCRIPCION{*this, "DESCRIPCION", 60};
  Key ENVLLAVE{*this, "ENVLLAVE", {ENVIO}, Key::Primary};
  Key ENVLLAVE1{*this, "ENVLLAVE1", {DESCRIPCION}};
};
extern thread_local EnvioTable ENV;

// Motives for a change of structure.
struct ChangeMotiveTable : Table {
  ChangeMotiveTable() : Table("TMT") {}
  Text COD_MOTIVO{*this, "COD_MOTIVO", 2};
  // This catalogue's text is in MOTIVO, 120 wide, so code that expects a DESCRIPCION of 60 does
  // not fit it.
  Text MOTIVO{*this, "MOTIVO", 120};
  Key TMTLLAVE{*this, "TMTLLAVE", {COD_MOTIVO}, Key::Primary};
  Key TMTLLAVE1{*this, "TMTLLAVE1", {MOTIVO}};
};
extern thread_local ChangeMotiveTable TMT;

// Companies.
struct CompanyTable : Table {
  CompanyTable() : Table("EPR") {}
  // Here the company's code is called CDGCIA, while CUE, CBT, CUG and others call theirs COMPANIA.
  // Both are 20 wide.
  Text CDGCIA{*this, "CDGCIA", 20};
  Text DESCRIPCION{*this, "DESCRIPCION", 60};
  Key EPRLLAVE{*this, "EPRLLAVE", {CDGCIA}, Key::Primary};
  Key EPRLLAVE1{*this, "EPRLLAVE1", {DESCRIPCION}};
};
extern thread_local CompanyTable EPR;

// The chart of accounts.
struct AccountTable : Table {
  AccountTable() : Table("PUC") {}
  Text CUENTA{*this, "CUENTA", 30};
  Text NOMCUENTA{*this, "NOMCUENTA", 60};
  // The account number alone is the key, with no company in it. CUE adds the company, so one
  // number may carry a different NOMCUENTA in each company.
  Key PUCLLAVE{*this, "PUCLLAVE", {CUENTA}, Key::Primary};
  Key PUCLLAVE1{*this, "PUCLLAVE1", {NOMCUENTA}};
};
extern thread_local AccountTable PUC;

// Each company's accounts.
struct CompanyAccountTable : Table {
  CompanyAccountTable() : Table("CUE") {}
  Text COMPANIA{*this, "COMPANIA", 20};
  Text CUENTA{*this, "CUENTA", 30};
  Text NOMCUENTA{*this, "NOMCUENTA", 60};
  // The only key of this table: a company's accounts can be read by number, but no key orders them
  // by name as PUCLLAVE1 does for the chart.
  Key CUELLAVE{*this, "CUELLAVE", {COMPANIA, CUENTA}, Key::Primary};
};
extern thread_local CompanyAccountTable CUE;

// Each company's accounting vouchers.
struct VoucherTable : Table {
  VoucherTable() : Table("CBT") {}
  Text COMPANIA{*this, "COMPANIA", 20};
  Text COMPROBANTE{*this, "COMPROBANTE", 20};
  Text DESCRIPCION{*this, "DESCRIPCION", 60};
  Key CBTLLAVE{*this, "CBTLLAVE", {COMPANIA, COMPROBANTE}, Key::Primary};
  // Begins with the company, so a list by description stays within one company's vouchers.
  Key CBTLLAVE1{*this, "CBTLLAVE1", {COMPANIA, DESCRIPCION}};
};
extern thread_local VoucherTable CBT;

// Third parties.
struct ThirdPartyTable : Table {
  ThirdPartyTable() : Table("PRO") {}
  // Text rather than a number, so leading zeros are kept and "0123" and "123" are different keys.
  Text NIT{*this, "NIT", 20};
  Text NOMBRE{*this, "NOMBRE", 60};
  Key PROLLAVE{*this, "PROLLAVE", {NIT}, Key::Primary};
  Key PROLLAVE1{*this, "PROLLAVE1", {NOMBRE}};
};
extern thread_local ThirdPartyTable PRO;

// Cost centres.
struct CostCentreTable : Table {
  CostCentreTable() : Table("CCO") {}
  Text CCOSTO{*this, "CCOSTO", 20};
  Text DESCRIPCION{*this, "DESCRIPCION", 60};
  // Resolves the CCOSTO that employees, their copies and distribution lines carry.
  Key CCOLLAVE{*this, "CCOLLAVE", {CCOSTO}, Key::Primary};
  Key CCOLLAVE1{*this, "CCOLLAVE1", {DESCRIPCION}};
};
extern thread_local CostCentreTable CCO;

}  // namespace pravu
