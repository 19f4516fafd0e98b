/*
 * Ties one control of a scene to the Qt widget that shows it. The constructor sets what stays
 * fixed, such as names and the tip, and Render copies over what can change. What the user does
 * travels the other way, through Post, as an Input that names the control. A watched click only
 * asks for the focus in this way.
 */
#include "windows/qt/peer.h"

#include <QCoreApplication>
#include <algorithm>

#include "runtime/text.h"
#include "windows/qt/dialog.h"
#include "windows/qt/look.h"

namespace pravu::qt {
namespace {

using Kind = Control::Kind;

std::string AccessibleName(const Control& control) {
  // A lookup button is named after its entry, so beside an entry with the prompt "&Cliente" it is
  // read out as "Buscar Cliente".
  if (control.entry) return "Buscar " + AccessibleName(*control.entry);
  for (const std::string* text : {&control.prompt, &control.text, &control.tip}) {
    if (!text->empty()) return Replace(*text, "&", "");
  }
  return control.field ? control.field->Name() : std::string();
}

// A row with nothing left to show gives up its line.
bool TakesRoom(const Control& control) {
  if (control.kind == Kind::Row) {
    // A stretch alone does not keep a row, but a child's prompt does, even where the child itself
    // takes no room.
    return !control.hidden && std::ranges::any_of(control.children, [](const Control& child) {
      return child.kind != Kind::Stretch && (TakesRoom(child) || (!child.prompt.empty() && !child.hidden));
    });
  }
  return !control.IsHiddenItself();
}

// The keys that move the cursor or edit belong to the widget; the others are the window's.
bool IsForWidget(Key key) {
  return key == Key::None || MovesByRows(key) || MovesToAnEnd(key) || key == Key::Insert || key == Key::Delete;
}

}  // namespace

Peer::Peer(Dialog& dialog, Control& control, QWidget* widget) : dialog_(dialog), control_(control), widget_(widget) {
  widget->setParent(&dialog);
  widget->setObjectName(ToQt(control.name));
  widget->setAccessibleName(ToQt(AccessibleName(control)));
  widget->setToolTip(ToQt(control.tip));
  if (control.role == Control::Role::Heading) {
    QFont bold = widget->font();
    bold.setBold(true);
    widget->setFont(bold);
  }
  if (!control.prompt.empty()) {
    prompt_ = PlainLabel(&dialog);
    prompt_->setObjectName(ToQt(control.name + ":Prompt"));
  }
}

void Peer::Render() {
  // The two are equal just when the widget's state is out of date: hidden though it takes room, or
  // not hidden though it takes none. Otherwise setVisible is not called.
  if (control_.kind != Kind::Tab && widget_->isHidden() == TakesRoom(control_)) {
    widget_->setVisible(TakesRoom(control_));
  }
  // Only text has a look of its own for being read-only.
  const bool frozen = control_.read_only && control_.IsChooser();
  widget_->setEnabled(!control_.IsDisabledItself() && !frozen);
  if (prompt_) {
    // The prompt is a widget apart, so the flags of the control and of its parent are both applied
    // to it here.
    const bool shown = !control_.hidden && !control_.parent->hidden;
    prompt_->setText(ToQt(control_.prompt));
    if (prompt_->isHidden() == shown) prompt_->setVisible(shown);
    prompt_->setEnabled(!control_.disabled && !control_.parent->disabled);
  }
  RenderValue(control_);
}

void Peer::TakeFocus(bool /*moved*/) {
  // Qt hands the focus on to a proxy, so a comparison with the widget itself would never find it
  // focused.
  QWidget* target = widget_->focusProxy() ? widget_->focusProxy() : widget_;
  if (dialog_.focusWidget() != target) target->setFocus(Qt::OtherFocusReason);
}

bool Peer::TakeKey(QKeyEvent& event, Key known) {
  if (!IsForWidget(known)) return false;
  // The widget's own answer is ignored: a key that belongs to it does not go on to the window even
  // if it had no use for it.
  QCoreApplication::sendEvent(dialog_.focusWidget() ? dialog_.focusWidget() : widget_, &event);
  return true;
}

void Peer::Post(Input::Kind kind, double number, const QString& text) const {
  dialog_.Post({.kind = kind, .control = &control_, .number = number, .text = text.toStdString()});
}

void Peer::WatchClicks(QWidget& widget, QWidget& surface) {
  widget.setFocusPolicy(Qt::TabFocus);
  surface.installEventFilter(this);
}

bool Peer::eventFilter(QObject* target, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    // The press is noted but not swallowed, so the widget still receives it and can place its
    // cursor.
    clicked_ = true;
    Post(Input::Kind::Focus);
  }
  // The wheel must not change a value that the pointer merely passes over.
  return event->type() == QEvent::Wheel && target == widget_ && dialog_.focusWidget() != widget_;
}

bool Grows(const Control& control) { return control.lines > 0 || std::ranges::any_of(control.children, Grows); }

QLabel* PlainLabel(QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);
  return label;
}

bool IsTyping(const QKeyEvent& event) {
  return !event.text().isEmpty() && event.text().front().isPrint() && !(event.modifiers() & Qt::ControlModifier);
}

}  // namespace pravu::qt
