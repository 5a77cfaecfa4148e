// Where the user's files go, and how they are written: the folders of the two layouts (an
// installed program, a build tree or portable copy) and the atomic write that keeps the old file
// when the disk fills.
#include "AppFolders.h"
#include "SafeFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Files larger than the limit cannot be written in this process: the write that passes it fails
// with EFBIG, as a write to a full disk fails with ENOSPC.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

} // namespace

class TestUserFiles : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void layouts_data();
    void layouts();
    void deliveredFilesBesideFirst();
    void failedWriteKeepsOldFile_data();
    void failedWriteKeepsOldFile();
    void unwritablePlaces_data();
    void unwritablePlaces();
    void replacesWholeFile();

private:
    QTemporaryDir m_home;
};

void TestUserFiles::init()
{
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath(QStringLiteral("config"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.filePath(QStringLiteral("data"))));
}

void TestUserFiles::layouts_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<bool>("installed");

    QTest::newRow("installed under a prefix") << "prefix" << true;
    QTest::newRow("system bin folder (writable as root)") << "/usr/bin" << true;
    QTest::newRow("build tree bin without share/vantero") << "bin" << false;
    QTest::newRow("unpacked portable copy") << "portable" << false;
}

// An installed program never writes next to itself; a build tree or portable copy does while
// it may.
void TestUserFiles::layouts()
{
    QFETCH(QString, layout);
    QFETCH(bool, installed);
    QTemporaryDir root;
    QString appDir = layout;
    if (layout == QLatin1String("prefix")) {
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("bin")));
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("share/vantero")));
        appDir = root.filePath(QStringLiteral("bin"));
    } else if (layout == QLatin1String("bin")) {
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("bin")));
        appDir = root.filePath(QStringLiteral("bin"));
    } else if (layout == QLatin1String("portable")) {
        appDir = root.path();
    }
    QCOMPARE(AppFolders::isInstalled(appDir), installed);
    QCOMPARE(AppFolders::isInstalled(appDir + QLatin1Char('/')), installed);
    if (installed) {
        QCOMPARE(AppFolders::userConfigFolder(appDir),
                 m_home.filePath(QStringLiteral("config/Vantero")));
        QCOMPARE(AppFolders::userDataFolder(appDir),
                 m_home.filePath(QStringLiteral("data/Vantero")));
    } else {
        QCOMPARE(AppFolders::userConfigFolder(appDir), appDir);
        QCOMPARE(AppFolders::userDataFolder(appDir), appDir);
    }
}

void TestUserFiles::deliveredFilesBesideFirst()
{
    QTemporaryDir prefix;
    QVERIFY(QDir(prefix.path()).mkpath(QStringLiteral("bin/translations")));
    QVERIFY(QDir(prefix.path()).mkpath(QStringLiteral("share/vantero/translations")));
    const QString bin = prefix.filePath(QStringLiteral("bin"));
    const QString shared = prefix.filePath(QStringLiteral("share/vantero/translations/x.qm"));
    QVERIFY(writeBytes(shared, "s"));
    QCOMPARE(AppFolders::findDeliveredFile(bin, QStringLiteral("translations/x.qm")), shared);
    const QString beside = prefix.filePath(QStringLiteral("bin/translations/x.qm"));
    QVERIFY(writeBytes(beside, "b"));
    QCOMPARE(AppFolders::findDeliveredFile(bin, QStringLiteral("translations/x.qm")), beside);
    QVERIFY(AppFolders::findDeliveredFile(bin, QStringLiteral("nothing.ini")).isEmpty());
}

void TestUserFiles::failedWriteKeepsOldFile_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("size");

    // Under Qt's write buffer the bytes only meet the disk in the flush before the rename.
    QTest::newRow("small file, all in the buffer") << 1024 << 3500;
    QTest::newRow("large file") << 16 * 1024 << 200 * 1024;
    QTest::newRow("nothing fits") << 0 << 10;
}

void TestUserFiles::failedWriteKeepsOldFile()
{
    QFETCH(int, limit);
    QFETCH(int, size);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("userlbls.ini"));
    const QByteArray old = "old contents\r\n";
    QVERIFY(writeBytes(path, old));
    QString message;
    {
        const FileSizeLimit full{rlim_t(limit)};
        try {
            writeFileAtomically(path, QByteArray(size, 'x'));
        } catch (const EWriteError &error) {
            message = error.message();
        }
    }
    QVERIFY2(message.startsWith(QStringLiteral("Cannot write %1: ").arg(path)),
             qPrintable(message));
    QVERIFY2(message.contains(QLatin1String("File too large")), qPrintable(message));
    QCOMPARE(readAll(path), old);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("userlbls.ini")});
}

void TestUserFiles::unwritablePlaces_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("message");

    QTest::newRow("missing folder")
        << "/nonexistent/x.pdf"
        << "Cannot write /nonexistent/x.pdf: the folder /nonexistent does not exist (create it "
           "or choose another).";
    QTest::newRow("a folder") << "/tmp"
                              << "Cannot write /tmp: it is a folder.";
}

void TestUserFiles::unwritablePlaces()
{
    QFETCH(QString, path);
    QFETCH(QString, message);
    try {
        writeFileAtomically(path, "x");
        QFAIL("written");
    } catch (const EWriteError &error) {
        QCOMPARE(error.message(), message);
    }
}

void TestUserFiles::replacesWholeFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.ini"));
    QVERIFY(writeBytes(path, QByteArray(5000, 'o')));
    writeFileAtomically(path, "new");
    QCOMPARE(readAll(path), QByteArray("new"));
    {
        TSafeFile unfinished(path);
        unfinished.write("never committed");
    }
    // Dropped without commit: the old file stays and no temporary file is left.
    QCOMPARE(readAll(path), QByteArray("new"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("a.ini")});
}

QTEST_GUILESS_MAIN(TestUserFiles)
#include "tst_userfiles.moc"
