#pragma once

#include "windows/window.h"

// The buttons of a window that processes the marked rows of a list over a queue.
namespace pravu {

// "Desmarcar", "Invertir Marcas", "Porcesar Marcados" and "Todos", named "?Button3" to "?Button6".
Controls MarkButtons();

// Makes the first two work on `list`, which was laid out with Marks. The other two are the window's own.
void AttachMarkButtons(Window& window, const ControlRef& list);

}  // namespace pravu
