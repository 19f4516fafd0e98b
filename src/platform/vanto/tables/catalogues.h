/*
 * Declares lookup tables whose rows are mostly found by a code, with one buffer of each per
 * thread. Schedule rules differ: the database numbers them, and they point to their schedule by
 * HORARIO, which has the same width of 4 in both tables, so that a code that fits one fits the
 * other. The widths also limit what can be written, since Insert refuses a text that its field
 * cannot hold.
 */
#pragma once

#include "vanto/table.h"

namespace pravu {

// Schedules.
struct ScheduleTable : Table {
  ScheduleTable() : Table("HOR") {}
  Text HORARIO{*this, "HORARIO", 4};
  Text DESCRIPCION{*this, "DESCRIPCION", 30};
  Long H_INI{*this, "H_INI"};  // a ClockTime
  Long H_FIN{*this, "H_FIN"};
  // Separate columns from H_INI and H_FIN, and nothing in this declaration keeps the two forms in
  // step: Update writes just the fields that changed, so setting H_INI does not write H_INI_TIME.
  DateTime H_INI_TIME{*this, "H_INI_TIME"};
  DateTime H_FIN_TIME{*this, "H_FIN_TIME"};
  Short TOLERANCIA{*this, "TOLERANCIA"};  // minutes
  Reserved reserved{*this, 2};
  Key HORLLAVE{*this, "HORLLAVE", {HORARIO}, Key::Primary};
};
extern thread_local ScheduleTable HOR;

// The concepts paid per schedule and day class.
struct ScheduleRuleTable : Table {
  ScheduleRuleTable() : Table("HCP") {}
  Text HORARIO{*this, "HORARIO", 4};
  Text CLASE_DIA{*this, "CLASE_DIA", 1};
  Text CONCEPTO{*this, "CONCEPTO", 4};
  Real HORAS{*this, "HORAS"};
  Text HOR_VLR{*this, "HOR_VLR", 1};  // "H" hours, "V" value, "F" factor, "R" range
  Long H_INI{*this, "H_INI"};         // a ClockTime
  Long H_FIN{*this, "H_FIN"};
  Text POLITICA{*this, "POLITICA", 8};
  Real DCTO_ALIM{*this, "DCTO_ALIM"};
  Short PRIORIDAD{*this, "PRIORIDAD"};
  // The last argument is the value that the database gives the column when an INSERT leaves it
  // out, so it has to agree with the default there. "Ordinario" has 9 characters and fits the
  // width of 10.
  DefaultedText GRUPOCPTOS{*this, "GRUPOCPTOS", 10, "Ordinario"};
  DefaultedText NONEGOCIABLE{*this, "NONEGOCIABLE", 1, "0"};
  Serial CNS{*this, "CNS"};
  DefaultedText RESPETAHINI{*this, "RESPETAHINI", 1, "N"};
  DefaultedText RESPETAHFIN{*this, "RESPETAHFIN", 1, "N"};
  Reserved reserved{*this, 2};
  Key HCPLLAVE0{*this, "HCPLLAVE0", {CNS}, Key::Primary};
  // Not unique: a schedule may pay one concept on one day class in several rows, for instance with
  // different hours, and CNS tells them apart.
  Key HCPLLAVE{*this, "HCPLLAVE", {HORARIO, CLASE_DIA, CONCEPTO}};
  Key HCPLLAVE1{*this, "HCPLLAVE1", {CONCEPTO}};
};
extern thread_local ScheduleRuleTable HCP;

// Shifts.
struct ShiftTable : Table {
  ShiftTable() : Table("TUR") {}
  Text TURNO{*this, "TURNO", 4};
  Text DESCRIPCION{*this, "DESCRIPCION", 20};
  Reserved reserved{*this, 96};
  Key TURLLAVE{*this, "TURLLAVE", {TURNO}, Key::Primary};
};
extern thread_local ShiftTable TUR;

// Retirement reasons.
struct RetirementReasonTable : Table {
  RetirementReasonTable() : Table("MTR") {}
  Text MOT_RETIRO{*this, "MOT_RETIRO", 2};
  Text MOTIVO{*this, "MOTIVO", 100};
  Text MOTIVOADICIONAL{*this, "MOTIVOADICIONAL", 100};
  Reserved reserved{*this, 1};
  Key MTRLLAVE{*this, "MTRLLAVE", {MOT_RETIRO}, Key::Primary};
};
extern thread_local RetirementReasonTable MTR;

// Social-security contributor types.
struct ContributorTypeTable : Table {
  ContributorTypeTable() : Table("TCOT") {}
  Text TIPO_COTIZANTE{*this, "TIPO_COTIZANTE", 20};
  Text DESCRIPCION{*this, "DESCRIPCION", 100};
  Text ID_ALTERNA{*this, "ID_ALTERNA", 20};
  // One character narrower than COD_SUBTIPO: a stored text of 20 characters fits there but is a
  // misfit here, kept whole in the buffer and refused by Insert.
  Text COD_TIPO{*this, "COD_TIPO", 19};
  Text COD_SUBTIPO{*this, "COD_SUBTIPO", 20};
  Real TOPE_SMLV{*this, "TOPE_SMLV"};
  Byte COT_SALUD{*this, "COT_SALUD"};
  Byte COT_PENSION{*this, "COT_PENSION"};
  Byte COT_RIESGOS{*this, "COT_RIESGOS"};
  Byte COT_PARAFISCALES{*this, "COT_PARAFISCALES"};
  Text PENSIONADO{*this, "PENSIONADO", 1};
  Text COMPARTIDA{*this, "COMPARTIDA", 1};
  Text PEN_RES_EXT{*this, "PEN_RES_EXT", 1};
  Text PEN_PAG_EXT{*this, "PEN_PAG_EXT", 1};
  Reserved reserved{*this, 2};
  Key TCOTLLAVE{*this, "TCOTLLAVE", {TIPO_COTIZANTE}, Key::Primary};
  Key TCOTLLAVE1{*this, "TCOTLLAVE1", {DESCRIPCION}};
};
extern thread_local ContributorTypeTable TCOT;

// The processes that run when a period is closed.
struct ClosingProcessTable : Table {
  ClosingProcessTable() : Table("PCI") {}
  Text PROCESO{*this, "PROCESO", 12};
  Text DESCRIPCION{*this, "DESCRIPCION", 30};
  Short PRIORIDAD{*this, "PRIORIDAD"};
  Short ESTADO{*this, "ESTADO"};  // 1 is inactive
  Reserved reserved_1{*this, 1001};
  Text REVERSAR{*this, "REVERSAR", 1};
  Reserved reserved_2{*this, 21};
  Key PCILLAVE{*this, "PCILLAVE", {PROCESO}, Key::Primary};
  // PRIORIDAD may repeat, and PROCESO then settles the order: (1, "B"), (2, "A"), (2, "C").
  Key PCILLAVE1{*this, "PCILLAVE1", {PRIORIDAD, PROCESO}};
  Key PCILLAVE2{*this, "PCILLAVE2", {DESCRIPCION, PROCESO}};
};
extern thread_local ClosingProcessTable PCI;

}  // namespace pravu
