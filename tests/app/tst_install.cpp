// The program installed into a prefix, as `cmake --install` puts it there: the files in their
// standard places, a desktop entry and MIME type that the desktop's own tools accept, the manual
// page covering every command and option, and the installed program finding its data there and
// keeping the user's files in the XDG folders (the build tree keeps them beside the program).
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMimeDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

namespace {

struct Run
{
    int status = -1;
    QString out;
    QString err;
};

Run run(const QString &program, const QStringList &arguments,
        const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(120000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// A tool the test setup installs; without it (a build with only the program's packages) the
// check is skipped, unless the test run must be complete.
QString tool(const QString &name)
{
    return QStandardPaths::findExecutable(name);
}

bool mustBeComplete()
{
    return qEnvironmentVariableIntValue("VANTERO_REQUIRE_SERVERS") == 1;
}

// "what: path" lines of `vantero paths`.
QMap<QString, QString> pathsOf(const Run &r)
{
    QMap<QString, QString> paths;
    for (const QString &line : r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const qsizetype colon = line.indexOf(QLatin1String(": "));
        paths.insert(line.left(colon), line.mid(colon + 2));
    }
    return paths;
}

} // namespace

class TestInstall : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void tree_data();
    void tree();
    void bitmapIcon();
    void desktopEntry();
    void mimeType();
    void installedProgramFindsItsData();
    void installedProgramWritesNothingBesideItself();
    void buildTreeKeepsFilesBeside();
    void manualPage();

private:
    QString prefixed(const QString &relative) const { return m_prefix.filePath(relative); }
    QProcessEnvironment userEnvironment() const;

    QTemporaryDir m_prefix;
    QTemporaryDir m_home;
};

void TestInstall::initTestCase()
{
    QVERIFY(m_prefix.isValid());
    const Run installed = run(QStringLiteral(VANTERO_CMAKE),
                              {QStringLiteral("--install"), QStringLiteral(VANTERO_BUILD_DIR),
                               QStringLiteral("--prefix"), m_prefix.path()});
    QVERIFY2(installed.status == 0, qPrintable(installed.out + installed.err));
    // Qt reads the MIME types of the prefix alone when it is the only data folder.
    qputenv("XDG_DATA_DIRS", QFile::encodeName(prefixed(QStringLiteral("share"))));
}

QProcessEnvironment TestInstall::userEnvironment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), m_home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                       m_home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), m_home.filePath(QStringLiteral("data")));
    environment.remove(QStringLiteral("XDG_DATA_DIRS"));
    environment.remove(QStringLiteral("VANTERO_DATA_LINKS"));
    return environment;
}

void TestInstall::tree_data()
{
    QTest::addColumn<QString>("path");
    for (const char *path :
         {"bin/vantero", "share/applications/org.vantero.Vantero.desktop",
          "share/icons/hicolor/scalable/apps/vantero.svg",
          "share/icons/hicolor/48x48/apps/vantero.png", "share/mime/packages/vantero.xml",
          "share/vantero/labels.ini", "share/vantero/translations/vantero_de.qm",
          "share/man/man1/vantero.1"})
        QTest::newRow(path) << QString::fromLatin1(path);
}

void TestInstall::tree()
{
    QFETCH(QString, path);
    const QFileInfo info(prefixed(path));
    QVERIFY2(info.isFile() && info.size() > 0, qPrintable(info.filePath()));
    if (path.startsWith(QLatin1String("bin/")))
        QVERIFY(info.isExecutable());
}

void TestInstall::bitmapIcon()
{
    const QImage icon(prefixed(QStringLiteral("share/icons/hicolor/48x48/apps/vantero.png")));
    QCOMPARE(icon.size(), QSize(48, 48));
    // Drawn, not blank: some pixels are opaque and not all alike.
    QVERIFY(icon.pixelColor(24, 24).alpha() > 0);
    QVERIFY(icon.pixel(0, 0) != icon.pixel(24, 24));
}

void TestInstall::desktopEntry()
{
    const QString validate = tool(QStringLiteral("desktop-file-validate"));
    if (validate.isEmpty()) {
        if (mustBeComplete())
            QFAIL("desktop-file-validate is missing (tools/install-deps.sh --tests)");
        QSKIP("desktop-file-validate is missing (tools/install-deps.sh --tests)");
    }
    const Run r =
        run(validate, {prefixed(QStringLiteral("share/applications/org.vantero.Vantero.desktop"))});
    QVERIFY2(r.status == 0 && r.out.isEmpty() && r.err.isEmpty(), qPrintable(r.out + r.err));
}

// The type by name and by the bytes a saved template starts with.
void TestInstall::mimeType()
{
    QMimeDatabase mime;
    const QMimeType byName =
        mime.mimeTypeForFile(QStringLiteral("letter.vnt"), QMimeDatabase::MatchExtension);
    QCOMPARE(byName.name(), QStringLiteral("application/x-vantero-template"));
    QCOMPARE(byName.iconName(), QStringLiteral("vantero"));
    QFile saved(QStringLiteral(VANTERO_EXAMPLES "/letter.vnt"));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(mime.mimeTypeForData(saved.read(64)).name(),
             QStringLiteral("application/x-vantero-template"));
    QVERIFY(mime.mimeTypeForData(QByteArray("not a template")).name() !=
            QStringLiteral("application/x-vantero-template"));
}

