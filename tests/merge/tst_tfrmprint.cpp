/*
 * Drives the merge dialog through its widgets against a SQLite people table of 65 rows, printing
 * to PDFs in a temporary directory and reading names, page counts and word positions back. init
 * gives every test a fresh data source, answering prompts and shared parameter record. prepared
 * opens the query and shows a dialog on the template, and printTo aims the printer at a named PDF
 * and clicks Print. Answers are queued before a click and every question is recorded, so tests can
 * count how often the dialog asked. Timers set before a click fire only when the merge lets events
 * through.
 */
#include "AnsweringPrompts.h"
#include "DocumentFile.h"
#include "GridPreview.h"
#include "MergeFixture.h"
#include "PdfWords.h"
#include "TdmDataSrc.h"
#include "TfrmPrint.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSqlError>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

// Needed so templates can be columns of QTest data tables.
Q_DECLARE_METATYPE(TDocument)

// The merge dialog driven as the user drives it, on records of a real SQLite file, printing
// to PDF files.
class TestTfrmPrint : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void pagePreview_data();
    void pagePreview();
    void startLabel_data();
    void startLabel();
    void askAgainNeedsStoredParameters_data();
    void askAgainNeedsStoredParameters();
    void mergeReusedUntilSettingsChange();
    void cancelThenPrintAgain();
    void reopenFailureKeepsResult();
    void emptySourcePrintsNothing();
    void printerSetupChoicesPrint();
    void editPreviewJoinsCopies();
    void copiesFromColumn_data();
    void copiesFromColumn();
    void problemsListedAfterPrint();
    void sameRecordHint_data();
    void sameRecordHint();

private:
    // Opens the people query as the editor's merge command leaves it and prepares a shown
    // dialog on the template.
    std::unique_ptr<TfrmPrint> prepared(const TDocument &templ, const QString &sql,
                                        const QString &params = QString(),
                                        const QString &database = QString());
    // Every PDF lives in the temporary directory under a name the test chooses.
    QString pdfPath(const QString &name) const
    {
        return m_dir.filePath(name + QStringLiteral(".pdf"));
    }
    void printTo(TfrmPrint &dialog, const QString &name);

    // Lives as long as the test object, so the database made in initTestCase stays for every test.
    QTemporaryDir m_dir;
    QString m_database;
    // Rebuilt in init and released in cleanup, so no state of the data source carries across
    // tests.
    std::unique_ptr<TdmDataSrc> m_dm;
    std::unique_ptr<TAnsweringPrompts> m_prompts;
    // The parameter prompt factory shares this record: tests queue answers in it and read back the
    // questions asked.
    fixture::TAnsweringParameters::Shared m_parameters;
};

namespace {

const QString AllPeople = QStringLiteral("SELECT Name FROM people ORDER BY seq");
// Its :Max parameter takes the stored value given as params to prepared; for example, 6 selects
// six people.
const QString UpToMax = QStringLiteral("SELECT Name FROM people WHERE seq <= :Max ORDER BY seq");

// Finds a widget by object name. Tests dereference the result unchecked, so the name must exist.
template<typename T> T *child(QWidget &dialog, const char *name)
{
    return dialog.findChild<T *>(QLatin1String(name));
}

// Reads the miniature's pixmap, not the screen, at a point in pixmap coordinates.
QColor pixel(TfrmPrint &dialog, QPoint at)
{
    return child<QLabel>(dialog, "Image1")->pixmap().toImage().pixelColor(at);
}

// The centre of a label of the miniature, from the grid in screen pixels.
QPoint centreOf(const TGridSpec &grid, int row, int column)
{
    int scale = 0;
    // Recomputes the layout the miniature draws, for a 256 by 252 drawing area, with 1-based rows
    // and columns. Example: column 2 gives left + labelWidth + hGap + labelWidth / 2.
    const TGridPlacement p = GridGeometry(grid, QSize(256, 252), scale, QPoint());
    return QPoint(p.left + (column - 1) * (p.labelWidth + p.hGap) + p.labelWidth / 2,
                  p.top + (row - 1) * (p.labelHeight + p.vGap) + p.labelHeight / 2);
}

// A 2 by 7 sheet of 4 by 1.5 inch labels 0.19 inch apart across.
TGridSpec twoBySeven()
{
    TGridSpec g;
    // Must agree with twoBySevenTemplate's grid, or the points from centreOf miss the drawn
    // labels. vGap is not set.
    g.rows = 7;
    g.columns = 2;
    g.labelWidth = inchesToPixels(4);
    g.labelHeight = inchesToPixels(1.5);
    g.hGap = inchesToPixels(0.19);
    return g;
}

// The names printed in a PDF, page by page in reading order.
QStringList printedNames(const QString &path)
{
    QList<fixture::Word> words = fixture::pdfWords(path);
    // Sorts by page, then top edge, then left edge. The stable sort keeps the PDF's order for
    // words that tie.
    std::stable_sort(words.begin(), words.end(), [](const auto &a, const auto &b) {
        return std::tie(a.page, a.yMin, a.xMin) < std::tie(b.page, b.yMin, b.xMin);
    });
    QStringList names;
    for (const fixture::Word &w : std::as_const(words))
        names << w.text;
    return names;
}

const fixture::Word *wordOf(const QList<fixture::Word> &words, const QString &text)
{
    // Returns the first word with that text, or null; callers expect the word to be there.
    for (const fixture::Word &w : words) {
        if (w.text == text)
            return &w;
    }
    return nullptr;
}

// The people sheet of 3 by 2 labels whose Name fields read no record: or, without fields, a
// sheet of labels that only say "Fragile".
TDocument sheetReadingNothing(const QString &database, bool fields = true)
{
    TDocument d = fixture::labelTemplate(database, 3, 2);
    // Only the first item of each of the six cells changes. It becomes either a Name field with
    // raNone, so no field reads the next record, or plain Fragile text with no tag, so the label
    // holds no field.
    for (auto &row : d.body.items[0].table->rows) {
        for (auto &cell : row) {
            TItem &item = cell->content.items.front();
            if (fields) {
                item.tag = fixture::fieldTag(QStringLiteral("Name"), 1, fmString,
                                             QStringLiteral(";;"), 1, raNone);
            } else {
                item.tag.clear();
                item.text = QStringLiteral("Fragile");
            }
        }
    }
    return d;
}

TDocument twoBySevenTemplate(const QString &database)
{
    TDocument d = fixture::labelTemplate(database, 7, 2);
    // Swaps the fixture's grid for a 7 by 2 one that must match twoBySeven.
    d.body.items[0] = fixture::labelGrid(7, 2, 0, 4000, 1500, 190);
    return d;
}

} // namespace

