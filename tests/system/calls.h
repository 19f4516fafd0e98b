#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "support/window_test.h"

namespace pravu {

// How a host calls one of the exported procedures.
struct ProcedureCall {
  enum class Kind {
    Browse,
    Form,
    SingleRowForm,
    Process,  // a window in which admission is the right to write
    Windowless,
  };

  // The requests that make sense, given whether the caller has the subject's row in hand.
  std::vector<Request> Requests(bool has_row) const;

  std::string name;
  Kind kind;
  // The table whose row the caller leaves in its buffer, if any.
  std::string subject;
  Arguments arguments;
};

const std::vector<ProcedureCall>& ProcedureCalls();

// Leaves in the buffers what the caller would: one row of the subject, which `choice` picks among those there are, and
// its parents. False when there is no such row.
bool PrepareBuffers(const ProcedureCall& call, std::size_t choice = 0);

// The text of the message on top; blank when that is any other window.
std::string MessageText(const User& user);
// Whether the window on top is a stop prompt, or tells of a failure that a lone user's own data cannot cause.
bool ShowsFailure(const User& user);

}  // namespace pravu