void TestInstall::installedProgramFindsItsData()
{
    const QString vantero = prefixed(QStringLiteral("bin/vantero"));
    const Run r = run(vantero, {QStringLiteral("paths")}, userEnvironment());
    QVERIFY2(r.status == 0, qPrintable(r.err));
    const QMap<QString, QString> paths = pathsOf(r);
    QCOMPARE(paths.value(QStringLiteral("labels")),
             prefixed(QStringLiteral("share/vantero/labels.ini")));
    const QString german = paths.value(QStringLiteral("translation German"));
    QCOMPARE(german, prefixed(QStringLiteral("share/vantero/translations/vantero_de.qm")));
    QTranslator translator;
    QVERIFY(translator.load(german));
    QVERIFY(!translator.isEmpty());

    const Run listed =
        run(vantero, {QStringLiteral("labels"), QStringLiteral("list")}, userEnvironment());
    QVERIFY2(listed.status == 0, qPrintable(listed.err));
    QVERIFY(listed.out.count(QLatin1Char('\n')) > 200); // the delivered sheets, found
}

// Even as root, whose writes to the prefix would succeed.
void TestInstall::installedProgramWritesNothingBesideItself()
{
    const QString vantero = prefixed(QStringLiteral("bin/vantero"));
    const Run r = run(vantero, {QStringLiteral("paths")}, userEnvironment());
    const QMap<QString, QString> paths = pathsOf(r);
    QCOMPARE(paths.value(QStringLiteral("settings")),
             m_home.filePath(QStringLiteral("config/Vantero/vantero.ini")));
    QCOMPARE(paths.value(QStringLiteral("user-labels")),
             m_home.filePath(QStringLiteral("data/Vantero/userlbls.ini")));
    QCOMPARE(paths.value(QStringLiteral("data-links")),
             m_home.filePath(QStringLiteral("data/Vantero/Data Links")));

    const Run imported = run(vantero,
                             {QStringLiteral("labels"), QStringLiteral("import"),
                              QStringLiteral(VANTERO_LABELS_TEST_DATA "/sample-templates.xml")},
                             userEnvironment());
    QVERIFY2(imported.status == 0, qPrintable(imported.err));
    QVERIFY(QFileInfo(m_home.filePath(QStringLiteral("data/Vantero/userlbls.ini"))).size() > 0);
    QCOMPARE(
        QDir(prefixed(QStringLiteral("bin"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
        QStringList{QStringLiteral("vantero")});
}

void TestInstall::buildTreeKeepsFilesBeside()
{
    const QString bin = QFileInfo(QStringLiteral(VANTERO_EXECUTABLE)).absolutePath();
    const Run r =
        run(QStringLiteral(VANTERO_EXECUTABLE), {QStringLiteral("paths")}, userEnvironment());
    QVERIFY2(r.status == 0, qPrintable(r.err));
    const QMap<QString, QString> paths = pathsOf(r);
    QCOMPARE(paths.value(QStringLiteral("settings")), bin + QStringLiteral("/vantero.ini"));
    QCOMPARE(paths.value(QStringLiteral("user-labels")), bin + QStringLiteral("/userlbls.ini"));
    QCOMPARE(paths.value(QStringLiteral("labels")), bin + QStringLiteral("/labels.ini"));
    QCOMPARE(paths.value(QStringLiteral("translation German")),
             bin + QStringLiteral("/translations/vantero_de.qm"));
}

// Every command and option that the program's help names is described, and groff reads the
// page without a warning.
void TestInstall::manualPage()
{
    QFile page(prefixed(QStringLiteral("share/man/man1/vantero.1")));
    QVERIFY(page.open(QIODevice::ReadOnly));
    // Without roff's escapes: "\-" is a minus sign, "\fB" and the like change the font.
    static const QRegularExpression fontChange(QStringLiteral("\\\\f[RBIP]"));
    const QString text = QString::fromUtf8(page.readAll())
                             .replace(QLatin1String("\\-"), QLatin1String("-"))
                             .remove(fontChange);
    const QString vantero = QStringLiteral(VANTERO_EXECUTABLE);
    const Run help = run(vantero, {QStringLiteral("--help")});
    QCOMPARE(help.status, 0);
    QStringList words;
    static const QRegularExpression command(QStringLiteral("^  vantero (\\w+)"),
                                            QRegularExpression::MultilineOption);
    for (auto it = command.globalMatch(help.out); it.hasNext();)
        words << it.next().captured(1);
    QVERIFY(words.size() >= 6);
    // The options of each command, from its usage line (a wrong call prints it).
    QString usages = help.out;
    for (const QString &name : std::as_const(words))
        usages += run(vantero, {name, QStringLiteral("--no-such-option")}).err;
    static const QRegularExpression option(QStringLiteral("(?<![\\w-])(--?[a-z][a-z-]*)"));
    for (auto it = option.globalMatch(usages); it.hasNext();) {
        const QString o = it.next().captured(1);
        if (o != QLatin1String("--no-such-option"))
            words << o;
    }
    words.removeDuplicates();
    for (const QString &word : std::as_const(words)) {
        const QRegularExpression described(
            QStringLiteral("(?<![\\w-])%1(?![\\w-])").arg(QRegularExpression::escape(word)));
        QVERIFY2(text.contains(described),
                 qPrintable(word + QLatin1String(" is not in the manual page")));
    }

    const QString groff = tool(QStringLiteral("groff"));
    if (groff.isEmpty()) {
        if (mustBeComplete())
            QFAIL("groff is missing (tools/install-deps.sh --tests)");
        QSKIP("groff is missing (tools/install-deps.sh --tests)");
    }
    const Run checked = run(groff, {QStringLiteral("-man"), QStringLiteral("-Tutf8"),
                                    QStringLiteral("-ww"), QStringLiteral("-z"), page.fileName()});
    QVERIFY2(checked.status == 0 && checked.err.isEmpty(), qPrintable(checked.err));
}

QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install.moc"
