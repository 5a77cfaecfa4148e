#include "BarcodeTypes.h"
#include "DocumentFixture.h"
#include "FieldFormatter.h"
#include "FormatParams.h"
#include "PageRenderer.h"
#include "Pagination.h"
#include "PdfWords.h"
#include "PrintJob.h"

#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

using fixture::pdfWords;
using fixture::ptToMM;
using fixture::Word;

const Word *findWord(const QList<Word> &words, const QString &text)
{
    for (const Word &w : words) {
        if (w.text == text)
            return &w;
    }
    return nullptr;
}

// A US Letter sheet of 3 by 10 address labels of 2.625 by 1 inch, 0.125 inch apart across. The
// page below puts it at round margins of 13 and 5 mm, so that the expected places are plain
// numbers; the catalogue geometry test checks the makers' own margins.
TDocument letterSheet(double paddingThousandths = 0)
{
    return fixture::letterLabelSheet(paddingThousandths, [](int r, int c) {
        TContainer label;
        label.items.push_back(TItem::textItem(QStringLiteral("R%1C%2").arg(r + 1).arg(c + 1), 0));
        return label;
    });
}

TPageSettings letterPage()
{
    TPageSettings page;
    page.paperCode = 1; // Letter
    page.topMarginMM = 13;
    page.leftMarginMM = 5;
    return page;
}

// The pages the print job makes of a document, with what it reported.
int pageCount(const TDocument &d, const TPageSettings &page,
              QList<TMergeProblem> *problems = nullptr)
{
    TDocumentCopies copies(d);
    TPrintJob job(copies, page, TPrintOptions{});
    const int count = job.countPages();
    if (problems)
        *problems = job.problems();
    return count;
}

// Writes a document as a PDF through the print job; returns what the job reported.
QList<TMergeProblem> writePdf(const TDocument &d, const TPageSettings &page, const QString &path)
{
    TDocumentCopies copies(d);
    TPrintJob job(copies, page, TPrintOptions{});
    job.writePdf(path, QString());
    return job.problems();
}

// The first page of a document painted on an image of the paper at dpi.
QImage firstPage(const TDocument &d, const TPageSettings &page, double dpi)
{
    const QSizeF paper = pageLayoutFor(page).fullRectPixels(int(dpi)).size();
    QImage painted(paper.toSize(), QImage::Format_RGB32);
    painted.fill(Qt::white);
    QPainter painter(&painted);
    TPageMaker maker(page,
                     [&](const TPrintedPage &p) {
                         p.paint(painter, dpi);
                         return false;
                     },
                     {});
    maker.add(d);
    maker.finish();
    return painted;
}

} // namespace

class TestPageRenderer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void printSequence_data();
    void printSequence();
    void labelGeometry();
    void labelTextAtItsPlace_data();
    void labelTextAtItsPlace();
    void linesThatDoNotFitAreDropped();
    void contentCutAtTheLabelsEdge_data();
    void contentCutAtTheLabelsEdge();
    void shrinkToFit_data();
    void shrinkToFit();
    void everySheetWithTextAroundTheGrid();
    void labelsLaidOutAgainAsAnew_data();
    void labelsLaidOutAgainAsAnew();
    void flowingTextKeepsNoBlankPages_data();
    void flowingTextKeepsNoBlankPages();
    void flowPagesHeaderFooterAndMirroredMargins();
    void mergedBarcodesPaintAsShapes();
    void pageBreaksStartPages();
    void paragraphBordersPrinted();
    void unwritablePdf();

private:
    QTemporaryDir m_dir;
};

void TestPageRenderer::initTestCase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QFAIL("pdftotext (poppler-utils) is needed: tools/install-deps.sh --tests installs it");
}

void TestPageRenderer::printSequence_data()
{
    QTest::addColumn<int>("pageCount");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("copies");
    QTest::addColumn<bool>("collate");
    QTest::addColumn<QString>("expected"); // page numbers

    QTest::newRow("every page once") << 3 << 0 << 0 << 1 << false << "1 2 3";
    QTest::newRow("page range") << 6 << 2 << 5 << 1 << false << "2 3 4 5";
    QTest::newRow("uncollated copies") << 2 << 0 << 0 << 2 << false << "1 1 2 2";
    QTest::newRow("collated copies") << 2 << 0 << 0 << 2 << true << "1 2 1 2";
    QTest::newRow("collated copies of a range") << 4 << 2 << 3 << 2 << true << "2 3 2 3";
    QTest::newRow("range past the end") << 2 << 2 << 9 << 1 << true << "2";
    QTest::newRow("nothing merged") << 0 << 0 << 0 << 3 << true << "";
}

