#pragma once

#include <string>

#include "runtime/record.h"

namespace pravu {

// A variable's value as lists show it. One whose type is "Fecha", in any case, is a day number and shows as dd.mm.yyyy;
// blank when it is no date.
std::string ShownValue(const Field& type, const Field& value);

}  // namespace pravu
