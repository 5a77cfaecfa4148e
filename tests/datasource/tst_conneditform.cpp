#include "AnsweringPrompts.h"
#include "DialogFixtures.h"
#include "TConnBuilder.h"
#include "TConnEditForm.h"
#include "TfrmODBCList.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

using dialogs::WhenShown;

class TestConnEditForm : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void dataLinkFolderListed();
    void edit_data();
    void edit();
    void buildAndBrowse();
    void passwordNeverInTheBox();
    void builderOpens_data();
    void builderOpens();
    void builderCancelKeepsString();

private:
    QString folder() const { return QDir::cleanPath(m_dir.path()); }
    template<class T> static T *control(QWidget *w, const char *name)
    {
        return w->findChild<T *>(QLatin1String(name));
    }
    QTemporaryDir m_dir;
};

void TestConnEditForm::initTestCase()
{
    QVERIFY(m_dir.isValid());
    qputenv("VANTERO_DATA_LINKS", QFile::encodeName(folder()));
    for (const char *name : {"b.udl", "A.udl", "notes.txt"}) {
        QFile f(m_dir.filePath(QLatin1String(name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QVERIFY(QDir(folder()).mkdir(QStringLiteral("folder.udl")));
    QVERIFY(QDir(folder()).mkdir(QStringLiteral("csv")));
    QFile csv(m_dir.filePath(QStringLiteral("csv/people.csv")));
    QVERIFY(csv.open(QIODevice::WriteOnly));
    csv.write("Id,Name\n1,Ann\n");
}

void TestConnEditForm::dataLinkFolderListed()
{
    QCOMPARE(TConnEditForm::dataLinkFolder(), folder());
    TConnEditForm form;
    auto *files = control<QComboBox>(&form, "DataLinkFile");
    QStringList names;
    for (int i = 0; i < files->count(); ++i)
        names << files->itemText(i);
    QCOMPARE(names, (QStringList{"A.udl", "b.udl"}));
    QVERIFY(!control<QPushButton>(&form, "HelpButton")->isEnabled());
}

// The string given, what the form shows, what the user does, and what comes back.
void TestConnEditForm::edit_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("shownFile");
    QTest::addColumn<QString>("shownString");
    QTest::addColumn<QString>("typedFile"); // null: left alone
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("result");
    const QString inFolder = QStringLiteral("FILE NAME=") + folder() + QStringLiteral("/b.udl");
    QTest::newRow("file in the folder shows bare") << inFolder << "b.udl"
                                                   << "" << QString() << true << inFolder;
    QTest::newRow("file elsewhere shows whole")
        << "FILE NAME=/srv/links/x.udl"
        << "/srv/links/x.udl"
        << "" << QString() << true << "FILE NAME=/srv/links/x.udl";
    QTest::newRow("small marker is a string")
        << "file name=/srv/x.udl"
        << ""
        << "file name=/srv/x.udl" << QString() << true << "file name=/srv/x.udl";
    QTest::newRow("bare name completed")
        << "FILE NAME=/srv/x.udl"
        << "/srv/x.udl"
        << ""
        << "A.udl" << true << QStringLiteral("FILE NAME=") + folder() + QStringLiteral("/A.udl");
    QTest::newRow("full path kept") << inFolder << "b.udl"
                                    << ""
                                    << "/srv/y.udl" << true << "FILE NAME=/srv/y.udl";
    QTest::newRow("emptied file") << inFolder << "b.udl"
                                  << ""
                                  << "" << true << "";
    QTest::newRow("cancel") << inFolder << "b.udl"
                            << ""
                            << "" << false << inFolder;
}

void TestConnEditForm::edit()
{
    QFETCH(QString, given);
    QFETCH(QString, shownFile);
    QFETCH(QString, shownString);
    QFETCH(QString, typedFile);
    QFETCH(bool, ok);
    QFETCH(QString, result);
    TConnEditForm form;
    QString file, string;
    bool fileMode = false, fileEnabled = false, stringEnabled = false;
    auto acting = WhenShown::act<TConnEditForm>([&](TConnEditForm *w) {
        auto *files = control<QComboBox>(w, "DataLinkFile");
        file = files->currentText();
        string = control<QLineEdit>(w, "ConnectionString")->text();
        fileMode = control<QRadioButton>(w, "UseDataLinkFile")->isChecked();
        fileEnabled = files->isEnabled() && control<QPushButton>(w, "Browse")->isEnabled();
        stringEnabled = control<QLineEdit>(w, "ConnectionString")->isEnabled() &&
                        control<QPushButton>(w, "Build")->isEnabled();
        if (!typedFile.isNull()) {
            files->clearEditText();
            QTest::keyClicks(files->lineEdit(), typedFile);
        }
        QTest::mouseClick(control<QPushButton>(w, ok ? "OkButton" : "CancelButton"),
                          Qt::LeftButton);
    });
    QCOMPARE(form.EditConnectionString(given), result);
    QVERIFY(acting->fired);
    QCOMPARE(file, shownFile);
    QCOMPARE(string, shownString);
    QCOMPARE(fileMode, shownString.isEmpty());
    QCOMPARE(fileEnabled, fileMode);
    QCOMPARE(stringEnabled, !fileMode);
}

void TestConnEditForm::buildAndBrowse()
{
    TAnsweringPrompts prompts;
    TConnEditForm form;
    QString builtFrom;
    form.setBuilder([&builtFrom](QWidget *, const QString &initial) {
        builtFrom = initial;
        return QStringLiteral("Provider=SQLite;Data Source=/srv/shop.db");
    });
    prompts.fileAnswers << QStringLiteral("/srv/links/chosen.udl");
    QString afterBrowse;
    auto acting = WhenShown::act<TConnEditForm>([&](TConnEditForm *w) {
        QTest::mouseClick(control<QPushButton>(w, "Build"), Qt::LeftButton);
        QTest::mouseClick(control<QPushButton>(w, "Browse"), Qt::LeftButton); // disabled now
        control<QRadioButton>(w, "UseDataLinkFile")->click();
        QTest::mouseClick(control<QPushButton>(w, "Browse"), Qt::LeftButton);
        afterBrowse = control<QComboBox>(w, "DataLinkFile")->currentText();
        control<QRadioButton>(w, "UseConnectionString")->click();
        QTest::mouseClick(control<QPushButton>(w, "OkButton"), Qt::LeftButton);
    });
    QCOMPARE(form.EditConnectionString(QStringLiteral("Provider=SQLite;Data Source=/old.db")),
             QStringLiteral("Provider=SQLite;Data Source=/srv/shop.db"));
    QCOMPARE(builtFrom, QStringLiteral("Provider=SQLite;Data Source=/old.db"));
    QCOMPARE(afterBrowse, QStringLiteral("/srv/links/chosen.udl"));
    QCOMPARE(prompts.fileQuestions.size(), 1);
}

// A password in the string is kept aside: the box shows the key emptied, OK gives it back.
void TestConnEditForm::passwordNeverInTheBox()
{
    TConnEditForm form;
    QString shown;
    auto acting = WhenShown::act<TConnEditForm>([&](TConnEditForm *w) {
        shown = control<QLineEdit>(w, "ConnectionString")->text();
        QTest::mouseClick(control<QPushButton>(w, "OkButton"), Qt::LeftButton);
    });
    const QString given = QStringLiteral("Provider=PostgreSQL;Host=db;User ID=me;Password=s3cret");
    QCOMPARE(form.EditConnectionString(given), given);
    QVERIFY(!shown.contains(QLatin1String("s3cret")));
    QVERIFY(shown.contains(QLatin1String("Password=")));
}

static QString odbcDriver(const char *file)
{
    for (const char *dir :
         {"/usr/lib/x86_64-linux-gnu/odbc", "/usr/lib/aarch64-linux-gnu/odbc", "/usr/lib/odbc"}) {
        const QString path = QString::fromLatin1(dir) + u'/' + QLatin1String(file);
        if (QFile::exists(path))
            return path;
    }
    return QString();
}

// Each provider of the builder gives a string the data-access layer opens; "Test Connection"
// says so, or shows the provider's message.
void TestConnEditForm::builderOpens_data()
{
    QTest::addColumn<int>("provider");
    QTest::addColumn<QStringList>(
        "settings"); // file, driver, server, port, database, user, password
    QTest::addColumn<QString>("connection");
    QTest::addColumn<QString>("tested");
    const QString shop = m_dir.filePath(QStringLiteral("shop.db"));
    const QString mdb = QStringLiteral(VANTERO_FIXTURES "/Monitor.mdb");
    QTest::newRow("sqlite") << int(TConnBuilder::SQLite) << QStringList{shop}
                            << "Provider=SQLite;Data Source=" + shop
                            << "Test connection succeeded: 3 table(s).";
    QTest::newRow("access") << int(TConnBuilder::Access) << QStringList{mdb}
                            << TfrmODBCList::AccessPrefix + mdb + TfrmODBCList::AccessSuffix
                            << "Test connection succeeded: 1 table(s).";
    const QString csv = m_dir.filePath(QStringLiteral("csv"));
    QTest::newRow("csv folder") << int(TConnBuilder::TextFolder) << QStringList{csv}
                                << TfrmODBCList::CsvPrefix + csv + TfrmODBCList::CsvMiddle + csv +
                                       TfrmODBCList::CsvSuffix
                                << "Test connection succeeded: 1 table(s).";
    QTest::newRow("odbc driver") << int(TConnBuilder::Odbc)
                                 << QStringList{"", "SQLite3", "", "", shop}
                                 << "Driver={SQLite3};Database=" + shop
                                 << "Test connection succeeded: 3 table(s).";
    QTest::newRow("missing file") << int(TConnBuilder::SQLite)
                                  << QStringList{m_dir.filePath(QStringLiteral("none.db"))}
                                  << "Provider=SQLite;Data Source=" +
                                         m_dir.filePath(QStringLiteral("none.db"))
                                  << "Test connection failed:";
    const QString port = qEnvironmentVariable("VANTERO_PG_PORT");
    if (!port.isEmpty()) {
        QTest::newRow("postgresql") << int(TConnBuilder::PostgreSQL)
                                    << QStringList{"",
                                                   "",
                                                   "127.0.0.1",
                                                   port,
                                                   "shop",
                                                   "vantero",
                                                   qEnvironmentVariable("VANTERO_PG_PASSWORD")}
                                    << "Provider=PostgreSQL;Host=127.0.0.1;Port=" + port +
                                           ";Database=shop;User ID=vantero;Password="
                                    << "Test connection succeeded";
    }
}

void TestConnEditForm::builderOpens()
{
    QFETCH(int, provider);
    QFETCH(QStringList, settings);
    QFETCH(QString, connection);
    QFETCH(QString, tested);
    const QString shop = m_dir.filePath(QStringLiteral("shop.db"));
    if (!QFile::exists(shop))
        QVERIFY(dialogs::writeShop(shop));
    const QString sqliteOdbc = odbcDriver("libsqlite3odbc.so");
    QVERIFY2(!sqliteOdbc.isEmpty(), "the SQLite ODBC driver is not installed");
    QFile ini(m_dir.filePath(QStringLiteral("odbcinst.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write(QStringLiteral("[SQLite3]\nDriver=%1\n").arg(sqliteOdbc).toUtf8());
    ini.close();
    qputenv("ODBCSYSINI", QFile::encodeName(m_dir.path()));
    QCOMPARE(TConnBuilder::odbcDrivers(), QStringList{"SQLite3"});

    TAnsweringPrompts prompts;
    TConnBuilder builder;
    const char *const names[] = {"eFile",     "cbDriver", "eHost",    "ePort",
                                 "eDatabase", "eUser",    "ePassword"};
    bool passwordHidden = false;
    auto acting = WhenShown::act<TConnBuilder>([&](TConnBuilder *w) {
        control<QComboBox>(w, "cbProvider")->setCurrentIndex(provider);
        for (int i = 0; i < settings.size(); ++i) {
            if (i == 1) {
                control<QComboBox>(w, names[i])->setCurrentText(settings[i]);
                continue;
            }
            auto *edit = control<QLineEdit>(w, names[i]);
            QVERIFY(edit->isVisibleTo(w) || settings[i].isEmpty());
            QTest::keyClicks(edit, settings[i]);
        }
        passwordHidden = control<QLineEdit>(w, "ePassword")->echoMode() == QLineEdit::Password;
        QTest::mouseClick(control<QPushButton>(w, "btnTest"), Qt::LeftButton);
        w->accept();
    });
    const QString built = builder.BuildConnectionString(QString());
    QVERIFY(acting->fired);
    QVERIFY(passwordHidden);
    QVERIFY2(built.startsWith(connection), qPrintable(built));
    QCOMPARE(prompts.messages.size(), 1);
    QVERIFY2(prompts.messages[0].text.startsWith(tested), qPrintable(prompts.messages[0].text));
    QCOMPARE(prompts.messages[0].kind, tested.contains(QLatin1String("failed"))
                                           ? TUserPrompts::Error
                                           : TUserPrompts::Information);
}

void TestConnEditForm::builderCancelKeepsString()
{
    TConnBuilder builder;
    QString shownFile;
    auto acting = WhenShown::act<TConnBuilder>([&shownFile](TConnBuilder *w) {
        shownFile = control<QLineEdit>(w, "eFile")->text();
        control<QLineEdit>(w, "eFile")->setText(QStringLiteral("/elsewhere.db"));
        w->reject();
    });
    const QString initial = QStringLiteral("Provider=SQLite;Data Source=/srv/shop.db");
    QCOMPARE(builder.BuildConnectionString(initial), initial);
    QCOMPARE(shownFile, QStringLiteral("/srv/shop.db"));
}

QTEST_MAIN(TestConnEditForm)
#include "tst_conneditform.moc"
