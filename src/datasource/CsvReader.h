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
// appended to the field, and a blank line (or one of delimiters only, a spreadsheet's empty
// row) is no record. An unclosed quote is an error: parse() then returns false and tells the
// line where the field began.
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

    // Record by record from lines: feed() takes one line without its break and the break
    // itself; it returns true when the line completed a record (in record), false when the
    // record goes on in the next line (a quoted line break) or the line was blank.
    bool feed(QStringView line, QStringView lineBreak, TCsvRecord &record);
    // At the end of the input: false when a quoted field is still open.
    bool finish();
    QChar delimiter() const { return m_delimiter; }

private:
    QChar m_delimiter;
    int m_errorLine = 0;
    // Between feed() calls: the record so far and the field inside quotes.
    int m_line = 0;
    int m_quoteLine = 0;
    bool m_inQuotes = false;
    size_t m_width = 0; // the widest record so far, to reserve the next one
    TCsvRecord m_pending;
};

// Text files come as UTF-8 (with or without BOM), UTF-16 with BOM or 8-bit Windows text; bytes
// that are not valid UTF-8 are read as Windows-1252. A file may mix them (lines appended by
// different programs), so the choice is made line by line.
enum class TTextEncoding
{
    Detect,
    Utf8,
    Ansi
};
QString decodeText(const QByteArray &bytes, TTextEncoding encoding = TTextEncoding::Detect);
// One line of 8-bit text: UTF-8 when it is valid UTF-8 (or when told), else Windows-1252.
QString decodeLine(QByteArrayView bytes, TTextEncoding encoding = TTextEncoding::Detect);

// Reads a delimited text file record by record without holding the file: it is read in blocks,
// each line decoded on its own. UTF-16 files (BOM) are decoded whole, which a program's
// "Unicode text" export is small enough for.
class TCsvFileReader
{
public:
    TCsvFileReader(const QString &path, TTextEncoding encoding);
    ~TCsvFileReader();
    TCsvFileReader(const TCsvFileReader &) = delete;
    TCsvFileReader &operator=(const TCsvFileReader &) = delete;

    bool isOpen() const;
    // The next line and its break; false at the end of the file.
    bool readLine(QString &line, QString &lineBreak);
    // The next record, blank lines skipped; false at the end of the file or at an unclosed
    // quote (failed() then tells, errorLine() where the field began).
    bool next(TCsvParser &parser, TCsvRecord &record);
    bool failed() const { return m_failed; }
    int errorLine() const { return m_errorLine; }

private:
    bool fill();
    struct Private;
    Private *d;
    bool m_failed = false;
    int m_errorLine = 0;
};

// The delimiter of a file whose Schema.ini names none, from its first lines: of ',' ';' tab
// and '|', the one that splits the lines into the same number of fields most often (outside
// quotes), more fields winning a tie; ',' when none splits anything.
QChar sniffDelimiter(const QStringList &lines);

// Guesses a column's type index from its first values (NULLs ignored): Integer or Largeint,
// Float, Date, DateTime, else WideString. A number is a number only when writing it back gives
// the very text ("00501", "+1617...", "12E4" and "1.50" stay text): the file says so.
// decimalSymbol is Schema.ini's DecimalSymbol.
int guessColumnType(const std::vector<const TCsvField *> &values, QChar decimalSymbol = u'.');
// The same guess value by value, for a column read as a stream.
class TTypeGuess
{
public:
    explicit TTypeGuess(QChar decimalSymbol = u'.') : m_decimalSymbol(decimalSymbol) {}
    void add(const TCsvField &field);
    int type() const;

private:
    QChar m_decimalSymbol;
    bool m_any = false;
    int m_kind = 0;
};
// Whether a value of a column guessed numeric, met past the scanned rows, keeps the column
// numeric: text that is no number at all is stored as text beside the numbers, but a number
// that would not read back identically turns the whole column to text (SQLite would convert
// it and lose its form).
bool keepsNumericColumn(const QString &text, int type, QChar decimalSymbol = u'.');
// The value to store for a field of a column of that type: numbers and dates as such when the
// text reads as one, the text itself otherwise (so nothing is lost past the scanned rows).
// dateFormat (a Qt date-time format) reads dates that are not ISO text for date columns; a
// column typed by Schema.ini also takes numbers and dates in the machine locale's form
// ("1.234,56", "8/17/2010") when localeForms is set.
QVariant typedValue(const TCsvField &field, int type, const QString &dateFormat = QString(),
                    QChar decimalSymbol = u'.', bool localeForms = false);

// The number a text stands for when it reads back identically from it (no "+", no leading
// or trailing zero, no exponent; decimalSymbol before the fraction).
bool exactNumber(const QString &text, QChar decimalSymbol, double *value, bool *integral);

// Schema.ini's DateTimeFormat ("dd.mm.yyyy hh:nn:ss": "m" months, "n" minutes) as a Qt
// format; empty when there is none.
QString qtDateTimeFormat(const QString &schemaFormat);
