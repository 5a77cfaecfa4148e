#include "BarcodeTypes.h"
#include "DataAccess.h"
#include "DocumentFile.h"
#include "MergeEngine.h"
#include "MergeFixture.h"
#include "PageRenderer.h"
#include "PdfWords.h"
#include "PrintJob.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

#ifdef VANTERO_HAVE_ZXING
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>
#endif

Q_DECLARE_METATYPE(TDocument)

// The print job over the merge engine on records of a real SQLite file: flowing copies,
// sheets, the problems it reports, and the same pages whether the copies are merged on the fly
// or held whole as Edit/Preview leaves them.
class TestPrintJob : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void listRecordsShareAPage();
    void mergedOnTheFlyOrHeldWhole_data();
    void mergedOnTheFlyOrHeldWhole();
    void collatedCopiesMergeAgain();
    void fieldFailuresNamed();
    void labelOverflowWithItsRecord();
    void flowingLineWiderThanThePage();
    void stopAtFirstProblem();
    void shrinkingField_data();
    void shrinkingField();
    void shrinkOptionSavedAndStripped();
    void shrinkOptionInALetter();
#ifdef VANTERO_HAVE_ZXING
    void merged2DCodesReadBack_data();
    void merged2DCodesReadBack();
#endif

private:
    std::unique_ptr<fixture::OpenQuery>
    open(const QString &sql = QStringLiteral("SELECT seq, Name FROM people ORDER BY seq")) const;
    QString path(const QString &name) const
    {
        return m_dir.filePath(name + ".pdf");
    }
    // The words of the PDF a template merges to from the records of sql, by place, and then
    // the problems reported.
    QStringList mergedWords(const TDocument &templ, const QString &sql, const QString &name) const;

    QTemporaryDir m_dir;
    QString m_database;
};

namespace {

TItem nameField(int action = raReadAfter, bool sameAsPrev = false,
                const QString &column = QStringLiteral("Name"), int format = fmString,
                const QString &params = QStringLiteral(";;"))
{
    return fixture::text(column, fixture::Field, sameAsPrev, false,
                         fixture::fieldTag(column, 1, format, params, 1, action));
}

TDocument withBody(std::vector<TItem> items)
{
    TDocument d = fixture::document();
    d.body.items = std::move(items);
    return d;
}

// One paragraph a record.
TDocument listTemplate()
{
    return withBody({fixture::text(QStringLiteral("Row "), 0), nameField(raReadAfter, true)});
}

// A letter of a few paragraphs a record, with a page break before or after it.
TDocument letterTemplate(bool breakBefore)
{
    std::vector<TItem> items;
    items.push_back(fixture::text(QStringLiteral("Dear"), 0));
    items.push_back(nameField(raNone, true));
    for (int i = 1; i <= 5; ++i)
        items.push_back(fixture::text(QStringLiteral("Paragraph%1 of the letter.").arg(i), 0));
    items.push_back(fixture::text(QStringLiteral("Yours,"), 0));
    items.push_back(nameField(raReadAfter));
    if (breakBefore) {
        items.front().pageBreakBefore = true;
    } else {
        items.push_back(fixture::text(QString(), 0));
        items.back().pageBreakBefore = true;
    }
    return withBody(std::move(items));
}

// A 2 by 2 sheet with a heading above the grid and a note below it.
TDocument sheetTemplate()
{
    TDocument d = withBody({fixture::text(QStringLiteral("Heading"), 0), fixture::labelGrid(2, 2),
                            fixture::text(QStringLiteral("Note"), 0)});
    return d;
}

TPageSettings a4()
{
    TPageSettings page;
    page.paperCode = 9;
    return page;
}

// "To " and a Name field, reading after it, whose definition holds the given option word.
std::vector<TItem> toName(const QString &option)
{
    TFieldDBTag definition;
    definition.build(QStringLiteral("Name"), 1, fmString, QStringLiteral(";;"));
    if (!option.isEmpty())
        definition.setOption(option, true);
    TFieldTag tag;
    tag.build(tkDataField, 1, definition.text(), raReadAfter);
    return {fixture::text(QStringLiteral("To "), fixture::Normal),
            fixture::text(QStringLiteral("Name"), fixture::Field, true, false, tag.text())};
}

// A sheet of 2 by 2 labels of 63.5 by 25.4 mm (at the A4 page's 20 mm margins), each
// holding toName.
TDocument toNameSheet(const QString &database, const QString &option)
{
    TDocument d = fixture::labelTemplate(database, 2, 2);
    TTable &grid = *d.body.items[0].table;
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 2; ++c)
            grid.cell(r, c)->content.items = toName(option);
    }
    return d;
}

