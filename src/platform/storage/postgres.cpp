#include <netdb.h>
#include <sys/stat.h>

#include <QByteArray>
#include <QDir>
#include <QRegularExpression>
#include <QUrl>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <utility>

#include "runtime/text.h"
#include "storage/engine.h"
#include "storage/postgres_driver.h"
#include "storage/tokens.h"

namespace pravu::storage {
namespace {

DatabaseError Explain(const std::string& state) {
  const auto among = [&](std::initializer_list<std::string_view> starts) {
    return std::ranges::any_of(starts, [&](std::string_view start) { return state.starts_with(start); });
  };
  if (state == "23505") return DatabaseError(Failure::DuplicateKey);
  // A deadlock, or a lock that was not granted in time.
  if (among({"40", "55P03"})) return DatabaseError(Failure::Busy);
  // Data or an index corrupted.
  if (among({"XX001", "XX002"})) return DatabaseError(Failure::Damaged);
  if (state == "25006") return {Failure::Unavailable, "La base de datos es de solo lectura: no se guardó nada."};
  // Asked for by an administrator, or by a time limit of the server's.
  if (state == "57014") {
    return {Failure::Busy,
            "El servidor de la base de datos canceló la operación, a pedido de un administrador o por tardar "
            "demasiado, y no se guardó nada de ella. Puede intentarla de nuevo."};
  }
  if (state == "53100") {
    return {
        Failure::Unavailable,
        "El disco del servidor de la base de datos está lleno: no se guardó nada. Pida a su administrador que libere "
        "espacio en él."};
  }
  // A role that was left out of the clerks' group, or tables made after the grants.
  if (state == "42501") {
    return {Failure::Rejected,
            "Este usuario no tiene permiso para leer o cambiar estas tablas de la base de datos. Pida a su "
            "administrador que se lo conceda."};
  }
  // The schema that the search path names is missing, or the role may not use it.
  if (state == "3F000") {
    return {Failure::Rejected,
            "Este usuario no puede usar el esquema de la base de datos que indica su dirección, o ese esquema no "
            "existe. Pida a su administrador que lo cree o que le conceda USAGE en él."};
  }
  // No answer, a broken connection, out of resources, shutting down, input or output, an internal error.
  if (state.empty() || among({"08", "53", "57P", "58", "XX"})) return DatabaseError(Failure::Unavailable);
  return DatabaseError(Failure::Rejected);
}

// Neither message repeats the URL, which may hold a password.
[[noreturn]] void RefuseMalformedUrl() {
  throw DatabaseError(Failure::Unavailable, "La dirección de la base de datos está mal escrita.");
}

[[noreturn]] void RefusePassword() {
  throw DatabaseError(Failure::Unavailable,
                      "La dirección de la base de datos no debe llevar contraseña: use el archivo .pgpass.");
}

std::string Decoded(const QString& text) { return QUrl::fromPercentEncoding(text.toUtf8()).toStdString(); }

// By the client library's keywords. QUrl won't do: it refuses a socket's folder as a host.
std::map<std::string, std::string> ParseUrl(const std::string& url) {
  const QRegularExpression shape(R"(^\w+://(?:(?<user>[^/?]*)@)?(?|\[(?<host>[^\]]*)\]|(?<host>[^:/?]*)))"
                                 R"((?::(?<port>\d*))?(?:/(?<dbname>[^?@]*))?(?:\?(?<query>.*))?$)");
  const QRegularExpressionMatch parts = shape.match(QString::fromStdString(url));
  if (!parts.hasMatch()) RefuseMalformedUrl();
  if (parts.captured("user").contains(':')) RefusePassword();
  std::map<std::string, std::string> settings{
      {"connect_timeout", "5"}, {"tcp_user_timeout", "30000"}, {"client_encoding", "UTF8"}};
  for (const char* keyword : {"user", "host", "port", "dbname"}) {
    if (!parts.captured(keyword).isEmpty()) settings[keyword] = Decoded(parts.captured(keyword));
  }
  for (const QString& pair : parts.captured("query").split('&', Qt::SkipEmptyParts)) {
    if (!pair.contains(QRegularExpression(R"(^\w+=)"))) RefuseMalformedUrl();
    const std::string keyword = pair.section('=', 0, 0).toStdString();
    if (ContainsText(keyword, "password")) RefusePassword();
    settings[keyword] = Decoded(pair.section('=', 1));
  }
  return settings;
}

// The one that the client library reads.
std::string PasswordFile(const std::map<std::string, std::string>& settings) {
  if (const auto chosen = settings.find("passfile"); chosen != settings.end() && !chosen->second.empty()) {
    return chosen->second;
  }
  const char* chosen = std::getenv("PGPASSFILE");
  return chosen && *chosen ? chosen : QDir::homePath().toStdString() + "/.pgpass";
}

// By the client library: not a plain file, or one that others may read.
bool IsIgnored(const std::string& file) {
  struct stat status {};
  return stat(file.c_str(), &status) == 0 && (!S_ISREG(status.st_mode) || (status.st_mode & (S_IRWXG | S_IRWXO)) != 0);
}

// The session's settings, as the server takes them at the connection's start: they hold before it reads any text, and
// cost no round trip. Ours come last, so that none given in the URL undoes them.
std::string SessionSettings(const std::string& given) {
  std::string settings = given.empty() ? "" : given + " ";
  const std::vector<std::string> ours{"standard_conforming_strings=on", "client_min_messages=error",
                                      "lock_timeout=" + std::to_string(kLockSliceMilliseconds), "DateStyle=ISO"};
  for (const std::string& setting : ours) settings += "-c " + setting + " ";
  settings.pop_back();
  return settings;
}

std::string ConnectOptions(const std::string& url) {
  std::map<std::string, std::string> settings = ParseUrl(url);
  settings["options"] = SessionSettings(settings["options"]);
  // The client library ignores such a file, and says so on the terminal, in English. Given a name under it, which
  // can't exist, it ignores it in silence, and the refusal says why in Spanish.
  if (const std::string file = PasswordFile(settings); IsIgnored(file)) settings["passfile"] = file + "/";
  std::string options;
  for (const auto& [keyword, value] : settings) {
    options += keyword + "='" + Replace(Replace(value, "\\", "\\\\"), "'", "\\'") + "' ";
  }
  return options;
}

// Read as the same text whatever the session's settings say of a backslash, standard_conforming_strings among them:
// in an E'' string every backslash is doubled, and means one.
std::string QuoteText(std::string_view text) {
  const std::string quoted = QuoteLiteral(text);
  return text.find('\\') == std::string_view::npos ? quoted : "E" + Replace(quoted, "\\", "\\\\");
}

struct ToLiteral {
  std::string operator()(std::monostate) const { return "NULL"; }
  std::string operator()(std::int64_t number) const { return std::to_string(number); }
  std::string operator()(double number) const { return NumberText(number); }
  std::string operator()(const std::string& text) const { return QuoteText(text); }
  std::string operator()(const Blob& blob) const {
    return QuoteText("\\x" + QByteArray::fromStdString(blob.bytes).toHex().toStdString()) + "::bytea";
  }
};

// Values travel in the statement's text, so that any text can carry them in front of or behind others. A quoted value
// takes the type of what it meets, so it compares as that column does and uses its index.
std::string Literal(const Value& value) { return "(" + std::visit(ToLiteral{}, value) + ")"; }

constexpr const char* kLockNotAvailable = "55P03";
constexpr const char* kDivisionByZero = "22012";

constexpr const char* kCatalogue =
    "SELECT nspname::text, oid::bigint, CASE WHEN nspname ~ '^pg_' OR nspname = 'information_schema' THEN '01' "
    "ELSE pg_get_userbyid(nspowner)::text END FROM pg_namespace ORDER BY nspname";

// With its operators out of sight, citext would silently tell case apart.
constexpr const char* kSeeCitext =
    "SELECT set_config('search_path', current_setting('search_path') || ', ' || extnamespace::regnamespace, false) "
    "FROM pg_extension WHERE extname = 'citext' AND current_schema() IS NOT NULL";

class Postgres : public Engine {
 public:
  // The server tells the session's user and its own version as the connection starts, and takes the session's
  // settings with it. What depends on the schema, and the question for it, go in front of its first text.
  explicit Postgres(const std::string& url)
      : Engine(std::make_unique<PostgresDriver>(ConnectOptions(url), Explain)),
        client_(static_cast<PostgresDriver&>(driver)),
        user_(client_.SessionUser()),
        merges_(client_.ServerVersion() >= kFirstThatMerges) {
    client_.Greet({kSeeCitext, "SELECT current_schema()::text"});
  }

