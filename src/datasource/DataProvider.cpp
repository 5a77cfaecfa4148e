#include "DataProvider.h"

#include "AccessSql.h"

#include "FieldTypes.h"
#include "Parameters.h"
#include "ProviderError.h"
#include "Providers.h"

#include <QAtomicInt>
#include <QCollator>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("TDataProvider", text);
}

int typeIndex(const char *name)
{
    for (int i = 0; i < FieldTypeCount; ++i) {
        if (qstrcmp(FieldTypeNames[i], name) == 0)
            return i;
    }
    return 0;
}

} // namespace

TDataProvider::TDataProvider()
{
    static QAtomicInt counter;
    m_connectionName = QStringLiteral("vantero-source-%1").arg(counter.fetchAndAddRelaxed(1));
}

TDataProvider::~TDataProvider()
{
    {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        if (db.isValid())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

QSqlDatabase TDataProvider::database() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

QSqlDatabase TDataProvider::addDatabase(const QString &driver)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(driver, m_connectionName);
    if (!db.isValid())
        throw EProviderError(tr("The database driver %1 is not installed.").arg(driver));
    return db;
}

void TDataProvider::openDatabase(const QString &what)
{
    QSqlDatabase db = database();
    if (!db.open()) {
        const QSqlError error = db.lastError();
        throw EProviderError(tr("%1: %2").arg(what, error.text().trimmed()),
                             error.nativeErrorCode().toInt());
    }
}

QStringList TDataProvider::tableNames() const
{
    const QSqlDatabase db = database();
    QStringList names = db.tables(QSql::Tables);
    names += db.tables(QSql::Views);
    return names;
}

QVariant TDataProvider::parameterValue(const QString &text, int) const
{
    return text;
}

int TDataProvider::columnType(const QString &, const QString &)
{
    return 0;
}

int TDataProvider::fieldType(const QSqlQuery &query, int column) const
{
    const QSqlField field = query.record().field(column);
    switch (field.metaType().id()) {
    case QMetaType::Bool:
        return typeIndex("Boolean");
    case QMetaType::Short:
    case QMetaType::UShort:
        return typeIndex("Smallint");
    case QMetaType::Int:
    case QMetaType::UInt:
        return typeIndex("Integer");
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return typeIndex("Largeint");
    case QMetaType::Float:
    case QMetaType::Double:
        return typeIndex("Float");
    case QMetaType::QDate:
        return typeIndex("Date");
    case QMetaType::QTime:
        return typeIndex("Time");
    case QMetaType::QDateTime:
        return typeIndex("DateTime");
    case QMetaType::QByteArray:
        return typeIndex("Blob");
    case QMetaType::QUuid:
        return typeIndex("Guid");
    case QMetaType::QString:
        return typeIndex("WideString");
    default:
        return 0;
    }
}

int typeIndexForDeclaredType(const QString &declared)
{
    const QString first = declared.section(u' ', 0, 0).section(u'(', 0, 0);
    for (int i = 1; i < FieldTypeCount; ++i) {
        if (first.compare(QLatin1String(FieldTypeNames[i]), Qt::CaseInsensitive) == 0)
            return i;
    }
    const QString upper = declared.toUpper();
    if (upper.contains(QLatin1String("BIGINT")))
        return typeIndex("Largeint");
    if (upper.contains(QLatin1String("SMALLINT")) || upper.contains(QLatin1String("TINYINT")))
        return typeIndex("Smallint");
    if (upper.contains(QLatin1String("INT")))
        return typeIndex("Integer");
    if (upper.contains(QLatin1String("CHAR")) || upper.contains(QLatin1String("CLOB")) ||
        upper.contains(QLatin1String("TEXT")))
        return typeIndex("WideString");
    if (upper.contains(QLatin1String("BLOB")))
        return typeIndex("Blob");
    if (upper.contains(QLatin1String("REAL")) || upper.contains(QLatin1String("FLOA")) ||
        upper.contains(QLatin1String("DOUB")))
        return typeIndex("Float");
    if (upper.contains(QLatin1String("BOOL")))
        return typeIndex("Boolean");
    if (upper.contains(QLatin1String("DATETIME")) || upper.contains(QLatin1String("TIMESTAMP")))
        return typeIndex("DateTime");
    if (upper.contains(QLatin1String("DATE")))
        return typeIndex("Date");
    if (upper.contains(QLatin1String("TIME")))
        return typeIndex("Time");
    // Exact numbers: the kind of number a condition or a sort can use.
    if (upper.contains(QLatin1String("MONEY")))
        return typeIndex("Currency");
    if (upper.contains(QLatin1String("DEC")) || upper.contains(QLatin1String("NUM")))
        return typeIndex("BCD");
    return 0;
}

// ---- SQLite: files opened read-only, and the in-memory databases the importers fill.

namespace {

// SQL LIKE with "%" and "_" and an optional escape character, letter case ignored for every
// script: SQLite's own LIKE folds ASCII letters only, so 'mü%' would miss "Müller".
bool likeMatch(QStringView text, QStringView pattern, QChar escape)
{
    qsizetype t = 0, p = 0, starP = -1, starT = 0;
    while (t < text.size()) {
        if (p < pattern.size()) {
            const QChar c = pattern[p];
            if (!escape.isNull() && c == escape && p + 1 < pattern.size()) {
                if (pattern[p + 1] == text[t]) {
                    p += 2;
                    ++t;
                    continue;
                }
            } else if (c == u'%') {
                starP = p++;
                starT = t;
                continue;
            } else if (c == u'_' || c == text[t]) {
                ++p;
                ++t;
                continue;
            }
        }
        if (starP < 0)
            return false;
        p = starP + 1;
        t = ++starT;
    }
    while (p < pattern.size() && pattern[p] == u'%')
        ++p;
    return p == pattern.size();
}

void sqliteLike(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    const auto *pattern = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(argv[1]));
    if (!pattern || !text)
        return; // NULL LIKE anything is NULL
    QChar escape;
    if (argc == 3) {
        const auto *e = reinterpret_cast<const char *>(sqlite3_value_text(argv[2]));
        const QString escapeText = e ? QString::fromUtf8(e) : QString();
        if (escapeText.size() != 1) {
            sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = escapeText[0];
    }
    const QString foldedText = QString::fromUtf8(text).toCaseFolded();
    const QString foldedPattern = QString::fromUtf8(pattern).toCaseFolded();
    sqlite3_result_int(context, likeMatch(foldedText, foldedPattern, escape.toCaseFolded()));
}

// The machine locale's order for the text columns of imported tables (declared COLLATE
// LOCALE): Åsa beside Anna, adam beside Bob, where SQLite's own order is by bytes. Texts the
// locale finds equal but that differ are told apart by their bytes, so that "=" stays exact.
int localeCollation(void *collator, int lengthA, const void *a, int lengthB, const void *b)
{
    if (lengthA == lengthB && std::memcmp(a, b, size_t(lengthA)) == 0)
        return 0;
    const QString textA = QString::fromUtf8(static_cast<const char *>(a), lengthA);
    const QString textB = QString::fromUtf8(static_cast<const char *>(b), lengthB);
    const int order = static_cast<QCollator *>(collator)->compare(textA, textB);
    if (order != 0)
        return order;
    const int common = std::memcmp(a, b, size_t(std::min(lengthA, lengthB)));
    return common != 0 ? common : lengthA - lengthB;
}

void deleteCollator(void *collator)
{
    delete static_cast<QCollator *>(collator);
}

} // namespace

TSqliteProvider::TSqliteProvider(const QString &file)
{
    // SQLite's memory statistics take a global lock on every allocation, a fifth of the time
    // of an import; nothing here reads them. Only possible before SQLite's first use.
    static const int noStatistics = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    Q_UNUSED(noStatistics);
    QSqlDatabase db = addDatabase(QStringLiteral("QSQLITE"));
    if (file.isEmpty()) {
        db.setDatabaseName(QStringLiteral(":memory:"));
    } else {
        if (!QFileInfo(file).isFile())
            throw EProviderError(tr("%1: the file does not exist.").arg(file));
        db.setDatabaseName(file);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    }
    m_imported = file.isEmpty();
    openDatabase(file.isEmpty() ? tr("In-memory database") : file);
    if (sqlite3 *db = handle()) {
        for (int args : {2, 3})
            sqlite3_create_function_v2(db, "like", args, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                       nullptr, sqliteLike, nullptr, nullptr, nullptr);
        auto *collator = new QCollator(QLocale());
        collator->setNumericMode(false);
        sqlite3_create_collation_v2(db, "LOCALE", SQLITE_UTF8, collator, localeCollation,
                                    deleteCollator);
        if (file.isEmpty())
            registerAccessFunctions(db);
    }
    if (!file.isEmpty()) {
        // SQLite opens anything lazily; reading the schema is what finds a file that is no
        // database at all.
        QSqlQuery probe(db);
        if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")))
            throw EProviderError(tr("%1: %2").arg(file, probe.lastError().databaseText()),
                                 probe.lastError().nativeErrorCode().toInt());
    }
}

QStringList TSqliteProvider::tableNames() const
{
    QSqlQuery query(database());
    query.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table','view') "
                              "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid"));
    QStringList names;
    while (query.next())
        names.append(query.value(0).toString());
    return names;
}

