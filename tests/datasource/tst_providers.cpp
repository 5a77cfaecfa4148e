#include "DataAccess.h"
#include "FieldTypes.h"
#include "ProviderError.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

// Real files through the providers: the CSV folder of the fixtures, SQLite files written here,
// and damaged files of every kind.
class TestProviders : public QObject
{
    Q_OBJECT
private slots:
    void csvTables();
    void csvColumns_data();
    void csvColumns();
    void csvValues();
    void csvSchemaIni();
    void csvBoundParameters();
    void csvScanRowsKeepsLaterValues();
    void csvEmptyFilesAreTables();
    void likeIgnoresCaseInEveryScript_data();
    void likeIgnoresCaseInEveryScript();
    void sqliteFile();
    void badInput_data();
    void badInput();

private:
    static QString csvConnection(const QString &folder);
    static void write(const QString &path, const QByteArray &bytes);
    QTemporaryDir m_tmp;
};

QString TestProviders::csvConnection(const QString &folder)
{
    // The text-driver template of the connection dialog, as it stands.
    return QStringLiteral("Provider=MSDASQL.1;Persist Security Info=False;Mode=Read;Extended "
                          "Properties=\"DBQ=%1;DefaultDir=%1;Driver={Microsoft Text Driver "
                          "(*.txt; *.csv)};Extensions=txt,csv,tab,asc;FIL=text;FILEDSN=;"
                          "MaxBufferSize=2048;MaxScanRows=25;PageTimeout=5;SafeTransactions=0;"
                          "Threads=3;UID=admin;UserCommitSync=Yes;\"")
        .arg(folder);
}

void TestProviders::write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

static const QString CsvFolder = QStringLiteral(VANTERO_TEST_DATA "/csv");

void TestProviders::csvTables()
{
    TDataConnection connection;
    connection.setConnectionString(csvConnection(CsvFolder));
    QCOMPARE(connection.tableNames(),
             QStringList({"ansi#tab", "codes#txt", "dates#csv", "fixed#asc", "people#csv"}));
}

void TestProviders::csvColumns_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("typeName");
    QTest::newRow("integer") << "Id"
                             << "Integer";
    QTest::newRow("quoted text") << "Name"
                                 << "WideString";
    QTest::newRow("leading zeros stay text") << "Zip"
                                             << "WideString";
    QTest::newRow("integer with empty") << "Qty"
                                        << "Integer";
    QTest::newRow("decimal") << "Price"
                             << "Float";
    QTest::newRow("dates with a time") << "Joined"
                                       << "DateTime";
    QTest::newRow("text") << "Note"
                          << "WideString";
}

void TestProviders::csvColumns()
{
    QFETCH(QString, column);
    QFETCH(QString, typeName);
    TDataConnection connection;
    connection.setConnectionString(csvConnection(CsvFolder));
    TDataQuery query;
    query.setConnection(&connection);
    query.setSQL(QStringLiteral("SELECT * FROM \"people#csv\""));
    query.open();
    const int i = query.fieldByName(column);
    QCOMPARE(fieldTypeName(query.fieldType(i)), typeName);
}

void TestProviders::csvValues()
{
    TDataConnection connection;
    connection.setConnectionString(csvConnection(CsvFolder));
    TDataQuery query;
    query.setConnection(&connection);
    query.setSQL(QStringLiteral("SELECT * FROM [people#csv] ORDER BY [Id]"));
    query.open();
    QVERIFY(!query.eof());
    const int name = query.indexOf("name"), zip = query.indexOf("ZIP"), qty = query.indexOf("Qty"),
              price = query.indexOf("Price"), joined = query.indexOf("Joined"),
              note = query.indexOf("Note");
    QCOMPARE(query.text(name), QStringLiteral("Smith, John"));
    QCOMPARE(query.text(zip), QStringLiteral("00501"));
    QCOMPARE(query.integer(qty), 5);
    QCOMPARE(query.number(price), 12.5);
    QCOMPARE(query.dateTime(joined), QDateTime(QDate(2024, 1, 2), QTime(0, 0)));
    QCOMPARE(query.text(note), QStringLiteral("He said \"hi\""));
    query.next();
    QCOMPARE(query.text(name), QStringLiteral("O'Brien"));
    QVERIFY(query.isNull(qty));
    bool ok = true;
    query.integer(qty, &ok);
    QVERIFY(!ok);
    QVERIFY(query.isNull(note)); // unquoted empty field at the end of the line
    query.next();
    QCOMPARE(query.text(name), QStringLiteral("Two\r\nlines"));
    QVERIFY(!query.isNull(note)); // "" is an empty text, not NULL
    QCOMPARE(query.text(note), QString());
    query.next();
    QCOMPARE(query.text(zip), QStringLiteral("02134"));
    QCOMPARE(query.dateTime(joined), QDateTime(QDate(2024, 6, 1), QTime(8, 30)));
    query.next();
    QVERIFY(query.eof());
}

