#include "BarcodeCommand.h"

#include "FormatParams.h"

#include "NumberText.h"
#include "OutputGuard.h"
#include "SafeFile.h"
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

const char BarcodeCommandSynopsis[] =
    "--type N --text T [--checksum] [--modul M] [--ratio R] [--height H] [--angle A]\n"
    "                  [--show-text POS] [--font NAME] [--font-size S] [--bar-color C]\n"
    "                  [--back-color C] [--force] (-o OUT.png | --elements)";

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("BarcodeCommand", text);
}

// A usage error: the caller prints it with the usage line and exits with status 2.
struct UsageError
{
    QString message;
};

const char *const PositionNames[] = {"top-left",    "top-right",    "top-center",
                                     "bottom-left", "bottom-right", "bottom-center"};

// Colours as names or #rrggbb, or as the decimal colour value that templates store
// (0x00BBGGRR, red in the low byte).
QColor parseColor(const QString &option, const QString &text)
{
    if (const auto value = tryStrToInt(text)) {
        if (*value < 0 || *value > 0xFFFFFF)
            throw UsageError{tr("%1: colour value %2 is not 0 to 16777215").arg(option, text)};
        return colorFromWindowsValue(*value);
    }
    const QColor color = QColor::fromString(text);
    if (!color.isValid())
        throw UsageError{tr("%1: '%2' is not a colour").arg(option, text)};
    return color;
}

int parseInt(const QString &option, const QString &text, int minimum, int maximum)
{
    const auto value = tryStrToInt(text);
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
    if (const auto value = tryStrToInt(text)) {
        if (*value >= -1 && *value <= 5)
            return *value;
    }
    throw UsageError{tr("--show-text: '%1' is not -1 to 5 or a position name").arg(text)};
}

struct Options
{
    std::optional<int> type;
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
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &option = arguments.at(i);
        const auto value = [&]() -> QString {
            if (i + 1 >= arguments.size())
                throw UsageError{tr("%1 needs a value").arg(option)};
            return arguments.at(++i);
        };
        if (option == QLatin1String("--type"))
            options.type = parseInt(option, value(), INT_MIN, INT_MAX);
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
    if (options.output.isEmpty() == !options.elements)
        throw UsageError{tr("give either -o OUT.png or --elements")};
    return options;
}

// Limits the painted image to what a label could hold, well inside QImage's own limits.
constexpr qint64 MaxPixels = 100'000'000;

} // namespace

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

    TAsBarcode barcode;
    barcode.setTyp(TBarcodeType(*options.type));
    barcode.setText(*options.text);
    barcode.setChecksum(options.checksum);
    barcode.setModul(options.modul);
    barcode.setRatio(options.ratio);
    barcode.setHeight(options.height);
    barcode.setAngle(options.angle);
    if (options.showText >= 0) {
        barcode.setShowText(bcoCode);
        barcode.setShowTextPosition(TShowTextPosition(options.showText));
    }
    QFont font(options.fontName);
    font.setPointSize(options.fontSize);
    barcode.setShowTextFont(font);
    barcode.setColorBar(options.barColor);
    barcode.setColor(options.backColor);

    try {
        if (options.elements) {
            const QByteArray elements = barcode.EncodeElements();
            out << elements << '\n' << barcode.Text() << '\n';
            return 0;
        }
        const int width = barcode.BoundsWidth();
        const int height = barcode.BoundsHeight();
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
        const QString refused =
            refusedOutput(options.output, OutputKind::Png, QStringList(), options.force);
        if (!refused.isEmpty()) {
            err << "vantero barcode: " << refused << '\n';
            return 2;
        }
        // Into a temporary file renamed at the end: a failed write keeps the old picture.
        TSafeFile file(options.output);
        QImageWriter writer(&file.device(), "png");
        writer.setText(QStringLiteral("Software"), QStringLiteral("Vantero"));
        if (!writer.write(image)) {
            err << "vantero barcode: " << cannotWriteMessage(options.output, writer.errorString())
                << '\n';
            return 1;
        }
        file.commit();
        return 0;
    } catch (const Exception &e) {
        err << "vantero barcode: " << e.message() << '\n';
        return 1;
    }
}
