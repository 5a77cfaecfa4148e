// A printer's calibration: kept in the settings file beside the other settings, and undone by
// the print job on every page, measured in the PDFs it writes.

#include "AlignmentSheet.h"
#include "CalibrationFit.h"
#include "DocumentFixture.h"
#include "PageRenderer.h"
#include "PrintJob.h"
#include "PrinterCalibration.h"
#include "SafeFile.h"
#include "SettingsFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The US Letter sheet of 3 by 10 labels, each label's words naming it.
TDocument namedLabels()
{
    return fixture::letterLabelSheet(0, [](int r, int c) {
        TContainer label;
        label.items.push_back(
            TItem::textItem(QStringLiteral("Row%1 Col%2").arg(r + 1).arg(c + 1), 0));
        return label;
    });
}

TPageSettings letterPage()
{
    TPageSettings page;
    page.paperCode = 1; // Letter
    page.topMarginMM = 13;
    page.leftMarginMM = 5;
    page.rightMarginMM = 5;
    page.bottomMarginMM = 13;
    return page;
}

QString writePdf(const QString &path, const TDocument &document, const TPageSettings &page,
                 const TPrinterCalibration &calibration, bool alignmentSheet = false)
{
    TDocumentCopies copies(document);
    TPrintJob job(copies, page, TPrintOptions{});
    job.setCalibration(calibration);
    job.setAlignmentSheet(alignmentSheet);
    job.writePdf(path, QStringLiteral("calibration"));
    return path;
}

} // namespace

class TestPrinterCalibration : public QObject
{
    Q_OBJECT
private slots:
    void readFromSettings_data();
    void readFromSettings();
    void writeKeepsTheRest();
    void savedAndLoaded();
    void undoneOnEveryPage_data();
    void undoneOnEveryPage();
    void alignmentSheetMarks();

private:
    QTemporaryDir m_dir;
};

void TestPrinterCalibration::readFromSettings_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("printer");
    QTest::addColumn<QList<int>>("expected"); // x, y, scale
    QTest::addColumn<int>("problems");

    const QStringList others{"TEMPLATE=/home/user/labels.vnt", "UNITS=MM", "FORMLEFT=10"};
    QTest::newRow("none") << others << "VPDF" << QList<int>{0, 0, 1000} << 0;
    QTest::newRow("all three") << others + QStringList{"PRNOFFSETX.VPDF=-5", "PRNOFFSETY.VPDF=12",
                                                       "PRNSCALE.VPDF=1004"}
                               << "VPDF" << QList<int>{-5, 12, 1004} << 0;
    QTest::newRow("keys and names in any case")
        << QStringList{"prnoffsetx.vpdf=3", "PrnScale.Vpdf=995"} << "VPDF" << QList<int>{3, 0, 995}
        << 0;
    QTest::newRow("another printer's") << QStringList{"PRNOFFSETX.Office=7", "PRNSCALE.Office=990"}
                                       << "VPDF" << QList<int>{0, 0, 1000} << 0;
    QTest::newRow("a prefix of the name is another printer")
        << QStringList{"PRNOFFSETX.VPDF2=7"} << "VPDF" << QList<int>{0, 0, 1000} << 0;
    QTest::newRow("the first line of a key")
        << QStringList{"PRNOFFSETY.VPDF=4", "PRNOFFSETY.VPDF=9"} << "VPDF" << QList<int>{0, 4, 1000}
        << 0;
    QTest::newRow("blanks around the number")
        << QStringList{"PRNOFFSETX.VPDF= 8 "} << "VPDF" << QList<int>{8, 0, 1000} << 0;
    // Unusable values are named and left out; the rest still counts.
    QTest::newRow("not a number") << QStringList{"PRNOFFSETX.VPDF=abc", "PRNSCALE.VPDF=1004"}
                                  << "VPDF" << QList<int>{0, 0, 1004} << 1;
    QTest::newRow("a fraction") << QStringList{"PRNOFFSETY.VPDF=2.5"} << "VPDF"
                                << QList<int>{0, 0, 1000} << 1;
    QTest::newRow("empty") << QStringList{"PRNSCALE.VPDF="} << "VPDF" << QList<int>{0, 0, 1000}
                           << 1;
    QTest::newRow("beyond the limits")
        << QStringList{"PRNOFFSETX.VPDF=501", "PRNOFFSETY.VPDF=-501", "PRNSCALE.VPDF=1101"}
        << "VPDF" << QList<int>{0, 0, 1000} << 3;
    QTest::newRow("at the limits")
        << QStringList{"PRNOFFSETX.VPDF=500", "PRNOFFSETY.VPDF=-500", "PRNSCALE.VPDF=900"} << "VPDF"
        << QList<int>{500, -500, 900} << 0;
    QTest::newRow("too large for an integer") << QStringList{"PRNSCALE.VPDF=99999999999999999999"}
                                              << "VPDF" << QList<int>{0, 0, 1000} << 1;
    QTest::newRow("a name with an equals sign")
        << QStringList{"PRNOFFSETX.A%3DB=4", "PRNOFFSETX.A=9"} << "A=B" << QList<int>{4, 0, 1000}
        << 0;
}

