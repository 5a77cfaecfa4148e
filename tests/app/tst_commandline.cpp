#include "DocumentFile.h"
#include "DocumentFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {

struct Run
{
    int status = -1;
    QString out;
    QString err;
};

Run runVantero(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(VANTERO_EXECUTABLE), arguments);
    Run run;
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.status = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

} // namespace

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
    void outputNeverReplacesInputs_data();
    void outputNeverReplacesInputs();
    void interruptedMergeKeepsOldFile_data();
    void interruptedMergeKeepsOldFile();
};

void TestCommandLine::run_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("stdoutHas");
    QTest::addColumn<QString>("stderrHas");

    QTest::newRow("version") << QStringList{"--version"} << 0 << "Vantero " VANTERO_VERSION ".0\n"
                             << "";
    QTest::newRow("help") << QStringList{"--help"} << 0 << "Usage: vantero"
                          << "";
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
    if (status != 0)
        QVERIFY(run.out.isEmpty());
}

void TestCommandLine::inspect()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fixture.vnt"));
    saveDocumentFile(fixture::document(), path);
    const Run run = runVantero({QStringLiteral("inspect"), path});
    QCOMPARE(run.status, 0);
    const QJsonObject root = QJsonDocument::fromJson(run.out.toUtf8()).object();
    const QJsonArray items = root.value(QStringLiteral("items")).toArray();
    QVERIFY(items.size() > 18);

    auto find = [&](const QString &container, int index) {
        for (const QJsonValue &v : items) {
            const QJsonObject o = v.toObject();
            if (o.value(QStringLiteral("container")).toString() == container &&
                o.value(QStringLiteral("index")).toInt() == index)
                return o;
        }
        return QJsonObject();
    };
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
    QCOMPARE(
        find(QStringLiteral("body/14/r1c1/0/r0c0"), 0).value(QStringLiteral("text")).toString(),
        QStringLiteral("City"));
    QVERIFY(find(QStringLiteral("body/14/r0c0"), 0).value(QStringLiteral("text")).toString() ==
            QStringLiteral("wide cell"));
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
    file.write("VNTF\x01\x00\x00\x00garbage");
    file.close();
    Run run = runVantero({QStringLiteral("inspect"), path});
    QCOMPARE(run.status, 1);
    QVERIFY2(run.err.contains(QLatin1String("broken.vnt")), qPrintable(run.err));
    QVERIFY(run.out.isEmpty());

    run = runVantero({QStringLiteral("inspect"), dir.filePath(QStringLiteral("missing.vnt"))});
    QCOMPARE(run.status, 1);
    QVERIFY(run.err.contains(QLatin1String("missing.vnt")));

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
    QTest::newRow("labels from the 29th label")
        << QStringList{labels, "--start-label", "10,2"} << 8 << "";
    QTest::newRow("labels twice over") << QStringList{labels, "--repeat", "2"} << 14 << "";
    QTest::newRow("each sheet twice") << QStringList{labels, "--copies", "2"} << 14 << "";
    // The letter's query asks for a state: one letter a person of that state.
    QTest::newRow("letters for the stored state") << QStringList{letter} << 18 << "";
    QTest::newRow("letters for a state without people")
        << QStringList{letter, "--param", "ZZ"} << 0 << "";
}

void TestCommandLine::mergeExamples()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, pages);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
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
    QTest::newRow("no output") << QStringList{labels} << 2 << "give -o OUT.pdf or --print";
    QTest::newRow("bad start label")
        << QStringList{labels, "--start-label", "0,1", "-o", "x.pdf"} << 2 << "above 0";
    QTest::newRow("missing template")
        << QStringList{"/nonexistent.vnt", "-o", "x.pdf"} << 1 << "nonexistent.vnt";
    QTest::newRow("too many parameters")
        << QStringList{letter, "--param", "OR", "--param", "x", "-o", "x.pdf"} << 1
        << "needs 1 value";
    QTest::newRow("unknown printer") << QStringList{letter, "--print", "no-such-printer"} << 1
                                     << "no printer named \"no-such-printer\"";
    QTest::newRow("output in a missing folder")
        << QStringList{letter, "-o", "/nonexistent/x.pdf"} << 1
        << "vantero merge: Cannot write /nonexistent/x.pdf: the folder /nonexistent does not exist "
           "(create it or choose another).\n";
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

    const QString input = "is an input of this merge";
    const QString foreign = "exists and is not a PDF file written by Vantero; give --force";
    QTest::newRow("the template") << "TEMPLATE" << false << 2 << input;
    QTest::newRow("the template, forced") << "TEMPLATE" << true << 2 << input;
    QTest::newRow("its database, forced") << VANTERO_EXAMPLES "/people.db" << true << 2 << input;
    QTest::newRow("a text file") << "notes.txt" << false << 2 << foreign;
    QTest::newRow("a text file, forced") << "notes.txt" << true << 0 << "";
    QTest::newRow("another program's PDF") << "foreign.pdf" << false << 2 << foreign;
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
    const QString templ = dir.filePath(QStringLiteral("letter.vnt"));
    QVERIFY(QFile::copy(QStringLiteral(VANTERO_EXAMPLES "/letter.vnt"), templ));
    const QByteArray ourCreator =
        QByteArray("/Creator (\xfe\xff", 12) + QByteArray("\0V\0a\0n\0t\0e\0r\0o)", 15);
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
    const QString path = output == QLatin1String("TEMPLATE") ? templ
                         : QFileInfo(output).isAbsolute()    ? output
                                                             : dir.filePath(output);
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

void TestCommandLine::interruptedMergeKeepsOldFile_data()
{
    QTest::addColumn<int>("signal");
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
    const QByteArray previous = "%PDF-1.4 the previous good file";
    {
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(previous);
    }
    QProcess process;
    process.start(QStringLiteral(VANTERO_EXECUTABLE),
                  {QStringLiteral("merge"), QStringLiteral(VANTERO_EXAMPLES "/address-labels.vnt"),
                   QStringLiteral("--repeat"), QStringLiteral("5000"), QStringLiteral("--force"),
                   QStringLiteral("-o"), pdf});
    QVERIFY(process.waitForStarted());
    // Well into the merge (5,000 repeats of 200 people take minutes), its output open.
    QTest::qWait(1500);
    QCOMPARE(process.state(), QProcess::Running);
    ::kill(pid_t(process.processId()), signal);
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 128 + signal);
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), previous);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("out.pdf")});
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
