/*
 * Supplies what the write benchmarks share: seeding, building the set-based floors as SQL text,
 * and racing a write against its floor. On SQLite there is one race. On PostgreSQL both sides go
 * through a relay that delays the traffic, with the race repeated for each delay. The windows use
 * the program's connection and the floors a second one, and Through replaces both whenever the
 * delay changes.
 */
#include "harness/concept_copy.h"

#include <QByteArray>
#include <QCoreApplication>

#include "runtime/text.h"
#include "storage/database.h"
#include "vanto/columns.h"
#include "vanto/tables/all.h"

namespace pravu {
namespace {

using namespace std::chrono_literals;

constexpr int kRounds = 7;
// Each round at 10 ms is slow, but a server's own work varies from one run to the next by as much as the network adds.
constexpr int kRoundsOnTheNetwork = 5;
constexpr double kTimesFloor = 2;

}  // namespace

ConceptCopyBenchmark::ConceptCopyBenchmark(std::vector<std::string> tables) : tables_(std::move(tables)) {
  db.Run("INSERT INTO CPT (CONCEPTO) VALUES ('0010'), ('0020')");
}

std::string ConceptCopyBenchmark::CopyOfSource(const Table& table, const Field* numbered,
                                               const std::map<std::string, std::string>& values) {
  FieldList fields = table.Fields();
  // Fields are matched by address, so `numbered` must point into this same table object; with
  // nullptr no column is left out.
  std::erase_if(fields, [numbered](const Field& field) { return &field == numbered; });
  const std::vector<std::string> columns = ColumnNames(fields);
  std::vector<std::string> selected;
  for (const std::string& column : columns) {
    const auto value = values.find(column);
    // CONCEPTO wins over `values`. The other columns carry the table's name, because a join added
    // by the caller may bring in columns of the same name.
    selected.push_back(column == "CONCEPTO"    ? "'0020'"
                       : value != values.end() ? value->second
                                               : table.Name() + "." + column);
  }
  return "INSERT INTO " + table.Name() + " (" + Join(columns, ", ") + ") SELECT " + Join(selected, ", ") + " FROM " +
         table.Name();
}

std::string ConceptCopyBenchmark::InsertOfTheCopies(const Table& table, const Field* numbered) {
  FieldList fields = table.Fields();
  std::erase_if(fields, [numbered](const Field& field) { return &field == numbered; });
  const std::vector<std::string> columns = ColumnNames(fields);
  const storage::Result source =
      storage::Execute("SELECT " + Join(columns, ", ") + " FROM " + table.Name() + " WHERE CONCEPTO = '0010'");
  std::vector<std::string> rows;
  for (const storage::Values& row : source.rows) {
    std::vector<std::string> literals;
    for (std::size_t i = 0; i < columns.size(); ++i) {
      // The only value changed on the way; the others are copied as read.
      const storage::Value& value = columns[i] == "CONCEPTO" ? storage::Value(std::string("0020")) : row[i];
      if (const auto* blob = std::get_if<storage::Blob>(&value)) {
        const std::string hex = QByteArray::fromStdString(blob->bytes).toHex().toStdString();
        // The bytes 01 FF become '\x01ff'::bytea on PostgreSQL and X'01ff' on SQLite.
        literals.push_back(ScratchDatabase::IsPostgres() ? "'\\x" + hex + "'::bytea" : "X'" + hex + "'");
        continue;
      }
      literals.push_back(std::holds_alternative<std::monostate>(value) ? "NULL"
                         : std::holds_alternative<std::string>(value)  ? storage::QuoteLiteral(storage::TextOf(value))
                                                                       : NumberText(storage::NumberOf(value)));
    }
    rows.push_back("(" + Join(literals, ", ") + ")");
  }
  return "INSERT INTO " + table.Name() + " (" + Join(columns, ", ") + ") VALUES " + Join(rows, ", ");
}

// PostgreSQL takes the whole transaction in one message, which costs one round trip; SQLite takes one statement at a
// time, with no network between.
Trial ConceptCopyBenchmark::SetBased(std::vector<std::string> statements, std::function<void()> prepare) {
  return {"set-based, one message",
          [this, statements = std::move(statements)] {
            // Fetched at each run and not when the trial is built, since Through replaces the
            // connection between delays.
            storage::Driver& driver = Bare();
            if (ScratchDatabase::IsPostgres()) {
              driver.Run("BEGIN; " + Join(statements, "; ") + "; COMMIT");
              return;
            }
            driver.Run("BEGIN");
            for (const std::string& statement : statements) driver.Run(statement);
            driver.Run("COMMIT");
          },
          std::move(prepare)};
}

Trial ConceptCopyBenchmark::SetBased(std::vector<std::string> statements) {
  return SetBased(std::move(statements), [this] { EmptyTarget(); });
}

void ConceptCopyBenchmark::FillOffice() const {
  if (!ScratchDatabase::IsPostgres()) return;
  constexpr int kConcepts = 100'000;
  // Concepts 0010 and 0020 are left out of both inserts: the constructor has entered them, and
  // their rows are for each benchmark to set.
  db.Run("INSERT INTO CPT (CONCEPTO, DESCRIPCION) SELECT CODE, 'Concepto ' || CODE FROM (SELECT " +
         SpreadCode(kConcepts) + " AS CODE FROM " + Series(kConcepts) +
         ") CODES WHERE CODE NOT IN ('0010', '0020'); "
         "INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, TP_VARIABLE, DATO) "
         "SELECT CONCEPTO, 'No', 'No', 'Variable ' || N, 'Fecha', 80000 + N FROM CPT, " +
         Series(10) + " WHERE CONCEPTO NOT IN ('0010', '0020'); ANALYZE");
}

// On PostgreSQL the deleted rows stay behind until a vacuum, which would otherwise come at any moment of a later
// round: each round starts from a table as clean as the first.
void ConceptCopyBenchmark::EmptyTarget() const {
  for (const std::string& table : tables_) {
    db.Run("DELETE FROM " + table + " WHERE CONCEPTO = '0020'");
    // Sent by itself, because PostgreSQL refuses VACUUM inside a transaction block, and several
    // statements in one message run as one.
    if (ScratchDatabase::IsPostgres()) db.Run("VACUUM " + table);
  }
}

void ConceptCopyBenchmark::ExpectInTarget(const std::string& table, const std::string& count) const {
  EXPECT_THAT(db.Rows("SELECT COUNT(*) FROM " + table + " WHERE CONCEPTO = '0020'"), ElementsAre(count));
}

void ConceptCopyBenchmark::CompareWrite(const std::function<void()>& ready, const Trial& write, const Trial& floor,
                                        long most_round_trips) {
  if (!ScratchDatabase::IsPostgres()) {
    if (ready) ready();
    Compare(write, floor, kTimesFloor, kRounds);
    user.CloseEverything();
    return;
  }
  for (const auto delay : {0ms, 1ms, 10ms}) {
    Through(delay);
    // Through has just closed every window, so the one that the write needs is opened again.
    if (ready) ready();
    // The number of round trips does not depend on the delay, so it is counted once, where waiting
    // is shortest.
    if (delay == 0ms) {
      Report({write.name + ", round trips",
              static_cast<double>(RoundTrips(write)),
              floor.name,
              static_cast<double>(RoundTrips(floor)),
              "trips",
              {},
              static_cast<double>(most_round_trips)});
    }
    // A copy, so that each delay adds its text to the plain name: "Assign 10,000 cost centres, 10
    // ms each way".
    Trial named = write;
    named.name += ", " + std::to_string(delay.count()) + " ms each way";
    Compare(named, floor, kTimesFloor, kRoundsOnTheNetwork);
  }
  user.CloseEverything();
}

void ConceptCopyBenchmark::Through(std::chrono::milliseconds delay) {
  // Windows, then the bare connection, then the relay: what uses the relay lets go before it is
  // destroyed.
  user.CloseEverything();
  bare_.reset();
  relay_.reset();
  // The relay's socket keeps the server's file name, in the test's own folder, so the location
  // below differs only in its directory.
  relay_.emplace(folder / db.ServerSocket().filename(), db.ServerSocket(), delay);
  location_ = db.LocationThrough(folder);
  storage::Open(location_, DictionarySchema());
  Bare();  // connected before anything is counted
}

long ConceptCopyBenchmark::RoundTrips(const Trial& trial) {
  trial.prepare();
  // Whatever the preparation left pending is handled before counting, while the events that the
  // run causes are handled within it.
  QCoreApplication::processEvents();
  const long trips = relay_->RoundTripsDuring([&] {
    trial.run();
    QCoreApplication::processEvents();
  });
  return trips;
}

storage::Driver& ConceptCopyBenchmark::Bare() {
  // Connects on first use. On SQLite, where Through is never called, the first floor run does this
  // with the location set at construction.
  if (!bare_) {
    bare_.emplace(location_);
    // The session's settings go with its first text, before anything is counted.
    bare_->Execute("SELECT 1");
  }
  // The reference holds only until Through resets the connection, so callers ask for it each time.
  return bare_->Connected().driver;
}

}  // namespace pravu
