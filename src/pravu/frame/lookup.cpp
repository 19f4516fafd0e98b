/*
 * Ties a code entry and its button to a source that can find a row by code or let the user select
 * one. Typed codes come in through Check and button presses through TakeButton; both end in Pick
 * when a selection is needed. The source is asked for anew on each event, so it can follow other
 * fields of the window.
 */
#include "frame/lookup.h"

namespace pravu {

bool MayPickInto(const WindowManager& window, const Control& entry) {
  const bool kept_from_user = entry.read_only || entry.disabled_by_rule || entry.hidden_by_rule;
  return !kept_from_user && window.CurrentRequest() != Request::Delete;
}

CodeLookup::CodeLookup(WindowManager& window, Control& entry, Control& button, SourceChoice source)
    : window_(window), entry_(entry), button_(button), source_(std::move(source)) {
  window.OnCheck(entry, [this] { return Check(); });
  // The flag is read at the press, because PicksOnFocus is called after construction. Without the
  // test, a button that acts on focus would act again when pressed.
  window.OnAccepted(button, [this] {
    if (!picks_on_focus_) TakeButton();
  });
}

CodeLookup& CodeLookup::OnFound(std::function<void()> routine) {
  on_found_ = std::move(routine);
  return *this;
}

CodeLookup& CodeLookup::OnPickedByButton(std::function<void()> routine) {
  on_picked_by_button_ = std::move(routine);
  return *this;
}

CodeLookup& CodeLookup::Then(std::function<void()> routine) {
  then_ = std::move(routine);
  return *this;
}

CodeLookup& CodeLookup::OnlyWhenEdited() {
  only_when_edited_ = true;
  return *this;
}

CodeLookup& CodeLookup::PicksOnFocus() {
  picks_on_focus_ = true;
  window_.OnSelected(button_, [this] { TakeButton(); });
  return *this;
}

Level CodeLookup::Check() {
  // A blank entry goes on even when unedited, so that a required one is still demanded. An
  // unedited code leaves here, before on_found_ and then_.
  if (only_when_edited_ && !window_.IsEdited(entry_) && !entry_.field->IsBlank()) return Level::Continue;
  // A source that took it would find another code, or none.
  if (entry_.field->IsMisfit()) {
    window_.Notify(MisfitRefusal(*entry_.field, &window_));
    return Level::Stop;
  }
  // A blank optional code never asks for the source, yet still reaches then_.
  const bool wanted = !entry_.field->IsBlank() || entry_.required;
  if (const std::optional<Source> source = wanted ? source_() : std::nullopt) {
    source->prime(entry_.field->AsText());
    // The selection opens only when the fetch misses. Once Pick succeeds, the entry holds the
    // picked code and the check goes on as if it had been found.
    if (!source->fetch() && !Pick(*source)) {
      // Blank can only mean required here, since a blank optional code has no source.
      entry_.field->IsBlank() ? window_.Demand(entry_) : window_.Notify("Ese código no existe.");
      return Level::Stop;
    }
    on_found_();
  }
  then_();
  return Level::Continue;
}

void CodeLookup::Describe() const {
  if (entry_.field->IsBlank() || entry_.field->IsMisfit()) return;
  if (const std::optional<Source> source = source_()) {
    source->prime(entry_.field->AsText());
    source->fetch();
  }
}

void CodeLookup::TakeButton() {
  if (!MayPickInto(window_, entry_)) return;
  if (const std::optional<Source> source = source_()) {
    if (Pick(*source)) {
      window_.MarkChecked(entry_);
      on_found_();
      on_picked_by_button_();
    } else if (window_.IsEdited(entry_)) {
      window_.Focus(entry_);
    }
  }
  then_();
}

bool CodeLookup::Pick(const Source& source) {
  const std::string typed = entry_.field->AsText();
  source.prime(typed);
  // A direct source is called as it is. The others go through the window's Run, which in a
  // Procedure turns Select into View for a user without rights.
  const Response response =
      source.direct ? Call(source.select, Request::Select) : window_.Run(source.select, Request::Select);
  if (response == Response::Completed) {
    entry_.field->Set(source.picked());
    return true;
  }
  // What the window shows beside the code must be that code's again, not the last row that the user looked at.
  source.prime(typed);
  source.fetch();
  return false;
}

}  // namespace pravu
