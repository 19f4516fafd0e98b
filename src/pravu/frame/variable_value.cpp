/*
 * Formats a value for lists by its type, and edits a day number kept as text, writing back only a
 * pick that differs.
 */
#include "frame/variable_value.h"

#include "quira/dialogs.h"
#include "runtime/picture.h"
#include "runtime/text.h"

namespace pravu {

std::string ShownValue(const Field& type, const Field& value) {
  return type.Is("Fecha") ? Picture("@d6.").Format(value.AsNumber()) : value.AsText();
}

void PickDayNumber(Field& text) {
  const DayNumber held = ToLong(text.AsText());
  if (const DayNumber picked = O_CALENDAR(held); picked != held) text.Set(picked);
}

}  // namespace pravu