  std::string User() override { return user_; }
  std::string DatabaseName() override { return TextOf(client_.Greeting().back().rows.at(0).at(0)); }

  Syntax GetSyntax() override {
    return {.locks_rows = true,
            .ignoring_case = "::citext",
            .qualifier = QuoteIdentifier,
            .catalogue = [] { return kCatalogue; },
            .text = QuoteText};
  }

  Result Run(const Translation& statement, const Values& values) override {
    Result result = std::move(Send({WithValues(statement, values, Literal)}, statement.only_reads).front());
    Sent();
    return result;
  }

  // Statements that write nothing, locks included, run under the guard, as a read does.
  std::vector<Result> RunEach(const std::vector<Prepared>& statements) override {
    std::vector<std::string> texts;
    for (const Prepared& prepared : statements) {
      texts.push_back(WithValues(prepared.statement, prepared.values, Literal));
    }
    std::vector<Result> results = Send(
        texts, std::ranges::none_of(statements, [](const Prepared& prepared) { return prepared.statement.writes; }));
    Sent();
    return results;
  }

  // Outside the guard, as any write is, and waiting for a lock in one go. What runs after it no longer finds its
  // transaction as it began.
  void Defer(const Translation& statement, const Values& values) override {
    DeferOutsideGuard({WithValues(statement, values, Literal)}, kWaitWhole);
  }

