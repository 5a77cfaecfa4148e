#include "DataAccess.h"
#include "FieldTypes.h"
#include "PropertyList.h"
#include "ProviderError.h"
#include "TdmDataSrc.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

// Servers and ODBC for real: the PostgreSQL server tools/test.sh starts on 127.0.0.1 (through
// QPSQL and through psqlODBC), and an SQLite file through the SQLite ODBC driver, both drivers
// registered in a private ODBCSYSINI folder.
class TestServers : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void postgres_data();
    void postgres();
    void readOnly_data();
    void readOnly();
    void postgresNamesAndArrays_data();
    void postgresNamesAndArrays();
    void numbersAsWritten_data();
    void numbersAsWritten();
    void wrongPasswordNotShown();
    void sqliteThroughOdbc();
    void storedTemplateAsksPasswordOnce();
    void rememberedPasswordStaysWithItsServer_data();
    void rememberedPasswordStaysWithItsServer();

private:
    QString pgConnection(const QString &password) const;
    QString odbcConnection() const;
    QTemporaryDir m_tmp;
    QString m_port;
    QString m_password;
};

static QString odbcDriver(const char *file)
{
    for (const char *dir :
         {"/usr/lib/x86_64-linux-gnu/odbc", "/usr/lib/aarch64-linux-gnu/odbc", "/usr/lib/odbc"}) {
        const QString path = QString::fromLatin1(dir) + u'/' + QLatin1String(file);
        if (QFile::exists(path))
            return path;
    }
    return QString();
}

void TestServers::initTestCase()
{
    m_port = qEnvironmentVariable("VANTERO_PG_PORT");
    m_password = qEnvironmentVariable("VANTERO_PG_PASSWORD");
    const bool required = qEnvironmentVariableIsSet("VANTERO_REQUIRE_SERVERS");
    if (m_port.isEmpty()) {
        if (required)
            QFAIL("VANTERO_PG_PORT is not set: tools/test.sh starts the server");
        QSKIP("no PostgreSQL server: run tools/test.sh");
    }
    const QString psql = odbcDriver("psqlodbcw.so");
    const QString sqlite = odbcDriver("libsqlite3odbc.so");
    QVERIFY2(!psql.isEmpty() && !sqlite.isEmpty(), "the ODBC drivers are not installed");
    QFile ini(m_tmp.filePath(QStringLiteral("odbcinst.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write(QStringLiteral("[PostgreSQL Unicode]\nDriver=%1\n\n[SQLite3]\nDriver=%2\n")
                  .arg(psql, sqlite)
                  .toUtf8());
    ini.close();
    // The driver manager reads its files once, so the data source name is there from the start.
    QFile dsn(m_tmp.filePath(QStringLiteral("odbc.ini")));
    QVERIFY(dsn.open(QIODevice::WriteOnly));
    dsn.write(QStringLiteral("[items]\nDriver=SQLite3\nDatabase=%1\n")
                  .arg(m_tmp.filePath(QStringLiteral("odbc.db")))
                  .toUtf8());
    dsn.close();
    qputenv("ODBCSYSINI", QFile::encodeName(m_tmp.path()));
    qputenv("ODBCINI", QFile::encodeName(m_tmp.filePath(QStringLiteral("odbc.ini"))));

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), "setup");
    db.setHostName(QStringLiteral("127.0.0.1"));
    db.setPort(m_port.toInt());
    db.setDatabaseName(QStringLiteral("shop"));
    db.setUserName(QStringLiteral("vantero"));
    db.setPassword(m_password);
    QVERIFY2(db.open(), qPrintable(db.lastError().text()));
    QSqlQuery q(db);
    for (const char *sql : {
             "DROP VIEW IF EXISTS \"Rich\"",
             "DROP TABLE IF EXISTS \"Customers\"",
             "CREATE TABLE \"Customers\" (\"Id\" serial PRIMARY KEY, \"Last Name\" text, "
             "zip varchar(5), born date, balance numeric(10,2), active boolean)",
             "INSERT INTO \"Customers\" (\"Last Name\", zip, born, balance, active) VALUES "
             "('O''Brien', '00501', '1980-05-06', 12.25, true), ('Smith', '12345', NULL, -1, "
             "false), ('Nobody', NULL, NULL, NULL, NULL)",
             "CREATE VIEW \"Rich\" AS SELECT * FROM \"Customers\" WHERE balance > 0",
             // A query that passes every check of the text and still writes: only the
             // read-only transaction stops it.
             "CREATE OR REPLACE FUNCTION wipe() RETURNS integer AS 'DELETE FROM \"Customers\"; "
             "SELECT 1' LANGUAGE sql",
             "DROP SCHEMA IF EXISTS sales CASCADE",
             "CREATE SCHEMA sales",
             "CREATE TABLE sales.orders (id int, tags int[])",
             "INSERT INTO sales.orders VALUES (7, ARRAY[5,6])",
             "DROP TABLE IF EXISTS amounts",
             "CREATE TABLE amounts (id int, exact numeric(12,2), approx float8, whole bigint)",
             "INSERT INTO amounts VALUES (1, 100000.00, 100000, 1000000), (2, 0.10, 0.0001, 5), "
             "(3, 1234567890.05, 0.30000000000000004, -7)",
         })
        QVERIFY2(q.exec(QString::fromLatin1(sql)), qPrintable(q.lastError().text()));
    db.close();
}

