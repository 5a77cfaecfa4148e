#pragma once

#include <QStringList>

// The delimited list every field tag, parameter list and stored list of values is written in:
// items joined by ";", an item quoted with '"' when it holds a blank, a control character,
// ";" or '"'. Stored templates depend on both conversions staying exactly as they are.
class TMyStringList : public QStringList
{
public:
    static constexpr QChar Delimiter = u';';
    static constexpr QChar QuoteChar = u'"';

    TMyStringList() = default;
    TMyStringList(const QStringList &items) : QStringList(items) {}
    TMyStringList(std::initializer_list<QString> items) : QStringList(items) {}

    static TMyStringList fromDelimitedText(const QString &text);

    QString delimitedText() const;
    void setDelimitedText(const QString &text);
};
