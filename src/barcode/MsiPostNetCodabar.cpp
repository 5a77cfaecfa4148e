// MSI, PostNet and Codabar: symbologies drawn from small fixed patterns per character.
#include "Symbologies.h"

#include <QList>

namespace {

// PostNet: five bars per digit, two of them full height; each bar is followed by a wide
// space. "5" full bar, "A" short bar.
const char *const PostNetTable[10] = {
    /* 0 */ "5151A1A1A1", /* 1 */ "A1A1A15151", /* 2 */ "A1A151A151", /* 3 */ "A1A15151A1",
    /* 4 */ "A151A1A151", /* 5 */ "A151A151A1", /* 6 */ "A15151A1A1", /* 7 */ "51A1A1A151",
    /* 8 */ "51A1A151A1", /* 9 */ "51A151A1A1",
};

struct CodabarChar
{
    char character;
    const char *pattern;
};

// Elements: B S B S B S B  ("5"/"6" narrow/wide bar, "0"/"1" narrow/wide space)
const CodabarChar CodabarTable[20] = {
    {'1', "5050615"}, {'2', "5051506"}, {'3', "6150505"}, {'4', "5060515"}, {'5', "6050515"},
    {'6', "5150506"}, {'7', "5150605"}, {'8', "5160505"}, {'9', "6051505"}, {'0', "5050516"},
    {'-', "5051605"}, {'$', "5061505"}, {':', "6050606"}, {'/', "6060506"}, {'.', "6060605"},
    {'+', "5060606"}, {'A', "5061515"}, {'B', "5151506"}, {'C', "5051516"}, {'D', "5051615"},
};

const char *codabarPattern(QChar c)
{
    for (const CodabarChar &entry : CodabarTable) {
        if (c == QLatin1Char(entry.character))
            return entry.pattern;
    }
    return nullptr;
}

int digitAt(const QString &digits, qsizetype i)
{
    return digits.at(i).unicode() - u'0';
}

// The MSI modulo-10 check digit: the digits at odd positions from the right, read as one
// number in their order, are doubled; the digits of the double and the remaining digits are
// summed. Done digit by digit, so texts of any length work.
int msiCheckDigit(const QString &digits)
{
    QList<int> odd;
    int total = 0;
    for (qsizetype i = digits.size() - 1, position = 1; i >= 0; --i, ++position) {
        if (position % 2 == 1)
            odd.prepend(digitAt(digits, i));
        else
            total += digitAt(digits, i);
    }
    int carry = 0;
    for (qsizetype i = odd.size() - 1; i >= 0; --i) {
        const int doubled = odd.at(i) * 2 + carry;
        total += doubled % 10;
        carry = doubled / 10;
    }
    total += carry;
    return (10 - total % 10) % 10;
}

void appendMsiDigit(QByteArray &out, int digit)
{
    for (int bit = 3; bit >= 0; --bit)
        out += (digit >> bit) & 1 ? "60" : "51";
}

} // namespace

namespace symbology {

QByteArray msi(const QString &text)
{
    QByteArray out;
    out.reserve((text.size() + 1) * 8 + 5);
    out += "60";
    for (qsizetype i = 0; i < text.size(); ++i)
        appendMsiDigit(out, digitAt(text, i));
    appendMsiDigit(out, msiCheckDigit(text));
    out += "515";
    return out;
}

QByteArray postNet(const QString &text, bool checksum)
{
    QByteArray out;
    out.reserve((text.size() + 1) * 10 + 3);
    out += "51"; // frame bar
    int sum = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int digit = digitAt(text, i);
        out += PostNetTable[digit];
        sum = (sum + digit) % 10;
    }
    if (checksum)
        out += PostNetTable[(10 - sum) % 10];
    out += "5"; // frame bar
    return out;
}

QByteArray codabar(const QString &text)
{
    QByteArray out;
    out.reserve((text.size() + 2) * 8);
    out += codabarPattern(QLatin1Char('A'));
    out += '0';
    // Characters outside the twenty are skipped, as Code 39 skips its own.
    for (const QChar c : text) {
        if (const char *p = codabarPattern(c)) {
            out += p;
            out += '0';
        }
    }
    out += codabarPattern(QLatin1Char('B'));
    return out;
}

} // namespace symbology
