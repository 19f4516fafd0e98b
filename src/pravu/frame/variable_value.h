#pragma once

#include <string>

#include "runtime/record.h"

namespace pravu {

// A variable's value as lists show it. One whose type is "Fecha", in any case, is a day number and shows as dd.mm.yyyy;
// blank when it is no date.
std::string ShownValue(const Field& type, const Field& value);

// Opens the calendar on a text that holds a day number. Cancelling leaves the text as it is, be it blank or no date.
void PickDayNumber(Field& text);

}  // namespace pravu
