/*
 * Runs TDataConnection and TDataQuery against real data: the CSV fixture folder, text files
 * written into a temporary directory, and SQLite files built through QtSql. Each test sets a
 * connection string, attaches a query with setConnection, sets SQL, optionally binds values with
 * parseParameters and setParamValue, then calls open and reads the current record by field index
 * through text, integer, number, dateTime, isNull and fieldType. All tests share one temporary
 * directory, so folders made by one data row are still there for the next, and some tests build
 * their files only once. Expected failures arrive as an EProviderError from open or tableNames and
 * are matched by a substring of its message.
 */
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
    // Each private slot runs as one test, in declaration order; a slot ending in _data supplies
    // the rows for the slot of the same name without the suffix.
    void csvTables();
    void csvColumns_data();
    void csvColumns();
    void csvValues();
    void csvSchemaIni();
    void csvBoundParameters();
    void csvScanRowsKeepsLaterValues();
    void csvEmptyFilesAreTables();
    void csvKeepsWhatTheFileSays_data();
    void csvKeepsWhatTheFileSays();
    void csvDelimitersBlankLinesEncodings();
    void csvSchemaDecimalSymbolAndLocale();
    void csvLocaleForms_data();
    void csvLocaleForms();
    void csvBrokenFileFailsOnlyItsTable_data();
    void csvBrokenFileFailsOnlyItsTable();
    void readOnly_data();
    void readOnly();
    void numbersAsWritten();
    void sortsByLocale();
    void accessSql_data();
    void accessSql();
    void likeIgnoresCaseInEveryScript_data();
    void likeIgnoresCaseInEveryScript();
    void sqliteFile();
    void badInput_data();
    void badInput();

private:
    static QString csvConnection(const QString &folder);
    // The first column of every record left in the open query, as text.
    static QStringList firstColumn(TDataQuery &query);
    static void write(const QString &path, const QByteArray &bytes);
    // A single temporary directory lives as long as the test object, so it is shared by every test
    // and every data row. It is removed only when the object is destroyed.
    QTemporaryDir m_tmp;
};

// The folder goes in as both DBQ and DefaultDir, so the one arg call fills both %1 places.
// MaxScanRows=25 is the count that csvScanRowsKeepsLaterValues and the "past the scanned rows" row
// write past: their differing value comes after more than 25 data rows.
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

// Reads from the current record to eof, so records already passed with next are left out, and the
// query is left at eof. text(0) is used whatever the field type, so numbers and dates come back in
// the provider's text form.
QStringList TestProviders::firstColumn(TDataQuery &query)
{
    QStringList texts;
    for (; !query.eof(); query.next())
        texts << query.text(0);
    return texts;
}

// WriteOnly truncates an existing file, so a rewrite replaces the old bytes. The QFile closes when
// it leaves scope, before the caller reads the file. A failed QVERIFY here records the failure but
// returns only from this helper, not from the calling test.
void TestProviders::write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// VANTERO_TEST_DATA must be a string-literal macro from the build; it is joined to "/csv" by
// literal concatenation.
static const QString CsvFolder = QStringLiteral(VANTERO_TEST_DATA "/csv");

// Each table name is the file's base name with '#' in place of the extension's dot. The expected
// list is in sorted order.
void TestProviders::csvTables()
{
    TDataConnection connection;
    connection.setConnectionString(csvConnection(CsvFolder));
    QCOMPARE(connection.tableNames(),
             QStringList({"ansi#tab", "codes#txt", "dates#csv", "fixed#asc", "people#csv"}));
}

// Each row names a column of people#csv and the type name that fieldTypeName must give for it.
// Leading zeros and a decimal written with a trailing zero both keep a column as WideString, while
// an Integer column stays Integer even with an empty value.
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
    QTest::newRow("decimal written with a trailing zero") << "Price"
                                                          << "WideString";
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

