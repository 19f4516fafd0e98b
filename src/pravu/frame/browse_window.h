#pragma once

#include <string>

#include "frame/procedure.h"

namespace pravu {

// The frame of a window with one or more browses: their buttons, keys and menus follow the user's rights.
class BrowseWindow : public Procedure {
 protected:
  using Procedure::Procedure;

  // Controls that write many rows without a form. They are disabled in a browse opened for view, and for a user who may
  // not add, change or delete.
  void MassWrites(ControlRefs controls) { mass_writes_ = std::move(controls); }

  // Limits the list to what the self-service rules let the user see of its table. For Ready.
  static void FilterSelfService(Browse& list, std::string_view table);
  // The name of that filter in the list.
  static constexpr const char* kSelfServiceFilter = "self-service";

 private:
  void ApplyRules() final;
  void RestrictAction(Request request, bool granted);

  ControlRefs mass_writes_;
};

// For Browse::Filter, under BrowseWindow::kSelfServiceFilter: hides the rows whose `code`, a column of the list's
// table, the self-service rules deny in that slot of QRA.SELFSV. The rules count from each reading of the list on.
std::string SelfServiceRows(const Field& slot, const Field& code);

}  // namespace pravu
