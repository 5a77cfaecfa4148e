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
