/*
 * Checks the currency and date-time formatting built on TFormatSettings. formatCurrency is tested
 * for its positive and negative patterns, rounding and grouping. fromLocale is compared with what
 * Qt's own locale data writes, for three chosen locales, for every locale Qt knows, and for the
 * locales the machine's C library lists. The file also covers the left-to-right and right-to-left
 * masks and the picture language of formatDateTime. The helpers plain and english fill the
 * settings by hand, and positivePattern reads a locale's own currency text to serve as the
 * reference for both locale sweeps.
 */
#include "FormatSettings.h"

#include <QProcess>

#include <QTest>

namespace {

// Fills only the currency fields: symbol, comma grouping, dot decimal, decimals and the two
// pattern numbers. The date and time fields keep what a default TFormatSettings holds.
TFormatSettings plain(const QString &symbol, int positive, int negative, int decimals = 2)
{
    TFormatSettings s;
    s.currencySymbol = symbol;
    s.thousandSeparator = u',';
    s.decimalSeparator = u'.';
    s.currencyDecimals = decimals;
    s.currencyFormat = positive;
    s.negCurrFormat = negative;
    return s;
}

// Fixed names and pictures, so that the picture language is tested apart from locale data.
TFormatSettings english()
{
    TFormatSettings s = plain(QStringLiteral("$"), 0, 0);
    s.shortDateFormat = QStringLiteral("m/d/yyyy");
    s.longDateFormat = QStringLiteral("dddd, mmmm d, yyyy");
    s.shortTimeFormat = QStringLiteral("h:nn ampm");
    s.longTimeFormat = QStringLiteral("hh:nn:ss");
    // Month names start at January and day names at Sunday, so index 0 of the day lists is Sun,
    // which the Sunday rows in pictures rely on.
    s.shortMonthNames = QStringList{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    s.longMonthNames =
        QStringList{"January", "February", "March",     "April",   "May",      "June",
                    "July",    "August",   "September", "October", "November", "December"};
    s.shortDayNames = QStringList{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    s.longDayNames =
        QStringList{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    s.dateSeparator = u'/';
    s.timeSeparator = u':';
    s.timeAMString = QStringLiteral("AM");
    s.timePMString = QStringLiteral("PM");
    return s;
}

} // namespace

class TestFormatSettings : public QObject
{
    Q_OBJECT
private slots:
    void currencyPatterns_data();
    void currencyPatterns();
    void rounding_data();
    void rounding();
    void noGrouping();
    void fromLocale_data();
    void fromLocale();
    void everyLocale();
    void machineLocales_data();
    void machineLocales();
    void masks_data();
    void masks();
    void pictures_data();
    void pictures();
    void pictureLimit();
    void smallTexts();
};

// Each row pairs a pattern number with the text expected for 1234.5 or -1234.5: four positive
// patterns and sixteen negative ones. The texts place the symbol, the minus or brackets, and any
// blank. The without-symbol column is the same text with $ removed, so a blank next to the symbol
// stays; pattern 2 gives " 1,234.50".
void TestFormatSettings::currencyPatterns_data()
{
    QTest::addColumn<bool>("negative");
    QTest::addColumn<int>("pattern");
    QTest::addColumn<QString>("withSymbol");
    QTest::addColumn<QString>("withoutSymbol");

    // The Windows locale currency patterns (LOCALE_ICURRENCY and LOCALE_INEGCURR).
    const char *positive[] = {"$1,234.50", "1,234.50$", "$ 1,234.50", "1,234.50 $"};
    for (int i = 0; i < 4; ++i) {
        QString without = QString::fromLatin1(positive[i]).remove(u'$');
        QTest::addRow("positive %d", i) << false << i << positive[i] << without;
    }
    const char *negative[] = {"($1,234.50)", "-$1,234.50",  "$-1,234.50",   "$1,234.50-",
                              "(1,234.50$)", "-1,234.50$",  "1,234.50-$",   "1,234.50$-",
                              "-1,234.50 $", "-$ 1,234.50", "1,234.50 $-",  "$ 1,234.50-",
                              "$ -1,234.50", "1,234.50- $", "($ 1,234.50)", "(1,234.50 $)"};
    for (int i = 0; i < 16; ++i) {
        QString without = QString::fromLatin1(negative[i]).remove(u'$');
        QTest::addRow("negative %d", i) << true << i << negative[i] << without;
    }
}

void TestFormatSettings::currencyPatterns()
{
    QFETCH(bool, negative);
    QFETCH(int, pattern);
    QFETCH(QString, withSymbol);
    QFETCH(QString, withoutSymbol);
    const double value = negative ? -1234.5 : 1234.5;
    // The same number goes into both pattern fields, so each row checks only the pattern that its
    // sign selects.
    QCOMPARE(formatCurrency(value, plain(QStringLiteral("$"), pattern, pattern)), withSymbol);
    QCOMPARE(formatCurrency(value, plain(QString(), pattern, pattern)), withoutSymbol);
}

// Rows check rounding with halves going away from zero, decided on the 18-digit decimal form of
// the double. A carry can add a digit and a group, as 999.995 gives 1,000.00. A negative value
// that rounds to zero loses its minus.
void TestFormatSettings::rounding_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");

    QTest::newRow("the example: 0 decimals") << 1234.5 << 0 << "1,235";
    QTest::newRow("the example: negative, pattern 1") << -1234.5 << 2 << "-1,234.50";
    QTest::newRow("half away from zero") << 0.125 << 2 << "0.13";
    QTest::newRow("negative half away from zero") << -2.5 << 0 << "-3";
    // 1.005 is 1.00499999999999989... as a double: 18 digits show it below the half.
    QTest::newRow("decimal form of 18 digits") << 1.005 << 2 << "1.00";
    // 2.675 is 2.67499999999999982... and -0.005 is -0.00500000000000000010...: the 18-digit
    // forms decide, halves away from zero.
    QTest::newRow("2.675 stays below the half") << 2.675 << 2 << "2.67";
    QTest::newRow("-0.005 is past the half") << -0.005 << 2 << "-0.01";
    QTest::newRow("carry into a new digit and group") << 999.995 << 2 << "1,000.00";
    QTest::newRow("rounds to zero: no minus") << -0.004 << 2 << "0.00";
    QTest::newRow("six decimals") << 3.14159265 << 6 << "3.141593";
    QTest::newRow("large") << 123456789012.0 << 0 << "123,456,789,012";
    QTest::newRow("small") << 0.0001234 << 4 << "0.0001";
    QTest::newRow("zero") << 0.0 << 2 << "0.00";
}

void TestFormatSettings::rounding()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    // Positive pattern 0 and negative pattern 1 put nothing around the number but a leading minus,
    // and there is no symbol, so the text shows only rounding and grouping.
    QCOMPARE(formatCurrency(value, plain(QString(), 0, 1, decimals)), text);
}

// A null thousands separator turns grouping off. Any other character, here an apostrophe, groups
// every three digits. Negative pattern 1 puts the minus before the symbol.
void TestFormatSettings::noGrouping()
{
    TFormatSettings s = plain(QStringLiteral("$"), 0, 1);
    s.thousandSeparator = QChar();
    QCOMPARE(formatCurrency(1234567.5, s), QStringLiteral("$1234567.50"));
    s.thousandSeparator = u'\'';
    QCOMPARE(formatCurrency(-1234567.5, s), QStringLiteral("-$1'234'567.50"));
}

// Each row gives the symbol, the thousands and decimal separators as one two-character string, the
// currency decimals, and the texts expected for -1234.5 and for 9 July 2006 at 14:05. Japan has 0
// decimals, so -1234.5 rounds away from zero to 1,235.
void TestFormatSettings::fromLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QString>("separators");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("sample");    // formatCurrency(-1234.5)
    QTest::addColumn<QString>("shortDate"); // 2006-07-09 14:05 with the short date picture
    QTest::addColumn<QString>("shortTime");

