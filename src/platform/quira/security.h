#pragma once

#include <string>
#include <string_view>

#include "runtime/dates.h"
#include "runtime/record.h"

// The security framework's rights, rules and audit log, kept in the database. What cannot be read or written throws
// DatabaseError, which names the table, so that a window whose rules are unknown never opens.
namespace pravu {

// A group's rights on this name count wherever it has none of a procedure's own, except in the security editor: whoever
// may open that can grant any right.
inline constexpr std::string_view kEveryProcedure = "*";
inline constexpr std::string_view kSecurityEditor = "QRA045";

// Makes `user` the administrator of a database that is being created.
void AddAdministrator(std::string_view user, std::string_view company);

// Takes the user's name, group and company into QRA and GLO. False for a user whom the database does not know.
// Like O_VERIFI, it throws while the database lacks a security table, and names the table. Under a SharedGate, when the
// user signs on to open `procedure`, it reads the rights on it in the same statement, for both gates of that opening.
bool SignOn(std::string_view user, std::string_view procedure = {});

// Whether the user may run the procedure. It leaves the user's rights on it in QRA.A_ADI, A_MOD, A_BOR and A_VERONLY.
// The procedure's control rules come in the same statement, for the next LEERSPR of the window that passes the gate.
bool O_VERIFI(std::string_view user, std::string_view application, std::string_view procedure);

// One opening passes two gates, the host's and the window's own. While this lives, what the first O_VERIFI reads is
// kept for the next one that asks about the same user and procedure, and no longer: any other reads again, so rights
// changed meanwhile count from the next opening. What a SignOn for the procedure reads is kept for both.
class SharedGate {
 public:
  SharedGate();
  SharedGate(const SharedGate&) = delete;
  SharedGate& operator=(const SharedGate&) = delete;
  ~SharedGate();

 private:
  int outer_;
};

enum class ControlRule { None, Hide, Disable, DisableOnChange };

// The rule in the buffer of SCC.
ControlRule StoredControlRule();

// Whether the procedure has control rules. It reads them all, so that LEERSCC costs no statement, unless the gate has
// just read them.
bool LEERSPR(std::string_view application, std::string_view procedure);
ControlRule LEERSCC(std::string_view application, std::string_view procedure, std::string_view control,
                    std::string_view group);

struct TableRules {
  std::string audit;     // the audit setting; blank for none
  bool SFLSEGC = false;  // apply the field rules
  bool SFLSEGU = false;  // those of the user's group, not of the empty group
  bool SFLSEGT = false;  // the table's forms close at once

  bool operator==(const TableRules&) const = default;
};

struct FieldRule {
  std::string SFCPROMPT;  // replaces the prompt unless blank
  bool SFCNC = false;     // disabled
  bool SFCNR = false;     // not required
  bool SFCSR = false;     // required
  bool SFCNV = false;     // hidden
  bool SFCNM = false;     // disabled when changing

  bool operator==(const FieldRule&) const = default;
};

// The first LEERSFC after it reads all the table's field rules; the others cost no statement.
TableRules LEERSFL(std::string_view table);
FieldRule LEERSFC(std::string_view table, std::string_view control, std::string_view group);

inline constexpr int kImageBefore = 9;

// One audit entry. `action` is kImageBefore or the request's number; the image is stored filled with blanks to 1500
// bytes.
void MAKELOG(std::string_view setting, std::string_view table, const Image& image, int action, std::string_view user,
             DayNumber date, ClockTime time);

}  // namespace pravu