void TestTfrmPrint::initTestCase()
{
    m_database = m_dir.filePath(QStringLiteral("people.db"));
    // 65 rows make sixteen full 2 by 2 sheets and one more record, which editPreviewJoinsCopies
    // relies on.
    QVERIFY(fixture::peopleDatabase(m_database, 65));
}

void TestTfrmPrint::init()
{
    m_prompts = std::make_unique<TAnsweringPrompts>();
    m_dm = std::make_unique<TdmDataSrc>();
    // No password vault is set. Parameter questions go to the answering factory over m_parameters,
    // which is cleared first so answers and questions never carry over from an earlier test.
    m_dm->setPasswordVault(nullptr);
    m_parameters = {};
    m_dm->setParameterPromptFactory(fixture::TAnsweringParameters::factory(m_parameters));
}

void TestTfrmPrint::cleanup()
{
    // The data source goes before the prompts, the reverse of the order init made them in.
    m_dm.reset();
    m_prompts.reset();
}

std::unique_ptr<TfrmPrint> TestTfrmPrint::prepared(const TDocument &templ, const QString &sql,
                                                   const QString &params, const QString &database)
{
    // A given database replaces the shared people file, as reopenFailureKeepsResult needs.
    m_dm->SetConnection(QStringLiteral("Provider=SQLite;Data Source=") +
                        (database.isEmpty() ? m_database : database));
    m_dm->SetDefinition(QStringLiteral("people"), sql, params);
    // The query is opened before the dialog exists, as the editor's merge command leaves it. Any
    // failure returns null, so QVERIFY(dialog) stops the test.
    if (!m_dm->OpenQuery(false))
        return nullptr;
    auto dialog = std::make_unique<TfrmPrint>(*m_dm, TPageSettings{});
    // The template goes in as serialised bytes. The name passed to Prepare becomes the PDF title,
    // which mergeReusedUntilSettingsChange checks.
    dialog->TemplateStream = documentToBytes(templ);
    if (!dialog->Prepare(QStringLiteral("sheet.vnt")))
        return nullptr;
    dialog->show();
    // Mouse moves and pixmap reads need the window on screen.
    if (!QTest::qWaitForWindowExposed(dialog.get()))
        return nullptr;
    return dialog;
}

void TestTfrmPrint::printTo(TfrmPrint &dialog, const QString &name)
{
    // An old file would let the existence checks pass after a print that wrote nothing.
    QFile::remove(pdfPath(name));
    dialog.printer().setOutputFormat(QPrinter::PdfFormat);
    dialog.printer().setOutputFileName(pdfPath(name));
    // A click with nothing else in between: events run only where the merge lets them.
    child<QPushButton>(dialog, "btnPrint")->click();
}

