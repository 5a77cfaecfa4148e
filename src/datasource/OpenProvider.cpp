#include "FieldTypes.h"
#include "ProviderError.h"
#include "Providers.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringDecoder>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("TDataProvider", text);
}

// Data link files may name other data link files; a loop of them must end.
constexpr int MaxDataLinkDepth = 8;

bool isJet(const QString &provider)
{
    return provider.isEmpty() ||
           provider.startsWith(QLatin1String("Microsoft.Jet.OLEDB"), Qt::CaseInsensitive) ||
           provider.startsWith(QLatin1String("Microsoft.ACE.OLEDB"), Qt::CaseInsensitive);
}

bool isTextDriver(const TConnectionString &odbc)
{
    return odbc.value(QStringLiteral("Driver"))
               .contains(QLatin1String("Text Driver"), Qt::CaseInsensitive) ||
           odbc.value(QStringLiteral("FIL")).compare(QLatin1String("text"), Qt::CaseInsensitive) ==
               0;
}

std::unique_ptr<TDataProvider> openTextFolder(const TConnectionString &odbc)
{
    TTextFolderOptions options;
    options.folder = odbc.value(QStringLiteral("DBQ"));
    if (options.folder.isEmpty())
        options.folder = odbc.value(QStringLiteral("DefaultDir"));
    if (options.folder.isEmpty())
        throw EProviderError(tr("The connection string names no folder of text files (DBQ)."));
    const QString scan = odbc.value(QStringLiteral("MaxScanRows"));
    if (!scan.isEmpty())
        options.maxScanRows = scan.toInt();
    return std::make_unique<TTextFolderProvider>(options);
}

// "HDR=No" among the Jet provider's extended properties ("Excel 8.0;HDR=No", "text;HDR=No"):
// the first row is data, not column names.
bool firstRowIsHeader(const QString &extendedProperties)
{
    for (const QString &part : extendedProperties.split(u';')) {
        const QString p = part.trimmed();
        if (p.startsWith(QLatin1String("HDR="), Qt::CaseInsensitive))
            return p.mid(4).trimmed().compare(QLatin1String("No"), Qt::CaseInsensitive) != 0;
    }
    return true;
}

std::unique_ptr<TDataProvider> openFile(const QString &file, const QString &extendedProperties)
{
    const bool header = firstRowIsHeader(extendedProperties);
    if (file.isEmpty())
        throw EProviderError(tr("The connection string names no file (Data Source)."));
    const QString suffix = QFileInfo(file).suffix().toLower();
    const bool excel = extendedProperties.contains(QLatin1String("excel"), Qt::CaseInsensitive);
    if (QFileInfo(file).isDir()) {
        // A folder with the text-driver option of the Jet provider ("text;HDR=Yes").
        TTextFolderOptions options;
        options.folder = file;
        options.header = header;
        return std::make_unique<TTextFolderProvider>(options);
    }
    if (!QFileInfo(file).isFile())
        throw EProviderError(tr("%1: the file does not exist.").arg(file));
    // The content decides, not the name: a workbook saved as .xlsx and renamed .xls is a zip
    // package all the same.
    QByteArray magic;
    {
        QFile f(file);
        if (f.open(QIODevice::ReadOnly))
            magic = f.read(8);
    }
    const bool zip = magic.startsWith("PK\x03\x04");
    const bool compound = magic.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
    auto provider = std::make_unique<TSqliteProvider>(QString());
    if (zip || (!compound && (suffix == QLatin1String("xlsx") || suffix == QLatin1String("xlsm"))))
        importXlsx(*provider, file, header);
    else if (compound || excel || suffix == QLatin1String("xls"))
        importXls(*provider, file, header);
    else
        importAccess(*provider, file);
    return provider;
}

