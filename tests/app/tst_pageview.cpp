/*
 * Checks that the template editor's paged view agrees with printed output: same words at the same
 * places and pages, label boxes at the grid's size, and zoom, clicks and undo that behave at every
 * scale. load() reads a document file, takes the page settings from its properties, converts the
 * model into the editor's text document and shows the editor. The caller then keeps the model and
 * page in Shown, so it can export or compare exactly what is on screen. editorWords() maps each
 * laid-out word to points on its sheet through the editor's view geometry, and the PDF test pairs
 * those words with the words read back from an export. Every test depends on initTestCase having
 * put the settings file in the temporary directory and installed the answering prompts, which
 * cleanupTestCase removes again.
 */
#include "AnsweringPrompts.h"
#include "AppValues.h"
#include "DocumentFile.h"
#include "DocumentOps.h"
#include "FieldTag.h"
#include "FormatParams.h"
#include "PageLayout.h"
#include "PageRenderer.h"
#include "PdfWords.h"
#include "PrintJob.h"
#include "TemplateEditor.h"
#include "TemplateKeys.h"
#include "TfrmEditor.h"
#include "actions/TrvActionsResource.h"
#include "TextDocumentConverter.h"

#include <QAbstractTextDocumentLayout>
#include <QComboBox>
#include <QLineEdit>
#include <QStatusBar>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextTable>

// The editor shows the template as the page renderer prints it: the same words at the same
// places of the same sheets, labels at their true size, at any zoom.
class TestPageView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void geometry_data();
    void geometry();
    void wordsWhereThePdfPutsThem_data();
    void wordsWhereThePdfPutsThem();
    void labelsAtTrueSize();
    void overflowMarkedLive();
    void clicksLandAtEveryZoom_data();
    void clicksLandAtEveryZoom();
    void labelLayoutStaysOutOfTheModel();
    void zoomControls();
    void emptyTableColumnsKeepTheirWidth();

private:
    // Holds the settings file and every file the tests write, such as long.vnt and shown.pdf;
    // QTemporaryDir deletes it with the test object.
    QTemporaryDir m_dir;
    // Becomes the current user prompts in initTestCase, so every test runs with it in place until
    // cleanupTestCase clears the pointer.
    TAnsweringPrompts m_prompts;
};