// The fields of a template with only the four items of their definitions, as a build that
// knows no options writes them.
void stripFieldOptions(TContainer &container)
{
    for (TItem &item : container.items) {
        if (item.isTable()) {
            for (auto &row : item.table->rows) {
                for (auto &cell : row) {
                    if (cell)
                        stripFieldOptions(cell->content);
                }
            }
        }
        TFieldTag tag(item.tag);
        if (!tag.valid() || tag.kind() != tkDataField)
            continue;
        const TFieldDBTag full(tag.data());
        TFieldDBTag four;
        four.build(full.columnName(), full.dataType(), full.formatKind(), full.formatParameters());
        tag.build(tkDataField, tag.count(), four.text(), tag.action());
        item.tag = tag.text();
    }
}

// The second record's name runs over many lines of its label; the others are short.
const QString LongSecondName = QStringLiteral(
    "SELECT CASE seq WHEN 2 THEN 'P2 ' || replace(hex(zeroblob(%1)), '00', 'Longword ') ELSE "
    "Name END AS Name FROM people WHERE seq <= 4 ORDER BY seq");
constexpr int LongWords = 40;

// The copies of a merge kept whole as Edit/Preview keeps them, through the file the editor
// gets them in.
TDocument heldWhole(const TMergeEngine &engine, TEngineCopies &copies)
{
    TDocument merged = engine.preparedTemplate();
    merged.body.items.clear();
    copies.run(
        [&](TDocument &&copy, const std::vector<std::vector<int>> &, int) {
            appendCopy(merged, std::move(copy));
            return true;
        },
        {});
    return documentFromBytes(documentToBytes(merged), QStringLiteral("merged"));
}

} // namespace

void TestPrintJob::initTestCase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QFAIL("pdftotext (poppler-utils) is needed: tools/install-deps.sh --tests installs it");
    m_database = m_dir.filePath(QStringLiteral("people.db"));
    QVERIFY(fixture::peopleDatabase(m_database, 130));
}

std::unique_ptr<fixture::OpenQuery> TestPrintJob::open(const QString &sql) const
{
    return fixture::openQuery(m_database, sql);
}

QStringList TestPrintJob::mergedWords(const TDocument &templ, const QString &sql,
                                      const QString &name) const
{
    auto source = open(sql);
    TMergeEngine engine(source->query, TFormatSettings::fromLocale(QLocale::c()));
    if (!engine.prepare(templ))
        return QStringList{QStringLiteral("nothing merged")};
    TEngineCopies copies(engine, source->query, 1, 1, 1);
    TPrintJob job(copies, a4(), TPrintOptions{});
    job.writePdf(path(name), QString());
    QStringList out = fixture::wordPlaces(fixture::pdfWords(path(name)));
    for (const TMergeProblem &problem : job.problems())
        out << problem.text();
    return out;
}

void TestPrintJob::listRecordsShareAPage()
{
    auto source = open(QStringLiteral("SELECT Name FROM people WHERE seq <= 40 ORDER BY seq"));
    TMergeEngine engine(source->query, TFormatSettings::fromLocale(QLocale::c()));
    QVERIFY(engine.prepare(listTemplate()));
    TEngineCopies copies(engine, source->query, 1, 1, 1);
    TPrintJob job(copies, a4(), TPrintOptions{});
    QCOMPARE(job.writePdf(path(QStringLiteral("list")), QString()), 1);
    QVERIFY(job.problems().isEmpty());
    const QList<fixture::Word> words = fixture::pdfWords(path(QStringLiteral("list")));
    QStringList names;
    double y = 0;
    for (const fixture::Word &w : words) {
        if (w.text == QLatin1String("Row"))
            continue;
        names << w.text;
        QCOMPARE(w.page, 1);
        QVERIFY(w.yMin > y); // one below the other
        y = w.yMin;
    }
    QCOMPARE(names, fixture::people(1, 40));
}

