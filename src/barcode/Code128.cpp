// Code 128 (ISO/IEC 15417) in a single code set, and EAN-128 (GS1-128): FNC1 after the start
// character. Patterns are module widths, bar first, eleven modules each.
#include "Symbologies.h"

#include <QCoreApplication>

#include <array>

namespace {

struct Code128Row
{
    short a; // character code selected in code set A, -1 for none
    short b; // character code selected in code set B, -1 for none
    const char *widths;
};

// Code set C selects value v by the digit pair of v (00..99). In code set B, value 95 holds a
// space, so a space always selects value 0 first and character 127 has no value.
// value       A    B   widths B S B S B S
const Code128Row Code128Table[103] = {
    /*   0 */ {32, 32, "212222"},  /*   1 */ {33, 33, "222122"},
    /*   2 */ {34, 34, "222221"},
    /*   3 */ {35, 35, "121223"},  /*   4 */ {36, 36, "121322"},
    /*   5 */ {37, 37, "131222"},
    /*   6 */ {38, 38, "122213"},  /*   7 */ {39, 39, "122312"},
    /*   8 */ {40, 40, "132212"},
    /*   9 */ {41, 41, "221213"},  /*  10 */ {42, 42, "221312"},
    /*  11 */ {43, 43, "231212"},
    /*  12 */ {44, 44, "112232"},  /*  13 */ {45, 45, "122132"},
    /*  14 */ {46, 46, "122231"},
    /*  15 */ {47, 47, "113222"},  /*  16 */ {48, 48, "123122"},
    /*  17 */ {49, 49, "123221"},
    /*  18 */ {50, 50, "223211"},  /*  19 */ {51, 51, "221132"},
    /*  20 */ {52, 52, "221231"},
    /*  21 */ {53, 53, "213212"},  /*  22 */ {54, 54, "223112"},
    /*  23 */ {55, 55, "312131"},
    /*  24 */ {56, 56, "311222"},  /*  25 */ {57, 57, "321122"},
    /*  26 */ {58, 58, "321221"},
    /*  27 */ {59, 59, "312212"},  /*  28 */ {60, 60, "322112"},
    /*  29 */ {61, 61, "322211"},
    /*  30 */ {62, 62, "212123"},  /*  31 */ {63, 63, "212321"},
    /*  32 */ {64, 64, "232121"},
    /*  33 */ {65, 65, "111323"},  /*  34 */ {66, 66, "131123"},
    /*  35 */ {67, 67, "131321"},
    /*  36 */ {68, 68, "112313"},  /*  37 */ {69, 69, "132113"},
    /*  38 */ {70, 70, "132311"},
    /*  39 */ {71, 71, "211313"},  /*  40 */ {72, 72, "231113"},
    /*  41 */ {73, 73, "231311"},
    /*  42 */ {74, 74, "112133"},  /*  43 */ {75, 75, "112331"},
    /*  44 */ {76, 76, "132131"},
    /*  45 */ {77, 77, "113123"},  /*  46 */ {78, 78, "113321"},
    /*  47 */ {79, 79, "133121"},
    /*  48 */ {80, 80, "313121"},  /*  49 */ {81, 81, "211331"},
    /*  50 */ {82, 82, "231131"},
    /*  51 */ {83, 83, "213113"},  /*  52 */ {84, 84, "213311"},
    /*  53 */ {85, 85, "213131"},
    /*  54 */ {86, 86, "311123"},  /*  55 */ {87, 87, "311321"},
    /*  56 */ {88, 88, "331121"},
    /*  57 */ {89, 89, "312113"},  /*  58 */ {90, 90, "312311"},
    /*  59 */ {91, 91, "332111"},
    /*  60 */ {92, 92, "314111"},  /*  61 */ {93, 93, "221411"},
    /*  62 */ {94, 94, "431111"},
    /*  63 */ {95, 95, "111224"},  /*  64 */ {0, 96, "111422"},
    /*  65 */ {1, 97, "121124"},
    /*  66 */ {2, 98, "121421"},   /*  67 */ {3, 99, "141122"},
    /*  68 */ {4, 100, "141221"},
    /*  69 */ {5, 101, "112214"},  /*  70 */ {6, 102, "112412"},
    /*  71 */ {7, 103, "122114"},
    /*  72 */ {8, 104, "122411"},  /*  73 */ {9, 105, "142112"},
    /*  74 */ {10, 106, "142211"},
    /*  75 */ {11, 107, "241211"}, /*  76 */ {12, 108, "221114"},
    /*  77 */ {13, 109, "413111"},
    /*  78 */ {14, 110, "241112"}, /*  79 */ {15, 111, "134111"},
    /*  80 */ {16, 112, "111242"},
    /*  81 */ {17, 113, "121142"}, /*  82 */ {18, 114, "121241"},
    /*  83 */ {19, 115, "114212"},
    /*  84 */ {20, 116, "124112"}, /*  85 */ {21, 117, "124211"},
    /*  86 */ {22, 118, "411212"},
    /*  87 */ {23, 119, "421112"}, /*  88 */ {24, 120, "421211"},
    /*  89 */ {25, 121, "212141"},
    /*  90 */ {26, 122, "214121"}, /*  91 */ {27, 123, "412121"},
    /*  92 */ {28, 124, "111143"},
    /*  93 */ {29, 125, "111341"}, /*  94 */ {30, 126, "131141"},
    /*  95 */ {31, 32, "114113"},
    /*  96 */ {-1, -1, "114311"},  /*  97 */ {-1, -1, "411113"},
    /*  98 */ {-1, -1, "411311"},
    /*  99 */ {-1, -1, "113141"},  /* 100 */ {-1, -1, "114131"},
    /* 101 */ {-1, -1, "311141"},
    /* 102 */ {-1, -1, "411131"},
};
constexpr int Fnc1 = 102;
const char *const StartWidths[3] = {"211412", "211214", "211232"}; // A 103, B 104, C 105
constexpr int StartValues[3] = {103, 104, 105};
const char StopWidths[] = "2331112";

enum CodeSet
{
    SetA = 0,
    SetB = 1,
    SetC = 2
};

// Character code -> first value that selects it, 0 (the space) for none.
struct Lookup
{
    std::array<quint8, 256> a{};
    std::array<quint8, 256> b{};
    Lookup()
    {
        for (int v = 102; v >= 0; --v) {
            if (Code128Table[v].a >= 0)
                a[Code128Table[v].a] = quint8(v);
            if (Code128Table[v].b >= 0)
                b[Code128Table[v].b] = quint8(v);
        }
    }
};

} // namespace

