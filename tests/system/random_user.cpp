/*
 * Plays a user who acts at random from a seed. Each call of Act looks at what is on screen, picks
 * an action that fits, carries it out through the User and returns a description of it; an action
 * that finds nothing to work on returns an empty text. Entries are filled with texts read from the
 * database at construction, with everyday values or with hostile ones. An event filter on the
 * application keeps key presses out of Qt's own dialogs and out of entries that hold a path, so
 * that paths come from ScratchPath.
 */
#include "random_user.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>
#include <limits>
#include <set>

#include "calls.h"
#include "runtime/text.h"
#include "storage/database.h"
#include "vanto/dictionary.h"
#include "windows/qt/dialog.h"
#include "windows/qt/look.h"

namespace pravu {
namespace {

using namespace std::string_literals;
using qt::ToQt;

// clang-format off
const std::string kHostileTexts[] = {
    "", " ", "  1001", "1001  ", "'", "''", "O'Neil", "\"", "\\", "\\'", "%", "_", "?", "??", "$1", ":a", "--", "/*", ";",
    "'; DROP TABLE CPT; --", "' OR '1'='1", "a..b", "(", ",", ",,1001,,", "1001,1002,9,9", "|", "&", "<b>x</b>", "{0}",
    "ñ", "Ñandú", "€", "ÿß", "日本語", "😀", "\u202Eabc", "a\0b"s, "a\tb", "a\r\nb", "\x1b", "!", "=1+1", "NULL",
    "0", "-0", "-1", "-", ".", "1,5", "1e308", "nan", "0.0000001", "32768", "2147483648", "99999999999999999999",
    "00/00/0000", "29/02/2023", "01/01/1801", "31/12/9999", "24:00", "99:99",
    std::string(21, '\''), std::string(256, 'W'), std::string(1200, '9')};

constexpr const char* kEverydayTexts[] = {
    "1", "2", "5", "10", "25", "50", "100", "0.5", "2024", "01", "08:00", "17:30", "01/01/2024", "20/03/2024",
    "31/12/2025"};

// Repetition is weight: Tab stands here three times and Shift+Tab once.
constexpr const char* kKeys[] = {
    "Tab", "Tab", "Tab", "Shift+Tab", "Return", "Ctrl+Return", "Space", "Up", "Down", "Down", "Left", "Right", "PgUp",
    "PgDown", "Home", "End", "Ins", "Ins", "Del", "Backspace", "Esc", "Ctrl+Tab", "Ctrl+PgUp", "Ctrl+A", "Ctrl+V",
    "Ctrl+Z", "Ctrl+H", "Ctrl+'", "Ctrl+`", "Alt+F11", "Alt+F12", "Menu", "F4", "Alt+A", "Alt+B", "Alt+C", "Alt+I",
    "Alt+S", "Alt+V", "Alt+X", "S", "N", "1"};
// clang-format on

constexpr std::size_t kLongestCode = 8;

// The name of the control that the widget is, or is a part of.
std::string NameOf(const QWidget& widget) {
  // A click or the focus may belong to an inner part, such as a list's viewport, so the search
  // climbs to the first name with a question mark. It stops at the window, which gives its own
  // name, and so never runs out of parents.
  const QWidget* control = &widget;
  while (!control->objectName().startsWith('?') && !control->isWindow()) control = control->parentWidget();
  return control->objectName().toStdString();
}

bool IsEntry(const QWidget& widget) {
  return widget.inherits("QLineEdit") || widget.inherits("QPlainTextEdit") || widget.inherits("QAbstractSpinBox");
}

// Qt's own file and print dialogs.
bool IsForeignDialog(const QWidget& window) {
  // The cast tells the program's own dialogs from Qt's.
  return window.inherits("QDialog") && !dynamic_cast<const qt::Dialog*>(&window);
}

void Click(QWidget& widget, QPoint point) { QTest::mouseClick(&widget, Qt::LeftButton, {}, point); }

// Groups the texts by column name alone, so CONCEPTO of CPT and of CCC share one pool. The sets
// drop duplicates and sort, which keeps the pools independent of the order in which rows arrive;
// otherwise one seed could lead to different choices.
std::map<std::string, std::vector<std::string>> StoredTexts() {
  std::map<std::string, std::set<std::string>> found;
  for (const storage::TableSchema& table : DictionarySchema().tables) {
    const storage::Result result = storage::Execute("SELECT * FROM " + table.name);
    for (const storage::Values& row : result.rows) {
      for (std::size_t i = 0; i < row.size(); ++i) {
        // Null for a value that is not text, which is then passed over.
        const auto* text = std::get_if<std::string>(&row[i]);
        if (text && !text->empty()) found[result.columns[i]].insert(*text);
      }
    }
  }
  std::map<std::string, std::vector<std::string>> texts;
  for (const auto& [column, values] : found) texts[column].assign(values.begin(), values.end());
  return texts;
}

}  // namespace

// The pools hold what the database contains at this moment; rows stored later do not enter them.
// The empty last part gives `folder_` a closing separator, so a name can be appended directly and
// HoldsPath does not match a sibling folder whose name merely begins alike.
RandomUser::RandomUser(User& user, unsigned seed, const std::filesystem::path& folder)
    : user_(user), random_(seed), folder_(folder / ""), values_(StoredTexts()) {
  for (const auto& [column, values] : values_) {
    // The length is in bytes, so an accented letter in UTF-8 counts as two. A code found in
    // several columns is added once for each.
    std::ranges::copy_if(values, std::back_inserter(codes_),
                         [](const auto& text) { return text.size() <= kLongestCode; });
  }
  // Or the speed of the machine would decide which letters make one search in a list.
  QApplication::setKeyboardInputInterval(std::numeric_limits<int>::max());
  // Ctrl+V is among the random keys and would otherwise paste whatever an earlier run left behind.
  QApplication::clipboard()->clear();
  qApp->installEventFilter(this);
}

// The special states come first, in this order: a dialog of Qt's, an open popup, a message. Past
// those, habits are drawn until one reports that it did something.
std::string RandomUser::Act() {
  struct Habit {
    std::size_t weight;
    std::string (RandomUser::*action)();
  };
  // The weights add up to 100. A habit is drawn and then accepted with its weight as a percentage,
  // so PressButton is accepted 22 times for 3 of WorkList. PressKeys, PressEnter, TypeAnywhere and
  // Dismiss never return an empty text, so the loop ends even on a window with nothing to click.
  static constexpr Habit kHabits[] = {
      {16, &RandomUser::FillEntry},  {16, &RandomUser::FillFocusedEntry}, {22, &RandomUser::PressButton},
      {10, &RandomUser::ChooseItem}, {8, &RandomUser::ClickRow},          {3, &RandomUser::WorkList},
      {10, &RandomUser::PressKeys},  {11, &RandomUser::PressEnter},       {2, &RandomUser::TypeAnywhere},
      {2, &RandomUser::Dismiss},
  };
  // Set before the action, because eventFilter reads it while the action runs: about one action in
  // ten lets expose events through.
  paints_ = Chance(10);
  if (IsForeignDialog(user_.Top())) return user_.Top().inherits("QFileDialog") ? AnswerFileDialog() : Leave();
  if (QApplication::activePopupWidget()) return Chance(40) ? PressEnter() : PressKeys();
  // About 35 in 100 messages get Return, 35 a button, and 30 go on to the ordinary habits below.
  if (!MessageText(user_).empty() && Chance(70)) return Chance(50) ? PressEnter() : PressButton();
  if (IsWeary()) return Leave();
  for (;;) {
    const Habit habit = OneOf(kHabits);
    if (!Chance(habit.weight)) continue;
    if (std::string done = (this->*habit.action)(); !done.empty()) return done;
  }
}

// A window opened from another must not take up the whole visit.
bool RandomUser::IsWeary() { return user_.Top().parentWidget() && Chance(6); }

std::string RandomUser::Leave() {
  if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  user_.Settle();
  // A close may have raised the question about unsaved changes; it is answered here instead of
  // closing again. One call may therefore not be enough to leave a window.
  ContainsText(MessageText(user_), "sin guardar") ? user_.Press("Sí") : user_.CloseWindow();
  return "leaves";
}

template <typename Widget>
Widget* RandomUser::Any() {
  QWidget& window = user_.Top();
  QList<Widget*> widgets = window.findChildren<Widget*>();
  // findChildren also descends into dialogs that are children of this window, hence the comparison
  // of windows. Controls on a hidden tab page drop out as not visible.
  widgets.removeIf([&](Widget* each) { return each->window() != &window || !each->isVisible() || !each->isEnabled(); });
  return widgets.empty() ? nullptr : OneOf(widgets);
}

// Typing.

// In a browse it is a locator, soon exhausted.
bool RandomUser::CaresToType() { return !Any<QTreeWidget>() || Chance(25); }

std::string RandomUser::FillEntry() {
  auto* memo = Chance(20) ? Any<QPlainTextEdit>() : nullptr;
  QWidget* entry = memo ? static_cast<QWidget*>(memo) : Any<QLineEdit>();
  if (!entry || !CaresToType()) return "";
  const std::string name = NameOf(*entry);
  // Clears itself if the window is deleted, so a new window at the same address is not taken for
  // the old one.
  const QPointer<QWidget> window = &user_.Top();
  Click(memo ? *memo->viewport() : *entry, {4, 4});
  user_.Settle();
  // The click can bring up a message, close the window or leave the focus elsewhere. Filling goes
  // on only if the same window is on top and the entry has the focus, since the keys go wherever
  // the focus is.
  const bool arrived = !user_.IsDone() && &user_.Top() == window && user_.Focused() == name;
  return arrived ? Fill(*entry) : "clicks " + name;
}

std::string RandomUser::FillFocusedEntry() {
  QWidget* entry = user_.Top().focusWidget();
  return entry && IsEntry(*entry) && CaresToType() ? Fill(*entry) : "";
}

std::string RandomUser::Fill(QWidget& entry) {
  const std::string done = "fills " + NameOf(entry);
  if (HoldsPath(entry)) {
    auto& line = static_cast<QLineEdit&>(entry);
    line.setText(ToQt(ScratchPath()));
    // setText does not emit textEdited, which Qt reserves for the user's own edits, so the signal
    // is sent by hand.
    Q_EMIT line.textEdited(line.text());
    user_.Keys("Tab");
    return done;
  }
  const std::string text = Chance(75) ? PlausibleText(entry) : OneOf(kHostileTexts);
  QApplication::clipboard()->setText(ToQt(text));
  // Pasting replaces the selected old text in one step, whatever characters the new one has. For
  // an empty text Backspace deletes the selection instead, as there is nothing to paste. In one
  // case of five the entry is not left with Tab.
  const std::string keys = "Ctrl+A "s + (text.empty() ? "Backspace" : "Ctrl+V") + (Chance(80) ? " Tab" : "");
  user_.Keys(keys);
  return done + " with " + testing::PrintToString(Left(text, 40)) + ": " + keys;
}

// The part after the last colon is looked up as a column: ?CPT:CONCEPTO draws from the texts of
// CONCEPTO. Where such texts exist, about 70 in 100 come from them, 18 from the everyday texts and
// 12 from the codes; elsewhere the split is 60 to 40.
std::string RandomUser::PlausibleText(const QWidget& entry) {
  const auto stored = values_.find(Upper(Split(NameOf(entry), ':').back()));
  if (stored != values_.end() && Chance(70)) return OneOf(stored->second);
  return Chance(60) ? OneOf(kEverydayTexts) : OneOf(codes_);
}

std::string RandomUser::TypeAnywhere() {
  const std::string text = Left(Chance(50) ? OneOf(codes_) : OneOf(kHostileTexts), kLongestCode);
  user_.Write(text);
  return "types " + testing::PrintToString(text);
}

std::string RandomUser::PressKeys() {
  // Each further key has a 40 percent chance, so 60 in 100 sequences have one key and 24 have two.
  std::string keys = OneOf(kKeys);
  while (Chance(40)) keys += " "s + OneOf(kKeys);
  user_.Keys(keys);
  return "presses " + keys;
}

std::string RandomUser::PressEnter() {
  user_.Keys("Return");
  return "presses Return";
}

std::string RandomUser::Dismiss() {
  const bool by_key = Chance(50);
  by_key ? user_.Keys("Esc") : user_.CloseWindow();
  return by_key ? "presses Esc" : "clicks the close box";
}

// Clicking.

std::string RandomUser::PressButton() {
  auto* button = Any<QPushButton>();
  if (!button) return "";
  const std::string name = NameOf(*button);
  const bool is_detour = name.starts_with("?Cancel") || name.starts_with("?Close") || name.starts_with("?Help");
  // Four times in five the way out is declined and Act draws again, so that visits last longer
  // than a few clicks.
  if (is_detour && Chance(80)) return "";
  // Composed before the press, which may destroy the button.
  const std::string done = "clicks " + name + " " + button->text().toStdString();
  user_.Press(name);
  return done;
}

std::string RandomUser::ChooseItem() {
  const std::size_t kind = Below(4);
  if (auto* drop = kind == 0 ? Any<QComboBox>() : nullptr; drop && drop->count() > 0) {
    const std::string name = NameOf(*drop);
    const std::string item = OneOf(user_.Items(name));
    user_.Pick(name, item);
    return "picks " + item + " in " + name;
  }
  if (auto* tabs = kind == 1 ? Any<QTabBar>() : nullptr; tabs && tabs->count() > 1) {
    const int tab = static_cast<int>(Below(tabs->count()));
    Click(*tabs, tabs->tabRect(tab).center());
    user_.Settle();
    return "opens tab " + std::to_string(tab);
  }
  // Radio buttons also serve kinds 0 and 1 when there is no list to drop or no second tab to open.
  QAbstractButton* box = kind == 2 ? static_cast<QAbstractButton*>(Any<QCheckBox>()) : Any<QRadioButton>();
  if (!box) return "";
  const std::string done = "ticks " + box->text().toStdString() + " of " + NameOf(*box);
  // Aims at the box near the left edge, because a click on the blank rest of a wide control does
  // not toggle it.
  Click(*box, {8, box->height() / 2});
  user_.Settle();
  return done;
}

std::string RandomUser::ClickRow() {
  auto* list = Any<QTreeWidget>();
  if (!list || list->topLevelItemCount() == 0) return "";
  const QList<QTreeWidgetItem*> items = list->findItems("", Qt::MatchContains | Qt::MatchRecursive);
  const auto row = static_cast<qsizetype>(Below(items.size()));
  // A list with Qt's scrolling turned off is left where it stands; WorkList drags the scroll bar
  // of those.
  if (list->hasAutoScroll()) list->scrollToItem(items[row]);
  // A mark's box is at the left end.
  const QPoint point(Chance(40) ? 10 : 60, list->visualItemRect(items[row]).center().y());
  const bool twice = Chance(35);
  const std::string done =
      (twice ? "double-clicks row " : "clicks row ") + std::to_string(row) + " of " + NameOf(*list);
  Click(*list->viewport(), point);
  if (twice) QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, point);
  // Settles after both clicks, so that the second still meets the list as the first found it.
  user_.Settle();
  return done;
}