void TestPageRenderer::printSequence()
{
    QFETCH(int, pageCount);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, copies);
    QFETCH(bool, collate);
    QFETCH(QString, expected);
    QStringList got;
    for (const int page : ::printSequence(pageCount, TPageOrder{from, to, copies, collate}))
        got << QString::number(page);
    QCOMPARE(got.join(QLatin1Char(' ')), expected);
}

void TestPageRenderer::labelGeometry()
{
    TLabelGridList grid;
    grid.unit = TLabelGridList::Inches;
    grid.rows = 10;
    grid.columns = 3;
    grid.labelWidth = 2625;
    grid.labelHeight = 1000;
    grid.horizontalSpacing = 125;
    grid.verticalSpacing = 0;
    const TLabelSheetGeometry sheet(grid, 12.7, 4.7625);
    const QRectF third = sheet.labelRect(9, 2);
    QCOMPARE(third.left(), 4.7625 + 2 * (2.625 + 0.125) * 25.4);
    QCOMPARE(third.top(), 12.7 + 9 * 25.4);
    QCOMPARE(third.width(), 2.625 * 25.4);
    const QRectF merged = sheet.labelRect(0, 0, 1, 2);
    QCOMPARE(merged.width(), (2 * 2.625 + 0.125) * 25.4);

    // Millimetre grids keep their numbers; one row or column has no gap.
    TLabelGridList mm;
    mm.rows = 1;
    mm.columns = 1;
    mm.labelWidth = 70000;
    mm.labelHeight = 37000;
    mm.verticalSpacing = 5000;
    const TLabelSheetGeometry single(mm, 10, 0);
    QCOMPARE(single.labelRect(0, 0), QRectF(0, 10, 70, 37));
}

void TestPageRenderer::labelTextAtItsPlace_data()
{
    QTest::addColumn<double>("padding"); // thousandths of an inch
    QTest::newRow("no padding") << 0.0;
    QTest::newRow("padding 0.1 inch") << 100.0;
}

void TestPageRenderer::labelTextAtItsPlace()
{
    QFETCH(double, padding);
    const QString path = m_dir.filePath(QStringLiteral("sheet.pdf"));
    exportPdf(letterSheet(padding), letterPage(), path);
    const QList<Word> words = pdfWords(path);
    QCOMPARE(words.size(), 30);
    const double paddingMM = padding / 1000 * 25.4;
    for (int r = 0; r < 10; ++r) {
        for (int c = 0; c < 3; ++c) {
            const Word *word = findWord(words, QStringLiteral("R%1C%2").arg(r + 1).arg(c + 1));
            QVERIFY(word);
            const double left = 5 + c * (2.625 + 0.125) * 25.4 + paddingMM;
            const double top = 13 + r * 25.4 + paddingMM;
            // pdftotext puts a word's left edge at the first glyph's origin.
            QVERIFY2(qAbs(ptToMM(word->xMin) - left) < 0.1,
                     qPrintable(QStringLiteral("R%1C%2 x %3 mm, expected %4")
                                    .arg(r + 1)
                                    .arg(c + 1)
                                    .arg(ptToMM(word->xMin))
                                    .arg(left)));
            // The line starts at the label's top; the word's box lies within the line.
            QVERIFY2(ptToMM(word->yMin) >= top - 0.1 && ptToMM(word->yMin) < top + 2,
                     qPrintable(QStringLiteral("R%1C%2 y %3 mm, expected from %4")
                                    .arg(r + 1)
                                    .arg(c + 1)
                                    .arg(ptToMM(word->yMin))
                                    .arg(top)));
        }
    }
}