  bool TakesChecksLater() const override { return true; }
  // The lock gives up at once, so that the wait that follows is told as any other; the check fails the text that
  // carries it with a division by zero, which nothing else that the program sends can meet.
  void DeferChecked(const Translation& lock, const Values& lock_values, const Translation& check,
                    const Values& check_values) override {
    DeferOutsideGuard(
        {WithValues(lock, lock_values, Literal), "SELECT 1 / (" + WithValues(check, check_values, Literal) + ")"},
        kWaitNone);
  }

  // The outer query sees the table as it was before the insert, so it answers the row that took the key, if any; the
  // inserted one comes back from the insert itself.
  std::optional<std::string> InsertUnlessTakenStatement(const std::string& find, const std::string& insert,
                                                        const std::string& returning) const override {
    return "WITH NUEVA AS (" + insert + " ON CONFLICT DO NOTHING RETURNING " + returning +
           ") SELECT HALLADA.*, 0 FROM (" + find + ") HALLADA UNION ALL SELECT NUEVA.*, 1 FROM NUEVA";
  }

  // Settling each taken key in turn costs the server more than joining the copies to the rows that they would take.
  std::string CopyStatement(const CopyWithinTable& copy) const override {
    if (!merges_) return Engine::CopyStatement(copy);
    const auto value = [&](const std::string& name) {
      const auto column = std::ranges::find(copy.columns, name, &CopyWithinTable::Column::name);
      return column != copy.columns.end() && column->value ? QuoteText(*column->value) : "COPIA." + name;
    };
    std::vector<std::string> matched;
    for (const std::string& key : copy.keys) matched.push_back(copy.table + "." + key + " = " + value(key));
    std::vector<std::string> names;
    std::vector<std::string> values;
    for (const CopyWithinTable::Column& column : copy.columns) {
      names.push_back(column.name);
      values.push_back(value(column.name));
    }
    std::vector<std::string> overwritten;
    for (const std::string& column : copy.overwritten) overwritten.push_back(column + " = " + value(column));
    return "MERGE INTO " + copy.table + " USING (SELECT * FROM " + copy.table + " WHERE " + copy.condition +
           ") COPIA ON " + Join(matched, " AND ") +
           (overwritten.empty() ? "" : " WHEN MATCHED THEN UPDATE SET " + Join(overwritten, ", ")) +
           " WHEN NOT MATCHED THEN INSERT (" + Join(names, ", ") + ") VALUES (" + Join(values, ", ") + ")";
  }

