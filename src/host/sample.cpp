/*
 * Runs the included scripts in array order inside one transaction, which is committed after the
 * last one.
 */
#include "host/sample.h"

#include <array>

#include "storage/database.h"

namespace pravu {

void LoadSample() {
  static constexpr std::array kScripts{
#include "sample_scripts.inc"
  };
  storage::Transaction transaction;
  for (const char* script : kScripts) storage::ExecuteScript(script);
  transaction.Commit();
}

}  // namespace pravu
