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
#ifdef VANTERO_HAVE_ZXING
    void merged2DCodesReadBack_data();
    void merged2DCodesReadBack();
#endif

private:
    struct Source
    {
        TDataConnection connection;
        TDataQuery query;
    };
    std::unique_ptr<Source>
    open(const QString &sql = QStringLiteral("SELECT seq, Name FROM people ORDER BY seq")) const;
    QString path(const QString &name) const
    {
        return m_dir.filePath(name + ".pdf");
    }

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

} // namespace

void TestPrintJob::initTestCase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QFAIL("pdftotext (poppler-utils) is needed: tools/install-deps.sh --tests installs it");
    m_database = m_dir.filePath(QStringLiteral("people.db"));
    QVERIFY(fixture::peopleDatabase(m_database, 130));
}

std::unique_ptr<TestPrintJob::Source> TestPrintJob::open(const QString &sql) const
{
    auto source = std::make_unique<Source>();
    source->connection.setConnectionString(QStringLiteral("Provider=SQLite;Data Source=") +
                                           m_database);
    source->query.setConnection(&source->connection);
    source->query.setSQL(sql);
    source->query.open();
    return source;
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
    TDocument merged = engine.preparedTemplate();
    merged.body.items.clear();
    copies.run(
        [&](TDocument &&copy, const std::vector<std::vector<int>> &, int) {
            appendCopy(merged, std::move(copy));
            return true;
        },
        {});
    merged = documentFromBytes(documentToBytes(merged), QStringLiteral("merged"));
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
