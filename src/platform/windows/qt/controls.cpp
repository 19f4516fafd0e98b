/*
 * Gives a control its Qt widget and wires the two together, with MakePeer() choosing the class by
 * the control's kind. Data goes round in a loop: a user's action is sent to the dialog through
 * Post(), and RenderValue() writes the control's state back to the widget. The widget therefore
 * does not own its value, and rendering an editor must leave caret and selection alone when
 * nothing has changed. Several peers listen to signals that Qt emits for the user's actions and
 * not for changes made by code.
 */
#include <QAbstractSpinBox>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTreeView>
#include <algorithm>

#include "windows/qt/command_button.h"
#include "windows/qt/dialog.h"
#include "windows/qt/look.h"
#include "windows/qt/peer.h"

namespace pravu::qt {
namespace {

using Kind = Control::Kind;
using Role = Control::Role;

// In characters.
constexpr std::size_t kWidestEntry = 50;
constexpr std::size_t kWidestDisplay = 36;
constexpr std::size_t kWidestLabel = 80;

constexpr int kEntryFrame = 14;

// Shades an editor that can only be read.
void ShowReadOnly(QWidget& editor, bool read_only) {
  // Starting from the parent's palette brings the normal colours back when the editor becomes
  // editable again. The editor must have a parent by now.
  QPalette palette = editor.parentWidget()->palette();
  if (read_only) palette.setColor(QPalette::Base, palette.color(QPalette::Window));
  editor.setPalette(palette);
}

int ArrowStep(const QKeyEvent& event) {
  if (event.key() == Qt::Key_Right || event.key() == Qt::Key_Down) return 1;
  return event.key() == Qt::Key_Left || event.key() == Qt::Key_Up ? -1 : 0;
}

class LabelPeer : public PeerOf<QLabel> {
 public:
  LabelPeer(Dialog& dialog, Control& control) : PeerOf(dialog, control, PlainLabel()) {
    if (control.kind == Kind::Symbol && control.icon != Icon::None) {
      view_.setPixmap(IconOf(control.icon).pixmap(QSize(32, 32), view_.devicePixelRatio()));
      view_.setAlignment(Qt::AlignTop);
      view_.setContentsMargins(0, 0, 8, 0);
    }
    if (control.role == Role::Quoted) view_.setTextInteractionFlags(Qt::TextSelectableByMouse);
  }

 private:
  void RenderValue(const Control& control) override {
    if (control.kind == Kind::Symbol || view_.text() == ToQt(control.text)) return;
    view_.setText(ToQt(control.text));
    const int widest = TextWidth(view_, kWidestLabel);
    // Measured with its own line breaks only. A text within the width of 80 characters stays
    // unwrapped; a longer one gets that width as its minimum, as a wrapping label could otherwise
    // be squeezed narrow.
    const bool wraps = view_.fontMetrics().size(0, view_.text()).width() > widest;
    view_.setWordWrap(wraps);
    view_.setMinimumWidth(wraps ? widest : 0);
  }
};

// A code whose description follows it.
bool IsDescribed(const Control& display) {
  // True for a display in a row that is directly followed by another display without a prompt.
  // Stepping from &display to the next works because it is an element of the parent's children,
  // not a copy.
  if (display.parent->kind != Kind::Row || &display == &display.parent->children.back()) return false;
  const Control& next = *std::next(&display);
  return next.kind == Kind::Display && next.prompt.empty();
}

// Keeps its width whatever it shows, so that the window does not move as the values change.
class ValueLabel : public QLabel {
 public:
  explicit ValueLabel(std::size_t characters) : characters_(characters) {
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  }

  QSize sizeHint() const override { return {TextWidth(*this, characters_), fontMetrics().height()}; }
  // The same as the hint, so a layout cannot squeeze it.
  QSize minimumSizeHint() const override { return sizeHint(); }

 private:
  std::size_t characters_;
};

// As wide as its text, so that the description stays beside it.
QLabel* CodeLabel() {
  QLabel* label = PlainLabel();
  label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  label->setContentsMargins(0, 0, TextWidth(*label, 1), 0);
  return label;
}

class DisplayPeer : public PeerOf<QLabel> {
 public:
  DisplayPeer(Dialog& dialog, Control& control)
      : PeerOf(
            dialog, control,
            IsDescribed(control) ? CodeLabel() : new ValueLabel(std::min(control.picture->Width(), kWidestDisplay))) {
    view_.setForegroundRole(control.role == Role::Heading ? QPalette::WindowText : QPalette::Link);
    QPalette palette = view_.palette();
    // Values are drawn in the Link colour, which is replaced here by a darker shade of the
    // highlight; headings keep the ordinary text colour.
    palette.setColor(QPalette::Link, palette.color(QPalette::Highlight).darker(170));
    view_.setPalette(palette);
  }

