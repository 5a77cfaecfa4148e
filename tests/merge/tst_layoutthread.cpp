#include "BarcodeTypes.h"
#include "DataAccess.h"
#include "MergeEngine.h"
#include "MergeFixture.h"
#include "PdfWords.h"
#include "PrintJob.h"

#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The print job with its pages laid out on a second thread: the same PDF as with one thread,
// the same problems in the same order, and a clean stop when the user cancels.
class TestLayoutThread : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void sameOutputAsOneThread_data();
    void sameOutputAsOneThread();
    void stopAtFirstProblemAsOneThread_data();
    void stopAtFirstProblemAsOneThread();
    void cancelStopsCleanly();

private:
    struct Run
    {
        int pages = 0;
        QStringList problems;
        bool stopped = false;
        QByteArray bytes;
    };
    Run merge(const TDocument &templ, const QString &sql, int threads, bool strict,
              const QString &name) const;

    QTemporaryDir m_dir;
    QString m_database;
};

Q_DECLARE_METATYPE(TDocument)

namespace {

TPageSettings a4()
{
    TPageSettings page;
    page.paperCode = 9;
    return page;
}

TItem field(const QString &column, int format, const QString &params, int action)
{
    return fixture::text(column, fixture::Field, false, false,
                         fixture::fieldTag(column, 1, format, params, 1, action));
}

// A Code 128 barcode of the Name column.
TItem barcode(int action)
{
    TBarcodeFormatParams code;
    code.appliesProperties = true;
    code.typ = bcCode128B;
    code.modul = 1;
    code.height = 10;
    TItem item = TItem::pictureItem(fixture::picture("png", Qt::white, {60, 20}));
    item.tag =
        fixture::fieldTag(QStringLiteral("Name"), 1, fmBarcode, code.text(QLocale::c()), 1, action);
    return item;
}

// A sheet of 3 by 2 labels, each with the name, its barcode and the seq column formatted as a
// number (which the Name column in its place is not, for a field that fails).
TDocument labelSheet(const QString &database, const QString &numberColumn)
{
    TDocument d = fixture::labelTemplate(database, 3, 2);
    TTable &grid = *d.body.items[0].table;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 2; ++c)
            grid.cell(r, c)->content.items = {
                field(QStringLiteral("Name"), fmString, QStringLiteral(";;"), raNone),
                barcode(raNone), field(numberColumn, fmNumber, QString(), raReadAfter)};
    }
    return d;
}

// One paragraph a record, with the same fields and barcode.
TDocument list(const QString &numberColumn)
{
    TDocument d = fixture::document();
    d.body.items = {fixture::text(QStringLiteral("Row "), 0),
                    field(QStringLiteral("Name"), fmString, QStringLiteral(";;"), raNone),
                    barcode(raNone), field(numberColumn, fmNumber, QString(), raReadAfter)};
    for (size_t i = 1; i < d.body.items.size(); ++i)
        d.body.items[i].sameAsPrev = true;
    return d;
}

// Names; every 17th one runs over many lines of its label (an overflow), every 23rd one is
// far wider than a page (its barcode is cut at the page's edge in a list).
const QString Sql = QStringLiteral(
    "SELECT seq, CASE WHEN seq % 17 = 0 THEN Name || replace(hex(zeroblob(30)), '00', ' Longword') "
    "WHEN seq % 23 = 0 THEN Name || hex(zeroblob(120)) ELSE Name END AS Name "
    "FROM people WHERE seq <= %1 ORDER BY seq");

// The PDF with the moment it was written blanked out, which is all that may differ between
// two runs.
QByteArray withoutDate(QByteArray pdf)
{
    static const QRegularExpression dates(
        QStringLiteral("D:\\d{14}[^)]*|\\d{4}-\\d\\d-\\d\\dT[0-9:+\\-Z.]+|uuid:[0-9a-f\\-]+"));
    QString text = QString::fromLatin1(pdf);
    text.replace(dates, QStringLiteral("(date)"));
    return text.toLatin1();
}

} // namespace

void TestLayoutThread::initTestCase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QFAIL("pdftotext (poppler-utils) is needed: tools/install-deps.sh --tests installs it");
    m_database = m_dir.filePath(QStringLiteral("people.db"));
    QVERIFY(fixture::peopleDatabase(m_database, 130));
}

TestLayoutThread::Run TestLayoutThread::merge(const TDocument &templ, const QString &sql,
                                              int threads, bool strict, const QString &name) const
{
    const auto source = fixture::openQuery(m_database, sql);
    TDataQuery &query = source->query;
    TMergeEngine engine(query, TFormatSettings::fromLocale(QLocale::c()));
    engine.setAskOnError(false);
    Run run;
    if (!engine.prepare(templ))
        return run;
    TEngineCopies copies(engine, query, 1, 1, 1);
    TPrintJob job(copies, a4(), TPrintOptions{});
    job.setThreads(threads);
    job.setStopAtFirstProblem(strict);
    const QString file = m_dir.filePath(name + QStringLiteral(".pdf"));
    QFile::remove(file);
    run.pages = job.writePdf(file, QStringLiteral("title"));
    run.stopped = job.stoppedAtProblem();
    for (const TMergeProblem &problem : job.problems())
        run.problems << problem.text();
    QFile pdf(file);
    if (pdf.open(QIODevice::ReadOnly))
        run.bytes = pdf.readAll();
    return run;
}