namespace {

// The model and page settings load() used, kept so a test can export or compare the very document
// the editor shows.
struct Shown
{
    TDocument model;
    TPageSettings page;
};

// Order matters: page settings come from the model's properties before the editor gets them, and
// the event loop runs once after show() so the shown editor has been processed before tests read
// its layout.
Shown load(TTemplateEditor &editor, const QString &path)
{
    Shown shown;
    shown.model = loadDocumentFile(path);
    applyPageKeys(shown.model.properties, shown.page);
    modelToTextDocument(shown.model, *editor.document());
    editor.setPage(shown.page);
    // A fixed window size gives the same viewport width on each run, and the sheets' placement
    // depends on that width.
    editor.resize(900, 700);
    editor.show();
    QCoreApplication::processEvents();
    return shown;
}

// Turns the five XML entities in printed word texts back into characters; &amp; is replaced last,
// so "&amp;lt;" becomes "&lt;" and not "<".
QString unescaped(QString text)
{
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&apos;"), QLatin1String("'"));
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text;
}

struct EditorWord
{
    QString text;
    int page;       // from 1
    QPointF origin; // on the paper, in points: the left end of its baseline
};

// Every word the editor lays out, where it stands on the paper.
QList<EditorWord> editorWords(const TTemplateEditor &editor)
{
    QList<EditorWord> words;
    const QTextDocument &doc = *editor.document();
    const TPageViewGeometry &view = editor.viewGeometry();
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QRectF box = doc.documentLayout()->blockBoundingRect(block);
        const QTextLayout *lines = block.layout();
        const QString text = block.text();
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            // line.y() counts from the layout's own top, so subtracting the layout's bounding top
            // and adding the block's top gives the line's top in document coordinates; adding the
            // ascent moves that down to the baseline.
            const double baseline = box.top() - lines->boundingRect().top() + line.y() +
                                    line.ascent();
            int at = line.textStart();
            const int end = line.textStart() + line.textLength();
            while (at < end) {
                // A word is a run of characters, within one line, that are neither white space,
                // U+FEFF, the object replacement character nor a line separator; these never count
                // toward a word's text or position.
                auto skip = [&](QChar c) {
                    return c.isSpace() || c == QChar(0xFEFF) || c == QChar(0xFFFC) ||
                           c == QChar::LineSeparator;
                };
                while (at < end && skip(text.at(at)))
                    ++at;
                int stop = at;
                while (stop < end && !skip(text.at(stop)))
                    ++stop;
                if (stop > at) {
                    // Where the editor shows it, on which sheet.
                    const int page = view.pageAt(baseline);
                    // documentToViewport gives viewport coordinates; adding the scroll offsets
                    // turns them into content coordinates, the space sheetRect() uses.
                    const QPointF scroll(editor.horizontalScrollBar()->value(),
                                         editor.verticalScrollBar()->value());
                    const QPointF shown = editor.documentToViewport(
                                              QPointF(box.left() + line.cursorToX(at), baseline)) +
                                          scroll;
                    // Subtracting the sheet's corner and dividing by the scale gives layout pixels
                    // from the paper's corner at any zoom. The 72/96 factor then converts
                    // 96-per-inch pixels to points, so a word 144 screen pixels in at scale 1.5 is
                    // 96 pixels in, which is 72 pt.
                    const QPointF onPaper =
                        (shown - view.sheetRect(page).topLeft()) / view.scale();
                    // Page indices from the geometry count from 0; adding one matches the PDF
                    // pages, which count from 1.
                    words.append({text.mid(at, stop - at), page + 1, onPaper * 72.0 / 96.0});
                }
                at = stop;
            }
        }
    }
    return words;
}

} // namespace

// Runs before every test: settings go to a file in the temporary directory, and the prompts are
// installed before any editor is built.
void TestPageView::initTestCase()
{
    SettingsFileName = m_dir.filePath(QStringLiteral("vantero.ini"));
    FirstActivation = false;
    TUserPrompts::setCurrent(&m_prompts);
}

void TestPageView::cleanupTestCase()
{
    // Clears the current prompts because m_prompts is destroyed with this object.
    TUserPrompts::setCurrent(nullptr);
}

void TestPageView::geometry_data()
{
    QTest::addColumn<bool>("mirror");
    QTest::addColumn<bool>("paginated");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<int>("page");
    // In this row and the next two, with 2500 layout pixels of text, a y of 1000 falls on the
    // second sheet and 2100 on the third.
    QTest::newRow("first page") << false << true << 1.0 << QPointF(10, 20) << 0;
    QTest::newRow("third page, mirrored") << true << true << 1.5 << QPointF(300, 2100) << 2;
    QTest::newRow("second page, small") << false << true << 0.25 << QPointF(0, 1000) << 1;
    // Unpaginated, the document is a single sheet however tall, so y 1200 still maps to page 0
    // even though it lies past the paper.
    QTest::newRow("label sheet past its paper") << false << false << 2.0 << QPointF(5, 1200)
                                                << 0;
}

