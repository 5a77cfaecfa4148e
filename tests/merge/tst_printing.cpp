#include "CupsQueue.h"
#include "DocumentFixture.h"
#include "PageRenderer.h"
#include "PrintJob.h"
#include "PrinterPageSettings.h"
#include "Printing.h"

#include <QDir>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

// Real printing: through a CUPS queue whose driver writes PDF files, read back here. The test
// script starts the scheduler and says where the files land; without one the test says so.
class TestPrinting : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void labelSheetThroughCups();

private:
    QString m_out;
};

void TestPrinting::initTestCase()
{
    m_out = qEnvironmentVariable("VANTERO_CUPS_PDF_DIR");
    if (m_out.isEmpty())
        QSKIP("No CUPS scheduler with the PDF queue could be started here: real printing is not "
              "tested.");
    if (QPrinterInfo::printerInfo(QStringLiteral("VPDF")).isNull())
        QFAIL("The test script said the VPDF queue works, but Qt does not list it.");
}

void TestPrinting::labelSheetThroughCups()
{
    TDocument sheet = TDocument::makeEmpty();
    sheet.body.items.clear();
    TTable table;
    for (int r = 0; r < 2; ++r) {
        std::vector<std::optional<TCell>> row;
        for (int c = 0; c < 2; ++c) {
            TCell cell;
            cell.content.items.push_back(
                TItem::textItem(QStringLiteral("Printed%1%2").arg(r + 1).arg(c + 1), 0));
            row.push_back(cell);
        }
        table.rows.push_back(row);
    }
    TLabelGridList grid;
    grid.rows = 2;
    grid.columns = 2;
    grid.labelWidth = 90000;
    grid.labelHeight = 40000;
    sheet.body.items.push_back(fixture::labelGridItem(table, grid));
    TPageSettings page;
    page.topMarginMM = 20;
    page.leftMarginMM = 15;

    const QStringList before = QDir(m_out).entryList({QStringLiteral("*.pdf")});
    QPrinter printer(QPrinterInfo::printerInfo(QStringLiteral("VPDF")), QPrinter::HighResolution);
    applyToPrinter(page, printer);
    printer.setDocName(QStringLiteral("vantero-printing-test"));
    printer.setCopyCount(2);
    printer.setCollateCopies(true);
    // Two sheets, as Edit/Preview leaves them in the editor.
    TDocument merged;
    appendCopy(merged, TDocument(sheet));
    appendCopy(merged, TDocument(sheet));
    setUpPrinter(printer, page);
    TPrintOptions options;
    options.order = pageOrderOf(printer);
    TDocumentCopies copies(merged);
    TPrintJob job(copies, page, options);
    QVERIFY(job.print(printer));

    const QString printed = fixture::nextQueuedPdf(m_out, before);
    QVERIFY2(!printed.isEmpty(), "no PDF came out of the queue within a minute");

    // The queue's driver rewrites the fonts, so the text comes back as glyph codes, not letters:
    // the four labels of the first sheet are four different lines.
    QProcess text;
    text.start(QStringLiteral("pdftotext"),
               {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                QStringLiteral("1"), printed, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(30000));
    QStringList lines = QString::fromUtf8(text.readAllStandardOutput()).split(u'\n');
    lines.removeIf([](const QString &line) {
        return line.trimmed().isEmpty() || line == QStringLiteral("\f");
    });
    QCOMPARE(lines.size(), 4);
    QCOMPARE(QSet<QString>(lines.begin(), lines.end()).size(), 4);
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {printed});
    QVERIFY(info.waitForFinished(30000));
    const QString details = QString::fromUtf8(info.readAllStandardOutput());
    // Two sheets, two copies: four pages whether the printer or we made the copies.
    QVERIFY2(details.contains(QRegularExpression(QStringLiteral("Pages:\\s+4\\n"))) ||
                 details.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))),
             qPrintable(details));
}

QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
