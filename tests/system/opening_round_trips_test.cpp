/*
 * Opens windows through a relay that counts round trips to a PostgreSQL server, and holds the
 * counts to limits. The fixture puts the relay before the scratch database's socket and opens the
 * storage through it; on another database the tests are skipped. OpeningCost opens one window
 * twice and returns both counts. One test holds each procedure and request to a common ceiling;
 * the other lets a list grow from 2 to 40 lines and expects the same count, so a query repeated
 * for each line shows up.
 */
#include <chrono>
#include <optional>
#include <string>

#include "calls.h"
#include "host/sample.h"
#include "runtime/text.h"
#include "storage/database.h"
#include "support/wire_relay.h"
#include "vanto/tables/all.h"

namespace pravu {
namespace {
using namespace std::chrono_literals;

// What opening a window from its caller costs on an office's server, counted on the wire.
class OpeningRoundTrips : public WindowTest {
 protected:
  void SetUp() override {
    // The skip returns from SetUp with `relay` still empty; GoogleTest then leaves out the test
    // body, which uses the relay without a check.
    if (!ScratchDatabase::IsPostgres()) GTEST_SKIP() << "only a server across a network charges for round trips";
    relay.emplace(folder / db.ServerSocket().filename(), db.ServerSocket(), 0us);
    // The relay has to stand before this call, since the location given leads through the folder
    // that holds its socket.
    storage::Open(db.LocationThrough(folder), DictionarySchema());
  }

  // The first opening may make the system variables that the window reads; the next reads them as they are.
  struct Openings {
    long first = 0;
    long again = 0;
  };
  // Counts the opening alone: `prepare` and the Esc keys that close the windows lie outside the
  // measured span, so their queries add nothing. Both openings start from the same preparation,
  // with the windows of the one before closed.
  Openings OpeningCost(const ProcedureCall& call, Request request, const std::function<void()>& prepare) {
    const auto open = [&] {
      prepare();
      const long trips = relay->RoundTripsDuring([&] { user.Open(call.name, request, call.arguments); });
      while (!user.IsDone()) user.Keys("Esc");
      return trips;
    };
    const long first = open();
    return {first, open()};
  }