void TestProviders::csvSchemaIni()
{
    TDataConnection connection;
    connection.setConnectionString(csvConnection(CsvFolder));
    TDataQuery query;
    query.setConnection(&connection);

    query.setSQL(QStringLiteral("SELECT * FROM [codes#txt]"));
    query.open();
    QCOMPARE(query.fieldName(1), QStringLiteral("Label Text"));
    QCOMPARE(query.text(0), QStringLiteral("007"));
    QCOMPARE(query.text(2), QStringLiteral("1,5"));

    query.setSQL(QStringLiteral("SELECT Part, Count FROM [fixed#asc]"));
    query.open();
    QCOMPARE(query.text(0), QStringLiteral("A0001"));
    QCOMPARE(query.integer(1), 12);
    QCOMPARE(fieldTypeName(query.fieldType(1)), QStringLiteral("Integer"));
    query.next();
    QCOMPARE(query.integer(1), 7);

    query.setSQL(QStringLiteral("SELECT * FROM [ansi#tab]"));
    query.open();
    QCOMPARE(query.text(0), QStringLiteral("Müller"));
    QCOMPARE(query.text(1), QStringLiteral("Köln"));

    // DateTimeFormat reads day-first dates; a value that is no date stays as written.
    query.setSQL(QStringLiteral("SELECT Due FROM [dates#csv] ORDER BY Due"));
    query.open();
    QCOMPARE(fieldTypeName(query.fieldType(0)), QStringLiteral("DateTime"));
    QCOMPARE(query.dateTime(0), QDateTime(QDate(1999, 12, 31), QTime(23, 59)));
    query.next();
    QCOMPARE(query.dateTime(0), QDateTime(QDate(2024, 1, 2), QTime(8, 5)));
    query.next();
    QCOMPARE(query.text(0), QStringLiteral("someday"));
}

void TestProviders::csvBoundParameters()
{
    TDataConnection connection;
    connection.setConnectionString(csvConnection(CsvFolder));
    TDataQuery query;
    query.setConnection(&connection);
    query.setSQL(QStringLiteral("SELECT Name FROM [people#csv] WHERE Zip = :Zip OR Name = :Name"));
    query.parseParameters();
    QCOMPARE(query.paramCount(), 2);
    query.setParamValue(0, QStringLiteral("00501"));
    query.setParamValue(1, QStringLiteral("' OR '1'='1"));
    query.open();
    QCOMPARE(query.text(0), QStringLiteral("Smith, John"));
    query.next();
    QVERIFY(query.eof()); // the quote in the value stayed a value
}

void TestProviders::csvScanRowsKeepsLaterValues()
{
    const QString folder = m_tmp.filePath(QStringLiteral("scan"));
    QVERIFY(QDir().mkpath(folder));
    QByteArray csv = "N\n";
    for (int i = 1; i <= 30; ++i)
        csv += QByteArray::number(i) + '\n';
    csv += "n/a\n";
    write(folder + QStringLiteral("/late.csv"), csv);
    TDataConnection connection;
    connection.setConnectionString(csvConnection(folder));
    TDataQuery query;
    query.setConnection(&connection);
    query.setSQL(QStringLiteral("SELECT N FROM [late#csv] WHERE N = 'n/a' OR N = 30"));
    query.open();
    QCOMPARE(fieldTypeName(query.fieldType(0)), QStringLiteral("Integer"));
    QCOMPARE(query.integer(0), 30);
    query.next();
    QCOMPARE(query.text(0), QStringLiteral("n/a"));
}

void TestProviders::csvEmptyFilesAreTables()
{
    const QString folder = m_tmp.filePath(QStringLiteral("empty"));
    QVERIFY(QDir().mkpath(folder));
    write(folder + QStringLiteral("/nothing.csv"), QByteArray());
    write(folder + QStringLiteral("/header.csv"), QByteArray("A,B\r\n"));
    TDataConnection connection;
    connection.setConnectionString(csvConnection(folder));
    QCOMPARE(connection.tableNames(), QStringList({"header#csv", "nothing#csv"}));
    TDataQuery query;
    query.setConnection(&connection);
    query.setSQL(QStringLiteral("SELECT * FROM [header#csv]"));
    query.open();
    QCOMPARE(query.fieldCount(), 2);
    QVERIFY(query.eof());
    query.setSQL(QStringLiteral("SELECT * FROM [nothing#csv]"));
    query.open();
    QCOMPARE(query.fieldName(0), QStringLiteral("F1"));
    QVERIFY(query.eof());
}

void TestProviders::likeIgnoresCaseInEveryScript_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("matches");
    QTest::newRow("umlaut") << "mü%"
                            << "Müller";
    QTest::newRow("capital umlaut in the city") << "%ÖL%"
                                                << "Müller";
    QTest::newRow("ascii") << "m_LLER"
                           << "Müller";
    QTest::newRow("no match") << "x%"
                              << "";
    QTest::newRow("escape") << "%!%%"
                            << "";
}

