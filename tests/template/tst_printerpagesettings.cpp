#include "PrinterPageSettings.h"

#include <QPageSize>
#include <QTest>

class TestPrinterPageSettings : public QObject
{
    Q_OBJECT
private slots:
    void paperCodes_data();
    void paperCodes();
    void sizeChangedOnPrinter();
    void sources_data();
    void sources();
    void noDeviceModeLeavesPaper();
};

namespace {

QPrinter *pdfPrinter()
{
    auto *printer = new QPrinter(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setPageSize(QPageSize(QPageSize::A4));
    return printer;
}

} // namespace

void TestPrinterPageSettings::paperCodes_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("pageSize");

    QTest::newRow("letter") << 1 << int(QPageSize::Letter);
    QTest::newRow("A4") << 9 << int(QPageSize::A4);
    QTest::newRow("A5") << 11 << int(QPageSize::A5);
    QTest::newRow("envelope DL") << 27 << int(QPageSize::EnvelopeDL);
    // Rotated and transverse codes collapse onto their base size in QPageSize.
    QTest::newRow("A4 rotated") << 77 << int(QPageSize::A4);
    QTest::newRow("letter rotated") << 75 << int(QPageSize::Letter);
    QTest::newRow("A4 transverse") << 55 << int(QPageSize::A4);
}

void TestPrinterPageSettings::paperCodes()
{
    QFETCH(int, code);
    QFETCH(int, pageSize);

    QScopedPointer<QPrinter> printer(pdfPrinter());
    TPageSettings page;
    page.paperCode = code;
    page.landscape = true;
    applyToPrinter(page, *printer);
    QCOMPARE(int(printer->pageLayout().pageSize().id()), pageSize);
    QCOMPARE(printer->pageLayout().orientation(), QPageLayout::Landscape);

    TPageSettings back = page;
    readFromPrinter(back, *printer);
    QCOMPARE(back.paperCode, code);
    QVERIFY(back.landscape);
    QVERIFY(back.hasDeviceMode);
}

void TestPrinterPageSettings::sizeChangedOnPrinter()
{
    QScopedPointer<QPrinter> printer(pdfPrinter());
    TPageSettings page;
    page.paperCode = 77;
    applyToPrinter(page, *printer);
    printer->setPageSize(QPageSize(QPageSize::Legal)); // the user chose another paper
    printer->setPageOrientation(QPageLayout::Portrait);
    readFromPrinter(page, *printer);
    QCOMPARE(page.paperCode, 5); // DMPAPER_LEGAL
    QVERIFY(!page.landscape);
}

void TestPrinterPageSettings::sources_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("source");

    QTest::newRow("upper") << 1 << int(QPrinter::Upper);
    QTest::newRow("lower") << 2 << int(QPrinter::Lower);
    QTest::newRow("manual") << 4 << int(QPrinter::Manual);
    QTest::newRow("auto") << 7 << int(QPrinter::Auto);
    QTest::newRow("cassette") << 14 << int(QPrinter::Cassette);
    QTest::newRow("form source") << 15 << int(QPrinter::FormSource);
    QTest::newRow("driver tray") << 261 << int(QPrinter::CustomSource);
}

void TestPrinterPageSettings::sources()
{
    QFETCH(int, code);
    QFETCH(int, source);

    QCOMPARE(int(paperSourceFromDmBin(code)), source);
    if (code < DmBin::User)
        QCOMPARE(dmBinFromPaperSource(QPrinter::PaperSource(source)), code);

    // The stored code survives as long as the printer's source still means it.
    QScopedPointer<QPrinter> printer(pdfPrinter());
    TPageSettings page;
    page.paperSource = code;
    applyToPrinter(page, *printer);
    TPageSettings back = page;
    readFromPrinter(back, *printer);
    if (printer->paperSource() == QPrinter::PaperSource(source))
        QCOMPARE(back.paperSource, code);
    else
        QCOMPARE(back.paperSource, dmBinFromPaperSource(printer->paperSource()));
}

void TestPrinterPageSettings::noDeviceModeLeavesPaper()
{
    QScopedPointer<QPrinter> printer(pdfPrinter());
    TPageSettings page;
    page.hasDeviceMode = false;
    page.paperCode = 1;
    applyToPrinter(page, *printer);
    QCOMPARE(printer->pageLayout().pageSize().id(), QPageSize::A4);
}

QTEST_MAIN(TestPrinterPageSettings)
#include "tst_printerpagesettings.moc"
