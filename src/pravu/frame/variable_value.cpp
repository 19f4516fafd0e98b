#include "frame/variable_value.h"

#include "runtime/picture.h"

namespace pravu {

std::string ShownValue(const Field& type, const Field& value) {
  return type.Is("Fecha") ? Picture("@d6.").Format(value.AsNumber()) : value.AsText();
}

}  // namespace pravu
