// A printer's calibration by every route that prints: the command line's PDF when asked for it
// and its printing through a real CUPS queue (the alignment sheet and a merge), the merge
// dialog's Print and the calibration dialog's alignment sheet. Positions are measured in the
// PDFs with pdftotext against the same job printed without calibration.

#include "AnsweringPrompts.h"
#include "AppValues.h"
#include "CalibrationFit.h"
#include "CupsQueue.h"
#include "DialogFixtures.h"
#include "PrinterCalibration.h"
#include "SettingsFile.h"
#include "TfrmCalibration.h"
#include "TfrmEditor.h"
#include "TfrmPrint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString Labels = QStringLiteral(VANTERO_EXAMPLES "/address-labels.vnt");

struct Run
{
    int status = -1;
    QString out;
    QString err;
};

Run vantero(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(VANTERO_EXECUTABLE), arguments);
    Run run;
    if (!process.waitForFinished(120000))
        return run;
    run.status = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// The fit expected of a job calibrated for a printer that puts p at p s + o.
struct Expected
{
    double k, dx, dy;
};

Expected undoing(const TPrinterCalibration &c)
{
    const double k = 1000.0 / c.scale;
    return {k, -c.offsetX / 10.0 * k, -c.offsetY / 10.0 * k};
}

// grid: the millimetres of the finest step the output places anything by. The fitted offsets
// are to lie within one step, every word within two and a half, the scale within 0.3 per
// mille (under a step across the paper).
QString misfit(const fixture::WordFit &fit, const Expected &e, int minimumWords, double grid)
{
    const QString seen = QStringLiteral("%1 words, x' = %2 x + %3, y' = %4 y + %5, worst %6 mm; "
                                        "expected %7 x + %8, %7 y + %9")
                             .arg(fit.words)
                             .arg(fit.scaleX, 0, 'f', 5)
                             .arg(fit.offsetX, 0, 'f', 3)
                             .arg(fit.scaleY, 0, 'f', 5)
                             .arg(fit.offsetY, 0, 'f', 3)
                             .arg(fit.worstMM, 0, 'f', 3)
                             .arg(e.k, 0, 'f', 5)
                             .arg(e.dx, 0, 'f', 3)
                             .arg(e.dy, 0, 'f', 3);
    const double scale = grid < 0.05 ? 1e-4 : 3e-4;
    const bool good = fit.words >= minimumWords && std::abs(fit.scaleX - e.k) < scale &&
                      std::abs(fit.scaleY - e.k) < scale && std::abs(fit.offsetX - e.dx) < grid &&
                      std::abs(fit.offsetY - e.dy) < grid && fit.worstMM < 2.5 * grid;
    return good ? QString() : seen;
}

} // namespace

class TestCalibrationRoutes : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void commandOptions_data();
    void commandOptions();
    void calibratedPdf();
    void alignmentSheetThroughCups();
    void calibratedPrintThroughCups();
    void mergeDialogPrintThroughCups();
    void calibrationDialog();
    void mergeDialogOpensCalibration();
    void calibrationDialogSheetThroughCups();

private:
    // The settings file with the given calibration for VPDF.
    QString settingsWith(const TPrinterCalibration &calibration, const QStringList &more = {});
    // Waits for the next PDF the CUPS queue writes (those before are in `before`).
    QString nextCupsPdf(const QStringList &before);
    bool cups() const { return !m_cups.isEmpty(); }
    // The queue's driver puts everything on the grid of its default resolution, the same for
    // the calibrated job and the one it is measured against.
    double cupsGrid() const
    {
        QProcess options;
        options.start(QStringLiteral("lpoptions"),
                      {QStringLiteral("-p"), QStringLiteral("VPDF"), QStringLiteral("-l")});
        options.waitForFinished(10000);
        static const QRegularExpression chosen(QStringLiteral("\\*(\\d+)dpi"));
        const auto m = chosen.match(QString::fromUtf8(options.readAllStandardOutput()));
        return 25.4 / (m.hasMatch() ? m.captured(1).toDouble() : 300.0);
    }

    QTemporaryDir m_dir;
    QString m_cups;
    TPrinterCalibration m_vpdf{-24, 37, 1004};
};

void TestCalibrationRoutes::initTestCase()
{
    m_cups = qEnvironmentVariable("VANTERO_CUPS_PDF_DIR");
    if (!m_cups.isEmpty() && QPrinterInfo::printerInfo(QStringLiteral("VPDF")).isNull())
        QFAIL("The test script said the VPDF queue works, but Qt does not list it.");
    SettingsFileName = m_dir.filePath(QStringLiteral("vantero.ini"));
    FirstActivation = false;
}

