#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

// One field of a delimited text record. An empty field written without quotes is NULL; a quoted
// empty field ("") is an empty text, so the two stay apart.
struct TCsvField
{
    QString text;
    bool quoted = false;
    bool isNull() const { return text.isEmpty() && !quoted; }
};
using TCsvRecord = std::vector<TCsvField>;

// RFC 4180 records: fields separated by the delimiter, records by CR LF, LF or CR; a field in
// double quotes may hold delimiters and line breaks, "" standing for one quote. Beyond the RFC:
// a quote in the middle of an unquoted field is kept as text, text after a closing quote is
// appended to the field, and an empty last line is no record. An unclosed quote is an error:
// parse() then returns false and tells the line where the field began.
class TCsvParser
{
public:
    explicit TCsvParser(QChar delimiter = u',') : m_delimiter(delimiter) {}
    bool parse(const QString &text, std::vector<TCsvRecord> &records);
    // The same, handing each record to the sink as soon as it is read, so that a big file is
    // never held as fields all at once.
    bool parse(const QString &text, const std::function<void(TCsvRecord &&)> &sink);
    // The number of fields of the widest record, counted without keeping any field.
    int maxFields(const QString &text) const;
    int errorLine() const { return m_errorLine; }

private:
    QChar m_delimiter;
    int m_errorLine = 0;
};

// Text files come as UTF-8 (with or without BOM), UTF-16 with BOM or 8-bit Windows text; bytes
// that are not valid UTF-8 are read as Windows-1252.
enum class TTextEncoding
{
    Detect,
    Utf8,
    Ansi
};
QString decodeText(const QByteArray &bytes, TTextEncoding encoding = TTextEncoding::Detect);

// Guesses a column's type index from its first values (NULLs ignored): Integer or Largeint,
// Float, Date, DateTime, else WideString. A number written with a leading zero ("00501")
// keeps the whole column text, since a zip code or an article number must not lose it.
int guessColumnType(const std::vector<const TCsvField *> &values);
// The value to store for a field of a column of that type: numbers and dates as such when the
// text reads as one, the text itself otherwise (so nothing is lost past the scanned rows).
// dateFormat (a Qt date-time format) reads dates that are not ISO text for date columns.
QVariant typedValue(const TCsvField &field, int type, const QString &dateFormat = QString());

// Schema.ini's DateTimeFormat ("dd.mm.yyyy hh:nn:ss": "m" months, "n" minutes) as a Qt
// format; empty when there is none.
QString qtDateTimeFormat(const QString &schemaFormat);
