#include "FieldTypes.h"
#include "ProviderError.h"
#include "Providers.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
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
    auto provider = std::make_unique<TSqliteProvider>(QString());
    importTextFolder(*provider, options);
    return provider;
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
        auto provider = std::make_unique<TSqliteProvider>(QString());
        importTextFolder(*provider, options);
        return provider;
    }
    if (!QFileInfo(file).isFile())
        throw EProviderError(tr("%1: the file does not exist.").arg(file));
    auto provider = std::make_unique<TSqliteProvider>(QString());
    if (suffix == QLatin1String("xlsx") || suffix == QLatin1String("xlsm"))
        importXlsx(*provider, file, header);
    else if (excel || suffix == QLatin1String("xls"))
        importXls(*provider, file, header);
    else
        importAccess(*provider, file);
    return provider;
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
        return std::make_unique<TServerProvider>(TServerProvider::Odbc, odbc);
    }
    if (provider.isEmpty() &&
        (cs.contains(QStringLiteral("Driver")) || cs.contains(QStringLiteral("DSN")))) {
        if (isTextDriver(cs))
            return openTextFolder(cs);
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

TServerProvider::TServerProvider(Kind kind, const TConnectionString &cs)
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

QString TServerProvider::prepareSql(const QString &sql) const
{
    return m_rewriteBrackets ? rewriteBrackets(sql) : sql;
}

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
        if (c == u'[') {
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