// indexOf is given "name" and "ZIP" in a different case from the header, so the lookup must ignore
// case. Rows come in Id order, and there are four before eof.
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
    // The Price field reads as the number 12.5, but its text keeps the "12.50" the file holds.
    QCOMPARE(query.number(price), 12.5);
    QCOMPARE(query.text(price), QStringLiteral("12.50"));
    QCOMPARE(query.dateTime(joined), QDateTime(QDate(2024, 1, 2), QTime(0, 0)));
    QCOMPARE(query.text(note), QStringLiteral("He said \"hi\""));
    query.next();
    QCOMPARE(query.text(name), QStringLiteral("O'Brien"));
    QVERIFY(query.isNull(qty));
    bool ok = true;
    // integer on a NULL field reports failure through ok rather than returning a usable zero.
    query.integer(qty, &ok);
    QVERIFY(!ok);
    QVERIFY(query.isNull(note)); // unquoted empty field at the end of the line
    query.next();
    // A quoted field may hold a line break, and it is kept as CR LF inside the value.
    QCOMPARE(query.text(name), QStringLiteral("Two\r\nlines"));
    QVERIFY(!query.isNull(note)); // "" is an empty text, not NULL
    QCOMPARE(query.text(note), QString());
    query.next();
    QCOMPARE(query.text(zip), QStringLiteral("02134"));
    QCOMPARE(query.dateTime(joined), QDateTime(QDate(2024, 6, 1), QTime(8, 30)));
    query.next();
    QVERIFY(query.eof());
}

// The same query object is reused: each setSQL and open replaces the previous result.
void TestProviders::csvSchemaIni()
{
    TDataConnection connection;
    connection.setConnectionString(csvConnection(CsvFolder));
    TDataQuery query;
    query.setConnection(&connection);

    query.setSQL(QStringLiteral("SELECT * FROM [codes#txt]"));
    query.open();
    // A column name may contain a space. The next two checks show "007" keeping its zeros and
    // "1,5" staying text.
    QCOMPARE(query.fieldName(1), QStringLiteral("Label Text"));
    QCOMPARE(query.text(0), QStringLiteral("007"));
    QCOMPARE(query.text(2), QStringLiteral("1,5"));

    // The columns are selected by name, Part and Count, and Count reads as an Integer.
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
    // In ascending order both dates come first, and the value that is no date comes last.
    QCOMPARE(query.dateTime(0), QDateTime(QDate(1999, 12, 31), QTime(23, 59)));
    query.next();
    QCOMPARE(query.dateTime(0), QDateTime(QDate(2024, 1, 2), QTime(8, 5)));
    query.next();
    QCOMPARE(query.text(0), QStringLiteral("someday"));
}

// The bound values are compared only as values. The second value is shaped like a quote-breaking
// condition, yet only Smith, John comes back, because no row has that literal Name.
void TestProviders::csvBoundParameters()
{
    TDataConnection connection;
    connection.setConnectionString(csvConnection(CsvFolder));
    TDataQuery query;
    query.setConnection(&connection);
    query.setSQL(QStringLiteral("SELECT Name FROM [people#csv] WHERE Zip = :Zip OR Name = :Name"));
    // parseParameters finds :Zip and :Name in the order they appear, giving indices 0 and 1.
    query.parseParameters();
    QCOMPARE(query.paramCount(), 2);
    query.setParamValue(0, QStringLiteral("00501"));
    query.setParamValue(1, QStringLiteral("' OR '1'='1"));
    query.open();
    QCOMPARE(query.text(0), QStringLiteral("Smith, John"));
    query.next();
    QVERIFY(query.eof()); // the quote in the value stayed a value
}

// The file has 30 numeric rows and then "n/a" as data row 31, so it falls past the 25 scanned
// rows.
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
    // With no ORDER BY the records come in file order: 30 first, then "n/a".
    query.setSQL(QStringLiteral("SELECT N FROM [late#csv] WHERE N = 'n/a' OR N = 30"));
    query.open();
    // The column is still typed Integer, yet the later non-number is returned as its text rather
    // than lost.
    QCOMPARE(fieldTypeName(query.fieldType(0)), QStringLiteral("Integer"));
    QCOMPARE(query.integer(0), 30);
    query.next();
    QCOMPARE(query.text(0), QStringLiteral("n/a"));
}

// A zero-byte file still lists as a table and gets one column named F1. A file with only a header
// line gives its columns and no records.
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

// Each row gives a column of shop.csv, its expected type name, and the texts of the rows with Id
// 1, 2 and 40. "12E4" could be read as an exponent, but it must stay text. Qty must read as
// "1000000" and Rate as "0.0001", both written out with no exponent form.
void TestProviders::csvKeepsWhatTheFileSays_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("typeName");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("zip") << "Zip"
                         << "WideString" << QStringList{"01067", "10115", "01067"};
    QTest::newRow("phone") << "Phone"
                           << "WideString"
                           << QStringList{"+16175550100", "+4930123456", "+16175550100"};
    QTest::newRow("code with E") << "Code"
                                 << "WideString" << QStringList{"12E4", "7", "8"};
    QTest::newRow("price") << "Price"
                           << "WideString" << QStringList{"1.50", "2.25", "3"};
    QTest::newRow("round numbers") << "Qty"
                                   << "Integer" << QStringList{"100000", "1000000", "7"};
    QTest::newRow("fractions") << "Rate"
                               << "Float" << QStringList{"0.0001", "0.3", "2.5"};
    // Numbers in the first rows, a zip with its zero far below them.
    QTest::newRow("past the scanned rows") << "Late"
                                           << "WideString" << QStringList{"1", "2", "01067"};
}

