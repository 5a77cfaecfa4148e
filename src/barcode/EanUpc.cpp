// EAN-8, EAN-13, UPC-A, UPC-E and the UPC two- and five-digit supplements.
#include "Symbologies.h"

#include "NumberText.h"

#include <QCoreApplication>

namespace {

// Each digit is four elements, space first on the left half and bar first on the right.
// digit   A (odd parity)  B (even parity)  C (right half)
const char *const EanTable[10][3] = {
    /* 0 */ {"2605", "0517", "7150"},
    /* 1 */ {"1615", "0616", "6160"},
    /* 2 */ {"1516", "1606", "6061"},
    /* 3 */ {"0805", "0535", "5350"},
    /* 4 */ {"0526", "1705", "5071"},
    /* 5 */ {"0625", "0715", "5170"},
    /* 6 */ {"0508", "3505", "5053"},
    /* 7 */ {"0706", "1525", "5251"},
    /* 8 */ {"0607", "2515", "5152"},
    /* 9 */ {"2506", "1507", "7051"},
};
enum EanColumn
{
    TableA = 0,
    TableB = 1,
    TableC = 2
};

// EAN-13: the first digit, which has no bars, chooses the parity of digits 2..7.
const char *const Ean13Parity[10] = {
    "AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB",
    "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA",
};

// UPC-E: the check digit chooses the parity of the six data digits ("E" even, "o" odd) for
// number system 0; number system 1 swaps them. The supplements reuse rows of this table.
const char *const UpcEParity[10] = {
    "EEEooo", "EEoEoo", "EEooEo", "EEoooE", "EoEEoo",
    "EooEEo", "EoooEE", "EoEoEo", "EoEooE", "EooEoE",
};

const char NormalGuard[] = "505";
const char CentreGuard[] = "05050";
const char UpcEEndGuard[] = "050505";
const char SupplementStart[] = "506";
const char SupplementSeparator[] = "05";

int digitAt(const QString &digits, qsizetype i)
{
    return digits.at(i).unicode() - u'0';
}

const char *pattern(const QString &digits, qsizetype i, EanColumn column)
{
    return EanTable[digitAt(digits, i)][column];
}

// "E" takes the even-parity pattern (table B, which is table C reversed), anything else
// table A.
const char *parityPattern(const QString &digits, qsizetype i, char parity)
{
    return pattern(digits, i, parity == 'E' ? TableB : TableA);
}

} // namespace

namespace symbology {

QByteArray ean13(const QString &text, bool checksum, TCheckSumMethod method)
{
    const QString d =
        checksum ? appendCheckDigit(padDigits(text, 12), method) : padDigits(text, 13);
    if (d.size() != 13)
        throw EBarcodeError(QCoreApplication::translate("TAsBarcode", "Invalid Text len (EAN13)"));
    const char *parity = Ean13Parity[digitAt(d, 0)];
    QByteArray out;
    out.reserve(59);
    out += NormalGuard;
    for (int i = 1; i <= 6; ++i)
        out += pattern(d, i, parity[i - 1] == 'A' ? TableA : TableB);
    out += CentreGuard;
    for (int i = 7; i <= 12; ++i)
        out += pattern(d, i, TableC);
    out += NormalGuard;
    return out;
}

QByteArray ean8(const QString &text, bool checksum, TCheckSumMethod method)
{
    QString d;
    if (checksum) {
        const QString p = padDigits(text, 7);
        d = appendCheckDigit(p.right(7), method);
    } else {
        d = padDigits(text, 8);
    }
    if (d.size() != 8)
        throw EBarcodeError(QCoreApplication::translate("TAsBarcode", "Invalid Text len (EAN8)"));
    QByteArray out;
    out.reserve(43);
    out += NormalGuard;
    for (int i = 0; i < 4; ++i)
        out += pattern(d, i, TableA);
    out += CentreGuard;
    for (int i = 4; i < 8; ++i)
        out += pattern(d, i, TableC);
    out += NormalGuard;
    return out;
}

QByteArray upcA(QString &text, bool checksum, TCheckSumMethod method)
{
    // More than twelve digits would print a symbol of another number; EAN-8 and EAN-13 refuse
    // theirs the same way.
    if (padDigits(text, 12).size() > 12)
        throw EBarcodeError(QCoreApplication::translate("TAsBarcode", "Invalid Text len (UPC_A)"));
    text = padDigits(text, 12);
    // Without a check digit method there is no digit to put in the twelfth place; cutting
    // Text to eleven would make every further encoding pad and cut it again.
    if (checksum && method != csmNone)
        text = appendCheckDigit(text.left(11), method);
    const QString &d = text;
    QByteArray out;
    out.reserve(59);
    out += NormalGuard;
    // Without a check digit method the text may be shorter than twelve; what is missing has
    // no bars.
    for (int i = 0; i < 6 && i < d.size(); ++i)
        out += pattern(d, i, TableA);
    out += CentreGuard;
    for (int i = 6; i < 12 && i < d.size(); ++i)
        out += pattern(d, i, TableC);
    out += NormalGuard;
    return out;
}

QByteArray upcE(QString &text, bool e1, bool checksum, TCheckSumMethod method)
{
    text = padDigits(text, 7);
    // The modulo-10 digit over the six data digits as they stand (not over the expanded
    // UPC-A form) chooses the parities. Without a method there is no computed digit: the
    // text's own seventh digit chooses them.
    const QString computed = appendCheckDigit(text.left(6), method);
    const int c = computed.size() > 6 ? digitAt(computed, 6) : digitAt(text, 6);
    if (checksum && method != csmNone)
        text = computed;
    const QString &d = text;
    const char *parity = UpcEParity[c];
    QByteArray out;
    out.reserve(51);
    out += NormalGuard;
    for (int i = 0; i < 6 && i < d.size(); ++i) {
        const bool even = (parity[i] == 'E') != e1;
        out += pattern(d, i, even ? TableB : TableA);
    }
    out += UpcEEndGuard;
    return out;
}

QByteArray upcSupp5(QString &text, bool checksum)
{
    text = padDigits(text, 5);
    const int c = (3 * (digitAt(text, 0) + digitAt(text, 2) + digitAt(text, 4)) +
                   9 * (digitAt(text, 1) + digitAt(text, 3))) %
                  10;
    if (checksum)
        text = text.left(5) + QChar(u'0' + c);
    const char *parity = UpcEParity[c] + 1;
    QByteArray out;
    out.reserve(47);
    out += SupplementStart;
    for (int i = 0; i < 5; ++i) {
        if (i > 0)
            out += SupplementSeparator;
        out += parityPattern(text, i, parity[i]);
    }
    return out;
}

QByteArray upcSupp2(QString &text)
{
    text = padDigits(text, 2);
    // The whole text's value chooses the parities; a value beyond 32 bits fails like the
    // strict integer conversion.
    static const char *const Supp2Parity[4] = {"oo", "oE", "Eo", "EE"};
    const int value = strToInt(text);
    const char *parity = Supp2Parity[value % 4];
    QByteArray out;
    out.reserve(20);
    out += SupplementStart;
    out += parityPattern(text, 0, parity[0]);
    out += SupplementSeparator;
    out += parityPattern(text, 1, parity[1]);
    return out;
}

} // namespace symbology
