#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "frame/source.h"
#include "windows/control.h"

namespace pravu {

// The kind of entity that a concept's variable is tied to. CVR.ARGUMENTO holds that entity's code.
struct Relation {
  enum class Button { Always, WithIndex };

  // Where the argument is checked and picked. Nothing when it is taken as typed.
  std::optional<Source> Codes() const;
  bool OffersLookup() const;

  std::string_view code;
  std::string_view text;
  // At most one of these two: a table of the payroll, or the name of a structure index in GLO.QCL.
  Source (*catalogue)() = nullptr;
  std::string_view index;
  Button button = Button::Always;
};

// For the drop list.
std::vector<Choice> RelationChoices();
// By its code, in any case. An unknown code gives a relation that checks nothing.
Relation RelationOf(const Field& code);

// Fills GLO.QCL anew with the structure indexes of the user's company.
void CargarIndicesEstructura();

}  // namespace pravu