void TestProviders::csvKeepsWhatTheFileSays()
{
    QFETCH(QString, column);
    QFETCH(QString, typeName);
    QFETCH(QStringList, texts);
    const QString folder = m_tmp.filePath(QStringLiteral("keep"));
    QVERIFY(QDir().mkpath(folder));
    // The header and rows 1 and 2 are written literally. The loop then adds rows 3 to 40, which
    // share their values except for Id and Late.
    QByteArray csv = "Id,Zip,Phone,Code,Price,Qty,Rate,Late\r\n"
                     "1,01067,+16175550100,12E4,1.50,100000,0.0001,1\r\n"
                     "2,10115,+4930123456,7,2.25,1000000,0.3,2\r\n";
    for (int i = 3; i <= 40; ++i)
        csv += QByteArray::number(i) + ",01067,+16175550100,8,3,7,2.5," +
               QByteArray(i == 40 ? "01067" : "5") + "\r\n";
    write(folder + QStringLiteral("/shop.csv"), csv);
    TDataConnection connection;
    connection.setConnectionString(csvConnection(folder));
    TDataQuery query;
    query.setConnection(&connection);
    // The column name is put in brackets through arg, and IN plus ORDER BY Id fixes the three
    // records that are compared.
    query.setSQL(QStringLiteral("SELECT [%1] FROM [shop#csv] WHERE Id IN (1, 2, 40) ORDER BY Id")
                     .arg(column));
    query.open();
    QCOMPARE(fieldTypeName(query.fieldType(0)), typeName);
    const QStringList got = firstColumn(query);
    QCOMPARE(got, texts);
}

void TestProviders::csvDelimitersBlankLinesEncodings()
{
    const QString folder = m_tmp.filePath(QStringLiteral("delimiters"));
    QVERIFY(QDir().mkpath(folder));
    // A European spreadsheet's export: ';' between fields, decimal commas, a blank row.
    write(folder + QStringLiteral("/euro.csv"),
          "Name;City;Amount\r\nM\xC3\xBCller;K\xC3\xB6ln;1,5\r\n;;\r\n\r\nDupont;Li\xE8ge;2\r\n");
    // The "Unicode text" export: UTF-16 with BOM, tabs.
    QByteArray utf16("\xFF\xFE", 2);
    // Each QChar's two bytes are appended after the two-byte prefix, one character at a time.
    for (const QChar c : QStringLiteral("Name\tZip\r\nÅsa\t01067\r\n"))
        utf16 += QByteArray(reinterpret_cast<const char *>(&c), 2);
    write(folder + QStringLiteral("/unicode.txt"), utf16);
    write(folder + QStringLiteral("/list.tsv"), "A\tB\n1\tx,y\n");
    write(folder + QStringLiteral("/pipes.txt"), "A|B\n1|2\n");
    TDataConnection connection;
    connection.setConnectionString(csvConnection(folder));
    QCOMPARE(connection.tableNames(),
             QStringList({"euro#csv", "list#tsv", "pipes#txt", "unicode#txt"}));
    TDataQuery query;
    query.setConnection(&connection);
    // Renders each record as its fields joined by '|' with NULL shown as '~', and joins the
    // records with '/'. The query is left at eof, but its fields are still there for fieldCount.
    auto rows = [&](const QString &sql) {
        query.setSQL(sql);
        query.open();
        QStringList out;
        for (; !query.eof(); query.next()) {
            QStringList fields;
            for (int i = 0; i < query.fieldCount(); ++i)
                fields << (query.isNull(i) ? QStringLiteral("~") : query.text(i));
            out << fields.join(u'|');
        }
        return out.join(u'/');
    };
    // Only two records come back. The ";;" row of empty fields and the blank line are both
    // dropped, and "1,5" stays as written.
    QCOMPARE(rows("SELECT * FROM [euro#csv]"), QStringLiteral("Müller|Köln|1,5/Dupont|Liège|2"));
    // The dropped rows do not change the column count, which stays at the header's three.
    QCOMPARE(query.fieldCount(), 3);
    QCOMPARE(rows("SELECT * FROM [unicode#txt]"), QStringLiteral("Åsa|01067"));
    // Inside a tab-delimited file a comma is part of the field, so "x,y" stays one value.
    QCOMPARE(rows("SELECT * FROM [list#tsv]"), QStringLiteral("1|x,y"));
    QCOMPARE(rows("SELECT * FROM [pipes#txt]"), QStringLiteral("1|2"));
}