int TSqliteProvider::fieldType(const QSqlQuery &query, int column) const
{
    const QVariant handle = query.result()->handle();
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3_stmt*") == 0) {
        sqlite3_stmt *stmt = *static_cast<sqlite3_stmt *const *>(handle.constData());
        if (stmt) {
            const char *declared = sqlite3_column_decltype(stmt, column);
            if (declared)
                return typeIndexForDeclaredType(QString::fromUtf8(declared));
        }
    }
    return TDataProvider::fieldType(query, column);
}

QString TSqliteProvider::prepareSql(const QString &sql) const
{
    return m_imported ? translateAccessSql(sql) : sql;
}

namespace {

sqlite3_stmt *statement(const QSqlQuery &query)
{
    const QVariant handle = query.result()->handle();
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3_stmt*") == 0)
        return *static_cast<sqlite3_stmt *const *>(handle.constData());
    return nullptr;
}

enum class ValueKind
{
    Text,
    Integer,
    Number,
    Date,
    Other
};

ValueKind valueKind(int type)
{
    const QString name = fieldTypeName(type);
    for (const char *n : {"Smallint", "Integer", "Word", "AutoInc", "Largeint"}) {
        if (name == QLatin1String(n))
            return ValueKind::Integer;
    }
    for (const char *n : {"Float", "Currency", "BCD", "FMTBcd"}) {
        if (name == QLatin1String(n))
            return ValueKind::Number;
    }
    for (const char *n : {"Date", "DateTime", "TimeStamp"}) {
        if (name == QLatin1String(n))
            return ValueKind::Date;
    }
    for (const char *n : {"String", "WideString", "FixedChar", "Memo"}) {
        if (name == QLatin1String(n))
            return ValueKind::Text;
    }
    return ValueKind::Other;
}

// A number as typed: the program's own form first ("1234.5"), then the locale's ("1.234,5").
std::optional<double> readNumber(const QString &text)
{
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    if (ok)
        return d;
    const double local = QLocale().toDouble(text.trimmed(), &ok);
    if (ok)
        return local;
    return std::nullopt;
}

} // namespace