  void Lock(std::string_view table) override {
    Send({LockStatement(table)}, true);
    Sent();
  }

  std::string LockStatement(std::string_view table) const override {
    return "LOCK TABLE " + SchemaName(table) + " IN EXCLUSIVE MODE";
  }

  // A statement that ran outside the guard is undone by going back to where the transaction, or the innermost one
  // nested in it, began, when nothing else ran since; otherwise the transaction is spoiled. Else the guard stays, and
  // the statements that follow the rollback lay it afresh; whatever was to lead the failed text may not have run, and
  // goes after it.
  Aftermath Recover() override {
    const bool fresh = std::exchange(failed_fresh_, false);
    if (std::exchange(unguarded_failed_, false)) {
      if (!fresh) return Aftermath::Spoiled;
      try {
        if (levels_.back().empty()) {
          client_.Follow({});
          driver.Run("ROLLBACK");
          client_.Lead(kBegin);
          client_.Lead(kLayGuard);
        } else {
          client_.Follow({kLayGuard});
          driver.Run("ROLLBACK TO " + levels_.back());
        }
      } catch (const DatabaseError&) {
        return Aftermath::Lost;
      }
      client_.Follow({kLiftGuard, kLayGuard});
      fresh_from_ = client_.Texts();
      return Aftermath::Recovered;
    }
    std::vector<std::string> lead = client_.Leading();
    client_.DropLead();
    try {
      driver.Run("ROLLBACK TO " + kGuard);
    } catch (const DatabaseError&) {
      return Aftermath::Lost;
    }
    for (std::string& statement : lead) client_.Lead(std::move(statement));
    if (fresh) fresh_from_ = client_.Texts();
    return Aftermath::Recovered;
  }

  bool WaitedInVain(const DatabaseError& error) const override { return error.driver_code == kLockNotAvailable; }
  // No wait at all would be 0, which the server takes for waiting without end.
  void SetLockWait(bool wait) override {
    driver.Run("SET lock_timeout = " + std::to_string(wait ? kLockSliceMilliseconds : 1));
  }

  // Deferred writes are the transaction's, though the server has not seen them yet.
  bool Untouched() const override {
    return !deferred_ && !client_.Leading().empty() && client_.Leading().front() == kBegin;
  }

  // Transaction control goes in front of the next statement, so that it costs no round trip of its own.
  void Begin() override {
    client_.Lead(kBegin);
    client_.Lead(kLayGuard);
    client_.Follow({kLiftGuard, kLayGuard});
    levels_ = {""};
    fresh_from_ = client_.Texts();
  }
  // Only one guard is open, the innermost.
  void Nest(const std::string& savepoint) override {
    client_.Lead(kLiftGuard);
    client_.Lead("SAVEPOINT " + savepoint);
    client_.Lead(kLayGuard);
    levels_.push_back(savepoint);
    fresh_from_ = client_.Texts();
    stretch_ = 0;
  }
  void Unnest(const std::string& savepoint, bool keep) override {
    if (!keep) client_.Lead("ROLLBACK TO " + savepoint);
    client_.Lead("RELEASE " + savepoint);
    client_.Lead(kLayGuard);
    levels_.pop_back();
    fresh_from_.reset();
    stretch_ = 0;
  }
  // A transaction that the server never saw has nothing to end.
  void End(bool keep) override {
    const bool untouched = Untouched();
    if (untouched || !keep) client_.DropLead();
    // The commit needs neither the guard nor the wait back.
    if (InStretch()) client_.Unlead(2);
    client_.Follow({});
    deferred_ = false;
    stretch_ = 0;
    levels_.clear();
    fresh_from_.reset();
    if (!untouched) driver.Run(keep ? "COMMIT" : "ROLLBACK");
  }

