#include "FieldPropLists.h"

#include "FieldTypes.h"
#include "TAsBarcode.h"

#include <QGuiApplication>
#include <QPalette>

int formatPageFor(int storedFormatKind, int dataType, bool *neverFormatted)
{
    const bool never = storedFormatKind < 0 || storedFormatKind >= FormatPageCount;
    if (neverFormatted)
        *neverFormatted = never;
    if (!never)
        return storedFormatKind;
    // A type index outside the table proposes what type 0 proposes, as its name does.
    const int type = dataType >= 0 && dataType < FieldTypeCount ? dataType : 0;
    return int(DefaultFormatKinds[type]);
}

QString fieldPropCaption(const QString &columnName, int dataType)
{
    return columnName + QStringLiteral(" (") + fieldTypeName(dataType) +
           QStringLiteral(") - Properties");
}

QStringList negativeFormatTexts(const TFormatSettings &settings)
{
    TFormatSettings s = settings;
    QStringList rows;
    for (int pattern = 0; pattern < 16; ++pattern) {
        s.negCurrFormat = pattern;
        rows << formatCurrency(-12345.67, s);
    }
    return rows;
}

namespace {

struct SystemColor
{
    const char *name;
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// The desktop's colours by the roles of Qt's palette that play the same part.
const SystemColor SystemColors[] = {
    {"Scrollbar", QPalette::Active, QPalette::Button},
    {"Desktop background", QPalette::Active, QPalette::Dark},
    {"Active window title bar", QPalette::Active, QPalette::Highlight},
    {"Inactive window title bar", QPalette::Inactive, QPalette::Highlight},
    {"Menu background", QPalette::Active, QPalette::Window},
    {"Window background", QPalette::Active, QPalette::Base},
    {"Window frame", QPalette::Active, QPalette::Shadow},
    {"Menu text", QPalette::Active, QPalette::WindowText},
    {"Window text", QPalette::Active, QPalette::Text},
    {"Active window title bar text", QPalette::Active, QPalette::HighlightedText},
    {"Active window border", QPalette::Active, QPalette::Button},
    {"Inactive window border", QPalette::Inactive, QPalette::Button},
    {"Application workspace", QPalette::Active, QPalette::Dark},
    {"Selection background", QPalette::Active, QPalette::Highlight},
    {"Selection text", QPalette::Active, QPalette::HighlightedText},
    {"Button face", QPalette::Active, QPalette::Button},
    {"Button shadow", QPalette::Active, QPalette::Mid},
    {"Dimmed text", QPalette::Disabled, QPalette::Text},
    {"Button text", QPalette::Active, QPalette::ButtonText},
    {"Inactive window title bar text", QPalette::Inactive, QPalette::HighlightedText},
    {"Button highlight", QPalette::Active, QPalette::Light},
    {"Dark shadow 3D elements", QPalette::Active, QPalette::Shadow},
    {"Highlight 3D elements", QPalette::Active, QPalette::Midlight},
    {"Tooltip text", QPalette::Active, QPalette::ToolTipText},
    {"Tooltip background", QPalette::Active, QPalette::ToolTipBase},
    {"Gradient Active Caption", QPalette::Active, QPalette::Highlight},
    {"Gradient Inactive Caption", QPalette::Inactive, QPalette::Highlight},
    {"Hot Light", QPalette::Active, QPalette::Link},
    {"Menu Bar", QPalette::Active, QPalette::Window},
    {"Menu Highlight", QPalette::Active, QPalette::Highlight},
};

} // namespace

QList<TNamedColor> standardColorEntries()
{
    QList<TNamedColor> entries = {
        {QStringLiteral("Black"), QColor(0x00, 0x00, 0x00)},
        {QStringLiteral("Maroon"), QColor(0x80, 0x00, 0x00)},
        {QStringLiteral("Green"), QColor(0x00, 0x80, 0x00)},
        {QStringLiteral("Olive green"), QColor(0x80, 0x80, 0x00)},
        {QStringLiteral("Navy blue"), QColor(0x00, 0x00, 0x80)},
        {QStringLiteral("Purple"), QColor(0x80, 0x00, 0x80)},
        {QStringLiteral("Teal"), QColor(0x00, 0x80, 0x80)},
        {QStringLiteral("Gray"), QColor(0x80, 0x80, 0x80)},
        {QStringLiteral("Silver"), QColor(0xC0, 0xC0, 0xC0)},
        {QStringLiteral("Red"), QColor(0xFF, 0x00, 0x00)},
        {QStringLiteral("Lime"), QColor(0x00, 0xFF, 0x00)},
        {QStringLiteral("Yellow"), QColor(0xFF, 0xFF, 0x00)},
        {QStringLiteral("Blue"), QColor(0x00, 0x00, 0xFF)},
        {QStringLiteral("Fuchsia"), QColor(0xFF, 0x00, 0xFF)},
        {QStringLiteral("Aqua"), QColor(0x00, 0xFF, 0xFF)},
        {QStringLiteral("White"), QColor(0xFF, 0xFF, 0xFF)},
        {QStringLiteral("Money green"), QColor(0xC0, 0xDC, 0xC0)},
        {QStringLiteral("Sky blue"), QColor(0xA6, 0xCA, 0xF0)},
        {QStringLiteral("Cream"), QColor(0xFF, 0xFB, 0xF0)},
        {QStringLiteral("Medium gray"), QColor(0xA0, 0xA0, 0xA4)},
    };
    const QPalette palette = QGuiApplication::palette();
    for (const SystemColor &system : SystemColors) {
        const QColor c = palette.color(system.group, system.role);
        entries.append({QLatin1String(system.name), QColor(c.red(), c.green(), c.blue())});
    }
    return entries;
}

QString customColorName(const QColor &color)
{
    return QStringLiteral("%1,%2,%3").arg(color.red()).arg(color.green()).arg(color.blue());
}

int colorEntryIndex(const QList<TNamedColor> &entries, const QColor &color)
{
    for (int i = 0; i < entries.size(); ++i) {
        const QColor &c = entries.at(i).color;
        if (c.red() == color.red() && c.green() == color.green() && c.blue() == color.blue())
            return i;
    }
    return -1;
}

TBarcodeFormatParams barcodeFormatOf(TAsBarcode &barcode)
{
    TBarcodeFormatParams p;
    p.appliesProperties = true;
    p.typ = int(barcode.Typ());
    p.checksum = barcode.Checksum();
    p.width = barcode.Width();
    p.height = barcode.Height();
    p.ratio = barcode.Ratio();
    p.modul = barcode.Modul();
    p.angle = int(barcode.Angle());
    p.textPosition = barcode.ShowText() == bcoNone ? -1 : int(barcode.ShowTextPosition());
    p.fontName = barcode.ShowTextFont().family();
    const QFont &font = barcode.ShowTextFont();
    p.fontSize = font.pointSize() > 0 ? font.pointSize() : qRound(font.pointSizeF());
    p.colorBar = windowsValueFromColor(barcode.ColorBar());
    p.color = windowsValueFromColor(barcode.Color());
    return p;
}
