// vantero export, run as a process: the format by the extension, what it refuses, its status.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Run
{
    int status = -1;
    QString err;
};

Run run(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(VANTERO_EXECUTABLE),
                  QStringList{QStringLiteral("export")} + arguments);
    Run result;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.status = process.exitCode();
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QString Letter = QStringLiteral(VANTERO_EXAMPLES "/letter.vnt");

} // namespace

class TestExportCommand : public QObject
{
    Q_OBJECT
private slots:
    void formats_data();
    void formats();
    void refusals_data();
    void refusals();

private:
    QTemporaryDir m_dir;
};

void TestExportCommand::formats_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<QByteArray>("holds");
    QTest::newRow("RTF") << "letter.rtf" << QByteArray("{\\rtf1") << QByteArray("\\par");
    QTest::newRow("XML") << "letter.xml" << QByteArray("<?xml") << QByteArray("<rvxml");
    QTest::newRow("HTML") << "letter.html" << QByteArray("<!DOCTYPE") << QByteArray("<p");
    QTest::newRow("OpenDocument") << "letter.odt" << QByteArray("PK") << QByteArray("content.xml");
    QTest::newRow("text") << "letter.txt" << QByteArray() << QByteArray("\n");
}

void TestExportCommand::formats()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, start);
    QFETCH(QByteArray, holds);
    const QString out = m_dir.filePath(name);
    const Run r = run({Letter, out});
    QVERIFY2(r.status == 0, qPrintable(r.err));
    const QByteArray bytes = contents(out);
    QVERIFY2(bytes.startsWith(start), bytes.left(40).constData());
    QVERIFY(bytes.contains(holds));
}

void TestExportCommand::refusals_data()
{
    QTest::addColumn<QStringList>("arguments"); // "OUT" stands for an existing file
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("says");
    QTest::newRow("unknown extension") << QStringList{Letter, "x.doc"} << 2 << "extension";
    QTest::newRow("existing file") << QStringList{Letter, "OUT"} << 2 << "--force";
    QTest::newRow("the template itself")
        << QStringList{Letter, Letter, "--force"} << 2 << "the template itself";
    QTest::newRow("missing template") << QStringList{"/nonexistent/t.vnt", "y.rtf"} << 1 << "t.vnt";
    QTest::newRow("one file only") << QStringList{Letter} << 2 << "usage";
}

void TestExportCommand::refusals()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, says);
    const QString existing = m_dir.filePath(QStringLiteral("mine.rtf"));
    {
        QFile file(existing);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("keep me");
    }
    for (QString &argument : arguments) {
        if (argument == QLatin1String("OUT"))
            argument = existing;
        else if (!argument.startsWith(QLatin1Char('/')) &&
                 !argument.startsWith(QLatin1String("--")))
            argument = m_dir.filePath(argument);
    }
    const Run r = run(arguments);
    QCOMPARE(r.status, status);
    QVERIFY2(r.err.startsWith(QLatin1String("vantero export: ")) && r.err.contains(says),
             qPrintable(r.err));
    QCOMPARE(contents(existing), QByteArray("keep me"));
    QCOMPARE(contents(Letter).left(4), QByteArray("VNTF"));
}

QTEST_GUILESS_MAIN(TestExportCommand)
#include "tst_exportcommand.moc"
