#pragma once

#include "vanto/table.h"

// The security framework's tables. Each but the help documents, once lost, is for the administrator to restore and is
// never created again: an empty one would lift what its rows forbade, or pass for a log in which nothing happened.
namespace pravu {

// Who may sign on.
struct UserTable : Table {
  UserTable() : Table("USR", IfLost::Restore) {}
  Text USUARIO{*this, "USUARIO", 63};
  Text GRUPO{*this, "GRUPO", 4};
  Text COMPANIA{*this, "COMPANIA", 20};
  Key USRLLAVE{*this, "USRLLAVE", {USUARIO}, Key::Primary};
};
extern thread_local UserTable USR;

// A group's admission to a procedure, and its rights there.
struct AdmissionTable : Table {
  AdmissionTable() : Table("SPR", IfLost::Restore) {}
  Text GRUPO{*this, "GRUPO", 4};
  Text APLICACION{*this, "APLICACION", 12};
  Text PROCESO{*this, "PROCESO", 25};  // "*" is the default of the group
  Byte A_ADI{*this, "A_ADI"};
  Byte A_MOD{*this, "A_MOD"};
  Byte A_BOR{*this, "A_BOR"};
  Byte A_VERONLY{*this, "A_VERONLY"};
  Byte ADMITIDO{*this, "ADMITIDO"};
  Key SPRLLAVE{*this, "SPRLLAVE", {GRUPO, APLICACION, PROCESO}, Key::Primary};
};
extern thread_local AdmissionTable SPR;

// A group's rules for the controls of a procedure.
struct ControlRuleTable : Table {
  ControlRuleTable() : Table("SCC", IfLost::Restore) {}
  Text APLICACION{*this, "APLICACION", 12};
  Text PROCESO{*this, "PROCESO", 25};
  Text GRUPO{*this, "GRUPO", 4};
  Text CONTROL{*this, "CONTROL", 41};
  Text SCCNOEJEC{*this, "SCCNOEJEC", 1};
  Text SCCVER{*this, "SCCVER", 1};
  Key SCCLLAVE{*this, "SCCLLAVE", {APLICACION, PROCESO, GRUPO, CONTROL}, Key::Primary};
};
extern thread_local ControlRuleTable SCC;

// A table's audit setting and the switches of its field rules.
struct TableRuleTable : Table {
  TableRuleTable() : Table("SFL", IfLost::Restore) {}
  Text ARCHIVO{*this, "ARCHIVO", 41};
  Text AUDITORIA{*this, "AUDITORIA", 18};
  Text SFLSEGC{*this, "SFLSEGC", 1};
  Text SFLSEGU{*this, "SFLSEGU", 1};
  Text SFLSEGT{*this, "SFLSEGT", 1};
  Key SFLLLAVE{*this, "SFLLLAVE", {ARCHIVO}, Key::Primary};
};
extern thread_local TableRuleTable SFL;

// A group's rules for the fields of a table.
struct FieldRuleTable : Table {
  FieldRuleTable() : Table("SFC", IfLost::Restore) {}
  Text ARCHIVO{*this, "ARCHIVO", 41};
  Text GRUPO{*this, "GRUPO", 4};
  Text CAMPO{*this, "CAMPO", 41};
  Text SFCPROMPT{*this, "SFCPROMPT", 20};
  Text SFCNC{*this, "SFCNC", 1};
  Text SFCNR{*this, "SFCNR", 1};
  Text SFCSR{*this, "SFCSR", 1};
  Text SFCNV{*this, "SFCNV", 1};
  Text SFCNM{*this, "SFCNM", 1};
  Key SFCLLAVE{*this, "SFCLLAVE", {ARCHIVO, GRUPO, CAMPO}, Key::Primary};
};
extern thread_local FieldRuleTable SFC;

// Self-service: a user with rows of a class sees only those codes; without any, all.
struct SelfServiceTable : Table {
  SelfServiceTable() : Table("SSV", IfLost::Restore) {}
  Text USUARIO{*this, "USUARIO", 63};
  Text CLASE{*this, "CLASE", 20};  // CONCEPTO, CCOSTO, TURNO, HORARIO or DNOM
  Text CODIGO{*this, "CODIGO", 20};
  Key SSVLLAVE{*this, "SSVLLAVE", {USUARIO, CLASE, CODIGO}, Key::Primary};
};
extern thread_local SelfServiceTable SSV;

// The audit log.
struct AuditTable : Table {
  AuditTable() : Table("AUD", IfLost::Restore) {}
  Serial CNSAUD{*this, "CNSAUD"};
  Text AUDITORIA{*this, "AUDITORIA", 18};
  Text ARCHIVO{*this, "ARCHIVO", 41};
  Byte ACCION{*this, "ACCION"};  // 9 for the image before, the request for the image after
  Text USUARIO{*this, "USUARIO", 63};
  DateTime FECHA{*this, "FECHA"};
  RawBytes IMAGEN{*this, "IMAGEN", 1500};
  Key AUDLLAVE{*this, "AUDLLAVE", {CNSAUD}, Key::Primary};
};
extern thread_local AuditTable AUD;

// Help documents.
struct HelpDocumentTable : Table {
  HelpDocumentTable() : Table("DCM") {}
  Text APLICACION{*this, "APLICACION", 12};
  Text CLAVE{*this, "CLAVE", 255};
  Text TEXTO{*this, "TEXTO", 8000};
  Key DCMLLAVE{*this, "DCMLLAVE", {APLICACION, CLAVE}, Key::Primary};
};
extern thread_local HelpDocumentTable DCM;

}  // namespace pravu