QByteArray encodeCode128(int typ, QString &text, QString &printedText, bool checksum,
                         TCheckSumMethod checkSumMethod)
{
    static const Lookup lookup;
    CodeSet set;
    bool ean = false;
    switch (typ) {
    case bcCode128A:
        set = SetA;
        break;
    case bcCode128B:
        set = SetB;
        break;
    case bcCode128C:
        set = SetC;
        break;
    case bcCodeEAN128A:
        set = SetA;
        ean = true;
        break;
    case bcCodeEAN128B:
        set = SetB;
        ean = true;
        break;
    case bcCodeEAN128C:
        set = SetC;
        ean = true;
        break;
    default:
        throw EBarcodeError(QCoreApplication::translate("TAsBarcode", "%1: wrong Code_128")
                                .arg(barcodeClassName()));
    }

    QByteArray widths;
    widths.reserve((text.size() + 4) * 6 + 7);
    widths += StartWidths[set];
    int sum = StartValues[set];
    int weight = 1;
    QString data = text;
    if (ean) {
        widths += Code128Table[Fnc1].widths;
        sum += Fnc1;
        weight = 2;
        // The check digit goes into the symbol only: Text keeps the caller's data, so that
        // encoding again (every width reading does) does not add a second one.
        if (checksum)
            data = appendCheckDigit(text, checkSumMethod);
    }
    const auto append = [&](int value) {
        widths += Code128Table[value].widths;
        sum = int((sum + qint64(value) * weight) % 103);
        weight = int((qint64(weight) + 1) % 103);
    };
    if (set == SetC) {
        if (data.size() % 2 != 0)
            data.prepend(QLatin1Char('0'));
        for (qsizetype i = 0; i < data.size(); i += 2) {
            const QChar hi = data.at(i);
            const QChar lo = data.at(i + 1);
            int value = 0;
            if (hi.isDigit() && lo.isDigit() && hi.unicode() < 128 && lo.unicode() < 128)
                value = (hi.unicode() - u'0') * 10 + (lo.unicode() - u'0');
            append(value);
        }
        if (!ean)
            text = data;
    } else {
        const auto &table = set == SetA ? lookup.a : lookup.b;
        for (const QChar c : data) {
            // Outside the code set (lower case in A, beyond Latin-1 or DEL in B) a character
            // would print as a space.
            if (c.unicode() >= 256 || (table[c.unicode()] == 0 && c != QLatin1Char(' ')))
                throw EBarcodeError(invalidData(QLatin1String(BCdata[typ].name), text));
            append(table[c.unicode()]);
        }
    }
    // An empty text leaves the start value itself, which is above the table.
    widths += Code128Table[sum % 103].widths;
    widths += StopWidths;
    printedText = data;
    return symbology::widthsToElements(widths);
}
