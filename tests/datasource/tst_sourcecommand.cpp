#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// "vantero source" as a user runs it: CSV on stdout with the header first, errors on stderr.
class TestSourceCommand : public QObject
{
    Q_OBJECT
private slots:
    void run_data();
    void run();

private:
    QTemporaryDir m_tmp;
};

static const QString CsvFolder = QStringLiteral(VANTERO_TEST_DATA "/csv");

void TestSourceCommand::run_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err"); // a part of stderr
    const QString csv =
        QStringLiteral("Driver={Microsoft Text Driver (*.txt; *.csv)};DBQ=") + CsvFolder;

    // A data link file, UTF-16LE with BOM as they are written, naming the CSV folder.
    const QString udl = m_tmp.filePath(QStringLiteral("people.udl"));
    QFile f(udl);
    if (f.open(QIODevice::WriteOnly)) {
        const QString text = QStringLiteral("[oledb]\r\n; Everything after this line is an OLE DB "
                                            "initstring\r\nProvider=MSDASQL.1;Extended "
                                            "Properties=\"%1\"\r\n")
                                 .arg(csv);
        f.write("\xFF\xFE", 2);
        f.write(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
        f.close();
    }

    QTest::newRow("tables through a data link")
        << QStringList{"source", "tables", "FILE NAME=" + udl} << 0
        << "ansi#tab\ncodes#txt\ndates#csv\nfixed#asc\npeople#csv\n"
        << "";
    QTest::newRow("query with parameters")
        << QStringList{"source",
                       "query",
                       csv,
                       "SELECT Name, Zip, Note FROM [people#csv] WHERE Qty >= :min AND Zip <> :z "
                       "ORDER BY Id",
                       "--param",
                       "5",
                       "--param",
                       "02134"}
        << 0
        << "Name,Zip,Note\r\n\"Smith, John\",00501,\"He said \"\"hi\"\"\"\r\n\"Two\r\nlines\","
           "99999,\r\n"
        << "";
    QTest::newRow("wrong SQL") << QStringList{"source", "query", csv, "SELECT * FROM [nowhere]"}
                               << 1 << ""
                               << "no such table: nowhere";
    QTest::newRow("parameter count")
        << QStringList{"source", "query", csv, "SELECT * FROM [people#csv] WHERE Id = :id"} << 1
        << ""
        << "the query has 1 parameters, 0 values were given";
    QTest::newRow("missing file") << QStringList{"source", "tables",
                                                 "Data Source=/nonexistent/x.mdb"}
                                  << 1 << ""
                                  << "/nonexistent/x.mdb: the file does not exist.";
    QTest::newRow("usage") << QStringList{"source", "list", csv} << 2 << ""
                           << "Usage:";
    // Sources are only read: a statement that would change one never runs, and says so.
    QTest::newRow("delete refused")
        << QStringList{"source", "query", csv, "DELETE FROM [people#csv] WHERE Id = 1"} << 1 << ""
        << "not a query";
    QTest::newRow("second statement refused")
        << QStringList{"source", "query", csv,
                       "SELECT * FROM [people#csv]; DROP TABLE [people#csv]"}
        << 1 << ""
        << "2 statements";
    QTest::newRow("round numbers as written")
        << QStringList{"source", "query", csv,
                       "SELECT 100000.0, 1000000.0 * 1, 0.0001, 0.1 + 0.2, [Price] FROM "
                       "[people#csv] WHERE Id = 1"}
        << 0
        << "100000.0,1000000.0 * 1,0.0001,0.1 + 0.2,Price\r\n100000,1000000,0.0001,0.3,12.50\r\n"
        << "";
}

void TestSourceCommand::run()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QProcess process;
    process.start(QStringLiteral(VANTERO_EXECUTABLE), arguments);
    QVERIFY(process.waitForFinished(60000));
    const QString stderrText = QString::fromUtf8(process.readAllStandardError());
    QCOMPARE(process.exitCode(), status);
    QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()), out);
    QVERIFY2(stderrText.contains(err), qPrintable(stderrText));
}

QTEST_GUILESS_MAIN(TestSourceCommand)
#include "tst_sourcecommand.moc"