    QTest::newRow("United States") << QLocale(QLocale::English, QLocale::UnitedStates) << "$"
                                   << ",." << 2 << "($1,234.50)"
                                   << "7/9/06"
                                   << "2:05 PM";
    QTest::newRow("Germany") << QLocale(QLocale::German, QLocale::Germany) << "€"
                             << ".," << 2 << "-1.234,50 €"
                             << "09.07.06"
                             << "14:05";
    QTest::newRow("Japan") << QLocale(QLocale::Japanese, QLocale::Japan) << "￥"
                           << ",." << 0 << "(￥1,235)"
                           << "2006/07/09"
                           << "14:05";
}

void TestFormatSettings::fromLocale()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, symbol);
    QFETCH(QString, separators);
    QFETCH(int, decimals);
    QFETCH(QString, sample);
    QFETCH(QString, shortDate);
    QFETCH(QString, shortTime);

    const TFormatSettings s = TFormatSettings::fromLocale(locale);
    QCOMPARE(s.currencySymbol, symbol);
    QCOMPARE(QString(s.thousandSeparator) + s.decimalSeparator, separators);
    QCOMPARE(s.currencyDecimals, decimals);
    // What the locale itself writes, with its blanks made plain.
    QString expected = locale.toCurrencyString(-1234.5);
    // The locale text may use a no-break space, a narrow no-break space or the Unicode minus.
    // Mapping these to a plain space and an ASCII minus makes the comparison test placement rather
    // than the choice of character. formatCurrency's output has only its no-break spaces mapped,
    // and the raw comparison with sample follows.
    expected.replace(QChar(0xA0), u' ').replace(QChar(0x202F), u' ').replace(QChar(0x2212), u'-');
    QCOMPARE(formatCurrency(-1234.5, s).replace(QChar(0xA0), u' '), expected);
    QCOMPARE(formatCurrency(-1234.5, s), sample);
    // The moment carries 3 seconds, which the short time picture leaves out, as the expected 2:05
    // PM and 14:05 show.
    const QDateTime moment(QDate(2006, 7, 9), QTime(14, 5, 3));
    QCOMPARE(formatDateTime(s.shortDateFormat, moment, s), shortDate);
    QCOMPARE(formatDateTime(s.shortTimeFormat, moment, s), shortTime);
    // QLocale::monthName counts from 1, so July is 7 against index 6. dayName counts Monday as 1
    // and Sunday as 7, while the settings keep Sunday at index 0.
    QCOMPARE(s.longMonthNames.value(6), locale.monthName(7));
    QCOMPARE(s.longDayNames.value(0), locale.dayName(7)); // Sunday first
}

