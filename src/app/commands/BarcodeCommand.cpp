/*
 * Implements the barcode command line: `parse` turns the arguments into an `Options` value, then
 * `runBarcodeCommand` takes one of two paths. If `--type` names a two-dimensional symbology, it
 * goes through `run2D` (`encode2D` and `paint2DSymbol`). Any other type is a number handed to
 * `TAsBarcode`. Both paths either print the code's elements to stdout or paint a PNG that
 * `writePng` stores. Exit status is 2 for usage errors and refused outputs, 1 for encoding, size
 * or write failures, and 0 on success.
 */
#include "BarcodeCommand.h"

#include "FormatParams.h"

#include "NumberText.h"
#include "OutputGuard.h"
#include "SafeFile.h"
#include "Symbol2D.h"
#include "TAsBarcode.h"

#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QTextStream>

#include <climits>
#include <cmath>
#include <optional>

// Printed after "Usage: vantero barcode " on any usage error; its later line repeats the command
// name because it is a second form of the command.
const char BarcodeCommandSynopsis[] =
    "--type N --text T [--checksum] [--modul M] [--ratio R] [--height H] [--angle A]\n"
    "                  [--show-text POS] [--font NAME] [--font-size S] [--bar-color C]\n"
    "                  [--back-color C] [--force] (-o OUT.png | --elements)\n"
    "       vantero barcode --type qr|datamatrix|pdf417|aztec --text T [--ecc L]\n"
    "                  [--module-size HUNDREDTHS_MM] [--quiet-zone MODULES] [--dpi D]\n"
    "                  [--angle 0|90|180|-90] [--bar-color C] [--back-color C] [--force]\n"
    "                  (-o OUT.png | --elements)";

namespace {

// A free function, so the translation context is given explicitly instead of coming from a
// QObject.
QString tr(const char *text)
{
    return QCoreApplication::translate("BarcodeCommand", text);
}

// A usage error: the caller prints it with the usage line and exits with status 2.
struct UsageError
{
    QString message;
};

// The index of a name is the value `parseShowText` returns, which is later cast to
// `TShowTextPosition`, so the order here must match that enum.
const char *const PositionNames[] = {"top-left",    "top-right",    "top-center",
                                     "bottom-left", "bottom-right", "bottom-center"};

// Colours as names or #rrggbb, or as the decimal colour value that templates store
// (0x00BBGGRR, red in the low byte).
QColor parseColor(const QString &option, const QString &text)
{
    // Integers are tried first, so "255" is read as a template colour value (0x0000FF, red in the
    // low byte, so pure red) and not passed to `QColor`; values outside 0 to 0xFFFFFF are
    // rejected.
    if (const auto value = tryStrToInt(text)) {
        if (*value < 0 || *value > 0xFFFFFF)
            throw UsageError{tr("%1: colour value %2 is not 0 to 16777215").arg(option, text)};
        return colorFromWindowsValue(*value);
    }
    // Names and #rrggbb are left to `QColor::fromString`; anything it cannot read becomes a usage
    // error.
    const QColor color = QColor::fromString(text);
    if (!color.isValid())
        throw UsageError{tr("%1: '%2' is not a colour").arg(option, text)};
    return color;
}

int parseInt(const QString &option, const QString &text, int minimum, int maximum)
{
    const auto value = tryStrToInt(text);
    // Both bounds are inclusive, and a non-integer gets the same message as an out-of-range value.
    if (!value || *value < minimum || *value > maximum) {
        throw UsageError{tr("%1: '%2' is not an integer from %3 to %4")
                             .arg(option, text)
                             .arg(minimum)
                             .arg(maximum)};
    }
    return *value;
}

double parseNumber(const QString &option, const QString &text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        throw UsageError{tr("%1: '%2' is not a number").arg(option, text)};
    return value;
}

// -1 or "none": no caption; 0..5 or a position name: the code at that position.
int parseShowText(const QString &text)
{
    if (text == QLatin1String("none"))
        return -1;
    for (int i = 0; i < 6; ++i) {
        if (text == QLatin1String(PositionNames[i]))
            return i;
    }
    // A plain number is accepted too, so "3" means the same as "bottom-left".
    if (const auto value = tryStrToInt(text)) {
        if (*value >= -1 && *value <= 5)
            return *value;
    }
    throw UsageError{tr("--show-text: '%1' is not -1 to 5 or a position name").arg(text)};
}

struct Options
{
    // Optional, so that a missing `--type` can be told apart from type 0.
    std::optional<int> type;
    T2DOptions twoD;
    // Used only by the two-dimensional path.
    int dpi = 300;
    // Optional, so an empty text given with `--text ""` is accepted and only a missing `--text` is
    // refused.
    std::optional<QString> text;
    bool checksum = false;
    int modul = 1;
    double ratio = 2.0;
    int height = 50;
    double angle = 0.0;
    int showText = -1;
    QString fontName = QStringLiteral("Arial");
    int fontSize = 8;
    QColor barColor = Qt::black;
    QColor backColor = Qt::white;
    QString output;
    bool elements = false;
    bool force = false;
};

Options parse(const QStringList &arguments)
{
    Options options;
    // Options are read left to right, and a repeated option overrides the earlier one.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &option = arguments.at(i);
        // Advances `i` past the value so the loop's own increment skips it; throws when the option
        // is the last argument.
        const auto value = [&]() -> QString {
            if (i + 1 >= arguments.size())
                throw UsageError{tr("%1 needs a value").arg(option)};
            return arguments.at(++i);
        };
        if (option == QLatin1String("--type")) {
            const QString type = value();
            options.twoD.symbology = symbology2DFromName(type);
            // A two-dimensional name sets `type` to 0 only so that the missing-type check passes;
            // otherwise the text must be an integer of any size.
            options.type = options.twoD.is2D() ? 0 : parseInt(option, type, INT_MIN, INT_MAX);
        } else if (option == QLatin1String("--ecc"))
            options.twoD.errorCorrection = parseInt(option, value(), 0, 9);
        else if (option == QLatin1String("--module-size"))
            options.twoD.moduleSize = parseInt(option, value(), 1, 10000);
        else if (option == QLatin1String("--quiet-zone"))
            options.twoD.quietZone = parseInt(option, value(), 0, 100);
        else if (option == QLatin1String("--dpi"))
            options.dpi = parseInt(option, value(), 10, 4800);
        else if (option == QLatin1String("--text"))
            options.text = value();
        else if (option == QLatin1String("--checksum"))
            options.checksum = true;
        else if (option == QLatin1String("--modul"))
            options.modul = parseInt(option, value(), 1, 49);
        else if (option == QLatin1String("--ratio"))
            options.ratio = parseNumber(option, value());
        else if (option == QLatin1String("--height"))
            options.height = parseInt(option, value(), 1, 10000);
        else if (option == QLatin1String("--angle"))
            options.angle = parseNumber(option, value());
        else if (option == QLatin1String("--show-text"))
            options.showText = parseShowText(value());
        else if (option == QLatin1String("--font"))
            options.fontName = value();
        else if (option == QLatin1String("--font-size"))
            options.fontSize = parseInt(option, value(), 1, 1000);
        else if (option == QLatin1String("--bar-color"))
            options.barColor = parseColor(option, value());
        else if (option == QLatin1String("--back-color"))
            options.backColor = parseColor(option, value());
        else if (option == QLatin1String("-o") || option == QLatin1String("--output"))
            options.output = value();
        else if (option == QLatin1String("--elements"))
            options.elements = true;
        else if (option == QLatin1String("--force"))
            options.force = true;
        else
            throw UsageError{tr("unknown option '%1'").arg(option)};
    }
    if (!options.type)
        throw UsageError{tr("--type is missing")};
    if (!options.text)
        throw UsageError{tr("--text is missing")};
    // Exactly one output is required: with neither, both sides are true; with both, both are
    // false; either way the equality throws.
    if (options.output.isEmpty() == !options.elements)
        throw UsageError{tr("give either -o OUT.png or --elements")};
    // Checked after the loop, so `--angle` may come before `--type`. For example, 180 passes and
    // 45 is refused; -90 gives -0.0, which compares equal to 0.
    if (options.twoD.is2D() && std::fmod(options.angle, 90.0) != 0)
        throw UsageError{tr("--angle: a two-dimensional code turns by quarter turns only")};
    return options;
}

