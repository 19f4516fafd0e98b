/*
 * Runs SQL text through Qt SQL and turns rows and failures into the storage floor's own types.
 * QtDriver::Run sends a statement without values directly and one with values through a cache of
 * prepared queries; both paths read the whole result before they answer. What Qt reports as an
 * error leaves as a DatabaseError that carries the engine's words and code. The connection and the
 * cache belong to one Link, which lives as long as its QtDriver.
 */
#include "storage/driver.h"

#include <QCache>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace pravu::storage {
namespace {

constexpr int kPreparedStatements = 256;

// Kept out of Qt's registry of named connections, so that it belongs to its thread alone and may outlive the
// application object.
struct UnnamedDatabase : QSqlDatabase {
  explicit UnnamedDatabase(const QString& plugin) : QSqlDatabase(plugin) {}
};

struct ToVariant {
  QVariant operator()(std::monostate) const { return {}; }
  // QVariant takes 64 bits as qlonglong; std::int64_t may be a long, which matches none of its
  // constructors exactly.
  QVariant operator()(std::int64_t number) const { return qlonglong{number}; }
  QVariant operator()(double number) const { return number; }
  QVariant operator()(const std::string& text) const { return QString::fromStdString(text); }
  QVariant operator()(const Blob& blob) const { return QByteArray::fromStdString(blob.bytes); }
};

// An exact decimal, such as a sum of integers, arrives as text.
Value FromDecimal(const QString& text) {
  // Whole numbers are tried first, so that a long one doesn't lose digits in a double: "12" gives
  // the integer 12, "12.50" the double 12.5, and text that is neither stays text.
  bool read = false;
  if (const std::int64_t whole = text.toLongLong(&read); read) return whole;
  if (const double number = text.toDouble(&read); read) return number;
  return text.toStdString();
}

Value FromVariant(const QVariant& value, bool numeric_column) {
  if (value.isNull()) return {};
  switch (value.typeId()) {
    case QMetaType::QString:
      return numeric_column ? FromDecimal(value.toString()) : value.toString().toStdString();
    case QMetaType::Double:
      return value.toDouble();
    case QMetaType::QByteArray:
      return Blob{value.toByteArray().toStdString()};
    case QMetaType::QDate:
    case QMetaType::QTime:
      return value.toString().toStdString();
    case QMetaType::QDateTime:
      // The pattern gives 23 characters and 22 are kept, so the last digit of the milliseconds is
      // cut, not rounded: 10:20:30.456 ends as 10:20:30.45.
      return value.toDateTime().toString(u"yyyy-MM-dd HH:mm:ss.zzz").left(22).toStdString();
    default:
      return std::int64_t{value.toLongLong()};
  }
}

Result ReadAll(QSqlQuery& query) {
  Result result;
  std::vector<char> numeric;
  const QSqlRecord record = query.record();
  const int width = record.count();
  for (int column = 0; column < width; ++column) {
    result.columns.push_back(record.fieldName(column).toUpper().toStdString());
    // Taken from the column's type, since under the high-precision policy a number may itself come
    // as text and would look like any other string.
    numeric.push_back(record.field(column).metaType().id() == QMetaType::Double);
  }
  while (width > 0 && query.next()) {
    Values& row = result.rows.emplace_back();
    row.reserve(width);
    for (int column = 0; column < width; ++column) row.push_back(FromVariant(query.value(column), numeric[column]));
  }
  // Read forward only, a result knows its count only once its rows are through.
  result.affected = query.numRowsAffected();
  return result;
}

}  // namespace

class QtDriver::Link {
 public:
  explicit Link(const Settings& settings) : settings_(settings), database_(QString::fromStdString(settings.plugin)) {
    database_.setDatabaseName(QString::fromStdString(settings.database));
    database_.setConnectOptions(QString::fromStdString(settings.options));
    if (!database_.open()) throw Explained(DatabaseError(Failure::Unavailable), database_.lastError());
  }

  Result RunOnce(const QString& sql) {
    QSqlQuery query = NewQuery();
    if (!query.exec(sql)) Fail(query);
    Result result = Finish(query);
    query.finish();
    return result;
  }

  Result RunPrepared(const QString& sql, const Values& values) {
    QSqlQuery& query = Prepared(sql);
    for (int at = 0; const Value& value : values) query.bindValue(at++, std::visit(ToVariant{}, value));
    if (!query.exec()) Fail(query);
    Result result = Finish(query);
    query.finish();
    return result;
  }

 private:
  static DatabaseError Explained(DatabaseError error, const QSqlError& cause) {
    error.driver_message = (cause.databaseText().isEmpty() ? cause.text() : cause.databaseText()).toStdString();
    error.driver_code = cause.nativeErrorCode().toStdString();
    return error;
  }

  [[noreturn]] void Fail(QSqlQuery& query) const {
    // Copied first, because finish() clears the query's error. Finishing also leaves a cached
    // query ready for its next use.
    const QSqlError cause = query.lastError();
    query.finish();
    throw Explained(settings_.explain(cause.nativeErrorCode().toStdString()), cause);
  }

  QSqlQuery NewQuery() const {
    if (!database_.isOpen()) throw DatabaseError(Failure::Unavailable);
    QSqlQuery query(database_);
    query.setForwardOnly(settings_.streams);
    query.setNumericalPrecisionPolicy(QSql::HighPrecision);
    return query;
  }

  // The cache owns the queries and drops the least recently used once it would hold more than 256,
  // so the reference must not be kept past the next insertion. A text that fails to prepare is not
  // cached.
  QSqlQuery& Prepared(const QString& sql) {
    if (QSqlQuery* known = prepared_.object(sql)) return *known;
    QSqlQuery query = NewQuery();
    if (!query.prepare(sql)) Fail(query);
    prepared_.insert(sql, new QSqlQuery(std::move(query)));
    return *prepared_.object(sql);
  }

  // A failure halfway through the rows looks like their end until the error is asked for.
  Result Finish(QSqlQuery& query) const {
    Result result = ReadAll(query);
    if (query.lastError().isValid()) Fail(query);
    return result;
  }

  Settings settings_;
  UnnamedDatabase database_;
  // Declared after database_, so that the queries are destroyed before the connection they use.
  QCache<QString, QSqlQuery> prepared_{kPreparedStatements};
};

std::string Driver::Ask(const std::string& query) {
  const Result result = Run(query);
  return result.rows.empty() ? "" : TextOf(result.rows.front().front());
}

QtDriver::QtDriver(const Settings& settings) : link_(std::make_unique<Link>(settings)) {}

// Defined here, where Link is complete, as unique_ptr needs in order to delete it.
QtDriver::~QtDriver() = default;

Result QtDriver::Run(const std::string& sql, const Values& values) {
  const QString text = QString::fromStdString(sql);
  return values.empty() ? link_->RunOnce(text) : link_->RunPrepared(text, values);
}

}  // namespace pravu::storage
