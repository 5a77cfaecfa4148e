#include "AnsweringPrompts.h"
#include "ConnectionString.h"
#include "DialogFixtures.h"
#include "TConnBuilder.h"
#include "TConnEditForm.h"
#include "TfrmODBCList.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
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
    void typedTextReturned_data();
    void typedTextReturned();
    void builderOpens_data();
    void builderOpens();
    void builderCancelKeepsString();
    void builderKeepsWhatItCannotShow_data();
    void builderKeepsWhatItCannotShow();
    void builderPasswordBelongsToServer_data();
    void builderPasswordBelongsToServer();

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

// The string given, the user's edit of what the box shows (a piece selected and typed over, or
// typing at the end), and what comes back: the box as typed, passwords that stood behind their
// placeholders put back as they were written, but only for the same source and user.
void TestConnEditForm::typedTextReturned_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("from"); // in the shown text; "*" stands for the placeholder
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("result");
    const QString pg = "Provider=PostgreSQL;Host=db1;User ID=me;Password=s3cret";
    const QString odbc = "Driver={SQLite3};Database=/srv/shop.db;UID=me;PWD={se;cret}";
    QTest::newRow("braced password untouched") << odbc << ""
                                               << "" << odbc;
    QTest::newRow("braced password typed") << ""
                                           << "" << odbc << odbc;
    QTest::newRow("blank added, password back")
        << odbc << ";UID"
        << "; UID"
        << "Driver={SQLite3};Database=/srv/shop.db; UID=me;PWD={se;cret}";
    QTest::newRow("final ; added") << pg << ""
                                   << ";"
                                   << "Provider=PostgreSQL;Host=db1;User ID=me;Password=s3cret;";
    QTest::newRow("no password, blanks kept") << "Provider=SQLite;Data Source=/srv/shop.db"
                                              << ";"
                                              << " ; "
                                              << "Provider=SQLite ; Data Source=/srv/shop.db";
    QTest::newRow("password emptied") << pg << "*"
                                      << ""
                                      << "Provider=PostgreSQL;Host=db1;User ID=me;Password=";
    QTest::newRow("password typed over") << pg << "*"
                                         << "n3w"
                                         << "Provider=PostgreSQL;Host=db1;User ID=me;Password=n3w";
    QTest::newRow("host changed") << pg << "db1"
                                  << "db2"
                                  << "Provider=PostgreSQL;Host=db2;User ID=me;Password=";
    QTest::newRow("user changed") << pg << "=me"
                                  << "=you"
                                  << "Provider=PostgreSQL;Host=db1;User ID=you;Password=";
    QTest::newRow("host changed, braced") << odbc << "shop"
                                          << "other"
                                          << "Driver={SQLite3};Database=/srv/other.db;UID=me;PWD=";
    QTest::newRow("nested password back")
        << "Provider=MSDASQL.1;Extended Properties=\"DSN=shop;UID=me;PWD={p\"\"w}\""
        << "DSN"
        << " DSN"
        << "Provider=MSDASQL.1;Extended Properties=\" DSN=shop;UID=me;PWD={p\"\"w}\"";
    QTest::newRow("nested, data source name changed")
        << "Provider=MSDASQL.1;Extended Properties=\"DSN=shop;UID=me;PWD={p\"\"w}\""
        << "shop"
        << "crm"
        << "Provider=MSDASQL.1;Extended Properties=\"DSN=crm;UID=me;PWD=\"";
}

void TestConnEditForm::typedTextReturned()
{
    QFETCH(QString, given);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, result);
    const QString placeholder = QString(8, QChar(0x2022));
    from.replace(u'*', placeholder);
    to.replace(u'*', placeholder);
    TConnEditForm form;
    QString shown;
    auto acting = WhenShown::act<TConnEditForm>([&](TConnEditForm *w) {
        auto *box = control<QLineEdit>(w, "ConnectionString");
        shown = box->text();
        box->setFocus();
        if (from.isEmpty())
            box->end(false);
        else
            box->setSelection(int(shown.indexOf(from)), int(from.size()));
        if (to.isEmpty() && !from.isEmpty())
            QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, to);
        control<QRadioButton>(w, "UseConnectionString")->click();
        QTest::mouseClick(control<QPushButton>(w, "OkButton"), Qt::LeftButton);
    });
    QCOMPARE(form.EditConnectionString(given), result);
    QVERIFY(acting->fired);
    for (const char *secret : {"s3cret", "se;cret", "p\"\"w"})
        QVERIFY2(!shown.contains(QLatin1String(secret)), qPrintable(shown));
    QCOMPARE(shown.contains(placeholder), TConnectionString::parse(given).password().size() > 0);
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

