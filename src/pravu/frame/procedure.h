#pragma once

#include <functional>
#include <list>
#include <string>
#include <string_view>
#include <vector>

#include "frame/lookup.h"
#include "quira/dialogs.h"
#include "vanto/globals.h"
#include "vanto/window_manager.h"
#include "windows/dialogs.h"

namespace pravu {

// What the gate granted on one procedure.
struct Rights {
  bool add = false;
  bool change = false;
  bool remove = false;
  bool view_only = false;

  bool MayWrite() const { return add || change || remove; }
  bool HasAny() const { return MayWrite() || view_only; }
};

// The frame of every window of the module: the rights gate, the control rules, Alt+F11 and Alt+F12, and lookups.
// A window declares itself in its constructor, which must not touch the database: the gate comes after it.
//
//   gate → Prepare → Opened → rules → Ready → Settled → lists are read → the user works → Closed
class Procedure : public WindowManager {
 public:
  using WindowManager::Run;
  // A user without any of the four rights only gets to view.
  Response Run(const Callee& procedure, Request request) override;
  ErrorClass& Errors() override;

 protected:
  // The name keys the rights, the rules, the help document and the error context: "PVU:BrwCPT".
  explicit Procedure(std::string name);

  // The controls that the control rules cover, as the security editor lists them.
  void ControlRules(ControlRefs controls) { secured_controls_ = std::move(controls); }
  CodeLookup& Lookup(const ControlRef& entry, const ControlRef& button, Source source);
  CodeLookup& Lookup(const ControlRef& entry, const ControlRef& button, SourceChoice source);

  const Rights& UserRights() const { return rights_; }
  // The code in each lookup's entry, in the order of the lookups.
  std::vector<std::string> LookupCodes() const;
  // Reads again the rows of the lookups whose codes differ from `before`, so that what the window shows beside them
  // follows.
  void DescribeLookups(const std::vector<std::string>& before) const;

  // The window's own opening steps. What the rules then hide or disable, nothing can show or enable again.
  virtual void Opened() {}
  // Steps that must come after the rules.
  virtual void Ready() {}
  // Runs whenever the gate admitted the user, however the window ended.
  virtual void Closed() {}

  // For the browse and form frames.
  virtual Level Prepare() { return Level::Continue; }
  // The window stands as opened, and the user has done nothing yet.
  virtual void Settled() {}
  virtual void ApplyRules();
  virtual std::vector<SecuredField> SecuredFields() const { return {}; }
  void Kill() override;

 private:
  Level Init() final;
  void DefineSecurity();

  ControlRefs secured_controls_;
  std::list<CodeLookup> lookups_;
  Rights rights_;
  bool admitted_ = false;
};

// Whether the signed-on user may run the procedure.
bool Admits(std::string_view procedure);

// What a stop prompt's details add to the engine's words.
enum class StopDetail { None, DriverCode, Statement, StatementAndClipboard };

// The stop prompt: the failure, then `step` (such as " TRC "). The engine's words stay behind "Detalles".
void StopFor(const DatabaseError& error, std::string_view step, StopDetail detail = StopDetail::None);

// Runs statements, with the stop prompt when one fails; the answer is then false if the user goes on.
bool TryOrStop(std::string_view step, const std::function<void()>& work, StopDetail detail = StopDetail::None);
// The same, but a row that another user changed or deleted meanwhile is an everyday refusal: that failure goes on to
// the window, which tells it as such.
bool TryOrStopUnlessChanged(std::string_view step, const std::function<void()>& work);

// A failure inside a transaction, whose stop prompt has to wait until that is rolled back.
class FailedStep : public DatabaseError {
 public:
  FailedStep(const DatabaseError& error, std::string_view step, StopDetail detail)
      : DatabaseError(error), step_(step), detail_(detail) {}

  void Stop() const { StopFor(*this, step_, detail_); }

 private:
  std::string step_;
  StopDetail detail_;
};

// Runs statements, and throws their failure as a FailedStep. Of nested steps, the innermost names it.
void RunStep(std::string_view step, const std::function<void()>& work, StopDetail detail = StopDetail::None);

// Adds the buffer as a new row under the number that `field` holds, or else under the next that `next` gives, where
// another row took it meanwhile. Any other duplicate fails as such.
void InsertNumbered(Table& table, Field& field, const std::function<std::string()>& next);

}  // namespace pravu
