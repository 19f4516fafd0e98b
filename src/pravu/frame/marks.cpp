/*
 * Supplies the mark buttons and makes two of them rewrite the mark of every row in the list's
 * queue.
 */
#include "frame/marks.h"

namespace pravu {
namespace {

enum class Marking { Clear, Invert };

void MarkEveryRow(const ListContent& list, Marking marking) {
  list.queue->ForEach([&] {
    // Inverting turns a blank mark into 1 and a set one into 0; clearing gives 0 either way. Put
    // then stores the mark in the row.
    list.marks->Set(marking == Marking::Invert && list.marks->IsBlank() ? 1 : 0);
    list.queue->Put();
  });
}

}  // namespace

Controls MarkButtons() {
  return {Button("?Button3", "Desmarcar", Icon::Unmark), Button("?Button4", "Invertir Marcas", Icon::Mark),
          Button("?Button5", "Porcesar Marcados"), Button("?Button6", "Todos")};
}

void AttachMarkButtons(Window& window, const ControlRef& list) {
  const ListContent& content = window.Find(list).Status("Espacio: Marcar o desmarcar").list;
  window.OnAccepted("?Button3", [&content] { MarkEveryRow(content, Marking::Clear); });
  window.OnAccepted("?Button4", [&content] { MarkEveryRow(content, Marking::Invert); });
}

}  // namespace pravu