std::string RandomUser::WorkList() {
  auto* list = Any<QTreeWidget>();
  if (!list) return "";
  const std::string name = NameOf(*list);
  switch (Below(4)) {
    case 0:
      user_.RightClick(name);
      return "right-clicks " + name;
    case 1: {
      const int column = static_cast<int>(Below(list->columnCount()));
      user_.ClickHeader(column, name, Chance(30));
      return "clicks header " + std::to_string(column) + " of " + name;
    }
    case 2:
      if (list->hasAutoScroll()) return "";  // the scroll bar is Qt's own
      // One of five positions: 0, 0.25, 0.5, 0.75 or 1.
      user_.DragScrollBar(static_cast<double>(Below(5)) / 4, name);
      return "drags the scroll bar of " + name;
    default:
      user_.MakeTaller(static_cast<int>(Below(400)) - 200);
      return "resizes the window";
  }
}

// Files. A path is only ever given whole, and no key reaches an entry that holds one or a dialog that could change one.

std::string RandomUser::AnswerFileDialog() {
  const std::string path = ScratchPath();
  const bool saves = static_cast<QFileDialog&>(user_.Top()).acceptMode() == QFileDialog::AcceptSave;
  // The dialog would answer any other path with a message of its own.
  const bool suits = std::filesystem::is_regular_file(path) || (saves && path.ends_with(".txt"));
  // A new .txt name suits a dialog that saves, while lista.csv suits either kind only if that file
  // exists. Otherwise the dialog is left without a choice.
  user_.ChooseFile(suits ? std::optional(path) : std::nullopt);
  return suits ? "chooses a file" : "chooses no file";
}

std::string RandomUser::ScratchPath() {
  return folder_ + OneOf(std::array{"01CVR.txt", "01CVR.txt", "日本 'ñ'.txt", "lista.csv", "no/hay.xml", "PRAVU", ""});
}

// Goes by content, not by name: an entry counts once its text begins with the scratch folder, and
// stays so after Fill, as each ScratchPath begins with it too.
bool RandomUser::HoldsPath(const QObject& widget) const {
  const auto* line = qobject_cast<const QLineEdit*>(&widget);
  return line && line->text().startsWith(ToQt(folder_));
}

// Returning true drops the event. Expose events go to window objects that are not widgets, so they
// are tested before the widget check, which the cast below relies on. Key presses for a path entry
// are dropped only while the Desk is delivering; those for Qt's own dialogs are always dropped.
bool RandomUser::eventFilter(QObject* target, QEvent* event) {
  if (event->type() == QEvent::Expose) return !paints_;
  if (event->type() != QEvent::KeyPress || !target->isWidgetType()) return false;
  return IsForeignDialog(*static_cast<QWidget*>(target)->window()) ||
         (HoldsPath(*target) && qt::Desk::Mine()->IsDelivering());
}

}  // namespace pravu