namespace {

// A sheet whose first label holds ten 10-point lines "Line1".."Line10": six fit into its inch.
TDocument tenLinesSheet()
{
    TDocument sheet = letterSheet();
    TContainer &label = sheet.body.items[0].table->cell(0, 0)->content;
    label.items.clear();
    for (int line = 1; line <= 10; ++line)
        label.items.push_back(TItem::textItem(QStringLiteral("Line%1").arg(line), 0));
    return sheet;
}

// How many of the ten lines were printed; -1 when one lies below the label.
int linesShown(const QList<Word> &words)
{
    int shown = 0;
    for (int line = 1; line <= 10; ++line) {
        if (const Word *w = findWord(words, QStringLiteral("Line%1").arg(line))) {
            if (ptToMM(w->yMax) > 13 + 25.4 + 0.1)
                return -1;
            ++shown;
        }
    }
    return shown;
}

} // namespace

void TestPageRenderer::linesThatDoNotFitAreDropped()
{
    const TDocument sheet = tenLinesSheet();
    const QString path = m_dir.filePath(QStringLiteral("overflow.pdf"));
    const QList<TMergeProblem> problems = writePdf(sheet, letterPage(), path);
    const QList<Word> words = pdfWords(path);
    const int shown = linesShown(words);
    QVERIFY2(shown >= 4 && shown < 10, qPrintable(QString::number(shown)));
    for (int line = shown + 1; line <= 10; ++line)
        QVERIFY(!findWord(words, QStringLiteral("Line%1").arg(line)));
    // Never silently: the label and how much of it is left out.
    QCOMPARE(problems.size(), 1);
    QCOMPARE(problems[0].kind, TMergeProblem::Overflow);
    QCOMPARE(problems[0].where, QStringLiteral("label (1,1) of sheet 1"));
    QVERIFY2(problems[0].reason.contains(QLatin1String("mm of its content do not fit")),
             qPrintable(problems[0].text()));
}

void TestPageRenderer::shrinkToFit_data()
{
    QTest::addColumn<QString>("smallest"); // the template's ShrinkToFit, empty for none
    QTest::addColumn<bool>("fits");
    QTest::newRow("no key: lines left out") << QString() << false;
    QTest::newRow("down to 3 pt: every line") << QStringLiteral("3") << true;
    QTest::newRow("not below 9 pt: still too many") << QStringLiteral("9") << false;
    QTest::newRow("not a number: as without") << QStringLiteral("small") << false;
}

// A label whose text does not fit shrinks, when the template asks for it, until every word is
// inside the label; at the smallest size allowed what still does not fit is reported.
void TestPageRenderer::shrinkToFit()
{
    QFETCH(QString, smallest);
    QFETCH(bool, fits);
    TDocument sheet = tenLinesSheet();
    if (!smallest.isEmpty())
        sheet.properties.set(QLatin1String(ShrinkToFitKey), smallest);
    sheet.body.items[0].table->cell(0, 0)->content.items.push_back(
        TItem::textItem(QStringLiteral("A wide last line that runs past"), 0));
    const QString path = m_dir.filePath(QStringLiteral("shrink.pdf"));
    const QList<TMergeProblem> problems = writePdf(sheet, letterPage(), path);
    const QList<Word> words = pdfWords(path);
    const int shown = linesShown(words);
    // Every word printed lies inside the first label (2 5/8 by 1 inch at 3/16, 1/2 inch).
    const QStringList own = QStringLiteral("A wide last line that runs past").split(' ');
    for (const Word &w : words) {
        if (!w.text.startsWith(QLatin1String("Line")) && !own.contains(w.text))
            continue;
        QVERIFY2(ptToMM(w.xMax) <= 4.7625 + 66.675 + 0.1 && ptToMM(w.yMax) <= 13 + 25.4 + 0.1,
                 qPrintable(w.text));
    }
    QCOMPARE(shown == 10, fits);
    QVERIFY2(problems.isEmpty() == fits, qPrintable(problems.isEmpty() ? QString() : problems[0].text()));
    if (!fits) {
        QCOMPARE(problems[0].kind, TMergeProblem::Overflow);
        QCOMPARE(problems[0].where, QStringLiteral("label (1,1) of sheet 1"));
    }
}

