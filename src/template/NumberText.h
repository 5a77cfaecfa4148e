#pragma once

#include <QLocale>
#include <QString>
#include <optional>

// Integer texts in tags, property values and settings are read the way the stored files were
// always read: optional leading blanks, an optional sign, then decimal digits or a hexadecimal
// number introduced by "$", "x", "0x" (any case); nothing may follow, and the value must fit
// in 32 bits.
std::optional<int> tryStrToInt(const QString &text);
int strToIntDef(const QString &text, int defaultValue);
// The strict conversion: raises EConvertError naming the text when it is not an integer.
int strToInt(const QString &text);

// A decimal number in the given locale (or, failing that, with a point); nullopt otherwise.
std::optional<double> tryStrToFloat(const QString &text, const QLocale &locale = QLocale());

// A number as a person writes it: whole numbers with every digit and no decimal point
// (100000, not 1e+05), fractions in plain notation (0.0001) with the shortest digits that read
// back as the same double, and no more than the 15 significant digits a double holds, so that
// the noise of binary arithmetic (0.1 + 0.2) prints as 0.3.
QString numberText(double value);
