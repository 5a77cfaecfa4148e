/*
 * Builds Windows-style regional settings from a QLocale and uses them to format currency, dates
 * and times, and masked strings. fromLocale samples the locale's own currency and date output,
 * matches it against the pattern tables and turns Qt formats into the picture language through
 * pictureFromQtFormat. formatCurrency rounds on decimal digit text, and formatDateTime walks a
 * picture with DateTimeWriter, which expands the locale pictures held in the settings at most two
 * levels deep. The mask functions fill '0' and '@' placeholders from either end.
 */
#include "FormatSettings.h"

#include "PropertyList.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The Windows currency patterns: "$" stands for the symbol, "n" for the number.
constexpr std::array<const char *, 4> PositivePatterns = {"$n", "n$", "$ n", "n $"};
// An index here is the stored negative currency format; fromLocale falls back to 1, "-$n".
constexpr std::array<const char *, 16> NegativePatterns = {
    "($n)", "-$n",  "$-n",  "$n-",  "(n$)", "-n$",  "n-$",   "n$-",
    "-n $", "-$ n", "n $-", "$ n-", "$ -n", "n- $", "($ n)", "(n $)"};

// The shape of a currency text: the symbol as "$", the digits as one "n", blanks as spaces.
QString currencyShape(QString text, const QString &symbol)
{
    // The symbol is replaced before scanning, so digits or blanks inside it cannot count as part
    // of the number.
    if (!symbol.isEmpty())
        text.replace(symbol, QStringLiteral("$"));
    QString shape;
    bool inNumber = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A blank between digits groups them: fr_FR, sv_SE, ru_RU... group with a no-break
        // space, which must not split the number from itself.
        const bool groupBlank = inNumber &&
                                (c.isSpace() || c == QChar(0xA0) || c == QChar(0x202F)) &&
                                i + 1 < text.size() && text.at(i + 1).isDigit();
        // "-1 234,50 €" with symbol "€" gives "-n $": the blank before 234 groups digits, the
        // blank before the symbol does not, and the shape is entry 8 of NegativePatterns.
        const bool numberChar = c.isDigit() || c == u'.' || c == u',' || c == u'\'' ||
                                c == QChar(0x2019) || c == QChar(0x066B) || c == QChar(0x066C) ||
                                groupBlank;
        if (numberChar) {
            if (!inNumber)
                shape += u'n';
            inNumber = true;
            continue;
        }
        inNumber = false;
        if (c == QChar(0x200E) || c == QChar(0x200F) || c == QChar(0x061C))
            continue; // marks of writing direction take no place
        if (c.isSpace() || c == QChar(0xA0) || c == QChar(0x202F))
            shape += u' ';
        else if (c == QChar(0x2212) || c == u'-')
            shape += u'-';
        else
            shape += c;
    }
    return shape;
}

template<size_t N>
int patternIndex(const QString &shape, const std::array<const char *, N> &patterns, int fallback)
{
    // Only an exact match counts; a shape in no table gives the fallback.
    for (size_t i = 0; i < N; ++i) {
        if (shape == QLatin1String(patterns[i]))
            return int(i);
    }
    return fallback;
}

QChar firstSeparator(const QString &qtFormat)
{
    bool quoted = false;
    // Quotes toggle literal text, so "'le' d.MM" gives '.': the quoted letters, the blank and d
    // are passed over.
    for (const QChar c : qtFormat) {
        if (c == u'\'')
            quoted = !quoted;
        else if (!quoted && !c.isLetter() && !c.isSpace())
            return c;
    }
    return QChar();
}

} // namespace

