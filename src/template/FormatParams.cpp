/*
 * Reads and writes the delimited parameter lists of each format kind, the barcode list and the
 * label grid geometry. Each type pairs a static read with a text writer for the same items. Most
 * readers want an exact item count and otherwise keep their defaults; the barcode reader takes its
 * parts by count, and the grid reader gives nullopt. Lengths use the C locale, while barcode ratio
 * and angle use the caller's locale.
 */
#include "FormatParams.h"

#include "MyStringList.h"
#include "NumberText.h"

#include <cmath>

namespace {

quint8 lowByte(int value)
{
    // Keeps a value within 0 to 255: 300 becomes 44 and -1 becomes 255.
    return quint8(value & 0xFF);
}

// Lengths are normally whole thousandths; a whole value is written without a fraction.
QString lengthText(double value)
{
    // 2500.0 is written "2500"; 2500.5 is written in the C locale with 15 significant digits,
    // "2500.5", as are infinities and values too large for the first path.
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    return QLocale::c().toString(value, 'g', 15);
}

double lengthValue(const QString &text)
{
    // Read in the C locale to match lengthText; unreadable text gives 0.
    return tryStrToFloat(text, QLocale::c()).value_or(0);
}

} // namespace

QColor colorFromWindowsValue(int value)
{
    // 0x0000FF gives pure red and 0xFF0000 pure blue; the top byte is ignored.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

int windowsValueFromColor(const QColor &color)
{
    // The inverse of colorFromWindowsValue, with 0 in the top byte.
    return color.red() | color.green() << 8 | color.blue() << 16;
}

TNumberFormatParams TNumberFormatParams::read(const QString &text)
{
    TNumberFormatParams params;
    const auto items = TMyStringList::fromDelimitedText(text);
    if (items.size() != 6)
        return params;
    params.applies = true;
    params.currencySymbol = items.at(0);
    // Only the first character of the separator item counts; an empty item means no separator.
    params.thousandsSeparator = items.at(1).isEmpty() ? QChar() : items.at(1).at(0);
    params.decimals = lowByte(strToIntDef(items.at(2), 2));
    params.negativePattern = lowByte(strToIntDef(items.at(3), 0));
    // Any non-empty item sets red, though text writes "red".
    params.negativeRed = !items.at(4).isEmpty();
    params.nullText = items.at(5);
    return params;
}

QString TNumberFormatParams::text() const
{
    return TMyStringList{currencySymbol,
                         thousandsSeparator.isNull() ? QString() : QString(thousandsSeparator),
                         QString::number(decimals),
                         QString::number(negativePattern),
                         negativeRed ? QStringLiteral("red") : QString(),
                         nullText}
        .delimitedText();
}

TStringFormatParams TStringFormatParams::read(const QString &text)
{
    TStringFormatParams params;
    const auto items = TMyStringList::fromDelimitedText(text);
    if (items.size() != 3)
        return params;
    params.mask = items.at(0);
    // Any non-empty item means right to left; text writes "r".
    params.rightToLeft = !items.at(1).isEmpty();
    params.nullText = items.at(2);
    return params;
}

QString TStringFormatParams::text() const
{
    return TMyStringList{mask, rightToLeft ? QStringLiteral("r") : QString(), nullText}
        .delimitedText();
}

TDateTimeFormatParams TDateTimeFormatParams::read(const QString &text)
{
    TDateTimeFormatParams params;
    const auto items = TMyStringList::fromDelimitedText(text);
    if (items.size() != 3)
        return params;
    // With three items the format is set even when empty, so an unset format, which text writes as
    // an empty item, reads back as an empty one.
    params.format = items.at(0);
    // Expiration holds whenever the item begins with '1', so "10" counts too.
    params.expiration = items.at(1).startsWith(QLatin1Char('1'));
    params.nullText = items.at(2);
    return params;
}

QString TDateTimeFormatParams::text() const
{
    return TMyStringList{format.value_or(QString()),
                         expiration ? QStringLiteral("1") : QStringLiteral("0"), nullText}
        .delimitedText();
}

TTagImageFmt TTagImageFmt::read(const QString &text)
{
    TTagImageFmt fmt;
    const auto items = TMyStringList::fromDelimitedText(text);
    if (items.size() != 3)
        return fmt;
    // A list of the wrong length keeps FullPath; a right-length list whose kind falls back to 0
    // gets ColumnHoldsImage.
    fmt.contentKind = lowByte(strToIntDef(items.at(0), 0));
    fmt.defaultImage = items.at(1);
    fmt.rootFolder = items.at(2);
    return fmt;
}

QString TTagImageFmt::text() const
{
    return TMyStringList{QString::number(contentKind), defaultImage, rootFolder}.delimitedText();
}

TBarcodeFormatParams TBarcodeFormatParams::read(const QString &text, const QLocale &locale)
{
    TBarcodeFormatParams params;
    const auto items = TMyStringList::fromDelimitedText(text);
    // Positions 0 to 9 need ten or more items; a ten-item list sets the properties but no colours.
    if (items.size() > 9) {
        params.appliesProperties = true;
        params.typ = strToIntDef(items.at(0), 0);
        params.checksum = !items.at(1).isEmpty();
        params.width = strToIntDef(items.at(2), 100);
        params.height = strToIntDef(items.at(3), 50);
        params.ratio = tryStrToFloat(items.at(4), locale).value_or(0);
        params.modul = strToIntDef(items.at(5), 0);
        params.angle = strToIntDef(items.at(6), 0);
        params.textPosition = strToIntDef(items.at(7), -1);
        params.fontName = items.at(8);
        params.fontSize = strToIntDef(items.at(9), 8);
    }
    bool twoD = false;
    // The two-dimensional item is taken apart only in a list of exactly thirteen; "1/2/50/4" is a
    // QR Code of level 2, module 0.5 mm and quiet zone 4.
    if (items.size() == 13) {
        const QStringList parts = items.at(12).split(QLatin1Char('/'));
        if (parts.size() == 4) {
            const int symbology = strToIntDef(parts.at(0), 0);
            const int level = strToIntDef(parts.at(1), -1);
            const int module = strToIntDef(parts.at(2), 0);
            const int quiet = strToIntDef(parts.at(3), -1);
            // A value out of range is someone else's extension: the list stays the linear code.
            if (symbology >= 1 && symbology <= 4 && level >= 0 && level <= 9 && module >= 1 &&
                module <= 10000 && quiet >= 0 && quiet <= 100) {
                twoD = true;
                params.symbology2D = symbology;
                params.errorCorrection2D = level;
                params.moduleSize2D = module;
                params.quietZone2D = quiet;
            }
        }
    }
    // Colours come from a twelve-item list or a thirteen-item one whose last item passed the
    // checks; any other list keeps colorBar 0 and color 16777215.
    if (items.size() == 12 || twoD) {
        params.colorBar = strToIntDef(items.at(10), 0);
        params.color = strToIntDef(items.at(11), 16777215);
    }
    return params;
}

QString TBarcodeFormatParams::text(const QLocale &locale) const
{
    QLocale writer = locale;
    // Grouping is off, so in a locale grouping with ',' an angle of 1000 is written "1000", not
    // "1,000".
    writer.setNumberOptions(QLocale::OmitGroupSeparator);
    // Code 128 B takes any ASCII text: what a reader without two-dimensional codes prints.
    const int linearTyp = symbology2D != 0 ? 6 : typ;
    TMyStringList items{QString::number(linearTyp),
                        checksum ? QStringLiteral("c") : QString(),
                        QString::number(width),
                        QString::number(height),
                        writer.toString(ratio, 'g', 15),
                        QString::number(modul),
                        writer.toString(angle),
                        QString::number(textPosition),
                        fontName,
                        QString::number(fontSize),
                        QString::number(colorBar),
                        QString::number(color)};
    // With a two-dimensional code the list grows to thirteen items, and position 0 then reads back
    // as 6, not the typ set before.
    if (symbology2D != 0) {
        items.append(QStringLiteral("%1/%2/%3/%4")
                         .arg(symbology2D)
                         .arg(errorCorrection2D)
                         .arg(moduleSize2D)
                         .arg(quietZone2D));
    }
    return items.delimitedText();
}

std::optional<TLabelGridList> TLabelGridList::read(const QString &text)
{
    const auto items = TMyStringList::fromDelimitedText(text);
    if (items.size() != 8)
        return std::nullopt;
    TLabelGridList grid;
    // Any readable unit value is kept as it stands; Millimetres is only the fallback.
    grid.unit = strToIntDef(items.at(0), Millimetres);
    grid.rows = strToIntDef(items.at(1), 0);
    grid.columns = strToIntDef(items.at(2), 0);
    grid.padding = lengthValue(items.at(3));
    grid.verticalSpacing = lengthValue(items.at(4));
    grid.horizontalSpacing = lengthValue(items.at(5));
    grid.labelHeight = lengthValue(items.at(6));
    grid.labelWidth = lengthValue(items.at(7));
    return grid;
}

QString TLabelGridList::text() const
{
    // Spacing is written as 0 for a single row or column whatever the field holds, so a one-row
    // grid with vertical spacing 5000 writes "0".
    return TMyStringList{QString::number(unit),
                         QString::number(rows),
                         QString::number(columns),
                         lengthText(padding),
                         lengthText(rows > 1 ? verticalSpacing : 0),
                         lengthText(columns > 1 ? horizontalSpacing : 0),
                         lengthText(labelHeight),
                         lengthText(labelWidth)}
        .delimitedText();
}