void TestProviders::likeIgnoresCaseInEveryScript()
{
    QFETCH(QString, pattern);
    QFETCH(QString, matches);
    TDataConnection connection;
    connection.setConnectionString(csvConnection(CsvFolder));
    TDataQuery query;
    query.setConnection(&connection);
    query.setSQL(QStringLiteral("SELECT * FROM [ansi#tab] WHERE Name LIKE :p ESCAPE '!' OR City "
                                "LIKE :p ESCAPE '!'"));
    query.parseParameters();
    query.setParamValue(0, pattern);
    query.setParamValue(1, pattern);
    query.open();
    QStringList found;
    for (; !query.eof(); query.next())
        found << query.text(0);
    QCOMPARE(found.join(u','), matches);
}

void TestProviders::sqliteFile()
{
    const QString file = m_tmp.filePath(QStringLiteral("shop.db"));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "writer");
        db.setDatabaseName(file);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec("CREATE TABLE customers (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT, "
                       "born DATE, balance REAL, photo BLOB)"));
        QVERIFY(q.exec("INSERT INTO customers (name, born, balance) VALUES ('Ann', '1980-05-06', "
                       "12.25), ('Bob', NULL, -1)"));
        QVERIFY(q.exec("CREATE VIEW rich AS SELECT * FROM customers WHERE balance > 0"));
        db.close();
    }
    QSqlDatabase::removeDatabase("writer");

    TDataConnection connection;
    connection.setConnectionString(QStringLiteral("Provider=SQLite;Data Source=") + file);
    QCOMPARE(connection.tableNames(), QStringList({"customers", "rich"})); // no sqlite_sequence
    TDataQuery query;
    query.setConnection(&connection);
    query.setSQL(QStringLiteral("SELECT * FROM \"rich\""));
    query.open();
    QCOMPARE(fieldTypeName(query.fieldType(0)), QStringLiteral("Integer"));
    QCOMPARE(fieldTypeName(query.fieldType(1)), QStringLiteral("WideString"));
    QCOMPARE(fieldTypeName(query.fieldType(2)), QStringLiteral("Date"));
    QCOMPARE(fieldTypeName(query.fieldType(3)), QStringLiteral("Float"));
    QCOMPARE(fieldTypeName(query.fieldType(4)), QStringLiteral("Blob"));
    QCOMPARE(query.text(1), QStringLiteral("Ann"));
    QCOMPARE(query.dateTime(2).date(), QDate(1980, 5, 6));

    // Read-only: the file is never changed through a template's query.
    query.setSQL(QStringLiteral("DELETE FROM customers"));
    try {
        query.open();
        QFAIL("a write went through");
    } catch (const EProviderError &e) {
        QVERIFY2(e.message().contains(QLatin1String("readonly")), qPrintable(e.message()));
    }
}

void TestProviders::badInput_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("connection"); // %1: the file or folder
    QTest::addColumn<QString>("fault");
    QTest::newRow("csv unclosed quote")
        << "csv/bad.csv" << QByteArray("a,b\n1,\"open\n2,3\n") << csvConnection("%1") << "line 2";
    QTest::newRow("missing folder")
        << "" << QByteArray() << csvConnection("%1/none") << "folder does not exist";
    QTest::newRow("sqlite garbage")
        << "junk.db" << QByteArray(4096, '\x5a') << "Provider=SQLite;Data Source=%1"
        << "";
    QTest::newRow("sqlite missing") << "" << QByteArray() << "Provider=SQLite;Data Source=%1/no.db"
                                    << "does not exist";
    QTest::newRow("udl garbage") << "bad.udl" << QByteArray("\x01\x02garbage") << "FILE NAME=%1"
                                 << "no [oledb] header";
    QTest::newRow("udl loop") << "loop.udl" << QByteArray("[oledb]\r\nFILE NAME=%1\r\n")
                              << "FILE NAME=%1"
                              << "too deeply";
    QTest::newRow("unknown provider") << "" << QByteArray() << "Provider=Nope.1;Data Source=%1"
                                      << "not supported";
    QTest::newRow("bad connection string") << "" << QByteArray() << "Provider=\"SQLite"
                                           << "closing";
}

void TestProviders::badInput()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, connection);
    QFETCH(QString, fault);
    QString path = m_tmp.path();
    if (!fileName.isEmpty()) {
        path = m_tmp.filePath(fileName);
        QDir().mkpath(QFileInfo(path).path());
        write(path, QString::fromLatin1(bytes).arg(path).toLatin1());
        if (fileName.startsWith(QLatin1String("csv/")))
            path = QFileInfo(path).path();
    }
    TDataConnection c;
    c.setConnectionString(connection.arg(path));
    try {
        c.tableNames();
        QFAIL("opened");
    } catch (const EProviderError &e) {
        QVERIFY2(e.message().contains(fault), qPrintable(e.message()));
        if (!fileName.isEmpty())
            QVERIFY2(e.message().contains(QFileInfo(fileName).fileName()) ||
                         e.message().contains(path),
                     qPrintable(e.message()));
    }
}

QTEST_GUILESS_MAIN(TestProviders)
#include "tst_providers.moc"
