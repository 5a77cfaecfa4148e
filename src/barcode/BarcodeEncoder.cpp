#include "BarcodeEncoder.h"

#include "NumberText.h"
#include "Symbologies.h"

#include <QCoreApplication>

#include <algorithm>

QString appendCheckDigit(const QString &digits, TCheckSumMethod checkSumMethod)
{
    if (checkSumMethod != csmModulo10)
        return digits;
    int sum = 0;
    int weight = 3;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        // Any character but a digit fails the way a strict integer conversion does.
        sum += strToInt(QString(digits.at(i))) * weight;
        sum %= 10;
        weight = 4 - weight;
    }
    return digits + QChar(u'0' + (10 - sum % 10) % 10);
}

QString invalidData(const QString &symbology, const QString &text)
{
    return QCoreApplication::translate("TAsBarcode", "%1:%2 invalid data <%3>")
        .arg(barcodeClassName(), symbology, text);
}

QString padDigits(const QString &text, int n)
{
    if (text.size() >= n)
        return text;
    return QString(n - text.size(), QLatin1Char('0')) + text;
}

bool isElementCharacter(char c)
{
    return (c >= '0' && c <= '3') || (c >= '5' && c <= '8') || (c >= 'A' && c <= 'D');
}

TEncodedBarcode encodeBarcode(int typ, const QString &text, bool checksum,
                              TCheckSumMethod checkSumMethod)
{
    if (!isValidBarcodeType(typ)) {
        throw EBarcodeError(QCoreApplication::translate("TAsBarcode", "%1: invalid bar code")
                                .arg(barcodeClassName()));
    }
    TEncodedBarcode result;
    result.text = text;
    if (BCdata[typ].digitsOnly) {
        // Spaces and punctuation that group the digits go; a letter is data the symbol cannot
        // carry, and dropping it would print another number.
        if (std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); }))
            throw EBarcodeError(invalidData(QLatin1String(BCdata[typ].name), text));
        result.text.removeIf([](QChar c) { return c < QLatin1Char('0') || c > QLatin1Char('9'); });
    }
    QString &t = result.text;
    QByteArray &e = result.elements;
    switch (TBarcodeType(typ)) {
    case bcCode_2_5_interleaved:
        e = symbology::interleaved2of5(t);
        break;
    case bcCode_2_5_industrial:
        e = symbology::industrial2of5(t);
        break;
    case bcCode_2_5_matrix:
        e = symbology::matrix2of5(t);
        break;
    case bcCode39:
        e = symbology::code39(t, checksum);
        break;
    case bcCode39Extended:
        e = symbology::code39Extended(t, checksum);
        break;
    case bcCode128A:
    case bcCode128B:
    case bcCode128C:
    case bcCodeEAN128A:
    case bcCodeEAN128B:
    case bcCodeEAN128C:
        e = encodeCode128(typ, t, result.printedText, checksum, checkSumMethod);
        return result;
    case bcCode93:
        e = symbology::code93(t);
        break;
    case bcCode93Extended:
        e = symbology::code93Extended(t);
        break;
    case bcCodeMSI:
        e = symbology::msi(t);
        break;
    case bcCodePostNet:
        e = symbology::postNet(t, checksum);
        break;
    case bcCodeCodabar:
        e = symbology::codabar(t);
        break;
    case bcCodeEAN8:
        e = symbology::ean8(t, checksum, checkSumMethod);
        break;
    case bcCodeEAN13:
        e = symbology::ean13(t, checksum, checkSumMethod);
        break;
    case bcCodeUPC_A:
        e = symbology::upcA(t, checksum, checkSumMethod);
        break;
    case bcCodeUPC_E0:
    case bcCodeUPC_E1:
        e = symbology::upcE(t, typ == bcCodeUPC_E1, checksum, checkSumMethod);
        break;
    case bcCodeUPC_Supp2:
        e = symbology::upcSupp2(t);
        break;
    case bcCodeUPC_Supp5:
        e = symbology::upcSupp5(t, checksum);
        break;
    }
    result.printedText = t;
    return result;
}

namespace symbology {

QByteArray widthsToElements(const QByteArray &widths)
{
    QByteArray elements(widths.size(), '\0');
    for (qsizetype i = 0; i < widths.size(); ++i) {
        const int widthClass = widths.at(i) - '1';
        elements[i] = char((i % 2 == 0 ? '5' : '0') + widthClass);
    }
    return elements;
}

} // namespace symbology
