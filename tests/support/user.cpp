/*
 * Plays a user at real Qt widgets by sending them mouse and key events. Start hands a procedure to
 * a Runner, on the test's thread or on a new one, and the actions then find a widget in the top
 * window, send it events and call Settle so that the procedure can react. Find looks controls up
 * by object name or button caption, and Reach also clicks open the tabs they lie on. What cannot
 * be done ends in Fail, whose exception tells which window was in the way.
 */
#include "support/user.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>

#include "host/loaded_module.h"
#include "runtime/text.h"
#include "storage/database.h"
#include "support/runner.h"
#include "windows/qt/look.h"

namespace pravu {
namespace {

using qt::ToQt;

// Drops the mnemonic marks, so "&Guardar" compares equal to "Guardar". Every "&" goes, a doubled
// one included.
std::string Plain(QString caption) { return caption.remove('&').toStdString(); }

// The window's own widgets of that class, without those of the windows above it.
template <typename Widget>
QList<Widget*> Own(const QWidget& window) {
  QList<Widget*> widgets = window.findChildren<Widget*>();
  // A dialog is a QObject child of the window it was opened on, so findChildren descends into it
  // as well. Comparing window() leaves those widgets out.
  widgets.removeIf([&](const Widget* each) { return each->window() != window.window(); });
  return widgets;
}

template <typename Widget>
Widget* Within(QWidget& widget) {
  auto* itself = qobject_cast<Widget*>(&widget);
  // Null when neither the widget nor anything inside it is of that class, since value(0) of an
  // empty list gives a null pointer.
  return itself ? itself : Own<Widget>(widget).value(0);
}

// A window counts as a message when it holds a label with the object name "?Message"; null means
// that it is not one.
const QLabel* MessageOf(const QWidget& window) {
  const QList<QLabel*> labels = Own<QLabel>(window);
  const auto message = std::ranges::find(labels, "?Message", &QObject::objectName);
  return message == labels.end() ? nullptr : *message;
}

// The sheet of which the widget is a page, if any.
QTabWidget* SheetOf(const QWidget& page) {
  // QTabWidget keeps its pages in an inner QStackedWidget, so the sheet is the page's grandparent,
  // not its parent.
  return qobject_cast<QStackedWidget*>(page.parentWidget())
             ? qobject_cast<QTabWidget*>(page.parentWidget()->parentWidget())
             : nullptr;
}

void ClickTab(QTabWidget& sheet, int tab) {
  QTest::mouseClick(sheet.tabBar(), Qt::LeftButton, {}, sheet.tabBar()->tabRect(tab).center());
}

// Near the left edge the click lands on the mark of a check box or radio. The centre of one
// stretched far beyond its caption could miss it.
void Click(QWidget& widget) { QTest::mouseClick(&widget, Qt::LeftButton, {}, QPoint(8, widget.height() / 2)); }

void SendKey(QWidget& window, QKeyCombination key, const QString& text) {
  // An open popup, such as a menu or a dropped list, takes the keys ahead of the window. The focus
  // is looked up for each key, so after a Tab the next key goes to the newly focused widget.
  QWidget* receiver = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : &window;
  QKeyEvent event(QEvent::KeyPress, key.key(), key.keyboardModifiers(), text);
  QCoreApplication::sendEvent(receiver->focusWidget() ? receiver->focusWidget() : receiver, &event);
}

std::vector<QTreeWidgetItem*> ItemsOf(QTreeWidget& tree) {
  std::vector<QTreeWidgetItem*> items;
  for (QTreeWidgetItemIterator item(&tree); *item; ++item) items.push_back(*item);
  return items;
}

std::vector<std::string> CellsOf(const QTreeWidgetItem& item) {
  std::vector<std::string> cells;
  for (int column = 0; column < item.treeWidget()->columnCount(); ++column) {
    cells.push_back(item.text(column).toStdString());
  }
  return cells;
}

// An item two levels down with the cells "7" and "Ana" gives "  7|Ana".
std::string RowText(const QTreeWidgetItem& item) {
  std::string indent;
  for (const QTreeWidgetItem* above = item.parent(); above; above = above->parent()) indent += ' ';
  return indent + Join(CellsOf(item), "|");
}

// Beyond the check box of a marked list.
QPoint PointOn(const QTreeWidget& tree, const QTreeWidgetItem& item) {
  return {tree.viewport()->width() - 5, tree.visualItemRect(&item).center().y()};
}

constexpr std::string_view kPrompt = ":Prompt";

}  // namespace

const LoadedModule& TestedModule() {
  // Loaded by the first call and never deleted, so no destructor runs at exit. The initialization
  // of a local static is thread-safe, which matters when procedures run on threads of their own.
  static const auto* const module = new LoadedModule;
  return *module;
}

User::User(Thread thread) : thread_(thread) {}

User::~User() {
  // An exception that left a destructor would end the whole test program, so it becomes an
  // ordinary test failure here.
  try {
    CloseEverything();
  } catch (const std::exception& error) {
    ADD_FAILURE() << error.what();
  }
}

void User::Fail(const std::string& what) const {
  std::string where = "no window is open";
  // Title and Top call Fail themselves when nothing is open, so asking IsDone first keeps this
  // from calling itself without end.
  if (!IsDone()) {
    where = "in \"" + Title() + "\"";
    if (const QLabel* message = MessageOf(Top())) where += ", which says \"" + message->text().toStdString() + "\"";
  }
  throw std::runtime_error(what + " (" + where + ")");
}

// Running.

void User::Open(std::string_view procedure, Request request, const Arguments& arguments) {
  // The name and arguments are copied into the closure, because on its own thread the procedure
  // can still be running after Open has returned and the caller's strings are gone.
  Start([=, name = std::string(procedure)] { TestedModule().Call(name, request, arguments); });
}

void User::Start(std::function<void()> procedure) {
  CloseEverything();
  result_ = Response::None;
  const auto run = [this, procedure = std::move(procedure)] {
    procedure();
    // A procedure that throws never gets here, and result_ stays at the None that Start gave it.
    result_ = GLOBALRESPONSE;
  };
  runner_ = thread_ == Thread::Test ? Runner::OnThisThread(run) : Runner::OnNewThread(run);
  Settle();
}

void User::Settle() {
  runner_->Settle();
  // A transaction held open while a window waits would keep its locks for as long as the user
  // takes to answer. Since the actions end in Settle, the check is made after each step of a test;
  // a procedure that has ended is not checked.
  if (!IsDone() && storage::InTransaction()) Fail("a transaction is open while the window waits");
}

void User::CloseEverything() {
  // A leftover message is recorded as a failure without throwing, so the windows still get closed
  // below.
  if (const QLabel* message = IsDone() ? nullptr : MessageOf(Top())) {
    ADD_FAILURE() << "nobody expected the message: " << message->text().toStdString();
  }
  // Closing one window can uncover another or bring up a question, and a window may refuse to
  // close. After 50 attempts the loop gives up instead of hanging the test.
  for (int attempts = 0; !IsDone(); ++attempts) {
    if (attempts == 50) Fail("the windows will not close");
    // Only a question that mentions "sin guardar" is answered with "Sí". Any other window on top,
    // other messages included, is simply closed.
    const bool asks = MessageOf(Top()) && Value("?Message").find("sin guardar") != std::string::npos;
    asks ? Press("Sí") : CloseWindow();
  }
}

// A user who has started nothing has no runner and counts as done.
bool User::IsDone() const { return !runner_ || runner_->IsFinished(); }

Response User::Result() const {
  // Until the procedure ends, result_ holds just the None set by Start, which could pass for a
  // real answer.
  if (!IsDone()) Fail("the procedure has not ended");
  return result_;
}

QWidget& User::Top() const {
  if (IsDone()) Fail("there is nothing to work in");
  QWidget& top = *runner_->OwnDesk().Top();
  if (!beneath_) return top;
  // Thrown directly and not through Fail, which would ask for the title, come back here with
  // beneath_ still set, and recurse without end.
  if (!top.parentWidget()) throw std::runtime_error("no window lies under \"" + top.windowTitle().toStdString() + "\"");
  return *top.parentWidget()->window();
}

void User::Beneath(const std::function<void()>& read) {
  // Puts beneath_ back even when read throws; otherwise later actions would keep going to the
  // lower window.
  const QScopedValueRollback looking(beneath_, true);
  read();
}

int User::Height() const { return Top().height(); }

User::Place User::Where(const ControlRef& control) const {
  const QList<QGroupBox*> groups = Own<QGroupBox>(Top());
  // A group whose caption matches exactly wins over a control of that name. Without one, Find
  // decides, and fails if there is no such control either.
  const auto group = std::ranges::find(groups, qt::ToQt(control.Name()), &QGroupBox::title);
  const QWidget& widget = group == groups.end() ? Find(control) : **group;
  const QRect place(widget.mapTo(&Top(), QPoint()), widget.size());
  // QRect::right() is left + width - 1, so one is added to reach the edge: a control at 10 that is
  // 100 wide has right() 109 and ends at 110.
  return {place.left(), place.top(), place.right() + 1, place.bottom() + 1};
}

std::string User::Title() const { return Top().windowTitle().toStdString(); }

bool User::HasMessage() const { return !IsDone() && MessageOf(Top()); }

User& User::In(std::string_view title) {
  // Any part of the title will do. Returning the user lets an action follow in the same
  // expression.
  if (Title().find(title) == std::string::npos) Fail("expected the window \"" + std::string(title) + "\"");
  return *this;
}

// Finding controls.

bool User::Has(const std::string& name) const {
  return std::ranges::any_of(Own<QWidget>(Top()),
                             [&](const QWidget* widget) { return SameText(widget->objectName().toStdString(), name); });
}

QWidget& User::Find(const ControlRef& control) const {
  const std::string& name = control.Name();
  if (name.empty()) {
    // The answer is the widget around the list, not the tree itself: DragScrollBar looks for a
    // scroll bar among its direct children, and the other list methods get back to the tree with
    // Within.
    if (QTreeWidget* list = Own<QTreeWidget>(Top()).value(0)) return *list->parentWidget();
  }
  for (QWidget* widget : Own<QWidget>(Top())) {
    if (!name.empty() && SameText(widget->objectName().toStdString(), name)) return *widget;
  }
  // Captions are tried only after object names. A visible button wins over a hidden one with the
  // same caption, such as one on another tab. A hidden one is still returned, so that Sees and
  // CanUse can answer false instead of failing, and Reach can open its tab.
  QPushButton* hidden = nullptr;
  for (QPushButton* button : Own<QPushButton>(Top())) {
    if (Plain(button->text()) != name) continue;
    if (button->isVisible()) return *button;
    hidden = button;
  }
  if (!hidden) Fail("no control \"" + name + "\"");
  return *hidden;
}

QWidget& User::Reach(const ControlRef& control) {
  QWidget& widget = Find(control);
  if (!Sees(control) || !widget.isEnabled()) Fail(control.Name() + " cannot be used");
  // Climbs from the control to its window and clicks the tab of each page on the way that is not
  // the current one. Settling after each click lets the procedure react to the change of tab.
  for (QWidget* page = &widget; !page->isWindow(); page = page->parentWidget()) {
    QTabWidget* sheet = SheetOf(*page);
    if (!sheet || sheet->currentWidget() == page) continue;
    ClickTab(*sheet, sheet->indexOf(page));
    Settle();
  }
  // That reaction may have hidden the control or opened another window, so both are checked again
  // before anyone clicks.
  if (!widget.isVisible() || widget.window() != &Top()) Fail("could not reach " + control.Name());
  return widget;
}

bool User::Sees(const ControlRef& control) const {
  for (QWidget* widget = &Find(control); !widget->isWindow(); widget = widget->parentWidget()) {
    const QTabWidget* sheet = SheetOf(*widget);
    // QTabWidget hides the pages that are not current, so a page is judged by whether its tab is
    // visible. Other ancestors are judged by isHidden, which, unlike isVisible, is not affected by
    // a hidden parent.
    if (sheet ? !sheet->isTabVisible(sheet->indexOf(widget)) : widget->isHidden()) return false;
  }
  return true;
}

bool User::CanUse(const ControlRef& control) const {
  const QWidget& widget = Find(control);
  // A widget without a readOnly property, such as a button, gives an invalid value that reads as
  // false, and so passes.
  return Sees(control) && widget.isEnabled() && !widget.property("readOnly").toBool();
}

// The focus can sit in an inner part of a control, so this climbs to the nearest widget whose name
// begins with "?". Empty when there is none.
std::string User::Focused() const {
  const QWidget* widget = Top().focusWidget();
  while (widget && !widget->objectName().startsWith('?')) widget = widget->parentWidget();
  return widget ? widget->objectName().toStdString() : "";
}

// Typing and clicking.

void User::Keys(std::string_view keys) {
  QWidget& window = Top();
  for (const std::string& name : Split(keys, ' ')) {
    const QKeyCombination key = QKeySequence::fromString(ToQt(name))[0];
    if (key.key() == Qt::Key_unknown) Fail("no key is called " + name);
    // Entries insert the text of the event, not its key code. "Space" carries a blank and a
    // one-letter name such as "x" carries itself, in its own case, while "Tab" or "Ctrl+A" carry
    // nothing.
    SendKey(window, key, name == "Space" ? " " : Length(name) == 1 ? ToQt(name) : QString());
  }
  Settle();
}

void User::Write(std::string_view text) {
  QWidget& window = Top();
  // Going by code points keeps a character outside the basic plane as one key press instead of two
  // halves.
  for (const uint code : ToQt(text).toUcs4()) {
    const auto character = static_cast<char32_t>(code);
    // Qt numbers its letter keys by their capitals: "a" (97) is sent as Key_A (65), with the "a"
    // itself as the text.
    const Qt::Key key = code == '\n'   ? Qt::Key_Return
                        : code == '\t' ? Qt::Key_Tab
                                       : static_cast<Qt::Key>(QChar::toUpper(character));
    SendKey(window, key, QString::fromUcs4(&character, 1));
  }
  Settle();
}

void User::Edit(const ControlRef& entry, std::string_view text) {
  // Reach accepts a read-only entry, so CanUse has to refuse it first.
  if (!CanUse(entry)) Fail(entry.Name() + " cannot be edited");
  QWidget& widget = Reach(entry);
  auto* memo = qobject_cast<QPlainTextEdit*>(&widget);
  // A QPlainTextEdit takes mouse clicks on its viewport. Other entries are clicked on the line
  // edit that they are or contain.
  Click(memo ? *memo->viewport() : *Within<QLineEdit>(widget));
  Settle();
  // Leaving the previous entry may bring up a message or keep the focus there. Without this check
  // the text would be typed into the wrong place.
  if (&Top() != widget.window() || !SameText(Focused(), entry.Name())) {
    Fail("the focus would not go to " + entry.Name());
  }
  Keys("Ctrl+A Backspace");
  Write(text);
}

void User::Type(const ControlRef& entry, std::string_view text) {
  Edit(entry, text);
  Keys("Tab");
}

void User::Press(const ControlRef& control) {
  Click(Reach(control));
  Settle();
}

void User::Pick(const ControlRef& control, std::string_view item) {
  QWidget& widget = Reach(control);
  if (auto* drop = qobject_cast<QComboBox*>(&widget); drop && drop->findText(ToQt(item)) >= 0) {
    drop->setCurrentText(ToQt(item));
    // Qt emits activated only when a user makes the choice, not for setCurrentText, so it is
    // emitted here for handlers that wait for it.
    Q_EMIT drop->activated(drop->currentIndex());
    return Settle();
  }
  // A control that is no drop list, or lacks the item, is searched for a radio with exactly this
  // caption.
  for (QRadioButton* radio : Own<QRadioButton>(widget)) {
    if (Plain(radio->text()) != item) continue;
    Click(*radio);
    return Settle();
  }
  Fail(control.Name() + " has no item \"" + std::string(item) + "\"");
}

void User::OpenTab(std::string_view caption) {
  for (QTabWidget* sheet : Own<QTabWidget>(Top())) {
    for (int tab = 0; tab < sheet->count(); ++tab) {
      // Passes over a hidden tab, so that a visible one with the same caption can still be found.
      if (Plain(sheet->tabText(tab)) != caption || !sheet->isTabVisible(tab)) continue;
      ClickTab(*sheet, tab);
      return Settle();
    }
  }
  Fail("no tab \"" + std::string(caption) + "\"");
}

void User::CloseWindow() {
  Top().close();
  Settle();
}

void User::MakeTaller(int pixels) {
  Top().resize(Top().size() + QSize(0, pixels));
  Settle();
}

// Lists.

void User::Highlight(std::string_view cell, const ControlRef& list) {
  QTreeWidget& tree = *Within<QTreeWidget>(Reach(list));
  for (QTreeWidgetItem* item : ItemsOf(tree)) {
    // The whole cell must match, in any column, and the first such row is taken.
    if (std::ranges::count(CellsOf(*item), cell) == 0) continue;
    // A list with automatic scrolling switched off is left where it is, so its row must already be
    // on show.
    if (tree.hasAutoScroll()) tree.scrollToItem(item);
    const QPoint point = PointOn(tree, *item);
    // A click where the row is not on show would pass for one, and leave another row highlighted.
    if (!tree.viewport()->rect().contains(point) || tree.itemAt(point) != item) {
      Fail("the row with \"" + std::string(cell) + "\" is off the screen");
    }
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, point);
    return Settle();
  }
  Fail("no row shows \"" + std::string(cell) + "\" among: " + Join(Rows(list), " / "));
}

