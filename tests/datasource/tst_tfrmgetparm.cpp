/*
 * Drives the query parameter prompt and the password prompt with real key and mouse events while
 * the code under test waits in a modal dialog. Each test arms a timer lambda before the blocking
 * call. The lambda polls for the active modal widget, acts on it, and lets the call return, and
 * the result is checked afterwards.
 */
#include "PasswordDialog.h"
#include "TdmDataSrc.h"
#include "TfrmGetParm.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// The parameter dialog driven as a user drives it: type over the selected previous answer
// and press Enter, or click Cancel.
class TestTfrmGetParm : public QObject
{
    Q_OBJECT
private slots:
    void typeAndEnterThenCancel();
    void passwordHiddenAndReturned();
};

void TestTfrmGetParm::typeAndEnterThenCancel()
{
    TdmDataSrc dm;
    dm.SetDefinition(QStringLiteral("T"),
                     QStringLiteral("SELECT * FROM T WHERE a=:City AND b=:Zip"),
                     QStringLiteral("Rome;00100"));
    // OpenQuery asks through the real TfrmGetParm for each parameter. The definition's third
    // argument holds the previous answers separated by semicolons, and these are offered back in
    // order.
    dm.setParameterPromptFactory(TfrmGetParm::factory(nullptr));

    QStringList labels, shownValues;
    int step = 0;
    // Re-arms itself every 10 ms until a visible TfrmGetParm is the modal widget, since the dialog
    // appears only inside OpenQuery's event loop. It is a std::function so the lambda can schedule
    // itself through the reference it captures.
    std::function<void()> act = [&]() {
        auto *dialog = qobject_cast<TfrmGetParm *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) {
            QTimer::singleShot(10, act);
            return;
        }
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Inform value of"));
        auto *edit = dialog->findChild<QLineEdit *>("eParm");
        labels << dialog->findChild<QLabel *>("lParmName")->text();
        shownValues << edit->text();
        // First prompt (City): "Rome" is fully selected, so typing replaces it and Enter accepts.
        // The timer is armed again for the second prompt (Zip), which is cancelled.
        if (step++ == 0) {
            QVERIFY(edit->hasSelectedText() && edit->selectedText() == edit->text());
            QTest::keyClicks(edit, QStringLiteral("Milan")); // replaces the selection
            QTest::keyClick(edit, Qt::Key_Return);
            QTimer::singleShot(10, act);
        } else {
            QTest::mouseClick(dialog->findChild<QPushButton *>("btnCancel"), Qt::LeftButton);
        }
    };
    QTimer::singleShot(10, act);
    // Cancelling the second prompt makes OpenQuery fail, and ParamValues keeps only the answer
    // given before the cancel.
    QVERIFY(!dm.OpenQuery(true));
    QCOMPARE(labels, QStringList({"City (1 of 2)", "Zip (2 of 2)"}));
    QCOMPARE(shownValues, QStringList({"Rome", "00100"}));
    QCOMPARE(dm.ParamValues, QStringLiteral("Milan"));
}

void TestTfrmGetParm::passwordHiddenAndReturned()
{
    const TPasswordPrompt prompt = passwordDialog(nullptr);
    QLineEdit::EchoMode echo = QLineEdit::Normal;
    QString label;
    std::function<void()> act = [&]() {
        auto *dialog = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) {
            QTimer::singleShot(10, act);
            return;
        }
        auto *edit = dialog->findChild<QLineEdit *>();
        echo = edit->echoMode();
        label = dialog->labelText();
        QTest::keyClicks(edit, QStringLiteral("s3cret"));
        QTest::keyClick(edit, Qt::Key_Return);
    };
    QTimer::singleShot(10, act);
    QString password;
    // The connection text should appear in the label, the typed text comes back through the out
    // parameter, and the edit's echo mode hides it.
    QVERIFY(prompt(QStringLiteral("Provider=PostgreSQL;Host=db;Password=;"), password));
    QCOMPARE(password, QStringLiteral("s3cret"));
    QCOMPARE(echo, QLineEdit::Password);
    QVERIFY(label.contains(QLatin1String("Host=db")));
}

QTEST_MAIN(TestTfrmGetParm)
#include "tst_tfrmgetparm.moc"
