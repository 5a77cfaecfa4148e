// vantero barcode, run as a process: what it prints, the image it writes, its exit status.
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#ifdef VANTERO_HAVE_ZXING
// Defined before the ZXing header so decoded results carry their text as UTF-8 in a std::string,
// which image2D turns back into a QString with fromStdString.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>
#endif

namespace {

// Result of one run of the command; status keeps -1 when the process timed out or crashed, so
// every comparison against 0, 1 or 2 then fails.
struct Run
{
    int status = -1;
    QString out;
    QString err;
};

// Prepends the barcode subcommand, waits at most 30 seconds, and reads both streams only after a
// normal exit; a timeout, a failed start or a crash returns the default Run with empty output.
Run run(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(VANTERO_EXECUTABLE),
                  QStringList{QStringLiteral("barcode")} + arguments);
    Run result;
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.status = process.exitCode();
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

} // namespace

class TestBarcodeCommand : public QObject
{
    Q_OBJECT
private slots:
    void elements_data();
    void elements();
    void failures_data();
    void failures();
    void image_data();
    void image();
    void elements2D();
#ifdef VANTERO_HAVE_ZXING
    void image2D_data();
    void image2D();
#endif
};

void TestBarcodeCommand::elements_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("out");

    // Code 128 C of "123": start 211232, 01 222122, 23 312131, check 49 211331, stop
    // 2331112, each width digit as a bar or space of its class (blanks are dropped).
    QTest::newRow("Code 128 C rewrites its text")
        << QStringList{"--type", "7", "--text", "123", "--elements"}
        << "605171 616061 706070 605270 6270506\n0123\n";
    // The input's blanks and hyphen are dropped, and the second output line shows the digits that
    // were actually encoded.
    QTest::newRow("EAN-8 filters and pads")
        << QStringList{"--type", "13", "--text", " 12-34 ", "--elements"}
        << "5052605260526052605050506160606153505071505\n1234\n";
}

void TestBarcodeCommand::elements()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, out);
    // Spaces in the expected rows are there only for reading; removing them keeps the newlines, so
    // "605171 616061" is compared as "605171616061".
    out.remove(QLatin1Char(' '));
    const Run r = run(arguments);
    QCOMPARE(r.status, 0);
    // Exact comparison of all of standard output, trailing newline included.
    QCOMPARE(r.out, out);
}

// In these rows, status 2 goes with complaints about the options themselves, and status 1 goes
// with messages from the encoder or from writing the file.
void TestBarcodeCommand::failures_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("err");

    QTest::newRow("component message, status 1")
        << QStringList{"--type", "8", "--text", "abc", "--elements"} << 1
        << "TAsBarcode:Code93 invalid data <abc>\n";
    QTest::newRow("invalid type") << QStringList{"--type", "23", "--text", "1", "-o", "x.png"} << 1
                                  << "TAsBarcode: invalid bar code\n";
    QTest::newRow("EAN-13 length")
        << QStringList{"--type", "14", "--text", "1234567890123", "--checksum", "--elements"} << 1
        << "Invalid Text len (EAN13)\n";
    QTest::newRow("no text") << QStringList{"--type", "14", "--elements"} << 2
                             << "--text is missing";
    QTest::newRow("both outputs") << QStringList{"--type",     "14", "--text", "1",
                                                 "--elements", "-o", "x.png"}
                                  << 2 << "give either -o OUT.png or --elements";
    QTest::newRow("modul out of range")
        << QStringList{"--type", "14", "--text", "1", "--modul", "50", "--elements"} << 2
        << "--modul: '50' is not an integer from 1 to 49";
    QTest::newRow("angle not a number")
        << QStringList{"--type", "14", "--text", "1", "--angle", "nan", "--elements"} << 2
        << "--angle: 'nan' is not a number";
    QTest::newRow("bad colour") << QStringList{"--type",      "14",      "--text", "1",
                                               "--bar-color", "blurple", "-o",     "x.png"}
                                << 2 << "--bar-color: 'blurple' is not a colour";
    QTest::newRow("2D level out of range")
        << QStringList{"--type", "qr", "--text", "x", "--ecc", "5", "--elements"} << 1
        << "TAsBarcode: QR Code has no error correction level 5\n";
    QTest::newRow("2D at an odd angle")
        << QStringList{"--type", "aztec", "--text", "x", "--angle", "45", "--elements"} << 2
        << "--angle: a two-dimensional code turns by quarter turns only";
    QTest::newRow("2D empty text")
        << QStringList{"--type", "datamatrix", "--text", "", "-o", "x.png"} << 1
        << "TAsBarcode: Data Matrix needs at least one character\n";
    QTest::newRow("unwritable file")
        << QStringList{"--type", "14", "--text", "1", "-o", "/nonexistent/dir/x.png"} << 1
        << "vantero barcode: Cannot write /nonexistent/dir/x.png: the folder /nonexistent/dir does "
           "not exist (create it or choose another).\n";
}

void TestBarcodeCommand::failures()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, err);
    const Run r = run(arguments);
    QCOMPARE(r.status, status);
    // contains rather than equality lets other text surround the message; on failure the whole
    // stderr is printed.
    QVERIFY2(r.err.contains(err), qPrintable(r.err));
    // A failing run must print nothing to standard output.
    QVERIFY(r.out.isEmpty());
}

