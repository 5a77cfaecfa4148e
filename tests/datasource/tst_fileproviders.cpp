#include "BiffReader.h"
#include "DataAccess.h"
#include "FieldTypes.h"
#include "ProviderError.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <quazip.h>
#include <quazipfile.h>

// Access, .xls and .xlsx files made by other programs: the .mdb files Debian packages ship
// (Jet 3 and Jet 4), an .xls written by Spreadsheet::WriteExcel (also repacked into the mini
// stream) and an .xlsx written by libxlsxwriter. tools/fixtures.sh makes them.
class TestFileProviders : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void tables_data();
    void tables();
    void records_data();
    void records();
    void noHeaderRow_data();
    void noHeaderRow();
    void ownBiffReaderHasFormulaResults();
    void damagedFiles_data();
    void damagedFiles();
    void damagedWorkbookParts_data();
    void damagedWorkbookParts();
    void fuzzedWorkbooks_data();
    void fuzzedWorkbooks();
    void accessPropertyRecordOfNoLength();
    void accessWhateverNamesIt_data();
    void accessWhateverNamesIt();
    void accessCutAtPageBoundaries();
    void readOnly_data();
    void readOnly();

private:
    QTemporaryDir m_tmp;
};

// Why the file at path does not open as a data source; empty when it opens.
static QString openingFault(const QString &path)
{
    TDataConnection c;
    c.setConnectionString(QStringLiteral("Data Source=") + path);
    try {
        c.tableNames();
    } catch (const EProviderError &e) {
        return e.message();
    }
    return QString();
}

static QString fixture(const QString &name)
{
    return QStringLiteral(VANTERO_FIXTURES "/") + name;
}

// All records, fields joined by "|", records by "/", NULL as "~"; the header first as
// name:type.
static QString render(TDataQuery &query)
{
    QStringList header;
    for (int i = 0; i < query.fieldCount(); ++i)
        header << query.fieldName(i) + u':' + fieldTypeName(query.fieldType(i));
    QStringList rows{header.join(u'|')};
    for (; !query.eof(); query.next()) {
        QStringList fields;
        for (int i = 0; i < query.fieldCount(); ++i)
            fields << (query.isNull(i) ? QStringLiteral("~") : query.text(i));
        rows << fields.join(u'|');
    }
    return rows.join(u'/');
}

void TestFileProviders::initTestCase()
{
    for (const char *name : {"Monitor.mdb", "testodbc.mdb", "customers.xls", "small.xls",
                             "customers.xlsx", "numbers.xlsx", "renamed.xls"}) {
        if (!QFile::exists(fixture(QString::fromLatin1(name))))
            QFAIL(qPrintable(QStringLiteral("%1 is missing: run tools/fixtures.sh (tools/test.sh "
                                            "does)")
                                 .arg(fixture(QString::fromLatin1(name)))));
    }
}

void TestFileProviders::tables_data()
{
    QTest::addColumn<QString>("connection");
    QTest::addColumn<QStringList>("tables");
    const QString jet = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;User ID=Admin;Data "
                                       "Source=%1;Mode=Read;Extended Properties=\"\";Jet "
                                       "OLEDB:Engine Type=5");
    const QString excel = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Password=\"\";User "
                                         "ID=Admin;Data Source=%1;Mode=Read;Extended "
                                         "Properties=excel 8.0;Jet OLEDB:Engine Type=35");
    QTest::newRow("jet 3") << jet.arg(fixture("testodbc.mdb")) << QStringList{"FPdev"};
    QTest::newRow("jet 4") << jet.arg(fixture("Monitor.mdb"))
                           << QStringList{"Monitor_Authenticate"};
    QTest::newRow("xls") << excel.arg(fixture("customers.xls"))
                         << QStringList{"Customers$", "Notes$"};
    QTest::newRow("xlsx") << QStringLiteral("Data Source=%1").arg(fixture("customers.xlsx"))
                          << QStringList{"Customers$", "Notes$"};
}

void TestFileProviders::tables()
{
    QFETCH(QString, connection);
    QFETCH(QStringList, tables);
    TDataConnection c;
    c.setConnectionString(connection);
    QCOMPARE(c.tableNames(), tables);
}

