/*
 * Shows the help text stored for an application and key in a read-only window, or a message when
 * there is none.
 */
#include "quira/dialogs.h"
#include "vanto/tables/security.h"
#include "windows/dialogs.h"
#include "windows/window.h"

namespace pravu {

void O_TRAERTF(std::string_view key, std::string_view application, std::string_view module, std::string_view title) {
  const std::string caption = std::string(module) + " - Ayuda de " + std::string(title);
  // Find leaves the row it found in the DCM buffer, where the memo below takes its text.
  if (!DCM.Find({std::string(application), std::string(key)})) {
    Message("No hay un documento de ayuda para " + std::string(key) + ".", caption, Icon::Information);
    return;
  }
  Window window;
  window.Layout(caption, Memo(DCM.TEXTO).ReadOnly().Lines(20), Row(Stretch(), CloseButton()));
  window.HideStatusBar();
  window.Ask();
}

}  // namespace pravu
