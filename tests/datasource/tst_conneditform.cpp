#include "AnsweringPrompts.h"
#include "DialogFixtures.h"
#include "TConnEditForm.h"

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

QTEST_MAIN(TestConnEditForm)
#include "tst_conneditform.moc"
