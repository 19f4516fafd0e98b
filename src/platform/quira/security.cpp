#include "quira/security.h"

#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "quira/guide.h"
#include "runtime/code_page.h"
#include "runtime/text.h"
#include "vanto/globals.h"
#include "vanto/tables/security.h"

namespace pravu {
namespace {

using storage::QuoteLiteral;

constexpr std::string_view kApplication = "PRAVU";
constexpr std::string_view kAdministrators = "ADM";

// Names of procedures, groups and users compare as the columns were made to, whatever another tool made of them since.
constexpr std::string_view kAnyCase = " COLLATE NOCASE";

std::string SameName(std::string_view column, std::string_view value) {
  return std::string(column) + std::string(kAnyCase) + " = " + std::string(value) + std::string(kAnyCase);
}

// Where the table lost its key, one user, procedure or control may have rows that say different things.
[[noreturn]] void RefuseContradiction(const Table& table, const std::string& about) {
  throw DatabaseError(Failure::Unavailable, "La tabla de seguridad " + table.Name() +
                                                " tiene filas que no coinciden para " + about +
                                                ". Pida a su administrador que deje una sola.");
}

// The rules of the procedure or table last asked about, by group and control.
template <typename Rule>
class RuleCache {
 public:
  bool Holds(const std::string& owner) const { return owner_ == owner; }
  bool IsEmpty() const { return rules_.empty(); }
  // Two rows for one group and control may both be there only where the table lost its key. The stricter of two that
  // differ would be a guess, so they are kept for Seal to refuse.
  void Add(const Field& group, const Field& control, Rule rule) {
    const auto [at, added] = rules_.try_emplace(KeyOf(group.AsText(), control.AsText()), rule);
    if (!added && at->second != rule && !contradicted_) contradicted_ = at->first;
  }
  void Seal(std::string owner, const Table& table, std::string_view about) {
    if (contradicted_) {
      const auto [group, control] = *contradicted_;
      *this = {};
      RefuseContradiction(table, std::string(about) + ", grupo " + group + " y control " + control);
    }
    owner_ = std::move(owner);
  }

  Rule Find(std::string_view group, std::string_view control) const {
    const auto found = rules_.find(KeyOf(group, control));
    return found == rules_.end() ? Rule{} : found->second;
  }

 private:
  using RuleKey = std::pair<std::string, std::string>;
  static RuleKey KeyOf(std::string_view group, std::string_view control) {
    return {Upper(Clip(group)), Upper(Clip(control))};
  }