void TestProviders::csvSchemaDecimalSymbolAndLocale()
{
    const QString folder = m_tmp.filePath(QStringLiteral("decimal"));
    QVERIFY(QDir().mkpath(folder));
    // guessed.csv gets only a decimal symbol, so its types are guessed. typed.csv declares Amount
    // as Double and Due as DateTime. Both files use ';' as the delimiter.
    write(folder + QStringLiteral("/Schema.ini"),
          "[guessed.csv]\r\nFormat=Delimited(;)\r\nDecimalSymbol=,\r\n"
          "[typed.csv]\r\nFormat=Delimited(;)\r\nCol1=Amount Double\r\nCol2=Due DateTime\r\n");
    write(folder + QStringLiteral("/guessed.csv"), "Amount\r\n1,5\r\n2,25\r\n-3\r\n");
    write(folder + QStringLiteral("/typed.csv"),
          "Amount;Due\r\n1.234,56;17.08.2010\r\n7;31.12.1999\r\nn/a;later\r\n");
    // A default-constructed QLocale is the current default. It is saved so the last line can put
    // it back after the German default is set for the connection.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TDataConnection connection;
    connection.setConnectionString(csvConnection(folder));
    TDataQuery query;
    query.setConnection(&connection);
    query.setSQL(QStringLiteral("SELECT Amount FROM [guessed#csv] ORDER BY Amount"));
    query.open();
    // The guess uses DecimalSymbol, so the column is Float. It sorts numerically: -3, then 1.5,
    // then 2.25.
    QCOMPARE(fieldTypeName(query.fieldType(0)), QStringLiteral("Float"));
    QCOMPARE(query.number(0), -3.0);
    query.next();
    QCOMPARE(query.number(0), 1.5);
    query.setSQL(QStringLiteral("SELECT Amount, Due FROM [typed#csv]"));
    query.open();
    // Under the German default, "1.234,56" reads with '.' as the grouping mark and ',' as the
    // decimal: 1234.56. The dates read day first: 17.08.2010 is 17 August.
    QCOMPARE(query.number(0), 1234.56);
    QCOMPARE(query.dateTime(1).date(), QDate(2010, 8, 17));
    query.next();
    QCOMPARE(query.number(0), 7.0);
    QCOMPARE(query.dateTime(1).date(), QDate(1999, 12, 31));
    query.next();
    QCOMPARE(query.text(0), QStringLiteral("n/a")); // not a number in any form: as written
    QCOMPARE(query.text(1), QStringLiteral("later"));
    QLocale::setDefault(before);
}

// Each row gives a locale, a CSV in that locale's own forms, a date parameter in the same form,
// and Ann's amount as written. The US file quotes its grouped amount because it contains the comma
// delimiter, while the German file uses ';' and needs no quotes.
void TestProviders::csvLocaleForms_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QString>("param");  // a date, for "WHERE Due = :d"
    QTest::addColumn<QString>("amount"); // Ann's, as written
    QTest::newRow("United States")
        << QLocale(QLocale::English, QLocale::UnitedStates)
        << QByteArray("Name,Due,Amount\nAnn,8/17/2010,\"1,234.50\"\nBob,12/31/2023,7\n")
        << "12/31/2023"
        << "1,234.50";
    QTest::newRow("Germany") << QLocale(QLocale::German, QLocale::Germany)
                             << QByteArray("Name;Due;Amount\nAnn;17.08.2010;1.234,50\nBob;"
                                           "31.12.2023;7\n")
                             << "31.12.2023"
                             << "1.234,50";
}

