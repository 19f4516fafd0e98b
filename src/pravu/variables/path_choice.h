#pragma once

#include <string_view>

#include "runtime/record.h"

namespace pravu {

// Lets the user choose an existing file, starting from the one in `path`. A path that the field cannot hold whole would
// name another file, so it is refused with a message.
void ChoosePath(Field& path, std::string_view title, std::string_view masks);

}  // namespace pravu
