#include "DataAccess.h"

#include "ConnectionString.h"
#include "NumberText.h"
#include "ProviderError.h"

#include <QCoreApplication>
#include <QLocale>
#include <QSqlError>
#include <QSqlRecord>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("TDataQuery", text);
}

// The server's own words first; Qt's generic "Unable to execute statement" only when the
// server said nothing.
[[noreturn]] void raise(const QSqlError &e)
{
    QString message = e.databaseText().trimmed();
    if (message.isEmpty())
        message = e.driverText().trimmed();
    throw EProviderError(message, e.nativeErrorCode().toInt());
}

} // namespace

// ---- TDataRecord

bool TDataRecord::isNull(int index) const
{
    return value(index).isNull();
}

QString TDataRecord::text(int index) const
{
    const QVariant v = value(index);
    if (v.isNull())
        return QString();
    const int type = v.metaType().id();
    if (type == QMetaType::Double || type == QMetaType::Float)
        return numberText(v.toDouble());
    return v.toString();
}

double TDataRecord::number(int index, bool *ok) const
{
    const QVariant v = value(index);
    bool good = false;
    double d = 0;
    if (!v.isNull()) {
        if (v.metaType().id() == QMetaType::QString) {
            // Numbers kept as text because of their form: "12.50", or the locale's "1.234,56".
            const QString text = v.toString().trimmed();
            d = text.toDouble(&good);
            if (!good)
                d = QLocale().toDouble(text, &good);
        } else
            d = v.toDouble(&good);
    }
    if (ok)
        *ok = good;
    return good ? d : 0;
}

qint64 TDataRecord::integer(int index, bool *ok) const
{
    const QVariant v = value(index);
    bool good = false;
    qint64 n = 0;
    if (!v.isNull()) {
        if (v.metaType().id() == QMetaType::Double) {
            const double d = v.toDouble();
            good = d >= -9.2e18 && d <= 9.2e18 && qint64(d) == d;
            n = good ? qint64(d) : 0;
        } else {
            const QString text = v.toString().trimmed();
            n = text.toLongLong(&good);
            if (!good) {
                // An exact numeric keeps its scale as text: "10.00" is the integer 10.
                const double d = text.toDouble(&good);
                good = good && d >= -9.2e18 && d <= 9.2e18 && qint64(d) == d;
                n = good ? qint64(d) : 0;
            }
        }
    }
    if (ok)
        *ok = good;
    return good ? n : 0;
}

QDateTime TDataRecord::dateTime(int index, bool *ok) const
{
    const QVariant v = value(index);
    QDateTime dt;
    switch (v.metaType().id()) {
    case QMetaType::QDateTime:
        dt = v.toDateTime();
        break;
    case QMetaType::QDate:
        dt = v.toDate().startOfDay();
        break;
    case QMetaType::QTime:
        dt = QDateTime(QDate(1899, 12, 30), v.toTime());
        break;
    default: {
        // File sources store dates as ISO text in SQLite.
        const QString s = v.toString().trimmed();
        if (s.size() == 10)
            dt = QDate::fromString(s, Qt::ISODate).startOfDay();
        else if (s.size() == 8 && s[2] == u':')
            dt = QDateTime(QDate(1899, 12, 30), QTime::fromString(s, Qt::ISODate));
        else if (!s.isEmpty())
            dt = QDateTime::fromString(QString(s).replace(u' ', u'T'), Qt::ISODate);
        break;
    }
    }
    if (ok)
        *ok = dt.isValid();
    return dt;
}

QByteArray TDataRecord::bytes(int index) const
{
    const QVariant v = value(index);
    if (v.metaType().id() == QMetaType::QByteArray)
        return v.toByteArray();
    return v.toString().toUtf8();
}

// ---- TDataConnection

TDataConnection::TDataConnection(QObject *parent) : QObject(parent) {}

TDataConnection::~TDataConnection() = default;

void TDataConnection::setConnectionString(const QString &text)
{
    if (!TConnectionString::sameConnection(text, m_connectionString))
        close();
    m_connectionString = text;
}