void TestProviders::csvLocaleForms()
{
    QFETCH(QLocale, locale);
    QFETCH(QByteArray, csv);
    QFETCH(QString, param);
    QFETCH(QString, amount);
    // QLocale::name gives a language_country form, so each row writes to its own folder, such as
    // forms-en_US.
    const QString folder = m_tmp.filePath(QStringLiteral("forms-") + locale.name());
    QVERIFY(QDir().mkpath(folder));
    write(folder + QStringLiteral("/due.csv"), csv);
    const QLocale before;
    QLocale::setDefault(locale);
    TDataConnection connection;
    connection.setConnectionString(csvConnection(folder));
    TDataQuery query;
    query.setConnection(&connection);
    // With DESC, Bob's 2023 date must come first. A text sort of "8/17/2010" against "12/31/2023"
    // would put the '8' first, so only a date sort gives Bob in the US row.
    query.setSQL(QStringLiteral("SELECT Name, Due, Amount FROM [due#csv] ORDER BY Due DESC"));
    query.open();
    // Dates typed from the locale's form sort and compare as dates.
    QCOMPARE(fieldTypeName(query.fieldType(1)), QStringLiteral("Date"));
    QCOMPARE(query.text(0), QStringLiteral("Bob"));
    QCOMPARE(query.dateTime(1).date(), QDate(2023, 12, 31));
    query.next();
    QCOMPARE(query.dateTime(1).date(), QDate(2010, 8, 17));
    // The grouped amount stays as written and still reads as its number.
    QCOMPARE(fieldTypeName(query.fieldType(2)), QStringLiteral("WideString"));
    QCOMPARE(query.text(2), amount);
    QCOMPARE(query.number(2), 1234.5);
    // The parameter is a date in the locale's form, and equality matches only Bob's date.
    query.setSQL(QStringLiteral("SELECT Name FROM [due#csv] WHERE Due = :d"));
    query.parseParameters();
    query.setParamValue(0, param);
    query.open();
    QCOMPARE(query.text(0), QStringLiteral("Bob"));
    QLocale::setDefault(before);
}

// Each row names a table and a substring that the EProviderError message must contain. An empty
// fault means open must succeed and the first field must read "1".
void TestProviders::csvBrokenFileFailsOnlyItsTable_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("fault"); // empty: the table reads
    QTest::newRow("good") << "good#csv"
                          << "";
    QTest::newRow("unclosed quote") << "notes#txt"
                                    << "notes.txt: line 3: a quoted field";
    // The expected name list holds both A#csv and a#csv, so the test needs a file system that
    // keeps both A.csv and a.csv.
    QTest::newRow("same name in another case") << "a#csv"
                                               << "rename one of them";
    // wide.csv has a single header line of 2100 columns, C0 to C2099.
    QTest::newRow("too many columns") << "wide#csv"
                                      << "wide.csv";
}

void TestProviders::csvBrokenFileFailsOnlyItsTable()
{
    QFETCH(QString, table);
    QFETCH(QString, fault);
    const QString folder = m_tmp.filePath(QStringLiteral("broken"));
    // The folder is built for the first data row only. Later rows find it in the shared temporary
    // directory and reuse the same files.
    if (!QDir(folder).exists()) {
        QVERIFY(QDir().mkpath(folder));
        write(folder + QStringLiteral("/good.csv"), "A,B\n1,2\n");
        write(folder + QStringLiteral("/notes.txt"), "A,B\n1,x\n2,\"open\n3,y\n");
        write(folder + QStringLiteral("/A.csv"), "X\n1\n");
        write(folder + QStringLiteral("/a.csv"), "Y\n2\n");
        QByteArray wide;
        for (int i = 0; i < 2100; ++i)
            wide += (i ? "," : "") + QByteArray("C") + QByteArray::number(i);
        write(folder + QStringLiteral("/wide.csv"), wide + "\n");
    }
    TDataConnection connection;
    connection.setConnectionString(csvConnection(folder));
    QCOMPARE(connection.tableNames(),
             QStringList({"A#csv", "a#csv", "good#csv", "notes#txt", "wide#csv"}));
    TDataQuery query;
    query.setConnection(&connection);
    query.setSQL(QStringLiteral("SELECT * FROM [%1]").arg(table));
    // If open throws for the good table, the catch fails because fault is empty. If open succeeds
    // for a broken table, QVERIFY2 fails with "opened".
    try {
        query.open();
        QVERIFY2(fault.isEmpty(), "opened");
        QCOMPARE(query.text(0), QStringLiteral("1"));
    } catch (const EProviderError &e) {
        QVERIFY2(!fault.isEmpty() && e.message().contains(fault), qPrintable(e.message()));
    }
    // Whatever that table did, the others still read.
    query.setSQL(QStringLiteral("SELECT B FROM [good#csv]"));
    query.open();
    QCOMPARE(query.text(0), QStringLiteral("2"));
}