void TestTfrmPrint::pagePreview_data()
{
    QTest::addColumn<TDocument>("templ");

    // Each case gives a sheet whose grid cannot be drawn as labels. pagePreview expects one page
    // cell that reports and chooses (1,1) wherever it is clicked.
    TDocument ordinaryFirst = fixture::labelTemplate(m_database, 3, 2);
    TTable plain;
    TCell cell;
    cell.content.items.push_back(fixture::text(QStringLiteral("not a label"), 0));
    plain.rows = {{cell, cell}};
    ordinaryFirst.body.items.insert(ordinaryFirst.body.items.begin(), TItem::tableItem(plain));
    QTest::newRow("an ordinary table before the label grid") << ordinaryFirst;

    TDocument letter = fixture::labelTemplate(m_database, 1, 1);
    letter.body.items = {fixture::text(QStringLiteral("Dear reader"), 0)};
    QTest::newRow("no table at all") << letter;

    TDocument unreadable = fixture::labelTemplate(m_database, 3, 2);
    TFieldTag seven;
    seven.build(tkLabelGrid, 1, QStringLiteral("1;3;2;0;0;0;25400"), raNone);
    unreadable.body.items[0].tag = seven.text();
    QTest::newRow("a layout list of seven items") << unreadable;
}

void TestTfrmPrint::pagePreview()
{
    QFETCH(TDocument, templ);
    auto dialog = prepared(templ, AllPeople);
    QVERIFY(dialog);
    QLabel *image = child<QLabel>(*dialog, "Image1");
    QLabel *current = child<QLabel>(*dialog, "lCurLabel");

    // One tall cell, the page, filled as the start label.
    const QColor start = QGuiApplication::palette().color(QPalette::ToolTipBase);
    const QImage shown = image->pixmap().toImage();
    int width = 0, height = 0;
    for (int x = 0; x < shown.width(); ++x)
        width += shown.pixelColor(x, shown.height() / 2) == start;
    for (int y = 0; y < shown.height(); ++y)
        height += shown.pixelColor(shown.width() / 2, y) == start;
    QVERIFY2(width > 50 && height > width,
             qPrintable(QStringLiteral("%1 by %2").arg(width).arg(height)));

    // A corner, the far corner and the centre all fall in the one page cell.
    for (const QPoint at : {QPoint(1, 1), QPoint(250, 240), QPoint(128, 126)}) {
        QTest::mouseMove(image, at);
        QTRY_VERIFY(current->isVisible());
        QCOMPARE(current->text(), QStringLiteral("(1,1)"));
        QTest::mouseClick(image, Qt::LeftButton, {}, at);
        QCOMPARE(dialog->startLabel(), QPoint(1, 1));
    }
}

void TestTfrmPrint::startLabel_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QPoint>("label"); // x the column, y the row

    QTest::newRow("the last label of the third row") << "centre" << QPoint(2, 3);
    QTest::newRow("left of the grid in the second row") << "left" << QPoint(1, 2);
    QTest::newRow("below the grid") << "below" << QPoint(1, 7);
}

void TestTfrmPrint::startLabel()
{
    QFETCH(QString, where);
    QFETCH(QPoint, label);
    auto dialog = prepared(twoBySevenTemplate(m_database), AllPeople);
    QVERIFY(dialog);
    QLabel *image = child<QLabel>(*dialog, "Image1");
    QLabel *over = child<QLabel>(*dialog, "Label2");
    QLabel *current = child<QLabel>(*dialog, "lCurLabel");
    QVERIFY(!over->isVisible() && !current->isVisible());

    const TGridSpec grid = twoBySeven();
    QPoint at = centreOf(grid, label.y(), label.x());
    // left and below start from the centre of the expected label and move outside the grid, yet
    // the nearest label is still picked: column 1 of row 2 at x = 1, and row 7 at y = 251.
    if (where == QLatin1String("left"))
        at.setX(1);
    else if (where == QLatin1String("below"))
        at.setY(251);
    QTest::mouseMove(image, at);
    QTRY_VERIFY(current->isVisible());
    QVERIFY(over->isVisible());
    // The hover text is (row,column), the reverse of QPoint's x and y.
    QCOMPARE(current->text(), QStringLiteral("(%1,%2)").arg(label.y()).arg(label.x()));

    QTest::mouseClick(image, Qt::LeftButton, {}, at);
    QCOMPARE(dialog->startLabel(), label);
    // Labels are numbered row by row from 1. Example: column 2 of row 3 gives (3 - 1) * 2 + 2 = 6,
    // so labels 1 to 5 are gray, 6 has the start colour and 7 to 14 are white.
    const int startIndex = (label.y() - 1) * 2 + label.x();
    const QColor start = QGuiApplication::palette().color(QPalette::ToolTipBase);
    for (int r = 1; r <= 7; ++r) {
        for (int c = 1; c <= 2; ++c) {
            const int index = (r - 1) * 2 + c;
            const QColor expected = index < startIndex    ? QColor(Qt::gray)
                                    : index == startIndex ? start
                                                          : QColor(Qt::white);
            QCOMPARE(pixel(*dialog, centreOf(grid, r, c)), expected);
        }
    }

    // Over the panel the labels go again.
    QTest::mouseMove(child<QWidget>(*dialog, "Panel1"), QPoint(4, 190));
    QTRY_VERIFY(!current->isVisible());
    QVERIFY(!over->isVisible());
}