QString TestCalibrationRoutes::settingsWith(const TPrinterCalibration &calibration,
                                            const QStringList &more)
{
    const QString path = m_dir.filePath(QStringLiteral("settings.ini"));
    TSettingsFile::write(path, TPrinterCalibration::write(QStringList{"UNITS=MM"} + more,
                                                          QStringLiteral("VPDF"), calibration));
    return path;
}

QString TestCalibrationRoutes::nextCupsPdf(const QStringList &before)
{
    return fixture::nextQueuedPdf(m_cups, before);
}

void TestCalibrationRoutes::commandOptions_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("settings"); // lines beyond VPDF's calibration
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("written");

    QTest::newRow("a PDF without calibration") << QStringList{} << QStringList{} << 0 << "" << true;
    QTest::newRow("the alignment sheet")
        << QStringList{"--alignment-sheet"} << QStringList{} << 0 << "" << true;
    QTest::newRow("--apply-calibration on a PDF needs a name")
        << QStringList{"--apply-calibration"} << QStringList{} << 2
        << "--apply-calibration on a PDF needs --calibration NAME" << false;
    QTest::newRow("--calibration on a PDF needs --apply-calibration")
        << QStringList{"--calibration", "VPDF"} << QStringList{} << 2
        << "--calibration needs --apply-calibration for a PDF or the alignment sheet" << false;
    QTest::newRow("--calibration for a printed sheet needs --apply-calibration")
        << QStringList{"--alignment-sheet", "--print", "VPDF", "--calibration", "VPDF"}
        << QStringList{} << 2
        << "--calibration needs --apply-calibration for a PDF or the alignment sheet" << false;
    QTest::newRow("a printer the file has no calibration for")
        << QStringList{"--apply-calibration", "--calibration", "Nowhere"} << QStringList{} << 1
        << "holds no calibration for the printer \"Nowhere\"; it holds one for: VPDF" << false;
    QTest::newRow("a settings file that is not there")
        << QStringList{"--apply-calibration", "--calibration", "VPDF", "--settings",
                       "/nonexistent/vantero.ini"}
        << QStringList{} << 1 << "cannot read the settings file \"/nonexistent/vantero.ini\""
        << false;
    // Written all the same, without what cannot be used, and said with the exit status of
    // paper that is not what was asked for.
    QTest::newRow("an unreadable value")
        << QStringList{"--alignment-sheet", "--apply-calibration", "--calibration", "Office"}
        << QStringList{"PRNOFFSETX.Office=1,5", "PRNSCALE.Office=1001"} << 3
        << "vantero merge: the settings file's PRNOFFSETX.Office \"1,5\" is not a whole number "
           "from -500 to 500; the printer \"Office\" is printed without it"
        << true;
}

void TestCalibrationRoutes::commandOptions()
{
    QFETCH(QStringList, options);
    QFETCH(QStringList, settings);
    QFETCH(int, status);
    QFETCH(QString, message);
    QFETCH(bool, written);

    const QString pdf = m_dir.filePath(QStringLiteral("options.pdf"));
    QFile::remove(pdf);
    QStringList arguments{QStringLiteral("merge"), Labels, QStringLiteral("-o"), pdf};
    arguments << options;
    if (!options.contains(QStringLiteral("--settings")))
        arguments << QStringLiteral("--settings") << settingsWith(m_vpdf, settings);
    const Run run = vantero(arguments);
    QCOMPARE(run.status, status);
    if (message.isEmpty())
        QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
    else
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QCOMPARE(QFile::exists(pdf), written);
    if (written && options.contains(QStringLiteral("--alignment-sheet")))
        QCOMPARE(fixture::pdfPages(pdf), 1);
}

void TestCalibrationRoutes::calibratedPdf()
{
    // The merge and the alignment sheet, each against itself without calibration.
    const QString settings = settingsWith(m_vpdf);
    for (const bool sheet : {false, true}) {
        const QString plain = m_dir.filePath(QStringLiteral("plain.pdf"));
        const QString calibrated = m_dir.filePath(QStringLiteral("calibrated.pdf"));
        QStringList common{QStringLiteral("merge"), Labels, QStringLiteral("--force")};
        if (sheet)
            common << QStringLiteral("--alignment-sheet");
        Run run = vantero(common + QStringList{"-o", plain});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        run = vantero(common + QStringList{"-o", calibrated, "--apply-calibration", "--calibration",
                                           "vpdf", "--settings", settings});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        const fixture::WordFit fit =
            fixture::fitWords(fixture::pdfWords(plain), fixture::pdfWords(calibrated),
                              undoing(m_vpdf).k, undoing(m_vpdf).dx, undoing(m_vpdf).dy);
        // 200 people of two or three lines; the sheet's numbers and its note.
        // Our own PDF writer: exact to a hundredth of a millimetre.
        const QString bad = misfit(fit, undoing(m_vpdf), sheet ? 40 : 600, 0.004);
        QVERIFY2(bad.isEmpty(), qPrintable(bad));
    }
}