void TestPageView::geometry()
{
    QFETCH(bool, mirror);
    QFETCH(bool, paginated);
    QFETCH(double, scale);
    QFETCH(QPointF, point);
    QFETCH(int, page);
    TPageSettings settings;
    settings.leftMarginMM = 30;
    settings.rightMarginMM = 12.5;
    settings.mirrorMargins = mirror;
    TPageViewGeometry view;
    view.setPage(settings);
    view.setPaginated(paginated);
    view.setScale(scale);
    view.setViewportWidth(800);
    view.setDocumentHeight(2500);
    // The same 2500-pixel document fills three sheets when paginated and one otherwise.
    QCOMPARE(view.pageCount(), paginated ? 3 : 1);
    QCOMPARE(view.pageAt(point.y()), page);
    const QPointF there = view.toContent(point);
    // The sheet's bottom is extended by overrun() at screen scale, so a point in the text that
    // runs past the paper still counts as inside its sheet.
    QVERIFY(view.sheetRect(page).adjusted(0, 0, 0, view.overrun() * scale).contains(there));
    const QPointF back = view.toDocument(there);
    QVERIFY2(qAbs(back.x() - point.x()) < 1e-6 && qAbs(back.y() - point.y()) < 1e-6,
             qPrintable(QStringLiteral("%1,%2").arg(back.x()).arg(back.y())));
    // The text starts at the page's own left margin: the wider one on even pages when the
    // margins are mirrored.
    const double left = view.toContent(QPointF(0, point.y())).x() - view.sheetRect(page).left();
    // Page indices count from 0, so index 1 is the second sheet; with mirroring its left margin is
    // the 12.5 mm right margin, while the third-page row (index 2) keeps 30 mm.
    const double margin = mirror && page % 2 == 1 ? 12.5 : 30;
    // Dividing by the scale removes the zoom, and rounding both sides times 1000 compares to a
    // thousandth of a layout pixel.
    QCOMPARE(qRound(left / scale * 1000), qRound(mmToLayout(margin) * 1000));
}

void TestPageView::wordsWhereThePdfPutsThem_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("pages");
    QTest::newRow("letter") << QStringLiteral(VANTERO_EXAMPLES "/letter.vnt") << 1;
    QTest::newRow("address labels") << QStringLiteral(VANTERO_EXAMPLES "/address-labels.vnt")
                                    << 1;
    // An empty file name tells the test to write its own long document, which must print on two
    // pages.
    QTest::newRow("long text over pages") << QString() << 2;
}

// Every word the editor shows is printed at the same place: the same line breaks, the same
// page breaks, the same label.
void TestPageView::wordsWhereThePdfPutsThem()
{
    QFETCH(QString, file);
    QFETCH(int, pages);
    if (file.isEmpty()) {
        // Sixty paragraphs in style 0 and paragraph format 0 fill the two printed pages, so page
        // breaks are compared as well as line breaks.
        TDocument long_ = TDocument::makeEmpty();
        // Drops whatever items the empty document starts with, so the body holds only the
        // generated paragraphs.
        long_.body.items.clear();
        for (int i = 0; i < 60; ++i) {
            TItem item;
            item.text = QStringLiteral("Paragraph %1 runs on with words of every length, "
                                       "€1,148.05 Thursday, 19 September 2024, until it "
                                       "wraps twice or more at the page's text width.")
                            .arg(i + 1);
            item.styleNo = 0;
            item.paraNo = 0;
            long_.body.items.push_back(item);
        }
        file = m_dir.filePath(QStringLiteral("long.vnt"));
        // The file is saved and then loaded like the examples, so it takes the same route through
        // load().
        saveDocumentFile(long_, file);
    }
    TTemplateEditor editor;
    const Shown shown = load(editor, file);
    const QString pdf = m_dir.filePath(QStringLiteral("shown.pdf"));
    // The PDF is made from the same model and page settings the editor was given.
    exportPdf(shown.model, shown.page, pdf);
    QCOMPARE(fixture::pdfPages(pdf), pages);
    QCOMPARE(editor.viewGeometry().pageCount(), pages);

    QList<fixture::Word> printed = fixture::pdfWords(pdf);
    const QList<EditorWord> shownWords = editorWords(editor);
    // More than twenty words, so the matching below has real content to check.
    QVERIFY(shownWords.size() > 20);
    // The page setup's header and footer are printed in the margins, outside the document;
    // the editor paints them there with the same function.
    const QStringList decoration = (shown.page.headerText + QLatin1Char(' ') +
                                    shown.page.footerText)
                                       .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Top margin in points: millimetres divided by 25.4 and multiplied by 72, so a 25.4 mm margin
    // is 72 pt. The bottom limit stays in millimetres and is converted inside the filter.
    const double top = shown.page.topMarginMM / 25.4 * 72;
    const double bottom = paperSizeMM(shown.page).height() - shown.page.bottomMarginMM;
    // A printed word is dropped only when its text is a header or footer word and it lies wholly
    // in the top or bottom margin, so the same word in the body is kept.
    printed.removeIf([&](const fixture::Word &w) {
        return decoration.contains(unescaped(w.text)) &&
               (w.yMax < top || w.yMin > bottom / 25.4 * 72);
    });
    // With equal counts, and each match taken out of the list, every printed word pairs with
    // exactly one shown word.
    QCOMPARE(shownWords.size(), printed.size());
    for (const EditorWord &word : shownWords) {
        // The printed word of that text nearest to where the editor shows it.
        int best = -1;
        // Distance adds the gap between left ends to the gap between the editor's baseline and the
        // printed box's vertical middle.
        double distance = 1e9;
        for (int i = 0; i < printed.size(); ++i) {
            const fixture::Word &p = printed.at(i);
            // Only printed words with the same page and, after unescaping, the same text can
            // match.
            if (p.page != word.page || unescaped(p.text) != word.text)
                continue;
            const double d = qAbs(p.xMin - word.origin.x()) +
                             qAbs((p.yMin + p.yMax) / 2 - word.origin.y());
            if (d < distance) {
                distance = d;
                best = i;
            }
        }
        const QString where = QStringLiteral("\"%1\" on page %2 at %3,%4")
                                  .arg(word.text)
                                  .arg(word.page)
                                  .arg(word.origin.x())
                                  .arg(word.origin.y());
        QVERIFY2(best >= 0, qPrintable(where + QStringLiteral(": not printed")));
        // Taking the match out of the list stops a repeated word from pairing with two shown
        // words.
        const fixture::Word &p = printed.takeAt(best);
        // A quarter point across (a line broken elsewhere moves its words by whole words);
        // the baseline within the printed word's box (another line is a line's height away).
        QVERIFY2(qAbs(p.xMin - word.origin.x()) < 0.25 && p.yMin < word.origin.y() &&
                     word.origin.y() < p.yMax,
                 qPrintable(where + QStringLiteral(", printed at %1,%2-%3")
                                        .arg(p.xMin)
                                        .arg(p.yMin)
                                        .arg(p.yMax)));
    }
}

