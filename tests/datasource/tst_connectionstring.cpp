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
    void sameConnection_data();
    void sameConnection();
    void secrets_data();
    void secrets();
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

// Two texts of one connection, and of one source for one user (passwords aside).
void TestConnectionString::sameConnection_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("connection");
    QTest::addColumn<bool>("source");
    const QString pg = "Provider=PostgreSQL;Host=db1;User ID=me;Password=s3cret";
    QTest::newRow("identical") << pg << pg << true << true;
    QTest::newRow("blanks and final ;")
        << pg << " Provider = PostgreSQL ;Host=db1 ; User ID=me;Password=s3cret;" << true << true;
    QTest::newRow("key case") << pg << "provider=PostgreSQL;HOST=db1;User ID=me;Password=s3cret"
                              << true << true;
    QTest::newRow("other password")
        << pg << "Provider=PostgreSQL;Host=db1;User ID=me;Password=other" << false << true;
    QTest::newRow("emptied password")
        << pg << "Provider=PostgreSQL;Host=db1;User ID=me;Password=" << false << true;
    QTest::newRow("other host") << pg << "Provider=PostgreSQL;Host=db2;User ID=me;Password=s3cret"
                                << false << false;
    QTest::newRow("other user") << pg << "Provider=PostgreSQL;Host=db1;User ID=you;Password=s3cret"
                                << false << false;
    QTest::newRow("value case counts")
        << "Provider=SQLite;Data Source=/srv/Shop.db"
        << "Provider=SQLite;Data Source=/srv/shop.db" << false << false;
    QTest::newRow("blank inside a value counts")
        << "Provider=SQLite;Data Source=/srv/a b.db"
        << "Provider=SQLite;Data Source=/srv/a  b.db" << false << false;
    QTest::newRow("nested password")
        << "Provider=MSDASQL.1;Extended Properties=\"DSN=shop;UID=me;PWD={se;cret}\""
        << "Provider=MSDASQL.1; Extended Properties=\"DSN=shop; UID=me;PWD=\"" << false << true;
    QTest::newRow("unparsable") << "A=\"x"
                                << "A=\"x " << false << false;
}

void TestConnectionString::sameConnection()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, connection);
    QFETCH(bool, source);
    QCOMPARE(TConnectionString::sameConnection(a, b), connection);
    QCOMPARE(TConnectionString::sameConnection(b, a), connection);
    QCOMPARE(TConnectionString::sameSource(a, b), source);
}

// Where the password values stand, as written, so that they can be taken out and put back
// without writing the rest of the text again.
void TestConnectionString::secrets_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("written");
    QTest::newRow("plain") << "Host=db;Password=s3cret;Port=1" << QStringList{"password"}
                           << QStringList{"s3cret"};
    QTest::newRow("braced") << "Driver={SQLite3};UID=me;PWD={se;cret}" << QStringList{"pwd"}
                            << QStringList{"{se;cret}"};
    QTest::newRow("quoted, blanks around")
        << "PWD = \"a\"\"b\" ;UID=me" << QStringList{"pwd"} << QStringList{"\"a\"\"b\""};
    QTest::newRow("unquoted, blanks around")
        << "PWD=  s3 cret  ;UID=me" << QStringList{"pwd"} << QStringList{"s3 cret"};
    QTest::newRow("empty ones left out") << AccessTemplate << QStringList() << QStringList();
    QTest::newRow("two") << "Password=a;Jet OLEDB:Database Password='b;c'"
                         << QStringList{"password", "jet oledb:database password"}
                         << QStringList{"a", "'b;c'"};
    QTest::newRow("nested, at the end")
        << "Provider=MSDASQL.1;Extended Properties=\"DSN=shop;PWD={x\"\"y}\""
        << QStringList{"extended properties/pwd"} << QStringList{"{x\"\"y}"};
    QTest::newRow("nested, inside")
        << "Provider=MSDASQL.1;Extended Properties=\"PWD=p\"\"q;DSN=shop\""
        << QStringList{"extended properties/pwd"} << QStringList{"p\"\"q"};
    QTest::newRow("unparsable") << "PWD={open" << QStringList() << QStringList();
}

void TestConnectionString::secrets()
{
    QFETCH(QString, text);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, written);
    QStringList foundKeys, foundWritten;
    for (const auto &s : TConnectionString::secrets(text)) {
        foundKeys << s.key;
        foundWritten << text.mid(s.start, s.end - s.start);
    }
    QCOMPARE(foundKeys, keys);
    QCOMPARE(foundWritten, written);
}

QTEST_GUILESS_MAIN(TestConnectionString)
#include "tst_connectionstring.moc"
