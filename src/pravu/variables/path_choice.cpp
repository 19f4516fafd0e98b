/*
 * Stores a path picked in a file dialog through the field's own picture, and leaves the field
 * alone when the user cancels.
 */
#include "variables/path_choice.h"

#include "runtime/picture.h"
#include "windows/dialogs.h"

namespace pravu {

void ChoosePath(Field& path, std::string_view title, std::string_view masks) {
  const std::optional<std::string> chosen = ChooseFile(title, path.AsText(), masks);
  if (!chosen) return;
  if (const std::optional<std::string> refusal = Picture::Of(path).Store(*chosen, path)) {
    Message("No se puede usar esa ruta.|" + *refusal, title, Icon::Exclamation);
  }
}

}  // namespace pravu
