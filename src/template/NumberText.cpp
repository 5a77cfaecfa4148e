/*
 * Reads and writes numbers as text. tryStrToInt parses decimal or hexadecimal integers by hand,
 * and strToIntDef and strToInt build on it, with strToInt throwing. tryStrToFloat tries the given
 * locale and then the C locale. numberText writes a double in plain notation, using std::to_chars
 * for its digits and exponent.
 */
#include "NumberText.h"

#include "Exception.h"

#include <QCoreApplication>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

std::optional<int> tryStrToInt(const QString &text)
{
    int i = 0;
    const int n = int(text.size());
    // Only spaces are skipped before the number. Any character after the digits, trailing blanks
    // included, fails the digit test below.
    while (i < n && text.at(i) == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < n && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    int base = 10;
    // The prefix comes after the sign, so "-$10" reads as -16.
    if (i < n && text.at(i) == QLatin1Char('$')) {
        base = 16;
        ++i;
    } else if (i < n && (text.at(i) == QLatin1Char('x') || text.at(i) == QLatin1Char('X'))) {
        base = 16;
        ++i;
    } else if (i + 1 < n && text.at(i) == QLatin1Char('0') &&
               (text.at(i + 1) == QLatin1Char('x') || text.at(i + 1) == QLatin1Char('X'))) {
        base = 16;
        i += 2;
    }
    // An empty text, or a sign or prefix with no digits after it, is rejected.
    if (i >= n)
        return std::nullopt;
    qint64 value = 0;
    for (; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        int digit = -1;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        if (digit < 0 || digit >= base)
            return std::nullopt;
        value = value * base + digit;
        // Hexadecimal texts may name the full 32-bit pattern ($FFFFFFFF is -1).
        if (value > (base == 16 ? qint64(0xFFFFFFFF) : qint64(0x80000000)))
            return std::nullopt;
    }
    if (base == 16) {
        // The 32 bits are taken as signed: "$FFFFFFFF" gives -1, and "-$FFFFFFFF" gives 1.
        const qint32 bits = qint32(quint32(value));
        return negative ? -bits : bits;
    }
    if (negative)
        return int(-value);
    // The one value the loop lets through that a positive decimal cannot hold, 2147483648, is
    // refused here.
    if (value > 0x7FFFFFFF)
        return std::nullopt;
    return int(value);
}

int strToIntDef(const QString &text, int defaultValue)
{
    return tryStrToInt(text).value_or(defaultValue);
}

int strToInt(const QString &text)
{
    if (const auto value = tryStrToInt(text))
        return *value;
    throw EConvertError(
        QCoreApplication::translate("NumberText", "'%1' is not a valid integer value").arg(text));
}

std::optional<double> tryStrToFloat(const QString &text, const QLocale &locale)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    bool ok = false;
    // The C locale is the fallback, so "1.5" still reads in a locale whose decimal separator is a
    // comma.
    double value = locale.toDouble(trimmed, &ok);
    if (!ok)
        value = QLocale::c().toDouble(trimmed, &ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

QString numberText(double value)
{
    if (!std::isfinite(value))
        return QString::number(value);
    if (value == 0)
        return QStringLiteral("0"); // -0 too
    // Whole numbers within the qint64 range print every digit, so 1e5 gives 100000.
    if (std::abs(value) < 9.2e18 && std::trunc(value) == value)
        return QString::number(qint64(value));
    // Scientific form first: it gives the digits and the exponent apart.
    char buffer[64];
    auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string text(buffer, result.ptr);
    auto digitsOf = [](const std::string &s) {
        const size_t e = s.find('e');
        int count = 0;
        for (size_t i = 0; i < e; ++i)
            count += std::isdigit(static_cast<unsigned char>(s[i])) ? 1 : 0;
        return count;
    };
    // The count takes in the leading digit. At more than 15 digits the value is written again with
    // 14 decimals (15 significant digits): 3.00000000000000e-01, which the zero trimming below
    // turns into 3.
    if (digitsOf(text) > 15) {
        result =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
        text.assign(buffer, result.ptr);
    }
    const size_t e = text.find('e');
    const int exponent = std::atoi(text.c_str() + e + 1);
    const bool negative = text[0] == '-';
    std::string digits;
    for (size_t i = negative ? 1 : 0; i < e; ++i) {
        if (text[i] != '.')
            digits += text[i];
    }
    // Trailing zeros go, but at least one digit stays, so the digits for 0.3 are just 3.
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    // digits d1 d2 d3 ... stand for d1.d2d3 x 10^exponent.
    std::string plain;
    const int point = exponent + 1; // digits before the decimal point
    if (point <= 0) {
        // 1.5e-4: digits 15, exponent -4, point -3, so three zeros follow the point and the text
        // is 0.00015.
        plain = "0." + std::string(size_t(-point), '0') + digits;
    } else if (size_t(point) >= digits.size()) {
        // Values past the qint64 test land here: 1.5e20 has digits 15 and point 21, so 19 zeros
        // are appended.
        plain = digits + std::string(size_t(point) - digits.size(), '0');
    } else {
        // 12.5: digits 125, exponent 1, point 2, which gives 12.5.
        plain = digits.substr(0, size_t(point)) + '.' + digits.substr(size_t(point));
    }
    return QString::fromLatin1((negative ? "-" : "") + plain);
}
