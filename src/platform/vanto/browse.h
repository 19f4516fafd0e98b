#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vanto/pager.h"
#include "vanto/related_rows.h"
#include "vanto/request.h"
#include "vanto/table.h"
#include "vanto/view.h"
#include "windows/input.h"
#include "windows/layout.h"

namespace pravu {

class WindowManager;

// For the layout. The three update buttons are "?Insert", "?Change" and "?Delete", each followed by the suffix.
Control SelectButton(std::string name, std::string text = "&Seleccionar");
Controls UpdateButtons(const std::string& suffix = {});

// Feeds a paged list from a table, and keeps the highlighted row in the table's buffer.
class Browse {
 public:
  struct Link {
    Field& field;
    const Field& parent_field;
  };

  Browse(WindowManager& window, Table& table, Control& list);
  Browse(const Browse&) = delete;
  Browse& operator=(const Browse&) = delete;

  // Where the window has a Locator for `locator`, that entry positions the list, and of several orders the one is in
  // force whose entry lies on the current tab. Without one, a character typed in the list steps to the first row that
  // begins with it.
  Browse& SortOrder(const Table::Key& key, Field& locator);
  // A click on a header sorts by its column: ascending, descending, then the list's own order again.
  Browse& SortByHeader();

  // Only the rows with this value, which a row inserted here starts with.
  Browse& Range(Field& field, std::string value);
  // While a value of the range is blank, Insert adds nothing and tells the user `why`.
  Browse& InsertsOnlyWithinRange(std::string why);
  // Only the rows that belong to the row highlighted in `parent`.
  Browse& Under(Browse& parent, std::vector<Link> links);
  // An SQL condition, in which the table may be called "A". It replaces the one set under the same name, and counts
  // from the next reading on. Blank removes it.
  Browse& Filter(const std::string& name, std::string condition);
  // Runs when the list cannot be read, which is empty by then. True takes the place of the usual report.
  Browse& OnFailure(std::function<bool(const DatabaseError&)> routine);
  // With a row in the buffer: whether it may be listed.
  Browse& ValidateRecord(std::function<bool()> routine);
  // With a row in the buffer, before SetQueueRecord: `related` holds its row whose primary key has the values of
  // `key`, as Table::Find would read it, or is cleared where there is none. The lines about to be shown read these rows
  // together, one statement for each related table. Where `applies` answers false, `related` is left as it is. A
  // relation may use the rows of those declared before it.
  Browse& Related(Table& related, std::vector<KeyPart> key, std::function<bool()> applies = {});
  // With a row in the buffer: works out the columns that are not the table's own. It runs again for the highlighted
  // row, so that whatever it fetches belongs to that row.
  Browse& SetQueueRecord(std::function<void()> routine);
  // The highlight moved, or the list was read again.
  Browse& OnNewSelection(std::function<void()> routine);

  // The button shows only when the window was called to select; the list then opens on the value that the caller left
  // in `typed`, or else in the locator's field.
  Browse& Selects(const ControlRef& button, Field* typed = nullptr);
  // Attaches UpdateButtons(suffix), their keys and the popup menu to an update form.
  Browse& Updates(const std::string& suffix, Callee form);
  // Runs each time an update button has had its answer, also in a browse opened for view, which opens no form; such a
  // browse keeps those buttons usable for it.
  Browse& AfterUpdate(std::function<void()> routine);
  // A button that opens the update form for view.
  Browse& Views(const ControlRef& button);
  void RemovePopup() { has_popup_ = false; }
  // The button for Insert, Change, Delete, View or Select; null when there is none. An action is off, for keys and
  // mouse too, while its button cannot be used.
  Control* ButtonFor(Request request) const;

  Control& ListControl() const { return list_; }
  bool IsEmpty() const { return pager_.IsEmpty(); }
  bool HasParent() const { return parent_ != nullptr; }

  // Reads the list again, staying on the highlighted row.
  void Reload();
  // Puts the highlighted row into the buffer.
  void UpdateBuffer();
  // Puts each row of the whole list into the buffers in turn, in the list's order.
  void ForEach(const std::function<void()>& visit);
  // Of the rows that ForEach would visit, before ValidateRecord.
  std::int64_t Count() const { return view_.Count(); }

  // For the window manager: the first reading.
  void Open();

 private:
  struct Order {
    const Table::Key* key;
    Field* locator;
    Control* entry;
  };

  const Order& CurrentOrder() const;
  bool IsSelecting() const;
  bool IsOrphan() const { return parent_ && parent_->IsEmpty(); }
  bool Admits(const View::Row& row);
  void PrimeRange();
  void Configure();

  // Runs `change` on the pager and brings the list, the buffer, the buttons and the child lists up to date.
  void Present(const std::function<void()>& change, bool reload_children = false);
  void Publish();
  void ReadRelated();
  void EnableButtons();
  void FollowParent(bool reload);
  void ShowRow(std::optional<std::int64_t> id);
  void ShowNearest(const Field& field);
  Field& Located(Field& locator) const;

  bool TakeInput(const Input& input);
  bool TakeKey(Key key);
  bool TakeMovement(Key key);
  void TakeTyping(const std::string& text);
  void TakeHeader(int column, bool ascending_only);
  void TakeLocator(Field& field);
  void TakeTab();
  void ShowPopup();
  // The button that a shortcut presses now, if any.
  const Control* ButtonFor(Key key) const;
  std::string KeyHints() const;
  void Attach(Request request, const ControlRef& button);
  void Ask(Request request);
  void Select();
  bool FetchCurrent();

  WindowManager& window_;
  Table& table_;
  Control& list_;
  View view_;
  Pager pager_;

  std::vector<Order> orders_;
  const Order* order_in_force_ = nullptr;
  std::vector<std::pair<Field*, std::string>> range_;
  std::string blank_range_refusal_;
  std::map<std::string, std::string> filters_;
  Browse* parent_ = nullptr;
  std::optional<std::int64_t> parent_row_;
  std::vector<Link> links_;
  std::vector<Browse*> children_;

  std::function<bool(const DatabaseError&)> on_failure_;
  std::function<bool()> validate_record_;
  RelatedRows related_;
  std::function<void()> set_queue_record_;
  std::function<void()> on_new_selection_;

  std::map<Request, Control*> buttons_;
  Callee form_;
  std::function<void()> after_update_;
  Field* typed_ = nullptr;
  std::optional<std::int64_t> written_;  // the row to come back on
  bool has_popup_ = true;
  bool sorts_by_header_ = false;
};

}  // namespace pravu
