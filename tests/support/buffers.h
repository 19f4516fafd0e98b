#pragma once

#include "vanto/tables/all.h"

namespace pravu {

// Of this thread. They also forget the rows that they came from.
inline void ClearBuffers() {
  for (Table* table : AllTables()) {
    table->Clear();
    table->Restore({.image = table->Bytes()});
  }
}

}  // namespace pravu
