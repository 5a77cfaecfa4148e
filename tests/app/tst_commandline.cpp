/*
 * Runs the vantero program as a child process and checks its exit status, its standard output and
 * error, and the files it leaves, command by command: version and help, inspect, merge, its data
 * sources and its error messages. Helpers in the anonymous namespaces build inputs in temporary
 * folders. These inputs are templates derived from the installed examples or the fixture document,
 * CSV and SQLite sources, and byte-level crafted files. The PDFs are read back through the pdfinfo
 * and pdftotext tools. Each slot with a _data twin runs once per row and reads its columns through
 * QFETCH. Status 2 marks a usage error, 1 a failure, and 3 a merge that met problems but still
 * ran.
 */
#include "DocumentFile.h"
#include "DocumentFixture.h"

#include <QDir>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <csignal>
#include <sys/resource.h>

namespace {

// Result of one run of the program. status stays -1 when the program does not start, outlives the
// 30 s wait or ends other than by a normal exit, so a comparison against any real status then
// fails.
struct Run
{
    int status = -1;
    // Standard output and error, decoded as UTF-8 only after the process has ended.
    QString out;
    QString err;
};

// The program run with input on its standard input, which then ends.
Run runVanteroWithInput(const QStringList &arguments, const QByteArray &input)
{
    // The executable's path comes from the build through VANTERO_EXECUTABLE, so the tests run the
    // freshly built program and not one found on the path.
    QProcess process;
    process.start(QStringLiteral(VANTERO_EXECUTABLE), arguments);
    Run run;
    if (!process.waitForStarted())
        return run;
    // The input is written whole and the write channel is closed at once. The program reads it and
    // then sees end of file; without the close, a program reading standard input would wait until
    // the timeout.
    process.write(input);
    process.closeWriteChannel();
    // A crash, a timeout or a kill by signal returns the run with status -1 and empty output.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.status = process.exitCode();
    // QProcess keeps both streams buffered while the program runs, so reading them after the end
    // loses nothing.
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

Run runVantero(const QStringList &arguments)
{
    // An empty input still closes standard input at once, so a program that reads it gets end of
    // file instead of waiting.
    return runVanteroWithInput(arguments, QByteArray());
}

quint32 crc32(const QByteArray &bytes)
{
    // Bit-at-a-time CRC-32 in its reflected form: start from all ones, fold each byte in low bit
    // first, and invert at the end. absentCellsTemplate uses it so its rewritten body passes the
    // checksum, and the program judges the file by its cell counts alone.
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    return ~crc;
}

QByteArray littleEndian(quint32 v)
{
    // Four bytes, least significant first, the way the format stores the counts and lengths
    // rewritten below; for example 10,000,000 becomes 80 96 98 00.
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

// A template whose only item is a table of `rows` rows of `cells` absent cells each, with a
// valid checksum: each absent cell is one byte on disk.
QByteArray absentCellsTemplate(quint32 rows, quint32 cells)
{
    // The smallest real document with a table: one row built with one element, which serializes as
    // one absent cell. Its bytes are then edited in place of writing a large table through the
    // API.
    TDocument d;
    TItem table;
    table.styleNo = StyleTable;
    table.table = std::make_unique<TTable>();
    table.table->rows.emplace_back(1);
    d.body.items.push_back(std::move(table));
    const QByteArray file = documentToBytes(d);
    constexpr int HeaderSize = 12; // magic, format version, body length
    // With HeaderSize 12 and the 4-byte checksum at the end, a 40-byte file gives the 24 bytes
    // from offset 12 to offset 35.
    QByteArray body = file.mid(HeaderSize, file.size() - HeaderSize - 4);
    // The body ends with the table: one row (4 bytes), one cell (4), absent (1).
    body.chop(9);
    // After the chop, the body ends just before the table's row count, so the new count and rows
    // take its place. This relies on the table being the last thing in the body.
    body += littleEndian(rows);
    // Each row is its cell count followed by one zero byte per cell. For 10,000 rows of 1,000
    // cells the body grows by 4 + 10,000 × 1,004 = 10,040,004 bytes; for 1 row of 10,000,000 cells
    // it grows by 4 + 4 + 10,000,000.
    const QByteArray row = littleEndian(cells) + QByteArray(qsizetype(cells), '\0');
    for (quint32 i = 0; i < rows; ++i)
        body += row;
    // Reassembled from the original first 8 bytes (magic and format version), the new body length,
    // the body and a fresh CRC. Every count therefore fits the bytes that follow it, and only
    // their size is at stake.
    return file.left(8) + littleEndian(quint32(body.size())) + body + littleEndian(crc32(body));
}

} // namespace

// Each private slot is a test case run by QtTest. A slot with a _data twin runs once for every row
// the twin adds, and each row is reported under its name.
class TestCommandLine : public QObject
{
    Q_OBJECT
private slots:
    void run_data();
    void run();
    void inspect();
    void inspectErrors();
    void mergeExamples_data();
    void mergeExamples();
    void mergeErrors_data();
    void mergeErrors();
    void mergeProblems_data();
    void mergeProblems();
    void outputNeverReplacesInputs_data();
    void outputNeverReplacesInputs();
    void fullDiskKeepsOldPdf();
    void craftedTemplateIsBounded_data();
    void craftedTemplateIsBounded();
    void interruptedMergeKeepsOldFile_data();
    void interruptedMergeKeepsOldFile();
    void commandHelp_data();
    void commandHelp();
    void mergeData_data();
    void mergeData();
    void mergeCopiesColumn_data();
    void mergeCopiesColumn();
    void mergeDataErrors_data();
    void mergeDataErrors();
    void mergeJson_data();
    void mergeJson();
    void mergeProgressOnTerminal_data();
    void mergeProgressOnTerminal();
};

void TestCommandLine::run_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("stdoutHas");
    QTest::addColumn<QString>("stderrHas");

    // The expected version line is built by literal concatenation: the build's version macro, then
    // ".0" and a line feed.
    QTest::newRow("version") << QStringList{"--version"} << 0 << "Vantero " VANTERO_VERSION ".0\n"
                             << "";
    QTest::newRow("help") << QStringList{"--help"} << 0 << "Usage: vantero"
                          << "";
    // An empty expected string is contained in any text, so rows giving "" check only the status
    // and the other stream.
    QTest::newRow("unknown command") << QStringList{"frobnicate"} << 2 << ""
                                     << "unknown command 'frobnicate'";
    QTest::newRow("unknown option shows usage") << QStringList{"--nope"} << 2 << ""
                                                << "Usage: vantero";
}

void TestCommandLine::run()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, stdoutHas);
    QFETCH(QString, stderrHas);

    const Run run = runVantero(arguments);
    QCOMPARE(run.status, status);
    QVERIFY2(run.out.contains(stdoutHas), qPrintable(run.out));
    QVERIFY2(run.err.contains(stderrHas), qPrintable(run.err));
    // A failing command must write nothing to standard output, so a script reading stdout never
    // takes an error for data.
    if (status != 0)
        QVERIFY(run.out.isEmpty());
}

