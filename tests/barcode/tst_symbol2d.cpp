// The two-dimensional symbols as a reader sees them: encoded through libzint, painted as our
// vector squares at a printer's resolution, then decoded by zxing-cpp, which must give back
// exactly the text that went in, whatever the module size or the angle the symbol lies at.
#include "Symbol2D.h"

#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include <QImage>
#include <QPainter>
#include <QTest>

#include <cmath>

namespace {

ZXing::BarcodeFormat formatOf(int symbology)
{
    switch (symbology) {
    case sym2DQrCode:
        return ZXing::BarcodeFormat::QRCode;
    case sym2DDataMatrix:
        return ZXing::BarcodeFormat::DataMatrix;
    case sym2DPdf417:
        return ZXing::BarcodeFormat::PDF417;
    case sym2DAztec:
        return ZXing::BarcodeFormat::Aztec;
    }
    return ZXing::BarcodeFormat::None;
}

struct Decoded
{
    bool found = false;
    QString text;
    ZXing::BarcodeFormat format = ZXing::BarcodeFormat::None;
};

Decoded decode(const QImage &image)
{
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(),
                                ZXing::ImageFormat::Lum, int(gray.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setTryHarder(true);
    hints.setTryRotate(true);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid())
        return {};
    return {true, QString::fromStdString(result.text()), result.format()};
}

// The symbol at `dpi`, turned by `angle` degrees about its centre, on a white page with room
// for any angle.
QImage render(const T2DSymbol &symbol, const T2DOptions &options, double dpi, double angle)
{
    const double module = options.moduleSize / 100.0 / 25.4 * dpi;
    const QSizeF size((symbol.columns + 2 * options.quietZone) * module,
                      (symbol.rows + 2 * options.quietZone) * module);
    const int side = int(std::ceil(std::hypot(size.width(), size.height()))) + 20;
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(side / 2.0, side / 2.0);
    painter.rotate(angle);
    paint2DSymbol(painter, symbol, options,
                  QRectF(QPointF(-size.width() / 2, -size.height() / 2), size), Qt::black,
                  Qt::white);
    return image;
}

} // namespace

class TestSymbol2D : public QObject
{
    Q_OBJECT
private slots:
    void decodesExactly_data();
    void decodesExactly();
    void errorCorrectionReachesTheEncoder_data();
    void errorCorrectionReachesTheEncoder();
    void refusals_data();
    void refusals();
    void pixelSizeFollowsModuleSize();
    void names();
};

void TestSymbol2D::decodesExactly_data()
{
    QTest::addColumn<int>("symbology");
    QTest::addColumn<int>("moduleSize");
    QTest::addColumn<double>("angle");
    QTest::addColumn<QString>("text");

    const QString texts[] = {QStringLiteral("Jürgen https://x.org/?a=1&b=2"),
                             QStringLiteral("PLAIN ascii 0123"), QStringLiteral("Привет 日本語 €")};
    const int moduleSizes[] = {25, 50, 100};
    const double angles[] = {0, 90, 180, 270, 30};
    for (int s = 1; s < Symbology2DCount; ++s) {
        for (const int moduleSize : moduleSizes) {
            for (const double angle : angles) {
                // zxing-cpp 1.4 finds the other three only at quarter turns.
                if (s != sym2DQrCode && angle == 30)
                    continue;
                for (int t = 0; t < 3; ++t) {
                    QTest::addRow("%s %d %g #%d", qPrintable(symbology2DShortName(s)), moduleSize,
                                  angle, t)
                        << s << moduleSize << angle << texts[t];
                }
            }
        }
    }
}

void TestSymbol2D::decodesExactly()
{
    QFETCH(int, symbology);
    QFETCH(int, moduleSize);
    QFETCH(double, angle);
    QFETCH(QString, text);

    T2DOptions options;
    options.symbology = symbology;
    options.moduleSize = moduleSize;
    options.quietZone = 4;
    const T2DSymbol symbol = encode2D(options, text);
    QVERIFY(symbol.columns > 0 && symbol.rows > 0);
    const Decoded decoded = decode(render(symbol, options, 600, angle));
    QVERIFY2(decoded.found, "no symbol found");
    QCOMPARE(decoded.format, formatOf(symbology));
    QCOMPARE(decoded.text, text);
}