void TestProviders::readOnly_data()
{
    QTest::addColumn<QString>("sql");
    QTest::newRow("delete") << "DELETE FROM [%1]";
    QTest::newRow("update") << "UPDATE [%1] SET [Id] = 0";
    QTest::newRow("drop") << "DROP TABLE [%1]";
    QTest::newRow("select then delete") << "SELECT * FROM [%1]; DELETE FROM [%1]";
    QTest::newRow("insert") << "INSERT INTO [%1] SELECT * FROM [%1]";
    QTest::newRow("attach") << "ATTACH DATABASE 'x.db' AS x";
    QTest::newRow("pragma") << "PRAGMA writable_schema = 1";
}

void TestProviders::readOnly()
{
    QFETCH(QString, sql);
    const QString file = m_tmp.filePath(QStringLiteral("readonly.db"));
    // The SQLite file is built for the first data row only. db and q go out of scope at the end of
    // the block, which QSqlDatabase::removeDatabase needs so that no handle to "ro" is still
    // alive.
    if (!QFile::exists(file)) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "ro");
        db.setDatabaseName(file);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec("CREATE TABLE t (Id INTEGER, Name TEXT)"));
        QVERIFY(q.exec("INSERT INTO t VALUES (1, 'a'), (2, 'b')"));
        db.close();
    }
    QSqlDatabase::removeDatabase("ro");
    const QString csvFolder = m_tmp.filePath(QStringLiteral("ro"));
    QVERIFY(QDir().mkpath(csvFolder));
    // The CSV is rewritten with the same bytes for each row. The last check compares it with
    // csvBefore after both sources have refused the statement.
    write(csvFolder + QStringLiteral("/t.csv"), "Id,Name\n1,a\n2,b\n");
    const QByteArray csvBefore = "Id,Name\n1,a\n2,b\n";
    // The two sources are the SQLite file and the CSV folder, each paired with its table name as
    // it is written in SQL.
    const struct
    {
        QString connection, table;
    } sources[] = {
        {QStringLiteral("Provider=SQLite;Data Source=") + file, QStringLiteral("t")},
        {csvConnection(csvFolder), QStringLiteral("t#csv")},
    };
    for (const auto &source : sources) {
        TDataConnection connection;
        connection.setConnectionString(source.connection);
        TDataQuery query;
        query.setConnection(&connection);
        // arg is applied only when %1 is present, because QString::arg on a string with no
        // placeholder warns and changes nothing.
        query.setSQL(sql.contains(QLatin1String("%1")) ? sql.arg(source.table) : sql);
        QVERIFY_THROWS_EXCEPTION(EProviderError, query.open());
        query.setSQL(QStringLiteral("SELECT count(*) FROM [%1]").arg(source.table));
        query.open();
        // After the refusal, the same connection still counts both original rows.
        QCOMPARE(query.integer(0), 2);
    }
    QFile csv(csvFolder + QStringLiteral("/t.csv"));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    QCOMPARE(csv.readAll(), csvBefore);
}

// ORDER BY follows the default locale's collation. Case is ignored, and accented names sort beside
// their base letter, so "Åsa" falls between "adam" and "Bob". Both copies of Bob are kept.
void TestProviders::sortsByLocale()
{
    const QString folder = m_tmp.filePath(QStringLiteral("sort"));
    QVERIFY(QDir().mkpath(folder));
    write(folder + QStringLiteral("/names.csv"),
          "Name\nzoe\nBob\n\xC3\x96zil\nadam\n\xC3\x89mile\n\xC3\x85sa\nBob\n");
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    TDataConnection connection;
    connection.setConnectionString(csvConnection(folder));
    TDataQuery query;
    query.setConnection(&connection);
    query.setSQL(QStringLiteral("SELECT Name FROM [names#csv] ORDER BY Name"));
    query.open();
    const QStringList got = firstColumn(query);
    QCOMPARE(got, QStringList({"adam", "Åsa", "Bob", "Bob", "Émile", "Özil", "zoe"}));
    // Equality stays exact under the locale's order.
    query.setSQL(QStringLiteral("SELECT count(*) FROM [names#csv] WHERE Name = 'bob'"));
    query.open();
    QCOMPARE(query.integer(0), 0);
    QLocale::setDefault(before);
}