void TestCommandLine::inspect()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fixture.vnt"));
    // The fixture document is saved to a folder that QTemporaryDir deletes when the test ends.
    saveDocumentFile(fixture::document(), path);
    const Run run = runVantero({QStringLiteral("inspect"), path});
    QCOMPARE(run.status, 0);
    // inspect prints one JSON object. A reply that does not parse yields an empty object, and each
    // check below then fails instead of crashing.
    const QJsonObject root = QJsonDocument::fromJson(run.out.toUtf8()).object();
    const QJsonArray items = root.value(QStringLiteral("items")).toArray();
    // More than 18 items means nested items are listed along with the body's own.
    QVERIFY(items.size() > 18);

    // Returns the first item with that container and index, or an empty object whose values read
    // as empty text and 0, so a missing item shows up as a failed comparison.
    auto find = [&](const QString &container, int index) {
        for (const QJsonValue &v : items) {
            const QJsonObject o = v.toObject();
            if (o.value(QStringLiteral("container")).toString() == container &&
                o.value(QStringLiteral("index")).toInt() == index)
                return o;
        }
        return QJsonObject();
    };
    // Body item 4 of the fixture is a field item: its text, its parsed tag (count, action,
    // definition) and the data type name are all checked.
    const QJsonObject field = find(QStringLiteral("body"), 4);
    QCOMPARE(field.value(QStringLiteral("text")).toString(), QStringLiteral("Line one"));
    const QJsonObject tag = field.value(QStringLiteral("parsedTag")).toObject();
    QCOMPARE(tag.value(QStringLiteral("count")).toInt(), 3);
    QCOMPARE(tag.value(QStringLiteral("action")).toString(), QStringLiteral("raReadAfter"));
    QCOMPARE(tag.value(QStringLiteral("definition"))
                 .toObject()
                 .value(QStringLiteral("dataTypeName"))
                 .toString(),
             QStringLiteral("Memo"));
    const QJsonObject photo =
        find(QStringLiteral("body"), 7).value(QStringLiteral("picture")).toObject();
    QCOMPARE(photo.value(QStringLiteral("width")).toInt(), 24);
    QCOMPARE(photo.value(QStringLiteral("format")).toString(), QStringLiteral("png"));
    const QJsonObject grid = find(QStringLiteral("body"), 15);
    QCOMPARE(
        grid.value(QStringLiteral("parsedTag")).toObject().value(QStringLiteral("kind")).toString(),
        QStringLiteral("tkLabelGrid"));
    QCOMPARE(
        grid.value(QStringLiteral("table")).toObject().value(QStringLiteral("columns")).toInt(), 3);
    // Containers nest as slash-separated paths. This one reaches an item inside a cell of a table
    // that itself sits in a cell of body item 14.
    QCOMPARE(
        find(QStringLiteral("body/14/r1c1/0/r0c0"), 0).value(QStringLiteral("text")).toString(),
        QStringLiteral("City"));
    QVERIFY(find(QStringLiteral("body/14/r0c0"), 0).value(QStringLiteral("text")).toString() ==
            QStringLiteral("wide cell"));
    // Document properties come out as an array of key=value strings.
    QVERIFY(root.value(QStringLiteral("properties"))
                .toArray()
                .contains(QStringLiteral("ADOTable=People")));
}

void TestCommandLine::inspectErrors()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("broken.vnt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A header followed by bytes that are not a document. inspect must fail with status 1, name
    // the file on stderr and print no JSON.
    file.write("VNTF\x01\x00\x00\x00garbage");
    file.close();
    Run run = runVantero({QStringLiteral("inspect"), path});
    QCOMPARE(run.status, 1);
    QVERIFY2(run.err.contains(QLatin1String("broken.vnt")), qPrintable(run.err));
    QVERIFY(run.out.isEmpty());

    // A path that does not exist fails the same way, with the file name in the message.
    run = runVantero({QStringLiteral("inspect"), dir.filePath(QStringLiteral("missing.vnt"))});
    QCOMPARE(run.status, 1);
    QVERIFY(run.err.contains(QLatin1String("missing.vnt")));

    // Giving no file at all is a usage error, status 2.
    run = runVantero({QStringLiteral("inspect")});
    QCOMPARE(run.status, 2);
}

void TestCommandLine::mergeExamples_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QString>("firstWord");

    const QString labels = QStringLiteral(VANTERO_EXAMPLES "/address-labels.vnt");
    const QString letter = QStringLiteral(VANTERO_EXAMPLES "/letter.vnt");
    // 200 people on sheets of 30: seven sheets.
    QTest::newRow("labels") << QStringList{labels} << 7 << "";
    // Label (10,2) on a sheet of 10 rows by 3 columns is the (10 − 1) × 3 + 2 = 29th. So 28 labels
    // stay empty, and 28 + 200 = 228 labels fill 8 sheets of 30.
    QTest::newRow("labels from the 29th label")
        << QStringList{labels, "--start-label", "10,2"} << 8 << "";
    // --repeat 2 merges the 200 people twice, giving 400 labels on 14 sheets. --copies 2 prints
    // each of the 7 sheets twice, also 14.
    QTest::newRow("labels twice over") << QStringList{labels, "--repeat", "2"} << 14 << "";
    QTest::newRow("each sheet twice") << QStringList{labels, "--copies", "2"} << 14 << "";
    // The number of threads must not change the page count, alone or combined with --copies.
    QTest::newRow("labels on one thread") << QStringList{labels, "--threads", "1"} << 7 << "";
    QTest::newRow("labels on two threads, twice over")
        << QStringList{labels, "--threads", "2", "--copies", "2"} << 14 << "";
    // The letter's query asks for a state: one letter a person of that state.
    QTest::newRow("letters for the stored state") << QStringList{letter} << 18 << "";
    // Pages 0 marks a row whose merge finds no records and must fail.
    QTest::newRow("letters for a state without people")
        << QStringList{letter, "--param", "ZZ"} << 0 << "";
}

void TestCommandLine::mergeExamples()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, pages);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    // The output goes to a temporary folder. The summary on stdout must name the page count, and
    // pdfinfo must read the same count from the file.
    const Run run = runVantero(QStringList{QStringLiteral("merge")} + arguments +
                               QStringList{QStringLiteral("-o"), pdf});
    if (pages == 0) {
        // Nobody of that state: the merge says so and writes nothing.
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains(QLatin1String("no records")), qPrintable(run.err));
        return;
    }
    QCOMPARE(run.status, 0);
    QVERIFY2(run.out.contains(QStringLiteral("into %1 pages").arg(pages)), qPrintable(run.out));
    // pdfinfo must be installed. Its "Pages:" line is matched up to the line feed, so 7 does not
    // match 70.
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    QVERIFY(info.waitForFinished(30000));
    QVERIFY(QString::fromUtf8(info.readAllStandardOutput())
                .contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(pages))));
}