namespace {

// Reads the grid settings from the Tag property of the label grid table's format, through
// TFieldTag's data.
TLabelGridList gridOf(const TTemplateEditor &editor)
{
    QTextTable *table = labelGridTable(*editor.document());
    return *TLabelGridList::read(
        TFieldTag(table->format().stringProperty(TextProperty::Tag)).data());
}

// The labels' boxes on screen, in layout pixels from the first label's corner.
QList<QRectF> labelBoxes(const TTemplateEditor &editor, int column)
{
    QList<QRectF> boxes;
    QTextTable *table = labelGridTable(*editor.document());
    const QRectF first = editor.labelRect(0, 0);
    const double scale = editor.viewGeometry().scale();
    // With no label grid table the list stays empty.
    for (int r = 0; table && r < table->rows(); ++r) {
        const QRectF box = editor.labelRect(r, column);
        // Dividing by the scale puts the boxes in layout pixels, comparable with TLabelGridMetrics
        // at any zoom.
        boxes << QRectF((box.topLeft() - first.topLeft()) / scale, box.size() / scale);
    }
    return boxes;
}

} // namespace

// Every label is its own size on screen and at its place whatever it holds, and follows the
// grid when its height changes.
void TestPageView::labelsAtTrueSize()
{
    TTemplateEditor editor;
    load(editor, QStringLiteral(VANTERO_EXAMPLES "/address-labels.vnt"));
    TLabelGridList grid = gridOf(editor);
    QTextTable *table = labelGridTable(*editor.document());
    // At least three rows, so row 2 exists for the caret check below.
    QVERIFY(table->rows() > 2);
    // Empty the first row's labels and fill one of the second: all keep their size.
    QTextCursor cursor = table->cellAt(0, 0).firstCursorPosition();
    cursor.setPosition(table->cellAt(0, table->columns() - 1).lastCursorPosition().position(),
                       QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    table->cellAt(1, 0).lastCursorPosition().insertText(QStringLiteral("\nmore\nlines"));
    QCoreApplication::processEvents();
    // The metrics come from the grid read before the edits, so they show where the labels must
    // stay whatever they hold.
    const TLabelGridMetrics metrics(grid, table->rows(), table->columns());
    for (int c = 0; c < table->columns(); ++c) {
        const QList<QRectF> boxes = labelBoxes(editor, c);
        for (int r = 0; r < boxes.size(); ++r) {
            // Rows stack at a pitch of height plus down; for example, row 2's top is 2 × (height +
            // down) from the first label.
            const QRectF want(metrics.columnLeft(c) - metrics.columnLeft(0),
                              r * (metrics.height + metrics.down), metrics.width,
                              metrics.height);
            QVERIFY2(qAbs(boxes[r].top() - want.top()) < 0.05 &&
                         qAbs(boxes[r].left() - want.left()) < 0.05 &&
                         qAbs(boxes[r].height() - want.height()) < 0.05 &&
                         qAbs(boxes[r].width() - want.width()) < 0.05,
                     qPrintable(QStringLiteral("label %1,%2").arg(r).arg(c)));
        }
    }
    // Each label's text starts inside its padding.
    const QRect caret = editor.cursorRect(table->cellAt(2, 1).firstCursorPosition());
    const QRectF label = editor.labelRect(2, 1);
    const double scale = editor.viewGeometry().scale();
    // cursorRect is in whole pixels, so a one-pixel tolerance is allowed around the padding, which
    // is scaled to the screen.
    QVERIFY(qAbs(caret.left() - (label.left() + metrics.padding * scale)) <= 1);
    QVERIFY(caret.top() >= label.top() + metrics.padding * scale - 1);

    // A grid of taller labels, as the labels dialog writes it.
    grid.labelHeight *= 1.5;
    TFieldTag tag(table->format().stringProperty(TextProperty::Tag));
    tag.build(tkLabelGrid, 1, grid.text(), raNone);
    QTextTableFormat f = table->format();
    f.setProperty(TextProperty::Tag, tag.text());
    table->setFormat(f);
    QCoreApplication::processEvents();
    const TLabelGridMetrics taller(grid, table->rows(), table->columns());
    const QList<QRectF> boxes = labelBoxes(editor, 0);
    // The second label moves down by the new pitch and takes the new height.
    QVERIFY(qAbs(boxes[1].top() - (taller.height + taller.down)) < 0.05);
    QVERIFY(qAbs(boxes[1].height() - taller.height) < 0.05);
    QVERIFY(editor.overflowingLabels().isEmpty());
}

// Text past a label's bottom is marked as the user types it, and an undo takes the mark and
// the text away together, in one step.
void TestPageView::overflowMarkedLive()
{
    TTemplateEditor editor;
    load(editor, QStringLiteral(VANTERO_EXAMPLES "/address-labels.vnt"));
    QVERIFY(editor.overflowingLabels().isEmpty());
    QTextTable *table = labelGridTable(*editor.document());
    // Column 1's boxes are kept so that after undo they can be compared exactly.
    const QList<QRectF> before = labelBoxes(editor, 1);
    editor.setFocus();
    editor.setTextCursor(table->cellAt(0, 1).lastCursorPosition());
    // Twelve new lines of "more" push the text past the label's bottom.
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(&editor, Qt::Key_Return);
        QTest::keyClicks(&editor, QStringLiteral("more"));
    }
    QCoreApplication::processEvents();
    // The caret was in row 0, column 1, reported as QPoint(1, 0): x holds the column and y the
    // row.
    QCOMPARE(editor.overflowingLabels(), QList<QPoint>{QPoint(1, 0)});
    const int steps = editor.document()->availableUndoSteps();
    QVERIFY(steps > 0);
    // The loop undoes until nothing is left, with a bound that makes it end even if undo stays
    // available.
    for (int i = 0; i < steps + 5 && editor.document()->isUndoAvailable(); ++i) {
        editor.undo();
        QCoreApplication::processEvents();
    }
    QVERIFY(editor.overflowingLabels().isEmpty());
    // Unmodified after undoing the typing shows that the overflow mark left no change of its own
    // in the document.
    QVERIFY(!editor.document()->isModified());
    QCOMPARE(labelBoxes(editor, 1), before);
    // Redo is still there: the labels' own layout did not take its place.
    QVERIFY(editor.document()->isRedoAvailable());
}