void TestTfrmPrint::askAgainNeedsStoredParameters_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("params");
    QTest::addColumn<bool>("enabled");
    // Ask-again is enabled only when the query has stored parameter values. Before any merge,
    // Print is enabled and Cancel is not.
    QTest::newRow("stored values") << UpToMax << "6" << true;
    QTest::newRow("no stored values") << AllPeople << "" << false;
}

void TestTfrmPrint::askAgainNeedsStoredParameters()
{
    QFETCH(QString, sql);
    QFETCH(QString, params);
    QFETCH(bool, enabled);
    auto dialog = prepared(fixture::labelTemplate(m_database, 2, 2), sql, params);
    QVERIFY(dialog);
    QCheckBox *box = child<QCheckBox>(*dialog, "cbParmsAskAgain");
    QCOMPARE(box->isEnabled(), enabled);
    QVERIFY(!box->isChecked());
    QVERIFY(child<QPushButton>(*dialog, "btnPrint")->isEnabled());
    QVERIFY(!child<QPushButton>(*dialog, "btnCancel")->isEnabled());
}

void TestTfrmPrint::mergeReusedUntilSettingsChange()
{
    // Six records on 2 by 2 sheets make two pages; the record count reads 0 until a merge runs.
    auto dialog = prepared(fixture::labelTemplate(m_database, 2, 2), UpToMax, QStringLiteral("6"));
    QVERIFY(dialog);
    QLabel *records = child<QLabel>(*dialog, "lRecords");
    QCOMPARE(records->text(), QStringLiteral("0"));

    // The first merge uses the query the editor opened: no question.
    printTo(*dialog, QStringLiteral("first"));
    QCOMPARE(printedNames(pdfPath(QStringLiteral("first"))), fixture::people(1, 6));
    QCOMPARE(fixture::pdfPageCount(pdfPath(QStringLiteral("first"))), 2);
    QCOMPARE(fixture::pdfInfo(pdfPath(QStringLiteral("first")), QStringLiteral("Title")),
             QStringLiteral("sheet.vnt")); // the job's title
    QCOMPARE(records->text(), QStringLiteral("6"));
    QVERIFY(m_parameters.questions.isEmpty());

    // Same settings: the result is printed again as it is.
    m_parameters.answers = {QStringLiteral("3")};
    printTo(*dialog, QStringLiteral("again"));
    QCOMPARE(fixture::pdfPageCount(pdfPath(QStringLiteral("again"))), 2);
    QVERIFY(m_parameters.questions.isEmpty());
    QCOMPARE(printedNames(pdfPath(QStringLiteral("again"))), fixture::people(1, 6));

    // Another start label: the source is reopened, asking, and merged again.
    const TGridSpec grid = [] {
        TGridSpec g;
        g.rows = 2;
        g.columns = 2;
        g.labelWidth = mmToPixels(63.5);
        g.labelHeight = mmToPixels(25.4);
        return g;
    }();
    QTest::mouseClick(child<QLabel>(*dialog, "Image1"), Qt::LeftButton, {}, centreOf(grid, 1, 2));
    QCOMPARE(dialog->startLabel(), QPoint(2, 1));
    printTo(*dialog, QStringLiteral("moved"));
    // The reopened query asks once and takes the queued 3, so P1 to P3 fill labels 2 to 4 of one
    // page.
    QCOMPARE(m_parameters.questions.size(), 1);
    QCOMPARE(printedNames(pdfPath(QStringLiteral("moved"))), fixture::people(1, 3));
    {
        // The first label stays empty: P1 is the second of the first row.
        const QList<fixture::Word> words = fixture::pdfWords(pdfPath(QStringLiteral("moved")));
        // P1, at the top right, lies more than 100 PDF units right of P2 and above it; P2 is first
        // in row 2.
        QVERIFY(wordOf(words, "P1")->xMin > wordOf(words, "P2")->xMin + 100);
        QVERIFY(wordOf(words, "P1")->yMin < wordOf(words, "P2")->yMin);
    }
    QCOMPARE(fixture::pdfPageCount(pdfPath(QStringLiteral("moved"))), 1);

    // Another repeat count merges again too.
    m_parameters.answers = {QStringLiteral("3")};
    // Two loops of three records print the names twice, ask one more question and show 6 as the
    // record count.
    child<QSpinBox>(*dialog, "elLoops")->setValue(2);
    printTo(*dialog, QStringLiteral("repeated"));
    QCOMPARE(m_parameters.questions.size(), 2);
    QCOMPARE(printedNames(pdfPath(QStringLiteral("repeated"))),
             fixture::people(1, 3) + fixture::people(1, 3));
    QCOMPARE(records->text(), QStringLiteral("6"));

    // Asking again merges again with the same settings; a cancelled question keeps the result.
    child<QCheckBox>(*dialog, "cbParmsAskAgain")->setChecked(true);
    // No answer is queued for this third question, and the two-loop result prints again on two
    // pages.
    printTo(*dialog, QStringLiteral("cancelled"));
    QCOMPARE(m_parameters.questions.size(), 3);
    QCOMPARE(printedNames(pdfPath(QStringLiteral("cancelled"))),
             fixture::people(1, 3) + fixture::people(1, 3));
    QCOMPARE(fixture::pdfPageCount(pdfPath(QStringLiteral("cancelled"))), 2);
    QVERIFY(m_prompts->messages.isEmpty());
}