  // The version table is read by a query in a text of its own, which is planned only when that table is there.
  // A column or a key ignores case where its type is citext. The other tables' triggers are gathered in one pass.
  std::string TablesQuery(const std::string& version_table, const std::vector<std::string>& described) const override {
    std::vector<std::string> names{"NULL"};
    for (const std::string& name : described) names.push_back(QuoteText(name));
    const std::string column = "a.attname || chr(31) || coalesce(a.atttypid = to_regtype('citext'), false)::int";
    return "SELECT relname, CASE WHEN relname = " + QuoteText(version_table) +
           " THEN (xpath('//max/text()', query_to_xml(format('SELECT max(version) FROM %I.%I', current_schema(), "
           "relname), false, false, '')))[1]::text END, CASE WHEN relname IN (" +
           Join(names, ", ") + ") THEN (SELECT string_agg(item, chr(30)) FROM (SELECT 'c' || chr(31) || " + column +
           " AS item FROM pg_attribute a WHERE a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped "
           "UNION ALL SELECT 'k' || chr(31) || (SELECT string_agg(" +
           column +
           ", chr(31)) FROM pg_attribute a WHERE a.attrelid = c.oid AND a.attnum = ANY (i.indkey)) FROM pg_index i "
           "WHERE i.indrelid = c.oid AND i.indisunique AND i.indisvalid AND i.indpred IS NULL AND i.indexprs IS NULL "
           "UNION ALL SELECT 't' || chr(31) || tgname FROM pg_trigger WHERE tgrelid = c.oid AND NOT tgisinternal "
           "AND tgenabled <> 'D' UNION ALL SELECT 'i' || chr(31) || a.attname FROM pg_attribute a "
           "WHERE a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped AND a.attidentity <> '') items) "
           "ELSE coalesce(t.items, '') END FROM pg_class c LEFT JOIN (SELECT tgrelid, string_agg('t' || chr(31) || "
           "tgname, chr(30)) AS items FROM pg_trigger WHERE NOT tgisinternal AND tgenabled <> 'D' GROUP BY tgrelid) t "
           "ON t.tgrelid = c.oid WHERE relkind = 'r' AND "
           "relnamespace = (SELECT oid FROM pg_namespace WHERE nspname = current_schema())";
  }

  void StartCreation() override {
    driver.Run("SELECT pg_advisory_xact_lock(hashtext('pravu_schema'))");
    driver.Run("CREATE EXTENSION IF NOT EXISTS citext");
    driver.Run(kSeeCitext);
  }

  std::string IdentityType() const override { return "bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY"; }

  // The "C" collation orders text as SQLite does, whatever the server's language.
  std::string TypeName(ColumnType type) const override {
    switch (type) {
      case ColumnType::Text:
        return "citext COLLATE \"C\"";
      case ColumnType::ExactText:
        return "text COLLATE \"C\"";
      case ColumnType::Integer:
        return "bigint";
      case ColumnType::Real:
        return "double precision";
      case ColumnType::Date:
        return "date";
      case ColumnType::DateTime:
        return "timestamp(2)";
      case ColumnType::Bytes:
        break;
    }
    return "bytea";
  }

  std::string NoBytes() const override { return "''"; }

  // The trigger also moves the numbering past an identity that the writer chose, as SQLite does. It runs as its owner
  // so that writers need no rights over the sequence.
  void CreateTriggers(const TableSchema& table, const std::vector<Tidying>& tidyings) override {
    const std::string identity = "NEW." + SchemaName(table.identity);
    std::string body = "DECLARE numbers regclass := pg_get_serial_sequence(TG_RELID::regclass::text, " +
                       QuoteText(FoldName(table.identity)) + "); BEGIN IF " + identity +
                       " > coalesce(pg_sequence_last_value(numbers), 0) THEN PERFORM setval(numbers, " + identity +
                       "); END IF; ";
    for (const auto& [column, value] : tidyings) body += "NEW." + column + " := " + value + "; ";
    const std::string function = SchemaName(table.name + "_tidy") + "()";
    driver.Run("CREATE OR REPLACE FUNCTION " + function +
               " RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS " +
               QuoteText(body + "RETURN NEW; END"));
    driver.Run("CREATE TRIGGER tidy BEFORE INSERT OR UPDATE ON " + SchemaName(table.name) +
               " FOR EACH ROW EXECUTE FUNCTION " + function);
  }

