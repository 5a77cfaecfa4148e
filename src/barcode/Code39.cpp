// Code 39 and its full-ASCII form. Patterns follow ISO/IEC 16388, nine elements each.
#include "Symbologies.h"

#include <array>

namespace {

struct Code39Char
{
    char character;
    const char *pattern;
};

// The index is the character's value in the modulo-43 check; "*" (start/stop) counts 0.
// Elements: B S B S B S B S B  ("5"/"6" narrow/wide bar, "0"/"1" narrow/wide space)
const Code39Char Code39Table[44] = {
    {'0', "505160605"}, {'1', "605150506"}, {'2', "506150506"}, {'3', "606150505"},
    {'4', "505160506"}, {'5', "605160505"}, {'6', "506160505"}, {'7', "505150606"},
    {'8', "605150605"}, {'9', "506150605"}, {'A', "605051506"}, {'B', "506051506"},
    {'C', "606051505"}, {'D', "505061506"}, {'E', "605061505"}, {'F', "506061505"},
    {'G', "505051606"}, {'H', "605051605"}, {'I', "506051605"}, {'J', "505061605"},
    {'K', "605050516"}, {'L', "506050516"}, {'M', "606050515"}, {'N', "505060516"},
    {'O', "605060515"}, {'P', "506060515"}, {'Q', "505050616"}, {'R', "605050615"},
    {'S', "506050615"}, {'T', "505060615"}, {'U', "615050506"}, {'V', "516050506"},
    {'W', "616050505"}, {'X', "515060506"}, {'Y', "615060505"}, {'Z', "516060505"},
    {'-', "515050606"}, {'.', "615050605"}, {' ', "516050605"}, {'$', "515151505"},
    {'/', "515150515"}, {'+', "515051515"}, {'%', "505151515"}, {'*', "515060605"},
};
constexpr int StarIndex = 43;

// ASCII code -> table index, -1 for characters outside the set.
std::array<int, 128> makeLookup()
{
    std::array<int, 128> lookup;
    lookup.fill(-1);
    for (int i = 0; i < 44; ++i)
        lookup[uchar(Code39Table[i].character)] = i;
    return lookup;
}

} // namespace

namespace symbology {

QString fullAsciiSequence(int code, QChar dollar, QChar percent, QChar slash, QChar plus)
{
    const auto letter = [](int offset) { return QChar(u'A' + offset); };
    if (code == 0)
        return QString(percent) + QLatin1Char('U');
    if (code <= 26)
        return QString(dollar) + letter(code - 1);
    if (code <= 31)
        return QString(percent) + letter(code - 27);
    if (code == 32)
        return QStringLiteral(" ");
    if (code <= 47)
        return QString(slash) + letter(code - 33);
    if (code <= 57)
        return QString(QChar(code));
    if (code == 58)
        return QString(slash) + QLatin1Char('Z');
    if (code <= 63)
        return QString(percent) + letter(code - 59 + 5);
    if (code == 64)
        return QString(percent) + QLatin1Char('V');
    if (code <= 90)
        return QString(QChar(code));
    if (code <= 95)
        return QString(percent) + letter(code - 91 + 10);
    if (code == 96)
        return QString(percent) + QLatin1Char('W');
    if (code <= 122)
        return QString(plus) + letter(code - 97);
    return QString(percent) + letter(code - 123 + 15);
}

QByteArray code39(const QString &text, bool checksum)
{
    static const std::array<int, 128> lookup = makeLookup();
    QByteArray out;
    out.reserve((text.size() + 3) * 10);
    out += Code39Table[StarIndex].pattern;
    out += '0';
    int sum = 0;
    for (const QChar c : text) {
        // A character outside the set (lower case included), or the start and stop character
        // inside the data, would print a symbol of other data.
        const int index = c.unicode() < 128 ? lookup[c.unicode()] : -1;
        if (index < 0 || index == StarIndex)
            throw EBarcodeError(invalidData(QStringLiteral("Code39"), text));
        out += Code39Table[index].pattern;
        out += '0';
        if (index != StarIndex)
            sum += index;
    }
    if (checksum) {
        out += Code39Table[sum % 43].pattern;
        out += '0';
    }
    out += Code39Table[StarIndex].pattern;
    return out;
}

QByteArray code39Extended(const QString &text, bool checksum)
{
    QString expanded;
    expanded.reserve(text.size() * 2);
    for (const QChar c : text) {
        if (c.unicode() >= 128)
            throw EBarcodeError(invalidData(QStringLiteral("Code39 Extended"), text));
        expanded += fullAsciiSequence(c.unicode(), u'$', u'%', u'/', u'+');
    }
    return code39(expanded, checksum);
}

} // namespace symbology