// The positive currency pattern of a locale as its own currency text shows it: the symbol
// before or after the number, with or without a blank between; -1 when the text is unclear.
static int positivePattern(const QLocale &locale)
{
    const QString symbol = locale.currencySymbol(QLocale::CurrencySymbol);
    const QString text = locale.toCurrencyString(1336.7);
    const qsizetype at = text.indexOf(symbol);
    // An empty symbol, or one that is missing from the text or found twice in it, leaves its place
    // unclear, so the result is -1.
    if (symbol.isEmpty() || at < 0 || text.indexOf(symbol, at + 1) >= 0)
        return -1;
    // first and last bracket all the digits, group and decimal digits included, so the symbol's
    // place is judged against the whole number.
    qsizetype first = -1, last = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isDigit()) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    // A text without digits, or a symbol between the first and last digit, fits none of the four
    // patterns.
    if (first < 0 || (at > first && at < last))
        return -1;
    // Any non-empty run made only of white space, no-break space, narrow no-break space, or
    // left-to-right, right-to-left or Arabic letter marks counts as a blank. Direction marks next
    // to the symbol therefore do not hide a space.
    auto blank = [](QStringView between) {
        for (const QChar c : between) {
            if (!c.isSpace() && c != QChar(0xA0) && c != QChar(0x202F) && c != QChar(0x200F) &&
                c != QChar(0x200E) && c != QChar(0x061C))
                return false;
        }
        return !between.isEmpty();
    };
    // Symbol first gives pattern 2 with a blank after it and 0 without: in $1,336.70 nothing lies
    // between $ and the first digit, so the result is 0.
    if (at < first)
        return blank(QStringView(text).mid(at + symbol.size(), first - at - symbol.size())) ? 2 : 0;
    // Symbol after gives pattern 3 with a blank before it and 1 without: in 1.336,70 € the space
    // between the last digit and € gives 3.
    return blank(QStringView(text).mid(last + 1, at - last - 1)) ? 3 : 1;
}