  std::vector<std::string> Grants(std::string_view table) override {
    std::vector<std::string> grants;
    // On the table and on its columns, each with its grant option. The columns are made again folded.
    const std::string grantee =
        "CASE WHEN a.grantee = 0 THEN 'PUBLIC' ELSE quote_ident(pg_get_userbyid(a.grantee)) END, "
        "CASE WHEN a.is_grantable THEN ' WITH GRANT OPTION' ELSE '' END";
    const std::string oid = QuoteText(SchemaName(table)) + "::regclass";
    const Result found = driver.Run(
        "SELECT format('GRANT %s ON %s TO %s%s', a.privilege_type, c.oid::regclass, " + grantee +
        ") FROM pg_class c, aclexplode(c.relacl) a WHERE c.oid = " + oid +
        " AND a.grantee <> c.relowner UNION ALL SELECT format('GRANT %s (%I) ON %s TO %s%s', a.privilege_type, "
        "lower(t.attname COLLATE \"C\"), c.oid::regclass, " +
        grantee +
        ") FROM pg_class c JOIN pg_attribute t ON t.attrelid = c.oid AND t.attnum > 0 AND NOT t.attisdropped, "
        "aclexplode(t.attacl) a WHERE c.oid = " +
        oid + " AND a.grantee <> c.relowner");
    for (const Values& row : found.rows) grants.push_back(TextOf(row.at(0)));
    return grants;
  }

  std::vector<std::string> TriggerNames(const TableSchema& /*table*/,
                                        const std::vector<Tidying>& /*tidyings*/) const override {
    return {"tidy"};
  }

 private:
  // A failure spoils the whole transaction unless it rolls back to a savepoint taken before the statement. Taken in a
  // query of its own, that savepoint would cost a round trip a statement. So in a transaction every text is followed,
  // in itself, by the savepoint for the next one: the guard, always the innermost savepoint, and empty, so that a text
  // that fails to parse spoils nothing. The transaction's start, its nested savepoints and their ends lead the next
  // statement's text instead, the driver telling whether the server ran them. Values are written into the text so that
  // every query can carry them.
  //
  // A subtransaction that writes takes a transaction id of its own, and a server keeps only 64 of them in memory for
  // each session before other sessions' reads must look them up on disk. So only a statement that is tried again
  // after a failure runs under the guard: a read, which writes nothing, or a wait for a lock. A write lifts the guard
  // in front of it. When a statement is the first since the transaction, or the innermost one nested in it, began,
  // that start serves as its guard. Any other write waits for a lock in one go, and a caller who goes on after one that
  // failed gives it a transaction of its own.
  //
  // In a transaction, sends `texts`, in one message, under the guard when they are `to_retry`, and otherwise outside
  // it.
  std::vector<Result> Send(const std::vector<std::string>& texts, bool to_retry) {
    const bool fresh = IsFresh();
    failed_fresh_ = fresh;
    unguarded_failed_ = false;
    if (levels_.empty() || (to_retry && !fresh)) return client_.RunEach(texts);
    const std::vector<std::string> lead = client_.Leading();
    client_.Lead(kLiftGuard);
    // One that can't be sent again waits for a lock as long as a statement does in all, in one go.
    if (!fresh) client_.Lead(kWaitWhole);
    client_.Follow(fresh ? std::vector{kLayGuard} : std::vector{kWaitSlice, kLayGuard});
    try {
      std::vector<Result> results = client_.RunEach(texts);
      client_.Follow({kLiftGuard, kLayGuard});
      return results;
    } catch (const DatabaseError&) {
      client_.Follow({kLiftGuard, kLayGuard});
      if (client_.Leading().empty()) {
        unguarded_failed_ = true;
      } else {
        // Nothing of the text ran, the lifting included, and the guard still stands.
        client_.DropLead();
        for (const std::string& statement : lead) client_.Lead(statement);
      }
      throw;
    }
  }

