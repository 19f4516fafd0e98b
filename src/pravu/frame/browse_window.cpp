#include "frame/browse_window.h"

#include "nifta/nifta.h"

namespace pravu {

void BrowseWindow::ApplyRules() {
  Procedure::ApplyRules();
  // A list window saves none of its entries.
  for (Control* control : AllControls()) control->keeps_to_picture |= control->kind == Control::Kind::Entry;
  const Rights& rights = UserRights();
  RestrictAction(Request::Insert, rights.add);
  RestrictAction(Request::Change, rights.change);
  RestrictAction(Request::Delete, rights.remove);
  for (const ControlRef& control : mass_writes_) {
    Find(control).disabled_by_rule |= CurrentRequest() == Request::View || !rights.MayWrite();
  }
}

// A button hidden in one list switches its action off in all of them. A user without any right keeps the buttons,
// which then only view.
void BrowseWindow::RestrictAction(Request request, bool granted) {
  bool hidden = false;
  for (const auto& browse : Browses()) {
    if (Control* button = browse->ButtonFor(request)) {
      button->hidden_by_rule |= UserRights().HasAny() && !granted;
      hidden |= button->hidden_by_rule;
    }
  }
  for (const auto& browse : Browses()) {
    if (Control* button = browse->ButtonFor(request)) {
      button->disabled_by_rule |= hidden;
      if (hidden || !granted) browse->RemovePopup();
    }
  }
}

void BrowseWindow::FilterSelfService(Browse& list, std::string_view table) {
  QRA.SELFSV.Clear();
  QRA.SELFSV.TABLA = table;
  if (!O_VERSELFSV(SelfService::Table)) list.Filter(kSelfServiceFilter, GLO.FILTRO_SELF);
}

// Each slot is named as the class of its codes.
std::string SelfServiceRows(const Field& slot, const Field& code) {
  return SelfServiceCondition(slot.Name(), "A." + code.Name());
}

}  // namespace pravu
