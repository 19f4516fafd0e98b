/*
 * Gives each thread its own set of tables and a list for walking through them. A table object
 * holds a row buffer, its position and the last inserted number, so a row read on one thread is
 * not seen on another. A new table needs both its definition here and its address in AllTables:
 * without the first, code that uses the table does not link, while the compiler does not report
 * the lack of the second.
 */
#include "vanto/tables/all.h"

namespace pravu {

thread_local ConceptTable CPT;
thread_local ConceptDocumentTable CPTD;
thread_local ConceptAssociationTable ASCP;
thread_local AssociationTable ASO;

thread_local ConceptVariableTable CVR;
thread_local EmployeeVariableTable VEP;
thread_local EmployeeValueTable EMV;
thread_local RuleVariableTable WRK;

thread_local AccountingLineTable CCU;
thread_local SubstitutionTable CPS;
thread_local CostCentreAccountsTable CCC;

thread_local DistributionTable DNOM;
thread_local DistributionLineTable DNOX;
thread_local AccountGroupingTable CUG;
thread_local GroupedAccountTable CUGH;
thread_local StructureChangeTable DTRV;
thread_local EmployeeCopyTable EMSP;

thread_local ScheduleTable HOR;
thread_local ScheduleRuleTable HCP;
thread_local ShiftTable TUR;
thread_local RetirementReasonTable MTR;
thread_local ContributorTypeTable TCOT;
thread_local ClosingProcessTable PCI;

thread_local SystemParameterTable VSY;
thread_local WorkerCaptionTable DVT;

thread_local CompanyStructureTable TRC;
thread_local StructureTable DTR;
thread_local SharedCodeTable DTS;
thread_local CompanyCodeTable DTX;
thread_local StructureLinkTable DTUP;

thread_local EmployeeTable EMP;
thread_local PolicyTable PLT;
thread_local EmployeeGroupingTable AGR;
thread_local GroupingValueTable AGD;
thread_local ConceptGroupingTable AGC;
thread_local UnionRelationTable RSI;
thread_local LabourRelationTable REL;
thread_local ContractTypeTable CTB;
thread_local PayrollTable NOM;
thread_local PayrollTypeTable TNM;
thread_local PayrollClassTable CNM;
thread_local JobTable OFI;
thread_local VacationClassTable TVA;
thread_local BankBranchTable BCU;
thread_local CompensationFundTable CCF;
thread_local DayClassTable CLD;
thread_local EnvioTable ENV;
thread_local ChangeMotiveTable TMT;
thread_local CompanyTable EPR;
thread_local AccountTable PUC;
thread_local CompanyAccountTable CUE;
thread_local VoucherTable CBT;
thread_local ThirdPartyTable PRO;
thread_local CostCentreTable CCO;

thread_local SystemVariableTable VSV;
// Reads by position and only receives results, so IsStored() is false for it; code that walks
// AllTables to reach stored rows has to pass over it.
thread_local ResultTable WDUM;

thread_local UserTable USR;
thread_local AdmissionTable SPR;
thread_local ControlRuleTable SCC;
thread_local TableRuleTable SFL;
thread_local FieldRuleTable SFC;
thread_local SelfServiceTable SSV;
thread_local AuditTable AUD;
thread_local HelpDocumentTable DCM;

const std::vector<Table*>& AllTables() {
  // Built on a thread's first call, from the addresses of that thread's own tables. The reference
  // and the pointers in it belong to the calling thread: handed to another thread, they would
  // still lead to the first one's buffers, and they dangle once that thread ends.
  thread_local const std::vector<Table*> tables{
      &CPT,  &CPTD, &ASCP, &ASO, &CVR, &VEP,  &EMV, &WRK,  &CCU, &CPS, &CCC, &DNOM, &DNOX, &CUG,  &CUGH, &DTRV,
      &EMSP, &HOR,  &HCP,  &TUR, &MTR, &TCOT, &PCI, &VSY,  &DVT, &TRC, &DTR, &DTS,  &DTX,  &DTUP, &EMP,  &PLT,
      &AGR,  &AGD,  &AGC,  &RSI, &REL, &CTB,  &NOM, &TNM,  &CNM, &OFI, &TVA, &BCU,  &CCF,  &CLD,  &ENV,  &TMT,
      &EPR,  &PUC,  &CUE,  &CBT, &PRO, &CCO,  &VSV, &WDUM, &USR, &SPR, &SCC, &SFL,  &SFC,  &SSV,  &AUD,  &DCM};
  return tables;
}

}  // namespace pravu