  // Deferred writes in a row share one stretch outside the guard, which waits for a lock in one go; writes that wait
  // otherwise take a stretch of their own, which none joins.
  void DeferOutsideGuard(const std::vector<std::string>& texts, const std::string& wait) {
    const bool joins = InStretch();
    if (joins) {
      client_.Unlead(2);
    } else {
      client_.Lead(kLiftGuard);
    }
    if (!joins || wait != kWaitWhole) client_.Lead(wait);
    for (const std::string& text : texts) client_.Defer(text);
    client_.Lead(kWaitSlice);
    client_.Lead(kLayGuard);
    stretch_ = wait == kWaitWhole ? client_.Leading().size() : 0;
    fresh_from_.reset();
    deferred_ = true;
  }

  // Whether nothing has been sent since the transaction, or the innermost one nested in it, began.
  bool IsFresh() const { return fresh_from_ && *fresh_from_ == client_.Texts(); }

  inline static const std::string kWaitWhole = "SET LOCAL lock_timeout = " + std::to_string(kLockWaitMilliseconds);
  inline static const std::string kWaitNone = "SET LOCAL lock_timeout = 1";
  inline static const std::string kWaitSlice = "SET LOCAL lock_timeout = " + std::to_string(kLockSliceMilliseconds);

  inline static const std::string kGuard = "one_statement";
  inline static const std::string kLayGuard = "SAVEPOINT " + kGuard;
  inline static const std::string kLiftGuard = "RELEASE " + kGuard;
  inline static const std::string kBegin = "BEGIN ISOLATION LEVEL READ COMMITTED";

  // MERGE came with version 15.
  static constexpr int kFirstThatMerges = 150000;

  // Whether the statements that lead the next text end with deferred writes and the guard laid again after them.
  bool InStretch() const {
    const std::vector<std::string>& leading = client_.Leading();
    return stretch_ != 0 && leading.size() == stretch_ && leading[stretch_ - 2] == kWaitSlice &&
           leading[stretch_ - 1] == kLayGuard;
  }

  // Deferred writes reached the server with the text that answered last, unless they lead the next.
  void Sent() {
    stretch_ = 0;
    if (client_.Leading().empty()) deferred_ = false;
  }

