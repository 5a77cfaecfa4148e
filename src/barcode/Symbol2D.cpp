#include "Symbol2D.h"

#include <QPainter>

#include <zint.h>

#include <memory>

namespace {

struct ZintSymbolDeleter
{
    void operator()(zint_symbol *symbol) const { ZBarcode_Delete(symbol); }
};

int zintSymbology(int symbology)
{
    switch (symbology) {
    case sym2DQrCode:
        return BARCODE_QRCODE;
    case sym2DDataMatrix:
        return BARCODE_DATAMATRIX;
    case sym2DPdf417:
        return BARCODE_PDF417;
    case sym2DAztec:
        return BARCODE_AZTEC;
    }
    return 0;
}

const char *const ShortNames[] = {"", "qr", "datamatrix", "pdf417", "aztec"};

} // namespace

int maxErrorCorrection(int symbology)
{
    switch (symbology) {
    case sym2DQrCode:
    case sym2DAztec:
        return 4;
    case sym2DPdf417:
        return 9;
    }
    return 0;
}

QString symbology2DName(int symbology)
{
    switch (symbology) {
    case sym2DQrCode:
        return QStringLiteral("QR Code");
    case sym2DDataMatrix:
        return QStringLiteral("Data Matrix");
    case sym2DPdf417:
        return QStringLiteral("PDF417");
    case sym2DAztec:
        return QStringLiteral("Aztec");
    }
    return QString();
}

int symbology2DFromName(const QString &name)
{
    for (int i = 1; i < Symbology2DCount; ++i) {
        if (name.compare(QLatin1String(ShortNames[i]), Qt::CaseInsensitive) == 0)
            return i;
    }
    return sym2DNone;
}

QString symbology2DShortName(int symbology)
{
    if (symbology <= sym2DNone || symbology >= Symbology2DCount)
        return QString();
    return QLatin1String(ShortNames[symbology]);
}

bool T2DSymbol::isDark(int column, int row) const
{
    for (const QRect &r : dark) {
        if (r.contains(column, row))
            return true;
    }
    return false;
}

T2DSymbol encode2D(const T2DOptions &options, const QString &text)
{
    const QString name = symbology2DName(options.symbology);
    if (name.isEmpty())
        throw EBarcodeError(QStringLiteral("%1: no two-dimensional symbology number %2")
                                .arg(barcodeClassName())
                                .arg(options.symbology));
    if (options.errorCorrection < 0 ||
        options.errorCorrection > maxErrorCorrection(options.symbology))
        throw EBarcodeError(QStringLiteral("%1: %2 has no error correction level %3")
                                .arg(barcodeClassName(), name)
                                .arg(options.errorCorrection));
    if (text.isEmpty())
        throw EBarcodeError(
            QStringLiteral("%1: %2 needs at least one character").arg(barcodeClassName(), name));

    std::unique_ptr<zint_symbol, ZintSymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol)
        throw EBarcodeError(QStringLiteral("%1: out of memory").arg(barcodeClassName()));
    symbol->symbology = zintSymbology(options.symbology);
    symbol->input_mode = UNICODE_MODE;
    // Without an ECI each reader guesses the character set (Latin-1, Shift JIS, code page 437
    // by symbology and by reader); under ECI 26 the bytes are UTF-8 for every one of them.
    bool ascii = true;
    for (const QChar c : text) {
        if (c.unicode() > 0x7F) {
            ascii = false;
            break;
        }
    }
    symbol->eci = ascii ? 0 : 26;
    if (options.errorCorrection > 0) {
        // PDF417 counts its levels from 0, the others from 1; 0 here is "the encoder's choice".
        symbol->option_1 = options.symbology == sym2DPdf417 ? options.errorCorrection - 1
                                                            : options.errorCorrection;
    } else if (options.symbology == sym2DPdf417) {
        symbol->option_1 = -1;
    }
    const QByteArray utf8 = text.toUtf8();
    const int result = ZBarcode_Encode(
        symbol.get(), reinterpret_cast<const unsigned char *>(utf8.constData()), int(utf8.size()));
    if (result >= ZINT_ERROR) {
        throw EBarcodeError(
            QStringLiteral("%1:%2 cannot encode <%3>: %4")
                .arg(barcodeClassName(), name, text, QString::fromUtf8(symbol->errtxt)));
    }

    T2DSymbol out;
    out.columns = symbol->width;
    int y = 0;
    for (int row = 0; row < symbol->rows; ++row) {
        // Matrix symbologies leave the heights at 0 or 1; PDF417's rows are several modules.
        const int height = qMax(1, int(symbol->row_height[row] + 0.5f));
        int runStart = -1;
        for (int x = 0; x <= symbol->width; ++x) {
            const bool isSet =
                x < symbol->width && (symbol->encoded_data[row][x >> 3] >> (x & 7) & 1) != 0;
            if (isSet && runStart < 0) {
                runStart = x;
            } else if (!isSet && runStart >= 0) {
                out.dark.append(QRect(runStart, y, x - runStart, height));
                runStart = -1;
            }
        }
        y += height;
    }
    out.rows = y;
    return out;
}

QSize symbol2DPixelSize(const T2DSymbol &symbol, const T2DOptions &options)
{
    const double modulePixels = options.moduleSize / 100.0 / 25.4 * 96.0;
    const int quiet = qMax(0, options.quietZone);
    return QSize(qMax(1, qRound((symbol.columns + 2 * quiet) * modulePixels)),
                 qMax(1, qRound((symbol.rows + 2 * quiet) * modulePixels)));
}

void paint2DSymbol(QPainter &painter, const T2DSymbol &symbol, const T2DOptions &options,
                   const QRectF &target, const QColor &dark, const QColor &light)
{
    const int quiet = qMax(0, options.quietZone);
    const int columns = symbol.columns + 2 * quiet;
    const int rows = symbol.rows + 2 * quiet;
    if (columns <= 0 || rows <= 0 || target.isEmpty())
        return;
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(light);
    painter.drawRect(target);
    painter.translate(target.topLeft());
    painter.scale(target.width() / columns, target.height() / rows);
    painter.translate(quiet, quiet);
    painter.setBrush(dark);
    // Runs of one colour that touch leave no seam even where antialiasing is on.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const QRect &r : symbol.dark)
        painter.drawRect(QRectF(r));
    painter.restore();
}
