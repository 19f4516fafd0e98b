#include "windows/qt/dialog.h"

#include <QApplication>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStatusBar>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "runtime/text.h"
#include "windows/qt/look.h"

namespace pravu {
namespace qt {
namespace {

// What a 1366×768 screen leaves beside a window's frame and a task bar.
constexpr QSize kLargestWindow(1340, 690);
constexpr QColor kNoticeColour(0xC0, 0x1C, 0x28);

struct KeyBinding {
  QKeyCombination keys;
  Key key;
};

constexpr auto kKeys = std::to_array<KeyBinding>({
    {Qt::Key_Tab, Key::Tab},
    {Qt::Key_Backtab, Key::BackTab},
    {Qt::SHIFT | Qt::Key_Tab, Key::BackTab},
    {Qt::SHIFT | Qt::Key_Backtab, Key::BackTab},
    {Qt::CTRL | Qt::Key_Tab, Key::NextSheet},
    {Qt::CTRL | Qt::Key_PageDown, Key::NextSheet},
    {Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, Key::PreviousSheet},
    {Qt::CTRL | Qt::Key_PageUp, Key::PreviousSheet},
    {Qt::Key_Return, Key::Enter},
    {Qt::Key_Enter, Key::Enter},
    {Qt::CTRL | Qt::Key_Return, Key::CtrlEnter},
    {Qt::CTRL | Qt::Key_Enter, Key::CtrlEnter},
    {Qt::Key_Escape, Key::Escape},
    {Qt::Key_Up, Key::Up},
    {Qt::Key_Down, Key::Down},
    {Qt::Key_PageUp, Key::PageUp},
    {Qt::Key_PageDown, Key::PageDown},
    {Qt::Key_Home, Key::Home},
    {Qt::CTRL | Qt::Key_Home, Key::Home},
    {Qt::Key_End, Key::End},
    {Qt::CTRL | Qt::Key_End, Key::End},
    {Qt::Key_Insert, Key::Insert},
    {Qt::Key_Delete, Key::Delete},
    {Qt::ALT | Qt::Key_F11, Key::AltF11},
    {Qt::ALT | Qt::Key_F12, Key::AltF12},
    {Qt::CTRL | Qt::Key_H, Key::CtrlH},
    // Each history key under the names that English, Spanish and Latin American keyboards give it.
    {Qt::CTRL | Qt::Key_Apostrophe, Key::CtrlQuote},
    {Qt::CTRL | Qt::Key_Dead_Acute, Key::CtrlQuote},
    {Qt::CTRL | Qt::Key_BraceLeft, Key::CtrlQuote},
    {Qt::CTRL | Qt::Key_QuoteLeft, Key::CtrlGrave},
    {Qt::CTRL | Qt::Key_Ntilde, Key::CtrlGrave},
});

Key KeyOf(const QKeyEvent& event) {
  const QKeyCombination pressed(event.modifiers() & ~Qt::KeypadModifier, static_cast<Qt::Key>(event.key()));
  const auto* binding = std::ranges::find(kKeys, pressed, &KeyBinding::keys);
  return binding == kKeys.end() ? Key::None : binding->key;
}

bool IsMnemonic(const QKeyEvent& event) {
  return event.modifiers() == Qt::AltModifier && event.key() < 0x100 && QChar(event.key()).isLetterOrNumber();
}

// Of a series of these, only the last matters.
bool Supersedes(const Input& later, const Input& earlier) {
  return later.kind == earlier.kind && later.control == earlier.control &&
         (later.kind == Input::Kind::Seek || later.kind == Input::Kind::Resize);
}

}  // namespace

Dialog::Dialog(Scene& scene, std::shared_ptr<Desk> desk) : QDialog(desk->Top()), desk_(std::move(desk)) {
  if (Grows(scene.root)) setWindowFlag(Qt::WindowMaximizeButtonHint);
  setAttribute(Qt::WA_KeyboardFocusChange);  // or the style would not show which button or box has the focus
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins({});
  layout->setSpacing(0);

  QWidget& content = Add(scene.root).Widget();
  content.layout()->setContentsMargins(12, 12, 12, scene.has_status_bar ? 6 : 12);
  layout->addWidget(&content, 1);
  if (scene.has_status_bar) layout->addWidget(BuildStatusBar());
}

QWidget* Dialog::BuildStatusBar() {
  auto* bar = new QStatusBar(this);
  bar->setSizeGripEnabled(false);
  bar->setContentsMargins(8, 0, 8, 2);
  status_ = PlainLabel(bar);
  status_->setObjectName("?Status");
  status_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  action_ = PlainLabel(bar);
  action_->setObjectName("?Action");
  bar->addWidget(status_, 1);
  bar->addPermanentWidget(action_);
  return bar;
}

Peer& Dialog::Add(Control& control) {
  std::unique_ptr<Peer> peer = MakePeer(*this, control);
  return *peers_.emplace_back(std::move(peer));
}

void Dialog::Render(const Scene& scene) {
  const QScopedValueRollback rendering(rendering_, true);
  before_waiting_.reset();
  setWindowTitle(ToQt(scene.title));
  Peer* const left = focus_;
  for (const auto& peer : peers_) {
    peer->Render();
    if (peer->Shows(scene.focus)) focus_ = peer.get();
  }
  if (left && left != focus_) left->LoseFocus();
  if (focus_) focus_->TakeFocus(std::exchange(focus_moves_, scene.focus_moves) != scene.focus_moves);
  ring_->setWidget(focus_ ? focus_->Ringed() : nullptr);
  if (status_) RenderStatus(scene);
}

void Dialog::RenderStatus(const Scene& scene) {
  std::string text = scene.notice;
  if (text.empty() && scene.focus) text = scene.focus->status.empty() ? scene.focus->tip : scene.focus->status;
  status_->setText(ToQt(Replace(Replace(text, "\n\n", "\n"), "\n", " · ")));

  QPalette colours = palette();
  colours.setColor(QPalette::WindowText, scene.notice.empty() ? colours.color(QPalette::Dark).darker() : kNoticeColour);
  if (status_->palette() != colours) status_->setPalette(colours);
  action_->setText(ToQt(scene.action));
}

void Dialog::TellWaiting(const std::optional<QString>& text) {
  if (!status_) return;
  if (!text) {
    if (!before_waiting_) return;
    status_->setText(before_waiting_->first);
    status_->setPalette(before_waiting_->second);
    before_waiting_.reset();
  } else {
    if (!before_waiting_) before_waiting_.emplace(status_->text(), status_->palette());
    status_->setText(*text);
    QPalette colours = status_->palette();
    colours.setColor(QPalette::WindowText, kNoticeColour);
    status_->setPalette(colours);
  }
  status_->repaint();
}

void Dialog::Open() {
  constexpr int kTitleDecoration = 150;
  const int title = fontMetrics().horizontalAdvance(windowTitle()) + kTitleDecoration;
  const int status = status_ ? TextWidth(*this, 50) : 0;
  resize(sizeHint().expandedTo({std::max(title, status), 0}).boundedTo(kLargestWindow));
  fitted_height_ = height();
  if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  show();
  activateWindow();
}

// As controls come and go the window keeps to their height, unless the user has made it taller.
void Dialog::FollowContent() {
  const int wanted = std::min(sizeHint().height(), kLargestWindow.height());
  const int before = std::exchange(fitted_height_, wanted);
  if (wanted != before && height() <= std::max(wanted, before) && !isMaximized()) resize(width(), wanted);
}

bool Dialog::event(QEvent* event) {
  if (event->type() == QEvent::LayoutRequest && isVisible()) FollowContent();
  return QDialog::event(event);
}

void Dialog::TakeKey(QKeyEvent& key) {
  if (IsMnemonic(key)) return Post({.kind = Input::Kind::Mnemonic, .text = QString(QChar(key.key())).toStdString()});
  const Key known = KeyOf(key);
  if (focus_ && focus_->TakeKey(key, known)) return;
  if (known != Key::None) Post({.kind = Input::Kind::Key, .key = known});
}

void Dialog::Post(Input input) {
  // A list's size is a fact, whoever caused it; anything else counts only when the user did it in the topmost window.
  if (input.kind != Input::Kind::Resize && (rendering_ || desk_->Top() != this)) return;
  if (!inputs_.empty() && Supersedes(input, inputs_.back())) inputs_.pop_back();
  inputs_.push_back(std::move(input));
  desk_->Poll();
}

std::optional<Input> Dialog::TakeInput() {
  if (inputs_.empty()) return std::nullopt;
  Input input = std::move(inputs_.front());
  inputs_.pop_front();
  return input;
}

void Dialog::DiscardInput() {
  std::erase_if(inputs_, [](const Input& input) { return input.kind != Input::Kind::Resize; });
}

void Dialog::closeEvent(QCloseEvent* event) {
  event->ignore();
  Post({.kind = Input::Kind::Close});
}

}  // namespace qt

Screen::Screen(Scene& scene) : scene_(scene) {
  qt::OnGuiThread([this, desk = qt::Desk::Mine()] {
    dialog_ = new qt::Dialog(scene_, desk);
    desk->Push(*dialog_);
    dialog_->Render(scene_);
    dialog_->Open();
  });
}

Screen::~Screen() {
  qt::OnGuiThread([this] {
    dialog_->OwnDesk().Pop(*dialog_);
    qt::Desktop::Instance()->Retire(*dialog_);
  });
}

Input Screen::NextInput() {
  std::optional<Input> input;
  qt::Desk::Mine()->WaitUntil(
      [this] {
        if (!dialog_->HasInput()) dialog_->Render(scene_);
      },
      [&] { return (input = dialog_->TakeInput()).has_value(); });
  return std::move(*input);
}

void TellWaiting(std::optional<std::string_view> text) {
  const std::optional<QString> shown = text ? std::optional(qt::ToQt(*text)) : std::nullopt;
  // The pointer shows it too, over every window, for as long as this thread waits.
  thread_local bool waiting = false;
  qt::OnGuiThread([&, busy = &waiting, desk = qt::Desk::Mine()] {
    if (shown.has_value() != *busy) {
      *busy = shown.has_value();
      if (*busy) {
        QApplication::setOverrideCursor(Qt::BusyCursor);
      } else {
        QApplication::restoreOverrideCursor();
      }
    }
    if (auto* dialog = dynamic_cast<qt::Dialog*>(desk->Top())) dialog->TellWaiting(shown);
  });
}

void Screen::DiscardInput() {
  qt::OnGuiThread([this] { dialog_->DiscardInput(); });
}

void Screen::Redraw() {
  qt::OnGuiThread([this] {
    dialog_->Render(scene_);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    dialog_->repaint();
  });
}

}  // namespace pravu