TFormatSettings TFormatSettings::fromLocale(const QLocale &locale)
{
    TFormatSettings s;
    s.currencySymbol = locale.currencySymbol(QLocale::CurrencySymbol);
    s.thousandSeparator =
        locale.groupSeparator().isEmpty() ? QChar() : locale.groupSeparator().at(0);
    s.decimalSeparator =
        locale.decimalPoint().isEmpty() ? QChar(u'.') : locale.decimalPoint().at(0);
    // Currency decimals: what the locale shows for a value with many.
    const QString sample = locale.toCurrencyString(1.125);
    // "$1.13" gives 2 decimals; a locale showing "¥1" has no decimal point and gives 0.
    const qsizetype point = sample.lastIndexOf(s.decimalSeparator);
    int decimals = 0;
    for (qsizetype i = point + 1; point >= 0 && i < sample.size() && sample.at(i).isDigit(); ++i)
        ++decimals;
    s.currencyDecimals = decimals;
    // 1234.5 has both a group and a fraction, so both shape the sample; shapes in no table give
    // patterns 0 and 1.
    s.currencyFormat = patternIndex(
        currencyShape(locale.toCurrencyString(1234.5), s.currencySymbol), PositivePatterns, 0);
    s.negCurrFormat = patternIndex(
        currencyShape(locale.toCurrencyString(-1234.5), s.currencySymbol), NegativePatterns, 1);
    s.shortDateFormat = pictureFromQtFormat(locale.dateFormat(QLocale::ShortFormat));
    s.longDateFormat = pictureFromQtFormat(locale.dateFormat(QLocale::LongFormat));
    s.shortTimeFormat = pictureFromQtFormat(locale.timeFormat(QLocale::ShortFormat));
    s.longTimeFormat = pictureFromQtFormat(locale.timeFormat(QLocale::LongFormat));
    for (int m = 1; m <= 12; ++m) {
        s.shortMonthNames << locale.monthName(m, QLocale::ShortFormat);
        s.longMonthNames << locale.monthName(m, QLocale::LongFormat);
    }
    for (int d : {7, 1, 2, 3, 4, 5, 6}) { // Qt counts from Monday, the pictures from Sunday
        // Sunday lands at index 0, where DateTimeWriter finds it as dayOfWeek() % 7, since Qt
        // numbers Sunday 7.
        s.shortDayNames << locale.dayName(d, QLocale::ShortFormat);
        s.longDayNames << locale.dayName(d, QLocale::LongFormat);
    }
    // A locale whose short pictures have no separator (the C locale's "d MMM yyyy") still has
    // one for "/" and ":" in a picture: the defaults Windows gives its invariant locale.
    s.dateSeparator = firstSeparator(locale.dateFormat(QLocale::ShortFormat));
    if (s.dateSeparator.isNull())
        s.dateSeparator = u'/';
    // The time separator is found the same way, e.g. ':' from "HH:mm".
    s.timeSeparator = firstSeparator(locale.timeFormat(QLocale::ShortFormat));
    if (s.timeSeparator.isNull())
        s.timeSeparator = u':';
    s.timeAMString = locale.amText();
    s.timePMString = locale.pmText();
    return s;
}

