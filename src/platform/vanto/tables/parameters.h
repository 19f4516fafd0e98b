/*
 * Holds settings that apply to the whole system: VSY keeps the parameters, and DVT the captions of
 * the worker variables. Both are wide rows rather than lists, so a numbered setting is a column of
 * its own, and adding one means adding a field. VSY pairs each general variable with a caption
 * beside it, while DVT holds captions alone. Both instances are thread_local, so values held on
 * one thread are not seen on another.
 */
#pragma once

#include "vanto/table.h"

namespace pravu {

// The system parameters: one row.
struct SystemParameterTable : Table {
  SystemParameterTable() : Table("VSY") {}
  Long CNSVSY{*this, "CNSVSY"};
  // The Reserved members take a number but no column name, and stand between the named fields at
  // the places where they are declared.
  Reserved reserved_1{*this, 24};
  Real PORC_SAL_INT{*this, "PORC_SAL_INT"};
  Real VR_TOPE_RFTE{*this, "VR_TOPE_RFTE"};
  Real PORC_EXC_RFT{*this, "PORC_EXC_RFT"};
  Real VR_EXC_RFTE{*this, "VR_EXC_RFTE"};
  Text CLASE_DIA{*this, "CLASE_DIA", 1};
  Text DESC_01{*this, "DESC_01", 15};
  Real VAR_SYS_01{*this, "VAR_SYS_01"};
  Text DESC_02{*this, "DESC_02", 15};
  Real VAR_SYS_02{*this, "VAR_SYS_02"};
  Text DESC_03{*this, "DESC_03", 15};
  Real VAR_SYS_03{*this, "VAR_SYS_03"};
  Text DESC_04{*this, "DESC_04", 15};
  Real VAR_SYS_04{*this, "VAR_SYS_04"};
  Text DESC_05{*this, "DESC_05", 15};
  Real VAR_SYS_05{*this, "VAR_SYS_05"};
  Text DESC_06{*this, "DESC_06", 15};
  Real VAR_SYS_06{*this, "VAR_SYS_06"};
  Text DESC_07{*this, "DESC_07", 15};
  // The type changes with the number: 01 to 06 are Real, 07, 08, 11 and 12 are Text, and 09 and 10
  // are Long. Code that handles the variables by number must branch accordingly.
  Text S_SYS_07{*this, "S_SYS_07", 4};
  Text DESC_08{*this, "DESC_08", 15};
  Text S_SYS_08{*this, "S_SYS_08", 4};
  Text DESC_09{*this, "DESC_09", 15};
  // A count of days, not a Date: 30 more is 30 days later, and it needs converting before it is
  // shown as a date.
  Long F_SYS_09{*this, "F_SYS_09"};  // a DayNumber
  Text DESC_10{*this, "DESC_10", 15};
  Long F_SYS_10{*this, "F_SYS_10"};  // a DayNumber
  Text DESC_11{*this, "DESC_11", 15};
  Text S_SYS_11{*this, "S_SYS_11", 4};
  // Spelled without the underscore: a column name built from "DESC_" and the number works for 01
  // to 11 but not for this one.
  Text DESC12{*this, "DESC12", 15};
  Text S_SYS_12{*this, "S_SYS_12", 4};
  // The ENVIO_ fields are as wide as the ENVIO key of ENV. Two more, ENVIO_TIEMPOS and
  // ENVIO_CONTRATOS, stand apart from this run, further down.
  Text ENVIO_PREST{*this, "ENVIO_PREST", 2};
  Text ENVIO_TURNO{*this, "ENVIO_TURNO", 2};
  Text ENVIO_DEST{*this, "ENVIO_DEST", 2};
  Text ENVIO_CTLAS{*this, "ENVIO_CTLAS", 2};
  Text ENVIO_VACAC{*this, "ENVIO_VACAC", 2};
  Text ENVIO_REEMP{*this, "ENVIO_REEMP", 2};
  Text ENVIO_EMB{*this, "ENVIO_EMB", 2};
  Text ENVIO_KARDES{*this, "ENVIO_KARDES", 2};
  Text ENVIO_CESANT{*this, "ENVIO_CESANT", 2};
  Text ENVIO_PRIMAS{*this, "ENVIO_PRIMAS", 2};
  Text ENVIO_INCAP{*this, "ENVIO_INCAP", 2};
  Text ENVIO_AUX{*this, "ENVIO_AUX", 2};
  Text ENVIO_AUS{*this, "ENVIO_AUS", 2};
  Text ENVIO_IMP{*this, "ENVIO_IMP", 2};
  Text ENVIO_RET{*this, "ENVIO_RET", 2};
  Text ENVIO_VIN{*this, "ENVIO_VIN", 2};
  Text ENVIO_AJU{*this, "ENVIO_AJU", 2};
  Text ENVIO_PEN{*this, "ENVIO_PEN", 2};
  Text ENVIO_AHE{*this, "ENVIO_AHE", 2};
  // Ten names for D_CON_PER and ten for D_VAR_PER, numbered with two digits, so a column name
  // built from a number needs "01", not "1".
  Text D_CON_PER_01{*this, "D_CON_PER_01", 12};
  Text D_CON_PER_02{*this, "D_CON_PER_02", 12};
  Text D_CON_PER_03{*this, "D_CON_PER_03", 12};
  Text D_CON_PER_04{*this, "D_CON_PER_04", 12};
  Text D_CON_PER_05{*this, "D_CON_PER_05", 12};
  Text D_CON_PER_06{*this, "D_CON_PER_06", 12};
  Text D_CON_PER_07{*this, "D_CON_PER_07", 12};
  Text D_CON_PER_08{*this, "D_CON_PER_08", 12};
  Text D_CON_PER_09{*this, "D_CON_PER_09", 12};
  Text D_CON_PER_10{*this, "D_CON_PER_10", 12};
  Text D_VAR_PER_01{*this, "D_VAR_PER_01", 12};
  Text D_VAR_PER_02{*this, "D_VAR_PER_02", 12};
  Text D_VAR_PER_03{*this, "D_VAR_PER_03", 12};
  Text D_VAR_PER_04{*this, "D_VAR_PER_04", 12};
  Text D_VAR_PER_05{*this, "D_VAR_PER_05", 12};
  Text D_VAR_PER_06{*this, "D_VAR_PER_06", 12};
  Text D_VAR_PER_07{*this, "D_VAR_PER_07", 12};
  Text D_VAR_PER_08{*this, "D_VAR_PER_08", 12};
  Text D_VAR_PER_09{*this, "D_VAR_PER_09", 12};
  Text D_VAR_PER_10{*this, "D_VAR_PER_10", 12};
  Text AGR_CP_B{*this, "AGR_CP_B", 4};
  Text FMTO_C_V{*this, "FMTO_C_V", 5};
  Text CPTO_BAS{*this, "CPTO_BAS", 4};
  Text REL_LEY50{*this, "REL_LEY50", 20};
  Text REL_SALIN{*this, "REL_SALIN", 20};
  Text SAL_INT_DIV{*this, "SAL_INT_DIV", 1};
  Text CPTO_PAG_SI{*this, "CPTO_PAG_SI", 4};
  Text MNJ_VACAC{*this, "MNJ_VACAC", 1};
  Text POL_03{*this, "POL_03", 5};
  Text MODELO{*this, "MODELO", 8};
  Text EDITOR{*this, "EDITOR", 60};
  Text ENVIO_TIEMPOS{*this, "ENVIO_TIEMPOS", 2};
  Reserved reserved_2{*this, 3};
  Text ENVIO_CONTRATOS{*this, "ENVIO_CONTRATOS", 2};
  Reserved reserved_3{*this, 5};
  Text CPTO_PARM{*this, "CPTO_PARM", 4};
  Reserved reserved_4{*this, 45};
  Key VSYLLAVE{*this, "VSYLLAVE", {CNSVSY}, Key::Primary};
};
extern thread_local SystemParameterTable VSY;

// The captions of the generic worker variables: one row.
struct WorkerCaptionTable : Table {
  WorkerCaptionTable() : Table("DVT") {}
  // Text, unlike the Long key of VSY, so the two single rows are not addressed by the same kind of
  // value.
  Text CNSDVT{*this, "CNSDVT", 16};
  // The captions DESC_01 to DESC_10 have the same names and width as those in VSY, so name the
  // table when using one. "Fecha de ingreso", with 16 characters, is one too long.
  Text DESC_01{*this, "DESC_01", 15};
  Text DESC_02{*this, "DESC_02", 15};
  Text DESC_03{*this, "DESC_03", 15};
  Text DESC_04{*this, "DESC_04", 15};
  Text DESC_05{*this, "DESC_05", 15};
  Text DESC_06{*this, "DESC_06", 15};
  Text DESC_07{*this, "DESC_07", 15};
  Text DESC_08{*this, "DESC_08", 15};
  Text DESC_09{*this, "DESC_09", 15};
  Text DESC_10{*this, "DESC_10", 15};
  Key DVTLLAVE{*this, "DVTLLAVE", {CNSDVT}, Key::Primary};
};
extern thread_local WorkerCaptionTable DVT;

}  // namespace pravu
