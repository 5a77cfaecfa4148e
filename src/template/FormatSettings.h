#pragma once

#include <QChar>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>

// The locale's formatting settings for a merge: currency, separators, date and time pictures
// (in the picture language below), names and am/pm texts.
struct TFormatSettings
{
    QString currencySymbol;
    QChar thousandSeparator; // null for none
    QChar decimalSeparator = u'.';
    int currencyDecimals = 2;
    int currencyFormat = 0; // positive pattern, 0 to 3
    int negCurrFormat = 1;  // negative pattern, 0 to 15
    QString shortDateFormat;
    QString longDateFormat;
    QString shortTimeFormat;
    QString longTimeFormat;
    QStringList shortMonthNames; // 12 each, January first
    QStringList longMonthNames;
    QStringList shortDayNames; // 7 each, Sunday first
    QStringList longDayNames;
    QChar dateSeparator; // null for none
    QChar timeSeparator;
    QString timeAMString;
    QString timePMString;
    QString eraName = QStringLiteral("A.D.");

    // The settings of a locale. Qt has no Windows currency pattern numbers: they are found by
    // matching the locale's own currency texts against the patterns.
    static TFormatSettings fromLocale(const QLocale &locale);
};

// A Qt date/time format turned into the picture language.
QString pictureFromQtFormat(const QString &qtFormat);

// value as currency: rounded to decimals (halves away from zero, on its decimal form of 18
// significant digits), grouped by threes, the symbol placed by the positive or negative pattern.
QString formatCurrency(double value, const TFormatSettings &settings);

// Formats a moment with a picture of the picture language; at most 256 characters.
QString formatDateTime(const QString &picture, const QDateTime &moment,
                       const TFormatSettings &settings);

// The two mask functions: "0" and "@" take a character of the value, anything else is literal.
QString maskLeftToRight(const QString &value, const QString &mask);
QString maskRightToLeft(const QString &value, const QString &mask);

QString removeSpaces(const QString &text);
// A final line feed and a carriage return just before it go; one line break only.
QString stripOneLineBreak(const QString &text);