QString pictureFromQtFormat(const QString &qt)
{
    // Qt letters: d M y h H m s z AP ap A a t; everything else is literal. In the picture
    // language more letters are specifiers, so Qt's literal letters go in quotes.
    QString out;
    // "dd.MM.yyyy HH:mm" gives "dd.mm.yyyy hh:nn", and "h:mm AP" gives "h:nn ampm".
    for (qsizetype i = 0; i < qt.size();) {
        const QChar c = qt.at(i);
        if (c == u'\'') {
            const qsizetype close = qt.indexOf(u'\'', i + 1);
            if (close == i + 1) { // '' is one quote
                out += QStringLiteral("\"'\"");
                i += 2;
                continue;
            }
            // An unclosed quote makes the rest of the format literal, wrapped in double quotes.
            const QString literal = qt.mid(i + 1, close < 0 ? -1 : close - i - 1);
            out += u'"' + literal + u'"';
            i = close < 0 ? qt.size() : close + 1;
            continue;
        }
        // Letters are handled in runs: "MMMM" is one run of 4 giving "mmmm", and longer runs are
        // cut to the picture's widest form.
        qsizetype run = 1;
        while (i + run < qt.size() && qt.at(i + run) == c)
            ++run;
        switch (c.unicode()) {
        case u'd':
            out += QString(qMin<qsizetype>(run, 4), u'd');
            break;
        case u'M':
            out += QString(qMin<qsizetype>(run, 4), u'm');
            break;
        case u'y':
            // One or two y's give "yy"; three or more give "yyyy".
            out += run >= 3 ? QStringLiteral("yyyy") : QStringLiteral("yy");
            break;
        case u'h':
        case u'H':
            out += QString(qMin<qsizetype>(run, 2), u'h');
            break;
        case u'm':
            // Minutes become 'n' because in the picture language an 'm' not following an hour is
            // the month.
            out += QString(qMin<qsizetype>(run, 2), u'n');
            break;
        case u's':
            out += QString(qMin<qsizetype>(run, 2), u's');
            break;
        case u'z':
            out += run >= 3 ? QStringLiteral("zzz") : QStringLiteral("z");
            break;
        case u'A':
        case u'a':
            // "AP" or "ap" count as one marker, as does a lone "A" or "a".
            out += QStringLiteral("ampm");
            if (i + run < qt.size() && (qt.at(i + run) == u'P' || qt.at(i + run) == u'p'))
                ++run;
            break;
        case u't':
            break; // time zone: the picture language has none
        default:
            // Other letters are quoted so the writer does not take them for its own specifiers
            // such as 'e', 'g' or 'c'.
            if (c.isLetter())
                out += u'"' + QString(run, c) + u'"';
            else
                out += QString(run, c);
        }
        i += run;
    }
    // A dropped time zone can leave a blank at either end, or empty brackets ("HH:mm:ss (t)").
    for (const char *empty : {"()", "[]", "( )"})
        out.remove(QLatin1String(empty));
    // "HH:mm:ss (t)" becomes "hh:nn:ss ()", loses "()" and is trimmed to "hh:nn:ss".
    return out.trimmed();
}