void TestCalibrationRoutes::alignmentSheetThroughCups()
{
    if (!cups())
        QSKIP("No CUPS scheduler with the PDF queue could be started here: real printing is not "
              "tested.");
    // The sheet as printed comes back with its marks where the PDF writer puts them.
    const QString direct = m_dir.filePath(QStringLiteral("sheet.pdf"));
    Run run = vantero({"merge", Labels, "--alignment-sheet", "--force", "-o", direct});
    QVERIFY2(run.status == 0, qPrintable(run.err));
    const QStringList before = QDir(m_cups).entryList({QStringLiteral("*.pdf")});
    run = vantero({"merge", Labels, "--alignment-sheet", "--print", "VPDF", "--settings",
                   settingsWith(m_vpdf)});
    QVERIFY2(run.status == 0, qPrintable(run.err));
    const QString printed = nextCupsPdf(before);
    QVERIFY2(!printed.isEmpty(), "no PDF came out of the queue within a minute");
    QCOMPARE(fixture::pdfPages(printed), 1);
    // The queue's driver rewrites the fonts as glyph procedures (codes instead of letters, and
    // pdftotext reads some of them as part of a neighbour or not at all): the marks' numbers
    // are compared by place. Printed without calibration, whatever the printer's is: what comes
    // back lies where the written sheet has it.
    const QList<fixture::Word> written = fixture::pdfWords(direct);
    const QList<fixture::Word> queued = fixture::pdfWords(printed);
    int numbers = 0;
    int atTheirPlace = 0;
    for (const fixture::Word &w : written) {
        // The marks' numbers, not the figures of the note.
        bool isNumber = false;
        const int value = w.text.toInt(&isNumber);
        if (!isNumber || value > 30)
            continue;
        ++numbers;
        for (const fixture::Word &q : queued) {
            if (std::abs(fixture::ptToMM(q.xMin - w.xMin)) < 0.1 &&
                std::abs(fixture::ptToMM(q.yMin - w.yMin)) < 0.5) {
                ++atTheirPlace;
                break;
            }
        }
    }
    QCOMPARE(numbers, 40);
    QVERIFY2(atTheirPlace >= 30, qPrintable(QStringLiteral("%1 of 40").arg(atTheirPlace)));
}

void TestCalibrationRoutes::calibratedPrintThroughCups()
{
    if (!cups())
        QSKIP("No CUPS scheduler with the PDF queue could be started here: real printing is not "
              "tested.");
    // The same merge printed on VPDF without a calibration, then with the one the settings
    // file holds for it (printing takes the printer's own without being asked).
    const QStringList merge{"merge", Labels, "--print", "VPDF", "--settings"};
    QStringList before = QDir(m_cups).entryList({QStringLiteral("*.pdf")});
    Run run = vantero(merge + QStringList{settingsWith(TPrinterCalibration{})});
    QVERIFY2(run.status == 0, qPrintable(run.err));
    const QString plain = nextCupsPdf(before);
    QVERIFY2(!plain.isEmpty(), "no PDF came out of the queue within a minute");
    before = QDir(m_cups).entryList({QStringLiteral("*.pdf")});
    run = vantero(merge + QStringList{settingsWith(m_vpdf)});
    QVERIFY2(run.status == 0, qPrintable(run.err));
    const QString calibrated = nextCupsPdf(before);
    QVERIFY2(!calibrated.isEmpty(), "no PDF came out of the queue within a minute");

    QCOMPARE(fixture::pdfPages(calibrated), 7);
    const fixture::WordFit fit =
        fixture::fitWords(fixture::pdfWords(plain), fixture::pdfWords(calibrated),
                          undoing(m_vpdf).k, undoing(m_vpdf).dx, undoing(m_vpdf).dy);
    const QString bad = misfit(fit, undoing(m_vpdf), 600, cupsGrid());
    QVERIFY2(bad.isEmpty(), qPrintable(bad));
}

