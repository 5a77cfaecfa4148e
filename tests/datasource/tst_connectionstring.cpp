#include "ConnectionString.h"
#include "ProviderError.h"

#include <QTest>

class TestConnectionString : public QObject
{
    Q_OBJECT
private slots:
    void values_data();
    void values();
    void malformed_data();
    void malformed();
    void roundTrip_data();
    void roundTrip();
    void passwordsRemoved();
};

// The templates the connection dialog writes, kept whole: their inner "" are empty values and
// the text-driver one nests a whole ODBC string with ";" inside braces.
static const char *const AccessTemplate =
    "Provider=Microsoft.Jet.OLEDB.4.0;User ID=Admin;Data Source=/data/Shop Orders.mdb;Mode=Read;"
    "Extended Properties=\"\";Jet OLEDB:System database=\"\";Jet OLEDB:Registry Path=\"\";"
    "Jet OLEDB:Database Password=\"\";Jet OLEDB:Engine Type=5;Jet OLEDB:Database Locking "
    "Mode=0;Jet OLEDB:Global Partial Bulk Ops=2;Jet OLEDB:Global Bulk Transactions=1;Jet "
    "OLEDB:New Database Password=\"\";Jet OLEDB:Create System Database=False;Jet OLEDB:Encrypt "
    "Database=False;Jet OLEDB:Don't Copy Locale on Compact=False;Jet OLEDB:Compact Without "
    "Replica Repair=False;Jet OLEDB:SFP=False";
static const char *const CsvTemplate =
    "Provider=MSDASQL.1;Persist Security Info=False;Mode=Read;Extended "
    "Properties=\"DBQ=/data/csv;DefaultDir=/data/csv;Driver={Microsoft Text Driver (*.txt; "
    "*.csv)};Extensions=txt,csv,tab,asc;FIL=text;FILEDSN=;MaxBufferSize=2048;MaxScanRows=25;"
    "PageTimeout=5;SafeTransactions=0;Threads=3;UID=admin;UserCommitSync=Yes;\"";

void TestConnectionString::values_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("access path with blank") << AccessTemplate << "data source"
                                            << "/data/Shop Orders.mdb";
    QTest::newRow("access empty quoted") << AccessTemplate << "Jet OLEDB:Database Password"
                                         << "";
    QTest::newRow("apostrophe in key") << AccessTemplate << "Jet OLEDB:Don't Copy Locale on Compact"
                                       << "False";
    QTest::newRow("nested string") << CsvTemplate << "Extended Properties"
                                   << "DBQ=/data/csv;DefaultDir=/data/csv;Driver={Microsoft Text "
                                      "Driver (*.txt; *.csv)};Extensions=txt,csv,tab,asc;FIL=text;"
                                      "FILEDSN=;MaxBufferSize=2048;MaxScanRows=25;PageTimeout=5;"
                                      "SafeTransactions=0;Threads=3;UID=admin;UserCommitSync=Yes;";
    QTest::newRow("braces keep semicolon") << "Driver={Text Driver (*.txt; *.csv)};DBQ=/x"
                                           << "driver"
                                           << "Text Driver (*.txt; *.csv)";
    QTest::newRow("doubled quote") << "Password=\"a\"\"b;c\";User=x"
                                   << "password"
                                   << "a\"b;c";
    QTest::newRow("single quotes") << "Password='it''s';User=x"
                                   << "password"
                                   << "it's";
    QTest::newRow("blanks trimmed") << "  Host = db.local ; Port=5432"
                                    << "host"
                                    << "db.local";
    QTest::newRow("last repeat wins") << "A=1;a=2"
                                      << "A"
                                      << "2";
    QTest::newRow("value with =") << "Filter=a=b;X=1"
                                  << "filter"
                                  << "a=b";
    QTest::newRow("missing key") << "A=1"
                                 << "B"
                                 << "";
    QTest::newRow("empty entries") << ";;A=1;;"
                                   << "a"
                                   << "1";
}

void TestConnectionString::values()
{
    QFETCH(QString, text);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QCOMPARE(TConnectionString::parse(text).value(key), value);
}

void TestConnectionString::malformed_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fault");
    QTest::newRow("unterminated double") << "A=\"abc;B=1"
                                         << "closing";
    QTest::newRow("unterminated brace") << "Driver={abc;B=1"
                                        << "closing";
    QTest::newRow("text after quote") << "A=\"x\"y;B=1"
                                      << "after the quoted value";
    QTest::newRow("no equals") << "A=1;Bogus;C=2"
                               << "no \"=\"";
}

void TestConnectionString::malformed()
{
    QFETCH(QString, text);
    QFETCH(QString, fault);
    try {
        TConnectionString::parse(text);
        QFAIL("accepted");
    } catch (const EConnectionStringError &e) {
        QVERIFY2(e.message().contains(fault), qPrintable(e.message()));
    }
}

void TestConnectionString::roundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("access") << AccessTemplate;
    QTest::newRow("csv") << CsvTemplate;
    QTest::newRow("quotes inside") << "A=\"x;\"\"y\"\"\";B={p;q};C= lead";
}

void TestConnectionString::roundTrip()
{
    QFETCH(QString, text);
    const TConnectionString first = TConnectionString::parse(text);
    const TConnectionString second = TConnectionString::parse(first.toString());
    QCOMPARE(second.entries().size(), first.entries().size());
    for (const auto &e : first.entries())
        QCOMPARE(second.value(e.key), first.value(e.key));
}

void TestConnectionString::passwordsRemoved()
{
    const TConnectionString cs = TConnectionString::parse(
        "Provider=PostgreSQL;Host=127.0.0.1;User ID=me;Password=\"s3cr;et\";"
        "Jet OLEDB:Database Password=x2;PWD=y3");
    QCOMPARE(cs.password(), QStringLiteral("s3cr;et"));
    const QString stripped = cs.withoutPasswords().toString();
    QVERIFY(!stripped.contains(QLatin1String("s3cr")));
    QVERIFY(!stripped.contains(QLatin1String("x2")));
    QVERIFY(!stripped.contains(QLatin1String("y3")));
    QCOMPARE(TConnectionString::parse(stripped).value("User ID"), QStringLiteral("me"));
    QVERIFY(TConnectionString::parse(stripped).contains("Password"));

    // The ODBC string nested in Extended Properties keeps its secret too.
    const TConnectionString odbc = TConnectionString::parse(
        "Provider=MSDASQL.1;Extended Properties=\"Driver={PostgreSQL Unicode};Uid=me;Pwd={p;w}\"");
    QCOMPARE(odbc.password(), QStringLiteral("p;w"));
    const TConnectionString odbcStripped =
        TConnectionString::parse(odbc.withoutPasswords().toString());
    QVERIFY(odbcStripped.password().isEmpty());
    QCOMPARE(TConnectionString::parse(odbcStripped.value("Extended Properties")).value("Driver"),
             QStringLiteral("PostgreSQL Unicode"));
}

QTEST_GUILESS_MAIN(TestConnectionString)
#include "tst_connectionstring.moc"