void TestPrinterCalibration::readFromSettings()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, printer);
    QFETCH(QList<int>, expected);
    QFETCH(int, problems);

    QStringList said;
    const TPrinterCalibration c = TPrinterCalibration::read(lines, printer, &said);
    QCOMPARE((QList<int>{c.offsetX, c.offsetY, c.scale}), expected);
    QCOMPARE(said.size(), problems);
    for (const QString &problem : said)
        QVERIFY2(problem.contains(printer), qPrintable(problem));
}

void TestPrinterCalibration::writeKeepsTheRest()
{
    const QStringList before{"TEMPLATE=/home/user/a=b.vnt", "PRNOFFSETX.Office=7",
                             "PRNOFFSETX.VPDF=1", "LANGUAGE=Deutsch", ""};
    TPrinterCalibration vpdf;
    vpdf.offsetX = -12;
    vpdf.offsetY = 30;
    vpdf.scale = 1003;
    const QStringList written = TPrinterCalibration::write(before, QStringLiteral("vpdf"), vpdf);
    QCOMPARE(written.mid(0, 3), (QStringList{"TEMPLATE=/home/user/a=b.vnt", "PRNOFFSETX.Office=7",
                                             "LANGUAGE=Deutsch"}));
    QCOMPARE(TPrinterCalibration::read(written, QStringLiteral("VPDF")), vpdf);
    QCOMPARE(TPrinterCalibration::read(written, QStringLiteral("Office")).offsetX, 7);
    QCOMPARE(TPrinterCalibration::printers(written), (QStringList{"Office", "vpdf"}));
    QVERIFY(!TPrinterCalibration::isCalibrationLine(written.first()));
    QVERIFY(TPrinterCalibration::isCalibrationLine(written.last()));
    // No calibration: the printer's lines go.
    const QStringList cleared =
        TPrinterCalibration::write(written, QStringLiteral("VPDF"), TPrinterCalibration{});
    QCOMPARE(TPrinterCalibration::printers(cleared), QStringList{"Office"});
    QCOMPARE(cleared.size(), 3);
}

