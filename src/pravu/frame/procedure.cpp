/*
 * Runs the life of a window: Init checks the rights, lets the derived frame prepare, and then
 * applies the control rules between the window's own opening steps. The gate, the rules and the
 * security editor share the global QRA record, so its fields have to be set before each call that
 * reads them. The functions at the end turn database failures into stop prompts, at once or,
 * through FailedStep, after a rollback.
 */
#include "frame/procedure.h"

#include "frame/module.h"
#include "quira/security.h"
#include "runtime/text.h"
#include "storage/database.h"

namespace pravu {

Procedure::Procedure(std::string name) : WindowManager(std::move(name)) {
  OnKey(Key::AltF11, [this] { O_TRAERTF(Replace(Name(), ":", "_"), QRA.APLICACION.AsText(), "PRAVU", Name()); });
  OnKey(Key::AltF12, [this] { DefineSecurity(); });
}

Response Procedure::Run(const Callee& procedure, Request request) {
  // Until Init has filled rights_ there are none, so a call made earlier gets View too.
  return WindowManager::Run(procedure, rights_.HasAny() ? request : Request::View);
}

ErrorClass& Procedure::Errors() { return pravu_module.GlobalErrors(); }

CodeLookup& Procedure::Lookup(const ControlRef& entry, const ControlRef& button, Source source) {
  return Lookup(entry, button, [source = std::move(source)] { return source; });
}

CodeLookup& Procedure::Lookup(const ControlRef& entry, const ControlRef& button, SourceChoice source) {
  // The list never moves its elements, so the returned reference and the handlers that captured
  // the lookup stay valid as more are added.
  return lookups_.emplace_back(*this, Find(entry), Find(button), std::move(source));
}

std::vector<std::string> Procedure::LookupCodes() const {
  std::vector<std::string> codes;
  for (const CodeLookup& lookup : lookups_) codes.emplace_back(lookup.Code().Bytes());
  return codes;
}

void Procedure::DescribeLookups(const std::vector<std::string>& before) const {
  // With "A", "B" before and "A", "C" now, only the second lookup is read again. Lookups beyond
  // the end of `before` are read too, so an empty list reads them all.
  auto code = before.begin();
  for (const CodeLookup& lookup : lookups_) {
    if (code == before.end() || *code++ != lookup.Code().Bytes()) lookup.Describe();
  }
}

Level Procedure::Init() {
  admitted_ = Admits(Name());
  if (!admitted_) return Level::Refused;
  // Copied before anything else runs, because QRA is shared with other procedures.
  rights_ = {QRA.A_ADI != 0, QRA.A_MOD != 0, QRA.A_BOR != 0, QRA.A_VERONLY != 0};
  if (Prepare() != Level::Continue) return Level::Refused;
  Opened();
  ApplyRules();
  Ready();
  Settled();
  return Level::Continue;
}

void Procedure::Kill() {
  // A window that Prepare refused also gets here, so Closed has to cope with Opened never having
  // run.
  if (admitted_) Closed();
}

void Procedure::ApplyRules() {
  const std::string application = QRA.APLICACION.AsText();
  const bool has_rules = LEERSPR(application, Name());
  for (const ControlRef& secured : secured_controls_) {
    Control& control = Find(secured);
    const ControlRule rule =
        has_rules ? LEERSCC(application, Name(), secured.Name(), QRA.GRUPO.AsText()) : ControlRule::None;
    // The flags are only ever added to, so a rule of None does not lift a restriction already set.
    // DisableOnChange leaves the control enabled on an insert.
    control.hidden_by_rule |= rule == ControlRule::Hide;
    control.disabled_by_rule |=
        rule == ControlRule::Disable || (rule == ControlRule::DisableOnChange && CurrentRequest() == Request::Change);
  }
}

void Procedure::DefineSecurity() {
  const Answer answer = Message("Define Seguridad en PRAVU| para el Procedimiento :| ? " + Name(),
                                "PRAVU VERSION " + QRA.CNFOPCION.AsText(), Icon::Exclamation,
                                {Answer::Yes, Answer::Cancel}, Answer::Cancel);
  if (answer != Answer::Yes) return;
  // PROCESO names this window although the rights checked next are the editor's; Admits would put
  // the editor's name there.
  QRA.PROCESO = Name();
  if (!O_VERIFI(QRA.USUARIO.AsText(), QRA.APLICACION.AsText(), kSecurityEditor)) return;
  std::vector<std::string> controls;
  for (const ControlRef& control : secured_controls_) controls.push_back(control.Name());
  QRA045(controls, SecuredFields());
}

bool Admits(std::string_view procedure) {
  QRA.PROCESO = procedure;
  return O_VERIFI(QRA.USUARIO.AsText(), QRA.APLICACION.AsText(), procedure);
}

void StopFor(const DatabaseError& error, std::string_view step, StopDetail detail) {
  const bool copies = detail == StopDetail::StatementAndClipboard;
  if (copies) SetClipboard(error.statement);
  Stop(error.what() + std::string(step),
       error.Details(detail == StopDetail::DriverCode, detail == StopDetail::Statement || copies));
}

bool TryOrStop(std::string_view step, const std::function<void()>& work, StopDetail detail) {
  try {
    work();
    return true;
  } catch (const DatabaseError& error) {
    StopFor(error, step, detail);
    return false;
  }
}

bool TryOrStopUnlessChanged(std::string_view step, const std::function<void()>& work) {
  try {
    work();
    return true;
  } catch (const DatabaseError& error) {
    // Rethrown before any prompt, so the caller still sees the original failure and its kind.
    if (error.kind == Failure::Changed) throw;
    StopFor(error, step);
    return false;
  }
}

void RunStep(std::string_view step, const std::function<void()>& work, StopDetail detail) {
  try {
    work();
  } catch (const FailedStep&) {
    throw;
  } catch (const DatabaseError& error) {
    throw FailedStep(error, step, detail);
  }
}

void InsertNumbered(Table& table, Field& field, const std::function<std::string()>& next) {
  for (;;) {
    try {
      // A transaction of its own, which a taken number undoes alone, so that the one around it goes on.
      storage::Transaction attempt;
      table.Insert();
      attempt.Commit();
      return;
    } catch (const DatabaseError& error) {
      if (error.kind != Failure::DuplicateKey) throw;
      const std::string number = next();
      // If "3" is refused and next gives "4", the insert is tried with "4". If next gives "3"
      // again, the number is not what collides, and trying again would loop forever.
      if (number == field.AsText()) throw;
      field.Set(number);
    }
  }
}

}  // namespace pravu