void TestTfrmPrint::cancelThenPrintAgain()
{
    auto dialog = prepared(fixture::labelTemplate(m_database, 2, 2), AllPeople);
    QVERIFY(dialog);
    QPushButton *cancel = child<QPushButton>(*dialog, "btnCancel");
    QList<bool> cancelEnabled;
    // Runs when the merge lets events through after its first copy.
    QTimer::singleShot(0, cancel, [&] {
        cancelEnabled << cancel->isEnabled()
                      << child<QPushButton>(*dialog, "btnPrint")->isEnabled();
        QTest::mouseClick(cancel, Qt::LeftButton);
    });
    printTo(*dialog, QStringLiteral("cancelled"));
    QCOMPARE(cancelEnabled, (QList<bool>{true, false}));
    QVERIFY(!cancel->isEnabled());
    // Only the first sheet, P1 to P4, was merged before the cancel took hold.
    QCOMPARE(printedNames(pdfPath(QStringLiteral("cancelled"))), fixture::people(1, 4));
    QCOMPARE(fixture::pdfPageCount(pdfPath(QStringLiteral("cancelled"))), 1);

    // Print again prints the same copy without asking.
    printTo(*dialog, QStringLiteral("again"));
    QCOMPARE(printedNames(pdfPath(QStringLiteral("again"))), fixture::people(1, 4));
    QCOMPARE(fixture::pdfPageCount(pdfPath(QStringLiteral("again"))), 1);
    QVERIFY(m_parameters.questions.isEmpty());
}

void TestTfrmPrint::reopenFailureKeepsResult()
{
    // A six-row database of its own, so dropping its table leaves the shared people file whole.
    const QString database = m_dir.filePath(QStringLiteral("dropped.db"));
    QVERIFY(fixture::peopleDatabase(database, 6));
    auto dialog = prepared(fixture::labelTemplate(database, 2, 2), AllPeople, QString(), database);
    QVERIFY(dialog);
    printTo(*dialog, QStringLiteral("before"));
    QCOMPARE(fixture::pdfPageCount(pdfPath(QStringLiteral("before"))), 2);

    // The table goes away; another start label needs the source again.
    {
        // A second connection under its own name leaves the data source's connection alone. The
        // QSqlDatabase object leaves scope before removeDatabase, as Qt requires for removing a
        // connection without a still-in-use warning.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("dropper"));
        db.setDatabaseName(database);
        QVERIFY(db.open());
        QSqlQuery drop(db);
        QVERIFY2(drop.exec(QStringLiteral("DROP TABLE people")),
                 qPrintable(drop.lastError().text()));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("dropper"));
    // Any start label other than (1,1) changes the settings, so the next print must reopen the
    // dropped table.
    QTest::mouseClick(child<QLabel>(*dialog, "Image1"), Qt::LeftButton, {}, QPoint(250, 250));
    QVERIFY(dialog->startLabel() != QPoint(1, 1));
    printTo(*dialog, QStringLiteral("after"));
    // Exactly one error message reports the failed open.
    QCOMPARE(m_prompts->messages.size(), 1);
    QCOMPARE(m_prompts->messages.first().kind, TUserPrompts::Error);
    QCOMPARE(m_prompts->messages.first().text, QStringLiteral("Unable to open DataSource!"));
    // The copies are merged for each print, and the records are gone: nothing is printed.
    QVERIFY(!QFile::exists(pdfPath(QStringLiteral("after"))));
}