 private:
  void RenderValue(const Control& control) override { view_.setText(ToQt(control.Value())); }
};

class ProgressPeer : public PeerOf<QProgressBar> {
 public:
  ProgressPeer(Dialog& dialog, Control& control) : PeerOf(dialog, control) {}

 private:
  void RenderValue(const Control& control) override {
    // QProgressBar's range starts as 0 to 100 and is not changed here, so the field is shown as a
    // percentage.
    view_.setValue(static_cast<int>(control.field->AsNumber()));
    view_.setTextVisible(view_.value() > 0);
  }
};

// An entry, or the text of a spin box.
class LinePeer : public Peer {
 public:
  LinePeer(Dialog& dialog, Control& control, QWidget* widget, QLineEdit& line)
      : Peer(dialog, control, widget), line_(line) {
    const Picture& picture = *control.picture;
    // A plain entry is its own line, so a difference means a spin box, whose arrows get two
    // characters' room.
    const int buttons = widget == &line ? 0 : TextWidth(line, 2);
    // A picture 1 wide still gets room for 2 characters, and one 80 wide gets 50.
    widget->setFixedWidth(TextWidth(line, std::clamp<std::size_t>(picture.Width(), 2, kWidestEntry)) + kEntryFrame +
                          buttons);
    if (picture.Kind() == Picture::Type::Number) line.setAlignment(Qt::AlignRight);
    WatchClicks(*widget, line);
    // textEdited comes from typing alone, so the setText() in RenderValue() posts nothing.
    connect(&line, &QLineEdit::textEdited, this, [this](const QString& text) { Post(Input::Kind::Edit, 0, text); });
  }

  void TakeFocus(bool moved) override {
    Peer::TakeFocus(moved);
    // A click has put the caret where the user wants it, so the selection is left as it is.
    if (WasClicked() || !moved) return;
    // Typing that began elsewhere, as in a list, goes on here.
    begun_ ? line_.end(false) : line_.selectAll();
  }

  void LoseFocus() override { line_.deselect(); }

  bool TakeKey(QKeyEvent& event, Key known) override {
    // A plain entry passes on the keys that edit or go to an end and refuses the other named ones;
    // a spin box passes on all of them.
    const bool edits = known == Key::None || MovesToAnEnd(known) || known == Key::Delete;
    return (edits || &Widget() != &line_) && Peer::TakeKey(event, known);
  }

 private:
  void RenderValue(const Control& control) override {
    if (line_.isReadOnly() != control.read_only) {
      // A spin box then draws its arrows as off, and its whole face as the entry's.
      if (auto* box = qobject_cast<QAbstractSpinBox*>(&Widget())) box->setReadOnly(control.read_only);
      line_.setReadOnly(control.read_only);
      ShowReadOnly(Widget(), control.read_only);
    }
    // Only plain text stops at the picture's width; anything else is refused whole rather than cut. A stored value
    // that is wider than its picture is shown whole too. What keeps to its picture stops there whatever it is.
    const QString value = ToQt(control.Value());
    const bool strict = control.keeps_to_picture;
    begun_ = control.typed && control.role == Role::Search;
    const bool limited =
        strict || (control.picture->Kind() == Picture::Type::Text && control.field->Kind() != Field::Type::Path);
    const auto width = static_cast<int>(control.picture->Width());
    // Where a limit applies, a stored value of 14 characters in a picture of 10 raises it to 14.
    // Once the user types into a field that keeps to its picture, the limit is 10.
    const int limit = strict && control.typed ? width : static_cast<int>(std::max<qsizetype>(width, value.size()));
    const bool fits = !limited || line_.maxLength() == limit;
    // While the user shortens such a value in a field that may exceed its picture, the limit
    // shrinks with it; going on from here would throw the caret to the end after each key, so the
    // old limit stays.
    if (line_.text() == value && (fits || (control.typed && !strict))) return;
    // The limit comes before the text, because setText() cuts at the limit in force.
    if (limited) line_.setMaxLength(limit);
    line_.setText(value);
    line_.setCursorPosition(control.typed ? static_cast<int>(value.size()) : 0);
    if (!control.typed && dialog_.focusWidget() == &Widget()) line_.selectAll();
  }