// A merged document held whole (as Edit/Preview leaves it in the editor) prints every sheet,
// each label at its place, with what the template holds above and below the grid.
void TestPageRenderer::everySheetWithTextAroundTheGrid()
{
    TDocument merged;
    for (int sheet = 1; sheet <= 3; ++sheet) {
        TDocument copy = fixture::letterLabelSheet(0, [sheet](int r, int c) {
            TContainer label;
            label.items.push_back(
                TItem::textItem(QStringLiteral("S%1R%2C%3").arg(sheet).arg(r + 1).arg(c + 1), 0));
            return label;
        });
        // The grid is 10 inches tall; two lines above and one below still fit the page.
        copy.body.items.insert(copy.body.items.begin(),
                               TItem::textItem(QStringLiteral("Heading%1").arg(sheet), 0));
        copy.body.items.push_back(TItem::textItem(QStringLiteral("Note%1").arg(sheet), 0));
        appendCopy(merged, std::move(copy));
    }
    TPageSettings page = letterPage();
    page.topMarginMM = 5;
    page.bottomMarginMM = 0;
    const QString path = m_dir.filePath(QStringLiteral("sheets.pdf"));
    const QList<TMergeProblem> problems = writePdf(merged, page, path);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.value(0).text()));
    const QList<Word> words = pdfWords(path);
    QCOMPARE(fixture::pdfPages(path), 3);
    for (int sheet = 1; sheet <= 3; ++sheet) {
        const Word *heading = findWord(words, QStringLiteral("Heading%1").arg(sheet));
        const Word *first = findWord(words, QStringLiteral("S%1R1C1").arg(sheet));
        const Word *last = findWord(words, QStringLiteral("S%1R10C3").arg(sheet));
        const Word *note = findWord(words, QStringLiteral("Note%1").arg(sheet));
        QVERIFY(heading && first && last && note);
        QCOMPARE(heading->page, sheet);
        QCOMPARE(first->page, sheet);
        QCOMPARE(note->page, sheet);
        QVERIFY(qAbs(ptToMM(heading->yMin) - 5) < 1);
        // The heading's line moves the grid down; the labels keep their places across.
        QVERIFY(first->yMin > heading->yMax - 0.5);
        QVERIFY(qAbs(ptToMM(first->xMin) - 5) < 0.1);
        QVERIFY(qAbs(ptToMM(last->xMin) - (5 + 2 * (2.625 + 0.125) * 25.4)) < 0.1);
        QVERIFY(qAbs(ptToMM(last->yMin) - ptToMM(first->yMin) - 9 * 25.4) < 0.1);
        QVERIFY(ptToMM(note->yMin) >= ptToMM(first->yMin) + 10 * 25.4 - 2);
    }
}

