#include "SqliteImport.h"

#include "FieldTypes.h"
#include "NumberText.h"
#include "ProviderError.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QSet>
#include <QSqlDriver>
#include <QTime>

#include <sqlite3.h>

namespace {

QString quoted(const QString &name)
{
    QString n = name;
    n.replace(u'"', QStringLiteral("\"\""));
    return u'"' + n + u'"';
}

} // namespace

QString TSqliteTableWriter::declaredType(int type)
{
    const QString name = fieldTypeName(type);
    static const QSet<QString> integers = {"Smallint", "Integer", "Word",
                                           "Boolean",  "AutoInc", "Largeint"};
    static const QSet<QString> reals = {"Float", "Currency", "BCD", "FMTBcd"};
    static const QSet<QString> blobs = {"Bytes",      "VarBytes", "Blob",        "Graphic",
                                        "ParadoxOle", "DBaseOle", "TypedBinary", "OraBlob"};
    const char *affinity = "TEXT";
    if (integers.contains(name))
        affinity = "INTEGER";
    else if (reals.contains(name))
        affinity = "REAL";
    else if (blobs.contains(name))
        affinity = "BLOB";
    return name + u' ' + QLatin1String(affinity);
}

namespace {

// The text a stored number prints as, for a column turned to text after numbers went in: the
// numbers there read back as written, so this is the text of the file.
void numberAsText(sqlite3_context *context, int, sqlite3_value **argv)
{
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_INTEGER:
        sqlite3_result_text(context, QByteArray::number(sqlite3_value_int64(argv[0])).constData(),
                            -1, SQLITE_TRANSIENT);
        break;
    case SQLITE_FLOAT:
        sqlite3_result_text(context, numberText(sqlite3_value_double(argv[0])).toUtf8().constData(),
                            -1, SQLITE_TRANSIENT);
        break;
    default:
        sqlite3_result_value(context, argv[0]);
        break;
    }
}

} // namespace

TSqliteTableWriter::TSqliteTableWriter(const QSqlDatabase &db, const QString &table,
                                       const std::vector<Column> &columns)
    : m_table(table), m_columns(columns), m_columnCount(int(columns.size()))
{
    const QVariant v = db.driver()->handle();
    if (v.isValid() && qstrcmp(v.typeName(), "sqlite3*") == 0)
        m_db = *static_cast<sqlite3 *const *>(v.constData());
    if (!m_db)
        throw EProviderError(QCoreApplication::translate("TSqliteTableWriter",
                                                         "The in-memory database is not open."));
    sqlite3_create_function_v2(m_db, "vantero_number_text", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                               nullptr, numberAsText, nullptr, nullptr, nullptr);
    check(sqlite3_exec(m_db, createSql(table).toUtf8().constData(), nullptr, nullptr, nullptr),
          "create table");
    check(sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr), "begin");
    prepareInsert();
}

QString TSqliteTableWriter::createSql(const QString &table) const
{
    QString create = QStringLiteral("CREATE TABLE ") + quoted(table) + QStringLiteral(" (");
    for (size_t i = 0; i < m_columns.size(); ++i) {
        if (i > 0)
            create += QStringLiteral(", ");
        const QString type = declaredType(m_columns[i].type);
        create += quoted(m_columns[i].name) + u' ' + type;
        if (type.endsWith(QLatin1String(" TEXT")))
            create += QStringLiteral(" COLLATE LOCALE");
    }
    return create + u')';
}

void TSqliteTableWriter::prepareInsert()
{
    if (m_insert) {
        sqlite3_finalize(m_insert);
        m_insert = nullptr;
    }
    QString insert = QStringLiteral("INSERT INTO ") + quoted(m_table) + QStringLiteral(" VALUES (");
    for (int i = 0; i < m_columnCount; ++i)
        insert += i > 0 ? QStringLiteral(",?") : QStringLiteral("?");
    insert += u')';
    const QByteArray sql = insert.toUtf8();
    check(sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &m_insert, nullptr),
          "prepare");
}

void TSqliteTableWriter::addColumn(const Column &column)
{
    m_columns.push_back(column);
    m_columnCount = int(m_columns.size());
    QString type = declaredType(column.type);
    if (type.endsWith(QLatin1String(" TEXT")))
        type += QStringLiteral(" COLLATE LOCALE");
    sqlite3_finalize(m_insert);
    m_insert = nullptr;
    check(sqlite3_exec(m_db,
                       (QStringLiteral("ALTER TABLE ") + quoted(m_table) +
                        QStringLiteral(" ADD COLUMN ") + quoted(column.name) + u' ' + type)
                           .toUtf8()
                           .constData(),
                       nullptr, nullptr, nullptr),
          "add column");
    prepareInsert();
}