  QLineEdit& line_;
  bool begun_ = false;
};

// Its window does the stepping and the reading.
class SpinBox : public QAbstractSpinBox {
 public:
  using QAbstractSpinBox::lineEdit;
  void stepBy(int steps) override { on_step(steps); }
  // Both arrows work whatever the value is, as the box itself knows no limits.
  StepEnabled stepEnabled() const override { return isReadOnly() ? StepNone : StepUpEnabled | StepDownEnabled; }

  std::function<void(int)> on_step;
};

class SpinPeer : public LinePeer {
 public:
  // The box is made as a default argument because LinePeer is constructed first and needs its
  // line.
  SpinPeer(Dialog& dialog, Control& control, SpinBox* box = new SpinBox)
      : LinePeer(dialog, control, box, *box->lineEdit()) {
    box->on_step = [this](int steps) { Post(Input::Kind::Step, steps); };
  }
};

class MemoBox : public QPlainTextEdit {
 public:
  explicit MemoBox(int lines) : lines_(lines) {}
  QSize sizeHint() const override { return {TextWidth(*this, 60), lines_ * fontMetrics().lineSpacing() + kEntryFrame}; }

 private:
  int lines_;
};

class MemoPeer : public PeerOf<MemoBox> {
 public:
  MemoPeer(Dialog& dialog, Control& control) : PeerOf(dialog, control, new MemoBox(control.lines)) {
    WatchClicks(view_, *view_.viewport());
    // Noting the text in shown_ lets the render that follows find nothing new and leave the caret
    // where it is.
    connect(&view_, &QPlainTextEdit::textChanged, this,
            [this] { Post(Input::Kind::Edit, 0, shown_ = view_.toPlainText()); });
  }

  bool TakeKey(QKeyEvent& event, Key known) override {
    // In a memo that can be edited, Enter goes on as an ordinary key; in a read-only one it keeps
    // its meaning.
    return Peer::TakeKey(event, known == Key::Enter && !view_.isReadOnly() ? Key::None : known);
  }

 private:
  void RenderValue(const Control& control) override {
    if (view_.isReadOnly() != control.read_only) {
      view_.setReadOnly(control.read_only);
      ShowReadOnly(view_, control.read_only);
    }
    const QString value = ToQt(control.Value());
    if (value == shown_) return;
    view_.setPlainText(value);
    // textChanged has just put toPlainText() here; the control's own text replaces it, so that the
    // next comparison holds even if Qt reads the text back differently.
    shown_ = value;
  }

  QString shown_;
};

class CheckPeer : public PeerOf<QCheckBox> {
 public:
  CheckPeer(Dialog& dialog, Control& control) : PeerOf(dialog, control) {
    view_.setFocusPolicy(Qt::TabFocus);
    // clicked is emitted by the user's clicks and by click(), not by setChecked(), so rendering
    // posts nothing.
    connect(&view_, &QCheckBox::clicked, this, [this](bool ticked) { Post(Input::Kind::Choose, ticked ? 1 : 0); });
  }

  bool TakeKey(QKeyEvent& event, Key /*known*/) override {
    // Space takes the same path as the mouse: click() emits clicked, which posts the choice.
    if (event.key() == Qt::Key_Space) view_.click();
    return false;
  }

 private:
  void RenderValue(const Control& control) override {
    view_.setText(ToQt(control.text));
    view_.setChecked(control.field->AsNumber() != 0);
  }
};

class RadiosPeer : public PeerOf<QWidget> {
 public:
  RadiosPeer(Dialog& dialog, Control& control) : PeerOf(dialog, control) {
    auto* row = new QHBoxLayout(&view_);
    row->setContentsMargins(0, 2, 0, 2);
    for (const Choice& choice : control.choices) {
      auto* radio = new QRadioButton(ToQt(choice.text));
      radio->setFocusPolicy(Qt::TabFocus);
      // Exclusive buttons could not all be unticked, which RenderValue() needs when the value
      // matches no choice.
      radio->setAutoExclusive(false);
      row->addWidget(radio);
      radios_.addButton(radio, row->count() - 1);
    }
    radios_.setExclusive(false);
    connect(&radios_, &QButtonGroup::idClicked, this, [this](int item) { Post(Input::Kind::Choose, item); });
  }

