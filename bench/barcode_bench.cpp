// Barcodes per second on one core, the way a merge makes them: a fresh component per field
// value, BoundsWidth x BoundsHeight image, PaintBarcode. Modul 2, Height 50, angle 0.
#include "TAsBarcode.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>

namespace {

constexpr double TargetPerSecond = 20000;
constexpr qint64 RunMilliseconds = 2000;

struct Case
{
    const char *name;
    TBarcodeType typ;
    bool checksum;
    QString (*text)(int i);
};

QString eanText(int i)
{
    return QString::number(400000000000LL + i * 7919LL);
}

QString code128Text(int i)
{
    return QStringLiteral("LOT-%1").arg(i, 8, 10, QLatin1Char('0'));
}

// Runs `one` for about RunMilliseconds and returns the calls per second.
// The results go to a volatile sum, so that the optimiser cannot drop the work.
template<typename F> double perSecond(F one, volatile qint64 &checksum)
{
    QElapsedTimer timer;
    timer.start();
    int count = 0;
    while (timer.elapsed() < RunMilliseconds) {
        for (int i = 0; i < 256; ++i, ++count)
            checksum = checksum + one(count);
    }
    return count * 1000.0 / double(timer.elapsed());
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const Case cases[] = {
        {"EAN-13", bcCodeEAN13, true, eanText},
        {"Code 128 B", bcCode128B, false, code128Text},
    };
    volatile qint64 sink = 0;
    bool met = true;
    std::printf("%-12s %16s %16s %12s\n", "symbology", "encode/s", "encode+paint/s", "us/barcode");
    for (const Case &c : cases) {
        const double encodes = perSecond(
            [&](int i) {
                TAsBarcode barcode;
                barcode.setTyp(c.typ);
                barcode.setChecksum(c.checksum);
                barcode.setModul(2);
                barcode.setText(c.text(i));
                return qint64(barcode.EncodeElements().size());
            },
            sink);
        const double paints = perSecond(
            [&](int i) {
                TAsBarcode barcode;
                barcode.setTyp(c.typ);
                barcode.setChecksum(c.checksum);
                barcode.setModul(2);
                barcode.setHeight(50);
                barcode.setText(c.text(i));
                QImage image(barcode.BoundsWidth(), barcode.BoundsHeight(), QImage::Format_RGB32);
                QPainter painter(&image);
                barcode.PaintBarcode(painter);
                painter.end();
                return qint64(image.pixel(image.width() / 2, 25));
            },
            sink);
        std::printf("%-12s %16.0f %16.0f %12.1f\n", c.name, encodes, paints, 1e6 / paints);
        met = met && paints >= TargetPerSecond;
    }
    std::printf("target %.0f barcodes/s encoded and painted: %s\n", TargetPerSecond,
                met ? "met" : "NOT met");
    return met ? 0 : 1;
}