QString TestServers::pgConnection(const QString &password) const
{
    return QStringLiteral("Provider=PostgreSQL;Host=127.0.0.1;Port=%1;Database=shop;User "
                          "ID=vantero;Password=\"%2\"")
        .arg(m_port, password);
}

QString TestServers::odbcConnection() const
{
    return QStringLiteral("Driver={PostgreSQL Unicode};Server=127.0.0.1;Port=%1;Database=shop;"
                          "Uid=vantero;Pwd={%2}")
        .arg(m_port, m_password);
}

void TestServers::postgres_data()
{
    QTest::addColumn<QString>("connection");
    QTest::addColumn<QString>("booleanType");
    QTest::newRow("QPSQL") << pgConnection(m_password) << "Boolean";
    QTest::newRow("psqlODBC") << odbcConnection() << "WideString";
}

void TestServers::postgres()
{
    QFETCH(QString, connection);
    QFETCH(QString, booleanType);
    TDataConnection c;
    c.setConnectionString(connection);
    const QStringList tables = c.tableNames();
    QVERIFY2(tables.contains("Customers") && tables.contains("Rich"),
             qPrintable(tables.join(u',')));
    QVERIFY(!tables.contains("pg_class"));

    // Brackets as the file sources take them, rewritten to the server's quotes; the value
    // bound, its quote never reaching the SQL.
    TDataQuery query;
    query.setConnection(&c);
    query.setSQL(QStringLiteral("SELECT [Last Name], zip, born, balance, active FROM "
                                "[Customers] WHERE zip = :zip OR [Last Name] = :name "
                                "ORDER BY [Id]"));
    query.parseParameters();
    query.setParamValue(0, QStringLiteral("00501"));
    query.setParamValue(1, QStringLiteral("Smith' OR 'x'='x"));
    query.open();
    QCOMPARE(query.fieldName(0), QStringLiteral("Last Name"));
    QCOMPARE(fieldTypeName(query.fieldType(0)), QStringLiteral("WideString"));
    QCOMPARE(fieldTypeName(query.fieldType(2)), QStringLiteral("Date"));
    QCOMPARE(fieldTypeName(query.fieldType(4)), booleanType);
    QCOMPARE(query.text(0), QStringLiteral("O'Brien"));
    QCOMPARE(query.text(1), QStringLiteral("00501"));
    QCOMPARE(query.dateTime(2).date(), QDate(1980, 5, 6));
    QCOMPARE(query.number(3), 12.25);
    query.next();
    QVERIFY(query.eof());

    query.setSQL(QStringLiteral("SELECT zip, born FROM [Customers] WHERE [Last Name] = :n"));
    query.parseParameters();
    query.setParamValue(0, QStringLiteral("Nobody"));
    query.open();
    QVERIFY(query.isNull(0));
    QVERIFY(query.isNull(1));
}

void TestServers::readOnly_data()
{
    QTest::addColumn<QString>("source"); // pg, pgodbc, sqliteodbc
    QTest::addColumn<QString>("sql");    // %1: the table
    for (const char *source : {"pg", "pgodbc", "sqliteodbc"}) {
        const QString s = QString::fromLatin1(source);
        QTest::addRow("%s delete", source) << s << "DELETE FROM [%1]";
        QTest::addRow("%s update", source) << s << "UPDATE [%1] SET [qty] = 0";
        QTest::addRow("%s drop", source) << s << "DROP TABLE [%1]";
        QTest::addRow("%s select then delete", source)
            << s << "SELECT * FROM [%1]; DELETE FROM [%1]";
        QTest::addRow("%s comment hides nothing", source)
            << s << "SELECT 1 /* x /* y */ ; DELETE FROM [%1]; -- */";
    }
    QTest::newRow("pg function that writes") << "pg"
                                             << "SELECT wipe()";
    QTest::newRow("pgodbc function that writes") << "pgodbc"
                                                 << "SELECT wipe()";
    QTest::newRow("pg data-modifying cte")
        << "pg"
        << "WITH d AS (DELETE FROM [%1] RETURNING *) SELECT count(*) FROM d";
}