void TSqliteTableWriter::retypeColumn(int index, int type)
{
    if (index < 0 || index >= m_columnCount || m_columns[size_t(index)].type == type)
        return;
    m_columns[size_t(index)].type = type;
    sqlite3_finalize(m_insert);
    m_insert = nullptr;
    const QString scratch = m_table + QStringLiteral("#retyped");
    QString select;
    for (int i = 0; i < m_columnCount; ++i) {
        if (i > 0)
            select += u',';
        select +=
            i == index
                ? QStringLiteral("vantero_number_text(%1)").arg(quoted(m_columns[size_t(i)].name))
                : quoted(m_columns[size_t(i)].name);
    }
    const QString sql = createSql(scratch) + QStringLiteral("; INSERT INTO ") + quoted(scratch) +
                        QStringLiteral(" SELECT ") + select + QStringLiteral(" FROM ") +
                        quoted(m_table) + QStringLiteral("; DROP TABLE ") + quoted(m_table) +
                        QStringLiteral("; ALTER TABLE ") + quoted(scratch) +
                        QStringLiteral(" RENAME TO ") + quoted(m_table) + u';';
    check(sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, nullptr), "retype");
    prepareInsert();
}

TSqliteTableWriter::~TSqliteTableWriter()
{
    if (m_insert)
        sqlite3_finalize(m_insert);
    if (m_db && !m_committed)
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

void TSqliteTableWriter::check(int rc, const char *what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        throw EProviderError(QCoreApplication::translate("TSqliteTableWriter",
                                                         "Importing into the database (%1): %2")
                                 .arg(QLatin1String(what), QString::fromUtf8(sqlite3_errmsg(m_db))),
                             rc);
    }
}

void TSqliteTableWriter::bindInteger(int column, qint64 value)
{
    sqlite3_bind_int64(m_insert, column + 1, value);
}

void TSqliteTableWriter::bindDouble(int column, double value)
{
    sqlite3_bind_double(m_insert, column + 1, value);
}

void TSqliteTableWriter::bindText(int column, QStringView text)
{
    // A null pointer would bind NULL; an empty text is not NULL.
    static const char16_t empty[1] = {0};
    sqlite3_bind_text16(m_insert, column + 1, text.isEmpty() ? empty : text.utf16(),
                        int(text.size() * 2), SQLITE_STATIC);
}

void TSqliteTableWriter::bindValue(int column, const QVariant &v)
{
    const int p = column + 1;
    if (v.isNull()) {
        sqlite3_bind_null(m_insert, p);
        return;
    }
    switch (v.metaType().id()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
        sqlite3_bind_int64(m_insert, p, v.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(m_insert, p, v.toDouble());
        break;
    case QMetaType::QByteArray: {
        const QByteArray bytes = v.toByteArray();
        sqlite3_bind_blob(m_insert, p, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        break;
    }
    case QMetaType::QDate:
        sqlite3_bind_text(m_insert, p, v.toDate().toString(Qt::ISODate).toUtf8().constData(), -1,
                          SQLITE_TRANSIENT);
        break;
    case QMetaType::QDateTime: {
        // Day 0 of the serial calendar (1899-12-30) is how Access and the workbooks keep a
        // time without a date: such a value is a time.
        const QDateTime dt = v.toDateTime();
        const QString text = dt.time() == QTime(0, 0) ? dt.date().toString(Qt::ISODate)
                             : dt.date() == QDate(1899, 12, 30)
                                 ? dt.time().toString(QStringLiteral("HH:mm:ss"))
                                 : dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        sqlite3_bind_text(m_insert, p, text.toUtf8().constData(), -1, SQLITE_TRANSIENT);
        break;
    }
    case QMetaType::QTime:
        sqlite3_bind_text(m_insert, p,
                          v.toTime().toString(QStringLiteral("HH:mm:ss")).toUtf8().constData(), -1,
                          SQLITE_TRANSIENT);
        break;
    default: {
        const QByteArray text = v.toString().toUtf8();
        sqlite3_bind_text(m_insert, p, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        break;
    }
    }
}

void TSqliteTableWriter::insertRow()
{
    check(sqlite3_step(m_insert), "insert");
    sqlite3_reset(m_insert);
    sqlite3_clear_bindings(m_insert);
}

void TSqliteTableWriter::addRow(const std::vector<QVariant> &values)
{
    const int n = std::min(m_columnCount, int(values.size()));
    for (int i = 0; i < n; ++i)
        bindValue(i, values[size_t(i)]);
    insertRow();
}

void TSqliteTableWriter::commit()
{
    check(sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr), "commit");
    m_committed = true;
}

QStringList uniqueColumnNames(const QStringList &names)
{
    QStringList result;
    QSet<QString> seen;
    for (int i = 0; i < names.size(); ++i) {
        QString name = names[i].trimmed();
        if (name.isEmpty())
            name = QStringLiteral("F%1").arg(i + 1);
        QString candidate = name;
        for (int n = 1; seen.contains(candidate.toLower()); ++n)
            candidate = name + QString::number(n);
        seen.insert(candidate.toLower());
        result.append(candidate);
    }
    return result;
}