void TestFormatSettings::everyLocale()
{
    // Every locale Qt knows: the positive pattern as the locale writes it (a no-break space
    // grouping the digits must not hide it), a date separator, no empty brackets left in the
    // long time where a time zone was.
    const QDateTime moment(QDate(2010, 8, 17), QTime(14, 5, 3));
    // Problems are collected rather than failed at once, so one run reports every locale that
    // differs. checked counts the locales whose pattern positivePattern could judge. It must pass
    // 100, or the sweep could succeed while checking almost nothing.
    QStringList wrong;
    int checked = 0;
    for (const QLocale &locale : QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript,
                                                          QLocale::AnyTerritory)) {
        const TFormatSettings s = TFormatSettings::fromLocale(locale);
        const int expected = positivePattern(locale);
        // Locales with an unclear currency text are left out of the pattern check only; the date
        // separator and long time checks run for every locale.
        if (expected >= 0) {
            ++checked;
            if (s.currencyFormat != expected)
                wrong << QStringLiteral("%1 currency %2 (%3)")
                             .arg(locale.name())
                             .arg(s.currencyFormat)
                             .arg(locale.toCurrencyString(1336.7));
        }
        if (s.dateSeparator.isNull())
            wrong << locale.name() + QStringLiteral(" has no date separator");
        const QString longTime = formatDateTime(s.longTimeFormat, moment, s);
        if (longTime.contains(QLatin1String("()")) || longTime.contains(QLatin1String("[]")))
            wrong << locale.name() + QStringLiteral(" long time ") + longTime;
    }
    QVERIFY2(checked > 100, qPrintable(QString::number(checked)));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
    // The unattended command line's locale: "/" still separates.
    const TFormatSettings c = TFormatSettings::fromLocale(QLocale::c());
    QCOMPARE(formatDateTime(QStringLiteral("dd/mm/yyyy"), moment, c), QStringLiteral("17/08/2010"));
}

// The locales installed on the machine, against the C library's own data for them.
void TestFormatSettings::machineLocales_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("symbolFirst");
    QTest::addColumn<bool>("spaced");
    // locale -a lists the installed locale names. If the command does not finish within 20
    // seconds, the test is skipped, because no rows can be made.
    QProcess list;
    list.start(QStringLiteral("locale"), {QStringLiteral("-a")});
    if (!list.waitForFinished(20000))
        QSKIP("the locale command is not there");
    for (const QString &line : QString::fromLocal8Bit(list.readAllStandardOutput()).split(u'\n')) {
        const QString name = line.trimmed();
        // Only names with a territory part and a .utf8 suffix are tried.
        if (!name.contains(u'_') || !name.contains(QLatin1String(".utf8")))
            continue;
        QProcess monetary;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // With LC_ALL set to the name, locale -k LC_MONETARY prints that locale's monetary
        // keywords as key=value lines.
        env.insert(QStringLiteral("LC_ALL"), name);
        monetary.setProcessEnvironment(env);
        monetary.start(QStringLiteral("locale"),
                       {QStringLiteral("-k"), QStringLiteral("LC_MONETARY")});
        monetary.waitForFinished(20000);
        const QString out = QString::fromUtf8(monetary.readAllStandardOutput());
        // Reads up to two characters after key=, trimmed, as an integer. The result is -1 when the
        // key is absent and 0 when the characters are unreadable.
        const auto value = [&](const char *key) {
            const qsizetype at = out.indexOf(QLatin1String(key) + u'=');
            return at < 0 ? -1 : out.mid(at + qsizetype(qstrlen(key)) + 1, 2).trimmed().toInt();
        };
        const int precedes = value("p_cs_precedes");
        const int space = value("p_sep_by_space");
        // Only values 0 and 1 map onto the four patterns, so anything else, a missing key
        // included, drops the locale.
        if (precedes < 0 || precedes > 1 || space < 0 || space > 1)
            continue;
        // The row is named by the full name, but the name passed on loses its .utf8 suffix, so
        // QLocale can parse it.
        QTest::newRow(qPrintable(name))
            << name.section(u'.', 0, 0) << (precedes == 1) << (space == 1);
    }
}

// Three cases skip instead of failing: Qt resolving the name to another locale, a currency text
// positivePattern cannot place, and Qt's data disagreeing with the C library. Only when both
// sources agree must fromLocale give the same pattern.
void TestFormatSettings::machineLocales()
{
    QFETCH(QString, name);
    QFETCH(bool, symbolFirst);
    QFETCH(bool, spaced);
    const QLocale locale(name);
    if (locale.name() != name)
        QSKIP("Qt has no data of its own for this locale");
    const int found = positivePattern(locale);
    if (found < 0)
        QSKIP("the locale writes no currency symbol Qt can place");
    // Maps the C library's two flags onto the pattern numbers: symbol first gives 0, or 2 when
    // spaced; symbol after gives 1, or 3 when spaced.
    const int expected = symbolFirst ? (spaced ? 2 : 0) : (spaced ? 3 : 1);
    if (found != expected)
        QSKIP(qPrintable(QStringLiteral("Qt's data and the C library's differ: %1 against %2")
                             .arg(locale.toCurrencyString(1336.7))
                             .arg(expected)));
    QCOMPARE(TFormatSettings::fromLocale(locale).currencyFormat, expected);
}