QVariant TSqliteProvider::parameterValue(const QString &text, int columnType) const
{
    // SQLite compares by the values' own kinds where a column has no declared type (a view's
    // expression, CREATE TABLE AS): text is never less than a number there, so a number
    // bound as text would not compare as one.
    switch (valueKind(columnType)) {
    case ValueKind::Integer: {
        bool ok = false;
        const qlonglong n = text.trimmed().toLongLong(&ok);
        if (ok)
            return n;
        if (const auto d = readNumber(text))
            return *d;
        return text;
    }
    case ValueKind::Number:
        if (const auto d = readNumber(text))
            return *d;
        return text;
    case ValueKind::Date: {
        // The file sources keep dates as ISO text, which compares in date order.
        const QDateTime dt = readParameterDate(text);
        if (!dt.isValid()) {
            // The imported sources also read dates as Access SQL writes them, month first.
            const QString access = m_imported ? isoDateParameter(text) : QString();
            return access.isEmpty() ? text : access;
        }
        return dt.time() == QTime(0, 0) ? dt.date().toString(Qt::ISODate)
                                        : dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    case ValueKind::Text:
        return text;
    case ValueKind::Other:
        break;
    }
    if (!m_imported)
        return text;
    const QString iso = isoDateParameter(text);
    return iso.isEmpty() ? text : iso;
}

int TSqliteProvider::columnType(const QString &table, const QString &column)
{
    auto quoted = [](QString name) {
        return u'"' + name.replace(u'"', QStringLiteral("\"\"")) + u'"';
    };
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %1 IS NOT NULL LIMIT 1")
                            .arg(quoted(column), quoted(table));
    QSqlQuery probe(database());
    probe.setForwardOnly(true);
    // A table of a text folder is imported when a query first names it.
    for (int tries = 0; !probe.prepare(sql); ++tries) {
        if (tries >= 1000 || !loadMissingTable(probe.lastError().databaseText()))
            return 0;
    }
    if (!probe.exec())
        return 0;
    const bool found = probe.next();
    int type = fieldType(probe, 0);
    if (found && valueKind(type) == ValueKind::Text) {
        // Dates that a view hands over as ISO text, without a declared type.
        static const QRegularExpression iso(
            QStringLiteral("^\\d{4}-\\d{2}-\\d{2}([ T]\\d{2}:\\d{2}(:\\d{2})?)?$"));
        sqlite3_stmt *stmt = statement(probe);
        if (stmt && sqlite3_column_decltype(stmt, 0) == nullptr &&
            iso.match(probe.value(0).toString()).hasMatch())
            type = typeIndex("Date");
    }
    return type;
}

void TSqliteProvider::checkPrepared(const QSqlQuery &query) const
{
    const QVariant handle = query.result()->handle();
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3_stmt*") == 0) {
        sqlite3_stmt *stmt = *static_cast<sqlite3_stmt *const *>(handle.constData());
        if (stmt && !sqlite3_stmt_readonly(stmt))
            throw EProviderError(tr("The SQL text would change the data source; data sources "
                                    "are only read."));
    }
}

sqlite3 *TSqliteProvider::handle() const
{
    const QVariant v = database().driver()->handle();
    if (v.isValid() && qstrcmp(v.typeName(), "sqlite3*") == 0)
        return *static_cast<sqlite3 *const *>(v.constData());
    return nullptr;
}