void TestSymbol2D::errorCorrectionReachesTheEncoder_data()
{
    QTest::addColumn<int>("symbology");
    QTest::newRow("qr") << int(sym2DQrCode);
    QTest::newRow("pdf417") << int(sym2DPdf417);
    QTest::newRow("aztec") << int(sym2DAztec);
}

// More correction takes more modules for the same text: the level set is the one encoded.
void TestSymbol2D::errorCorrectionReachesTheEncoder()
{
    QFETCH(int, symbology);
    const QString text = QStringLiteral("Jürgen https://x.org/?a=1&b=2 and some more words");
    T2DOptions low;
    low.symbology = symbology;
    low.errorCorrection = 1;
    T2DOptions high = low;
    high.errorCorrection = maxErrorCorrection(symbology);
    const T2DSymbol a = encode2D(low, text);
    const T2DSymbol b = encode2D(high, text);
    QVERIFY2(qint64(b.columns) * b.rows > qint64(a.columns) * a.rows,
             qPrintable(QStringLiteral("%1x%2 against %3x%4")
                            .arg(a.columns)
                            .arg(a.rows)
                            .arg(b.columns)
                            .arg(b.rows)));
    QCOMPARE(decode(render(b, high, 300, 0)).text, text);
}

void TestSymbol2D::refusals_data()
{
    QTest::addColumn<int>("symbology");
    QTest::addColumn<int>("errorCorrection");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    QTest::newRow("empty") << int(sym2DQrCode) << 0 << QString() << QStringLiteral("QR Code needs");
    QTest::newRow("no level 5") << int(sym2DQrCode) << 5 << QStringLiteral("x")
                                << QStringLiteral("no error correction level 5");
    QTest::newRow("data matrix has no levels") << int(sym2DDataMatrix) << 1 << QStringLiteral("x")
                                               << QStringLiteral("no error correction level 1");
    QTest::newRow("too long") << int(sym2DQrCode) << 4 << QString(5000, QLatin1Char('x'))
                              << QStringLiteral("QR Code cannot encode");
    QTest::newRow("not 2D") << int(sym2DNone) << 0 << QStringLiteral("x")
                            << QStringLiteral("no two-dimensional symbology");
}

void TestSymbol2D::refusals()
{
    QFETCH(int, symbology);
    QFETCH(int, errorCorrection);
    QFETCH(QString, text);
    QFETCH(QString, message);
    T2DOptions options;
    options.symbology = symbology;
    options.errorCorrection = errorCorrection;
    try {
        encode2D(options, text);
        QFAIL("encoded");
    } catch (const EBarcodeError &e) {
        QVERIFY2(e.message().contains(message), qPrintable(e.message()));
    }
}

void TestSymbol2D::pixelSizeFollowsModuleSize()
{
    T2DOptions options;
    options.symbology = sym2DQrCode;
    options.quietZone = 4;
    options.moduleSize = 254; // 2.54 mm: 9.6 pixels at 96 dpi
    const T2DSymbol symbol = encode2D(options, QStringLiteral("HELLO"));
    QCOMPARE(symbol.columns, 21); // version 1
    QCOMPARE(symbol.rows, 21);
    QCOMPARE(symbol2DPixelSize(symbol, options), QSize(278, 278)); // 29 modules x 9.6
    // Finder pattern corners are dark, the module inside its ring is light.
    QVERIFY(symbol.isDark(0, 0));
    QVERIFY(symbol.isDark(20, 0));
    QVERIFY(symbol.isDark(0, 20));
    QVERIFY(!symbol.isDark(1, 1));
}

void TestSymbol2D::names()
{
    for (int s = 1; s < Symbology2DCount; ++s)
        QCOMPARE(symbology2DFromName(symbology2DShortName(s)), s);
    QCOMPARE(symbology2DFromName(QStringLiteral("QR")), int(sym2DQrCode));
    QCOMPARE(symbology2DFromName(QStringLiteral("code128")), int(sym2DNone));
}

QTEST_MAIN(TestSymbol2D)
#include "tst_symbol2d.moc"
