#pragma once

#include <QDialog>
#include <QFocusFrame>
#include <QLabel>
#include <deque>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "windows/qt/desk.h"
#include "windows/qt/peer.h"
#include "windows/screen.h"

namespace pravu::qt {

// The widgets of one scene. It reads the scene only while the scene's thread is waiting for it to do so.
class Dialog : public QDialog {
 public:
  Dialog(Scene& scene, std::shared_ptr<Desk> desk);

  Desk& OwnDesk() const { return *desk_; }

  // Builds the control's peer.
  Peer& Add(Control& control);
  void Render(const Scene& scene);
  // Sizes the window to its content and shows it.
  void Open();

  // As pravu::TellWaiting.
  void TellWaiting(const std::optional<QString>& text);

  void TakeKey(QKeyEvent& key);
  void Post(Input input);
  bool HasInput() const { return !inputs_.empty(); }
  std::optional<Input> TakeInput();
  void DiscardInput();

 private:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* /*event*/) override {}
  bool focusNextPrevChild(bool /*next*/) override { return false; }

  QWidget* BuildStatusBar();
  void RenderStatus(const Scene& scene);
  void FollowContent();

  std::shared_ptr<Desk> desk_;
  std::vector<std::unique_ptr<Peer>> peers_;
  std::deque<Input> inputs_;
  QLabel* status_ = nullptr;
  QLabel* action_ = nullptr;
  // What the status bar showed before it told of a wait.
  std::optional<std::pair<QString, QPalette>> before_waiting_;
  QFocusFrame* ring_ = new QFocusFrame(this);
  Peer* focus_ = nullptr;
  int fitted_height_ = 0;
  int focus_moves_ = -1;
  bool rendering_ = false;
};

}  // namespace pravu::qt