QString formatCurrency(double value, const TFormatSettings &s)
{
    const bool negative = value < 0;
    const int decimals = qBound(0, s.currencyDecimals, 18);
    // The decimal form of 18 significant digits, rounded half away from zero at the place.
    const QString e = QString::number(std::fabs(value), 'e', 17); // d.ddddddddddddddddde±x
    // digits is the mantissa without its point, 18 digits: for 1234.5 it is "123450000000000000"
    // with exponent 3.
    QString digits = e.left(1) + e.mid(2, 17);
    int exponent = e.mid(e.indexOf(u'e') + 1).toInt();
    // digits represents 0.d1d2... * 10^(exponent + 1)
    int intLength = exponent + 1;
    // For 1234.5 at 2 decimals intLength is 4 and keep is 6, so "123450" is kept and the next
    // digit, 0, does not round.
    const int keep = intLength + decimals; // digits kept
    // keep < 0 means the value is under a tenth of the last place, e.g. 0.0001 at 2 decimals (keep
    // -1), and it becomes 0.
    if (keep < 0) {
        digits = QStringLiteral("0");
        intLength = 1;
    } else {
        QString kept = digits.left(keep);
        while (kept.size() < keep)
            kept += u'0';
        // Only the first dropped digit decides, half away from zero since the sign comes later:
        // 0.125 at 2 decimals keeps "12", sees 5 and gives 0.13.
        if (keep < digits.size() && digits.at(keep) >= u'5') {
            int i = int(kept.size()) - 1;
            // A carry turns trailing 9s into 0s; carrying past the first digit adds a new one, so
            // 9.999 at 2 decimals becomes "1000" with intLength 2, that is 10.00.
            while (i >= 0 && kept.at(i) == u'9') {
                kept[i] = u'0';
                --i;
            }
            if (i >= 0) {
                kept[i] = QChar(kept.at(i).unicode() + 1);
            } else {
                kept.prepend(u'1');
                ++intLength;
            }
        }
        digits = kept;
    }
    // With keep 0, e.g. 0.006 at 2 decimals, kept starts empty, the carry makes "1" with intLength
    // -1, and the fraction is "0" + "1", giving 0.01.
    QString intPart = intLength > 0 ? digits.left(intLength) : QString();
    QString fraction = intLength >= 0 ? digits.mid(intLength) : QString(-intLength, u'0') + digits;
    while (fraction.size() < decimals)
        fraction += u'0';
    fraction = fraction.left(decimals);
    // Leading zeros go but one digit stays; an empty integer part shows as "0".
    while (intPart.size() > 1 && intPart.at(0) == u'0')
        intPart.remove(0, 1);
    if (intPart.isEmpty())
        intPart = QStringLiteral("0");
    if (!s.thousandSeparator.isNull()) {
        // Groups of three go in from the right: "1234567" becomes "1,234,567" with ','.
        for (qsizetype i = intPart.size() - 3; i > 0; i -= 3)
            intPart.insert(i, s.thousandSeparator);
    }
    QString number = intPart;
    if (decimals > 0)
        number += s.decimalSeparator + fraction;
    // A value that rounds to zero shows no minus sign.
    const bool allZero =
        intPart == QLatin1String("0") &&
        std::all_of(fraction.begin(), fraction.end(), [](QChar c) { return c == u'0'; });
    const bool showNegative = negative && !allZero;
    // Pattern numbers are clamped into their tables, so an out-of-range setting uses the first or
    // last pattern.
    const char *pattern = showNegative ? NegativePatterns[size_t(qBound(0, s.negCurrFormat, 15))]
                                       : PositivePatterns[size_t(qBound(0, s.currencyFormat, 3))];
    QString out;
    // '$' becomes the symbol and 'n' the number: symbol "€", pattern "-n $" and number "1.234,50"
    // give "-1.234,50 €".
    for (const char *p = pattern; *p; ++p) {
        if (*p == '$')
            out += s.currencySymbol;
        else if (*p == 'n')
            out += number;
        else
            out += QLatin1Char(*p);
    }
    return out;
}

namespace {

// Writes a moment by a picture into one output string shared by nested pictures, stopping at 256
// characters.
class DateTimeWriter
{
public:
    DateTimeWriter(const QDateTime &moment, const TFormatSettings &s) : m_moment(moment), m_s(s) {}

    QString run(const QString &picture)
    {
        write(picture, 0);
        // The loop stops once 256 characters are reached, but one specifier may overshoot, so the
        // output is cut here.
        return m_out.left(256);
    }

private:
    const QDateTime m_moment;
    const TFormatSettings &m_s;
    QString m_out;

    static QString number(int value, int digits)
    {
        // Pads without cutting: number(2024, 2) stays "2024".
        return QString::number(value).rightJustified(digits, u'0');
    }

    // Whether the first "a" after position, outside quotes and before another hour specifier,
    // begins an am/pm marker.
    static bool amPmFollows(const QString &picture, qsizetype position)
    {
        // Scanning stops at the next 'h', so a marker after a later hour does not switch an
        // earlier one; quoted text is skipped, and an unclosed quote ends the search.
        for (qsizetype i = position; i < picture.size(); ++i) {
            const QChar c = picture.at(i).toLower();
            if (c == u'\'' || c == u'"') {
                const qsizetype close = picture.indexOf(picture.at(i), i + 1);
                if (close < 0)
                    return false;
                i = close;
                continue;
            }
            if (c == u'h')
                return false;
            if (c == u'a') {
                const QStringView rest = QStringView(picture).mid(i);
                return rest.startsWith(u"am/pm", Qt::CaseInsensitive) ||
                       rest.startsWith(u"a/p", Qt::CaseInsensitive) ||
                       rest.startsWith(u"ampm", Qt::CaseInsensitive);
            }
        }
        return false;
    }