namespace {

// What stands before the text of each label: nothing, the same logo on each, or a barcode of
// its own (a picture that paints itself, as merged ones do) whose width follows its place and
// the sheet.
enum class Pictures
{
    None,
    Logo,
    Barcodes
};

TGraphicPtr barcodeOf(int width)
{
    return TGraphic::fromDrawing(QSize(width, 20), [width](QPainter &painter) {
        for (int x = 0; x < width; x += 3 + x % 4)
            painter.fillRect(QRectF(x, 0, 1 + x % 3, 20), Qt::black);
    });
}

// A sheet whose labels hold the lines given, each a paragraph of fields ("|" between fields on
// one line, "~" a line break inside the paragraph, "#" the label's place), the same fields on
// every label.
TDocument fieldSheet(const QStringList &lines, int style, Pictures pictures, int sheet)
{
    static const TGraphicPtr logo = fixture::picture("png", Qt::darkGreen, {40, 20});
    return fixture::letterLabelSheet(0, [&](int r, int c) {
        TContainer label;
        if (pictures == Pictures::Logo)
            label.items.push_back(TItem::pictureItem(logo));
        if (pictures == Pictures::Barcodes) {
            // Some wider than the label (252 pixels), which is reported.
            label.items.push_back(TItem::pictureItem(barcodeOf(30 + 7 * (r + c + sheet) % 50 * 6)));
            label.items.back().tag = fixture::fieldTag(QStringLiteral("code"), 1, fmBarcode,
                                                       TBarcodeFormatParams().text(QLocale::c()));
        }
        int field = 0;
        for (const QString &line : lines) {
            // A picture starts the first line; the first field follows it there.
            bool first = label.items.empty() || field > 0;
            for (const QString &part : line.split(u'|')) {
                const QStringList broken = part.split(u'~');
                for (int b = 0; b < broken.size(); ++b) {
                    QString text = broken[b];
                    text.replace(QLatin1String("#"), QStringLiteral("%1%2").arg(r).arg(c));
                    label.items.push_back(
                        fixture::text(text, style, !first && b == 0, b > 0,
                                      fixture::fieldTag(QStringLiteral("f%1").arg(field++), 1,
                                                        fmString, QStringLiteral(";;"))));
                    first = false;
                }
            }
        }
        return label;
    });
}

// Each page of the sheets as painted at 100 dpi.
QList<QImage> paintedPages(const std::vector<TDocument> &sheets)
{
    QList<QImage> pages;
    const TPageSettings page = letterPage();
    TPageMaker maker(page,
                     [&](const TPrintedPage &p) {
                         QImage image(pageLayoutFor(page).fullRectPixels(100).size(),
                                      QImage::Format_RGB32);
                         image.fill(Qt::white);
                         QPainter painter(&image);
                         p.paint(painter, 100);
                         pages << image;
                         return true;
                     },
                     {});
    for (const TDocument &sheet : sheets)
        maker.add(sheet);
    maker.finish();
    return pages;
}

// Every word of a page with its box, and what was reported with the sheet's number left out.
QStringList pageWords(const QString &path, int page)
{
    QStringList out;
    for (const Word &w : pdfWords(path)) {
        if (w.page == page)
            out << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(w.xMin, 0, 'f', 3)
                       .arg(w.yMin, 0, 'f', 3)
                       .arg(w.xMax, 0, 'f', 3)
                       .arg(w.yMax, 0, 'f', 3)
                       .arg(w.text);
    }
    return out;
}

QStringList reported(const QList<TMergeProblem> &problems, int sheet)
{
    QStringList out;
    for (const TMergeProblem &problem : problems) {
        if (problem.where.endsWith(QStringLiteral(" of sheet %1").arg(sheet)))
            out << problem.where.section(QLatin1String(" of sheet"), 0, 0) + u' ' + problem.reason;
    }
    return out;
}

} // namespace

Q_DECLARE_METATYPE(Pictures)

// The labels of a sheet are laid out in place of the labels of a sheet printed before it where
// only their texts differ: the sheet must look exactly as when laid out on its own.
void TestPageRenderer::labelsLaidOutAgainAsAnew_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("afterStyle");
    QTest::addColumn<Pictures>("pictures");

    const QStringList address{QStringLiteral("Ann#|Lee"), QStringLiteral("12 Elm Street"),
                              QStringLiteral("Springfield|12345")};
    const QStringList other{QStringLiteral("Bob#|Kay"), QStringLiteral("34 Oak Street Extended"),
                            QStringLiteral("Shelbyville|54321")};
    QTest::newRow("other texts") << address << other << 0 << Pictures::None;
    QTest::newRow("longer texts that wrap and overflow")
        << address
        << QStringList{QStringLiteral("Bartholomew# Alexander|"
                                      "FeatherstonehaughMontgomeryWorthingtonSmytheJones"),
                       QStringLiteral("1234 Extraordinarily Long Boulevard Name Apartment 56 "
                                      "Building C Floor 7 Suite 800 Attention Accounts Payable "
                                      "Department Room 12"),
                       QStringLiteral("Springfield|12345")}
        << 0 << Pictures::None;
    QTest::newRow("shorter texts and a line break")
        << QStringList{QStringLiteral("Bartholomew# Alexander|Featherstonehaugh-Montgomery~c/o"),
                       QStringLiteral("1234 Extraordinarily Long Boulevard Name Apartment 56")}
        << QStringList{QStringLiteral("Al#|Bo~x"), QStringLiteral("1 A St")} << 0 << Pictures::None;
    QTest::newRow("a field that empties")
        << address
        << QStringList{QStringLiteral("Ann#|"), QStringLiteral("12 Elm Street"),
                       QStringLiteral("|12345")}
        << 0 << Pictures::None;
    QTest::newRow("right to left and other scripts")
        << address
        << QStringList{QString::fromUtf8(
                           "\u05e9\u05dc\u05d5\u05dd#|\u0645\u0631\u062d\u0628\u0627"),
                       QString::fromUtf8("Stra\u00dfe \u00e9t\u00e9"),
                       QString::fromUtf8("\u4e1c\u4eac|12345")}
        << 0 << Pictures::None;
    QTest::newRow("a value with a line feed")
        << address
        << QStringList{QStringLiteral("Ann#\nNew line|Lee"), QStringLiteral("12 Elm Street"),
                       QStringLiteral("Springfield|12345")}
        << 0 << Pictures::None;
    QTest::newRow("another style") << address << address << 1 << Pictures::None;
    QTest::newRow("a logo") << address << other << 0 << Pictures::Logo;
    QTest::newRow("barcodes") << address << other << 0 << Pictures::Barcodes;
}