// An ODBC string that names an Access database or a workbook (the Access drivers, MDBTools,
// the Excel driver) is read by our own readers: the MDBTools ODBC driver crashes Qt's ODBC
// plug-in and cannot prepare statements, so it is never loaded.
std::unique_ptr<TDataProvider> openOdbcFile(const TConnectionString &odbc)
{
    QString file = odbc.value(QStringLiteral("DBQ"));
    if (file.isEmpty())
        file = odbc.value(QStringLiteral("Database"));
    const QString suffix = QFileInfo(file).suffix().toLower();
    static const QStringList access = {"mdb", "accdb", "mde", "accde"};
    static const QStringList workbooks = {"xls", "xlsx", "xlsm"};
    const bool mdbDriver = odbc.value(QStringLiteral("Driver"))
                               .contains(QLatin1String("MDBTools"), Qt::CaseInsensitive);
    if (access.contains(suffix) || (mdbDriver && !file.isEmpty()))
        return openFile(file, QString());
    if (workbooks.contains(suffix))
        return openFile(file, QStringLiteral("excel 8.0"));
    if (mdbDriver)
        throw EProviderError(tr("The connection string names no Access database (DBQ)."));
    return nullptr;
}

std::unique_ptr<TDataProvider> open(const QString &text, int depth)
{
    const TConnectionString cs = TConnectionString::parse(text);
    if (cs.isEmpty())
        throw EProviderError(tr("The connection string is empty."));
    const QString dataLink = cs.value(QStringLiteral("File Name"));
    if (!dataLink.isEmpty()) {
        if (depth >= MaxDataLinkDepth)
            throw EProviderError(
                tr("%1: data link files refer to each other too deeply.").arg(dataLink));
        return open(readDataLinkFile(dataLink), depth + 1);
    }
    const QString provider = cs.value(QStringLiteral("Provider"));
    if (provider.compare(QLatin1String("SQLite"), Qt::CaseInsensitive) == 0)
        return std::make_unique<TSqliteProvider>(cs.value(QStringLiteral("Data Source")));
    if (provider.compare(QLatin1String("PostgreSQL"), Qt::CaseInsensitive) == 0)
        return std::make_unique<TServerProvider>(TServerProvider::PostgreSQL, cs);
    if (provider.startsWith(QLatin1String("MSDASQL"), Qt::CaseInsensitive)) {
        const QString inner = cs.value(QStringLiteral("Extended Properties"));
        const TConnectionString odbc = inner.isEmpty() ? cs : TConnectionString::parse(inner);
        if (isTextDriver(odbc))
            return openTextFolder(odbc);
        if (std::unique_ptr<TDataProvider> file = openOdbcFile(odbc))
            return file;
        return std::make_unique<TServerProvider>(TServerProvider::Odbc, odbc);
    }
    if (provider.isEmpty() &&
        (cs.contains(QStringLiteral("Driver")) || cs.contains(QStringLiteral("DSN")))) {
        if (isTextDriver(cs))
            return openTextFolder(cs);
        if (std::unique_ptr<TDataProvider> file = openOdbcFile(cs))
            return file;
        return std::make_unique<TServerProvider>(TServerProvider::Odbc, cs);
    }
    if (isJet(provider))
        return openFile(cs.value(QStringLiteral("Data Source")),
                        cs.value(QStringLiteral("Extended Properties")));
    throw EProviderError(tr("The provider \"%1\" is not supported.").arg(provider));
}

} // namespace

std::unique_ptr<TDataProvider> openProvider(const QString &connectionString)
{
    return open(connectionString, 0);
}

// ---- Servers