void TestCommandLine::mergeErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");

    const QString labels = QStringLiteral(VANTERO_EXAMPLES "/address-labels.vnt");
    const QString letter = QStringLiteral(VANTERO_EXAMPLES "/letter.vnt");
    // Status 2 rows are refused from their arguments alone. Status 1 rows fail once the program
    // acts on the template, printer or output path.
    QTest::newRow("no output") << QStringList{labels} << 2 << "give -o OUT.pdf or --print";
    QTest::newRow("bad start label")
        << QStringList{labels, "--start-label", "0,1", "-o", "x.pdf"} << 2 << "above 0";
    QTest::newRow("no threads")
        << QStringList{labels, "--threads", "0", "-o", "x.pdf"} << 2 << "above 0";
    QTest::newRow("missing template")
        << QStringList{"/nonexistent.vnt", "-o", "x.pdf"} << 1 << "nonexistent.vnt";
    // The letter's query takes one value, so two --param values are refused.
    QTest::newRow("too many parameters")
        << QStringList{letter, "--param", "OR", "--param", "x", "-o", "x.pdf"} << 1
        << "needs 1 value";
    // The message gives the grid size, 10 rows by 3 columns, read from the template.
    QTest::newRow("start label below the sheet")
        << QStringList{labels, "--start-label", "11,1", "-o", "x.pdf"} << 2
        << "--start-label 11,1 is outside the sheet: the label grid is 10 rows by 3 columns";
    QTest::newRow("start label right of the sheet")
        << QStringList{labels, "--start-label", "1,4", "-o", "x.pdf"} << 2
        << "--start-label 1,4 is outside the sheet";
    // A template without a label grid cannot take a start label at all.
    QTest::newRow("start label on a letter")
        << QStringList{letter, "--start-label", "1,2", "-o", "x.pdf"} << 2
        << "the template has no label grid";
    QTest::newRow("unknown printer") << QStringList{letter, "--print", "no-such-printer"} << 1
                                     << "no printer named \"no-such-printer\"";
    // These two rows give the complete message, prefix and closing line feed included.
    QTest::newRow("output in a missing folder")
        << QStringList{letter, "-o", "/nonexistent/x.pdf"} << 1
        << "vantero merge: Cannot write /nonexistent/x.pdf: the folder /nonexistent does not exist "
           "(create it or choose another).\n";
    // /tmp names an existing folder, so the output path points at a folder.
    QTest::newRow("output is a folder") << QStringList{letter, "-o", "/tmp"} << 1
                                        << "vantero merge: Cannot write /tmp: it is a folder.\n";
}

void TestCommandLine::mergeErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QProcess process;
    // Relative names like x.pdf resolve inside the temporary folder, so any stray output lands
    // there and not in the build tree.
    process.setWorkingDirectory(dir.path());
    process.start(QStringLiteral(VANTERO_EXECUTABLE),
                  QStringList{QStringLiteral("merge")} + arguments);
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), status);
    const QString err = QString::fromUtf8(process.readAllStandardError());
    QVERIFY2(err.contains(message), qPrintable(err));
    // An error is one line for the user, without the toolkit's own warnings around it.
    if (status == 1)
        QVERIFY2(err.count(QLatin1Char('\n')) == 1, qPrintable(err));
}

void TestCommandLine::outputNeverReplacesInputs_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<bool>("force");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");

    // Two expected messages: one for a path that is an input of the merge, one for an existing
    // file the program did not write.
    const QString input = "is an input of this merge";
    const QString foreign = "exists and is not a PDF file written by Vantero; give --force";
    // TEMPLATE is replaced by the copied template's path. It is refused with status 2 even with
    // --force.
    QTest::newRow("the template") << "TEMPLATE" << false << 2 << input;
    QTest::newRow("the template, forced") << "TEMPLATE" << true << 2 << input;
    // The example database is an input of the letter's merge, so it is refused even with --force.
    // Its absolute path is used as given.
    QTest::newRow("its database, forced") << VANTERO_EXAMPLES "/people.db" << true << 2 << input;
    QTest::newRow("a text file") << "notes.txt" << false << 2 << foreign;
    // --force lets the merge replace a file that is not an input.
    QTest::newRow("a text file, forced") << "notes.txt" << true << 0 << "";
    QTest::newRow("another program's PDF") << "foreign.pdf" << false << 2 << foreign;
    // A PDF whose Creator is the program's own is replaced without --force.
    QTest::newRow("our own PDF of before") << "ours.pdf" << false << 0 << "";
    QTest::newRow("a new file") << "new.pdf" << false << 0 << "";
}

// A mistyped -o never destroys a template, a database or a document; --force replaces files
// that are not inputs.
void TestCommandLine::outputNeverReplacesInputs()
{
    QFETCH(QString, output);
    QFETCH(bool, force);
    QFETCH(int, status);
    QFETCH(QString, message);
    QTemporaryDir dir;
    // The template is a copy, so a run that overwrote it could not harm the installed example.
    const QString templ = dir.filePath(QStringLiteral("letter.vnt"));
    QVERIFY(QFile::copy(QStringLiteral(VANTERO_EXAMPLES "/letter.vnt"), templ));
    // The Creator entry as a PDF text string in UTF-16 big-endian after its byte order mark. The
    // explicit lengths keep the embedded zero bytes, where the plain char pointer constructor
    // would stop at the first one.
    const QByteArray ourCreator =
        QByteArray("/Creator (\xfe\xff", 12) + QByteArray("\0V\0a\0n\0t\0e\0r\0o)", 15);
    // Files written before the run for rows to aim -o at. new.pdf is not among them, so it starts
    // absent.
    const QMap<QString, QByteArray> files = {
        {QStringLiteral("notes.txt"), "my notes\n"},
        {QStringLiteral("foreign.pdf"), "%PDF-1.4\n1 0 obj\n<<\n/Creator (Other)\n>>\n"},
        {QStringLiteral("ours.pdf"), "%PDF-1.4\n1 0 obj\n<<\n" + ourCreator + "\n>>\n"},
    };
    for (auto it = files.begin(); it != files.end(); ++it) {
        QFile file(dir.filePath(it.key()));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(it.value());
    }
    // TEMPLATE maps to the template copy, absolute paths are used as they stand, and any other
    // name is placed in the temporary folder.
    const QString path = output == QLatin1String("TEMPLATE") ? templ
                         : QFileInfo(output).isAbsolute()    ? output
                                                             : dir.filePath(output);
    // Stays empty when the path does not exist yet, as for new.pdf.
    QByteArray before;
    {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            before = file.readAll();
    }
    QStringList arguments{QStringLiteral("merge"), templ, QStringLiteral("-o"), path};
    if (force)
        arguments << QStringLiteral("--force");
    const Run run = runVantero(arguments);
    QCOMPARE(run.status, status);
    // A refused run must carry the command's prefix and its message, and must leave the target
    // byte for byte as it was.
    if (status != 0) {
        QVERIFY2(run.err.startsWith(QLatin1String("vantero merge: ")) && run.err.contains(message),
                 qPrintable(run.err));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().startsWith("%PDF-"));
    }
}

// The disk fills during a merge (a file-size limit makes the write fail the same way): the
// merge reports the file and the reason with status 1, and the previous PDF stays whole.
void TestCommandLine::fullDiskKeepsOldPdf()
{
    QTemporaryDir dir;
    // The first merge writes a complete PDF from the letter. The second, failing merge must leave
    // those bytes untouched.
    const QString pdf = dir.filePath(QStringLiteral("labels.pdf"));
    const Run first =
        runVantero({QStringLiteral("merge"), QStringLiteral(VANTERO_EXAMPLES "/letter.vnt"),
                    QStringLiteral("-o"), pdf});
    QCOMPARE(first.status, 0);
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray previous = file.readAll();
    file.close();
    QProcess process;
    // sh -c takes the next argument as $0 and the rest as $@, so exec starts the program with the
    // merge arguments under the shell's limits. ulimit -f caps the file size the child may write.
    // trap '' XFSZ ignores the signal the kernel sends on passing that cap, so the write fails
    // with EFBIG ("File too large") instead of killing the program.
    process.start(
        QStringLiteral("/bin/sh"),
        {QStringLiteral("-c"), QStringLiteral("trap '' XFSZ; ulimit -f 8; exec \"$0\" \"$@\""),
         QStringLiteral(VANTERO_EXECUTABLE), QStringLiteral("merge"),
         QStringLiteral(VANTERO_EXAMPLES "/address-labels.vnt"), QStringLiteral("-o"), pdf});
    QVERIFY(process.waitForFinished(60000));
    const QString err = QString::fromUtf8(process.readAllStandardError());
    QCOMPARE(process.exitCode(), 1);
    // The message must name the path and give the system's text for the error.
    QVERIFY2(err.contains(QStringLiteral("Cannot write %1: File too large").arg(pdf)),
             qPrintable(err));
    // The file was closed after the first read and is opened again to read what is now at the
    // path.
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), previous);
}