void TestTfrmPrint::emptySourcePrintsNothing()
{
    // The query matches no row.
    auto dialog = prepared(fixture::labelTemplate(m_database, 2, 2),
                           QStringLiteral("SELECT Name FROM people WHERE seq < 0"));
    QVERIFY(dialog);
    printTo(*dialog, QStringLiteral("empty"));
    // An empty source writes no file and shows no message.
    QVERIFY(!QFile::exists(pdfPath(QStringLiteral("empty"))));
    QVERIFY(m_prompts->messages.isEmpty());

    // Edit/Preview hands over an empty document, which still has its one line.
    child<QPushButton>(*dialog, "btnEdit")->click();
    const TDocument merged = documentFromBytes(dialog->TemplateStream, QStringLiteral("merged"));
    QCOMPARE(merged.body.count(), 1);
    QVERIFY(merged.body.items[0].isText() && merged.body.items[0].text.isEmpty());
}

void TestTfrmPrint::printerSetupChoicesPrint()
{
    // Three sheets of four labels.
    auto dialog = prepared(fixture::labelTemplate(m_database, 2, 2), UpToMax, QStringLiteral("12"));
    QVERIFY(dialog);
    // The copy count should reach the printer dialog's copies box, checked below as the third
    // number.
    child<QSpinBox>(*dialog, "elCopies")->setValue(2);
    // The printer dialog writes to a file of its own choosing; a fresh one is never overwritten.
    dialog->printer().setOutputFormat(QPrinter::PdfFormat);
    dialog->printer().setOutputFileName(m_dir.filePath(QStringLiteral("setup.pdf")));

    QList<int> shown;
    // The merge lets events through before the printer dialog is up: wait for it.
    std::function<void()> answer = [&] {
        auto *setup = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        if (!setup) {
            QTimer::singleShot(0, dialog.get(), answer);
            return;
        }
        auto *copies = setup->findChild<QSpinBox *>(QStringLiteral("copies"));
        auto *from = setup->findChild<QSpinBox *>(QStringLiteral("from"));
        auto *to = setup->findChild<QSpinBox *>(QStringLiteral("to"));
        auto *range = setup->findChild<QRadioButton *>(QStringLiteral("printRange"));
        // These are object names inside Qt's own print dialog. If any is missing, the dialog is
        // rejected so the comparison fails instead of the modal dialog waiting forever.
        if (!copies || !from || !to || !range) {
            setup->reject();
            return;
        }
        // Expects pages 1 to 3, one per sheet, and the 2 copies chosen earlier.
        shown << setup->minPage() << setup->maxPage() << copies->value();
        range->click();
        to->setValue(3);
        from->setValue(2);
        setup->accept();
    };
    QTimer::singleShot(0, dialog.get(), answer);
    child<QPushButton>(*dialog, "btnPrnSetup")->click();
    QCOMPARE(shown, (QList<int>{1, 3, 2}));

    // Pages 2 and 3, two copies each, not collated.
    printTo(*dialog, QStringLiteral("range"));
    // Pages 2 and 3, twice each, give four pages in the order 2, 2, 3, 3.
    QCOMPARE(fixture::pdfPageCount(pdfPath(QStringLiteral("range"))), 4);
    QProcess text;
    // pdftotext writes the text to stdout with a form feed, 0x0C, between pages; the test waits up
    // to 30 s.
    text.start(QStringLiteral("pdftotext"),
               {pdfPath(QStringLiteral("range")), QStringLiteral("-")});
    QVERIFY(text.waitForFinished(30000));
    const QStringList pages = QString::fromUtf8(text.readAllStandardOutput()).split(QChar(0x0C));
    QVERIFY(pages.size() >= 4);
    // P5 opens sheet 2, and P9 and P12 belong to sheet 3, so pages 0 and 1 are sheet 2 and pages 2
    // and 3 are sheet 3.
    QVERIFY(pages[0].contains(QLatin1String("P5")) && pages[1].contains(QLatin1String("P5")));
    QVERIFY(pages[2].contains(QLatin1String("P9")) && pages[3].contains(QLatin1String("P12")));
    QVERIFY(!pages[0].contains(QLatin1String("P4"))); // the first sheet is left out

    // A new merge that fills one sheet leaves nothing of the range to print.
    m_parameters.answers = {QStringLiteral("2")};
    QTest::mouseClick(child<QLabel>(*dialog, "Image1"), Qt::LeftButton, {}, QPoint(250, 1));
    QCOMPARE(dialog->startLabel(), QPoint(2, 1));
    printTo(*dialog, QStringLiteral("beyond"));
    QVERIFY(!QFile::exists(pdfPath(QStringLiteral("beyond"))));
}

