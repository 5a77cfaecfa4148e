#pragma once

#include "BarcodeEncoder.h"

#include <QColor>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVector>

class QPainter;

// The two-dimensional symbologies. Their number is what templates store: never reorder.
enum T2DSymbology : int
{
    sym2DNone = 0,
    sym2DQrCode,
    sym2DDataMatrix,
    sym2DPdf417,
    sym2DAztec,
};
constexpr int Symbology2DCount = 5;

// The settings of a two-dimensional code. A symbology of sym2DNone means a linear barcode.
struct T2DOptions
{
    int symbology = sym2DNone;
    // 0 lets the encoder choose; otherwise QR Code 1..4 (L, M, Q, H), PDF417 1..9 (levels 0..8),
    // Aztec 1..4 (10, 23, 36, 50 % of the symbol); Data Matrix has the one level ECC 200 fixes.
    int errorCorrection = 0;
    int moduleSize = 50; // hundredths of a millimetre
    int quietZone = 2;   // modules of background on every side

    bool is2D() const { return symbology > sym2DNone && symbology < Symbology2DCount; }
    bool operator==(const T2DOptions &o) const
    {
        return symbology == o.symbology && errorCorrection == o.errorCorrection &&
               moduleSize == o.moduleSize && quietZone == o.quietZone;
    }
};

// The highest error correction choice of a symbology (0 when it offers none).
int maxErrorCorrection(int symbology);
// "QR Code", "Data Matrix", "PDF417", "Aztec"; empty for anything else.
QString symbology2DName(int symbology);
// The short name of the command line and of stored settings: "qr", "datamatrix", "pdf417",
// "aztec"; sym2DNone for a name that is none of them.
int symbology2DFromName(const QString &name);
QString symbology2DShortName(int symbology);

// An encoded symbol: its dark modules as rectangles in module units, each a run of a row, so
// neighbouring modules print as one shape without hairline seams between them.
struct T2DSymbol
{
    int columns = 0;
    int rows = 0; // in modules: a PDF417 row is several modules high
    QVector<QRect> dark;

    bool isDark(int column, int row) const;
};

// Encodes UTF-8 text exactly: ASCII as it is, anything else under ECI 26 (UTF-8), so a reader
// gets back the very characters. Raises EBarcodeError with the encoder's reason.
T2DSymbol encode2D(const T2DOptions &options, const QString &text);

// The size in 96-dpi pixels of the symbol with its quiet zone at the options' module size,
// at least 1 x 1.
QSize symbol2DPixelSize(const T2DSymbol &symbol, const T2DOptions &options);

// Paints the background over `target` and the dark modules scaled into it, quiet zone included.
void paint2DSymbol(QPainter &painter, const T2DSymbol &symbol, const T2DOptions &options,
                   const QRectF &target, const QColor &dark, const QColor &light);