void TestLayoutThread::sameOutputAsOneThread_data()
{
    QTest::addColumn<TDocument>("templ");
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("pages");

    QTest::newRow("label sheets") << labelSheet(m_database, QStringLiteral("seq")) << 130 << 22;
    QTest::newRow("label sheets with fields that fail")
        << labelSheet(m_database, QStringLiteral("Name")) << 40 << 7;
    QTest::newRow("a list") << list(QStringLiteral("seq")) << 130 << 3;
}

void TestLayoutThread::sameOutputAsOneThread()
{
    QFETCH(TDocument, templ);
    QFETCH(int, records);
    QFETCH(int, pages);
    const QString sql = Sql.arg(records);
    const Run one = merge(templ, sql, 1, false, QStringLiteral("one"));
    const Run two = merge(templ, sql, 2, false, QStringLiteral("two"));
    QCOMPARE(one.pages, pages);
    QCOMPARE(two.pages, one.pages);
    QVERIFY(!one.problems.isEmpty());
    QCOMPARE(two.problems, one.problems);
    const QStringList words = fixture::wordPlaces(fixture::pdfWords(m_dir.filePath("one.pdf")));
    QVERIFY(words.join(u' ').contains(QStringLiteral(" P%1").arg(records)));
    QCOMPARE(fixture::wordPlaces(fixture::pdfWords(m_dir.filePath("two.pdf"))), words);
    QCOMPARE(fixture::pdfPages(m_dir.filePath("two.pdf")), pages);
    QVERIFY(one.bytes != withoutDate(one.bytes));
    QCOMPARE(withoutDate(two.bytes), withoutDate(one.bytes));
}

void TestLayoutThread::stopAtFirstProblemAsOneThread_data()
{
    QTest::addColumn<TDocument>("templ");
    QTest::addColumn<QString>("first");

    // The first overflow is record 17's, met by the layout on the second thread.
    QTest::newRow("an overflow") << labelSheet(m_database, QStringLiteral("seq"))
                                 << QStringLiteral("record 17, label (3,1) of sheet 3");
    // The first problem is the merge's, on the first thread, while the layout is behind.
    QTest::newRow("a field that fails")
        << labelSheet(m_database, QStringLiteral("Name"))
        << QStringLiteral("record 1, column \"Name\", value \"P1\"");
}

void TestLayoutThread::stopAtFirstProblemAsOneThread()
{
    QFETCH(TDocument, templ);
    QFETCH(QString, first);
    const QString sql = Sql.arg(130);
    const Run one = merge(templ, sql, 1, true, QStringLiteral("strict1"));
    const Run two = merge(templ, sql, 2, true, QStringLiteral("strict2"));
    QVERIFY(one.stopped);
    QCOMPARE(one.pages, 0);
    QVERIFY(one.bytes.isEmpty()); // nothing written
    QVERIFY2(one.problems.value(0).startsWith(first), qPrintable(one.problems.value(0)));
    QVERIFY(two.stopped);
    QCOMPARE(two.pages, 0);
    QVERIFY(two.bytes.isEmpty());
    QCOMPARE(two.problems, one.problems);
}

void TestLayoutThread::cancelStopsCleanly()
{
    // The merge runs ahead of the pages painted: Cancel at the third page stops it where it
    // is, and what was merged until then is laid out and painted, in order.
    for (int attempt = 0; attempt < 5; ++attempt) {
        const auto source = fixture::openQuery(
            m_database, QStringLiteral("SELECT seq, Name FROM people ORDER BY seq"));
        TDataQuery &query = source->query;
        TMergeEngine engine(query, TFormatSettings::fromLocale(QLocale::c()));
        engine.setAskOnError(false);
        QVERIFY(engine.prepare(labelSheet(m_database, QStringLiteral("seq"))));
        TEngineCopies copies(engine, query, 1, 1, 1);
        TPrintJob job(copies, a4(), TPrintOptions{});
        job.setThreads(2);
        job.setProgress([&](int page) {
            if (page == 3 + attempt % 2)
                copies.cancel();
        });
        const QString file = m_dir.filePath(QStringLiteral("cancel.pdf"));
        const int pages = job.writePdf(file, QString());
        QVERIFY(copies.cancelled());
        QVERIFY2(pages >= 3 && pages < 22, qPrintable(QString::number(pages)));
        QCOMPARE(pages, copies.copiesMade());
        QCOMPARE(fixture::pdfPages(file), pages);
        QStringList names;
        for (const fixture::Word &w : fixture::pdfWords(file)) {
            if (w.text.startsWith(u'P'))
                names << w.text;
        }
        QCOMPARE(names, fixture::people(1, pages * 6));
    }
}

QTEST_MAIN(TestLayoutThread)
#include "tst_layoutthread.moc"