void TestPageRenderer::labelsLaidOutAgainAsAnew()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QFETCH(int, afterStyle);
    QFETCH(Pictures, pictures);
    // The third sheet is laid out in place of the second, which was laid out in place of the
    // first.
    const std::vector<TDocument> sheets{fieldSheet(before, 0, pictures, 1),
                                        fieldSheet(after, afterStyle, pictures, 2),
                                        fieldSheet(before, 0, pictures, 3)};
    TDocument merged;
    for (const TDocument &sheet : sheets)
        appendCopy(merged, TDocument(sheet));
    const QString all = m_dir.filePath(QStringLiteral("again.pdf"));
    const QList<TMergeProblem> allProblems = writePdf(merged, letterPage(), all);
    const QList<QImage> painted = paintedPages(sheets);
    QCOMPARE(painted.size(), 3);
    for (int sheet = 2; sheet <= 3; ++sheet) {
        const QString alone = m_dir.filePath(QStringLiteral("alone.pdf"));
        const QList<TMergeProblem> aloneProblems =
            writePdf(sheets[size_t(sheet - 1)], letterPage(), alone);
        const QStringList words = pageWords(alone, 1);
        QVERIFY(words.size() >= 30);
        QCOMPARE(pageWords(all, sheet), words);
        QCOMPARE(reported(allProblems, sheet), reported(aloneProblems, 1));
        // What does not fit is found in a label laid out again as in a new one.
        if (QByteArray(QTest::currentDataTag()).contains("overflow") && sheet == 2)
            QCOMPARE(reported(aloneProblems, 1).filter(QLatin1String("do not fit")).size(), 30);
        if (pictures == Pictures::Barcodes)
            QVERIFY(!reported(aloneProblems, 1).filter(QLatin1String("wider")).isEmpty());
        QVERIFY(painted[sheet - 1] == paintedPages({sheets[size_t(sheet - 1)]}).value(0));
    }
}

// Copies that flow: a page break at the start or the end of each gives one page a copy and no
// blank page; lines without a break share pages.
void TestPageRenderer::flowingTextKeepsNoBlankPages_data()
{
    QTest::addColumn<QString>("breakAt"); // start, end or none
    QTest::addColumn<int>("pages");
    QTest::newRow("a page break before each copy") << "start" << 3;
    QTest::newRow("a page break after each copy") << "end" << 3;
    QTest::newRow("no page break") << "none" << 1;
}