// Each row holds SQL, one parameter value, and the expected first-column texts joined by '/'. In
// the date-literal row, #1/1/2000# excludes Ann's 1999 birth date and keeps Bob and Cy.
void TestProviders::accessSql_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("param");
    QTest::addColumn<QString>("expected"); // records joined by "/"
    QTest::newRow("ampersand") << "SELECT [Name] & ' ' & [City] FROM [t#csv] ORDER BY Id"
                               << ""
                               << "Ann Rome/Bob Paris/Cy Oslo";
    QTest::newRow("top") << "SELECT TOP 1 Name FROM [t#csv] ORDER BY Name DESC"
                         << ""
                         << "Cy";
    QTest::newRow("date literal") << "SELECT Name FROM [t#csv] WHERE Born > #1/1/2000#"
                                  << ""
                                  << "Bob/Cy";
    QTest::newRow("date parameter, month first") << "SELECT Name FROM [t#csv] WHERE Born = :d"
                                                 << "12/31/2023"
                                                 << "Cy";
    // "2/1/2001" is read month first as 1 February 2001. Ann (1999) and Bob (2000-02-01) fall
    // before it and come out in Born order.
    QTest::newRow("dates compare as dates")
        << "SELECT Name FROM [t#csv] WHERE Born < :d ORDER BY Born"
        << "2/1/2001"
        << "Ann/Bob";
    // For Id 1: UCase gives "ANN", LCase gives "rome", Mid(City, 2, 2) gives "om", Left gives "R",
    // Right gives "e", Len gives 4, and Trim gives "x". Joined, that is "ANNromeomRe4x".
    QTest::newRow("text functions")
        << "SELECT UCase(Name) & LCase(City) & Mid(City, 2, 2) & Left(City, 1) & Right(City, 1) "
           "& Len(City) & Trim('  x ') FROM [t#csv] WHERE Id = 1"
        << ""
        << "ANNromeomRe4x";
    // Id 1 has Note "hi", giving "small", "hi" and "hi". Ids 2 and 3 end in an unquoted empty
    // Note, which is NULL, so Nz(Note) gives "" and Nz(Note, '-') gives "-", making "big-".
    QTest::newRow("iif and nz")
        << "SELECT IIf(Id > 1, 'big', 'small') & Nz(Note) & Nz(Note, '-') FROM [t#csv] "
           "ORDER BY Id"
        << ""
        << "smallhihi/big-/big-";
    QTest::newRow("format of dates") << "SELECT Format(Born, 'dd.mm.yyyy') FROM [t#csv] "
                                        "WHERE Id = 3"
                                     << ""
                                     << "31.12.2023";
}

void TestProviders::accessSql()
{
    QFETCH(QString, sql);
    QFETCH(QString, param);
    QFETCH(QString, expected);
    const QString folder = m_tmp.filePath(QStringLiteral("access"));
    QVERIFY(QDir().mkpath(folder));
    // Every data row rewrites the same t.csv. Born is written in year-month-day form, while the
    // parameters and literals use month-first forms.
    write(folder + QStringLiteral("/t.csv"), "Id,Name,City,Born,Note\n1,Ann,Rome,1999-05-06,hi\n"
                                             "2,Bob,Paris,2000-02-01,\n3,Cy,Oslo,2023-12-31,\n");
    TDataConnection connection;
    connection.setConnectionString(csvConnection(folder));
    TDataQuery query;
    query.setConnection(&connection);
    query.setSQL(sql);
    query.parseParameters();
    query.setParamValue(0, param);
    query.open();
    const QStringList got = firstColumn(query);
    QCOMPARE(got.join(u'/'), expected);
}

// text of a REAL must read as written, with no exponent and rounded to 15 significant digits. So
// 0.1 + 0.2 shows as "0.3", 1/3 as "0.333333333333333", 1e20 in full digits, and -0.0 as "0". With
// no ORDER BY, the expected list follows insertion order.
void TestProviders::numbersAsWritten()
{
    const QString file = m_tmp.filePath(QStringLiteral("numbers.db"));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "numbers");
        db.setDatabaseName(file);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec("CREATE TABLE n (x REAL)"));
        QVERIFY(q.exec("INSERT INTO n VALUES (100000), (1000000), (0.0001), (0.1 + 0.2), "
                       "(-2.5), (1e20), (123456789.125), (1.0 / 3), (-0.0)"));
        db.close();
    }
    QSqlDatabase::removeDatabase("numbers");
    TDataConnection connection;
    connection.setConnectionString(QStringLiteral("Provider=SQLite;Data Source=") + file);
    TDataQuery query;
    query.setConnection(&connection);
    query.setSQL(QStringLiteral("SELECT x FROM n"));
    query.open();
    const QStringList got = firstColumn(query);
    QCOMPARE(got,
             QStringList({"100000", "1000000", "0.0001", "0.3", "-2.5", "100000000000000000000",
                          "123456789.125", "0.333333333333333", "0"}));
}