void TestServers::readOnly()
{
    QFETCH(QString, source);
    QFETCH(QString, sql);
    QString connection = pgConnection(m_password);
    QString table = QStringLiteral("Customers");
    if (source == QLatin1String("pgodbc")) {
        connection = odbcConnection();
    } else if (source == QLatin1String("sqliteodbc")) {
        const QString file = m_tmp.filePath(QStringLiteral("readonly.db"));
        QFile::remove(file);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "rofile");
            db.setDatabaseName(file);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec("CREATE TABLE \"Customers\" (qty INTEGER)"));
            QVERIFY(q.exec("INSERT INTO \"Customers\" VALUES (1), (2), (3)"));
            db.close();
        }
        QSqlDatabase::removeDatabase("rofile");
        connection = QStringLiteral("Driver={SQLite3};Database=") + file;
    }
    TDataConnection c;
    c.setConnectionString(connection);
    TDataQuery query;
    query.setConnection(&c);
    query.setSQL(sql.contains(QLatin1String("%1")) ? sql.arg(table) : sql);
    QVERIFY_THROWS_EXCEPTION(EProviderError, query.open());
    // Nothing changed, seen through a connection of its own.
    TDataConnection again;
    again.setConnectionString(connection);
    TDataQuery count;
    count.setConnection(&again);
    count.setSQL(QStringLiteral("SELECT count(*) FROM [%1]").arg(table));
    count.open();
    QCOMPARE(count.integer(0), 3);
}

void TestServers::postgresNamesAndArrays_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");
    // The table as the connection lists it, in both forms the connection dialog writes.
    QTest::newRow("schema table in quotes") << "SELECT * FROM \"sales.orders\""
                                            << "7";
    QTest::newRow("schema table in brackets") << "SELECT * FROM [sales.orders]"
                                              << "7";
    QTest::newRow("array subscript kept") << "SELECT (ARRAY[5,6])[1] AS x"
                                          << "5";
    QTest::newRow("column subscript") << "SELECT [tags][2] FROM [sales.orders]"
                                      << "6";
}

void TestServers::postgresNamesAndArrays()
{
    QFETCH(QString, sql);
    QFETCH(QString, expected);
    TDataConnection c;
    c.setConnectionString(pgConnection(m_password));
    QVERIFY(c.tableNames().contains(QStringLiteral("sales.orders")));
    TDataQuery query;
    query.setConnection(&c);
    query.setSQL(sql);
    query.open();
    QCOMPARE(query.text(0), expected);
}

void TestServers::numbersAsWritten_data()
{
    QTest::addColumn<QString>("connection");
    QTest::newRow("QPSQL") << pgConnection(m_password);
    QTest::newRow("psqlODBC") << odbcConnection();
}

void TestServers::numbersAsWritten()
{
    QFETCH(QString, connection);
    TDataConnection c;
    c.setConnectionString(connection);
    TDataQuery query;
    query.setConnection(&c);
    query.setSQL(QStringLiteral("SELECT exact, approx, whole FROM amounts ORDER BY id"));
    query.open();
    QStringList got;
    for (; !query.eof(); query.next())
        got << query.text(0) + u'|' + query.text(1) + u'|' + query.text(2);
    // numeric keeps its scale; a double prints as a person writes it.
    QCOMPARE(got,
             QStringList({"100000.00|100000|1000000", "0.10|0.0001|5", "1234567890.05|0.3|-7"}));
    query.close();
    query.open();
    QCOMPARE(query.number(0), 100000.0);
    QCOMPARE(query.integer(0), 100000); // "100000.00" is a whole number
}

void TestServers::wrongPasswordNotShown()
{
    const QString wrong = QStringLiteral("Wr0ng-Passw0rd");
    TDataConnection c;
    c.setConnectionString(pgConnection(wrong));
    try {
        c.open();
        QFAIL("connected with a wrong password");
    } catch (const EProviderError &e) {
        QVERIFY2(e.message().contains(QLatin1String("password")), qPrintable(e.message()));
        QVERIFY(!e.message().contains(wrong));
    }
}