void TestPrintJob::mergedOnTheFlyOrHeldWhole_data()
{
    QTest::addColumn<TDocument>("templ");
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("startRow");
    QTest::addColumn<int>("pages");

    // 130 rows run over three pages, past the paragraphs laid out at a time.
    QTest::newRow("a list") << listTemplate() << 130 << 1 << 3;
    QTest::newRow("letters starting with a page break") << letterTemplate(true) << 4 << 1 << 4;
    QTest::newRow("letters ending with a page break") << letterTemplate(false) << 4 << 1 << 4;
    // 9 records from the second row: sheets of 2, 4 and 3 labels.
    QTest::newRow("sheets with text around the grid") << sheetTemplate() << 9 << 2 << 3;
}

void TestPrintJob::mergedOnTheFlyOrHeldWhole()
{
    QFETCH(TDocument, templ);
    QFETCH(int, records);
    QFETCH(int, startRow);
    QFETCH(int, pages);
    const QString sql =
        QStringLiteral("SELECT Name FROM people WHERE seq <= %1 ORDER BY seq").arg(records);

    auto source = open(sql);
    TMergeEngine engine(source->query, TFormatSettings::fromLocale(QLocale::c()));
    QVERIFY(engine.prepare(templ));
    TEngineCopies copies(engine, source->query, 1, startRow, 1);
    TPrintJob job(copies, a4(), TPrintOptions{});
    QCOMPARE(job.writePdf(path(QStringLiteral("onthefly")), QString()), pages);
    QVERIFY2(job.problems().isEmpty(), qPrintable(job.problems().value(0).text()));

    // The same copies kept whole, through the file the editor gets them in.
    const TDocument merged = heldWhole(engine, copies);
    exportPdf(merged, a4(), path(QStringLiteral("whole")));

    const QStringList onTheFly = fixture::wordPlaces(fixture::pdfWords(path("onthefly")));
    const QStringList whole = fixture::wordPlaces(fixture::pdfWords(path("whole")));
    QCOMPARE(fixture::pdfPages(path(QStringLiteral("whole"))), pages);
    QCOMPARE(whole, onTheFly);
    QVERIFY(onTheFly.join(u' ').contains(QStringLiteral(" P%1").arg(records)));
}

void TestPrintJob::collatedCopiesMergeAgain()
{
    auto source = open(QStringLiteral("SELECT Name FROM people WHERE seq <= 3 ORDER BY seq"));
    TMergeEngine engine(source->query, TFormatSettings::fromLocale(QLocale::c()));
    QVERIFY(engine.prepare(letterTemplate(true)));
    TEngineCopies copies(engine, source->query, 1, 1, 1);
    TPrintOptions options;
    options.order = TPageOrder{2, 3, 2, true};
    TPrintJob job(copies, a4(), options);
    QCOMPARE(job.writePdf(path(QStringLiteral("collated")), QString()), 4);
    QStringList firsts;
    for (const fixture::Word &w : fixture::pdfWords(path(QStringLiteral("collated")))) {
        static const QRegularExpression name(QStringLiteral("^P\\d+$"));
        if (name.match(w.text).hasMatch() && firsts.size() < w.page)
            firsts << w.text;
    }
    QCOMPARE(firsts, (QStringList{"P2", "P3", "P2", "P3"}));
}