void TestPrinterCalibration::savedAndLoaded()
{
    const QString path = m_dir.filePath(QStringLiteral("vantero.ini"));
    TSettingsFile::write(path, {QStringLiteral("UNITS=MM"), QStringLiteral("LANGUAGE=English")});
    TPrinterCalibration c;
    c.offsetX = 4;
    c.offsetY = -3;
    c.scale = 998;
    TPrinterCalibration::save(path, QStringLiteral("VPDF"), c);
    TPrinterCalibration::save(path, QStringLiteral("Office"), c);
    QCOMPARE(TPrinterCalibration::load(path, QStringLiteral("VPDF")), c);
    TSettingsFile settings;
    QVERIFY(settings.load(path));
    QCOMPARE(settings.value(QStringLiteral("UNITS")), QStringLiteral("MM"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // One line per entry, each ended by CR LF, no blank lines piling up.
    QCOMPARE(file.readAll().count("\r\n"), 8);
    // Where no file can be written (its folder is a file), it says so.
    QVERIFY_THROWS_EXCEPTION(EWriteError,
                             TPrinterCalibration::save(QDir(path).filePath(QStringLiteral("v.ini")),
                                                       QStringLiteral("VPDF"), c));
}

void TestPrinterCalibration::undoneOnEveryPage_data()
{
    QTest::addColumn<int>("offsetX");
    QTest::addColumn<int>("offsetY");
    QTest::addColumn<int>("scale");
    QTest::newRow("offset right and up") << 15 << -8 << 1000;
    QTest::newRow("offset of a tenth") << 1 << 1 << 1000;
    QTest::newRow("larger by a hundredth") << 0 << 0 << 1010;
    QTest::newRow("both") << -25 << 40 << 990;
}

void TestPrinterCalibration::undoneOnEveryPage()
{
    QFETCH(int, offsetX);
    QFETCH(int, offsetY);
    QFETCH(int, scale);
    TDocument twoSheets;
    appendCopy(twoSheets, namedLabels());
    appendCopy(twoSheets, namedLabels());
    const QString plain = writePdf(m_dir.filePath(QStringLiteral("plain.pdf")), twoSheets,
                                   letterPage(), TPrinterCalibration{});
    TPrinterCalibration c{offsetX, offsetY, scale};
    const QString calibrated =
        writePdf(m_dir.filePath(QStringLiteral("calibrated.pdf")), twoSheets, letterPage(), c);

    // A printer that puts p at p s + o gets (p - o) / s from us.
    const double k = 1000.0 / scale;
    const fixture::WordFit fit =
        fixture::fitWords(fixture::pdfWords(plain), fixture::pdfWords(calibrated), k,
                          -offsetX / 10.0 * k, -offsetY / 10.0 * k);
    QCOMPARE(fit.words, 2 * 30 * 2); // two words a label, both sheets
    QVERIFY2(std::abs(fit.scaleX - k) < 1e-4 && std::abs(fit.scaleY - k) < 1e-4,
             qPrintable(QStringLiteral("%1 %2").arg(fit.scaleX).arg(fit.scaleY)));
    QVERIFY2(std::abs(fit.offsetX + offsetX / 10.0 * k) < 0.01,
             qPrintable(QString::number(fit.offsetX)));
    QVERIFY2(std::abs(fit.offsetY + offsetY / 10.0 * k) < 0.01,
             qPrintable(QString::number(fit.offsetY)));
    QVERIFY2(fit.worstMM < 0.01, qPrintable(QString::number(fit.worstMM)));
}

void TestPrinterCalibration::alignmentSheetMarks()
{
    const TPageSettings page = letterPage();
    const QString path = writePdf(m_dir.filePath(QStringLiteral("sheet.pdf")), namedLabels(), page,
                                  TPrinterCalibration{}, true);
    QCOMPARE(fixture::pdfPages(path), 1);
    const QSizeF paper = paperSizeMM(page);
    // Each number names its mark's distance from the paper's edge: the horizontal arms'
    // numbers are centred on their marks across, the vertical arms' down.
    int across = 0;
    int down = 0;
    const double inset = TAlignmentSheet::CrossInsetMM;
    for (const fixture::Word &w : fixture::pdfWords(path)) {
        bool ok = false;
        const int value = w.text.toInt(&ok);
        if (!ok)
            continue;
        const double cx = fixture::ptToMM((w.xMin + w.xMax) / 2);
        const double cy = fixture::ptToMM((w.yMin + w.yMax) / 2);
        const bool left = cx < paper.width() / 2;
        const bool top = cy < paper.height() / 2;
        const double fromLeft = left ? cx : paper.width() - cx;
        const double fromTop = top ? cy : paper.height() - cy;
        if (std::abs(fromTop - (inset + 3.5)) < 1.0) {
            QVERIFY2(std::abs(fromLeft - value) < 0.1,
                     qPrintable(QStringLiteral("%1 at %2 mm").arg(value).arg(fromLeft)));
            ++across;
        } else if (std::abs(fromLeft - (inset + 4.0)) < 1.0) {
            QVERIFY2(std::abs(fromTop - value) < 0.1,
                     qPrintable(QStringLiteral("%1 at %2 mm").arg(value).arg(fromTop)));
            ++down;
        }
    }
    // 5, 10, 20, 25 and 30 on both arms of the four crosses.
    QCOMPARE(across, 4 * 5);
    QCOMPARE(down, 4 * 5);
    // The outlines are the labels where the renderer puts them.
    const TAlignmentSheet sheet(page, namedLabels());
    QCOMPARE(sheet.labelsMM().size(), 30);
    QCOMPARE(sheet.labelsMM().first().topLeft(), QPointF(5, 13));
    QCOMPARE(sheet.labelsMM().at(1).left(), 5 + (2.625 + 0.125) * 25.4);
    QCOMPARE(sheet.labelsMM().last().bottom(), 13 + 10 * 25.4);
}

QTEST_MAIN(TestPrinterCalibration)
#include "tst_printercalibration.moc"
