#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The labels command of the built executable, with the delivered catalogue next to it.
class TestLabelsCommand : public QObject
{
    Q_OBJECT
private slots:
    void listAndImport();
    void damagedImportWritesNothing();
    void fullDiskKeepsUserFile();
    void usage_data();
    void usage();

private:
    struct Run
    {
        int status;
        QString out;
        QString err;
    };
    static Run run(const QStringList &arguments)
    {
        QProcess process;
        process.start(QStringLiteral(VANTERO_EXECUTABLE), arguments);
        process.waitForFinished(60000);
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }
    QTemporaryDir m_dir;
};

void TestLabelsCommand::listAndImport()
{
    const QString user = m_dir.filePath(QStringLiteral("mine.ini"));
    Run listed = run({"labels", "list", "--user", user});
    QCOMPARE(listed.status, 0);
    QVERIFY2(!listed.err.contains(QLatin1String("vantero labels")), qPrintable(listed.err));
    QStringList lines = listed.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY(lines.size() > 200); // the delivered sheets and the header, no notes
    QVERIFY(lines.first().startsWith(QLatin1Char('#')));
    QVERIFY2(lines.contains(QStringLiteral(
                 "Avery 5160 Address 1 x 2-5/8 in, 30 per sheet\tLetter / ANSI A\t"
                 "Portrait\t10\t3\t25.4\t66.675\t12.7\t4.762\t0\t3.175\t1.5\tstandard")),
             qPrintable(lines.mid(0, 3).join(QLatin1Char('\n'))));

    const Run imported = run({"labels", "import", "--user", user,
                              QStringLiteral(VANTERO_TEST_DATA "/sample-templates.xml")});
    QCOMPARE(imported.status, 0);
    QVERIFY2(imported.out.startsWith(QLatin1String("5 label sheets added")),
             qPrintable(imported.out));
    QCOMPARE(imported.err.count(QLatin1String("left out")), 4);

    listed = run({"labels", "list", "--user", user});
    lines = listed.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY(lines.at(1).startsWith(QLatin1String("Acme 100 - Address labels\tLetter / ANSI A\t")));
    QVERIFY(lines.at(1).endsWith(QLatin1String("\tuser")));
}

void TestLabelsCommand::damagedImportWritesNothing()
{
    const QString user = m_dir.filePath(QStringLiteral("untouched.ini"));
    const Run imported = run({"labels", "import", "--user", user,
                              QStringLiteral(VANTERO_TEST_DATA "/sample-templates.xml"),
                              QStringLiteral(VANTERO_TEST_DATA "/damaged-templates.xml")});
    QCOMPARE(imported.status, 1);
    QVERIFY2(imported.err.contains(QLatin1String("damaged-templates.xml is damaged")),
             qPrintable(imported.err));
    QVERIFY(!QFile::exists(user));
}

// The disk fills while the user's sheets are written (a file-size limit stands in for a full
// disk: the write fails the same way): the command says so, with the file and the reason, and
// exits non-zero, and the old file stays byte for byte.
void TestLabelsCommand::fullDiskKeepsUserFile()
{
    const QString user = m_dir.filePath(QStringLiteral("full.ini"));
    QByteArray old = "my first line\r\n";
    for (int i = 0; old.size() < 3500; ++i)
        old += QStringLiteral("Mine %1,9,0,1,1,0,0,0,1000,1000,0,0\r\n").arg(i).toUtf8();
    {
        QFile file(user);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    QProcess process;
    // Ignored, the limit's signal stays ignored in the program, which then sees the failed
    // write; "ulimit -f" counts blocks of 1024 bytes.
    process.start(QStringLiteral("/bin/sh"),
                  {QStringLiteral("-c"),
                   QStringLiteral("trap '' XFSZ; ulimit -f 3; exec \"$0\" \"$@\""),
                   QStringLiteral(VANTERO_EXECUTABLE), QStringLiteral("labels"),
                   QStringLiteral("import"), QStringLiteral("--user"), user,
                   QStringLiteral(VANTERO_TEST_DATA "/sample-templates.xml")});
    QVERIFY(process.waitForFinished(60000));
    const QString err = QString::fromUtf8(process.readAllStandardError());
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QVERIFY2(process.exitCode() != 0, qPrintable(err));
    QVERIFY2(err.contains(QStringLiteral("Cannot write %1: File too large").arg(user)),
             qPrintable(err));
    QVERIFY(!QString::fromUtf8(process.readAllStandardOutput()).contains(QLatin1String("added")));
    QFile file(user);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), old);
}

void TestLabelsCommand::usage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("no action") << QStringList{"labels"};
    QTest::newRow("import without files") << QStringList{"labels", "import"};
    QTest::newRow("unknown option") << QStringList{"labels", "list", "--bogus"};
    QTest::newRow("--user without a file") << QStringList{"labels", "list", "--user"};
}

void TestLabelsCommand::usage()
{
    QFETCH(QStringList, arguments);
    const Run result = run(arguments);
    QCOMPARE(result.status, 2);
    QVERIFY(!result.err.isEmpty());
}

QTEST_GUILESS_MAIN(TestLabelsCommand)
#include "tst_labelscommand.moc"