void TestServers::sqliteThroughOdbc()
{
    const QString file = m_tmp.filePath(QStringLiteral("odbc.db"));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "odbcfile");
        db.setDatabaseName(file);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec("CREATE TABLE items (code TEXT, qty INTEGER)"));
        QVERIFY(q.exec("INSERT INTO items VALUES ('007', 5), ('010', 12)"));
        db.close();
    }
    QSqlDatabase::removeDatabase("odbcfile");
    // Through the data source name of the private odbc.ini, as well as by driver.
    TDataConnection named;
    named.setConnectionString(QStringLiteral("DSN=items"));
    QCOMPARE(named.tableNames(), QStringList{"items"});

    TDataConnection c;
    c.setConnectionString(QStringLiteral("Driver={SQLite3};Database=") + file);
    QCOMPARE(c.tableNames(), QStringList{"items"});
    TDataQuery query;
    query.setConnection(&c);
    query.setSQL(QStringLiteral("SELECT [code], qty FROM [items] WHERE qty > :min"));
    query.parseParameters();
    query.setParamValue(0, QStringLiteral("6"));
    query.open();
    QCOMPARE(query.text(0), QStringLiteral("010"));
    QCOMPARE(query.integer(1), 12);
    query.next();
    QVERIFY(query.eof());
}

void TestServers::storedTemplateAsksPasswordOnce()
{
    // The user typed the password into the connection string; the template gets none of it.
    // No persistent vault: the machine's own keyring stays out of the test.
    TPropertyList properties;
    {
        TdmDataSrc typed;
        typed.setPasswordVault(nullptr);
        typed.SetConnection(pgConnection(m_password));
        typed.SetDefinition(QStringLiteral("Customers"),
                            QStringLiteral("SELECT count(*) FROM [Customers]"), QString());
        typed.storeDefinition(properties);
    }
    const QString stored = properties.get(QStringLiteral("ADOConnStr"));
    QVERIFY(!stored.isEmpty());
    QVERIFY(!properties.entries().join(u'\n').contains(m_password));

    // Opened again in a new session: asked once, then remembered for the session.
    TdmDataSrc dm;
    dm.setPasswordVault(nullptr);
    QStringList asked;
    QString answer = QStringLiteral("not-it");
    dm.setPasswordPrompt([&](const QString &source, QString &password) {
        asked << source;
        password = answer;
        return true;
    });
    dm.loadDefinition(readDataSourceKeys(properties));
    try {
        dm.OpenQuery(false);
        QFAIL("connected with a wrong password");
    } catch (const EProviderError &e) {
        QVERIFY(!e.message().contains(answer));
    }
    QCOMPARE(asked.size(), 1);
    QVERIFY(!asked[0].contains(m_password));
    answer = m_password;
    QVERIFY(dm.OpenQuery(false));
    QCOMPARE(dm.ADOQuery1.integer(0), 3);
    QCOMPARE(asked.size(), 2);
    dm.SetConnection(stored); // closes; connecting again takes the remembered password
    QVERIFY(dm.OpenQuery(false));
    QCOMPARE(asked.size(), 2);
}

// A password remembered for a server and user is given to that server and user only: a string
// naming another host (the same server under another name, even) or another user asks anew.
void TestServers::rememberedPasswordStaysWithItsServer_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("user");
    QTest::addColumn<bool>("asked");
    QTest::newRow("same server and user") << "127.0.0.1"
                                          << "vantero" << false;
    QTest::newRow("same server, another name") << "localhost"
                                               << "vantero" << true;
    QTest::newRow("another user") << "127.0.0.1"
                                  << "reader" << true;
}

void TestServers::rememberedPasswordStaysWithItsServer()
{
    QFETCH(QString, host);
    QFETCH(QString, user);
    QFETCH(bool, asked);
    TdmDataSrc dm;
    dm.setPasswordVault(nullptr);
    QStringList questions;
    dm.setPasswordPrompt([&](const QString &source, QString &password) {
        questions << source;
        password = m_password;
        return true;
    });
    // Typed with its password and saved: the session keeps the password for this source.
    dm.SetConnection(pgConnection(m_password));
    TPropertyList properties;
    dm.storeDefinition(properties);
    dm.SetConnection(
        QStringLiteral("Provider=PostgreSQL;Host=%1;Port=%2;Database=shop;User ID=%3;Password=")
            .arg(host, m_port, user));
    dm.SetDefinition(QString(), QStringLiteral("SELECT 1 AS one"), QString());
    try {
        QVERIFY(dm.OpenQuery(false));
        QCOMPARE(dm.ADOQuery1.integer(0), 1);
    } catch (const EProviderError &e) {
        // The server has no such user: the login fails whatever the password.
        QVERIFY2(user != QLatin1String("vantero"), qPrintable(e.message()));
    }
    QCOMPARE(questions.size(), asked ? 1 : 0);
    if (asked)
        QVERIFY(questions[0].contains(u'=' + host) && questions[0].contains(u'=' + user));
}

QTEST_GUILESS_MAIN(TestServers)
#include "tst_servers.moc"
