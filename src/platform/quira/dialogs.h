#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/dates.h"

// The security framework's own windows.
namespace pravu {

// Shows a help document, or a short notice where there is none.
void O_TRAERTF(std::string_view key, std::string_view application, std::string_view module, std::string_view title);

// The date picked; `date` itself when the user cancels.
DayNumber O_CALENDAR(DayNumber date);

struct SecuredField {
  std::string NOMBRECAMPO;  // "?CPT:CONCEPTO"
  std::string ARCHIVO;      // "CPT"
};

// Edits a group's rights, control rules, field rules and audit setting for the procedure in QRA.PROCESO.
void QRA045(const std::vector<std::string>& controls, const std::vector<SecuredField>& fields);

}  // namespace pravu