// Limits the painted image to what a label could hold, well inside QImage's own limits.
constexpr qint64 MaxPixels = 100'000'000;

// Writes the image into a temporary file renamed at the end: a failed write keeps the old
// picture. Returns the exit status.
int writePng(const QImage &image, const Options &options, QTextStream &err)
{
    // A non-empty answer means the output may not be written (`--force` is passed along), and this
    // is reported with the usage status 2.
    const QString refused =
        refusedOutput(options.output, OutputKind::Png, QStringList(), options.force);
    if (!refused.isEmpty()) {
        err << "vantero barcode: " << refused << '\n';
        return 2;
    }
    TSafeFile file(options.output);
    QImageWriter writer(&file.device(), "png");
    // Stored as a PNG text chunk under the key "Software".
    writer.setText(QStringLiteral("Software"), QStringLiteral("Vantero"));
    if (!writer.write(image)) {
        err << "vantero barcode: " << cannotWriteMessage(options.output, writer.errorString())
            << '\n';
        return 1;
    }
    file.commit();
    return 0;
}

// A two-dimensional code: --elements prints its modules row by row ("1" dark, "0" light,
// quiet zone left out), a picture is made at --dpi with the module size kept exactly as
// far as whole pixels allow.
int run2D(const Options &options, QTextStream &out, QTextStream &err)
{
    // May throw `Exception`; `runBarcodeCommand` reports it with status 1.
    const T2DSymbol symbol = encode2D(options.twoD, *options.text);
    if (options.elements) {
        for (int y = 0; y < symbol.rows; ++y) {
            // The row starts all light; every dark rectangle that spans row `y` overwrites its
            // columns with '1'.
            QByteArray row(symbol.columns, '0');
            for (const QRect &r : symbol.dark) {
                if (y >= r.top() && y <= r.bottom())
                    row.replace(r.left(), r.width(), QByteArray(r.width(), '1'));
            }
            out << row << '\n';
        }
        return 0;
    }
    // A negative quiet zone is treated as none.
    const int quiet = qMax(0, options.twoD.quietZone);
    // Converts the module size from hundredths of a millimetre to pixels. For example, 50 at 300
    // dpi is 0.5 mm, which is about 5.906 px; 21 columns plus 2 x 4 quiet modules gives 29 x
    // 5.906, rounded to 171 px.
    const double module = options.twoD.moduleSize / 100.0 / 25.4 * options.dpi;
    const qint64 width = qMax<qint64>(1, qRound64((symbol.columns + 2 * quiet) * module));
    const qint64 height = qMax<qint64>(1, qRound64((symbol.rows + 2 * quiet) * module));
    // The sizes are 64-bit and at least 1, so the product cannot overflow; staying under the limit
    // also keeps each side within int for the cast below.
    if (width * height > MaxPixels) {
        err << tr("vantero barcode: an image of %1 x %2 pixels cannot be made\n")
                   .arg(width)
                   .arg(height);
        return 1;
    }
    QImage image(int(width), int(height), QImage::Format_RGB32);
    if (image.isNull()) {
        err << tr("vantero barcode: out of memory for an image of %1 x %2 pixels\n")
                   .arg(width)
                   .arg(height);
        return 1;
    }
    {
        QPainter painter(&image);
        paint2DSymbol(painter, symbol, options.twoD, QRectF(image.rect()), options.barColor,
                      options.backColor);
    }
    // Normalises the angle to 0 to 359: -90 gives (-90 + 360) % 360 = 270, and 450 gives 90. Since
    // the angle is a multiple of 90, only quarter turns occur here.
    const int turn = ((qRound(options.angle) % 360) + 360) % 360;
    if (turn != 0)
        image = image.transformed(QTransform().rotate(-turn));
    // Converts dots per inch to dots per metre: 300 / 0.0254 = 11811.02, rounded to 11811.
    const int dotsPerMetre = qRound(options.dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    return writePng(image, options, err);
}

} // namespace