void TestTfrmPrint::editPreviewJoinsCopies()
{
    auto dialog = prepared(fixture::labelTemplate(m_database, 2, 2), AllPeople);
    QVERIFY(dialog);
    // Edit/Preview merges every record into one document and accepts the dialog.
    QTest::mouseClick(child<QPushButton>(*dialog, "btnEdit"), Qt::LeftButton);
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    const TDocument merged = documentFromBytes(dialog->TemplateStream, QStringLiteral("merged"));
    QCOMPARE(merged.body.count(), 17); // one grid per sheet of four labels
    // 65 names, then the three empty labels of the last sheet: 16 full sheets plus one with a
    // single record.
    QCOMPARE(fixture::labelTexts(std::vector<TDocument>{merged}),
             fixture::people(1, 65) + QStringList(3, QString()));
    // Every sheet after the first starts a page, so that the editor's document prints whole.
    for (int i = 0; i < merged.body.count(); ++i)
        QCOMPARE(merged.body.items[size_t(i)].pageBreakBefore, i > 0);
}

void TestTfrmPrint::copiesFromColumn_data()
{
    QTest::addColumn<QString>("stored"); // the template's choice
    QTest::addColumn<int>("chosen");     // the entry picked in the dialog; -1 for none
    QTest::addColumn<QString>("shown");  // the entry the dialog opened with
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<int>("asked"); // whether to go on
    // qty equals seq, so P1 appears once, P2 twice and P3 three times. These six labels span two
    // sheets of four, leaving two empty.
    const QStringList byQty{"P1", "P2", "P2", "P3", "P3", "P3", "", ""};
    QTest::newRow("the template's choice") << "qty" << -1 << "qty" << byQty << 0;
    // Index 2 is qty, since the entries run once each, Name, qty.
    QTest::newRow("chosen in the dialog") << "" << 2 << "(each record once)" << byQty << 0;
    // Index 0, once each, overrides the template's qty: three labels and one empty.
    QTest::newRow("once each over the template's choice")
        << "qty" << 0 << "qty" << QStringList{"P1", "P2", "P3", ""} << 0;
    // Kept, so that the merge says the source lacks it rather than merging once each unasked.
    QTest::newRow("a column the source lacks")
        << "count" << -1 << "count" << QStringList{"P1", "P2", "P3", ""} << 1;
}

// "Copies from column": each record merged as many times as its column says, each copy a label
// of its own; the template's choice comes first.
void TestTfrmPrint::copiesFromColumn()
{
    QFETCH(QString, stored);
    QFETCH(int, chosen);
    QFETCH(QString, shown);
    QFETCH(QStringList, labels);
    QFETCH(int, asked);
    TDocument templ = fixture::labelTemplate(m_database, 2, 2);
    templ.properties.set(QStringLiteral("CopiesColumn"), stored);
    auto dialog = prepared(templ, QStringLiteral("SELECT Name, seq AS qty FROM people WHERE seq "
                                                 "<= 3 ORDER BY seq"));
    QVERIFY(dialog);
    auto *box = child<QComboBox>(*dialog, "cmbCopiesColumn");
    QCOMPARE(box->currentText(), shown);
    // A stored column the source lacks is added as a fourth entry.
    QCOMPARE(box->count(), stored == QLatin1String("count") ? 4 : 3); // once each, Name, qty
    if (chosen >= 0)
        box->setCurrentIndex(chosen);
    QTest::mouseClick(child<QPushButton>(*dialog, "btnEdit"), Qt::LeftButton);
    const TDocument merged = documentFromBytes(dialog->TemplateStream, QStringLiteral("merged"));
    QCOMPARE(fixture::labelTexts(std::vector<TDocument>{merged}), labels);
    // Choosing index 0 clears the stored column. Any other choice, including the kept count, is
    // reported as shown.
    QCOMPARE(dialog->copiesColumn(), chosen == 0 ? QString() : box->currentText());
    // Only the missing column brings a message, and it starts with the column name.
    QCOMPARE(m_prompts->messages.size(), asked);
    if (asked)
        QVERIFY(m_prompts->messages.first().text.startsWith(QLatin1String("count - error")));
}

void TestTfrmPrint::problemsListedAfterPrint()
{
    // A field of a column the query does not give, on every label: one line a label, in one
    // window after the print, not a message box each.
    TDocument templ = fixture::labelTemplate(m_database, 2, 2);
    for (auto &row : templ.body.items[0].table->rows) {
        for (auto &cell : row)
            cell->content.items.front().tag = fixture::fieldTag(
                QStringLiteral("Missing"), 1, fmString, QStringLiteral(";;"), 1, raReadAfter);
    }
    auto dialog = prepared(templ, UpToMax, QStringLiteral("6"));
    QVERIFY(dialog);
    // YesToAll answers the first problem prompt; later problems go to the list without asking.
    m_prompts->answers = {TUserPrompts::YesToAll};
    // No problems window exists before a print.
    QVERIFY(!dialog->problemsWindow());
    printTo(*dialog, QStringLiteral("problems"));
    QCOMPARE(fixture::pdfPageCount(pdfPath(QStringLiteral("problems"))), 2);
    // The prompt asked once; the list has every record.
    QCOMPARE(m_prompts->messages.size(), 1);
    QVERIFY(dialog->problemsWindow() && dialog->problemsWindow()->isVisible());
    const QString listed =
        dialog->problemsWindow()->findChild<QPlainTextEdit *>("meProblems")->toPlainText();
    const QStringList lines = listed.split(u'\n');
    // One line per record, 1 to 6, and two pages still printed despite the problems.
    QCOMPARE(lines.size(), 6);
    QCOMPARE(
        lines.first(),
        QStringLiteral("record 1, column \"Missing\": the data source has no column \"Missing\""));
    QVERIFY(lines.last().startsWith(QLatin1String("record 6, ")));
}