// A string the settings cannot show whole comes back as it was when the user only looks; a
// change of a setting builds the new one. Either way a note says when the settings do not
// show it all.
void TestConnEditForm::builderKeepsWhatItCannotShow_data()
{
    QTest::addColumn<QString>("initial");
    QTest::addColumn<bool>("noted");
    QTest::addColumn<QString>("newFile"); // typed into the file box; empty: nothing changed
    QTest::addColumn<QString>("result");
    const QString sqlite = "Provider=SQLite;Data Source=/srv/shop.db";
    QTest::newRow("data source name") << "DSN=shop;UID=me;PWD=s3cret" << true << ""
                                      << "DSN=shop;UID=me;PWD=s3cret";
    const QString jetText = "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/srv/csv;Extended "
                            "Properties=\"text;HDR=Yes;FMT=Delimited\"";
    QTest::newRow("jet text folder") << jetText << true << "" << jetText;
    QTest::newRow("odbc through a data source name")
        << "Provider=MSDASQL.1;Extended Properties=\"DSN=shop;UID=me\"" << true << ""
        << "Provider=MSDASQL.1;Extended Properties=\"DSN=shop;UID=me\"";
    QTest::newRow("sqlite with an option")
        << sqlite + ";Cache=Shared" << true << "" << sqlite + ";Cache=Shared";
    QTest::newRow("sqlite, blanks kept")
        << " Provider = SQLite ; Data Source=/srv/shop.db " << false << ""
        << " Provider = SQLite ; Data Source=/srv/shop.db ";
    QTest::newRow("access template")
        << TfrmODBCList::AccessPrefix + "/srv/a.mdb" + TfrmODBCList::AccessSuffix << false << ""
        << TfrmODBCList::AccessPrefix + "/srv/a.mdb" + TfrmODBCList::AccessSuffix;
    QTest::newRow("sqlite, file changed") << sqlite + ";Cache=Shared" << true << "/srv/new.db"
                                          << "Provider=SQLite;Data Source=/srv/new.db;";
}

void TestConnEditForm::builderKeepsWhatItCannotShow()
{
    QFETCH(QString, initial);
    QFETCH(bool, noted);
    QFETCH(QString, newFile);
    QFETCH(QString, result);
    TConnBuilder builder;
    bool shownNote = false;
    auto acting = WhenShown::act<TConnBuilder>([&](TConnBuilder *w) {
        shownNote = control<QLabel>(w, "lblKept")->isVisibleTo(w);
        if (!newFile.isEmpty()) {
            auto *file = control<QLineEdit>(w, "eFile");
            file->clear();
            QTest::keyClicks(file, newFile);
        }
        w->accept();
    });
    QCOMPARE(builder.BuildConnectionString(initial), result);
    QVERIFY(acting->fired);
    QCOMPARE(shownNote, noted);
}

// A password that came with the string belongs to its server and user: changing either
// empties it, so that it never reaches another; one the user types stays.
void TestConnEditForm::builderPasswordBelongsToServer_data()
{
    QTest::addColumn<QString>("initial");
    QTest::addColumn<QStringList>("typing"); // box name, text: each box typed anew, in order
    QTest::addColumn<QString>("result");
    const QString pg = "Provider=PostgreSQL;Host=db1;User ID=me;Password=s3cret";
    QTest::newRow("untouched") << pg << QStringList() << pg;
    QTest::newRow("host") << pg << QStringList{"eHost", "db2"}
                          << "Provider=PostgreSQL;Host=db2;Database=;User ID=me;Password=;";
    QTest::newRow("user") << pg << QStringList{"eUser", "you"}
                          << "Provider=PostgreSQL;Host=db1;Database=;User ID=you;Password=;";
    QTest::newRow("port") << pg << QStringList{"ePort", "5433"}
                          << "Provider=PostgreSQL;Host=db1;Port=5433;Database=;User ID=me;"
                             "Password=;";
    QTest::newRow("database only")
        << pg << QStringList{"eDatabase", "shop"}
        << "Provider=PostgreSQL;Host=db1;Database=shop;User ID=me;Password=s3cret;";
    QTest::newRow("host, then a password typed")
        << pg << QStringList{"eHost", "db2", "ePassword", "n3w"}
        << "Provider=PostgreSQL;Host=db2;Database=;User ID=me;Password=n3w;";
    QTest::newRow("odbc server") << "Driver={SQLite3};Server=a;UID=me;PWD={se;cret}"
                                 << QStringList{"eHost", "b"}
                                 << "Driver={SQLite3};Server=b;Database=;UID=me;";
}

void TestConnEditForm::builderPasswordBelongsToServer()
{
    QFETCH(QString, initial);
    QFETCH(QStringList, typing);
    QFETCH(QString, result);
    TConnBuilder builder;
    auto acting = WhenShown::act<TConnBuilder>([&](TConnBuilder *w) {
        for (int i = 0; i + 1 < typing.size(); i += 2) {
            auto *box = control<QLineEdit>(w, qPrintable(typing[i]));
            box->selectAll();
            QTest::keyClicks(box, typing[i + 1]);
        }
        w->accept();
    });
    QCOMPARE(builder.BuildConnectionString(initial), result);
    QVERIFY(acting->fired);
}

QTEST_MAIN(TestConnEditForm)
#include "tst_conneditform.moc"