// In these masks 0 and @ mark places for the value's characters, and other characters are copied.
// Left to right fills from the start and pads unfilled places with the mask's own character, 0 or
// a blank. Right to left fills from the end, so 12345 in 00000000-0 becomes 00001234-5. Characters
// beyond the places are added at the end or the start respectively.
void TestFormatSettings::masks_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("leftToRight");
    QTest::addColumn<QString>("rightToLeft");

    // The two sample masks of the field properties dialog, with the documented results.
    QTest::newRow("account, full") << "123456789"
                                   << "00000000-0"
                                   << "12345678-9"
                                   << "12345678-9";
    QTest::newRow("account, short") << "12345"
                                    << "00000000-0"
                                    << "12345000-0"
                                    << "00001234-5";
    QTest::newRow("phone, full") << "1133335555"
                                 << "(@@)@@@@-@@@@"
                                 << "(11)3333-5555"
                                 << "(11)3333-5555";
    QTest::newRow("phone, short") << "133335555"
                                  << "(@@)@@@@-@@@@"
                                  << "(13)3335-555 "
                                  << "( 1)3333-5555";
    QTest::newRow("value longer than the mask") << "ABCDEF"
                                                << "0-0"
                                                << "A-BCDEF"
                                                << "ABCDE-F";
    QTest::newRow("empty mask") << "xyz"
                                << ""
                                << "xyz"
                                << "xyz";
    QTest::newRow("empty value") << ""
                                 << "@0"
                                 << " 0"
                                 << " 0";
}

void TestFormatSettings::masks()
{
    QFETCH(QString, value);
    QFETCH(QString, mask);
    QFETCH(QString, leftToRight);
    QFETCH(QString, rightToLeft);
    QCOMPARE(maskLeftToRight(value, mask), leftToRight);
    QCOMPARE(maskRightToLeft(value, mask), rightToLeft);
}

void TestFormatSettings::pictures_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<QString>("text");

    // Day 9, month 7, minute 05, second 03 and millisecond 007 are all different, so each row
    // shows which field a token wrote.
    const QDateTime afternoon(QDate(2006, 7, 9), QTime(14, 5, 3, 7)); // a Sunday
    const QDateTime midnight(QDate(2006, 7, 9), QTime(0, 0));
    const QDateTime morning(QDate(2006, 1, 2), QTime(0, 30));
    QTest::newRow("day and month") << "d/m/yyyy" << afternoon << "9/7/2006";
    QTest::newRow("leading zeros") << "dd/mm/yy" << afternoon << "09/07/06";
    QTest::newRow("case does not matter") << "DD/MM/YYYY" << afternoon << "09/07/2006";
    QTest::newRow("day names") << "ddd dddd aaa aaaa" << afternoon << "Sun Sunday Sun Sunday";
    QTest::newRow("month names") << "mmm mmmm mmmmm" << afternoon << "Jul July July";
    QTest::newRow("short and long date")
        << "ddddd|dddddd" << afternoon << "7/9/2006|Sunday, July 9, 2006";
    // m means minutes right after an hour token and months otherwise, so hh:mm gives 14:05 while d
    // m gives 9 7.
    QTest::newRow("m after an hour is minutes") << "hh:mm" << afternoon << "14:05";
    QTest::newRow("m after a day is a month") << "d m" << afternoon << "9 7";
    // am/pm, AM/PM and a/p switch the hour to a 12-hour clock and are written in the case they
    // appear in. ampm takes AM or PM from the settings.
    QTest::newRow("am/pm as written") << "h:nn am/pm" << afternoon << "2:05 pm";
    QTest::newRow("AM/PM upper case") << "h:nn AM/PM" << afternoon << "2:05 PM";
    QTest::newRow("a/p") << "h a/p" << afternoon << "2 p";
    QTest::newRow("ampm from the locale") << "hh ampm" << afternoon << "02 PM";
    QTest::newRow("midnight on a 12-hour clock") << "h:nn ampm" << morning << "12:30 AM";
    // From an hour token the picture is scanned forward. An am/pm token found first gives a
    // 12-hour clock; another hour, or a token starting with a such as aaa, found first keeps 24
    // hours. Once set, the 12-hour clock holds for later hours, and quoted text is skipped.
    QTest::newRow("first a not am/pm: 24 hours") << "hh aaa ampm" << afternoon << "14 Sun PM";
    QTest::newRow("12 hours stay for later hours") << "h ampm h" << afternoon << "2 PM 2";
    QTest::newRow("another hour first") << "h h ampm" << afternoon << "14 2 PM";
    QTest::newRow("quoted am/pm does not count") << "h 'am/pm'" << afternoon << "14 am/pm";
    // Text in single or double quotes is copied without its quotes, so 'dd' stays the letters dd.
    QTest::newRow("quotes copied without quotes") << "'dd' \"mm\" d" << afternoon << "dd mm 9";
    QTest::newRow("seconds and milliseconds") << "s ss z zzz" << afternoon << "3 03 7 007";
    // y and yy give two year digits, and yyy gives four.
    QTest::newRow("years") << "y yy yyy" << afternoon << "06 06 2006";
    // g writes the era and ee the year.
    QTest::newRow("era") << "g ee" << afternoon << "A.D. 2006";
    // t and tt expand to the settings' short and long time pictures. c is the short date plus the
    // long time, with the time left out at exact midnight. An empty picture acts as c.
    QTest::newRow("time pictures") << "t|tt" << afternoon << "2:05 PM|14:05:03";
    QTest::newRow("c with a time") << "c" << afternoon << "7/9/2006 14:05:03";
    QTest::newRow("c at midnight") << "c" << midnight << "7/9/2006";
    QTest::newRow("empty picture is c") << "" << afternoon << "7/9/2006 14:05:03";
    // Characters that start no token, such as brackets, x, - and q, are copied as they are.
    QTest::newRow("other characters copied") << "[d] x-q" << afternoon << "[9] x-q";
}

