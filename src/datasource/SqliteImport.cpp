#include "SqliteImport.h"

#include "FieldTypes.h"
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

TSqliteTableWriter::TSqliteTableWriter(const QSqlDatabase &db, const QString &table,
                                       const std::vector<Column> &columns)
    : m_columnCount(int(columns.size()))
{
    const QVariant v = db.driver()->handle();
    if (v.isValid() && qstrcmp(v.typeName(), "sqlite3*") == 0)
        m_db = *static_cast<sqlite3 *const *>(v.constData());
    if (!m_db)
        throw EProviderError(QCoreApplication::translate("TSqliteTableWriter",
                                                         "The in-memory database is not open."));
    QString create = QStringLiteral("CREATE TABLE ") + quoted(table) + QStringLiteral(" (");
    QString insert = QStringLiteral("INSERT INTO ") + quoted(table) + QStringLiteral(" VALUES (");
    for (int i = 0; i < m_columnCount; ++i) {
        if (i > 0) {
            create += QStringLiteral(", ");
            insert += u',';
        }
        create += quoted(columns[i].name) + u' ' + declaredType(columns[i].type);
        if (declaredType(columns[i].type).endsWith(QLatin1String(" TEXT")))
            create += QStringLiteral(" COLLATE LOCALE");
        insert += u'?';
    }
    create += u')';
    insert += u')';
    check(sqlite3_exec(m_db, create.toUtf8().constData(), nullptr, nullptr, nullptr),
          "create table");
    check(sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr), "begin");
    const QByteArray sql = insert.toUtf8();
    check(sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &m_insert, nullptr),
          "prepare");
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

void TSqliteTableWriter::addRow(const std::vector<QVariant> &values)
{
    sqlite3_reset(m_insert);
    sqlite3_clear_bindings(m_insert);
    const int n = std::min(m_columnCount, int(values.size()));
    for (int i = 0; i < n; ++i) {
        const QVariant &v = values[size_t(i)];
        const int p = i + 1;
        if (v.isNull()) {
            sqlite3_bind_null(m_insert, p);
            continue;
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
            sqlite3_bind_text(m_insert, p, v.toDate().toString(Qt::ISODate).toUtf8().constData(),
                              -1, SQLITE_TRANSIENT);
            break;
        case QMetaType::QDateTime: {
            // Day 0 of the serial calendar (1899-12-30) is how Access and the workbooks keep a
            // time without a date: such a value is a time.
            const QDateTime dt = v.toDateTime();
            const QString text =
                dt.time() == QTime(0, 0) ? dt.date().toString(Qt::ISODate)
                : dt.date() == QDate(1899, 12, 30)
                    ? dt.time().toString(QStringLiteral("HH:mm:ss"))
                    : dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            sqlite3_bind_text(m_insert, p, text.toUtf8().constData(), -1, SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QTime:
            sqlite3_bind_text(m_insert, p,
                              v.toTime().toString(QStringLiteral("HH:mm:ss")).toUtf8().constData(),
                              -1, SQLITE_TRANSIENT);
            break;
        default: {
            const QByteArray text = v.toString().toUtf8();
            sqlite3_bind_text(m_insert, p, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            break;
        }
        }
    }
    for (int i = n; i < m_columnCount; ++i)
        sqlite3_bind_null(m_insert, i + 1);
    check(sqlite3_step(m_insert), "insert");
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
