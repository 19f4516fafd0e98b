#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "windows/control.h"

// The payroll processes that an accounting line may post, by the letter in its IDF_PRV.
namespace pravu {

// The items of a drop list, such as "N Nomina", in the order of `codes`.
std::vector<Choice> ProcessChoices(std::string_view codes);

// Blank unless the code is one of the `named`.
std::string ProcessName(const Field& code, std::string_view named);

}  // namespace pravu