void TestPageRenderer::flowingTextKeepsNoBlankPages()
{
    QFETCH(QString, breakAt);
    QFETCH(int, pages);
    TDocument merged = TDocument::makeEmpty();
    merged.body.items.clear();
    for (int copy = 1; copy <= 3; ++copy) {
        TDocument letter = TDocument::makeEmpty();
        letter.body.items.clear();
        letter.body.items.push_back(TItem::textItem(QStringLiteral("Letter%1").arg(copy), 0));
        letter.body.items.push_back(TItem::textItem(QStringLiteral("Body%1").arg(copy), 0));
        if (breakAt == QLatin1String("start")) {
            letter.body.items.front().pageBreakBefore = true;
        } else if (breakAt == QLatin1String("end")) {
            letter.body.items.push_back(TItem::textItem(QString(), 0));
            letter.body.items.back().pageBreakBefore = true;
        }
        appendCopy(merged, std::move(letter));
    }
    const QString path = m_dir.filePath(QStringLiteral("flow-%1.pdf").arg(breakAt));
    QVERIFY(writePdf(merged, letterPage(), path).isEmpty());
    QCOMPARE(fixture::pdfPages(path), pages);
    const QList<Word> words = pdfWords(path);
    for (int copy = 1; copy <= 3; ++copy) {
        const Word *letter = findWord(words, QStringLiteral("Letter%1").arg(copy));
        QVERIFY(letter);
        QCOMPARE(letter->page, pages == 3 ? copy : 1);
    }
    if (breakAt == QLatin1String("start")) {
        // Each letter at the top margin of its page.
        for (int copy = 1; copy <= 3; ++copy)
            QVERIFY(qAbs(ptToMM(findWord(words, QStringLiteral("Letter%1").arg(copy))->yMin) - 13) <
                    1);
    }
}

void TestPageRenderer::flowPagesHeaderFooterAndMirroredMargins()
{
    TDocument letter = TDocument::makeEmpty();
    letter.body.items.clear();
    for (int i = 0; i < 120; ++i)
        letter.body.items.push_back(TItem::textItem(QStringLiteral("Paragraph%1").arg(i), 0));
    TPageSettings page;
    page.paperCode = 9; // A4
    page.topMarginMM = 30;
    page.bottomMarginMM = 25;
    page.leftMarginMM = 40;
    page.rightMarginMM = 15;
    page.headerYMM = 10;
    page.footerYMM = 12;
    page.headerText = QStringLiteral("Header");
    page.footerText = QStringLiteral("Footer");
    page.mirrorMargins = true;
    const int pages = pageCount(letter, page);
    QVERIFY(pages >= 2);

    const QString path = m_dir.filePath(QStringLiteral("letter.pdf"));
    exportPdf(letter, page, path);
    const QList<Word> words = pdfWords(path);
    const Word *first = findWord(words, QStringLiteral("Paragraph0"));
    QVERIFY(first);
    QVERIFY(qAbs(ptToMM(first->xMin) - 40) < 0.1);
    QVERIFY(ptToMM(first->yMin) >= 30 - 0.1);
    // The first paragraph of page two starts at the mirrored (right-hand) margin.
    const Word *second = nullptr;
    for (const Word &w : words) {
        if (w.page == 2 && w.text.startsWith(QLatin1String("Paragraph"))) {
            second = &w;
            break;
        }
    }
    QVERIFY(second);
    QVERIFY(qAbs(ptToMM(second->xMin) - 15) < 0.1);
    int headers = 0;
    for (const Word &w : words) {
        if (w.text == QLatin1String("Header")) {
            ++headers;
            QVERIFY(ptToMM(w.yMin) >= 10 - 0.1 && ptToMM(w.yMin) < 12);
        } else if (w.text == QLatin1String("Footer")) {
            QVERIFY(ptToMM(w.yMax) <= 297 - 12 + 0.1 && ptToMM(w.yMax) > 297 - 15);
        } else if (w.text.startsWith(QLatin1String("Paragraph"))) {
            QVERIFY2(ptToMM(w.yMax) <= 297 - 25 + 0.1, // the bottom margin holds
                     qPrintable(QStringLiteral("%1 on page %2 ends at %3 mm")
                                    .arg(w.text)
                                    .arg(w.page)
                                    .arg(ptToMM(w.yMax))));
        }
    }
    QCOMPARE(headers, pages);
}

// A merged barcode is painted as shapes: on a 96-dpi page exactly its bitmap's pixels, and in a
// PDF without any embedded image.
// Content wider than its label is cut at the label's edge: nothing of it reaches into the gap
// beside it, whether the labels painted before and after it fit theirs or not.
void TestPageRenderer::contentCutAtTheLabelsEdge_data()
{
    QTest::addColumn<bool>("neighbours"); // the other labels hold text that fits them
    QTest::newRow("alone") << false;
    QTest::newRow("among labels that fit") << true;
}