void TestPrintJob::fieldFailuresNamed()
{
    auto source = open(QStringLiteral("SELECT seq, Name FROM people WHERE seq <= 3 ORDER BY seq"));
    TMergeEngine engine(source->query, TFormatSettings::fromLocale(QLocale::c()));
    engine.setAskOnError(false);
    QVERIFY(engine.prepare(
        withBody({nameField(raNone, false, QStringLiteral("Name"), fmNumber, QString()),
                  nameField(raNone, true, QStringLiteral("Missing")),
                  nameField(raReadAfter, true, QStringLiteral("seq"))})));
    TEngineCopies copies(engine, source->query, 1, 1, 1);
    TPrintJob job(copies, a4(), TPrintOptions{});
    QVERIFY(job.writePdf(path(QStringLiteral("failed")), QString()) > 0);
    QStringList reported;
    for (const TMergeProblem &p : job.problems())
        reported << p.text();
    QCOMPARE(reported,
             (QStringList{
                 "record 1, column \"Name\", value \"P1\": not a number",
                 "record 1, column \"Missing\": the data source has no column \"Missing\"",
                 "record 2, column \"Name\", value \"P2\": not a number",
                 "record 2, column \"Missing\": the data source has no column \"Missing\"",
                 "record 3, column \"Name\", value \"P3\": not a number",
                 "record 3, column \"Missing\": the data source has no column \"Missing\"",
             }));
}

void TestPrintJob::labelOverflowWithItsRecord()
{
    // The third label's record has a name too long for its line, which does not wrap.
    auto source = open(QStringLiteral(
        "SELECT CASE seq WHEN 3 THEN 'P3 ' || replace(hex(zeroblob(100)), '0', 'W ') ELSE Name "
        "END AS Name FROM people WHERE seq <= 4 ORDER BY seq"));
    TMergeEngine engine(source->query, TFormatSettings::fromLocale(QLocale::c()));
    TDocument sheet = fixture::labelTemplate(m_database, 2, 2);
    QVERIFY(engine.prepare(sheet));
    TEngineCopies copies(engine, source->query, 1, 1, 1);
    TPrintJob job(copies, a4(), TPrintOptions{});
    QCOMPARE(job.writePdf(path(QStringLiteral("overflow")), QString()), 1);
    QCOMPARE(job.problems().size(), 1);
    const TMergeProblem problem = job.problems().first();
    QCOMPARE(problem.kind, TMergeProblem::Overflow);
    QCOMPARE(problem.record, 3);
    QCOMPARE(problem.where, QStringLiteral("label (2,1) of sheet 1"));
    QVERIFY2(problem.text().startsWith(QLatin1String("record 3, label (2,1) of sheet 1: ")),
             qPrintable(problem.text()));
}

void TestPrintJob::shrinkingField_data()
{
    QTest::addColumn<QString>("option"); // the field's option word; empty for none
    QTest::addColumn<QString>("grid");   // the label grid's ShrinkToFit; empty for none
    QTest::addColumn<bool>("fits");
    // Bounds of the name's height against the fixed text's. Sizes come out in whole pixels of
    // the 96-dpi layout: 10 pt as 13, 8 pt as 11, 4 pt as 5.
    QTest::addColumn<double>("least");
    QTest::addColumn<double>("most");

    QTest::newRow("no option: sizes kept, overflow")
        << QString() << QString() << false << 0.97 << 1.03;
    QTest::newRow("down to 4 pt: every word inside")
        << QStringLiteral("ShrinkToFit:4") << QString() << true << 0.38 << 0.9;
    QTest::newRow("not below 8 pt: overflow at 8 pt")
        << QStringLiteral("ShrinkToFit:8") << QString() << false << 0.8 << 0.87;
    // The grid's own shrink makes all of a label's text smaller alike.
    QTest::newRow("the label grid shrinks too: the fixed text with it")
        << QStringLiteral("ShrinkToFit:4") << QStringLiteral("4") << true << 0.9 << 1.1;
}