void TestFileProviders::records_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");
    QTest::newRow("jet 3 filtered") << "testodbc.mdb"
                                    << "SELECT * FROM [FPdev] WHERE id IN (1, 8) ORDER BY id DESC"
                                    << "id:Integer|UserName:WideString|InstEmail:WideString/"
                                       "8|Gerry Dubois|gerry@webworks.ml.org/"
                                       "1|Michael Van Canneyt|Michael@tfdec1.fys.kuleuven.ac.be";
    QTest::newRow("jet 4 types")
        << "Monitor.mdb"
        << "SELECT ID, LineNumber, LineSpeed, Graph_Day, Graph_EMail, LastVisit FROM "
           "[Monitor_Authenticate]"
        << "ID:AutoInc|LineNumber:FMTBcd|LineSpeed:FMTBcd|Graph_Day:Boolean|"
           "Graph_EMail:Boolean|LastVisit:DateTime/"
           "1|1234567890|33600|1|0|2000-06-17 20:36:24";
    const QString customers =
        QStringLiteral("Name:WideString|Zip:WideString|Balance:Float|Joined:DateTime|"
                       "Double:Float|Label:WideString/"
                       "Smith, John|00501|1234.5|2024-01-02|2469|Dear Smith, John/"
                       "Müller|02134|~|1999-12-31 13:45:00|0|Dear Müller");
    QTest::newRow("xls with formulas") << "customers.xls"
                                       << "SELECT * FROM [Customers$]" << customers;
    QTest::newRow("xls in the mini stream") << "small.xls"
                                            << "SELECT * FROM [Customers$]" << customers;
    QTest::newRow("xls blank header") << "customers.xls"
                                      << "SELECT * FROM [Notes$]"
                                      << "Text:WideString|F2:WideString|Count:Float/first|middle|3";
    QTest::newRow("xlsx")
        << "customers.xlsx"
        << "SELECT * FROM [Customers$] WHERE Zip LIKE :z"
        << "Name:WideString|Zip:WideString|Balance:Float|Joined:DateTime|Active:Boolean|"
           "Double:Float/Smith, John|00501|1234.5|2024-01-02|1|2469";
    QTest::newRow("xlsx numbers and times as written")
        << "numbers.xlsx"
        << "SELECT * FROM [Values$]"
        << "Number:Float|Time:DateTime/100000|13:45:30/1000000|08:05:00/0.0001|~/0.1|~/0.3|~";
    QTest::newRow("xlsx named xls") << "renamed.xls"
                                    << "SELECT * FROM [Notes$]"
                                    << "Text:WideString|F2:WideString|Count:Float/first|middle|3";
    QTest::newRow("xlsx second sheet")
        << "customers.xlsx"
        << "SELECT * FROM [Notes$]"
        << "Text:WideString|F2:WideString|Count:Float/first|middle|3";
}

void TestFileProviders::records()
{
    QFETCH(QString, file);
    QFETCH(QString, sql);
    QFETCH(QString, expected);
    TDataConnection c;
    c.setConnectionString(QStringLiteral("Data Source=") + fixture(file));
    TDataQuery query;
    query.setConnection(&c);
    query.setSQL(sql);
    query.parseParameters();
    query.setParamValue(0, QStringLiteral("005%"));
    query.open();
    QCOMPARE(render(query), expected);
}

void TestFileProviders::noHeaderRow_data()
{
    QTest::addColumn<QString>("connection");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");
    const QString notes = QStringLiteral("F1:WideString|F2:WideString|F3:WideString/"
                                         "Text|~|Count/first|middle|3");
    QTest::newRow("xls") << "Data Source=" + fixture("customers.xls") +
                                ";Extended Properties=\"Excel 8.0;HDR=No\""
                         << "SELECT * FROM [Notes$]" << notes;
    QTest::newRow("xlsx") << "Data Source=" + fixture("customers.xlsx") +
                                 ";Extended Properties=\"Excel 12.0 Xml;HDR=NO\""
                          << "SELECT * FROM [Notes$]" << notes;
    QTest::newRow("text folder") << QStringLiteral("Data Source=" VANTERO_TEST_DATA "/csv;Extended "
                                                   "Properties=\"text;HDR=No;FMT=Delimited\"")
                                 << "SELECT F1, F3 FROM [people#csv] LIMIT 2"
                                 << "F1:WideString|F3:WideString/Id|Zip/1|00501";
}

