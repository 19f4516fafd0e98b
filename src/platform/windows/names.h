#pragma once

#include <functional>
#include <string>

#include "windows/window.h"

namespace pravu {

// A control as a message names it, as the user sees it: by its prompt, or a check box by its text. One without either
// takes the prompt or label before it in its line, as the employee's name and document beside the employee's code are
// the "Empleado"; failing that, its group's caption or its tip. Where two controls that read alike stand in different
// groups, the group's caption comes first: "Variables del Sistema 01". A field's control that nothing names, as a
// heading, has no name: blank.
std::string ShownName(const Window& window, const Control& control);

// As the control that edits the field, or else any that shows it, is named; else by the header of a list's column that
// shows it; else as a control that shows a field of the same name in another record; and by the field's own name
// where nothing does.
std::string ShownName(const Window& window, const Field& field);

// The control that edits a field that `shows` takes, or else any control that shows one; null when none does.
const Control* ControlShowing(const Window& window, const std::function<bool(const Field&)>& shows);

}  // namespace pravu