void TestCalibrationRoutes::mergeDialogPrintThroughCups()
{
    if (!cups())
        QSKIP("No CUPS scheduler with the PDF queue could be started here: real printing is not "
              "tested.");
    // The command's uncalibrated print against the merge dialog's Print on the same queue,
    // which takes VPDF's calibration from the settings file.
    QStringList before = QDir(m_cups).entryList({QStringLiteral("*.pdf")});
    Run run = vantero(
        {"merge", Labels, "--print", "VPDF", "--settings", settingsWith(TPrinterCalibration{})});
    QVERIFY2(run.status == 0, qPrintable(run.err));
    const QString plain = nextCupsPdf(before);
    QVERIFY2(!plain.isEmpty(), "no PDF came out of the queue within a minute");

    TSettingsFile::write(SettingsFileName,
                         TPrinterCalibration::write({}, QStringLiteral("VPDF"), m_vpdf));
    TAnsweringPrompts prompts;
    TfrmEditor editor;
    QVERIFY(editor.openFile(Labels));
    before = QDir(m_cups).entryList({QStringLiteral("*.pdf")});
    auto print = dialogs::WhenShown::act<TfrmPrint>([&](TfrmPrint *dialog) {
        dialog->printer().setPrinterName(QStringLiteral("VPDF"));
        dialog->findChild<QPushButton *>(QStringLiteral("btnPrint"))->click();
        dialog->findChild<QPushButton *>(QStringLiteral("btnClose"))->click();
    });
    editor.ToolButton65Click();
    QVERIFY(print->fired);
    QVERIFY2(prompts.messages.isEmpty(), qPrintable(prompts.messages.value(0).text));
    const QString calibrated = nextCupsPdf(before);
    QVERIFY2(!calibrated.isEmpty(), "no PDF came out of the queue within a minute");
    const fixture::WordFit fit =
        fixture::fitWords(fixture::pdfWords(plain), fixture::pdfWords(calibrated),
                          undoing(m_vpdf).k, undoing(m_vpdf).dx, undoing(m_vpdf).dy);
    const QString bad = misfit(fit, undoing(m_vpdf), 600, cupsGrid());
    QVERIFY2(bad.isEmpty(), qPrintable(bad));
}

void TestCalibrationRoutes::calibrationDialog()
{
    const QString path = m_dir.filePath(QStringLiteral("dialog.ini"));
    TSettingsFile::write(path, {QStringLiteral("TEMPLATE=/tmp/a.vnt"),
                                QStringLiteral("PRNOFFSETX.Office=7"),
                                QStringLiteral("PRNSCALE.Office=much")});
    TAnsweringPrompts prompts;
    TPageSettings page;
    {
        TfrmCalibration dialog(path, QStringLiteral("Office"), page, TDocument::makeEmpty());
        QCOMPARE(dialog.printerName(), QStringLiteral("Office"));
        // What the file holds is shown; what it holds and cannot be used is said.
        QCOMPARE(dialog.findChild<QSpinBox *>(QStringLiteral("eOffsetX"))->value(), 7);
        QCOMPARE(dialog.findChild<QSpinBox *>(QStringLiteral("eScale"))->value(), 1000);
        auto *problems = dialog.findChild<QLabel *>(QStringLiteral("lblProblems"));
        QVERIFY(!problems->isHidden());
        QVERIFY2(problems->text().contains(QLatin1String("PRNSCALE.Office \"much\"")),
                 qPrintable(problems->text()));
        dialog.findChild<QSpinBox *>(QStringLiteral("eOffsetY"))->setValue(-12);
        dialog.findChild<QSpinBox *>(QStringLiteral("eScale"))->setValue(997);
        dialog.findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
    QVERIFY(prompts.messages.isEmpty());
    TSettingsFile settings;
    QVERIFY(settings.load(path));
    QCOMPARE(settings.value(QStringLiteral("TEMPLATE")), QStringLiteral("/tmp/a.vnt"));
    QCOMPARE(TPrinterCalibration::read(settings.lines(), QStringLiteral("Office")),
             (TPrinterCalibration{7, -12, 997}));
    {
        // Cancel leaves the file as it is.
        TfrmCalibration dialog(path, QStringLiteral("Office"), page, TDocument::makeEmpty());
        QVERIFY(dialog.findChild<QLabel *>(QStringLiteral("lblProblems"))->isHidden());
        QCOMPARE(dialog.calibration(), (TPrinterCalibration{7, -12, 997}));
        dialog.findChild<QSpinBox *>(QStringLiteral("eOffsetX"))->setValue(100);
        dialog.findChild<QPushButton *>(QStringLiteral("btnCancel"))->click();
    }
    QCOMPARE(TPrinterCalibration::load(path, QStringLiteral("Office")).offsetX, 7);
    {
        // A file that cannot be written: said, and the dialog stays open with the values.
        TfrmCalibration dialog(QDir(path).filePath(QStringLiteral("x.ini")),
                               QStringLiteral("Office"), page, TDocument::makeEmpty());
        dialog.findChild<QSpinBox *>(QStringLiteral("eOffsetX"))->setValue(3);
        dialog.findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages.first().kind, TUserPrompts::Error);
        QCOMPARE(dialog.result(), 0);
        QCOMPARE(dialog.calibration().offsetX, 3);
    }
}