void User::DoubleClick(std::string_view cell, const ControlRef& list) {
  Highlight(cell, list);
  // The list is looked up again, since the procedure may have reacted to the first click; its
  // current item is the row to click.
  QTreeWidget& tree = *Within<QTreeWidget>(Find(list));
  const QPoint point = PointOn(tree, *tree.currentItem());
  QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, point);
  QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, point);
  Settle();
}

void User::Choose(std::string_view cell) {
  Highlight(cell);
  Keys("Return");
}

void User::RightClick(const ControlRef& list) {
  // With a real mouse the platform sends the context menu event. A simulated right click would not
  // bring it, so the event is sent directly.
  QContextMenuEvent event(QContextMenuEvent::Mouse, {5, 5}, {5, 5});
  QCoreApplication::sendEvent(Within<QTreeWidget>(Reach(list))->viewport(), &event);
  Settle();
}

void User::ClickHeader(int column, const ControlRef& list, bool with_shift) {
  QHeaderView& header = *Within<QTreeWidget>(Reach(list))->header();
  // The middle of the column, four pixels above the header's lower edge. The section's position
  // already allows for sideways scrolling.
  const QPoint point(header.sectionViewportPosition(column) + header.sectionSize(column) / 2, header.height() - 4);
  QTest::mouseClick(header.viewport(), Qt::LeftButton, with_shift ? Qt::ShiftModifier : Qt::NoModifier, point);
  Settle();
}

