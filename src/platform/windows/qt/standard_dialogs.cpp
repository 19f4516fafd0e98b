/*
 * Opens Qt's dialogs and menus and waits for the user's answer, and sets the clipboard. Each wait
 * gives the desk one function that builds and shows the widget and another that tells when it has
 * closed; the results land in local variables that both capture by reference. Afterwards the
 * widget is popped from the desk and deleted on the GUI thread.
 */
#include "windows/qt/standard_dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QMenu>
#include <QTimer>

#include "runtime/text.h"
#include "windows/dialogs.h"
#include "windows/qt/desk.h"
#include "windows/qt/look.h"

namespace pravu {
namespace {

// At the pointer when that is over the window; otherwise the user is at the keyboard, and it opens by the focus.
QPoint MenuPlace(const QWidget* window) {
  if (!window || window->geometry().contains(QCursor::pos())) return QCursor::pos();
  const QWidget* anchor = window->focusWidget() ? window->focusWidget() : window;
  return anchor->mapToGlobal(anchor->rect().center());
}

QStringList NameFilters(std::string_view masks) {
  const std::vector<std::string> parts = Split(masks, '|');
  QStringList filters;
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    filters << qt::ToQt(parts[i] + " (" + (parts[i + 1] == "*.*" ? "*" : parts[i + 1]) + ")");
  }
  return filters;
}

}  // namespace

bool qt::RunDialog(const std::function<QDialog*(QWidget* parent)>& make,
                   const std::function<void(QDialog&)>& accepted) {
  Desk& desk = *Desk::Mine();
  QDialog* dialog = nullptr;
  // Optional because a rejected dialog finishes with code 0, which must still end the wait.
  std::optional<int> result;
  desk.WaitUntil(
      [&] {
        dialog = make(desk.Top());
        QObject::connect(dialog, &QDialog::finished, dialog, [&](int code) {
          result = code;
          desk.Poll();
        });
        desk.Push(*dialog);
        dialog->show();
      },
      [&] { return result.has_value(); });
  OnGuiThread([&] {
    // The answer is read while the dialog still exists, and the desk lets go of it before it is
    // deleted.
    if (result == QDialog::Accepted) accepted(*dialog);
    desk.Pop(*dialog);
    delete dialog;
  });
  return result == QDialog::Accepted;
}

std::optional<std::string> ChooseFile(std::string_view title, std::string_view proposed, std::string_view masks,
                                      FileUse use) {
  std::optional<std::string> chosen;
  qt::RunDialog(
      [&](QWidget* parent) {
        auto* dialog = new QFileDialog(parent, qt::ToQt(title));
        // An existing name is returned without a question, so asking about overwriting is left to
        // the caller.
        dialog->setOption(QFileDialog::DontConfirmOverwrite);
        dialog->setAcceptMode(use == FileUse::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog->setFileMode(use == FileUse::Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        dialog->setNameFilters(NameFilters(masks));
        dialog->selectFile(qt::ToQt(proposed));
        return dialog;
      },
      [&](QDialog& dialog) { chosen = static_cast<QFileDialog&>(dialog).selectedFiles().value(0).toStdString(); });
  return chosen;
}

std::optional<std::size_t> PopupMenu(const std::vector<MenuItem>& items) {
  qt::Desk& desk = *qt::Desk::Mine();
  QMenu* menu = nullptr;
  std::optional<std::size_t> chosen;
  bool closed = false;
  desk.WaitUntil(
      [&] {
        menu = new QMenu(desk.Top());
        for (std::size_t i = 0; i < items.size(); ++i) {
          // The index is captured by value, since the loop's own variable is gone by the time an
          // item is chosen.
          menu->addAction(qt::IconOf(items[i].icon), qt::ToQt(items[i].text), menu, [&chosen, i] { chosen = i; });
          if (items[i].separated) menu->addSeparator();
        }
        // A menu hides before it tells which item was chosen.
        const auto finish = [&] {
          closed = true;
          desk.Poll();
        };
        // Queued, so that finish runs from the event loop after the choice has been stored; a
        // direct call would end the wait with nothing chosen.
        QObject::connect(menu, &QMenu::aboutToHide, menu, finish, Qt::QueuedConnection);
        menu->popup(MenuPlace(desk.Top()));
        menu->setActiveAction(menu->actions().value(0));
        desk.Push(*menu);
      },
      [&] { return closed; });
  qt::OnGuiThread([&] {
    desk.Pop(*menu);
    delete menu;
  });
  return chosen;
}

void SetClipboard(std::string_view text) {
  // Only the view is captured, so its characters must stay alive until the lambda has run.
  qt::OnGuiThread([text] { QApplication::clipboard()->setText(qt::ToQt(text)); });
}

}  // namespace pravu
