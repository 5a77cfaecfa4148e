// The 2 of 5 family: each digit is five flags, two of them wide. Interleaved puts the flags of
// one digit in the bars and of the next in the spaces between them; industrial and matrix put
// a whole digit in bars (industrial) or in bars and spaces (matrix).
#include "Symbologies.h"

namespace {

// digit  flags (N narrow, W wide)
const char *const Flags2of5[10] = {
    /* 0 */ "NNWWN",
    /* 1 */ "WNNNW",
    /* 2 */ "NWNNW",
    /* 3 */ "WWNNN",
    /* 4 */ "NNWNW",
    /* 5 */ "WNWNN",
    /* 6 */ "NWWNN",
    /* 7 */ "NNNWW",
    /* 8 */ "WNNWN",
    /* 9 */ "NWNWN",
};

const char *flagsOf(QChar digit)
{
    return Flags2of5[digit.unicode() - u'0'];
}

char bar(char flag)
{
    return flag == 'W' ? '6' : '5';
}

char space(char flag)
{
    return flag == 'W' ? '1' : '0';
}

} // namespace

namespace symbology {

QByteArray interleaved2of5(QString &text)
{
    // Digits go in pairs (one as bars, one as spaces): an odd count takes a leading zero, as
    // the standard has it, rather than losing its last digit to a symbol of another number.
    if (text.size() % 2 != 0)
        text.prepend(QLatin1Char('0'));
    QByteArray out("5050");
    for (qsizetype i = 0; i + 1 < text.size(); i += 2) {
        const char *first = flagsOf(text.at(i));
        const char *second = flagsOf(text.at(i + 1));
        for (int k = 0; k < 5; ++k) {
            out += bar(first[k]);
            out += space(second[k]);
        }
    }
    out += "605";
    return out;
}

QByteArray industrial2of5(const QString &text)
{
    QByteArray out("606050");
    for (const QChar c : text) {
        const char *flags = flagsOf(c);
        for (int k = 0; k < 5; ++k)
            out += flags[k] == 'W' ? "60" : "50";
    }
    out += "605060";
    return out;
}

QByteArray matrix2of5(const QString &text)
{
    QByteArray out("705050");
    for (const QChar c : text) {
        const char *flags = flagsOf(c);
        out += bar(flags[0]);
        out += space(flags[1]);
        out += bar(flags[2]);
        out += space(flags[3]);
        out += bar(flags[4]);
        out += '0';
    }
    out += "70505";
    return out;
}

} // namespace symbology