void User::DragScrollBar(double fraction, const ControlRef& list) {
  // Only direct children are searched, which leaves out the tree's own scroll bars deeper down.
  QScrollBar& bar = *Reach(list).findChild<QScrollBar*>(QString(), Qt::FindDirectChildrenOnly);
  // A fraction of 0.25 with a maximum of 80 puts the slider at 20. With tracking on,
  // setSliderPosition raises actionTriggered as a drag does, which setValue would not.
  bar.setSliderPosition(qRound(fraction * bar.maximum()));
  Settle();
}

std::vector<std::string> User::Rows(const ControlRef& list) const {
  std::vector<std::string> rows;
  for (const QTreeWidgetItem* item : ItemsOf(*Within<QTreeWidget>(Find(list)))) rows.push_back(RowText(*item));
  return rows;
}

std::vector<std::string> User::Cells(int column, const ControlRef& list) const {
  std::vector<std::string> cells;
  for (const QTreeWidgetItem* item : ItemsOf(*Within<QTreeWidget>(Find(list)))) {
    // A column that the list does not have throws, and so fails the test.
    cells.push_back(CellsOf(*item).at(column));
  }
  return cells;
}

std::string User::Highlighted(const ControlRef& list) const {
  const QTreeWidgetItem* item = Within<QTreeWidget>(Find(list))->currentItem();
  return item ? RowText(*item) : "";
}

