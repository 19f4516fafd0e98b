#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "vanto/browse.h"
#include "vanto/errors.h"
#include "vanto/request.h"
#include "windows/window.h"

namespace pravu {

// A window that is a procedure: it takes a request, keeps its browses current, reports whatever the database throws,
// and leaves a response. A constructor only declares the window; the work starts in Init.
class WindowManager : public Window {
 public:
  explicit WindowManager(std::string name);

  // Init, the event loop unless Init refuses, then Kill. The answer is also left in GLOBALRESPONSE.
  Response Run();
  // Runs an update form or a lookup. A window that was opened for view runs none.
  virtual Response Run(const Callee& procedure, Request request);

  const std::string& Name() const { return name_; }
  Request CurrentRequest() const { return request_; }
  // Closes the window with the response completed.
  void Complete();

  // Parents before their children.
  Browse& AddBrowse(Table& table, const ControlRef& list);

  // False, after telling the user, when the database fails. `context` is a sentence to put before the failure's own.
  bool Try(const std::function<void()>& work, std::string_view context = {});
  virtual ErrorClass& Errors() { return ThreadErrors(); }
  // Says that the button being pressed changed no row, so that the lists need not be read again after it.
  void KeepRows() { keeps_rows_ = true; }

 protected:
  virtual Level Init() { return Level::Continue; }
  virtual void Kill() {}

  void TakeEvent(const Input& input) override;
  // A button's routine finds the highlighted rows in their buffers, and the lists are read again after it unless it
  // changed nothing.
  void TakePressed(Control& button) override;

  void SetRequest(Request request) { request_ = request; }
  // The row that this procedure last saved on this thread; empty when there is none.
  Image& History() const;
  bool IsCompleted() const { return response_ == Response::Completed; }
  const std::vector<std::unique_ptr<Browse>>& Browses() const { return browses_; }

 private:
  std::string name_;
  Request request_;
  Response response_ = Response::Cancelled;
  bool keeps_rows_ = false;
  std::vector<std::unique_ptr<Browse>> browses_;
};

}  // namespace pravu