    void write(const QString &picture, int level)
    {
        // Locale pictures may hold specifiers that hold pictures: two levels deep at most.
        if (level > 2)
            return;
        const QDate date = m_moment.date();
        const QTime time = m_moment.time();
        // The last letter seen, so that 'm' right after an hour, with only separators between, is
        // read as minutes.
        QChar lastLetter;
        // Each picture (a locale picture inside another included) keeps its own clock.
        bool twelveHour = false;
        for (qsizetype i = 0; i < picture.size() && m_out.size() < 256;) {
            const QChar raw = picture.at(i);
            const QChar c = raw.toLower();
            if (c == u'\'' || c == u'"') {
                const qsizetype close = picture.indexOf(raw, i + 1);
                // Single and double quotes both enclose literal text, copied without the quotes;
                // an unclosed quote runs to the end.
                m_out += picture.mid(i + 1, close < 0 ? -1 : close - i - 1);
                i = close < 0 ? picture.size() : close + 1;
                continue;
            }
            if (c == u'a') {
                const QStringView rest = QStringView(picture).mid(i);
                const bool pm = time.hour() >= 12;
                if (rest.startsWith(u"am/pm", Qt::CaseInsensitive)) {
                    // am/pm and a/p copy the picture's own letters, so "AM/PM" at 15:00 writes
                    // "PM" and "a/p" writes "p"; ampm writes the locale's strings.
                    m_out += pm ? rest.mid(3, 2).toString() : rest.left(2).toString();
                    i += 5;
                } else if (rest.startsWith(u"a/p", Qt::CaseInsensitive)) {
                    m_out += pm ? rest.at(2) : rest.at(0);
                    i += 3;
                } else if (rest.startsWith(u"ampm", Qt::CaseInsensitive)) {
                    m_out += pm ? m_s.timePMString : m_s.timeAMString;
                    i += 4;
                } else if (rest.startsWith(u"aaaa", Qt::CaseInsensitive)) {
                    m_out += m_s.longDayNames.value(date.dayOfWeek() % 7);
                    i += 4;
                } else if (rest.startsWith(u"aaa", Qt::CaseInsensitive)) {
                    m_out += m_s.shortDayNames.value(date.dayOfWeek() % 7);
                    i += 3;
                } else {
                    m_out += raw;
                    ++i;
                }
                lastLetter = u'a';
                continue;
            }
            qsizetype count = 1;
            if (c.isLetter()) {
                while (i + count < picture.size() && picture.at(i + count).toLower() == c)
                    ++count;
            }
            const qsizetype next = i + count;
            switch (c.unicode()) {
            case u'c':
                write(m_s.shortDateFormat, level + 1);
                // c writes the short date, plus a blank and the long time unless the time is
                // exactly midnight.
                if (time != QTime(0, 0)) {
                    m_out += u' ';
                    write(m_s.longTimeFormat, level + 1);
                }
                break;
            case u'd':
                // 1 or 2 d's give the day number, 3 and 4 the short and long day names, 5 the
                // short date picture and 6 or more the long one.
                if (count <= 2)
                    m_out += number(date.day(), int(count));
                else if (count == 3)
                    m_out += m_s.shortDayNames.value(date.dayOfWeek() % 7);
                else if (count == 4)
                    m_out += m_s.longDayNames.value(date.dayOfWeek() % 7);
                else if (count == 5)
                    write(m_s.shortDateFormat, level + 1);
                else
                    write(m_s.longDateFormat, level + 1);
                break;
            case u'e':
                // The year is padded to at most two digits, so 2024 stays "2024".
                m_out += number(date.year(), int(qMin<qsizetype>(count, 2)));
                break;
            case u'g':
                m_out += m_s.eraName;
                break;
            case u'm':
                // "hh:mm" at 09:05 writes the minutes, 05, since ':' leaves lastLetter at 'h';
                // "mm" in "dd.mm" writes the month.
                if (count <= 2 && lastLetter == u'h')
                    m_out += number(time.minute(), int(count));
                else if (count <= 2)
                    m_out += number(date.month(), int(count));
                else if (count == 3)
                    m_out += m_s.shortMonthNames.value(date.month() - 1);
                else
                    m_out += m_s.longMonthNames.value(date.month() - 1);
                break;
            case u'y':
                // y or yy gives the year's last two digits, "24" for 2024; three or more give four
                // digits.
                m_out += count <= 2 ? number(date.year() % 100, 2) : number(date.year(), 4);
                break;
            case u'h': {
                // An hour looks ahead for a marker; once twelve-hour, later hours of the same
                // picture stay so. "h:nn am/pm" at 00:30 with ':' as time separator writes "12:30
                // am".
                if (!twelveHour && amPmFollows(picture, next))
                    twelveHour = true;
                int hour = time.hour();
                if (twelveHour) {
                    hour %= 12;
                    if (hour == 0)
                        hour = 12;
                }
                m_out += number(hour, count >= 2 ? 2 : 1);
                break;
            }
            case u'n':
                m_out += number(time.minute(), count >= 2 ? 2 : 1);
                break;
            case u's':
                m_out += number(time.second(), count >= 2 ? 2 : 1);
                break;
            case u'z':
                m_out += number(time.msec(), count >= 3 ? 3 : 1);
                break;
            case u't':
                // t gives the short time picture, tt or longer the long one.
                write(count == 1 ? m_s.shortTimeFormat : m_s.longTimeFormat, level + 1);
                break;
            case u'/':
                // '/' and ':' stand for the settings' separators; a null separator writes nothing.
                if (!m_s.dateSeparator.isNull())
                    m_out += m_s.dateSeparator;
                break;
            case u':':
                if (!m_s.timeSeparator.isNull())
                    m_out += m_s.timeSeparator;
                break;
            default:
                // Anything else, letters the writer has no meaning for included, is copied as its
                // whole run.
                m_out += picture.mid(i, count);
            }
            if (c.isLetter())
                lastLetter = c;
            i = next;
        }
    }
};

} // namespace