void TestCommandLine::craftedTemplateIsBounded_data()
{
    QTest::addColumn<quint32>("rows");
    QTest::addColumn<quint32>("cells");
    QTest::addColumn<QString>("command");

    // 10,000,000 absent cells of one byte make a file just over 10 MB. The last row spreads about
    // as many bytes over 10,000 rows of 1,000 cells.
    QTest::newRow("10 MB of absent cells in one row, inspect") << 1u << 10'000'000u << "inspect";
    QTest::newRow("10 MB of absent cells in one row, merge") << 1u << 10'000'000u << "merge";
    QTest::newRow("10 MB of absent cells in rows") << 10'000u << 1'000u << "inspect";
}

// A file with a valid checksum whose counts all fit its bytes may still not make gigabytes of
// memory: it is refused with one line, status 1, and the program stays small.
void TestCommandLine::craftedTemplateIsBounded()
{
    QFETCH(quint32, rows);
    QFETCH(quint32, cells);
    QFETCH(QString, command);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("crafted.vnt"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The write must exceed 10,000,000 bytes, confirming the crafted file is as large as
        // intended.
        QVERIFY(file.write(absentCellsTemplate(rows, cells)) > 10'000'000);
    }
    QStringList arguments{command, path};
    // merge also needs an output, since without -o it would stop with the status 2 usage error
    // instead of the status 1 refusal expected here.
    if (command == QLatin1String("merge"))
        arguments << QStringLiteral("-o") << dir.filePath(QStringLiteral("out.pdf"));
    const Run run = runVantero(arguments);
    QCOMPARE(run.status, 1);
    QVERIFY2(run.err.contains(QLatin1String("more cells than a template can")),
             qPrintable(run.err));
    // Exactly one line feed on stderr: the refusal alone, with nothing else around it.
    QCOMPARE(run.err.count(QLatin1Char('\n')), 1);
    // The largest child of this test so far, merges included; unbounded, this one took 968 MB.
    rusage usage{};
    // RUSAGE_CHILDREN covers every child this process has waited for. On Linux ru_maxrss is in
    // kilobytes, so the bound is 250 × 1024 = 256,000 kB, about 250 MB.
    QCOMPARE(getrusage(RUSAGE_CHILDREN, &usage), 0);
    QVERIFY2(usage.ru_maxrss < 250 * 1024, qPrintable(QString::number(usage.ru_maxrss)));
}

void TestCommandLine::interruptedMergeKeepsOldFile_data()
{
    QTest::addColumn<int>("signal");
    // With the exit code 128 plus the signal's number expected below, these rows expect 130 for
    // SIGINT and 143 for SIGTERM.
    QTest::newRow("Ctrl+C") << int(SIGINT);
    QTest::newRow("terminated") << int(SIGTERM);
}

// A long merge stopped half-way: the previous PDF stays byte for byte, no partial file is left
// beside it, and the status tells the signal.
void TestCommandLine::interruptedMergeKeepsOldFile()
{
    QFETCH(int, signal);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    // Begins with "%PDF-" but carries no Creator of the program's own. Without --force the merge
    // would refuse to replace it, as outputNeverReplacesInputs shows, and never start.
    const QByteArray previous = "%PDF-1.4 the previous good file";
    {
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(previous);
    }
    QProcess process;
    // 5,000 repeats of 200 people make a million labels, far more than can be merged in the wait
    // below.
    process.start(QStringLiteral(VANTERO_EXECUTABLE),
                  {QStringLiteral("merge"), QStringLiteral(VANTERO_EXAMPLES "/address-labels.vnt"),
                   QStringLiteral("--repeat"), QStringLiteral("5000"), QStringLiteral("--force"),
                   QStringLiteral("-o"), pdf});
    QVERIFY(process.waitForStarted());
    // Well into the merge (5,000 repeats of 200 people take minutes), its output open.
    QTest::qWait(1500);
    // The program must still be running, so the signal arrives in the middle of the merge.
    QCOMPARE(process.state(), QProcess::Running);
    ::kill(pid_t(process.processId()), signal);
    QVERIFY(process.waitForFinished(30000));
    // The program must catch the signal and end with the exit code 128 plus the signal's number.
    QCOMPARE(process.exitCode(), 128 + signal);
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), previous);
    // Listing hidden files too means a hidden temporary next to the output would also be caught;
    // only out.pdf may remain.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("out.pdf")});
}

namespace {

// The example label sheet with its labels' content replaced by items, bound to the example
// people (sorted by last name).
QString exampleSheetWith(const QString &folder, const QString &name,
                         const std::vector<TItem> &label)
{
    // Loads the installed example each time and takes its first body item to be the label table.
    TDocument d = loadDocumentFile(QStringLiteral(VANTERO_EXAMPLES "/address-labels.vnt"));
    // Every cell gets its own copy of the items. The table's size and the document's properties
    // and data source stay as in the example.
    for (auto &row : d.body.items[0].table->rows) {
        for (auto &cell : row)
            cell->content.items = label;
    }
    // Saved as NAME.vnt inside the folder; callers get the full path back.
    const QString path = QDir(folder).filePath(name + QStringLiteral(".vnt"));
    saveDocumentFile(d, path);
    return path;
}

// The example letter's records in a template of one paragraph a person.
QString exampleListWith(const QString &folder, const std::vector<TItem> &line)
{
    // The letter's properties and query stay, while its body becomes the given items, so the merge
    // repeats them for each record the query returns.
    TDocument d = loadDocumentFile(QStringLiteral(VANTERO_EXAMPLES "/letter.vnt"));
    d.body.items = line;
    const QString path = QDir(folder).filePath(QStringLiteral("list.vnt"));
    saveDocumentFile(d, path);
    return path;
}

TItem field(const QString &column, int action = raNone, bool sameAsPrev = false)
{
    // A text item showing the column's name, tagged as a string field of that column. action and
    // sameAsPrev are handed to the fixture unchanged.
    return fixture::text(column, 0, sameAsPrev, false,
                         fixture::fieldTag(column, 24, fmString, QStringLiteral(";;"), 1, action));
}

} // namespace

void TestCommandLine::mergeProblems_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("strict");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("pages"); // 0: no file
    QTest::addColumn<QString>("message");

    // 200 people, one field on each label, 7 sheets and an empty stderr.
    QTest::newRow("clean labels") << "clean" << false << 0 << 7 << "";
    // Status 3: the merge met problems but still wrote its file. Every one of the 200 records
    // reports the missing column.
    QTest::newRow("a column the source lacks")
        << "missing" << false << 3 << 7
        << "vantero merge: record 1, column \"Nope\": the data source has no column \"Nope\"";
    // With --strict the first problem stops the merge, and no file is written.
    QTest::newRow("a column the source lacks, strictly")
        << "missing" << true << 3 << 0 << "stopped at the first problem (--strict)";
    // Letters for EAN-13: the symbology's own words, with the record and the value.
    QTest::newRow("a value the barcode cannot carry")
        << "barcode" << false << 3 << 7
        << "vantero merge: record 1, column \"last\", value \"Abernathy\": TAsBarcode:EAN13 "
           "invalid data <Abernathy>";
    // Only the start of the message is fixed: the record and the label's place on its sheet.
    QTest::newRow("content taller than the label")
        << "tall" << false << 3 << 7 << "record 1, label (1,1) of sheet 1: ";
    // 18 people of the stored state, one line each.
    QTest::newRow("a list flows") << "list" << false << 0 << 1 << "";
}

