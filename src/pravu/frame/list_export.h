#pragma once

#include "vanto/window_manager.h"

namespace pravu {

// Opens the export window on the whole of `list`, in its present order and with its filters, under the window's title.
// The file proposed is named after the procedure, in the current directory.
void ExportList(const WindowManager& window, Browse& list);

}  // namespace pravu