  QWidget* Ringed() const override { return view_.focusProxy(); }

  bool TakeKey(QKeyEvent& event, Key /*known*/) override {
    const int count = static_cast<int>(radios_.buttons().size());
    const int step = ArrowStep(event);
    if (step == 0 && event.key() != Qt::Key_Space) return false;
    // The ends join up: with three radios and the first chosen, Left gives (0 - 1 + 3) % 3 = 2.
    // With none chosen, Space picks the first and Right the second. There must be at least one
    // radio.
    Post(Input::Kind::Choose, (std::max(chosen_, 0) + step + count) % count);
    return true;
  }

 private:
  void RenderValue(const Control& control) override {
    chosen_ = control.ChosenItem();
    for (QAbstractButton* radio : radios_.buttons()) radio->setChecked(radios_.id(radio) == chosen_);
    // Focus given to the group goes to the chosen radio, or to the first when none is chosen.
    view_.setFocusProxy(radios_.button(std::max(chosen_, 0)));
  }

  QButtonGroup radios_;
  int chosen_ = -1;
};

class DropPeer : public PeerOf<QComboBox> {
 public:
  DropPeer(Dialog& dialog, Control& control) : PeerOf(dialog, control) {
    view_.setSizeAdjustPolicy(QComboBox::AdjustToContents);
    view_.setMaxVisibleItems(20);
    if (!control.choice_header.empty()) view_.setView(columns_ = new QTreeView);
    WatchClicks(view_, view_);
    // activated reports the user's choice, even of the item already chosen, and not
    // setCurrentIndex().
    connect(&view_, &QComboBox::activated, this, [this](int item) { Post(Input::Kind::Choose, item); });
  }

 private:
  void RenderValue(const Control& control) override {
    QStringList items;
    for (const Choice& choice : control.choices) items << ToQt(choice.text);
    if (items != items_) {
      view_.clear();
      view_.addItems(items_ = items);
      if (columns_) AddValueColumn(control);
    }
    // A stored value that is not among the items is still shown, and kept.
    const int chosen = control.ChosenItem();
    view_.setPlaceholderText(chosen < 0 ? ToQt(control.field->AsText()) : QString());
    // Set last, since clear() and addItems() can move the current index.
    view_.setCurrentIndex(chosen);
  }

  void AddValueColumn(const Control& control) {
    // The cast holds because QComboBox starts with a QStandardItemModel and no other is set here.
    auto& model = *static_cast<QStandardItemModel*>(view_.model());
    for (int row = 0; const Choice& choice : control.choices) {
      model.setItem(row++, 1, new QStandardItem(ToQt(choice.value)));
    }
    model.setHorizontalHeaderLabels(QStringList(2, ToQt(control.choice_header)));
    columns_->setRootIsDecorated(false);
    columns_->setAllColumnsShowFocus(true);
    // A stretched last section would fill the view, and header()->length() would no longer be the
    // width of the contents.
    columns_->header()->setStretchLastSection(false);
    columns_->header()->resizeSections(QHeaderView::ResizeToContents);
    columns_->setMinimumWidth(columns_->header()->length() + kEntryFrame);
  }

  QStringList items_;
  QTreeView* columns_ = nullptr;
};

class CalendarPeer : public PeerOf<QCalendarWidget> {
 public:
  CalendarPeer(Dialog& dialog, Control& control) : PeerOf(dialog, control) {
    view_.setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // Qt would show typed digits as a date of its own, which Aceptar does not take.
    view_.setDateEditEnabled(false);
    view_.setDateRange(kFirstDate, QDate(9999, 12, 31));
    connect(&view_, &QCalendarWidget::selectionChanged, this, [this] {
      const QDate date = view_.selectedDate();
      Post(Input::Kind::Choose, DayOf(date.year(), date.month(), date.day()));
    });
    // Enter or a double click on a day counts as Enter in the dialog.
    connect(&view_, &QCalendarWidget::activated, this,
            [this] { dialog_.Post({.kind = Input::Kind::Key, .key = Key::Enter}); });
  }

