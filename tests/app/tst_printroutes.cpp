// The same template and records give the same paper by every route: the command line's PDF,
// the merge dialog's Print to a PDF printer, and Edit/Preview then Export in the editor. The
// words of the three files are compared where pdftotext finds them on the paper.
// A roll label template prints a page of the label's own size per record by every route.

#include "AnsweringPrompts.h"
#include "AppValues.h"
#include "DialogFixtures.h"
#include "DocumentFile.h"
#include "FieldTag.h"
#include "MergeFixture.h"
#include "PdfWords.h"
#include "TdmDataSrc.h"
#include "TemplateKeys.h"
#include "TfrmEditor.h"
#include "TfrmPrint.h"

#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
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

    // Brother DK-11201: 29 x 90 mm labels on a roll, a page each, the text along the label.
    const QString people = m_dir.filePath(QStringLiteral("people.db"));
    QVERIFY(fixture::peopleDatabase(people, 4));
    TDocument roll = fixture::labelTemplate(people, 1, 1);
    roll.body.items[0] = fixture::labelGrid(1, 1, TLabelGridList::Millimetres, 90000, 29000);
    TPageSettings page;
    page.paperCode = DmPaperUser;
    page.customPaperMM = QSizeF(29, 90);
    page.landscape = true;
    page.topMarginMM = page.leftMarginMM = page.bottomMarginMM = page.rightMarginMM = 0;
    storePageKeys(roll.properties, page);
    saveDocumentFile(roll, m_dir.filePath(QStringLiteral("roll-labels.vnt")));

    // Each person as many labels as their number says, each label numbered from 950.
    TDocument numbered = fixture::labelTemplate(
        people, 2, 2, QStringLiteral("SELECT Name, seq AS qty FROM people ORDER BY seq"));
    numbered.properties.set(QStringLiteral("CopiesColumn"), QStringLiteral("qty"));
    TCounterDef counter;
    counter.start = 950;
    counter.width = 6;
    TFieldTag tag;
    tag.build(tkCounter, 1, counter.write(), raNone);
    for (auto &row : numbered.body.items[0].table->rows) {
        for (auto &cell : row) {
            auto &items = cell->content.items;
            items.front().sameAsPrev = true;
            items.insert(items.begin(), fixture::text(QStringLiteral(" "), 0));
            items.insert(items.begin(),
                         fixture::text(counter.text(0), 0, false, false, tag.text()));
            items[1].sameAsPrev = true;
        }
    }
    saveDocumentFile(numbered, m_dir.filePath(QStringLiteral("numbered-labels.vnt")));
}

void TestPrintRoutes::sameWordsAtTheSamePlaces_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QSizeF>("paperMM");
    QTest::addColumn<QString>("lastWord"); // what the last label says first, where it matters
    const QString examples = QStringLiteral(VANTERO_EXAMPLES "/");
    // 200 people on sheets of 30.
    QTest::newRow("address labels") << examples + "address-labels.vnt" << 7 << QSizeF(215.9, 279.4)
                                     << QString();
    // 18 people of the stored state, a letter each: the letter's page break before it.
    QTest::newRow("letters") << examples + "letter.vnt" << 18 << QSizeF(215.9, 279.4) << QString();
    // 4 people, a roll label each.
    QTest::newRow("roll labels") << m_dir.filePath("roll-labels.vnt") << 4 << QSizeF(90, 29)
                                 << QString();
    // 4 people as 1 + 2 + 3 + 4 numbered labels on sheets of 4.
    QTest::newRow("numbered copies") << m_dir.filePath("numbered-labels.vnt") << 3
                                     << QSizeF(210, 297) << "000959";
}

void TestPrintRoutes::sameWordsAtTheSamePlaces()
{
    QFETCH(QString, source);
    QFETCH(int, pages);
    QFETCH(QSizeF, paperMM);
    QFETCH(QString, lastWord);
    const QString templ = QFileInfo(source).completeBaseName();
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
    QVERIFY(expected.size() >= pages); // something on every page
    if (!lastWord.isEmpty()) {
        const QList<fixture::Word> words = fixture::pdfWords(byCommand);
        QCOMPARE(words.value(words.size() - 2).text, lastWord);
    }
    QCOMPARE(fixture::pdfPages(byDialog), pages);
    QCOMPARE(fixture::wordPlaces(fixture::pdfWords(byDialog)), expected);
    QCOMPARE(fixture::pdfPages(byEditor), pages);
    QCOMPARE(fixture::wordPlaces(fixture::pdfWords(byEditor)), expected);

    // The paper itself, as pdfinfo reads it from each file ("255.118 x 82.2047 pts").
    for (const QString &file : {byCommand, byDialog, byEditor}) {
        const QString size = fixture::pdfInfo(file, QStringLiteral("Page size"));
        const auto m = QRegularExpression(QStringLiteral("^([\\d.]+) x ([\\d.]+) pts")).match(size);
        QVERIFY2(m.hasMatch(), qPrintable(file + QStringLiteral(": ") + size));
        QVERIFY2(qAbs(fixture::ptToMM(m.captured(1).toDouble()) - paperMM.width()) < 0.1 &&
                     qAbs(fixture::ptToMM(m.captured(2).toDouble()) - paperMM.height()) < 0.1,
                 qPrintable(file + QStringLiteral(": ") + size));
    }
}

QTEST_MAIN(TestPrintRoutes)
#include "tst_printroutes.moc"