void TestTfrmPrint::sameRecordHint_data()
{
    QTest::addColumn<TDocument>("templ");
    QTest::addColumn<QList<int>>("answers");  // TUserPrompts::Button, one per question
    QTest::addColumn<QString>("asked");       // the second line of the question; "" none
    QTest::addColumn<QStringList>("printed"); // empty: nothing printed

    // The question's second line is either the add remedy, when the first label has a field, or
    // the editor advice, when it has none.
    const QString add = QStringLiteral("Add \"Read Record After\" to the last field of the first "
                                       "label (Name), and of every label equal to it, before "
                                       "merging?");
    const QString none = QStringLiteral("The first label holds no field that could: give one of "
                                        "its fields the action \"Read Record After\" in the "
                                        "editor.");
    QTest::newRow("fields that read: not a word")
        << fixture::labelTemplate(m_database, 3, 2) << QList<int>() << QString()
        << fixture::people(1, 65);
    QTest::newRow("added: a record a label")
        << sheetReadingNothing(m_database) << QList<int>{TUserPrompts::Yes} << add
        << fixture::people(1, 65);
    // No keeps the sheet as it is. With no field reading, only one sheet of six labels prints, all
    // P1.
    QTest::newRow("as it is: the first record on every label")
        << sheetReadingNothing(m_database) << QList<int>{TUserPrompts::No} << add
        << QStringList(6, QStringLiteral("P1"));
    // Cancel merges nothing and is not remembered, so the second click asks again.
    QTest::newRow("cancelled: nothing merged, asked again at the next click")
        << sheetReadingNothing(m_database) << QList<int>{TUserPrompts::Cancel, TUserPrompts::Cancel}
        << add << QStringList();
    // With no field there is nothing to add. Yes merges as is and is remembered, so there is one
    // question for two prints.
    QTest::newRow("no field in the first label, merged as it is")
        << sheetReadingNothing(m_database, false) << QList<int>{TUserPrompts::Yes} << none
        << QStringList(6, QStringLiteral("Fragile"));
    // No is not remembered here: the question comes at each click and nothing prints.
    QTest::newRow("no field in the first label, not merged")
        << sheetReadingNothing(m_database, false) << QList<int>{TUserPrompts::No, TUserPrompts::No}
        << none << QStringList();
}

void TestTfrmPrint::sameRecordHint()
{
    QFETCH(TDocument, templ);
    QFETCH(QList<int>, answers);
    QFETCH(QString, asked);
    QFETCH(QStringList, printed);
    auto dialog = prepared(templ, AllPeople);
    QVERIFY(dialog);
    for (int answer : answers)
        m_prompts->answers << TUserPrompts::Button(answer);
    // Twice: a question answered is not asked again by the same dialog.
    for (const QString &name : {QStringLiteral("first"), QStringLiteral("second")}) {
        printTo(*dialog, name);
        QCOMPARE(QFile::exists(pdfPath(name)), !printed.isEmpty());
        if (!printed.isEmpty())
            QCOMPARE(printedNames(pdfPath(name)), printed);
    }
    // One question per queued answer: every answer was used and no extra question came.
    QCOMPARE(m_prompts->messages.size(), answers.size());
    for (const TAnsweringPrompts::Message &message : std::as_const(m_prompts->messages)) {
        // The question's lines are joined with CRLF, and the first line is the same for both
        // kinds.
        const QStringList lines = message.text.split(QStringLiteral("\r\n"));
        QCOMPARE(lines.value(0), QStringLiteral("Every label will show the same record: no field "
                                                "of this sheet reads the next record."));
        QCOMPARE(lines.value(1), asked);
    }
    // addedReadAfter is true only when the first answer was Yes to the add question.
    QCOMPARE(dialog->addedReadAfter(),
             answers.value(0) == TUserPrompts::Yes && asked.contains(QStringLiteral("Add")));
}

QTEST_MAIN(TestTfrmPrint)
#include "tst_tfrmprint.moc"