 private:
  void RenderValue(const Control& control) override {
    // The field is a day number. Only its distance from 1 January 1801 is used: 31 more than
    // DayOf(1801, 1, 1) shows 1 February 1801.
    const QDate date = kFirstDate.addDays(static_cast<DayNumber>(control.field->AsNumber()) - DayOf(1801, 1, 1));
    if (date != view_.selectedDate()) view_.setSelectedDate(date);
  }

  static inline const QDate kFirstDate{1801, 1, 1};
};

class ButtonPeer : public PeerOf<QPushButton> {
 public:
  ButtonPeer(Dialog& dialog, Control& control)
      : PeerOf(dialog, control), answers_(control.parent->role == Role::Answers) {
    view_.setIcon(IconOf(control.icon));
    view_.setFocusPolicy(Qt::TabFocus);
    view_.setAutoDefault(false);
    view_.setDefault(control.role == Role::Default);
    view_.setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    if (control.role == Role::Lookup) view_.setFixedWidth(TextWidth(view_, 1) + 16);
    connect(&view_, &QPushButton::clicked, this, [this] { Post(Input::Kind::Press); });
  }

  bool TakeKey(QKeyEvent& event, Key /*known*/) override {
    // Space is tested before typing, so it presses the button and is not read as an answer.
    if (event.key() == Qt::Key_Space) {
      Post(Input::Kind::Press);
    } else if (const int step = ArrowStep(event)) {
      dialog_.Post({.kind = Input::Kind::Key, .key = step > 0 ? Key::Tab : Key::BackTab});
    } else if (IsTyping(event) && answers_) {
      Post(Input::Kind::Mnemonic, 0, event.text());
    } else {
      return false;
    }
    return true;
  }

 private:
  void RenderValue(const Control& control) override { view_.setText(ToQt(control.text)); }

  // In a message a bare letter answers; elsewhere, typing that strays onto a button must not press another.
  bool answers_;
};

// It leaves the arrow keys to its window, which knows how the commands lie.
class CommandPeer : public PeerOf<CommandButton> {
 public:
  CommandPeer(Dialog& dialog, Control& control)
      : PeerOf(dialog, control, new CommandButton(ToQt(control.text), ToQt(control.tip))) {
    // The tip is already on show as the button's description.
    view_.setToolTip({});
    connect(&view_, &QPushButton::clicked, this, [this] { Post(Input::Kind::Press); });
  }

  // CommandButton paints its own highlight, so there is nothing to ring.
  QWidget* Ringed() const override { return nullptr; }

  bool TakeKey(QKeyEvent& event, Key /*known*/) override {
    if (event.key() == Qt::Key_Space) Post(Input::Kind::Press);
    if (event.key() == Qt::Key_Left) dialog_.Post({.kind = Input::Kind::Key, .key = Key::Left});
    if (event.key() == Qt::Key_Right) dialog_.Post({.kind = Input::Kind::Key, .key = Key::Right});
    return false;
  }
};

}  // namespace

std::unique_ptr<Peer> MakePeer(Dialog& dialog, Control& control) {
  switch (control.kind) {
    case Kind::Label:
    case Kind::Symbol:
      return std::make_unique<LabelPeer>(dialog, control);
    case Kind::Display:
      return std::make_unique<DisplayPeer>(dialog, control);
    case Kind::Progress:
      return std::make_unique<ProgressPeer>(dialog, control);
    case Kind::Entry: {
      // Passing the line as both widget and line is what marks a plain entry in LinePeer.
      auto* line = new QLineEdit;
      return std::make_unique<LinePeer>(dialog, control, line, *line);
    }
    case Kind::Spin:
      return std::make_unique<SpinPeer>(dialog, control);
    case Kind::Memo:
      return std::make_unique<MemoPeer>(dialog, control);
    case Kind::Check:
      return std::make_unique<CheckPeer>(dialog, control);
    case Kind::Radios:
      return std::make_unique<RadiosPeer>(dialog, control);
    case Kind::Drop:
      return std::make_unique<DropPeer>(dialog, control);
    case Kind::Calendar:
      return std::make_unique<CalendarPeer>(dialog, control);
    case Kind::Button:
      if (control.role == Role::Command) return std::make_unique<CommandPeer>(dialog, control);
      return std::make_unique<ButtonPeer>(dialog, control);
    case Kind::List:
      return MakeListPeer(dialog, control);
    default:
      return MakeContainerPeer(dialog, control);
  }
}

}  // namespace pravu::qt