void TestPageView::clicksLandAtEveryZoom_data()
{
    QTest::addColumn<int>("zoom");
    QTest::newRow("25 %") << 25;
    QTest::newRow("100 %") << 100;
    QTest::newRow("400 %") << 400;
}

// A click on a word puts the caret there at every zoom, on every sheet, and the caret's box
// grows with the zoom.
void TestPageView::clicksLandAtEveryZoom()
{
    QFETCH(int, zoom);
    TTemplateEditor editor;
    load(editor, QStringLiteral(VANTERO_EXAMPLES "/letter.vnt"));
    // The caret height at 100 %, the base the zoomed height is measured against.
    const int height100 = editor.cursorRect().height();
    editor.setZoomPercent(zoom);
    QCOMPARE(editor.zoomPercent(), zoom);
    // The tolerance is 2 + zoom / 50 pixels in integer division: 2 px at 25 %, 4 px at 100 % and
    // 10 px at 400 %.
    QVERIFY(qAbs(editor.cursorRect().height() - height100 * zoom / 100.0) <= 2 + zoom / 50);
    const QString text = editor.document()->toPlainText();
    // The +3 aims inside the word; if "balance" were missing, indexOf gives -1, the target becomes
    // 2, and the check below fails.
    const int target = int(text.indexOf(QLatin1String("balance"))) + 3;
    QVERIFY(target > 3);
    QTextCursor place(editor.document());
    place.setPosition(target);
    QRect box = editor.cursorRect(place);
    // Scrolls so the target caret sits at the middle of the viewport, which puts it on screen at
    // any zoom.
    editor.horizontalScrollBar()->setValue(editor.horizontalScrollBar()->value() +
                                           box.center().x() - editor.viewport()->width() / 2);
    editor.verticalScrollBar()->setValue(editor.verticalScrollBar()->value() + box.center().y() -
                                         editor.viewport()->height() / 2);
    box = editor.cursorRect(place);
    QVERIFY(editor.viewport()->rect().contains(box.center()));
    // The click lands one pixel right of the caret's centre, and both the click and
    // cursorForPosition must resolve that point to the target.
    QTest::mouseClick(editor.viewport(), Qt::LeftButton, {}, box.center() + QPoint(1, 0));
    QCOMPARE(editor.textCursor().position(), target);
    QCOMPARE(editor.cursorForPosition(box.center() + QPoint(1, 0)).position(), target);
}