void TestPageRenderer::contentCutAtTheLabelsEdge()
{
    QFETCH(bool, neighbours);
    TDocument sheet = letterSheet();
    TTable &grid = *sheet.body.items[0].table;
    for (int r = 0; r < grid.rowCount() && !neighbours; ++r) {
        for (int c = 0; c < grid.columnCount(); ++c)
            grid.cell(r, c)->content.items.clear();
    }
    TContainer &label = grid.cell(0, 1)->content;
    label.items.clear();
    label.items.push_back(TItem::pictureItem(fixture::picture("png", Qt::black, {400, 20})));
    TPageSettings page = letterPage();
    page.topMarginMM = 0;
    page.leftMarginMM = 0;

    // At 96 dpi a label is 252 pixels wide and the gap between two 12: the second label spans
    // 264 to 516, the gap after it 516 to 528.
    const QImage painted = firstPage(sheet, page, 96);
    auto black = [&](const QRect &area) {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += painted.pixel(x, y) == QColor(Qt::black).rgb();
        return count;
    };
    const QRect inside(265, 0, 250, 20);
    QCOMPARE(black(inside), inside.width() * inside.height());
    QCOMPARE(black(QRect(517, 0, 10, 20)), 0);
}

void TestPageRenderer::mergedBarcodesPaintAsShapes()
{
    TBarcodeFormatParams params;
    params.appliesProperties = true;
    params.typ = bcCode128B;
    params.modul = 2;
    params.height = 30;
    params.textPosition = 5; // caption at the bottom centre
    const TGraphicPtr barcode = barcodeGraphic(params, QStringLiteral("VT42"));
    QVERIFY(barcode && barcode->drawing());
    const QImage bitmap = barcode->image();
    QCOMPARE(bitmap.size(), barcode->size());

    TDocument sheet = letterSheet();
    TContainer &label = sheet.body.items[0].table->cell(0, 0)->content;
    label.items.clear();
    label.items.push_back(TItem::pictureItem(barcode));
    TPageSettings page = letterPage();
    page.topMarginMM = 0;
    page.leftMarginMM = 0;

    const QImage painted = firstPage(sheet, page, 96);
    bool found = false;
    for (int y = 0; y < 20 && !found; ++y) {
        for (int x = 0; x < 20 && !found; ++x)
            found = painted.copy(QRect(QPoint(x, y), bitmap.size())) == bitmap;
    }
    QVERIFY2(found, "the painted barcode differs from its bitmap");

    const QString path = m_dir.filePath(QStringLiteral("barcode.pdf"));
    exportPdf(sheet, page, path);
    QFile pdf(path);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    QVERIFY(bytes.startsWith("%PDF"));
    QVERIFY(!bytes.contains("/Subtype /Image"));
    QVERIFY(findWord(pdfWords(path), QStringLiteral("VT42")));
}

void TestPageRenderer::unwritablePdf()
{
    QVERIFY_THROWS_EXCEPTION(EOutputError,
                             exportPdf(letterSheet(), letterPage(),
                                       m_dir.filePath(QStringLiteral("missing/dir/out.pdf"))));
}

// A paragraph or table with a page break before it starts a new printed page.
void TestPageRenderer::pageBreaksStartPages()
{
    TDocument d = fixture::formattedDocument(); // two page breaks
    QCOMPARE(pageCount(d, TPageSettings{}), 3);
    for (TItem &item : d.body.items)
        item.pageBreakBefore = false;
    QCOMPARE(pageCount(d, TPageSettings{}), 1);
}

void TestPageRenderer::paragraphBordersPrinted()
{
    TDocument boxed = fixture::formattedDocument();
    TDocument plain = boxed;
    plain.styles.paraStyles[1].borderWidth = 0;
    auto paint = [](const TDocument &d) { return firstPage(d, TPageSettings{}, 96); };
    const QImage with = paint(boxed);
    const QImage without = paint(plain);
    // The border is dark blue; without it no pixel of that colour is painted.
    auto blue = [](const QImage &image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixel(x, y) == QColor(Qt::darkBlue).rgb();
        return count;
    };
    QVERIFY(blue(with) > 100);
    QCOMPARE(blue(without), 0);
}

QTEST_MAIN(TestPageRenderer)
#include "tst_pagerenderer.moc"
