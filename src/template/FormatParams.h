#pragma once

#include <QChar>
#include <QColor>
#include <QLocale>
#include <QString>
#include <optional>

// The format parameter lists, item 3 of a field definition. Each reader accepts a list only
// with its exact item count and otherwise gives the documented fallback; each writer writes
// exactly those items.

// Number: symbol; thousands separator; decimals; negative pattern; "red"; null output.
struct TNumberFormatParams
{
    // False when the list did not have six items: the formatter then keeps its currency
    // settings as they stand, colours nothing and outputs nothing for a null column.
    bool applies = false;
    QString currencySymbol;
    QChar thousandsSeparator; // null for none
    quint8 decimals = 2;
    quint8 negativePattern = 0;
    bool negativeRed = false;
    QString nullText;

    static TNumberFormatParams read(const QString &text);
    QString text() const;
};

// String: mask; "r" to fill from the right; output for a null or empty result.
struct TStringFormatParams
{
    QString mask;
    bool rightToLeft = false;
    QString nullText;

    static TStringFormatParams read(const QString &text);
    QString text() const;
};

// Date/time: picture; "1" for expiration mode; output for a null or empty result.
struct TDateTimeFormatParams
{
    // Empty when the list did not have three items: the caller's preset format stays.
    std::optional<QString> format;
    bool expiration = false;
    QString nullText;

    static TDateTimeFormatParams read(const QString &text);
    QString text() const;
};

// Image: where the picture comes from, the default picture and the root of relative names.
struct TTagImageFmt
{
    enum ContentKind : quint8
    {
        ColumnHoldsImage = 0,
        FullPath = 1,
        RelativePath = 2
    };

    quint8 contentKind = FullPath;
    QString defaultImage;
    QString rootFolder;

    static TTagImageFmt read(const QString &text);
    QString text() const;
};

// Colours are stored as Windows colour values: 0x00BBGGRR, red in the low byte.
QColor colorFromWindowsValue(int value);
int windowsValueFromColor(const QColor &color);

// Barcode: twelve items, the barcode component's properties in the order they are set.
struct TBarcodeFormatParams
{
    // Positions 0 to 9 apply only when the list has more than nine items.
    bool appliesProperties = false;
    int typ = 0;
    bool checksum = false;
    int width = 100;
    int height = 50;
    double ratio = 0;
    int modul = 0;
    int angle = 0;
    int textPosition = -1; // 0 to 5, anything else means no text
    QString fontName;
    int fontSize = 8;
    // Positions 10 and 11 are read only from a list of exactly twelve items, or of thirteen
    // whose last is a two-dimensional code.
    int colorBar = 0;
    int color = 16777215;
    // A two-dimensional code, as a thirteenth item "symbology/level/module/quiet zone" that is
    // written only when symbology2D is not 0. Its position 0 is then Code 128 B, so that a
    // reader that knows only the twelve items (and skips positions 10 and 11 of a longer
    // list) still prints a linear code of the same text, black on white.
    int symbology2D = 0;       // 1 QR Code, 2 Data Matrix, 3 PDF417, 4 Aztec
    int errorCorrection2D = 0; // 0: the encoder's choice
    int moduleSize2D = 50;     // hundredths of a millimetre
    int quietZone2D = 2;       // modules

    // Ratio and angle are written and read in the user's locale.
    static TBarcodeFormatParams read(const QString &text, const QLocale &locale = QLocale());
    QString text(const QLocale &locale = QLocale()) const;
};

// The label grid geometry in the data item of a tkLabelGrid tag: eight items, lengths in
// thousandths of the unit.
struct TLabelGridList
{
    enum Unit
    {
        Inches = 0,
        Millimetres = 1
    };

    int unit = Millimetres;
    int rows = 0;
    int columns = 0;
    double padding = 0;
    double verticalSpacing = 0;   // "0" when there is one row
    double horizontalSpacing = 0; // "0" when there is one column
    double labelHeight = 0;
    double labelWidth = 0;

    // nullopt for a list of any other length: not a label grid layout.
    static std::optional<TLabelGridList> read(const QString &text);
    QString text() const;
};