  std::optional<WireRelay> relay;
};

// Inclusive, and applied to both openings: six round trips pass, seven fail.
constexpr long kCeiling = 6;

TEST_F(OpeningRoundTrips, EveryWindowOpensWithinTheCeiling) {
  LoadSample();
  for (const ProcedureCall& call : ProcedureCalls()) {
    // The result of this PrepareBuffers decides which requests are tried; the buffers are prepared
    // again before each opening. A call with two requests is thus opened four times.
    for (const Request request : call.Requests(PrepareBuffers(call))) {
      const std::string opening = call.name + ", " + std::to_string(static_cast<int>(request));
      const Openings cost = OpeningCost(call, request, [&] { PrepareBuffers(call); });
      EXPECT_LE(cost.first, kCeiling) << opening << ", the first time";
      EXPECT_LE(cost.again, kCeiling) << opening;
    }
  }
}

// Each line shows rows of other tables, none of them shared with another line.
struct Growing {
  // Has to match a name in ProcedureCalls(), as the test dereferences what the search finds.
  const char* procedure;
  long most;  // round trips, whatever the lines
  const char* parents;
  const char* lines;  // those numbered from {0} to {1}
  // Runs before each opening; some cases look up the parent row of their list here.
  std::function<void()> prepare = [] {};
};

// Run before each case, because the cases share tables and codes: R1 goes into CPT in both of the
// first two, for example.
constexpr const char* kNoLines =
    "DELETE FROM CPT; DELETE FROM HOR; DELETE FROM HCP; DELETE FROM TUR; DELETE FROM CCO; DELETE FROM CCC; "
    "DELETE FROM ASO; DELETE FROM ASCP; DELETE FROM PUC; DELETE FROM CCU; DELETE FROM VEP; DELETE FROM EMP; "
    "DELETE FROM EMV; DELETE FROM DTR; DELETE FROM DNOM; DELETE FROM DNOX";

// Line i points to rows of its own through a shared code: in the first case R1 and R2 name two
// concepts, two schedules and the two lines that join them.
const Growing kGrowing[] = {
    {"PVU:BRWHCP", 2, "",
     "INSERT INTO CPT (CONCEPTO, DESCRIPCION) SELECT 'R' || i, 'Regla ' || i FROM generate_series({0}, {1}) i;"
     "INSERT INTO HOR (HORARIO, DESCRIPCION) SELECT 'R' || i, 'Horario ' || i FROM generate_series({0}, {1}) i;"
     "INSERT INTO HCP (HORARIO, CLASE_DIA, CONCEPTO) SELECT 'R' || i, 'L', 'R' || i FROM generate_series({0}, {1}) i"},
    {"PVU:BRWHOR_HCP", 3, "INSERT INTO HOR (HORARIO) VALUES ('R')",
     "INSERT INTO CPT (CONCEPTO, DESCRIPCION) SELECT 'R' || i, 'Regla ' || i FROM generate_series({0}, {1}) i;"
     "INSERT INTO HOR (HORARIO) SELECT 'R' || i FROM generate_series({0}, {1}) i;"
     "INSERT INTO HCP (HORARIO, CLASE_DIA, CONCEPTO) SELECT 'R', 'L', 'R' || i FROM generate_series({0}, {1}) i"},
    {"PVU:BRWTUR", 2, "", "INSERT INTO TUR (TURNO) SELECT 'R' || i FROM generate_series({0}, {1}) i"},
    {"PVU:BRWCCC", 2, "INSERT INTO CPT (CONCEPTO) VALUES ('RC')",
     "INSERT INTO CCO (CCOSTO, DESCRIPCION) SELECT 'R' || i, 'Centro ' || i FROM generate_series({0}, {1}) i;"
     "INSERT INTO CCC (CONCEPTO, CCOSTO) SELECT 'RC', 'R' || i FROM generate_series({0}, {1}) i",
     [] { CPT.Find({"RC"}); }},
    {"PVU:SLCASC", 2, "INSERT INTO CPT (CONCEPTO) VALUES ('RC')",
     "INSERT INTO ASO (ASOCIACION, DESCRIPCION) SELECT 'R' || i, 'Asociación ' || i FROM generate_series({0}, {1}) i;"
     "INSERT INTO ASCP (CONCEPTO, ASOCIACION) SELECT 'RC', 'R' || i FROM generate_series({0}, {1}) i",
     [] { CPT.Find({"RC"}); }},
    {"PVU:BRWCCU", 3, "INSERT INTO CPT (CONCEPTO) VALUES ('RC')",
     "INSERT INTO PUC (CUENTA, NOMCUENTA) SELECT 'R' || i, 'Cuenta ' || i FROM generate_series({0}, {1}) i;"
     "INSERT INTO CCU (CONCEPTO, CUENTA) SELECT 'RC', 'R' || i FROM generate_series({0}, {1}) i",
     [] { CPT.Find({"RC"}); }},
    {"PRAVU:BRWEMV", 3, "INSERT INTO VEP (VARIABLE_, TP_VARIABLE) VALUES ('RV', 'Numerica')",
     "INSERT INTO EMP (EMPLEADO, APELLIDOS) SELECT 'R' || i, 'Empleado ' || i FROM generate_series({0}, {1}) i;"
     "INSERT INTO EMV (VARIABLE_, EMPLEADO) SELECT 'RV', 'R' || i FROM generate_series({0}, {1}) i",
     [] { VEP.Find({"RV"}); }},
    // A distribution by a structure, whose lines show that structure's codes.
    {"PVU:BRWDNOM", 4,
     "INSERT INTO DTR (INDICE) VALUES ('X'); INSERT INTO DNOM (CNSDNOM, TIPO, INDICETRC) VALUES ('0', 'Estructura', "
     "'X')",
     "INSERT INTO DTS (INDICE, CODIGO, DESCRIPCION) SELECT 'X', 'R' || i, 'Codigo ' || i FROM generate_series({0}, "
     "{1}) i;"
     "INSERT INTO DNOX (CNSDNOM, CODIGODIST) SELECT '0', 'R' || i FROM generate_series({0}, {1}) i"},
    {"PVU:BRWDNOM", 4, "INSERT INTO DNOM (CNSDNOM, TIPO) VALUES ('R', 'Concepto')",
     "INSERT INTO DTR (INDICE) SELECT 'R' || i FROM generate_series({0}, {1}) i;"
     "INSERT INTO DNOM (CNSDNOM, TIPO, INDICETRC) SELECT 'R' || i, 'Estructura', 'R' || i FROM generate_series({0}, "
     "{1}) i;"
     "INSERT INTO CPT (CONCEPTO, DESCRIPCION) SELECT 'R' || i, 'Concepto ' || i FROM generate_series({0}, {1}) i;"
     "INSERT INTO DNOX (CNSDNOM, CODIGODIST) SELECT 'R', 'R' || i FROM generate_series({0}, {1}) i"},
};

TEST_F(OpeningRoundTrips, NoListCostsMoreForMoreLines) {
  const auto& calls = ProcedureCalls();
  for (const Growing& growing : kGrowing) {
    SCOPED_TRACE(growing.procedure);
    const ProcedureCall& call = *std::ranges::find(calls, growing.procedure, &ProcedureCall::name);
    db.Run(kNoLines);
    db.Run(growing.parents);
    const auto add = [&](int first, int last) {
      db.Run(Replace(Replace(growing.lines, "{0}", std::to_string(first)), "{1}", std::to_string(last)));
      // The second opening is the one compared, as the first may include the making of system
      // variables.
      return OpeningCost(call, Request::None, growing.prepare).again;
    };
    const long two = add(1, 2);
    // The two lines stay and 38 join them. A list that asked the server once for each line would
    // need 38 round trips more than before.
    EXPECT_EQ(add(3, 40), two);
    EXPECT_LE(two, growing.most);
  }
}

}  // namespace
}  // namespace pravu