void TestFileProviders::noHeaderRow()
{
    QFETCH(QString, connection);
    QFETCH(QString, sql);
    QFETCH(QString, expected);
    TDataConnection c;
    c.setConnectionString(connection);
    TDataQuery query;
    query.setConnection(&c);
    query.setSQL(sql);
    query.open();
    QCOMPARE(render(query), expected);
}

void TestFileProviders::ownBiffReaderHasFormulaResults()
{
    QFile f(fixture("small.xls"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const TBiffWorkbook book =
        readBiffWorkbook(readWorkbookStream(f.readAll(), f.fileName()), f.fileName());
    QCOMPARE(book.sheets.size(), size_t(2));
    const TSheet &sheet = book.sheets[0];
    QCOMPARE(sheet.name, QStringLiteral("Customers"));
    QCOMPARE(sheet.rows.size(), size_t(3));
    const auto &row = sheet.rows[1];
    auto cell = [&](int column) {
        for (const auto &[c, value] : row) {
            if (c == column)
                return value;
        }
        return TSheetCell();
    };
    QCOMPARE(cell(1).text, QStringLiteral("00501"));
    QCOMPARE(cell(2).kind, TSheetCell::Number);
    QCOMPARE(cell(3).kind, TSheetCell::Date);
    QCOMPARE(cell(3).number, 45293.0); // 2024-01-02
    QCOMPARE(cell(4).number, 2469.0);  // =C2*2, cached
    QCOMPARE(cell(5).kind, TSheetCell::Text);
    QCOMPARE(cell(5).text, QStringLiteral("Dear Smith, John"));
}

void TestFileProviders::damagedFiles_data()
{
    QTest::addColumn<QString>("source"); // fixture to damage, or empty
    QTest::addColumn<int>("keep");       // bytes kept from its start
    QTest::addColumn<QString>("name");   // damaged copy
    QTest::addColumn<QString>("fault");
    QTest::newRow("mdb truncated") << "Monitor.mdb" << 40000 << "cut.mdb"
                                   << "truncated";
    QTest::newRow("mdb header only") << "testodbc.mdb" << 4096 << "head.mdb"
                                     << "damaged";
    QTest::newRow("mdb garbage") << "" << 0 << "junk.mdb"
                                 << "not an Access database";
    QTest::newRow("xls truncated") << "customers.xls" << 3000 << "cut.xls"
                                   << "damaged";
    QTest::newRow("xls garbage") << "" << 0 << "junk.xls"
                                 << "not an Excel 97-2003 workbook";
    QTest::newRow("xlsx truncated") << "customers.xlsx" << 3000 << "cut.xlsx"
                                    << "";
    QTest::newRow("xlsx garbage") << "" << 0 << "junk.xlsx"
                                  << "not an .xlsx workbook";
}

void TestFileProviders::damagedFiles()
{
    QFETCH(QString, source);
    QFETCH(int, keep);
    QFETCH(QString, name);
    QFETCH(QString, fault);
    QByteArray bytes(5000, 'x');
    if (!source.isEmpty()) {
        QFile in(fixture(source));
        QVERIFY(in.open(QIODevice::ReadOnly));
        bytes = in.read(keep);
    }
    const QString path = m_tmp.filePath(name);
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    out.close();
    const QString message = openingFault(path);
    QVERIFY2(message.contains(path) && message.contains(fault), qPrintable(message));
}

void TestFileProviders::damagedWorkbookParts_data()
{
    QTest::addColumn<QString>("part");
    QTest::addColumn<QByteArray>("from"); // replaced in the part; empty: the part is dropped
    QTest::addColumn<QByteArray>("to");   // "<half>": the part cut in two
    QTest::addColumn<QString>("fault");
    QTest::newRow("truncated XML")
        << "xl/worksheets/sheet1.xml" << QByteArray("<") << QByteArray("<half>") << "is truncated";
    QTest::newRow("bad cell reference") << "xl/worksheets/sheet1.xml" << QByteArray("r=\"A2\"")
                                        << QByteArray("r=\"ZZZZ2\"") << "bad cell reference";
    QTest::newRow("missing shared string") << "xl/worksheets/sheet1.xml" << QByteArray("<v>0</v>")
                                           << QByteArray("<v>999</v>") << "missing shared string";
    QTest::newRow("no workbook part")
        << "xl/workbook.xml" << QByteArray() << QByteArray() << "no part xl/workbook.xml";
}

// The .xlsx fixture rewritten with one part damaged, as a zip tool would leave it.
void TestFileProviders::damagedWorkbookParts()
{
    QFETCH(QString, part);
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(QString, fault);
    const QString path = m_tmp.filePath(QStringLiteral("damaged.xlsx"));
    QFile::remove(path);
    {
        QuaZip in(fixture("customers.xlsx"));
        QuaZip out(path);
        QVERIFY(in.open(QuaZip::mdUnzip) && out.open(QuaZip::mdCreate));
        for (bool more = in.goToFirstFile(); more; more = in.goToNextFile()) {
            const QString name = in.getCurrentFileName();
            QuaZipFile entry(&in);
            QVERIFY(entry.open(QIODevice::ReadOnly));
            QByteArray data = entry.readAll();
            if (name == part) {
                if (from.isEmpty())
                    continue;
                data = to == "<half>" ? data.left(data.size() / 2) : data.replace(from, to);
            }
            QuaZipFile copy(&out);
            QVERIFY(copy.open(QIODevice::WriteOnly, QuaZipNewInfo(name)));
            copy.write(data);
        }
    }
    const QString message = openingFault(path);
    QVERIFY2(message.contains(path) && message.contains(fault), qPrintable(message));
}

void TestFileProviders::fuzzedWorkbooks_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("fault");
    // Compressed bytes that fail every read without coming to their end.
    QTest::newRow("damaged compressed sheet") << "damaged-deflate.xlsx"
                                              << "the part xl/worksheets/sheet2.xml is damaged";
    // A sheet that ends inside its XML: the reader reports the early end again for ever.
    QTest::newRow("sheet ending inside its XML")
        << "premature-end.xlsx"
        << "the part xl/worksheets/sheet2.xml is truncated";
}

// Workbooks the .xlsx fuzz target made, which once kept the import waiting for ever: it must
// say what is wrong.
void TestFileProviders::fuzzedWorkbooks()
{
    QFETCH(QString, file);
    QFETCH(QString, fault);
    const QString message = openingFault(QStringLiteral(VANTERO_TEST_DATA "/") + file);
    QVERIFY2(message.contains(fault), qPrintable(message));
}

// An Access file whose property blocks state records of no length (found by fuzzing): libmdb
// would loop over them for ever; the import says the file is damaged.
void TestFileProviders::accessPropertyRecordOfNoLength()
{
    QFile in(fixture("Monitor.mdb"));
    QVERIFY(in.open(QIODevice::ReadOnly));
    QByteArray bytes = in.readAll();
    int patched = 0;
    for (qsizetype at = bytes.indexOf(QByteArray("MR2\0", 4)); at >= 0;
         at = bytes.indexOf(QByteArray("MR2\0", 4), at + 4), ++patched)
        bytes.replace(at + 4, 4, QByteArray(4, '\0'));
    QVERIFY(patched > 0);
    const QString path = m_tmp.filePath(QStringLiteral("loop.mdb"));
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    out.close();
    const QString message = openingFault(path);
    QVERIFY2(message.contains(QLatin1String("the table list cannot be read")), qPrintable(message));
}

void TestFileProviders::accessWhateverNamesIt_data()
{
    QTest::addColumn<QString>("connection");
    const QString file = fixture("Monitor.mdb");
    // The MDBTools ODBC driver would crash the program: the file goes to our own reader.
    QTest::newRow("MDBTools driver") << "Driver={MDBTools};DBQ=" + file;
    QTest::newRow("MDBTools driver, Database") << "Driver=MDBTools;Database=" + file;
    QTest::newRow("Access ODBC driver")
        << "Driver={Microsoft Access Driver (*.mdb, *.accdb)};DBQ=" + file;
    QTest::newRow("MSDASQL") << "Provider=MSDASQL.1;Extended Properties=\"Driver={MDBTools};DBQ=" +
                                    file + "\"";
    QTest::newRow("ACE provider") << "Provider=Microsoft.ACE.OLEDB.12.0;Data Source=" + file;
}

void TestFileProviders::accessWhateverNamesIt()
{
    QFETCH(QString, connection);
    TDataConnection c;
    c.setConnectionString(connection);
    QCOMPARE(c.tableNames(), QStringList{"Monitor_Authenticate"});
    TDataQuery query;
    query.setConnection(&c);
    query.setSQL(QStringLiteral("SELECT LastVisit FROM [Monitor_Authenticate] WHERE ID = :id"));
    query.parseParameters();
    query.setParamValue(0, QStringLiteral("1"));
    query.open();
    QCOMPARE(query.text(0), QStringLiteral("2000-06-17 20:36:24"));
}

void TestFileProviders::accessCutAtPageBoundaries()
{
    // Cut after every page: each copy either fails as damaged or gives every row of the whole
    // file, never fewer rows or no tables with a success.
    auto rows = [](const QString &file) {
        TDataConnection c;
        c.setConnectionString(QStringLiteral("Data Source=") + file);
        QStringList all;
        for (const QString &table : c.tableNames()) {
            TDataQuery query;
            query.setConnection(&c);
            query.setSQL(QStringLiteral("SELECT * FROM [%1]").arg(table));
            query.open();
            for (; !query.eof(); query.next()) {
                QStringList fields;
                for (int i = 0; i < query.fieldCount(); ++i)
                    fields << query.text(i);
                all << table + u':' + fields.join(u'|');
            }
        }
        return all;
    };
    for (const char *name : {"testodbc.mdb", "Monitor.mdb"}) {
        QFile in(fixture(QString::fromLatin1(name)));
        QVERIFY(in.open(QIODevice::ReadOnly));
        const QByteArray whole = in.readAll();
        const QStringList expected = rows(in.fileName());
        QVERIFY(!expected.isEmpty());
        const int page = QByteArray(name) == "testodbc.mdb" ? 2048 : 4096;
        for (int pages = 1; qsizetype(pages) * page < whole.size(); ++pages) {
            const QString path = m_tmp.filePath(QStringLiteral("pages%1.mdb").arg(pages));
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(whole.left(qsizetype(pages) * page));
            out.close();
            try {
                QCOMPARE(rows(path), expected);
            } catch (const EProviderError &e) {
                QVERIFY2(e.message().contains(path), qPrintable(e.message()));
            }
        }
    }
}

void TestFileProviders::readOnly_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("sql");
    QTest::newRow("mdb delete") << "Monitor.mdb"
                                << "DELETE FROM [Monitor_Authenticate]";
    QTest::newRow("mdb two statements") << "Monitor.mdb"
                                        << "SELECT 1; DROP TABLE [Monitor_Authenticate]";
    QTest::newRow("xls update") << "customers.xls"
                                << "UPDATE [Customers$] SET Zip = 0";
    QTest::newRow("xlsx insert") << "customers.xlsx"
                                 << "INSERT INTO [Notes$] SELECT * FROM [Notes$]";
}

void TestFileProviders::readOnly()
{
    QFETCH(QString, file);
    QFETCH(QString, sql);
    QFile in(fixture(file));
    QVERIFY(in.open(QIODevice::ReadOnly));
    const QByteArray before = in.readAll();
    in.close();
    TDataConnection c;
    c.setConnectionString(QStringLiteral("Data Source=") + fixture(file));
    TDataQuery query;
    query.setConnection(&c);
    query.setSQL(sql);
    try {
        query.open();
        QFAIL("a statement that writes was run");
    } catch (const EProviderError &e) {
        QVERIFY2(e.message().contains(QLatin1String("statements")) ||
                     e.message().contains(QLatin1String("not a query")),
                 qPrintable(e.message()));
    }
    QVERIFY(in.open(QIODevice::ReadOnly));
    QCOMPARE(in.readAll(), before);
}

QTEST_GUILESS_MAIN(TestFileProviders)
#include "tst_fileproviders.moc"
