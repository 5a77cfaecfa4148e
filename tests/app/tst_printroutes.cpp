// The same template and records give the same paper by every route: the command line's PDF,
// the merge dialog's Print to a PDF printer, and Edit/Preview then Export in the editor. The
// words of the three files are compared where pdftotext finds them on the paper.

#include "AnsweringPrompts.h"
#include "AppValues.h"
#include "DialogFixtures.h"
#include "MergeFixture.h"
#include "PdfWords.h"
#include "TdmDataSrc.h"
#include "TfrmEditor.h"
#include "TfrmPrint.h"

#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

class TestPrintRoutes : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void sameWordsAtTheSamePlaces_data();
    void sameWordsAtTheSamePlaces();

private:
    QTemporaryDir m_dir;
};

void TestPrintRoutes::initTestCase()
{
    SettingsFileName = m_dir.filePath(QStringLiteral("vantero.ini"));
    FirstActivation = false;
}

void TestPrintRoutes::sameWordsAtTheSamePlaces_data()
{
    QTest::addColumn<QString>("templ");
    QTest::addColumn<int>("pages");
    // 200 people on sheets of 30.
    QTest::newRow("address labels") << "address-labels" << 7;
    // 18 people of the stored state, a letter each: the letter's page break before it.
    QTest::newRow("letters") << "letter" << 18;
}

void TestPrintRoutes::sameWordsAtTheSamePlaces()
{
    QFETCH(QString, templ);
    QFETCH(int, pages);
    const QString source = QStringLiteral(VANTERO_EXAMPLES "/") + templ + QStringLiteral(".vnt");
    const QString byCommand = m_dir.filePath(templ + QStringLiteral("-command.pdf"));
    const QString byDialog = m_dir.filePath(templ + QStringLiteral("-dialog.pdf"));
    const QString byEditor = m_dir.filePath(templ + QStringLiteral("-editor.pdf"));

    QProcess command;
    command.start(QStringLiteral(VANTERO_EXECUTABLE),
                  {QStringLiteral("merge"), source, QStringLiteral("-o"), byCommand});
    QVERIFY(command.waitForFinished(60000));
    QVERIFY2(command.exitCode() == 0, command.readAllStandardError().constData());

    TAnsweringPrompts prompts;
    TfrmEditor editor;
    QVERIFY(editor.openFile(source));
    fixture::TAnsweringParameters::Shared parameters;
    editor.dataModule().setParameterPromptFactory(
        fixture::TAnsweringParameters::factory(parameters));

    // The merge dialog's Print, on a printer that writes a PDF file.
    parameters.answers = {QStringLiteral("OR")};
    auto print = dialogs::WhenShown::act<TfrmPrint>([&](TfrmPrint *dialog) {
        dialog->printer().setOutputFormat(QPrinter::PdfFormat);
        dialog->printer().setOutputFileName(byDialog);
        dialog->findChild<QPushButton *>(QStringLiteral("btnPrint"))->click();
        dialog->findChild<QPushButton *>(QStringLiteral("btnClose"))->click();
    });
    editor.ToolButton65Click();
    QVERIFY(print->fired);

    // Edit/Preview, then File > Export of what the editor holds.
    parameters.answers = {QStringLiteral("OR")};
    auto edit = dialogs::WhenShown::act<TfrmPrint>([](TfrmPrint *dialog) {
        dialog->findChild<QPushButton *>(QStringLiteral("btnEdit"))->click();
    });
    editor.ToolButton65Click();
    QVERIFY(edit->fired);
    prompts.fileAnswers = {byEditor};
    QVERIFY(editor.rvActionExport1Execute());
    QVERIFY2(prompts.messages.isEmpty(), qPrintable(prompts.messages.value(0).text));

    const QStringList expected = fixture::wordPlaces(fixture::pdfWords(byCommand));
    QCOMPARE(fixture::pdfPages(byCommand), pages);
    QVERIFY(expected.size() > pages * 10);
    QCOMPARE(fixture::pdfPages(byDialog), pages);
    QCOMPARE(fixture::wordPlaces(fixture::pdfWords(byDialog)), expected);
    QCOMPARE(fixture::pdfPages(byEditor), pages);
    QCOMPARE(fixture::wordPlaces(fixture::pdfWords(byEditor)), expected);
}

QTEST_MAIN(TestPrintRoutes)
#include "tst_printroutes.moc"