// A field that shrinks makes its own text smaller, never the text beside it, until its label's
// content fits; what does not fit at its smallest size is reported. Labels that fit keep their
// sizes, and a merged document held whole prints the same.
void TestPrintJob::shrinkingField()
{
    QFETCH(QString, option);
    QFETCH(QString, grid);
    QFETCH(bool, fits);
    QFETCH(double, least);
    QFETCH(double, most);
    auto source = open(LongSecondName.arg(LongWords));
    TMergeEngine engine(source->query, TFormatSettings::fromLocale(QLocale::c()));
    TDocument sheet = toNameSheet(m_database, option);
    if (!grid.isEmpty())
        sheet.properties.set(QLatin1String(ShrinkToFitKey), grid);
    QVERIFY(engine.prepare(sheet));
    TEngineCopies copies(engine, source->query, 1, 1, 1);
    TPrintJob job(copies, a4(), TPrintOptions{});
    QCOMPARE(job.writePdf(path(QStringLiteral("shrink")), QString()), 1);
    if (fits) {
        QVERIFY2(job.problems().isEmpty(), qPrintable(job.problems().value(0).text()));
    } else {
        QCOMPARE(job.problems().size(), 1);
        QCOMPARE(job.problems()[0].kind, TMergeProblem::Overflow);
        QCOMPARE(job.problems()[0].record, 2);
        QCOMPARE(job.problems()[0].where, QStringLiteral("label (1,2) of sheet 1"));
    }

    // Each label's words by where they lie: label (1,2) spans 83.5 to 147 mm across and 20 to
    // 45.4 mm down the page.
    const QList<fixture::Word> words = fixture::pdfWords(path(QStringLiteral("shrink")));
    auto height = [](const fixture::Word &w) { return w.yMax - w.yMin; };
    auto inSecond = [](const fixture::Word &w) {
        return fixture::ptToMM(w.xMin) > 83.5 - 0.1 && fixture::ptToMM(w.yMin) < 45.4 - 1;
    };
    double fixedFirst = 0;
    double fixedSecond = 0;
    int longWords = 0;
    for (const fixture::Word &w : words) {
        if (w.text == QLatin1String("To"))
            (inSecond(w) ? fixedSecond : fixedFirst) = height(w);
    }
    QVERIFY(fixedFirst > 0 && fixedSecond > 0);
    if (grid.isEmpty())
        QVERIFY2(qAbs(fixedSecond - fixedFirst) < 0.05, "the fixed text keeps its size");
    else
        QVERIFY2(fixedSecond < fixedFirst * 0.9, "the fixed text shrinks with the label");
    for (const fixture::Word &w : words) {
        if (w.text == QLatin1String("Longword") || w.text == QLatin1String("P2")) {
            QVERIFY(inSecond(w));
            longWords += w.text == QLatin1String("Longword");
            QVERIFY2(fixture::ptToMM(w.xMax) <= 147 + 0.1 && fixture::ptToMM(w.yMax) <= 45.4 + 0.1,
                     qPrintable(w.text));
            const double ratio = height(w) / fixedSecond;
            QVERIFY2(ratio >= least && ratio <= most,
                     qPrintable(QStringLiteral("%1 of %2 pt high: %3 times the fixed text's %4")
                                    .arg(w.text)
                                    .arg(height(w))
                                    .arg(ratio)
                                    .arg(fixedSecond)));
        } else if (w.text.startsWith(QLatin1Char('P'))) {
            // A label that fits keeps its sizes, whatever its field allows.
            QVERIFY2(qAbs(height(w) - fixedFirst) < 0.05, qPrintable(w.text));
        }
    }
    QCOMPARE(longWords == LongWords, fits);

    const TDocument merged = heldWhole(engine, copies);
    exportPdf(merged, a4(), path(QStringLiteral("shrinkwhole")));
    QCOMPARE(fixture::wordPlaces(fixture::pdfWords(path(QStringLiteral("shrinkwhole")))),
             fixture::wordPlaces(words));
}

// The option goes into the template file and comes back; a template whose fields lost it (as
// a build that knows only four items of a definition writes them) merges as one that never had
// it.
void TestPrintJob::shrinkOptionSavedAndStripped()
{
    auto merge = [&](const TDocument &templ, const QString &name) {
        return mergedWords(templ, LongSecondName.arg(LongWords), name);
    };
    const TDocument shrinking = toNameSheet(m_database, QStringLiteral("ShrinkToFit:4"));
    const QString file = m_dir.filePath(QStringLiteral("shrinking.vnt"));
    saveDocumentFile(shrinking, file);
    TDocument loaded = loadDocumentFile(file);
    const TTable &grid = *loaded.body.items[0].table;
    QCOMPARE(TFieldDBTag(TFieldTag(grid.cell(0, 1)->content.items[1].tag).data()).shrinkToFit(),
             4.0);
    const QStringList shrunk = merge(loaded, QStringLiteral("loaded"));
    QCOMPARE(shrunk, merge(shrinking, QStringLiteral("saved")));

    stripFieldOptions(loaded.body);
    const QStringList stripped = merge(loaded, QStringLiteral("stripped"));
    QCOMPARE(stripped, merge(toNameSheet(m_database, QString()), QStringLiteral("never")));
    QVERIFY(stripped != shrunk);
}