TServerProvider::TServerProvider(Kind kind, const TConnectionString &cs) : m_kind(kind)
{
    QString what;
    if (kind == PostgreSQL) {
        QSqlDatabase db = addDatabase(QStringLiteral("QPSQL"));
        const QString host = cs.value(QStringLiteral("Host"));
        db.setHostName(host.isEmpty() ? cs.value(QStringLiteral("Server")) : host);
        const QString port = cs.value(QStringLiteral("Port"));
        if (!port.isEmpty())
            db.setPort(port.toInt());
        db.setDatabaseName(cs.value(QStringLiteral("Database")));
        QString user = cs.value(QStringLiteral("User ID"));
        if (user.isEmpty())
            user = cs.value(QStringLiteral("Username"));
        db.setUserName(user);
        db.setPassword(cs.password());
        what = QStringLiteral("PostgreSQL %1").arg(db.databaseName());
        openDatabase(what);
        QSqlQuery readOnly(db);
        readOnly.exec(QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY"));
    } else {
        QSqlDatabase db = addDatabase(QStringLiteral("QODBC"));
        // QODBC hands a name holding "DRIVER=" or "SERVER=" to the driver manager as it
        // stands and puts "DSN=" before anything else, so a data source name goes first, bare.
        if (cs.contains(QStringLiteral("Driver")) || cs.contains(QStringLiteral("Server"))) {
            db.setDatabaseName(cs.toString());
        } else {
            TConnectionString rest = cs;
            rest.remove(QStringLiteral("DSN"));
            db.setDatabaseName(cs.value(QStringLiteral("DSN")) + u';' + rest.toString());
        }
        db.setConnectOptions(QStringLiteral("SQL_ATTR_ACCESS_MODE=SQL_MODE_READ_ONLY"));
        QString name = cs.value(QStringLiteral("DSN"));
        if (name.isEmpty())
            name = cs.value(QStringLiteral("Driver"));
        what = QStringLiteral("ODBC %1").arg(name);
        openDatabase(what);
    }
    const QString quote =
        database().driver()->escapeIdentifier(QStringLiteral("x"), QSqlDriver::FieldName);
    m_rewriteBrackets = quote.startsWith(u'"');
}

namespace {

// Native type codes: PostgreSQL type oids through QPSQL, SQL data types through ODBC.
constexpr int PgFloat4 = 700, PgFloat8 = 701, PgNumeric = 1700;
constexpr int OdbcNumeric = 2, OdbcDecimal = 3, OdbcFloat = 6, OdbcReal = 7, OdbcDouble = 8;

} // namespace

int TServerProvider::fieldType(const QSqlQuery &query, int column) const
{
    const int native = query.record().field(column).typeID();
    const bool exact = m_kind == PostgreSQL ? native == PgNumeric
                                            : (native == OdbcNumeric || native == OdbcDecimal);
    if (exact) {
        for (int i = 0; i < FieldTypeCount; ++i) {
            if (qstrcmp(FieldTypeNames[i], "FMTBcd") == 0)
                return i;
        }
    }
    return TDataProvider::fieldType(query, column);
}

bool TServerProvider::approximate(const QSqlQuery &query, int column) const
{
    const int native = query.record().field(column).typeID();
    return m_kind == PostgreSQL
               ? (native == PgFloat4 || native == PgFloat8)
               : (native == OdbcFloat || native == OdbcReal || native == OdbcDouble);
}

void TServerProvider::beginRead()
{
    if (m_reads++ > 0)
        return;
    QSqlDatabase db = database();
    if (!db.transaction()) {
        // A driver without transactions still gets only queries that passed the check.
        if (m_kind == PostgreSQL)
            throw EProviderError(db.lastError().text().trimmed());
        return;
    }
    QSqlQuery readOnly(db);
    if (readOnly.exec(QStringLiteral("SET TRANSACTION READ ONLY")))
        return;
    if (m_kind == PostgreSQL) {
        const QSqlError e = readOnly.lastError();
        db.rollback();
        --m_reads;
        throw EProviderError(e.databaseText().trimmed(), e.nativeErrorCode().toInt());
    }
    // A server without read-only transactions: the statement runs in a transaction of its own
    // that is rolled back, begun afresh since the refused SET may have spoilt the first one.
    db.rollback();
    db.transaction();
}

void TServerProvider::endRead()
{
    if (m_reads == 0 || --m_reads > 0)
        return;
    QSqlDatabase db = database();
    db.rollback();
}

QString TServerProvider::prepareSql(const QString &sql) const
{
    QString out = m_rewriteBrackets ? rewriteBrackets(sql) : sql;
    if (m_kind != PostgreSQL)
        return out;
    // The table list names a table outside the search path "schema.table"; the dialogs quote
    // that as one name, which the server must get as two.
    if (!m_qualifiedRead) {
        for (const QString &name : tableNames()) {
            if (name.contains(u'.'))
                m_qualified.insert(name);
        }
        m_qualifiedRead = true;
    }
    if (m_qualified.isEmpty())
        return out;
    QString result;
    result.reserve(out.size());
    for (int i = 0; i < out.size(); ++i) {
        const QChar c = out[i];
        if (c == u'\'') {
            const int end = int(out.indexOf(u'\'', i + 1));
            const int stop = end < 0 ? int(out.size()) : end + 1;
            result += QStringView(out).mid(i, stop - i);
            i = stop - 1;
            continue;
        }
        if (c == u'"') {
            const int end = int(out.indexOf(u'"', i + 1));
            if (end > i) {
                const QString name = out.mid(i + 1, end - i - 1);
                if (m_qualified.contains(name)) {
                    const int dot = int(name.indexOf(u'.'));
                    result +=
                        u'"' + name.left(dot) + QStringLiteral("\".\"") + name.mid(dot + 1) + u'"';
                } else {
                    result += out.mid(i, end - i + 1);
                }
                i = end;
                continue;
            }
        }
        result += c;
    }
    return result;
}

namespace {

// Whether the "[" at i follows an expression, so that it opens an array subscript or an
// ARRAY[...] constructor, as in (ARRAY[5,6])[1] or a[2]: after a name, a number, ")" or "]".
// After a keyword ("FROM [T]", "SELECT [Name]") or an operator it quotes a name.
bool subscriptAt(const QString &sql, int i)
{
    int j = i - 1;
    while (j >= 0 && sql[j].isSpace())
        --j;
    if (j < 0)
        return false;
    const QChar before = sql[j];
    if (before == u')' || before == u']')
        return true;
    if (!before.isLetterOrNumber() && before != u'_')
        return false;
    int start = j;
    while (start > 0 && (sql[start - 1].isLetterOrNumber() || sql[start - 1] == u'_'))
        --start;
    const QString word = sql.mid(start, j - start + 1).toUpper();
    static const QSet<QString> keywords = {
        "SELECT", "FROM",      "WHERE",     "AND",   "OR",        "NOT",      "BY",      "ON",
        "JOIN",   "AS",        "SET",       "INTO",  "VALUES",    "IN",       "IS",      "LIKE",
        "ILIKE",  "CASE",      "WHEN",      "THEN",  "ELSE",      "DISTINCT", "ALL",     "UNION",
        "HAVING", "GROUP",     "ORDER",     "LIMIT", "OFFSET",    "ESCAPE",   "BETWEEN", "EXISTS",
        "ANY",    "SOME",      "USING",     "WITH",  "TABLE",     "ASC",      "DESC",    "NULLS",
        "END",    "TOP",       "LEFT",      "RIGHT", "INNER",     "OUTER",    "FULL",    "CROSS",
        "EXCEPT", "INTERSECT", "RETURNING", "OVER",  "PARTITION", "FIRST",    "LAST"};
    return !keywords.contains(word);
}

} // namespace

QString rewriteBrackets(const QString &sql)
{
    QString out;
    out.reserve(sql.size());
    QChar literal;
    for (int i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (!literal.isNull()) {
            if (c == literal)
                literal = QChar();
            out += c;
            continue;
        }
        if (c == u'\'' || c == u'"' || c == u'`') {
            literal = c;
            out += c;
            continue;
        }
        if (c == u'[' && !subscriptAt(sql, i)) {
            // "]]" inside the brackets is one "]" of the name.
            QString name;
            int j = i + 1;
            bool closed = false;
            while (j < sql.size()) {
                if (sql[j] == u']') {
                    if (j + 1 < sql.size() && sql[j + 1] == u']') {
                        name += u']';
                        j += 2;
                        continue;
                    }
                    closed = true;
                    break;
                }
                name += sql[j++];
            }
            if (closed) {
                name.replace(u'"', QStringLiteral("\"\""));
                out += u'"' + name + u'"';
                i = j;
                continue;
            }
        }
        out += c;
    }
    return out;
}