void TestCommandLine::mergeProblems()
{
    QFETCH(QString, kind);
    QFETCH(bool, strict);
    QFETCH(int, status);
    QFETCH(int, pages);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QString templ;
    if (kind == QLatin1String("clean")) {
        templ = exampleSheetWith(dir.path(), kind, {field(QStringLiteral("last"), raReadAfter)});
    } else if (kind == QLatin1String("missing")) {
        templ = exampleSheetWith(
            dir.path(), kind,
            {field(QStringLiteral("last")), field(QStringLiteral("Nope"), raReadAfter, true)});
    } else if (kind == QLatin1String("barcode")) {
        TBarcodeFormatParams ean;
        ean.typ = 14; // EAN-13
        ean.modul = 1;
        ean.ratio = 2;
        // A picture item whose tag binds it to the last name with fmBarcode and the EAN-13
        // parameters. A name is not a value EAN-13 can carry, so each record reports the
        // symbology's error.
        TItem barcode = TItem::pictureItem(fixture::picture("png", Qt::white));
        barcode.tag = fixture::fieldTag(QStringLiteral("last"), 24, fmBarcode, ean.text(QLocale()),
                                        1, raReadAfter);
        templ = exampleSheetWith(dir.path(), kind, {barcode});
    } else if (kind == QLatin1String("tall")) {
        // Eight lines in a label one inch high.
        std::vector<TItem> label;
        for (int i = 0; i < 7; ++i)
            label.push_back(fixture::text(QStringLiteral("Line"), 0));
        label.push_back(field(QStringLiteral("last"), raReadAfter));
        templ = exampleSheetWith(dir.path(), kind, label);
    } else {
        // The list's line: first name, a space and last name, with the last field taking
        // raReadAfter as in the label templates.
        templ = exampleListWith(dir.path(), {field(QStringLiteral("first")),
                                             fixture::text(QStringLiteral(" "), 0, true),
                                             field(QStringLiteral("last"), raReadAfter, true)});
    }
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    QStringList arguments{QStringLiteral("merge"), templ, QStringLiteral("-o"), pdf};
    if (strict)
        arguments << QStringLiteral("--strict");
    const Run run = runVantero(arguments);
    QCOMPARE(run.status, status);
    // An empty expected message means stderr must be empty as well.
    if (message.isEmpty())
        QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
    else
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
    if (pages == 0) {
        QVERIFY(!QFile::exists(pdf));
        // The pattern *.pdf* matches any name containing ".pdf", so no leftover temporary beside
        // the output may remain either.
        QVERIFY(QDir(dir.path()).entryList({QStringLiteral("*.pdf*")}).isEmpty());
        return;
    }
    // Written whatever it met: nothing is lost.
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    QVERIFY(info.waitForFinished(30000));
    QVERIFY(QString::fromUtf8(info.readAllStandardOutput())
                .contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(pages))));
    if (status == 3) {
        // Every one of the 200 people is reported, one line each, the first line first.
        QVERIFY(run.err.startsWith(QLatin1String("vantero merge: record 1,")));
        // Each later report follows a line feed, and the first starts the stream, so the count
        // plus one must equal the 200 people.
        QCOMPARE(run.err.count(QLatin1String("\nvantero merge: record ")) + 1, 200);
    }
}

void TestCommandLine::commandHelp_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("named"); // what the help must name

    // Each row gives the arguments and the texts, mostly option names, that the printed help must
    // contain.
    QTest::newRow("barcode") << QStringList{"barcode", "--help"}
                             << QStringList{"--type N", "--text T", "--elements", "--force"};
    QTest::newRow("export") << QStringList{"export", "--help"} << QStringList{".odt", "--force"};
    QTest::newRow("inspect") << QStringList{"inspect", "--help"} << QStringList{"JSON"};
    QTest::newRow("labels") << QStringList{"labels", "--help"}
                            << QStringList{"list", "import", "--user FILE"};
    QTest::newRow("merge") << QStringList{"merge", "--help"}
                           << QStringList{
                                  "--data FILE",       "--data -",      "--table NAME",
                                  "--quiet",           "--json",        "--param",
                                  "--start-label",     "--repeat",      "--copies",
                                  "--strict",          "--print",       "--force",
                                  "--alignment-sheet", "--calibration", "--apply-calibration",
                                  "--settings"};
    QTest::newRow("paths") << QStringList{"paths", "--help"} << QStringList{"settings"};
    QTest::newRow("source") << QStringList{"source", "--help"}
                            << QStringList{"tables CONNSTR", "query CONNSTR SQL", "--param VALUE"};
    // Asked for after other arguments, help still wins over running the command.
    QTest::newRow("merge, help last")
        << QStringList{"merge", "x.vnt", "-o", "x.pdf", "--help"} << QStringList{"--data FILE"};
    // -h must work like --help.
    QTest::newRow("labels -h") << QStringList{"labels", "-h"} << QStringList{"--user FILE"};
}

void TestCommandLine::commandHelp()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, named);
    QTemporaryDir dir;
    QProcess process;
    // Working in an empty temporary folder lets the last check see whether any command actually
    // ran and wrote a file.
    process.setWorkingDirectory(dir.path());
    process.start(QStringLiteral(VANTERO_EXECUTABLE), arguments);
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 0);
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    // Help goes to stdout only; stderr must stay empty.
    QCOMPARE(QString::fromUtf8(process.readAllStandardError()), QString());
    // The usage line must name the command followed by a space or a line feed, so the help of a
    // command with a longer name starting the same would not match.
    QVERIFY2(out.startsWith(QLatin1String("Usage: vantero ") + arguments.first() + u' ') ||
                 out.startsWith(QLatin1String("Usage: vantero ") + arguments.first() + u'\n'),
             qPrintable(out));
    for (const QString &option : std::as_const(named))
        QVERIFY2(out.contains(option), qPrintable(option + QLatin1String(" in:\n") + out));
    // Nothing was run: no file appeared.
    QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

