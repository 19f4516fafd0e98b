#pragma once

#include <gmock/gmock.h>

#include <functional>
#include <optional>

#include "support/buffers.h"
#include "support/scratch_database.h"
#include "vanto/dictionary.h"
#include "vanto/tables/all.h"

namespace pravu {

// Every table, empty, and clear buffers.
class DictionaryTest : public testing::Test {
 protected:
  DictionaryTest() { ClearBuffers(); }

  ScratchDatabase db{DictionarySchema()};
};

// Nothing when the action succeeds.
inline std::optional<Failure> FailureOf(const std::function<void()>& action) {
  try {
    action();
    return std::nullopt;
  } catch (const DatabaseError& error) {
    return error.kind;
  }
}

}  // namespace pravu