  std::string owner_;
  std::map<RuleKey, Rule> rules_;
  std::optional<RuleKey> contradicted_;
};

thread_local RuleCache<ControlRule> control_rules;
thread_local RuleCache<FieldRule> field_rules;

// The control rules that the last gate read with the rights, for the window that passes it to take.
struct GateRules {
  std::string application, procedure;
  RuleCache<ControlRule> rules;
};
thread_local std::optional<GateRules> gate_rules;

// "A", "A y B", "A, B y C".
std::string Enumeration(const std::vector<std::string>& names) {
  if (names.size() < 2) return Join(names, "");
  return Join(std::vector(names.begin(), names.end() - 1), ", ") + " y " + names.back();
}

// An empty table in place of a lost one would grant what its rows withheld, so nobody gets in until it is restored.
// The same holds for a table that another tool made again without a column, or without the triggers that tidy the
// names in its rows, which the opening could not put back.
void RefuseWhileLost() {
  const std::vector<std::string> lost = storage::LostTables();
  if (!lost.empty()) {
    const bool one = lost.size() == 1;
    const std::string missing =
        (one ? "Falta la tabla de seguridad " : "Faltan las tablas de seguridad ") + Enumeration(lost);
    throw DatabaseError(Failure::Unavailable, missing + ". Pida a su administrador que " + (one ? "la" : "las") +
                                                  " restaure de una copia de respaldo, como indica " +
                                                  AdministrationGuide() + ".");
  }
  const std::vector<storage::DamagedTable> damaged = storage::DamagedTables();
  if (damaged.empty()) return;
  const storage::DamagedTable& table = damaged.front();
  if (table.missing_columns.empty()) {
    throw DatabaseError(Failure::Unavailable,
                        "Otro programa cambió la tabla de seguridad " + table.name +
                            " y no se pudo reparar: " + table.failure +
                            " Pida a su administrador que abra el programa una vez con permiso para cambiarla, como "
                            "indica " +
                            AdministrationGuide() + ".");
  }
  const bool one = table.missing_columns.size() == 1;
  throw DatabaseError(Failure::Unavailable,
                      "A la tabla de seguridad " + table.name +
                          (one ? " le falta la columna " : " le faltan las columnas ") +
                          Enumeration(table.missing_columns) +
                          ". Pida a su administrador que la restaure de una copia de respaldo, como indica " +
                          AdministrationGuide() + ".");
}

// A failure names the table, for whoever has to mend it.
template <typename Read>
auto Reading(const Table& table, const Read& read) {
  try {
    return read();
  } catch (const DatabaseError& error) {
    // As after the administrator's start mended a table that another tool made again without its grants.
    if (LacksPrivilege(error)) {
      const std::string user = storage::AuthenticatedUser();
      throw DatabaseError(error, "El usuario " + user + " no tiene permiso para leer la tabla de seguridad " +
                                     table.Name() + ". Pida a su administrador que se lo conceda: GRANT SELECT ON " +
                                     table.Name() + " TO " + user + " (o a su grupo).");
    }
    throw DatabaseError(error, "No se pudo leer la tabla de seguridad " + table.Name() + ". " + error.what());
  }
}

std::string ControlRulesOf(std::string_view application, std::string_view procedure) {
  return SameName("APLICACION", QuoteLiteral(Clip(application))) + " AND " +
         SameName("PROCESO", QuoteLiteral(Clip(procedure)));
}

void ReadFieldRules(std::string_view table) {
  field_rules = {};
  Reading(SFC, [&] {
    SFC.ForEachWhere(SameName("ARCHIVO", QuoteLiteral(table)), [] {
      field_rules.Add(SFC.GRUPO, SFC.CAMPO,
                      {SFC.SFCPROMPT.AsText(), SFC.SFCNC == "1", SFC.SFCNR == "1", SFC.SFCSR == "1", SFC.SFCNV == "1",
                       SFC.SFCNM == "1"});
    });
  });
  field_rules.Seal(std::string(table), SFC, table);
}

// A longer name, cut down to the column's width, would be somebody else's.
bool MayBeUser(std::string_view user) { return Length(user) <= USR.USUARIO.Width() && FitsCodePage(user); }

// Takes the group and the company that each row, from the column `group` on, gives the user, as long as they agree.
bool TakeUser(std::string_view user, const std::vector<storage::Values>& rows, std::size_t group) {
  USR.Clear();
  for (const storage::Values& row : rows) {
    const std::string row_group = storage::TextOf(row[group]), company = storage::TextOf(row[group + 1]);
    if (&row != &rows.front() &&
        !(SameText(Clip(row_group), USR.GRUPO.AsText()) && SameText(Clip(company), USR.COMPANIA.AsText()))) {
      USR.Clear();
      RefuseContradiction(USR, "el usuario " + std::string(user));
    }
    USR.GRUPO = row_group;
    USR.COMPANIA = company;
  }
  return !rows.empty();
}

bool FindUser(std::string_view user) {
  if (!MayBeUser(user)) return false;
  const storage::Result found = Reading(USR, [&] {
    return storage::Execute("SELECT GRUPO, COMPANIA FROM USR WHERE " + SameName("USUARIO", "?"), {std::string(user)});
  });
  return TakeUser(user, found.rows, 0);
}

}  // namespace

void AddAdministrator(std::string_view user, std::string_view company) {
  USR.Clear();
  USR.USUARIO = user;
  USR.GRUPO = kAdministrators;
  USR.COMPANIA = company;
  USR.Insert();

  SPR.Clear();
  SPR.GRUPO = kAdministrators;
  SPR.APLICACION = kApplication;
  SPR.ADMITIDO = SPR.A_ADI = SPR.A_MOD = SPR.A_BOR = 1;
  for (const std::string_view procedure : {kEveryProcedure, kSecurityEditor}) {
    SPR.PROCESO = procedure;
    SPR.Insert();
  }
}

namespace {

// What O_VERIFI answers and leaves behind.
struct Verdict {
  std::string group;
  bool admitted = false;
  int add = 0, change = 0, remove = 0, view_only = 0;
};

// The rights of the procedure's own row, or else of the group's default one.
Verdict VerdictFromBuffers(bool found) {
  Verdict verdict{USR.GRUPO.AsText()};
  if (!found || SPR.ADMITIDO == 0) return verdict;
  verdict.admitted = true;
  verdict.add = SPR.A_ADI;
  verdict.change = SPR.A_MOD;
  verdict.remove = SPR.A_BOR;
  verdict.view_only = SPR.A_VERONLY;
  return verdict;
}

bool TakesDefault(std::string_view procedure) { return !SameText(procedure, kSecurityEditor); }

// A row of the user's rights: "USR", USR.GRUPO, USR.COMPANIA, then these, NULL where the group has none that count.
constexpr std::string_view kRights = "SPR.PROCESO, NULL, SPR.ADMITIDO, SPR.A_ADI, SPR.A_MOD, SPR.A_BOR, SPR.A_VERONLY";
constexpr std::size_t kProcedureColumn = 3, kFirstRightColumn = 5, kRightColumns = 5;

std::string RightsCondition() {
  return SameName("SPR.APLICACION", "?") + " AND SPR.PROCESO" + std::string(kAnyCase) + " IN (?" +
         std::string(kAnyCase) + ", ?" + std::string(kAnyCase) + ")";
}

storage::Values RightsValues(std::string_view application, std::string_view procedure) {
  return {Clip(application), Clip(procedure), std::string(kEveryProcedure)};
}

// The one row of rights among `rows` that names the procedure as `matches` tells; rows that say different things for
// the same procedure are refused.
std::optional<storage::Values> RightsOn(const std::vector<storage::Values>& rows, std::string_view procedure,
                                        const std::function<bool(std::string_view)>& matches) {
  std::optional<storage::Values> chosen;
  for (const storage::Values& row : rows) {
    if (!matches(Clip(storage::TextOf(row[kProcedureColumn])))) continue;
    const auto rights = [](const storage::Values& of) {
      std::vector<double> numbers;
      for (std::size_t column = kFirstRightColumn; column < kFirstRightColumn + kRightColumns; ++column) {
        numbers.push_back(storage::NumberOf(of[column]));
      }
      return numbers;
    };
    if (chosen && rights(*chosen) != rights(row)) RefuseContradiction(SPR, "el procedimiento " + Clip(procedure));
    chosen = row;
  }
  return chosen;
}

// From the rows of the user's rights: the procedure's own, or else the group's default ones.
Verdict VerdictFromRows(const std::vector<storage::Values>& rights, std::string_view user, std::string_view procedure) {
  TakeUser(user, rights, 1);
  std::optional<storage::Values> chosen =
      RightsOn(rights, procedure, [&](std::string_view name) { return SameText(name, Clip(procedure)); });
  if (!chosen && TakesDefault(procedure)) {
    chosen = RightsOn(rights, kEveryProcedure, [](std::string_view name) { return name == kEveryProcedure; });
  }
  SPR.Clear();
  if (chosen) {
    SPR.ADMITIDO = storage::NumberOf((*chosen)[kFirstRightColumn]);
    SPR.A_ADI = storage::NumberOf((*chosen)[kFirstRightColumn + 1]);
    SPR.A_MOD = storage::NumberOf((*chosen)[kFirstRightColumn + 2]);
    SPR.A_BOR = storage::NumberOf((*chosen)[kFirstRightColumn + 3]);
    SPR.A_VERONLY = storage::NumberOf((*chosen)[kFirstRightColumn + 4]);
  }
  return VerdictFromBuffers(chosen.has_value());
}

// A statement a table, so that a failure names the table that caused it.
std::optional<Verdict> ReadVerdictByTable(std::string_view user, std::string_view application,
                                          std::string_view procedure) {
  if (!FindUser(user)) return std::nullopt;
  storage::Values values = RightsValues(application, procedure);
  values.insert(values.begin(), USR.GRUPO.AsText());
  std::vector<storage::Values> rights = Reading(SPR, [&] {
    return storage::Execute("SELECT 'USR', NULL, NULL, " + std::string(kRights) + " FROM SPR WHERE " +
                                SameName("SPR.GRUPO", "?") + " AND " + RightsCondition(),
                            values)
        .rows;
  });
  if (rights.empty()) rights.emplace_back(kFirstRightColumn + kRightColumns);
  for (storage::Values& row : rights) {
    row[1] = USR.GRUPO.AsText();
    row[2] = USR.COMPANIA.AsText();
  }
  return VerdictFromRows(rights, user, procedure);
}

// Keeps the rows of control rules for the window that passes the gate, and answers the others: the rights.
std::vector<storage::Values> KeepControlRules(std::vector<storage::Values> rows, std::string_view application,
                                              std::string_view procedure) {
  GateRules rules{std::string(application), std::string(procedure)};
  std::vector<storage::Values> rights;
  for (storage::Values& row : rows) {
    if (storage::TextOf(row[0]) == "USR") {
      rights.push_back(std::move(row));
      continue;
    }
    SCC.Clear();
    SCC.GRUPO = storage::TextOf(row[1]);
    SCC.CONTROL = storage::TextOf(row[2]);
    SCC.SCCNOEJEC = storage::TextOf(row[3]);
    SCC.SCCVER = storage::TextOf(row[4]);
    rules.rules.Add(SCC.GRUPO, SCC.CONTROL, StoredControlRule());
  }
  gate_rules = std::move(rules);
  return rights;
}

// The user's group, both rows of rights that may count and the procedure's control rules, in one statement.
std::optional<Verdict> ReadVerdict(std::string_view user, std::string_view application, std::string_view procedure) {
  gate_rules.reset();
  if (!MayBeUser(user)) return std::nullopt;
  // Unlike the keys, USR.GRUPO is not kept free of trailing blanks.
  const std::string statement = "SELECT 'USR', USR.GRUPO, USR.COMPANIA, " + std::string(kRights) +
                                " FROM USR LEFT JOIN SPR ON " + SameName("SPR.GRUPO", "rtrim(USR.GRUPO)") + " AND " +
                                RightsCondition() + " WHERE " + SameName("USR.USUARIO", "?") +
                                " UNION ALL SELECT 'SCC', GRUPO, CONTROL, SCCNOEJEC, SCCVER, NULL, NULL, NULL, NULL, "
                                "NULL FROM SCC WHERE " +
                                ControlRulesOf(application, procedure);
  storage::Values values = RightsValues(application, procedure);
  values.emplace_back(std::string(user));
  storage::Result result;
  try {
    result = storage::Execute(statement, values);
  } catch (const DatabaseError&) {
    return ReadVerdictByTable(user, application, procedure);
  }
  const std::vector<storage::Values> rights = KeepControlRules(std::move(result.rows), application, procedure);
  if (rights.empty()) return std::nullopt;
  return VerdictFromRows(rights, user, procedure);
}

// Whether a SharedGate lives, and what it holds.
enum class Sharing { Off, Waiting, Held, Spent };
struct HeldVerdict {
  std::string user, application, procedure;
  std::optional<Verdict> verdict;
  int gates = 0;  // still to be answered with it
};
thread_local Sharing sharing = Sharing::Off;
thread_local HeldVerdict held;

void Hold(std::string_view user, std::string_view application, std::string_view procedure,
          const std::optional<Verdict>& verdict, int gates) {
  held = {std::string(user), std::string(application), std::string(procedure), verdict, gates};
  sharing = Sharing::Held;
}

bool IsHeld(std::string_view user, std::string_view application, std::string_view procedure) {
  return sharing == Sharing::Held && held.user == user && SameText(held.application, application) &&
         SameText(held.procedure, procedure);
}

}  // namespace

SharedGate::SharedGate() : outer_(static_cast<int>(sharing)) { sharing = Sharing::Waiting; }

SharedGate::~SharedGate() {
  sharing = static_cast<Sharing>(outer_);
  held = {};
}

bool SignOn(std::string_view user, std::string_view procedure) {
  RefuseWhileLost();
  USR.Clear();
  bool known = false;
  if (sharing == Sharing::Waiting && !procedure.empty()) {
    // The user's row comes with the rights, which the host's gate and the window's then take.
    const std::optional<Verdict> verdict = ReadVerdict(user, kApplication, procedure);
    known = verdict.has_value();
    Hold(user, kApplication, procedure, verdict, 2);
  } else {
    known = FindUser(user);
  }
  QRA.APLICACION = kApplication;
  QRA.USUARIO = known ? user : "";
  GLO.USUARIO = user;
  QRA.GRUPO = USR.GRUPO;
  GLO.COMPANIA = GLO.CIAUSR = USR.COMPANIA;
  return known;
}

bool O_VERIFI(std::string_view user, std::string_view application, std::string_view procedure) {
  QRA.A_ADI = QRA.A_MOD = QRA.A_BOR = QRA.A_VERONLY = 0;
  RefuseWhileLost();
  if (IsBlank(user)) return false;
  std::optional<Verdict> verdict;
  if (IsHeld(user, application, procedure)) {
    verdict = held.verdict;
    if (--held.gates == 0) sharing = Sharing::Spent;
  } else {
    if (sharing == Sharing::Held) sharing = Sharing::Spent;  // kept only for the very next gates
    verdict = ReadVerdict(user, application, procedure);
    if (sharing == Sharing::Waiting) Hold(user, application, procedure, verdict, 1);
  }
  if (!verdict) return false;
  QRA.GRUPO = verdict->group;
  if (!verdict->admitted) return false;
  QRA.A_ADI = verdict->add;
  QRA.A_MOD = verdict->change;
  QRA.A_BOR = verdict->remove;
  QRA.A_VERONLY = verdict->view_only;
  return true;
}

ControlRule StoredControlRule() {
  if (SCC.SCCNOEJEC == "1") return SCC.SCCVER.Is("D") ? ControlRule::Disable : ControlRule::Hide;
  return SCC.SCCNOEJEC == "2" && !SCC.SCCVER.IsBlank() ? ControlRule::DisableOnChange : ControlRule::None;
}

bool LEERSPR(std::string_view application, std::string_view procedure) {
  const std::string condition = ControlRulesOf(application, procedure);
  const bool read_by_gate = gate_rules && SameText(Clip(gate_rules->application), Clip(application)) &&
                            SameText(Clip(gate_rules->procedure), Clip(procedure));
  if (read_by_gate) {
    control_rules = std::move(gate_rules->rules);
  } else {
    control_rules = {};
    Reading(SCC, [&] {
      SCC.ForEachWhere(condition, [] { control_rules.Add(SCC.GRUPO, SCC.CONTROL, StoredControlRule()); });
    });
  }
  gate_rules.reset();
  control_rules.Seal(condition, SCC, Clip(procedure));
  return !control_rules.IsEmpty();
}

ControlRule LEERSCC(std::string_view application, std::string_view procedure, std::string_view control,
                    std::string_view group) {
  if (!control_rules.Holds(ControlRulesOf(application, procedure))) LEERSPR(application, procedure);
  return control_rules.Find(group, control);
}

TableRules LEERSFL(std::string_view table) {
  field_rules = {};
  std::optional<TableRules> rules;
  bool contradicted = false;
  Reading(SFL, [&] {
    SFL.ForEachWhere(SameName("ARCHIVO", QuoteLiteral(table)), [&] {
      const TableRules row{SFL.AUDITORIA.AsText(), SFL.SFLSEGC == "1", SFL.SFLSEGU.AsNumber() != 0, SFL.SFLSEGT == "1"};
      contradicted |= rules && *rules != row;
      rules = row;
    });
  });
  if (contradicted) RefuseContradiction(SFL, "la tabla " + std::string(table));
  return rules.value_or(TableRules{});
}

FieldRule LEERSFC(std::string_view table, std::string_view control, std::string_view group) {
  if (!field_rules.Holds(std::string(table))) ReadFieldRules(table);
  return field_rules.Find(group, control);
}

void MAKELOG(std::string_view setting, std::string_view table, const Image& image, int action, std::string_view user,
             DayNumber date, ClockTime time) {
  Image filled = image;
  filled.resize(AUD.IMAGEN.Size(), ' ');
  AUD.Clear();
  AUD.AUDITORIA = setting;
  AUD.ARCHIVO = table;
  AUD.ACCION = action;
  AUD.USUARIO = user;
  AUD.FECHA.DATE = date;
  AUD.FECHA.TIME = time;
  AUD.IMAGEN.SetBytes(filled);
  AUD.Insert();
}

}  // namespace pravu
