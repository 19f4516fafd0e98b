/*
 * Holds the names of the payroll processes by letter and serves them to drop lists and list
 * columns.
 */
#include "accounting/processes.h"

#include <map>

namespace pravu {
namespace {

const std::map<char, std::string> kProcesses{
    {'S', "Provision"},     {'P', "Parafiscales"}, {'A', "Autoliquidacion"}, {'N', "Nomina"}, {'L', "Definitivas"},
    {'C', "Consolidacion"}, {'U', "Presupuesto"},  {'T', "Tesoreria"},       {'I', "IFRS"},
};

}  // namespace

std::vector<Choice> ProcessChoices(std::string_view codes) {
  std::vector<Choice> choices;
  // A letter missing from the table makes at throw.
  for (const char code : codes) choices.push_back({std::string{code, ' '} + kProcesses.at(code), {code}});
  return choices;
}

std::string ProcessName(const Field& code, std::string_view named) {
  const std::string letter = code.AsText();
  // An empty code would be found at position 0, so the size is tested first.
  return letter.size() == 1 && named.find(letter) != std::string_view::npos ? kProcesses.at(letter[0]) : "";
}

}  // namespace pravu