namespace {

// The first password key of the string, or empty.
QString passwordKey(const TConnectionString &cs)
{
    for (const auto &entry : cs.entries()) {
        if (TConnectionString::isPasswordKey(entry.key))
            return entry.key;
    }
    return QString();
}

// A provider's message never shows a password, even one the server echoes.
EProviderError withoutSecret(const EProviderError &e, const QString &password)
{
    if (password.isEmpty() || !e.message().contains(password))
        return e;
    return EProviderError(QString(e.message()).replace(password, QStringLiteral("****")), e.code());
}

bool refusedLogin(const EProviderError &e)
{
    return e.message().contains(QLatin1String("password"), Qt::CaseInsensitive) ||
           e.message().contains(QLatin1String("authentication"), Qt::CaseInsensitive);
}

} // namespace

void TDataConnection::open()
{
    if (m_provider)
        return;
    emit beforeConnect();
    TConnectionString cs;
    try {
        cs = TConnectionString::parse(m_connectionString);
    } catch (const EProviderError &) {
        m_provider = openProvider(m_connectionString); // raises the parse error
        return;
    }
    const QString key = passwordKey(cs);
    const bool stored = !key.isEmpty() && cs.value(key).isEmpty() && m_passwords;
    const QString vaultKey = cs.withoutPasswords().toString();
    if (stored && m_passwords->vault) {
        if (const std::optional<QString> password = m_passwords->vault->read(vaultKey))
            cs.setValue(key, *password);
    }
    const QString password = cs.password();
    try {
        m_provider = openProvider(stored ? cs.toString() : m_connectionString);
        return;
    } catch (const EProviderError &e) {
        if (!stored || !m_passwords->prompt || !refusedLogin(e))
            throw withoutSecret(e, password);
    }
    QString answer;
    if (!m_passwords->prompt(vaultKey, answer))
        throw EProviderError(tr("No password was given for the data source."));
    cs.setValue(key, answer);
    try {
        m_provider = openProvider(cs.toString());
    } catch (const EProviderError &e) {
        throw withoutSecret(e, answer);
    }
    if (m_passwords->vault)
        m_passwords->vault->write(vaultKey, answer);
}

void TDataConnection::close()
{
    if (!m_provider)
        return;
    m_provider.reset();
    emit afterDisconnect();
}

QStringList TDataConnection::tableNames()
{
    open();
    return m_provider->tableNames();
}

// ---- TDataQuery

TDataQuery::~TDataQuery()
{
    close();
}