// Returns the process exit status and writes its own messages to stdout and stderr.
int runBarcodeCommand(const QStringList &arguments)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    Options options;
    try {
        options = parse(arguments);
    } catch (const UsageError &e) {
        err << "vantero barcode: " << e.message << '\n'
            << "Usage: vantero barcode " << BarcodeCommandSynopsis << '\n';
        return 2;
    }

    // Any `Exception` thrown while encoding or painting the symbol is reported with status 1.
    if (options.twoD.is2D()) {
        try {
            return run2D(options, out, err);
        } catch (const Exception &e) {
            err << "vantero barcode: " << e.message() << '\n';
            return 1;
        }
    }

    TAsBarcode barcode;
    // The number is cast to `TBarcodeType` as given; `parse` accepted any int.
    barcode.setTyp(TBarcodeType(*options.type));
    barcode.setText(*options.text);
    barcode.setChecksum(options.checksum);
    barcode.setModul(options.modul);
    barcode.setRatio(options.ratio);
    barcode.setHeight(options.height);
    barcode.setAngle(options.angle);
    // Without `--show-text`, the caption settings keep `TAsBarcode`'s defaults.
    if (options.showText >= 0) {
        barcode.setShowText(bcoCode);
        barcode.setShowTextPosition(TShowTextPosition(options.showText));
    }
    // The font is set even when no caption is shown.
    QFont font(options.fontName);
    font.setPointSize(options.fontSize);
    barcode.setShowTextFont(font);
    barcode.setColorBar(options.barColor);
    barcode.setColor(options.backColor);

    try {
        if (options.elements) {
            const QByteArray elements = barcode.EncodeElements();
            // Prints the elements, then `barcode.Text()` on a second line.
            out << elements << '\n' << barcode.Text() << '\n';
            return 0;
        }
        const int width = barcode.BoundsWidth();
        const int height = barcode.BoundsHeight();
        // The product is taken in 64 bits, and non-positive bounds are refused before an image is
        // made.
        if (width <= 0 || height <= 0 || qint64(width) * height > MaxPixels) {
            err << tr("vantero barcode: an image of %1 x %2 pixels cannot be made\n")
                       .arg(width)
                       .arg(height);
            return 1;
        }
        QImage image(width, height, QImage::Format_RGB32);
        if (image.isNull()) {
            err << tr("vantero barcode: out of memory for an image of %1 x %2 pixels\n")
                       .arg(width)
                       .arg(height);
            return 1;
        }
        // Rotated, the bars leave corners of the bounding box unpainted: they get the
        // background colour rather than whatever the memory held.
        image.fill(options.backColor);
        {
            QPainter painter(&image);
            barcode.PaintBarcode(painter);
        }
        return writePng(image, options, err);
    } catch (const Exception &e) {
        err << "vantero barcode: " << e.message() << '\n';
        return 1;
    }
}
