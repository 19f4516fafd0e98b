#pragma once

#include "accounting/processes.h"
#include "runtime/queue.h"

namespace pravu {

// The accounting lines that are about to be duplicated. A field of CCU is as wide here as it is there.
struct DuplicationQueue : Queue {
  DuplicationQueue() : Queue("QCCU") {}

  void NameProcess() { TIPOCONT = ProcessName(IDF_PRV, "SNPLT"); }

  Byte MARCA{*this, "MARCA"};
  Text CONCEPTO{*this, "CONCEPTO", 4};
  Text CCOSTO{*this, "CCOSTO", 20};
  Text CUENTA{*this, "CUENTA", 30};
  Text COMPROBANTE{*this, "COMPROBANTE", 20};
  Text TIPO{*this, "TIPO", 1};
  Text IND_TERCERO{*this, "IND_TERCERO", 1};
  Text NIT{*this, "NIT", 15};
  Text TP_FTE{*this, "TP_FTE", 1};
  Text IDF_PRV{*this, "IDF_PRV", 1};
  FixedText TIPOCONT{*this, "TIPOCONT", 20};  // the name of IDF_PRV
  Text COD_FISCAL{*this, "COD_FISCAL", 30};
  Text CUENTA_DIF{*this, "CUENTA_DIF", 30};
  Text IND_CCO{*this, "IND_CCO", 15};
  Short CCO_EQ{*this, "CCO_EQ"};
  Text TIPOCTAAMA{*this, "TIPOCTAAMA", 20};
  Text TIPOTERCERO{*this, "TIPOTERCERO", 20};
  Text ESTRUCTURA{*this, "ESTRUCTURA", 20};
  Text IND_APLICA{*this, "IND_APLICA", 1};
  Long CNSCCU{*this, "CNSCCU"};  // of the source line
};

// One for the process: it belongs to the duplication window that is open.
inline DuplicationQueue QCCU;

}  // namespace pravu