void TDataQuery::setSQL(const QString &text)
{
    close();
    m_paramTypes.clear();
    QString normalized = text;
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = normalized.split(u'\n');
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    m_sql =
        text.isEmpty() ? QString() : lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

void TDataQuery::setConnection(TDataConnection *connection)
{
    m_paramTypes.clear();
    if (connection != m_connection)
        close();
    m_connection = connection;
}

void TDataQuery::parseParameters()
{
    m_params = parseSqlParameters(m_sql);
    m_values.assign(m_params.names.size(), QString());
}

namespace {

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// Whether the SQL text names the table: the whole name, not part of a longer one.
bool namesTable(const QString &sql, const QString &table)
{
    for (qsizetype at = sql.indexOf(table, 0, Qt::CaseInsensitive); at >= 0;
         at = sql.indexOf(table, at + 1, Qt::CaseInsensitive)) {
        const qsizetype end = at + table.size();
        if ((at == 0 || !isWordChar(sql[at - 1])) && (end >= sql.size() || !isWordChar(sql[end])))
            return true;
    }
    return false;
}

} // namespace

int TDataQuery::paramColumnType(int index)
{
    const TSqlParameters params = parseSqlParameters(m_sql);
    if (index < 0 || index >= params.names.size() || !m_connection)
        return 0;
    if (m_paramTypes.size() != size_t(params.names.size()))
        m_paramTypes.assign(size_t(params.names.size()), -1);
    int &type = m_paramTypes[size_t(index)];
    if (type >= 0)
        return type;
    type = 0;
    const QString column = comparedColumn(m_sql, params.positions[index]);
    if (column.isEmpty())
        return type;
    m_connection->open();
    TDataProvider *provider = m_connection->provider();
    // A server types each parameter from its place in the statement itself.
    if (provider->dialect() != TSqlDialect::Sqlite)
        return type;
    for (const QString &table : provider->tableNames()) {
        if (namesTable(m_sql, table)) {
            type = provider->columnType(table, column);
            if (type > 0)
                break;
        }
    }
    return type;
}

void TDataQuery::setParamValue(int index, const QString &value)
{
    if (index >= 0 && size_t(index) < m_values.size())
        m_values[size_t(index)] = value;
}

void TDataQuery::open()
{
    close();
    if (!m_connection)
        throw EProviderError(tr("The query has no connection."));
    m_paramTypes.clear(); // the source may have changed since they were looked up
    m_connection->open();
    TDataProvider *provider = m_connection->provider();
    // The parameter list is fresh for the current text; one parsed for an older text is not
    // used, and values given since stay with their positions.
    const TSqlParameters params = parseSqlParameters(m_sql);
    if (params.names != m_params.names)
        m_values.assign(params.names.size(), QString());
    m_params = params;
    if (m_params.positional.trimmed().isEmpty())
        throw EProviderError(tr("The query has no SQL text."));
    const QString sql = provider->prepareSql(m_params.positional.trimmed());
    checkReadOnlyQuery(sql, provider->dialect());
    provider->beginRead();
    m_reading = provider;
    auto query = std::make_unique<QSqlQuery>(provider->database());
    query->setForwardOnly(true);
    // Exact numeric columns come as their digits ("100000.00"), not as a double.
    query->setNumericalPrecisionPolicy(QSql::HighPrecision);
    // A table of a folder of text files is imported when a query first names it.
    for (int tries = 0; !query->prepare(sql); ++tries) {
        const QSqlError e = query->lastError();
        bool loaded = false;
        try {
            loaded = tries < 1000 && provider->loadMissingTable(e.databaseText());
        } catch (...) {
            close();
            throw;
        }
        if (!loaded) {
            close();
            raise(e);
        }
    }
    provider->checkPrepared(*query);
    for (int i = 0; i < int(m_values.size()); ++i)
        query->bindValue(i, provider->parameterValue(m_values[size_t(i)], paramColumnType(i)));
    if (!query->exec()) {
        const QSqlError e = query->lastError();
        close();
        raise(e);
    }
    if (!query->isSelect()) {
        close();
        throw EProviderError(tr("The SQL text returns no records."));
    }
    const QSqlRecord record = query->record();
    m_names.clear();
    m_types.clear();
    m_approximate.clear();
    for (int i = 0; i < record.count(); ++i) {
        m_names.append(record.fieldName(i));
        m_types.push_back(provider->fieldType(*query, i));
        m_approximate.push_back(provider->approximate(*query, i));
    }
    m_query = std::move(query);
    m_active = true;
    m_eof = !m_query->next();
    if (m_eof && m_query->lastError().isValid()) {
        const QSqlError e = m_query->lastError();
        close();
        raise(e);
    }
}

void TDataQuery::close()
{
    m_query.reset();
    if (m_reading) {
        // The provider lives as long as the connection is open; a closed connection took the
        // transaction with it.
        if (m_connection && m_connection->provider() == m_reading)
            m_reading->endRead();
        m_reading = nullptr;
    }
    m_active = false;
    m_eof = true;
    m_names.clear();
    m_types.clear();
    m_approximate.clear();
}

void TDataQuery::next()
{
    if (!m_active || m_eof)
        return;
    m_eof = !m_query->next();
    if (m_eof && m_query->lastError().isValid()) {
        const QSqlError e = m_query->lastError();
        raise(e);
    }
}

int TDataQuery::fieldType(int index) const
{
    return index >= 0 && size_t(index) < m_types.size() ? m_types[size_t(index)] : 0;
}

int TDataQuery::indexOf(const QString &name) const
{
    for (int i = 0; i < m_names.size(); ++i) {
        if (m_names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int TDataQuery::fieldByName(const QString &name) const
{
    const int i = indexOf(name);
    if (i < 0)
        throw EProviderError(tr("Field '%1' not found").arg(name));
    return i;
}

QVariant TDataQuery::value(int index) const
{
    if (!m_active || m_eof || index < 0 || index >= m_names.size())
        return QVariant();
    const QVariant v = m_query->value(index);
    if (m_approximate[size_t(index)] && v.metaType().id() == QMetaType::QString) {
        bool ok = false;
        const double d = v.toString().toDouble(&ok);
        if (ok)
            return d;
    }
    return v;
}