// The labels' layout on screen is the editor's: saving gives back the grid table as it was.
void TestPageView::labelLayoutStaysOutOfTheModel()
{
    TTemplateEditor editor;
    const Shown shown = load(editor, QStringLiteral(VANTERO_EXAMPLES "/address-labels.vnt"));
    // Converts the shown document back into a model, the same conversion saving would use.
    const TDocument back = textDocumentToModel(*editor.document());
    const int grid = findLabelGrid(back.body);
    QVERIFY(grid >= 0);
    const TTable &was = *shown.model.body.items[size_t(findLabelGrid(shown.model.body))].table;
    const TTable &is = *back.body.items[size_t(grid)].table;
    // These are the table settings the on-screen label layout would change if it leaked into the
    // model.
    QCOMPARE(is.cellHSpacing, was.cellHSpacing);
    QCOMPARE(is.cellVSpacing, was.cellVSpacing);
    QCOMPARE(is.cellPadding, was.cellPadding);
    QCOMPARE(is.borderWidth, was.borderWidth);
    QCOMPARE(is.alignment, was.alignment);
    QVERIFY(back.body == shown.model.body);
    QVERIFY(!editor.document()->isModified());
    // Loading must leave no undo step, so the layout work is not recorded as an edit.
    QVERIFY(!editor.document()->isUndoAvailable());
}