namespace {

// People that the example database does not hold, so that the paper shows whose records it
// took. Header and n records of first and last names.
QByteArray peopleCsv(int n)
{
    // Lines end in CR LF, and the header gives the columns the names sheet reads. For n = 45 there
    // are 46 lines, the last being Quilla,Zebrowski45.
    QByteArray csv = "first,last\r\n";
    for (int i = 1; i <= n; ++i)
        csv += "Quilla,Zebrowski" + QByteArray::number(i) + "\r\n";
    return csv;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A failing QVERIFY here returns from this helper only, but the test is already recorded as
    // failed.
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A SQLite file of two tables: "others" (one record) before "people" (n records), or before a
// table of another name.
void writeTwoTables(const QString &path, int n, const QString &people = QStringLiteral("people"))
{
    {
        // The connection is named after the file, so two databases in one test keep separate
        // connections. "others" is created first, which lets tests see whether the right table was
        // read.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), path);
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE others (first TEXT, last TEXT)")));
        QVERIFY(q.exec(QStringLiteral("INSERT INTO others VALUES ('Not', 'Meant')")));
        // The table name is placed into the SQL with arg. In the insert, %2 is filled by the
        // second arg after %1 has taken the table name.
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE %1 (first TEXT, last TEXT)").arg(people)));
        for (int i = 1; i <= n; ++i)
            QVERIFY(q.exec(QStringLiteral("INSERT INTO %1 VALUES ('Quilla', 'Zebrowski%2')")
                               .arg(people)
                               .arg(i)));
        // Ending the scope before removeDatabase leaves no QSqlDatabase or QSqlQuery using the
        // connection when it is removed.
        db.close();
    }
    QSqlDatabase::removeDatabase(path);
}

QString pdfText(const QString &pdf)
{
    QProcess text;
    // "-" makes pdftotext write the text to stdout. An empty string comes back if it does not
    // finish in time.
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    if (!text.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(text.readAllStandardOutput());
}

int pdfPages(const QString &pdf)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    if (!info.waitForFinished(30000))
        return -1;
    // Returns -1 when pdfinfo does not finish or prints no Pages line, which never equals an
    // expected count.
    const auto match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)\\n"))
                           .match(QString::fromUtf8(info.readAllStandardOutput()));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The template's bytes and time: --data must leave both as they were.
struct FileState
{
    QByteArray bytes;
    QDateTime modified;
    // Both the bytes and the modification time must match. A file that cannot be opened gives
    // empty bytes and an invalid time.
    bool operator==(const FileState &o) const { return bytes == o.bytes && modified == o.modified; }
};

FileState fileState(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return {file.readAll(), QFileInfo(path).lastModified()};
}

// "first last" on each label, read from whatever source the merge is given.
QString namesSheet(const QString &folder)
{
    // Saved as names.vnt, the name mergeProgressOnTerminal passes on its command line.
    return exampleSheetWith(folder, QStringLiteral("names"),
                            {field(QStringLiteral("first")),
                             fixture::text(QStringLiteral(" "), 0, true),
                             field(QStringLiteral("last"), raReadAfter, true)});
}

} // namespace

void TestCommandLine::mergeData_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QStringList>("printed");
    QTest::addColumn<QString>("notPrinted");

    // 45 people on sheets of 30; the template's own source (200 people) is not read.
    QTest::newRow("csv") << "csv" << QStringList{} << 2
                         << QStringList{"Quilla Zebrowski1", "Quilla Zebrowski45"} << "Abernathy";
    // "-" as --data makes the merge read the same CSV from standard input.
    QTest::newRow("csv from standard input")
        << "stdin" << QStringList{} << 2 << QStringList{"Quilla Zebrowski1", "Quilla Zebrowski45"}
        << "Abernathy";
    // A file name holding what a connection string uses for its syntax is a value all the same.
    QTest::newRow("csv in a folder of ; quotes and braces")
        << "odd csv" << QStringList{} << 2 << QStringList{"Quilla Zebrowski1", "Quilla Zebrowski45"}
        << "Abernathy";
    // The database holds "others" (Not Meant) before "people", so "Meant" must not appear when
    // people is read.
    QTest::newRow("sqlite, --table") << "sqlite" << QStringList{"--table", "people"} << 2
                                     << QStringList{"Quilla Zebrowski45"} << "Meant";
    // Table names match in any letter case.
    QTest::newRow("sqlite, --table in other letter case")
        << "sqlite" << QStringList{"--table", "PEOPLE"} << 2 << QStringList{"Quilla Zebrowski45"}
        << "Meant";
    // Without --table, the table of the template's own name (the example's "people").
    QTest::newRow("sqlite, the template's table")
        << "sqlite" << QStringList{} << 2 << QStringList{"Quilla Zebrowski45"} << "Meant";
    // The one record of "others" fills one page, and no Zebrowski may appear.
    QTest::newRow("sqlite, the other table") << "sqlite" << QStringList{"--table", "others"} << 1
                                             << QStringList{"Not Meant"} << "Zebrowski";
    // The workbook's first sheet, columns Name, Zip...
    QTest::newRow("xlsx") << "xlsx" << QStringList{"--table", "Customers$"} << 1
                          << QStringList{"Smith, John", "Müller"} << "Abernathy";
    // The older workbook format must give the same first row.
    QTest::newRow("xls") << "xls" << QStringList{"--table", "Customers$"} << 1
                         << QStringList{"Smith, John"} << "Abernathy";
    // An Access database of one table, FPdev (id, UserName, InstEmail).
    QTest::newRow("mdb") << "mdb" << QStringList{} << 1
                         << QStringList{"Michael Van Canneyt", "Florian Klaempfl"} << "Abernathy";
}

void TestCommandLine::mergeData()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, options);
    QFETCH(int, pages);
    QFETCH(QStringList, printed);
    QFETCH(QString, notPrinted);
    QTemporaryDir dir;
    // The names sheet by default. The fixture files below get a one-field sheet instead, since
    // their columns differ.
    QString templ = namesSheet(dir.path());
    QString data;
    QByteArray input;
    if (kind == QLatin1String("csv")) {
        data = dir.filePath(QStringLiteral("people.csv"));
        writeFile(data, peopleCsv(45));
    } else if (kind == QLatin1String("stdin")) {
        data = QStringLiteral("-");
        input = peopleCsv(45);
    } else if (kind == QLatin1String("odd csv")) {
        // Folder and file names full of semicolons, quotes and braces. They must reach the data
        // reader as a plain path.
        const QString folder = dir.filePath(QStringLiteral("a;b\"c {d} 'e'"));
        QVERIFY(QDir().mkpath(folder));
        data = folder + QStringLiteral("/pe;o\"ple {x}.csv");
        writeFile(data, peopleCsv(45));
    } else if (kind == QLatin1String("sqlite")) {
        // The semicolon in the database's name checks the same for SQLite.
        data = dir.filePath(QStringLiteral("two;tables.db"));
        writeTwoTables(data, 45);
    } else {
        const QString fixture = kind == QLatin1String("mdb")    ? QStringLiteral("testodbc.mdb")
                                : kind == QLatin1String("xlsx") ? QStringLiteral("customers.xlsx")
                                                                : QStringLiteral("customers.xls");
        data = dir.filePath(fixture);
        // Copied into the temporary folder, so the modification time is checked on the copy and
        // the fixture stays untouched.
        QVERIFY(QFile::copy(QStringLiteral(VANTERO_FIXTURES "/") + fixture, data));
        const QString column =
            kind == QLatin1String("mdb") ? QStringLiteral("UserName") : QStringLiteral("Name");
        templ =
            exampleSheetWith(dir.path(), QStringLiteral("customers"), {field(column, raReadAfter)});
    }
    const FileState before = fileState(templ);
    const QFileInfo dataBefore(data);
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    const Run run = runVanteroWithInput(
        QStringList{QStringLiteral("merge"), templ, QStringLiteral("--data"), data} + options +
            QStringList{QStringLiteral("-o"), pdf},
        input);
    QCOMPARE(run.status, 0);
    QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
    // The summary on stdout must end with the page count and a line feed.
    QVERIFY2(run.out.endsWith(QStringLiteral("into %1 pages.\n").arg(pages)), qPrintable(run.out));
    QCOMPARE(pdfPages(pdf), pages);
    const QString text = pdfText(pdf);
    for (const QString &word : std::as_const(printed))
        QVERIFY2(text.contains(word), qPrintable(word + QLatin1String(" in:\n") + text));
    QVERIFY2(!text.contains(notPrinted), qPrintable(text));
    // The template must keep its bytes and time. The data file must keep its time, which standard
    // input does not have.
    QVERIFY(fileState(templ) == before);
    if (data != QLatin1String("-"))
        QCOMPARE(QFileInfo(data).lastModified(), dataBefore.lastModified());
    // Standard input was kept in a file while read, and only then.
    QVERIFY(QDir::temp().entryList({QStringLiteral("vantero-stdin-*")}).isEmpty());
}