// Standard windows.

void User::Answer(std::string_view text, std::string_view button) {
  const QLabel* message = MessageOf(Top());
  if (!message || !message->text().contains(ToQt(text))) Fail("expected a message with \"" + std::string(text) + "\"");
  // Without a button, Return goes to whatever has the focus in the message.
  button.empty() ? Keys("Return") : Press(std::string(button));
}

std::string User::Details() {
  if (!MessageOf(Top())) Fail("expected a message");
  Press("Detalles");
  if (!Sees("?Details")) Fail("expected the details to show");
  return Value("?Details");
}

void User::ChooseMenu(std::string_view item) {
  // An open menu is itself the top window. With any other window there, the loop has nothing to go
  // through and the call fails.
  auto* menu = qobject_cast<QMenu*>(&Top());
  for (QAction* action : menu ? menu->actions() : QList<QAction*>()) {
    if (Plain(action->text()) != item) continue;
    // Marks the item as the arrow keys would; the Return that follows triggers it.
    menu->setActiveAction(action);
    return Keys("Return");
  }
  Fail("no menu item \"" + std::string(item) + "\"");
}

void User::ChooseFile(const std::optional<std::string>& path) {
  auto* dialog = qobject_cast<QFileDialog*>(&Top());
  if (!dialog) Fail("expected a file dialog");
  if (!path) return CloseWindow();
  // This is the object name of the entry in Qt's own file dialog.
  dialog->findChild<QLineEdit*>("fileNameEdit")->setText(ToQt(*path));
  // QFileDialog makes accept protected, but it is public in QDialog. The call is virtual, so the
  // file dialog's version still runs.
  static_cast<QDialog*>(dialog)->accept();
  Settle();
}

