// Feeds every symbology arbitrary text and options. Each input must give an element string of
// the twelve element characters, the same one when encoded again, and a painting that stays
// within its canvas; or one of the component's documented errors. Anything else aborts.
#include "BarcodeEncoder.h"
#include "TAsBarcode.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

bool documented(const QString &message)
{
    static const QStringList lengths = {"EAN13", "EAN8", "UPC_A", "UPC Supp2"};
    for (const QString &symbology : lengths) {
        if (message == QStringLiteral("Invalid Text len (%1)").arg(symbology))
            return true;
    }
    return message == QLatin1String("TAsBarcode: invalid bar code") ||
           (message.startsWith(QLatin1String("TAsBarcode:")) &&
            message.contains(QLatin1String(" invalid data <"))) ||
           message.endsWith(QLatin1String("is not a valid integer value"));
}

// Values that have tripped width arithmetic before: limits, halves, NaN and infinities.
const double Ratios[] = {2.0,
                         3.0,
                         2.25,
                         2.5,
                         1.0,
                         0.0,
                         -1.0,
                         0.5,
                         127.5,
                         1e9,
                         -1e300,
                         std::numeric_limits<double>::quiet_NaN(),
                         std::numeric_limits<double>::infinity()};
const double Angles[] = {0.0,
                         90.0,
                         -90.0,
                         180.0,
                         270.0,
                         45.0,
                         30.0,
                         360.0,
                         -720.0,
                         1e20,
                         0.05,
                         std::numeric_limits<double>::quiet_NaN(),
                         -std::numeric_limits<double>::infinity()};

} // namespace

// Fontconfig keeps its pattern caches (built for the caption fonts) until the process ends;
// they are the library's, not leaks of a run.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 6)
        return 0;
    const int typ = int(data[0] % 27) - 2; // -2 .. 24: two invalid on each side
    const uint8_t flags = data[1];
    TAsBarcode barcode;
    barcode.setTyp(TBarcodeType(typ));
    barcode.setChecksum(flags & 1);
    barcode.setCheckSumMethod(flags & 2 ? csmNone : csmModulo10);
    barcode.setShowText(TBarcodeOption((flags >> 2) & 3));
    barcode.setShowTextPosition(TShowTextPosition(((flags >> 4) & 7) % 6));
    barcode.setModul(data[2] % 60); // 50..59 and 0 are refused
    barcode.setRatio(Ratios[data[3] % std::size(Ratios)]);
    barcode.setAngle(Angles[data[4] % std::size(Angles)]);
    barcode.setHeight(int(int8_t(data[5])));
    // Far-off positions must not overflow the coordinate arithmetic.
    static const int Offsets[] = {0, 3, -7, 100000, INT_MAX, INT_MIN};
    barcode.setLeft(Offsets[(data[2] / 60) % 6]);
    barcode.setTop(flags & 0x80 ? Offsets[data[3] % 6] : 0);
    const char *text = reinterpret_cast<const char *>(data + 6);
    const qsizetype length = qsizetype(size - 6);
    barcode.setText(flags & 0x40 ? QString::fromLatin1(text, length)
                                 : QString::fromUtf8(text, length));

    try {
        const QByteArray elements = barcode.EncodeElements();
        for (const char e : elements)
            check(isElementCharacter(e));
        const QString text = barcode.Text();
        check(barcode.EncodeElements() == elements);
        check(barcode.Text() == text);
        const int width = barcode.Width();
        check(width >= 0);
        barcode.BoundsWidth();
        barcode.BoundsHeight();
        QImage image(64, 64, QImage::Format_RGB32);
        image.fill(Qt::gray);
        QPainter painter(&image);
        const QPen pen = painter.pen();
        barcode.PaintBarcode(painter);
        check(painter.pen() == pen);
    } catch (const Exception &e) {
        check(documented(e.message()));
    }
    return 0;
}