QString formatDateTime(const QString &picture, const QDateTime &moment,
                       const TFormatSettings &settings)
{
    // An empty picture means "c": the short date, and the long time when it is not midnight.
    return DateTimeWriter(moment, settings).run(picture.isEmpty() ? QStringLiteral("c") : picture);
}

namespace {

bool isPlaceholder(QChar c)
{
    return c == u'0' || c == u'@';
}

QChar filler(QChar placeholder)
{
    // A missing value character fills a '0' with '0' and an '@' with a blank.
    return placeholder == u'0' ? QChar(u'0') : QChar(u' ');
}

} // namespace

QString maskLeftToRight(const QString &value, const QString &mask)
{
    QString out;
    qsizetype used = 0;
    // Value "12345" with mask "00-00" gives "12-34" and the leftover "5", that is "12-345"; value
    // "1" gives "10-00".
    for (const QChar m : mask) {
        if (!isPlaceholder(m))
            out += m;
        else if (used < value.size())
            out += value.at(used++);
        else
            out += filler(m);
    }
    return out + value.mid(used);
}

QString maskRightToLeft(const QString &value, const QString &mask)
{
    QString out;
    qsizetype left = value.size(); // value[0, left) is unused
    // Filled from the right: value "12345" with mask "00-00" gives "23-45" after the leftover "1",
    // that is "123-45"; value "1" with "@@-00" gives "  -01".
    for (qsizetype i = mask.size() - 1; i >= 0; --i) {
        const QChar m = mask.at(i);
        if (!isPlaceholder(m))
            out.prepend(m);
        else if (left > 0)
            out.prepend(value.at(--left));
        else
            out.prepend(filler(m));
    }
    return value.left(left) + out;
}

QString removeSpaces(const QString &text)
{
    QString out = text;
    // Only U+0020 is removed; tabs and no-break spaces stay.
    out.remove(u' ');
    return out;
}

QString stripOneLineBreak(const QString &text)
{
    return removeTrailingLineBreak(text);
}