// Each record as many labels as its quantity column says: qty 2, 1, 3 prints Ann, Ann, Bob,
// Cy, Cy, Cy.
void TestCommandLine::mergeCopiesColumn_data()
{
    QTest::addColumn<bool>("fromTemplate"); // the template names the column, not the command
    QTest::newRow("--copies-column") << false;
    QTest::newRow("the template's choice") << true;
}

// Each record as many labels as its quantity says, and a counter numbering the labels across
// the copies.
void TestCommandLine::mergeCopiesColumn()
{
    QFETCH(bool, fromTemplate);
    QTemporaryDir dir;
    TCounterDef counter;
    // The counter starts at 950 in six digits, so the first label reads 000950 and the sixth
    // 000955.
    counter.start = 950;
    counter.width = 6;
    TFieldTag tag;
    // The counter's settings become the tag text of the first item, which shows 000950 in the
    // template.
    tag.build(tkCounter, 1, counter.write(), raNone);
    const QString templ = exampleSheetWith(
        dir.path(), QStringLiteral("numbered"),
        {fixture::text(QStringLiteral("000950"), 0, false, false, tag.text()),
         fixture::text(QStringLiteral(" "), 0, true), field(QStringLiteral("first"), raNone, true),
         fixture::text(QStringLiteral(" "), 0, true),
         field(QStringLiteral("last"), raReadAfter, true)});
    QStringList arguments{QStringLiteral("merge"), templ, QStringLiteral("--json")};
    if (fromTemplate) {
        TDocument d = loadDocumentFile(templ);
        // The CopiesColumn property names the column in the template itself, replacing
        // --copies-column.
        d.properties.set(QStringLiteral("CopiesColumn"), QStringLiteral("qty"));
        saveDocumentFile(d, templ);
    } else {
        arguments << QStringLiteral("--copies-column") << QStringLiteral("qty");
    }
    const QString data = dir.filePath(QStringLiteral("items.csv"));
    // qty 2, 1 and 3 make 6 labels from 3 records.
    writeFile(data, "first,last,qty\r\nAnn,Ash,2\r\nBob,Birch,1\r\nCy,Cedar,3\r\n");
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    const Run run = runVantero(
        arguments + QStringList{QStringLiteral("--data"), data, QStringLiteral("-o"), pdf});
    QCOMPARE(run.status, 0);
    QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
    const QJsonObject summary = QJsonDocument::fromJson(run.out.toUtf8()).object();
    // With --json the summary counts 3 records and 6 record copies.
    QCOMPARE(summary.value(QStringLiteral("records")).toInt(-1), 3);
    QCOMPARE(summary.value(QStringLiteral("recordCopies")).toInt(-1), 6);
    const QString text = pdfText(pdf);
    const QStringList labels{"000950 Ann Ash",  "000951 Ann Ash",  "000952 Bob Birch",
                             "000953 Cy Cedar", "000954 Cy Cedar", "000955 Cy Cedar"};
    for (const QString &label : labels)
        QVERIFY2(text.contains(label), qPrintable(label + QStringLiteral(" in ") + text));
    // The counter stops after the sixth label, so 000956 never appears.
    QVERIFY(!text.contains(QLatin1String("000956")));
}

void TestCommandLine::mergeDataErrors_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");

    // DATA is the two-table SQLite file, STAFF one whose tables are "others" and "staff" (none
    // named like the template's), CSV a CSV file, all in the test's folder.
    QTest::newRow("a table the file does not hold")
        << QStringList{"--data", "DATA", "--table", "nope"} << QByteArray() << 1
        << "holds no table \"nope\"; it holds: others, people";
    // Not pasted into SQL: a name that would end the brackets is just a name it lacks.
    QTest::newRow("a table name that is SQL")
        << QStringList{"--data", "DATA", "--table", "people]; DROP TABLE people; --"}
        << QByteArray() << 1 << "holds no table \"people]; DROP TABLE people; --\"";
    QTest::newRow("several tables, none chosen")
        << QStringList{"--data", "STAFF"} << QByteArray() << 1
        << "holds several tables (others, staff): choose one with --table NAME";
    // A CSV file holds a single table named after the file, here people#csv, so any other name is
    // refused.
    QTest::newRow("a CSV file is one table") << QStringList{"--data", "CSV", "--table", "other#csv"}
                                             << QByteArray() << 1 << "is one table, \"people#csv\"";
    QTest::newRow("a missing file") << QStringList{"--data", "missing.csv"} << QByteArray() << 1
                                    << "the data file \"missing.csv\" does not exist";
    // TEMPLATE stands for the names sheet, a .vnt file and no kind of data file.
    QTest::newRow("a file of no known kind")
        << QStringList{"--data", "TEMPLATE"} << QByteArray() << 1 << "cannot tell what kind";
    // A lone line feed counts as no CSV.
    QTest::newRow("empty standard input")
        << QStringList{"--data", "-"} << QByteArray("\n") << 1 << "standard input holds no CSV";
    // Status 2 rows: option combinations the command refuses as usage errors.
    QTest::newRow("--table without --data") << QStringList{"--table", "people"} << QByteArray() << 2
                                            << "--table picks a table of the --data file";
    QTest::newRow("--param with --data")
        << QStringList{"--data", "DATA", "--table", "people", "--param", "x"} << QByteArray() << 2
        << "--param fills the template's own query";
    // The row's own -o comes after the test's "-o out.pdf" and names the database the merge reads.
    QTest::newRow("the output would replace the data file")
        << QStringList{"--data", "DATA", "--table", "people", "-o", "DATA"} << QByteArray() << 2
        << "is an input of this merge";
    QTest::newRow("--data without a file")
        << QStringList{"--data"} << QByteArray() << 2 << "--data needs a value";
}

void TestCommandLine::mergeDataErrors()
{
    QFETCH(QStringList, options);
    QFETCH(QByteArray, input);
    QFETCH(int, status);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString templ = namesSheet(dir.path());
    const QString data = dir.filePath(QStringLiteral("two.db"));
    writeTwoTables(data, 3);
    const QString staff = dir.filePath(QStringLiteral("staff.db"));
    writeTwoTables(staff, 3, QStringLiteral("staff"));
    const QString csv = dir.filePath(QStringLiteral("people.csv"));
    writeFile(csv, peopleCsv(3));
    // Anchored patterns replace only arguments equal to a whole placeholder, leaving others, like
    // the SQL-looking table name, as they are.
    options.replaceInStrings(QRegularExpression(QStringLiteral("^DATA$")), data);
    options.replaceInStrings(QRegularExpression(QStringLiteral("^STAFF$")), staff);
    options.replaceInStrings(QRegularExpression(QStringLiteral("^CSV$")), csv);
    options.replaceInStrings(QRegularExpression(QStringLiteral("^TEMPLATE$")), templ);
    const FileState before = fileState(templ);
    QProcess process;
    process.setWorkingDirectory(dir.path());
    // Every row gets "-o out.pdf" first, relative to the temporary folder set as working
    // directory.
    process.start(QStringLiteral(VANTERO_EXECUTABLE),
                  QStringList{QStringLiteral("merge"), templ, QStringLiteral("-o"),
                              QStringLiteral("out.pdf")} +
                      options);
    QVERIFY(process.waitForStarted());
    // Rows other than the empty-input one write nothing. The channel is still closed, so any read
    // of standard input ends at once.
    process.write(input);
    process.closeWriteChannel();
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), status);
    const QString err = QString::fromUtf8(process.readAllStandardError());
    QVERIFY2(err.startsWith(QLatin1String("vantero merge: ")) && err.contains(message),
             qPrintable(err));
    if (status == 1)
        QVERIFY2(err.count(QLatin1Char('\n')) == 1, qPrintable(err));
    QCOMPARE(process.readAllStandardOutput(), QByteArray());
    // No row may leave out.pdf, whatever its status.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("out.pdf"))));
    QVERIFY(fileState(templ) == before);
    // The source is only read.
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), data);
        db.setDatabaseName(data);
        QVERIFY(db.open());
        // The people table must still hold its 3 records after every row, the SQL-looking table
        // name among them.
        QSqlQuery count(QStringLiteral("SELECT COUNT(*) FROM people"), db);
        QVERIFY(count.next());
        QCOMPARE(count.value(0).toInt(), 3);
    }
    // The connection is removed only after the scope has released the database and the query.
    QSqlDatabase::removeDatabase(data);
}

