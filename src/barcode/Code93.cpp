// Code 93 and its full-ASCII form. Patterns are module widths, bar first, nine modules each.
#include "Symbologies.h"

#include <QCoreApplication>
#include <QList>

#include <cstring>

namespace {

// The index is the value in the two check characters. The four shift characters ($), (%),
// (/) and (+) are written "[", "]", "{" and "}" in a text.
// value  character  widths B S B S B S
const char Code93Chars[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%[]{}";
const char *const Code93Widths[47] = {
    /*  0 "0" */ "131112", /*  1 "1" */ "111213", /*  2 "2" */ "111312",
    /*  3 "3" */ "111411",
    /*  4 "4" */ "121113", /*  5 "5" */ "121212", /*  6 "6" */ "121311",
    /*  7 "7" */ "111114",
    /*  8 "8" */ "131211", /*  9 "9" */ "141111", /* 10 "A" */ "211113",
    /* 11 "B" */ "211212",
    /* 12 "C" */ "211311", /* 13 "D" */ "221112", /* 14 "E" */ "221211",
    /* 15 "F" */ "231111",
    /* 16 "G" */ "112113", /* 17 "H" */ "112212", /* 18 "I" */ "112311",
    /* 19 "J" */ "122112",
    /* 20 "K" */ "132111", /* 21 "L" */ "111123", /* 22 "M" */ "111222",
    /* 23 "N" */ "111321",
    /* 24 "O" */ "121122", /* 25 "P" */ "131121", /* 26 "Q" */ "212112",
    /* 27 "R" */ "212211",
    /* 28 "S" */ "211122", /* 29 "T" */ "211221", /* 30 "U" */ "221121",
    /* 31 "V" */ "222111",
    /* 32 "W" */ "112122", /* 33 "X" */ "112221", /* 34 "Y" */ "122121",
    /* 35 "Z" */ "123111",
    /* 36 "-" */ "121131", /* 37 "." */ "311112", /* 38 " " */ "311211",
    /* 39 "$" */ "321111",
    /* 40 "/" */ "112131", /* 41 "+" */ "113121", /* 42 "%" */ "211131",
    /* 43 "[" */ "121221",
    /* 44 "]" */ "312111", /* 45 "{" */ "311121", /* 46 "}" */ "122211",
};
const char Code93Start[] = "111141";
// The stop character followed by the termination bar.
const char Code93Stop[] = "1111411";

int code93Value(QChar c)
{
    if (c.unicode() >= 128 || c.unicode() == 0)
        return -1;
    const char *found = strchr(Code93Chars, char(c.unicode()));
    return found ? int(found - Code93Chars) : -1;
}

} // namespace

namespace symbology {

QByteArray code93(const QString &text)
{
    QByteArray widths;
    widths.reserve((text.size() + 4) * 6 + 1);
    widths += Code93Start;
    QList<int> values;
    values.reserve(text.size());
    for (const QChar c : text) {
        const int value = code93Value(c);
        if (value < 0) {
            throw EBarcodeError(
                QCoreApplication::translate("TAsBarcode", "%1:Code93 invalid data <%2>")
                    .arg(barcodeClassName(), text));
        }
        values.append(value);
        widths += Code93Widths[value];
    }
    // C weighs 1..20 from the right, K 2..15 then 1..15 again; K counts C with weight 1,
    // which adding the C sum does (it is the same modulo 47).
    int sumC = 0;
    int sumK = 0;
    for (qsizetype i = values.size() - 1, position = 0; i >= 0; --i, ++position) {
        sumC = (sumC + values.at(i) * int(position % 20 + 1)) % 47;
        sumK = (sumK + values.at(i) * int((position + 1) % 15 + 1)) % 47;
    }
    const int checkC = sumC;
    const int checkK = (sumK + sumC) % 47;
    widths += Code93Widths[checkC];
    widths += Code93Widths[checkK];
    widths += Code93Stop;
    return widthsToElements(widths);
}

QByteArray code93Extended(const QString &text)
{
    QString expanded;
    expanded.reserve(text.size() * 2);
    for (const QChar c : text) {
        if (c.unicode() < 128)
            expanded += fullAsciiSequence(c.unicode(), u'[', u']', u'{', u'}');
    }
    return code93(expanded);
}

} // namespace symbology