// Outside a label grid there is no label to fit: a letter's shrinking field keeps its size.
void TestPrintJob::shrinkOptionInALetter()
{
    const QString sql = LongSecondName.arg(LongWords * 10);
    const QStringList shrinking =
        mergedWords(withBody(toName(QStringLiteral("ShrinkToFit:4"))), sql, "lettershrinking");
    QVERIFY(shrinking.join(u' ').contains(QLatin1String(" Longword")));
    QCOMPARE(shrinking, mergedWords(withBody(toName(QString())), sql, "letter"));
}

void TestPrintJob::flowingLineWiderThanThePage()
{
    // A barcode a record: the fifth record's text makes one far wider than the page.
    auto source = open(QStringLiteral(
        "SELECT CASE seq WHEN 5 THEN 'P5' || hex(zeroblob(150)) ELSE Name END AS Name "
        "FROM people WHERE seq <= 8 ORDER BY seq"));
    TMergeEngine engine(source->query, TFormatSettings::fromLocale(QLocale::c()));
    TBarcodeFormatParams code;
    code.appliesProperties = true;
    code.typ = bcCode128B;
    code.modul = 2;
    code.height = 20;
    TItem barcode = TItem::pictureItem(fixture::picture("png", Qt::white, {60, 20}));
    barcode.tag = fixture::fieldTag(QStringLiteral("Name"), 1, fmBarcode, code.text(QLocale::c()),
                                    1, raReadAfter);
    QVERIFY(engine.prepare(withBody({barcode})));
    TEngineCopies copies(engine, source->query, 1, 1, 1);
    TPrintJob job(copies, a4(), TPrintOptions{});
    QCOMPARE(job.writePdf(path(QStringLiteral("wide")), QString()), 1);
    QCOMPARE(job.problems().size(), 1);
    const TMergeProblem problem = job.problems().first();
    QCOMPARE(problem.kind, TMergeProblem::Overflow);
    QCOMPARE(problem.record, 5);
    QCOMPARE(problem.where, QStringLiteral("page 1"));
    QVERIFY2(problem.reason.contains(QLatin1String("mm wider than the page")),
             qPrintable(problem.text()));
}

void TestPrintJob::stopAtFirstProblem()
{
    auto source = open();
    TMergeEngine engine(source->query, TFormatSettings::fromLocale(QLocale::c()));
    engine.setAskOnError(false);
    QVERIFY(engine.prepare(withBody({nameField(raReadAfter, false, QStringLiteral("Missing"))})));
    TEngineCopies copies(engine, source->query, 1, 1, 1);
    TPrintJob job(copies, a4(), TPrintOptions{});
    job.setStopAtFirstProblem(true);
    QCOMPARE(job.writePdf(path(QStringLiteral("strict")), QString()), 0);
    QVERIFY(job.stoppedAtProblem());
    QCOMPARE(job.problems().size(), 1);
    QVERIFY(!QFile::exists(path(QStringLiteral("strict"))));
    QVERIFY(engine.recordsRead() <= 2); // the merge went no further than the first copy
}

#ifdef VANTERO_HAVE_ZXING
namespace {

// The stretches of rows (Horizontal) or columns (Vertical) of `area` that hold ink, gaps of
// fewer than 40 pixels (inside one code) bridged.
std::vector<std::pair<int, int>> inkBands(const QImage &gray, Qt::Orientation orientation,
                                          const QRect &area)
{
    const bool rows = orientation == Qt::Horizontal;
    const int first = rows ? area.top() : area.left();
    const int last = rows ? area.bottom() : area.right();
    std::vector<std::pair<int, int>> bands;
    for (int i = first; i <= last; ++i) {
        bool ink = false;
        const int from = rows ? area.left() : area.top();
        const int to = rows ? area.right() : area.bottom();
        for (int j = from; j <= to && !ink; ++j)
            ink = qGray(rows ? gray.pixel(j, i) : gray.pixel(i, j)) < 128;
        if (!ink)
            continue;
        if (!bands.empty() && i - bands.back().second < 40)
            bands.back().second = i;
        else
            bands.push_back({i, i});
    }
    return bands;
}

QString decodedText(const QImage &gray)
{
    const QImage image = gray.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(image.constBits(), image.width(), image.height(),
                                ZXing::ImageFormat::Lum, int(image.bytesPerLine()));
    const ZXing::Result result = ZXing::ReadBarcode(view, ZXing::DecodeHints());
    return result.isValid() ? QString::fromStdString(result.text()) : QStringLiteral("(none)");
}

} // namespace

