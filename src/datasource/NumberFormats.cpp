#include "Workbook.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

// A number format shows a date when it has a day, month, year, hour or second code outside
// quoted text and brackets ("[Red]" is a colour, "[h]" an elapsed-time code and counts).
bool isDateFormat(const QString &code)
{
    bool quoted = false;
    for (int i = 0; i < code.size(); ++i) {
        const QChar c = code[i].toLower();
        if (c == u'"') {
            quoted = !quoted;
        } else if (quoted) {
            continue;
        } else if (c == u'\\') {
            ++i;
        } else if (c == u'[') {
            const int close = int(code.indexOf(u']', i));
            const QString inside = code.mid(i + 1, close - i - 1).toLower();
            if (!inside.isEmpty() && (inside[0] == u'h' || inside[0] == u'm' || inside[0] == u's'))
                return true;
            if (close < 0)
                return false;
            i = close;
        } else if (c == u'd' || c == u'm' || c == u'y' || c == u'h' || c == u's') {
            return true;
        }
    }
    return false;
}

bool isBuiltinDateFormat(int id)
{
    // 14-22 and 45-47 everywhere; 27-36 and 50-58 in East Asian locales.
    return (id >= 14 && id <= 22) || (id >= 45 && id <= 47) || (id >= 27 && id <= 36) ||
           (id >= 50 && id <= 58);
}

QString numberText(double value)
{
    if (!std::isfinite(value))
        return QString::number(value);
    if (value == 0)
        return QStringLiteral("0"); // -0 too
    if (std::abs(value) < 9.2e18 && std::trunc(value) == value)
        return QString::number(qint64(value));
    // Scientific form first: it gives the digits and the exponent apart.
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                std::chars_format::scientific);
    std::string text(buffer, result.ptr);
    auto digitsOf = [](const std::string &s) {
        const size_t e = s.find('e');
        int count = 0;
        for (size_t i = 0; i < e; ++i)
            count += std::isdigit(static_cast<unsigned char>(s[i])) ? 1 : 0;
        return count;
    };
    if (digitsOf(text) > 15) {
        result = std::to_chars(buffer, buffer + sizeof buffer, value,
                               std::chars_format::scientific, 14);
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
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    // digits d1 d2 d3 ... stand for d1.d2d3 x 10^exponent.
    std::string plain;
    const int point = exponent + 1; // digits before the decimal point
    if (point <= 0) {
        plain = "0." + std::string(size_t(-point), '0') + digits;
    } else if (size_t(point) >= digits.size()) {
        plain = digits + std::string(size_t(point) - digits.size(), '0');
    } else {
        plain = digits.substr(0, size_t(point)) + '.' + digits.substr(size_t(point));
    }
    return QString::fromLatin1((negative ? "-" : "") + plain);
}
