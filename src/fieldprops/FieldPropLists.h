#pragma once

#include "FieldTag.h"
#include "FormatParams.h"
#include "FormatSettings.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

class TAsBarcode;

// The format pages of the field properties dialog, in the order of TFormatKind.
constexpr int FormatPageCount = 5;

// The page a field opens on: its stored format kind when that names a page, otherwise the page
// its data type proposes. neverFormatted tells which of the two it was.
int formatPageFor(int storedFormatKind, int dataType, bool *neverFormatted = nullptr);

// The dialog's caption for a field: "Name (Type) - Properties".
QString fieldPropCaption(const QString &columnName, int dataType);

// The rows of the negative format list: -12345.67 as currency under each of the sixteen
// negative patterns, with the other settings as given.
QStringList negativeFormatTexts(const TFormatSettings &settings);

// One entry of the barcode dialogs' colour lists.
struct TNamedColor
{
    QString name;
    QColor color;
};

// The named colours in their list order, then the system colours as the current palette has
// them (the palette changes with the desktop theme, so this is read each time).
QList<TNamedColor> standardColorEntries();
// The name a colour gets as a custom entry: its red, green and blue components, "255,128,0".
QString customColorName(const QColor &color);
// The first entry with the colour's red, green and blue; -1 when there is none.
int colorEntryIndex(const QList<TNamedColor> &entries, const QColor &color);

// The twelve stored values of a barcode, read back from its properties (the reverse of
// applyBarcodeParams). The width is the encoded width, so encoding errors pass to the caller.
TBarcodeFormatParams barcodeFormatOf(TAsBarcode &barcode);