// Looking.

std::string User::Value(const ControlRef& control) const {
  // A control whose prompt is blank has no label for it.
  if (const std::string& name = control.Name(); name.ends_with(kPrompt) && !Has(name)) {
    // Called only for its failure: "?X:Prompt" gives an empty prompt when "?X" exists, and fails
    // when it does not.
    Find(name.substr(0, name.size() - kPrompt.size()));
    return "";
  }
  QWidget& widget = Find(control);
  if (auto* sheet = qobject_cast<QTabWidget*>(&widget)) return Plain(sheet->tabText(sheet->currentIndex()));
  // Must precede the properties below, as a progress bar also has a "text", which is its formatted
  // caption.
  if (auto* bar = qobject_cast<QProgressBar*>(&widget)) return std::to_string(bar->value());
  if (auto* button = qobject_cast<QAbstractButton*>(&widget); button && button->isCheckable()) {
    return button->isChecked() ? "1" : "0";
  }
  for (const QRadioButton* radio : Own<QRadioButton>(widget)) {
    if (radio->isChecked()) return Plain(radio->text());
  }
  // The first property that the widget has decides, even if its value is empty. A group with no
  // radio chosen gets this far and gives its title.
  for (const char* property : {"currentText", "plainText", "text", "title"}) {
    if (const QVariant value = widget.property(property); value.isValid()) return value.toString().toStdString();
  }
  return "";
}

std::vector<std::string> User::Items(const ControlRef& drop) const {
  std::vector<std::string> items;
  if (drop.Name().empty()) {
    // The top window's actions are the menu's items; separators are left out.
    for (const QAction* action : Top().actions()) {
      if (!action->isSeparator()) items.push_back(Plain(action->text()));
    }
    return items;
  }
  const QComboBox& box = *Within<QComboBox>(Find(drop));
  for (int i = 0; i < box.count(); ++i) items.push_back(box.itemText(i).toStdString());
  return items;
}

std::string User::Clipboard() { return QApplication::clipboard()->text().toStdString(); }

void User::Photograph(const std::string& png_file) const {
  if (!Top().grab().save(ToQt(png_file))) Fail("could not write " + png_file);
}

}  // namespace pravu