// Each row gives a LIKE pattern and the Name values it must find, joined by ','. "%ÖL%" finds
// Müller through the city Köln with case ignored. In "m_LLER", '_' stands for the single ü. In
// "%!%%", '!' escapes the middle '%', so a literal percent sign is required and nothing matches.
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
    // :p appears twice in the SQL, and each occurrence is set through its own index, 0 and 1, with
    // the same pattern.
    query.parseParameters();
    query.setParamValue(0, pattern);
    query.setParamValue(1, pattern);
    query.open();
    const QStringList found = firstColumn(query);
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
        // AUTOINCREMENT makes SQLite create its internal sqlite_sequence table. tableNames must
        // leave it out but still list the view rich.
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
    // The types follow the declared column types: INTEGER gives Integer, TEXT gives WideString,
    // DATE gives Date, REAL gives Float, and BLOB gives Blob.
    QCOMPARE(fieldTypeName(query.fieldType(0)), QStringLiteral("Integer"));
    QCOMPARE(fieldTypeName(query.fieldType(1)), QStringLiteral("WideString"));
    QCOMPARE(fieldTypeName(query.fieldType(2)), QStringLiteral("Date"));
    QCOMPARE(fieldTypeName(query.fieldType(3)), QStringLiteral("Float"));
    QCOMPARE(fieldTypeName(query.fieldType(4)), QStringLiteral("Blob"));
    // The view keeps only rows with a positive balance, so Ann is the first and only record.
    QCOMPARE(query.text(1), QStringLiteral("Ann"));
    QCOMPARE(query.dateTime(2).date(), QDate(1980, 5, 6));

    // Read-only: the file is never changed through a template's query.
    query.setSQL(QStringLiteral("DELETE FROM customers"));
    try {
        query.open();
        QFAIL("a write went through");
    } catch (const EProviderError &e) {
        QVERIFY2(e.message().contains(QLatin1String("not a query")), qPrintable(e.message()));
    }
}

// %1 in connection, and in the file bytes, is later replaced by the path. In "missing folder",
// csvConnection("%1/none") puts "%1/none" in both DBQ and DefaultDir, and badInput's arg then
// makes both "<temp>/none". An empty fault, as in "sqlite garbage", is contained in any message,
// so only the file-name check applies there.
void TestProviders::badInput_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("connection"); // %1: the file or folder
    QTest::addColumn<QString>("fault");
    QTest::newRow("missing folder")
        << "" << QByteArray() << csvConnection("%1/none") << "folder does not exist";
    QTest::newRow("sqlite garbage")
        << "junk.db" << QByteArray(4096, '\x5a') << "Provider=SQLite;Data Source=%1"
        << "";
    QTest::newRow("sqlite missing") << "" << QByteArray() << "Provider=SQLite;Data Source=%1/no.db"
                                    << "does not exist";
    QTest::newRow("udl garbage") << "bad.udl" << QByteArray("\x01\x02garbage") << "FILE NAME=%1"
                                 << "no [oledb] header";
    // The file's own FILE NAME=%1 is filled with its own path when it is written, so the .udl
    // points at itself.
    QTest::newRow("udl loop") << "loop.udl" << QByteArray("[oledb]\r\nFILE NAME=%1\r\n")
                              << "FILE NAME=%1"
                              << "too deeply";
    QTest::newRow("unknown provider") << "" << QByteArray() << "Provider=Nope.1;Data Source=%1"
                                      << "not supported";
    QTest::newRow("bad connection string") << "" << QByteArray() << "Provider=\"SQLite"
                                           << "closing";
}

// With no fileName, %1 becomes the temporary directory itself. Otherwise the bytes go through
// Latin-1 to a QString, take arg(path), and come back as Latin-1, so every byte value is kept
// except the replaced %1.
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
        // tableNames is the call that must throw. If it returns, the row fails with "opened".
        c.tableNames();
        QFAIL("opened");
    } catch (const EProviderError &e) {
        QVERIFY2(e.message().contains(fault), qPrintable(e.message()));
        // When a file was written, the message must also name that file or contain its path.
        if (!fileName.isEmpty())
            QVERIFY2(e.message().contains(QFileInfo(fileName).fileName()) ||
                         e.message().contains(path),
                     qPrintable(e.message()));
    }
}

// Creates a QCoreApplication with no GUI and runs the test slots. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestProviders)
#include "tst_providers.moc"