void TestPrintJob::merged2DCodesReadBack_data()
{
    QTest::addColumn<int>("symbology");
    QTest::addColumn<int>("moduleSize");
    QTest::newRow("QR Code") << 1 << 50;
    QTest::newRow("Data Matrix") << 2 << 50;
    QTest::newRow("PDF417") << 3 << 25;
    QTest::newRow("Aztec") << 4 << 50;
}

// A sheet of 3 by 4 labels, each a two-dimensional code of its record's Name: printed to PDF,
// rasterised by poppler, every code read back by zxing-cpp, in reading order, is exactly the
// value of its own row.
void TestPrintJob::merged2DCodesReadBack()
{
    QFETCH(int, symbology);
    QFETCH(int, moduleSize);
    auto source = open(QStringLiteral("SELECT seq, 'Jürgen https://x.org/?a=1&b=' || seq AS Name "
                                      "FROM people WHERE seq <= 12 ORDER BY seq"));
    TMergeEngine engine(source->query, TFormatSettings::fromLocale(QLocale::c()));
    TBarcodeFormatParams code;
    code.appliesProperties = true;
    code.typ = bcCode128B;
    code.symbology2D = symbology;
    code.moduleSize2D = moduleSize;
    code.quietZone2D = 2;
    TDocument sheet = fixture::labelTemplate(m_database, 4, 3);
    TTable &grid = *sheet.body.items[0].table;
    for (int r = 0; r < grid.rowCount(); ++r) {
        for (int c = 0; c < grid.columnCount(); ++c) {
            TItem barcode = TItem::pictureItem(fixture::picture("png", Qt::white, {60, 20}));
            barcode.tag = fixture::fieldTag(QStringLiteral("Name"), 1, fmBarcode,
                                            code.text(QLocale::c()), 1, raReadAfter);
            grid.cell(r, c)->content.items = {barcode};
        }
    }
    QVERIFY(engine.prepare(sheet));
    TEngineCopies copies(engine, source->query, 1, 1, 1);
    TPrintJob job(copies, a4(), TPrintOptions{});
    const QString pdf = path(QStringLiteral("codes2d"));
    QCOMPARE(job.writePdf(pdf, QString()), 1);
    QVERIFY(job.problems().isEmpty());

    const QString prefix = m_dir.filePath(QStringLiteral("codes2d"));
    QProcess raster;
    raster.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"),
                  QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, prefix});
    QVERIFY(raster.waitForFinished(60000) && raster.exitCode() == 0);
    const QImage page =
        QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_Grayscale8);
    QVERIFY(!page.isNull());
    // zxing-cpp 1.4 finds one Data Matrix or Aztec symbol an image: each is cut out first,
    // along the white bands between the codes, in reading order.
    QStringList texts;
    for (const auto &[top, bottom] : inkBands(page, Qt::Horizontal, QRect(QPoint(), page.size()))) {
        const QRect band(0, top, page.width(), bottom - top + 1);
        for (const auto &[left, right] : inkBands(page, Qt::Vertical, band)) {
            const QImage symbol =
                page.copy(QRect(left - 40, top - 40, right - left + 81, bottom - top + 81));
            texts << decodedText(symbol);
        }
    }
    QStringList expected;
    for (int seq = 1; seq <= 12; ++seq)
        expected << QStringLiteral("Jürgen https://x.org/?a=1&b=%1").arg(seq);
    QCOMPARE(texts, expected);
}
#endif

QTEST_MAIN(TestPrintJob)
#include "tst_printjob.moc"
