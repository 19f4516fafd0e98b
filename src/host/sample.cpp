#include "host/sample.h"

#include "storage/database.h"

namespace pravu {

void LoadSample() {
  static constexpr const char* kScripts[] = {
#include "sample_scripts.inc"
  };
  storage::Transaction transaction;
  for (const char* script : kScripts) storage::ExecuteScript(script);
  transaction.Commit();
}

}  // namespace pravu
