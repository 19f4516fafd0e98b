/*
 * Runs a window as a procedure: the constructor takes the request from GLOBALREQUEST, Run goes
 * through Init, the event loop and Kill, and the response ends in GLOBALRESPONSE. Events and
 * button routines pass through Try, which turns a DatabaseError into a report and lets the window
 * live on. TakePressed also fills the browses' buffers before a button's routine and brings the
 * lists up to date after it.
 */
#include "vanto/window_manager.h"

#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "storage/database.h"
#include "windows/dialogs.h"

namespace pravu {

// Taking the request resets the global, so a procedure constructed later does not inherit it.
WindowManager::WindowManager(std::string name)
    : name_(std::move(name)), request_(std::exchange(GLOBALREQUEST, Request::None)) {
  GLOBALRESPONSE = Response::None;
}

namespace {

// Whichever procedure waits, the window in front says so.
void TellLockWaits(std::optional<std::chrono::milliseconds> waited) {
  if (!waited) return TellWaiting(std::nullopt);
  TellWaiting("Esperando a que otro usuario libere los datos… " +
              std::to_string(std::chrono::duration_cast<std::chrono::seconds>(*waited).count()) + " s");
}

}  // namespace

Response WindowManager::Run() {
  static std::once_flag telling;
  std::call_once(telling, [] { storage::OnLockWait(TellLockWaits); });
  const ErrorContext context(name_);
  // Stays Refused if Init throws a database error, so the loop is skipped; Kill runs either way.
  Level level = Level::Refused;
  Try([&] { level = Init(); });
  if (level == Level::Continue) {
    for (const auto& browse : browses_) browse->Open();
    Ask();
  }
  Try([this] { Kill(); });
  // Written last, because procedures called meanwhile leave their own responses in the global.
  return GLOBALRESPONSE = response_;
}

Response WindowManager::Run(const Callee& procedure, Request request) {
  return request_ == Request::View ? Response::Cancelled : Call(procedure, request);
}

void WindowManager::Complete() {
  response_ = Response::Completed;
  Close();
}

// Not kept in the module: a library whose thread-local objects await destruction cannot be unloaded.
Image& WindowManager::History() const {
  thread_local std::map<std::string, Image> rows;
  return rows[name_];
}

Browse& WindowManager::AddBrowse(Table& table, const ControlRef& list) {
  // The list owns each browse through a pointer, so the reference stays valid as more are added.
  return *browses_.emplace_back(std::make_unique<Browse>(*this, table, Find(list)));
}

// Only DatabaseError is caught; other exceptions pass on to the caller.
bool WindowManager::Try(const std::function<void()>& work, std::string_view context) {
  try {
    work();
    return true;
  } catch (const DatabaseError& error) {
    Errors().Report(error, context);
    return false;
  }
}

void WindowManager::TakeEvent(const Input& input) {
  Try([&] { Window::TakeEvent(input); });
}

void WindowManager::TakePressed(Control& button) {
  // Cleared first, so that only a KeepRows from this press counts.
  keeps_rows_ = false;
  Try([&] {
    for (const auto& browse : browses_) browse->UpdateBuffer();
    Window::TakePressed(button);
  });
  if (IsClosed()) return;
  // A routine that fails before calling KeepRows leads to a reload.
  if (std::exchange(keeps_rows_, false)) {
    for (const auto& browse : browses_) browse->UpdateBuffer();
    return;
  }
  for (const auto& browse : browses_) {
    if (!browse->HasParent()) browse->Reload();
  }
}

}  // namespace pravu