  PostgresDriver& client_;
  std::string user_;
  bool merges_;
  // The savepoint of each transaction open, the outermost first, which has none.
  std::vector<std::string> levels_;
  // The count of texts sent when the innermost transaction began; none once it holds one that has ended.
  std::optional<std::uint64_t> fresh_from_;
  // Of the statement sent last: whether it was the first of its transaction, and whether it failed outside the guard.
  bool failed_fresh_ = false;
  bool unguarded_failed_ = false;
  // Whether deferred writes lead the next text, and how many statements led it after the last of them.
  bool deferred_ = false;
  std::size_t stretch_ = 0;
};

}  // namespace

bool RefusedLater(const DatabaseError& error) {
  return error.driver_code == kDivisionByZero || error.driver_code == kLockNotAvailable;
}

bool IsPostgresUrl(std::string_view location) {
  return location.starts_with("postgresql://") || location.starts_with("postgres://");
}

namespace {

// The client library says only that no password was supplied.
std::string WhyNoPassword(const std::string& url) {
  const std::map<std::string, std::string> settings = ParseUrl(url);
  const std::string file = PasswordFile(settings);
  if (struct stat status{}; stat(file.c_str(), &status) != 0) {
    return "El servidor pide una contraseña y no existe el archivo " + file +
           ". Escriba en él la línea servidor:puerto:base:usuario:contraseña y déjelo solo para usted: chmod 600 " +
           file + ".";
  }
  if (IsIgnored(file)) {
    return "No se usa el archivo de contraseñas " + file +
           " porque otros usuarios pueden leerlo. Déjelo solo para usted: chmod 600 " + file + ".";
  }
  const auto setting = [&](const std::string& keyword) {
    const auto found = settings.find(keyword);
    return found == settings.end() ? std::string("(sin indicar)") : found->second;
  };
  return "El servidor pide una contraseña y el archivo " + file + " no tiene una para el usuario " + setting("user") +
         " en " + setting("host") + ", puerto " + setting("port") + ", base " + setting("dbname") +
         ". Su línea es servidor:puerto:base:usuario:contraseña.";
}

// A socket's folder, or a name or an address of the network.
bool Resolves(const std::string& host) {
  if (host.empty() || host.starts_with('/') || host.starts_with('@')) return true;
  addrinfo* found = nullptr;
  const int failure = getaddrinfo(host.c_str(), nullptr, nullptr, &found);
  if (found) freeaddrinfo(found);
  return failure == 0;
}

// By the server's code, which tells the cause in any language.
std::string WhyRefused(const ConnectionFailure& failure, const std::string& url) {
  const std::string& state = failure.driver_code;
  const std::string& user = failure.user;
  const std::string& database = failure.database;
  if (state == "28P01") {
    if (const char* variable = std::getenv("PGPASSWORD"); variable && *variable) {
      return "El servidor no aceptó la contraseña del usuario " + user +
             " que da la variable PGPASSWORD. Quítela, y guarde la contraseña en el archivo .pgpass.";
    }
    return "El servidor no aceptó la contraseña del usuario " + user + " que está en el archivo " +
           PasswordFile(ParseUrl(url)) + ". Escriba allí la contraseña que tiene ahora " + user +
           ", en su línea servidor:puerto:base:usuario:contraseña.";
  }
  // Also a role that doesn't exist or may not log in, where the server asks for no password; a line missing from
  // pg_hba.conf is the likelier slip.
  if (state == "28000") {
    return "El servidor de la base de datos no deja entrar al usuario " + user + " en la base " + database +
           " desde este computador. Pida a su administrador que añada en pg_hba.conf una línea para este usuario, "
           "esta base y este computador, y que recargue el servidor.";
  }
  if (state == "53300") {
    return "El servidor de la base de datos no admite más conexiones: llegó a su límite, el de todos o el del "
           "usuario " +
           user +
           ". Intente de nuevo cuando otros cierren el programa; si sigue pasando, pida a su administrador que suba "
           "el límite.";
  }
  if (state == "42501") {
    return "El usuario " + user + " no tiene permiso para conectarse a la base de datos " + database +
           ". Pida a su administrador que se lo conceda: GRANT CONNECT ON DATABASE " + database + " TO " + user + ".";
  }
  if (state == "3D000") {
    return "No existe la base de datos " + database + " en el servidor. Revise su nombre en la dirección.";
  }
  return failure.what();
}

// Where the server refused, by its code; else by how far the client library got.
std::string WhyNotConnected(const ConnectionFailure& failure, const std::string& url) {
  if (failure.needs_password) return WhyNoPassword(url);
  if (!failure.driver_code.empty()) return WhyRefused(failure, url);
  const std::string server = "El servidor de la base de datos en " + failure.host + ", puerto " + failure.port;
  if (failure.timed_out > 0) {
    return server + ", no respondió en " + std::to_string(failure.timed_out) +
           " segundos. Intente de nuevo; si sigue pasando, pida a su administrador que revise el servidor y la red.";
  }
  const std::string& mode = failure.ssl_mode;
  if (failure.reached && !failure.encrypted && (mode == "require" || mode == "verify-ca" || mode == "verify-full")) {
    return server + ", no admite conexiones cifradas, y la dirección las exige (sslmode=" + mode +
           "). Pida a su administrador que active SSL en el servidor.";
  }
  if (failure.reached) return failure.what();
  if (!Resolves(failure.host)) {
    return "No se encontró el servidor " + failure.host +
           ": ese nombre no corresponde a ninguna dirección. Revise el nombre del servidor en la dirección de la base "
           "de datos.";
  }
  return server +
         ", no responde. Pida a su administrador que revise que esté encendido y que PostgreSQL escuche en esa "
         "dirección y ese puerto.";
}

}  // namespace

std::unique_ptr<Engine> ConnectPostgres(const std::string& url) {
  try {
    return std::make_unique<Postgres>(url);
  } catch (const ConnectionFailure& failure) {
    throw DatabaseError(failure, WhyNotConnected(failure, url));
  }
}

}  // namespace pravu::storage