void TestCommandLine::mergeJson_data()
{
    QTest::addColumn<bool>("missingColumn");
    QTest::addColumn<bool>("strict");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("written");
    QTest::addColumn<int>("pages");

    // 45 records on sheets of 30 make 2 pages.
    QTest::newRow("clean") << false << false << 0 << true << 2;
    QTest::newRow("a column the file lacks") << true << false << 3 << true << 2;
    // Strictly, the merge stops at the first problem and writes nothing, so pages is 0.
    QTest::newRow("a column the file lacks, strictly") << true << true << 3 << false << 0;
}

void TestCommandLine::mergeJson()
{
    QFETCH(bool, missingColumn);
    QFETCH(bool, strict);
    QFETCH(int, status);
    QFETCH(bool, written);
    QFETCH(int, pages);
    QTemporaryDir dir;
    const QString templ = missingColumn
                              ? exampleSheetWith(dir.path(), QStringLiteral("nope"),
                                                 {field(QStringLiteral("last")),
                                                  field(QStringLiteral("Nope"), raReadAfter, true)})
                              : namesSheet(dir.path());
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    QStringList arguments{QStringLiteral("merge"),
                          templ,
                          QStringLiteral("--data"),
                          QStringLiteral("-"),
                          QStringLiteral("--json"),
                          QStringLiteral("-o"),
                          pdf};
    if (strict)
        arguments << QStringLiteral("--strict");
    // The 45-person CSV reaches the merge through standard input.
    const Run run = runVanteroWithInput(arguments, peopleCsv(45));
    QCOMPARE(run.status, status);
    // One object on one line, nothing else on stdout.
    QVERIFY2(run.out.endsWith(u'\n') && run.out.count(u'\n') == 1, qPrintable(run.out));
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(run.out.toUtf8(), &error);
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
    QVERIFY(json.isObject());
    const QJsonObject summary = json.object();
    // output gives back the path exactly as it was passed.
    QCOMPARE(summary.value(QStringLiteral("output")).toString(), pdf);
    QCOMPARE(summary.value(QStringLiteral("written")).toBool(), written);
    QCOMPARE(summary.value(QStringLiteral("pages")).toInt(-1), pages);
    QCOMPARE(QFile::exists(pdf), written);
    if (written)
        QCOMPARE(pdfPages(pdf), pages);
    // 45 records, as sheets: one copy a sheet.
    if (!strict) {
        QCOMPARE(summary.value(QStringLiteral("records")).toInt(-1), 45);
        QCOMPARE(summary.value(QStringLiteral("copies")).toInt(-1), 2);
    }
    const QJsonArray warnings = summary.value(QStringLiteral("warnings")).toArray();
    if (!missingColumn) {
        QVERIFY(warnings.isEmpty());
        QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
        return;
    }
    // Each record's problem, with its record, as stderr tells them too; --strict stops after
    // the copy (here a sheet) that met the first.
    if (strict)
        QVERIFY(!warnings.isEmpty() && warnings.size() < 45);
    else
        QCOMPARE(warnings.size(), 45);
    // Warnings come in record order, numbered from 1. Each message also appears on stderr behind
    // the command prefix and ends with a line feed.
    for (int i = 0; i < warnings.size(); ++i) {
        const QJsonObject warning = warnings.at(i).toObject();
        QCOMPARE(warning.value(QStringLiteral("record")).toInt(), i + 1);
        const QString message = warning.value(QStringLiteral("message")).toString();
        QVERIFY2(message.contains(QLatin1String("column \"Nope\"")), qPrintable(message));
        QVERIFY(run.err.contains(QLatin1String("vantero merge: ") + message + u'\n'));
    }
}

void TestCommandLine::mergeProgressOnTerminal_data()
{
    QTest::addColumn<bool>("quiet");
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("progress"); // the last state of the progress line
    QTest::addColumn<QString>("summary");
    // The options are pasted into a shell command line, so they may carry shell quoting.
    QTest::newRow("progress") << false << "names.vnt --data people.csv"
                              << "45/45 records, 2 pages (100%)"
                              << "out.pdf: 45 records merged into 2 pages.";
    QTest::newRow("--quiet") << true << "names.vnt --data people.csv" << QString()
                             << "out.pdf: 45 records merged into 2 pages.";
    // The example's SQLite database, counted through the template's own query.
    QTest::newRow("the template's own source")
        << false << "'" VANTERO_EXAMPLES "/address-labels.vnt'"
        << "200/200 records, 7 pages (100%)"
        << "out.pdf: 200 records merged into 7 pages.";
}

// Progress shows only on a terminal: script(1) gives the merge one, for stdout and stderr alike,
// so the test sees them in the order a user would.
void TestCommandLine::mergeProgressOnTerminal()
{
    QFETCH(bool, quiet);
    QFETCH(QString, options);
    QFETCH(QString, progress);
    QFETCH(QString, summary);
    // script, from util-linux, runs the command under a pseudo-terminal, so the merge sees a
    // terminal on stdout and stderr.
    const QString script = QStandardPaths::findExecutable(QStringLiteral("script"));
    QVERIFY2(!script.isEmpty(), "script (util-linux) is needed to give the merge a terminal");
    QTemporaryDir dir;
    // Only the file it saves, names.vnt, is needed, not the returned path.
    namesSheet(dir.path());
    writeFile(dir.filePath(QStringLiteral("people.csv")), peopleCsv(45));
    QString command =
        QStringLiteral("'" VANTERO_EXECUTABLE "' merge ") + options + QStringLiteral(" -o out.pdf");
    if (quiet)
        command += QStringLiteral(" --quiet");
    QProcess process;
    process.setWorkingDirectory(dir.path());
    // -q leaves out script's own start and end lines, -e returns the command's exit status, -c
    // gives the command, and /dev/null as the typescript keeps the session out of the folder.
    process.start(script, {QStringLiteral("-qec"), command, QStringLiteral("/dev/null")});
    QVERIFY(process.waitForStarted());
    // Closing script's input gives the terminal end of file, so nothing waits on it.
    process.closeWriteChannel();
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 0);
    // The terminal turns each line feed into CR LF.
    const QString screen = QString::fromUtf8(process.readAllStandardOutput());
    if (quiet) {
        // --quiet leaves just the summary on the screen.
        QCOMPARE(screen, summary + QStringLiteral("\r\n"));
        return;
    }
    // The count of records that can be counted, up to all of them; the summary on a line of
    // its own after it.
    QVERIFY2(screen.startsWith(u'\r'), qPrintable(screen));
    // Its last state, all records and 100%, must come right before the summary line.
    QVERIFY2(screen.endsWith(progress + QStringLiteral("\r\n") + summary + QStringLiteral("\r\n")),
             qPrintable(screen));
}

// Runs every slot under a QCoreApplication, since none of the tests needs a GUI.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
