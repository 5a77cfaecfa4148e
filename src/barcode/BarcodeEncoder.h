#pragma once

#include "BarcodeTypes.h"
#include "Exception.h"

#include <QByteArray>
#include <QString>

// An error of the barcode component; the message is the text the user sees.
class EBarcodeError : public Exception
{
public:
    using Exception::Exception;
};

// The pure encoding stage: text in, element string out. One character per bar or space, read
// left to right in drawing order:
//   "0".."3"  space of width class 0..3
//   "5".."8"  full-height bar of width class 0..3
//   "A".."D"  short bar (lower two fifths) of width class 0..3
// Width class 0 is the module, 1 the wide element (module x ratio), 2 one and a half wide,
// 3 double wide; the module-based symbologies use classes 0..3 for elements of 1..4 modules.
struct TEncodedBarcode
{
    QByteArray elements;
    QString text;        // the Text property as encoding leaves it
    QString printedText; // what the caption shows: Text, except the encoded data of EAN-128
};

// Encodes `text` as symbology `typ` (its ordinal; anything outside 0..22 is refused).
// Raises EBarcodeError with the component's messages, or EConvertError where a check digit
// meets a character that is not a digit.
TEncodedBarcode encodeBarcode(int typ, const QString &text, bool checksum,
                              TCheckSumMethod checkSumMethod);

// The digits followed by their modulo-10 check digit (weights 3, 1, 3, ... from the right);
// the digits unchanged with csmNone.
QString appendCheckDigit(const QString &digits, TCheckSumMethod checkSumMethod);

// The error text for data a symbology cannot encode, naming the whole text.
QString invalidData(const QString &symbology, const QString &text);

// `text` preceded by as many "0" as it is shorter than n; never shortened.
QString padDigits(const QString &text, int n);

// True when `c` is one of the twelve element characters.
bool isElementCharacter(char c);

// The Code 128 / EAN-128 encoder on its own: refuses any other symbology with "wrong Code_128".
// Code 128 C stores its final data in `text`; every variant leaves it in `printedText`.
QByteArray encodeCode128(int typ, QString &text, QString &printedText, bool checksum,
                         TCheckSumMethod checkSumMethod);

// The class name in the component's messages.
inline QString barcodeClassName()
{
    return QStringLiteral("TAsBarcode");
}