void TestCalibrationRoutes::mergeDialogOpensCalibration()
{
    // "Calibration..." beside Printer Setup: the dialog for the printer Print uses, which
    // writes the program's settings file.
    QFile::remove(SettingsFileName);
    TAnsweringPrompts prompts;
    TfrmEditor editor;
    QVERIFY(editor.openFile(Labels));
    QString shownFor;
    QString printer;
    std::unique_ptr<dialogs::WhenShown> calibrate;
    auto merge = dialogs::WhenShown::act<TfrmPrint>([&](TfrmPrint *dialog) {
        printer = dialog->printer().printerName();
        calibrate = dialogs::WhenShown::act<TfrmCalibration>([&](TfrmCalibration *calibration) {
            shownFor = calibration->printerName();
            if (shownFor.isEmpty()) {
                // No printer here: OK would only say so and keep the dialog open.
                calibration->findChild<QPushButton *>(QStringLiteral("btnCancel"))->click();
                return;
            }
            calibration->findChild<QSpinBox *>(QStringLiteral("eOffsetX"))->setValue(-7);
            calibration->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
        });
        dialog->findChild<QPushButton *>(QStringLiteral("btnCalibrate"))->click();
        dialog->findChild<QPushButton *>(QStringLiteral("btnClose"))->click();
    });
    editor.ToolButton65Click();
    QVERIFY(merge->fired);
    QVERIFY(calibrate && calibrate->fired);
    QVERIFY2(prompts.messages.isEmpty(), qPrintable(prompts.messages.value(0).text));
    if (printer.isEmpty())
        QSKIP("No printer here: the dialog has none to calibrate.");
    QCOMPARE(shownFor, printer);
    QCOMPARE(TPrinterCalibration::load(SettingsFileName, printer).offsetX, -7);
}

void TestCalibrationRoutes::calibrationDialogSheetThroughCups()
{
    if (!cups())
        QSKIP("No CUPS scheduler with the PDF queue could be started here: real printing is not "
              "tested.");
    // The dialog's sheet without, then with the values typed (to check them): the second is
    // the first with the printer's error undone.
    TAnsweringPrompts prompts;
    TPageSettings page;
    page.paperCode = 1;
    TfrmCalibration dialog(m_dir.filePath(QStringLiteral("sheet.ini")), QStringLiteral("VPDF"),
                           page, TDocument::makeEmpty());
    dialog.findChild<QSpinBox *>(QStringLiteral("eOffsetX"))->setValue(m_vpdf.offsetX);
    dialog.findChild<QSpinBox *>(QStringLiteral("eOffsetY"))->setValue(m_vpdf.offsetY);
    dialog.findChild<QSpinBox *>(QStringLiteral("eScale"))->setValue(m_vpdf.scale);
    auto *sheet = dialog.findChild<QPushButton *>(QStringLiteral("btnAlignmentSheet"));
    QStringList before = QDir(m_cups).entryList({QStringLiteral("*.pdf")});
    sheet->click();
    const QString plain = nextCupsPdf(before);
    QVERIFY2(!plain.isEmpty(), "no PDF came out of the queue within a minute");
    before = QDir(m_cups).entryList({QStringLiteral("*.pdf")});
    dialog.findChild<QCheckBox *>(QStringLiteral("cbApplyToSheet"))->setChecked(true);
    sheet->click();
    const QString checked = nextCupsPdf(before);
    QVERIFY2(!checked.isEmpty(), "no PDF came out of the queue within a minute");
    QVERIFY(prompts.messages.isEmpty());
    // The numbers of the crosses (the note differs between the two).
    const fixture::WordFit fit =
        fixture::fitWords(fixture::pdfWords(plain), fixture::pdfWords(checked), undoing(m_vpdf).k,
                          undoing(m_vpdf).dx, undoing(m_vpdf).dy);
    const QString bad = misfit(fit, undoing(m_vpdf), 25, cupsGrid());
    QVERIFY2(bad.isEmpty(), qPrintable(bad));
}

QTEST_MAIN(TestCalibrationRoutes)
#include "tst_calibrationroutes.moc"
