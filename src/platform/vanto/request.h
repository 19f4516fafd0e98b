#pragma once

#include <functional>

namespace pravu {

enum class Request { None = 0, Insert = 1, Change = 2, Delete = 3, Select = 4, View = 6 };
enum class Response { None = 0, Completed = 1, Cancelled = 2 };

// How one procedure asks and another answers; a row that was chosen or written stays in its table's buffer.
extern thread_local Request GLOBALREQUEST;
extern thread_local Response GLOBALRESPONSE;

using Callee = std::function<void()>;

inline Response Call(const Callee& procedure, Request request = Request::None) {
  GLOBALREQUEST = request;
  procedure();
  return GLOBALRESPONSE;
}

}  // namespace pravu
