#pragma once

#include <QDialog>
#include <functional>

namespace pravu::qt {

// Shows one of Qt's own dialogs above this thread's windows and waits until it closes; true when it was accepted. Both
// functions run on the GUI thread, `accepted` just before the dialog is destroyed.
bool RunDialog(const std::function<QDialog*(QWidget* parent)>& make, const std::function<void(QDialog&)>& accepted);

}  // namespace pravu::qt
