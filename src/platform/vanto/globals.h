#pragma once

#include <string>

#include "runtime/queue.h"
#include "runtime/record.h"

// What exists once per process. The module lock (windows/module_lock.h) keeps it whole between threads.
namespace pravu {

// The ways in which payroll data can be grouped and restricted.
struct ClassificationQueue : Queue {
  ClassificationQueue() : Queue("QCL") {}
  Long CNS{*this, "CNS"};  // priority in a report; 0 is "not used"
  Text CLASIFICA{*this, "CLASIFICA", 60};
  Text DESDE{*this, "DESDE", 20};
  Text HASTA{*this, "HASTA", 20};
  Text CAMPO{*this, "CAMPO", 40};  // TABLE.column
  Long CNSORDEN{*this, "CNSORDEN"};
  FixedText NOMBRECORTO{*this, "NOMBRECORTO", 20};
  Byte IND_CIA{*this, "IND_CIA"};  // each company has its own codes
  FixedText NOMBRE{*this, "NOMBRE", 40};
};

struct CodeQueue : Queue {
  CodeQueue() : Queue("QTX") {}
  Text CODIGO{*this, "CODIGO", 20};
};

struct Globals : Record {
  Globals() : Record("GLO") {}

  // Set at sign-on.
  Text USUARIO{*this, "USUARIO", 30};
  Text CIAUSR{*this, "CIAUSR", 20};
  Text COMPANIA{*this, "COMPANIA", 20};
  Text TRCINDICECIA{*this, "TRCINDICECIA", 20};  // the structure index that tells an employee's company
  Byte ACTIVAEMPRESTRUC{*this, "ACTIVAEMPRESTRUC"};
  Text CIA_TRC_D{*this, "CIA_TRC_D", 20};
  Text CIA_TRC_H{*this, "CIA_TRC_H", 20};
  std::string PATH;  // the data folder, ending in a separator
  std::string INPUT;

  // Passed between procedures.
  Text INDICE{*this, "INDICE", 20};
  Text TIPOPLT{*this, "TIPOPLT", 20};
  Text CIA_TRC{*this, "CIA_TRC", 20};
  Long TREG{*this, "TREG"};  // percentage done of a long operation
  std::string FILTRO_SELF;
  std::string ORDEN;
  std::string FILTRADO;
  ClassificationQueue QCL;
  CodeQueue QTX;

  // The module's own.
  FixedText ESTRUADM{*this, "ESTRUADM", 2};
  Text CPTO_I{*this, "CPTO_I", 4};
  Text CPTO_P{*this, "CPTO_P", 4};
  Text CCOSTO_I{*this, "CCOSTO_I", 20};
  Text CCOSTO_P{*this, "CCOSTO_P", 20};
  Byte BORRA_A{*this, "BORRA_A"};
};

// The question put to O_VERSELFSV: a table, or one row's code in the slot of its kind.
struct SelfServiceQuestion : Record {
  SelfServiceQuestion() : Record("SELFSV") {}
  Text TABLA{*this, "TABLA", 20};
  Text CCOSTO{*this, "CCOSTO", 20};
  Text CONCEPTO{*this, "CONCEPTO", 20};
  Reserved other_slots{*this, 147};
  Text TURNO{*this, "TURNO", 20};
  Text HORARIO{*this, "HORARIO", 20};
};

struct SecurityGlobals : Record {
  SecurityGlobals() : Record("QRA") {}
  Text USUARIO{*this, "USUARIO", 63};
  FixedText APLICACION{*this, "APLICACION", 12};
  FixedText GRUPO{*this, "GRUPO", 4};
  FixedText CNFOPCION{*this, "CNFOPCION", 60};  // the version shown in captions
  FixedText PROCESO{*this, "PROCESO", 25};

  // The rights that O_VERIFI last granted: add, change, delete, view only.
  Byte A_ADI{*this, "A_ADI"};
  Byte A_MOD{*this, "A_MOD"};
  Byte A_BOR{*this, "A_BOR"};
  Byte A_VERONLY{*this, "A_VERONLY"};

  SelfServiceQuestion SELFSV;
};

extern Globals GLO;
extern SecurityGlobals QRA;

}  // namespace pravu
