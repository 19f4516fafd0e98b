#pragma once

#include <QKeyEvent>
#include <QLabel>
#include <QObject>
#include <QWidget>
#include <memory>

#include "windows/control.h"
#include "windows/input.h"

namespace pravu::qt {

class Dialog;

// The widget of one control. It reads the control only while it is built and in Render.
class Peer : public QObject {
 public:
  QWidget& Widget() const { return *widget_; }
  // Null for a control without a prompt.
  virtual QLabel* Prompt() const { return prompt_; }
  bool Shows(const Control* control) const { return control == &control_; }

  void Render();
  // `moved`: the focus has just arrived, by any means but a click.
  virtual void TakeFocus(bool moved);
  virtual void LoseFocus() {}
  // What the ring surrounds while the control has the focus; null for one that shows the focus by itself.
  virtual QWidget* Ringed() const { return widget_; }
  // False leaves the key to the window. `known` is what the key means there, if anything.
  virtual bool TakeKey(QKeyEvent& event, Key known);

 protected:
  Peer(Dialog& dialog, Control& control, QWidget* widget);

  virtual void RenderValue(const Control& /*control*/) {}
  void Post(Input::Kind kind, double number = 0, const QString& text = {}) const;
  // A click on `surface` asks the window for the focus; the widget does not take it by itself.
  void WatchClicks(QWidget& widget, QWidget& surface);
  bool eventFilter(QObject* target, QEvent* event) override;
  // Whether the focus arrived by a click, which has already placed the cursor. Asking forgets it.
  bool WasClicked() { return std::exchange(clicked_, false); }

  Dialog& dialog_;

 private:
  Control& control_;
  QWidget* widget_;
  QLabel* prompt_ = nullptr;
  bool clicked_ = false;
};

template <typename WidgetType>
class PeerOf : public Peer {
 protected:
  PeerOf(Dialog& dialog, Control& control, WidgetType* widget = new WidgetType)
      : Peer(dialog, control, widget), view_(*widget) {}

  WidgetType& view_;
};

std::unique_ptr<Peer> MakePeer(Dialog& dialog, Control& control);
std::unique_ptr<Peer> MakeContainerPeer(Dialog& dialog, Control& control);
std::unique_ptr<Peer> MakeListPeer(Dialog& dialog, Control& control);

// Whether the control takes a share of a window's spare height: a list or a memo, or whatever holds one.
bool Grows(const Control& control);
// Never takes its text for markup.
QLabel* PlainLabel(QWidget* parent = nullptr);
bool IsTyping(const QKeyEvent& event);

}  // namespace pravu::qt
