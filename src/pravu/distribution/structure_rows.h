#pragma once

#include "runtime/queue.h"

namespace pravu {

// The structure codes of the line in the DNOX buffer, one row for each index of the user's company. The rows last as
// long as the line's form.
struct StructureRowQueue : Queue {
  StructureRowQueue() : Queue("QTRC") {}
  Text COMPANIA{*this, "COMPANIA", 2};  // whose codes describe the row
  Text INDICE{*this, "INDICE", 20};
  Text CODIGO{*this, "CODIGO", 20};
  Text DESCRIPCION{*this, "DESCRIPCION", 45};
  Byte IND_CIA{*this, "IND_CIA"};
  Text INDICE1{*this, "INDICE1", 20};
  Text INDJERARQUIA{*this, "INDJERARQUIA", 1};  // "1": its code sets the codes of its child indexes
};
extern StructureRowQueue QTRC;

// Fills QTRC from the line. False, after telling the user, when the rows could not be read.
[[nodiscard]] bool CargarEstructuras();
// Gives their codes to the direct children of the row in the buffer.
void PropagarJerarquia();
// Writes the rows into the line, and blanks the code of every index that has no row.
void ColaARegistro();

}  // namespace pravu