void TestBarcodeCommand::image_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("barPixel");
    QTest::addColumn<QRgb>("barColor");

    // BoundsWidth 95.5 -> 96 at Modul 1; the first bar is column 0 (at 90 degrees row 94,
    // the last row of the bars).
    QTest::newRow("EAN-13") << QStringList{"--type", "14", "--text", "590123412345", "--checksum"}
                            << QSize(96, 50) << QPoint(0, 10) << qRgb(0, 0, 0);
    // At 90 degrees the width and height swap from 96 by 50 to 50 by 96; the background colour is
    // given as a plain integer rather than a #rrggbb name.
    QTest::newRow("rotated 90, coloured")
        << QStringList{"--type",      "14",      "--text",       "1",    "--angle", "90",
                       "--bar-color", "#ff0000", "--back-color", "65280"}
        << QSize(50, 96) << QPoint(10, 94) << qRgb(255, 0, 0);
    // With --height 20 the image is 20 rows high, so row 19 is its last row.
    QTest::newRow("Modul 3, Height 20")
        << QStringList{"--type", "6", "--text", "A", "--modul", "3", "--height", "20"}
        << QSize(138, 20) << QPoint(1, 19) << qRgb(0, 0, 0);
}

void TestBarcodeCommand::image()
{
    QFETCH(QStringList, arguments);
    QFETCH(QSize, size);
    QFETCH(QPoint, barPixel);
    QFETCH(QRgb, barColor);
    // The temporary directory and the PNG inside it are deleted when this row's test returns.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("out.png"));
    const Run r = run(arguments + QStringList{"-o", file});
    QCOMPARE(r.status, 0);
    const QImage image(file);
    QCOMPARE(image.size(), size);
    // Alpha is masked off so only the RGB of the sampled bar pixel is compared.
    QCOMPARE(image.pixel(barPixel) & 0xFFFFFF, barColor & 0xFFFFFF);
}

// QR Code version 1 at level L: 21 rows of 21 modules, finder patterns in three corners.
void TestBarcodeCommand::elements2D()
{
    const Run r = run({"--type", "qr", "--text", "HELLO", "--ecc", "1", "--elements"});
    QCOMPARE(r.status, 0);
    // SkipEmptyParts drops the empty piece after the final newline, leaving one string of 0s and
    // 1s per module row.
    const QStringList rows = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(rows.size(), 21);
    for (const QString &row : rows)
        QCOMPARE(row.size(), 21);
    // The top-left finder is seven dark modules followed by a light separator; row 0 ends with the
    // mirror image for the top-right finder.
    QVERIFY(rows.at(0).startsWith(QLatin1String("11111110")));
    QVERIFY(rows.at(0).endsWith(QLatin1String("01111111")));
    QVERIFY(rows.at(1).startsWith(QLatin1String("10000010")));
    QVERIFY(rows.at(20).startsWith(QLatin1String("11111110")));
    // The bottom-right corner has no finder pattern, so the last row must not end in seven dark
    // modules.
    QVERIFY(!rows.at(20).endsWith(QLatin1String("1111111")));
}

#ifdef VANTERO_HAVE_ZXING
void TestBarcodeCommand::image2D_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("angle");
    // Four symbologies times four angles give 16 rows, named like "qr 90".
    for (const char *type : {"qr", "datamatrix", "pdf417", "aztec"}) {
        for (const char *angle : {"0", "90", "-90", "180"})
            QTest::addRow("%s %s", type, angle) << QString::fromLatin1(type) << angle;
    }
}

void TestBarcodeCommand::image2D()
{
    QFETCH(QString, type);
    QFETCH(QString, angle);
    // A non-ASCII letter and URL punctuation check that the text survives the command line, the
    // encoder and the decoder unchanged.
    const QString text = QStringLiteral("Jürgen https://x.org/?a=1&b=2");
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("out.png"));
    const Run r = run({"--type", type, "--text", text, "--module-size", "40", "--quiet-zone", "3",
                       "--dpi", "600", "--angle", angle, "-o", file});
    QCOMPARE(r.status, 0);
    QImage image(file);
    QVERIFY(!image.isNull());
    // QImage stores resolution per metre: 600 / 0.0254 ≈ 23622.05, which rounds to 23622.
    QCOMPARE(image.dotsPerMeterX(), qRound(600 / 0.0254));
    // The quiet zone is background all round.
    QCOMPARE(image.pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);
    QCOMPARE(image.pixel(image.width() - 1, image.height() - 1) & 0xFFFFFF, 0xFFFFFFu);
    // Eight-bit greyscale gives one luminance byte per pixel, as ImageFormat::Lum expects;
    // bytesPerLine is passed because rows may be padded.
    image = image.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(image.constBits(), image.width(), image.height(),
                                ZXing::ImageFormat::Lum, int(image.bytesPerLine()));
    ZXing::DecodeHints hints;
    // Rotation is tried so that the 90, -90 and 180 degree images decode as well.
    hints.setTryRotate(true);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    QVERIFY2(result.isValid(), "no symbol found");
    QCOMPARE(QString::fromStdString(result.text()), text);
}
#endif

QTEST_GUILESS_MAIN(TestBarcodeCommand)
#include "tst_barcodecommand.moc"