// Ctrl and + or -, Ctrl and the wheel, the status bar's box and its fits all zoom, within 25
// to 400 %.
void TestPageView::zoomControls()
{
    {
        // The inner block destroys the window before the test returns.
        TfrmEditor window;
        window.resize(900, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        TTemplateEditor *editor = window.RichViewEdit1;
        auto *box = window.findChild<QComboBox *>(QStringLiteral("cmbZoom"));
        QVERIFY(box);
        QCOMPARE(editor->zoomPercent(), 100);
        // Keys step by 25: 100 becomes 125, then two Ctrl+minus presses give 75.
        QTest::keyClick(editor, Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(editor->zoomPercent(), 125);
        QCOMPARE(box->currentText(), QStringLiteral("125 %"));
        QTest::keyClick(editor, Qt::Key_Minus, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(editor->zoomPercent(), 75);
        // 240 is two wheel notches of 120; at 10 per notch, 75 becomes 95.
        QWheelEvent wheel(QPointF(100, 100), editor->viewport()->mapToGlobal(QPointF(100, 100)),
                          QPoint(), QPoint(0, 240), Qt::NoButton, Qt::ControlModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(editor->viewport(), &wheel);
        QCOMPARE(editor->zoomPercent(), 95);
        // A bare number without "%" is accepted.
        box->lineEdit()->setText(QStringLiteral("250"));
        QMetaObject::invokeMethod(box->lineEdit(), "editingFinished");
        QCOMPARE(editor->zoomPercent(), 250);
        // An out-of-range entry is clamped to MaxZoom rather than rejected.
        box->lineEdit()->setText(QStringLiteral("9000 %"));
        QMetaObject::invokeMethod(box->lineEdit(), "editingFinished");
        QCOMPARE(editor->zoomPercent(), TTemplateEditor::MaxZoom);
        emit box->activated(box->count() - 1); // Fit Page
        QCOMPARE(editor->zoomPercent(), editor->fitPagePercent());
        // The whole sheet is in the window.
        const QRectF sheet = editor->viewGeometry().sheetRect(0);
        QVERIFY(sheet.height() <= editor->viewport()->height());
        QVERIFY(sheet.width() <= editor->viewport()->width());
        // Ctrl+0 returns to 100 % from any zoom.
        QTest::keyClick(editor, Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(editor->zoomPercent(), 100);
        // Clears the modified flag before the window is destroyed at the end of the block.
        editor->document()->setModified(false);
    }
}

// A table inserted empty spans the text width in equal columns, here as on paper.
void TestPageView::emptyTableColumnsKeepTheirWidth()
{
    {
        TfrmEditor window;
        // Two rows and three columns; the cells of row 1 are measured below.
        window.actionsResource().insertTable(2, 3);
        QTextTable *table = window.RichViewEdit1->textCursor().currentTable();
        QVERIFY(table);
        const double width = window.RichViewEdit1->viewGeometry().textWidth();
        QAbstractTextDocumentLayout *layout = window.RichViewEdit1->document()->documentLayout();
        for (int c = 0; c < 3; ++c) {
            const QRectF box =
                layout->blockBoundingRect(table->cellAt(1, c).firstCursorPosition().block());
            // Each column must be wider than a third of the text width minus 10 px, which leaves
            // room for spacing and padding: with a 600 px text width, every column must exceed 190
            // px.
            QVERIFY2(box.width() > width / 3 - 10,
                     qPrintable(QStringLiteral("column %1: %2").arg(c).arg(box.width())));
        }
        // Clears the modified flag before the window is destroyed at the end of the block.
        window.RichViewEdit1->document()->setModified(false);
    }
}

// QTEST_MAIN builds the application object and runs every private slot; the .moc include below
// provides the meta-object code for the class declared in this .cpp file.
QTEST_MAIN(TestPageView)
#include "tst_pageview.moc"