void TestFormatSettings::pictures()
{
    QFETCH(QString, picture);
    QFETCH(QDateTime, moment);
    QFETCH(QString, text);
    QCOMPARE(formatDateTime(picture, moment, english()), text);
}

void TestFormatSettings::pictureLimit()
{
    TFormatSettings s = english();
    const QDateTime moment(QDate(2006, 7, 9), QTime(14, 5));
    // Output is capped at 256 characters, so 300 copied x come back as 256.
    QCOMPARE(formatDateTime(QString(300, u'x'), moment, s).size(), 256);
    s.dateSeparator = QChar();
    s.timeSeparator = QChar();
    // The / and : in a picture stand for the settings' separators, so with both null they vanish:
    // 9 and 7 join as 97, and 14 and 5 as 145.
    QCOMPARE(formatDateTime(QStringLiteral("d/m h:n"), moment, s), QStringLiteral("97 145"));
    // A locale picture that refers to itself does not loop.
    s.shortDateFormat = QStringLiteral("ddddd");
    // The self-referring expansion yields empty text, not the picture letters.
    QVERIFY(formatDateTime(QStringLiteral("ddddd"), moment, s).isEmpty());
}

void TestFormatSettings::smallTexts()
{
    // removeSpaces drops every blank, inner ones included. stripOneLineBreak removes one trailing
    // CR LF or LF but leaves a lone CR. pictureFromQtFormat turns Qt's mm into nn, AP into ampm,
    // single quotes into double quotes, and MMMM into mmmm.
    QCOMPARE(removeSpaces(QStringLiteral(" Last  Name ")), QStringLiteral("LastName"));
    QCOMPARE(stripOneLineBreak(QStringLiteral("a\r\n\r\n")), QStringLiteral("a\r\n"));
    QCOMPARE(stripOneLineBreak(QStringLiteral("a\n")), QStringLiteral("a"));
    QCOMPARE(stripOneLineBreak(QStringLiteral("a\r")), QStringLiteral("a\r"));
    QCOMPARE(pictureFromQtFormat(QStringLiteral("h:mm 'Uhr' AP")),
             QStringLiteral("h:nn \"Uhr\" ampm"));
    QCOMPARE(pictureFromQtFormat(QStringLiteral("dddd, MMMM d, yyyy")),
             QStringLiteral("dddd, mmmm d, yyyy"));
}

QTEST_GUILESS_MAIN(TestFormatSettings)
#include "tst_formatsettings.moc"
