/*
 * Turns delimited text files into typed records. Bytes are decoded first: UTF-16 with a byte order
 * mark as a whole, anything else line by line as UTF-8 or Windows-1252. TCsvParser::feed then
 * builds records from those lines, keeping its partial record and open-quote state between calls,
 * and finish() must follow the last line to report a quote left open. TTypeGuess widens a kind
 * value by value into a type index. keepsNumericColumn and typedValue use that index to decide
 * what to store, and exactNumber is their shared test for a number whose text reads back
 * identically.
 */
#include "CsvReader.h"

#include "FieldTypes.h"
#include "NumberText.h"

#include <QFile>
#include <QLocale>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>

#include <QDate>
#include <QDateTime>
#include <QStringDecoder>

namespace {

// Linear search of FieldTypeNames; an unknown name yields index 0, the first type.
int typeIndex(const char *name)
{
    for (int i = 0; i < FieldTypeCount; ++i) {
        if (qstrcmp(FieldTypeNames[i], name) == 0)
            return i;
    }
    return 0;
}

// The type indexes returned and compared against below, looked up by name so they follow the order
// of FieldTypeNames.
const int IntegerType = typeIndex("Integer");
const int LargeintType = typeIndex("Largeint");
const int FloatType = typeIndex("Float");
const int DateType = typeIndex("Date");
const int DateTimeType = typeIndex("DateTime");
const int TextType = typeIndex("WideString");

// Internal kinds that TTypeGuess stores as an int; its default 0 is KInteger but only counts once
// m_any is set.
enum Kind
{
    KInteger,
    KLargeint,
    KFloat,
    KDate,
    KDateTime,
    KText
};

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Only exactly "yyyy-MM-dd" passes the cheap shape check before Qt parses it: "2010-08-17" does,
// "2010-8-17" fails on length.
QDate isoDate(const QString &s)
{
    if (s.size() != 10 || s[4] != u'-' || s[7] != u'-')
        return QDate();
    return QDate::fromString(s, Qt::ISODate);
}

// A space must separate date and time, so a "T" separator is rejected. Seconds are tried first:
// "2010-08-17 09:30" fails "HH:mm:ss" and then parses with "HH:mm".
QDateTime isoDateTime(const QString &s)
{
    if (s.size() < 16 || s[4] != u'-' || s[10] != u' ')
        return QDateTime();
    QDateTime dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid())
        dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm"));
    return dt;
}

// A date in the machine locale's short form (with a four-digit year, as people type it) or, as
// the text driver reads dates, month first ("8/17/2010"), with an optional time.
QDateTime localeDate(const QString &text)
{
    const QString s = text.trimmed();
    // Length 6 to 22 and a leading digit reject most text before any format is tried.
    if (s.size() < 6 || s.size() > 22 || !isDigit(s[0]))
        return QDateTime();
    const QLocale locale; // the machine's, unless the program chose another
    QString shortForm = locale.dateFormat(QLocale::ShortFormat);
    // A two-digit-year picture is widened, so "dd.MM.yy" becomes "dd.MM.yyyy".
    if (shortForm.contains(QLatin1String("yy")) && !shortForm.contains(QLatin1String("yyyy")))
        shortForm.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    for (const QString &date : {shortForm, QStringLiteral("M/d/yyyy")}) {
        // Without a colon only the date picture is tried, and the value is midnight of that day.
        if (!s.contains(u':')) {
            const QDate d = QDate::fromString(s, date);
            if (d.isValid())
                return d.startOfDay();
            continue;
        }
        // "H" takes one- or two-digit hours; seconds are tried before minutes.
        for (const char *time : {" H:mm:ss", " H:mm"}) {
            const QDateTime dt = QDateTime::fromString(s, date + QLatin1String(time));
            if (dt.isValid())
                return dt;
        }
    }
    return QDateTime();
}

// Order matters: numbers first, then ISO date, ISO date-time, and locale forms. "3000000000" is
// integral but above INT_MAX, so it is KLargeint. "00501" fails exactNumber and every date test,
// so it is KText.
Kind kindOf(const QString &s, QChar decimalSymbol)
{
    double v = 0;
    bool integral = false;
    if (exactNumber(s, decimalSymbol, &v, &integral)) {
        if (!integral)
            return KFloat;
        return (v >= INT_MIN && v <= INT_MAX) ? KInteger : KLargeint;
    }
    if (isoDate(s).isValid())
        return KDate;
    if (isoDateTime(s).isValid())
        return KDateTime;
    if (localeDate(s).isValid())
        return s.contains(u':') ? KDateTime : KDate;
    return KText;
}

// What SQLite takes for a number when it stores text in a numeric column: surrounding
// blanks, a sign, digits with a point, an exponent.
bool looksNumeric(QStringView s)
{
    // Examples: " -1.5e3 " is numeric, "." and "+" are not (no digit), "1e" is not (exponent
    // without digits), and "12abc" is not (trailing text).
    s = s.trimmed();
    qsizetype i = 0;
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+'))
        ++i;
    int digits = 0;
    while (i < s.size() && isDigit(s[i])) {
        ++i;
        ++digits;
    }
    if (i < s.size() && s[i] == u'.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return false;
    if (i < s.size() && (s[i] == u'e' || s[i] == u'E')) {
        ++i;
        if (i < s.size() && (s[i] == u'-' || s[i] == u'+'))
            ++i;
        int exp = 0;
        while (i < s.size() && isDigit(s[i])) {
            ++i;
            ++exp;
        }
        if (exp == 0)
            return false;
    }
    return i == s.size();
}

// Windows-1252 for the bytes 0x80-0x9F; the rest is Latin-1. Unassigned codes stay as the C1
// control of the same number, as Windows itself maps them.
const char16_t Cp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// One QChar per byte, so the output is as long as the input. Bytes below 0x80 and from 0xA0 up
// keep their own code point; only 0x80 to 0x9F go through the table.
QString fromCp1252(QByteArrayView bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *p = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        p[i] = (b >= 0x80 && b < 0xA0) ? QChar(Cp1252High[b - 0x80]) : QChar(b);
    }
    return out;
}

// Strict UTF-8: no overlong forms, no surrogates, nothing beyond U+10FFFF.
bool validUtf8(QByteArrayView bytes, bool *ascii)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype n = bytes.size();
    *ascii = true;
    qsizetype i = 0;
    // Most text is ASCII: eight bytes at a time while no byte has its high bit.
    for (; i + 8 <= n; i += 8) {
        quint64 word;
        std::memcpy(&word, p + i, 8);
        // On a high bit the loop stops at the start of that word, so the byte loop below rechecks
        // those eight bytes from their first.
        if (word & 0x8080808080808080ULL)
            break;
    }
    while (i < n) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        *ascii = false;
        int extra = 0;
        unsigned min = 0;
        unsigned cp = 0;
        // Lead bytes 0x80 to 0xC1 and 0xF5 to 0xFF fall to the final else and fail. That covers
        // stray continuation bytes, the always-overlong 0xC0 and 0xC1, and leads beyond U+10FFFF.
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            cp = c & 0x1F;
            min = 0x80;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            cp = c & 0x0F;
            min = 0x800;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            cp = c & 0x07;
            min = 0x10000;
        } else {
            return false;
        }
        // i + extra is the index of the last continuation byte; at or past n the sequence is cut
        // off.
        if (i + extra >= n)
            return false;
        for (int k = 1; k <= extra; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        // min catches overlong forms: E0 80 80 decodes to 0, below 0x800. ED A0 80 decodes to
        // 0xD800, a surrogate.
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

} // namespace

// Read without a copy of the text: every value of a numeric column passes here.
bool exactNumber(const QString &s, QChar decimalSymbol, double *value, bool *integral)
{
    const qsizetype n = s.size();
    // The 40-character cap also keeps buffer[48] large enough, since each character adds at most
    // one byte.
    if (n == 0 || n > 40)
        return false;
    const QChar *p = s.constData();
    qsizetype i = 0;
    // Only "-" is accepted as a sign. A leading "+" leaves no integer digits and fails below.
    const bool negative = p[0] == u'-';
    if (negative)
        ++i;
    const qsizetype intStart = i;
    while (i < n && isDigit(p[i]))
        ++i;
    const qsizetype intDigits = i - intStart;
    // A leading zero is allowed only alone: "0" and "0.5" pass, "00501" and "-05" fail.
    if (intDigits == 0 || (intDigits > 1 && p[intStart] == u'0'))
        return false;
    char buffer[48];
    qsizetype length = 0;
    for (qsizetype k = 0; k < i; ++k)
        buffer[length++] = char(p[k].unicode());
    // Without a fraction the text must fit a qint64. "-0" is refused because it would read back as
    // "0".
    if (i == n) {
        if (negative && p[intStart] == u'0')
            return false; // "-0"
        qint64 v = 0;
        const auto result = std::from_chars(buffer, buffer + length, v);
        if (result.ec != std::errc())
            return false; // beyond 64 bits: no integer reads back as that
        *value = double(v);
        *integral = true;
        return true;
    }
    // The decimal symbol must be exactly decimalSymbol. With "," as symbol, "1.5" fails here; the
    // buffer always gets "." for from_chars.
    if (p[i] != decimalSymbol)
        return false;
    buffer[length++] = '.';
    ++i;
    const qsizetype fracStart = i;
    while (i < n && isDigit(p[i]))
        buffer[length++] = char(p[i++].unicode());
    const qsizetype fracDigits = i - fracStart;
    // A fraction needs at least one digit, must end the text and must not end in zero. "1." and
    // "1.50" fail, "1.5" passes.
    if (i != n || fracDigits == 0 || p[n - 1] == u'0')
        return false;
    double v = 0;
    if (std::from_chars(buffer, buffer + length, v).ec != std::errc())
        return false;
    // Leading zeros of a number below one don't count. "0.000123" has 6 fraction digits minus 3
    // zeros, giving 3 significant digits; "123.45" has 5.
    qsizetype significant = intDigits + fracDigits;
    if (p[intStart] == u'0') {
        significant = fracDigits;
        for (qsizetype k = fracStart; k < n && p[k] == u'0'; ++k)
            --significant;
    }
    // Up to 15 significant digits every decimal reads back from its double; beyond, ask.
    if (significant > 15 && numberText(v) != QLatin1String(buffer, length))
        return false;
    *value = v;
    *integral = false;
    return true;
}

bool TCsvParser::parse(const QString &text, std::vector<TCsvRecord> &records)
{
    // Collects every record through the streaming overload.
    return parse(text, [&records](TCsvRecord &&record) { records.push_back(std::move(record)); });
}

int TCsvParser::maxFields(const QString &text) const
{
    // Counts delimiters per physical line outside quotes. A quote opens only at the start of the
    // text or right after a delimiter or line break, and line breaks inside quotes don't end the
    // count. A line of delimiters only still counts here.
    const QChar *p = text.constData();
    const qsizetype n = text.size();
    int widest = 0;
    int fields = 1;
    bool quoted = false;
    bool lineHasText = false;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = p[i];
        if (quoted) {
            if (c == u'"') {
                if (i + 1 < n && p[i + 1] == u'"')
                    ++i;
                else
                    quoted = false;
            }
            continue;
        }
        if (c == u'"' &&
            (i == 0 || p[i - 1] == m_delimiter || p[i - 1] == u'\n' || p[i - 1] == u'\r')) {
            quoted = true;
            lineHasText = true;
        } else if (c == m_delimiter) {
            ++fields;
            lineHasText = true;
        } else if (c == u'\n' || c == u'\r') {
            // CR LF is a single break. A blank line still records one field.
            if (c == u'\r' && i + 1 < n && p[i + 1] == u'\n')
                ++i;
            widest = std::max(widest, fields);
            fields = 1;
            lineHasText = false;
        } else {
            lineHasText = true;
        }
    }
    // The last line counts only if it has text, so a final line break adds no extra one-field
    // line.
    if (lineHasText)
        widest = std::max(widest, fields);
    return widest;
}

bool TCsvParser::parse(const QString &text, const std::function<void(TCsvRecord &&)> &sink)
{
    // Reset first, so one parser can parse several texts and line numbers start at 1 each time.
    m_errorLine = 0;
    m_line = 0;
    m_inQuotes = false;
    m_pending.clear();
    const QChar *p = text.constData();
    const qsizetype n = text.size();
    qsizetype i = 0;
    TCsvRecord record;
    while (i < n) {
        qsizetype end = i;
        while (end < n && p[end] != u'\n' && p[end] != u'\r')
            ++end;
        // Break rule shared with readLine: CR, LF or CR LF. LF followed by CR makes two breaks,
        // the CR ending an empty line that feed drops.
        qsizetype breakEnd = end;
        if (breakEnd < n && p[breakEnd] == u'\r')
            ++breakEnd;
        if (breakEnd < n && p[breakEnd] == u'\n' && (breakEnd == end || p[end] == u'\r'))
            ++breakEnd;
        // Each completed record is moved to the sink; feed assigns record afresh next time.
        if (feed(QStringView(p + i, end - i), QStringView(p + end, breakEnd - end), record))
            sink(std::move(record));
        i = breakEnd;
    }
    // Records already handed to the sink stay handed even when an open quote makes this false.
    return finish();
}

bool TCsvParser::feed(QStringView line, QStringView lineBreak, TCsvRecord &record)
{
    // m_line counts every physical line fed since the last parse(), including lines inside quotes,
    // so errors point at real lines.
    ++m_line;
    const QChar *p = line.data();
    const qsizetype n = line.size();
    qsizetype i = 0;
    // Outside quotes a new record starts. A blank line returns before any field exists.
    if (!m_inQuotes) {
        m_pending.clear();
        if (n == 0)
            return false; // a blank line is no record
        m_pending.reserve(m_width);
        m_pending.emplace_back();
    }
    for (;;) {
        TCsvField &field = m_pending.back();
        if (m_inQuotes) {
            // Inside quotes up to the closing one, which may be lines further on.
            qsizetype start = i;
            while (i < n) {
                if (p[i] == u'"') {
                    // A doubled quote keeps one: the text up to and including the first quote is
                    // appended, then the second is skipped, so `a""b` gives `a"b`.
                    if (i + 1 < n && p[i + 1] == u'"') {
                        field.text += QStringView(p + start, i + 1 - start);
                        i += 2;
                        start = i;
                        continue;
                    }
                    break;
                }
                ++i;
            }
            field.text += QStringView(p + start, i - start);
            // The line ended inside quotes. Its actual break text (CR LF stays CR LF) goes into
            // the field, and m_pending waits for the next line.
            if (i >= n) {
                field.text += lineBreak;
                return false;
            }
            ++i; // the closing quote
            m_inQuotes = false;
            // Text between the closing quote and the next delimiter is kept, not dropped.
            const qsizetype rest = i;
            while (i < n && p[i] != m_delimiter)
                ++i;
            field.text += QStringView(p + rest, i - rest);
        } else if (i < n && p[i] == u'"' && field.text.isEmpty() && !field.quoted) {
            field.quoted = true;
            m_inQuotes = true;
            // Remembered so finish() can report where the unclosed field began.
            m_quoteLine = m_line;
            ++i;
            continue;
        } else {
            const qsizetype start = i;
            while (i < n && p[i] != m_delimiter)
                ++i;
            field.text = QString(p + start, i - start);
        }
        // "a," gives two fields, the second null.
        if (i < n) { // a delimiter: a field follows, an empty one when the line ends here
            ++i;
            m_pending.emplace_back();
            continue;
        }
        break;
    }
    // A line of delimiters only is a spreadsheet's empty row, no record.
    const bool empty = std::all_of(m_pending.begin(), m_pending.end(),
                                   [](const TCsvField &f) { return f.isNull(); });
    if (empty && !line.contains(u'"')) {
        m_pending.clear();
        return false;
    }
    // m_width only grows and serves as the reserve size for later records.
    m_width = std::max(m_width, m_pending.size());
    record = std::move(m_pending);
    // Reset explicitly so the next record starts from an empty vector rather than a moved-from
    // one.
    m_pending = TCsvRecord();
    return true;
}

bool TCsvParser::finish()
{
    // Clearing the quote state lets the parser be used again after the error.
    if (m_inQuotes) {
        m_errorLine = m_quoteLine;
        m_inQuotes = false;
        m_pending.clear();
        return false;
    }
    return true;
}

QString decodeLine(QByteArrayView bytes, TTextEncoding encoding)
{
    // Detect is the only encoding decided per line. Pure ASCII goes through Latin-1, which gives
    // the same characters as UTF-8 at less cost.
    if (encoding == TTextEncoding::Ansi)
        return fromCp1252(bytes);
    if (encoding == TTextEncoding::Utf8)
        return QString::fromUtf8(bytes);
    bool ascii = true;
    if (validUtf8(bytes, &ascii))
        return ascii ? QString::fromLatin1(bytes) : QString::fromUtf8(bytes);
    return fromCp1252(bytes);
}

QString decodeText(const QByteArray &bytes, TTextEncoding encoding)
{
    QByteArrayView view(bytes);
    // Spreadsheet programs save "Unicode text" as UTF-16 with a byte order mark.
    if (view.startsWith("\xFF\xFE") || view.startsWith("\xFE\xFF")) {
        // Byte order from the mark: FF FE is little-endian, FE FF big-endian. The mark itself is
        // skipped.
        QStringDecoder utf16(view.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE
                                                         : QStringDecoder::Utf16BE,
                             QStringDecoder::Flag::Stateless);
        return utf16.decode(view.sliced(2));
    }
    // A UTF-8 mark is dropped; the rest is decoded by the rules below.
    if (view.startsWith("\xEF\xBB\xBF"))
        view = view.sliced(3);
    bool ascii = true;
    // An explicit encoding, or a Detect text that is valid UTF-8 throughout, is decoded in one
    // piece.
    if (encoding != TTextEncoding::Detect || validUtf8(view, &ascii))
        return decodeLine(view, encoding == TTextEncoding::Detect ? TTextEncoding::Utf8 : encoding);
    // Mixed: each line as it was written.
    QString out;
    out.reserve(view.size());
    qsizetype start = 0;
    // Split on LF with the LF kept in each piece. CR stays inside its piece, where both decodings
    // map it alike.
    while (start < view.size()) {
        qsizetype end = view.indexOf('\n', start);
        end = end < 0 ? view.size() : end + 1;
        out += decodeLine(view.sliced(start, end - start), TTextEncoding::Detect);
        start = end;
    }
    return out;
}

// ---- TCsvFileReader

struct TCsvFileReader::Private
{
    // buffer holds raw bytes, and pos is the first unread one. eof is set once a read returns
    // nothing. utf16 switches readLine to the wide and widePos pair.
    QFile file;
    TTextEncoding encoding = TTextEncoding::Detect;
    QByteArray buffer;
    qsizetype pos = 0;
    bool eof = false;
    bool utf16 = false;
    QString wide; // the whole text of a UTF-16 file
    qsizetype widePos = 0;
};

TCsvFileReader::TCsvFileReader(const QString &path, TTextEncoding encoding) : d(new Private)
{
    d->file.setFileName(path);
    d->encoding = encoding;
    if (!d->file.open(QIODevice::ReadOnly))
        return;
    // peek leaves the bytes unread, so the UTF-16 branch reads everything including the mark,
    // which decodeText then skips.
    const QByteArray head = d->file.peek(3);
    if (head.startsWith("\xFF\xFE") || head.startsWith("\xFE\xFF")) {
        d->utf16 = true;
        d->wide = decodeText(d->file.readAll());
    } else if (head.startsWith("\xEF\xBB\xBF")) {
        // The UTF-8 mark is consumed, and under Detect the whole file is read as UTF-8. An
        // explicit Ansi stays Ansi.
        d->file.read(3);
        if (d->encoding == TTextEncoding::Detect)
            d->encoding = TTextEncoding::Utf8;
    }
}

TCsvFileReader::~TCsvFileReader()
{
    // d is owned alone; copying is deleted.
    delete d;
}

bool TCsvFileReader::isOpen() const
{
    return d->file.isOpen();
}

bool TCsvFileReader::fill()
{
    if (d->eof)
        return false;
    // The unread tail moves to the front and the next block is read in behind it, straight
    // into the buffer.
    const qsizetype tail = d->buffer.size() - d->pos;
    if (d->pos > 0 && tail > 0)
        std::memmove(d->buffer.data(), d->buffer.constData() + d->pos, size_t(tail));
    d->pos = 0;
    constexpr qsizetype Block = 1 << 20;
    d->buffer.resize(tail + Block);
    const qint64 n = d->file.read(d->buffer.data() + tail, Block);
    // A failed read counts as zero bytes and ends the file.
    d->buffer.resize(tail + std::max<qint64>(n, 0));
    if (n <= 0) {
        d->eof = true;
        return false;
    }
    return true;
}

bool TCsvFileReader::readLine(QString &line, QString &lineBreak)
{
    if (d->utf16) {
        const QString &w = d->wide;
        // Same line and break rule as the byte path, on the decoded text.
        if (d->widePos >= w.size())
            return false;
        qsizetype end = d->widePos;
        while (end < w.size() && w[end] != u'\n' && w[end] != u'\r')
            ++end;
        qsizetype breakEnd = end;
        if (breakEnd < w.size() && w[breakEnd] == u'\r')
            ++breakEnd;
        if (breakEnd < w.size() && w[breakEnd] == u'\n' && (breakEnd == end || w[end] == u'\r'))
            ++breakEnd;
        line = w.mid(d->widePos, end - d->widePos);
        lineBreak = w.mid(end, breakEnd - end);
        d->widePos = breakEnd;
        return true;
    }
    for (;;) {
        const char *p = d->buffer.constData();
        const qsizetype n = d->buffer.size();
        qsizetype end = d->pos;
        // Searching bytes for CR and LF works for UTF-8 and Windows-1252 alike, as no multibyte
        // UTF-8 sequence contains those bytes.
        while (end < n && p[end] != '\n' && p[end] != '\r')
            ++end;
        // A CR at the end of the block may be the first half of CR LF.
        if ((end >= n || (p[end] == '\r' && end + 1 >= n)) && !d->eof) {
            fill();
            continue;
        }
        // A final line without a break is still returned, with an empty lineBreak.
        if (d->pos >= n)
            return false;
        qsizetype breakEnd = end;
        if (breakEnd < n && p[breakEnd] == '\r')
            ++breakEnd;
        if (breakEnd < n && p[breakEnd] == '\n' && (breakEnd == end || p[end] == '\r'))
            ++breakEnd;
        line = decodeLine(QByteArrayView(p + d->pos, end - d->pos), d->encoding);
        // Break characters are ASCII, so Latin-1 decodes them.
        lineBreak = QString::fromLatin1(p + end, breakEnd - end);
        d->pos = breakEnd;
        return true;
    }
}

bool TCsvFileReader::next(TCsvParser &parser, TCsvRecord &record)
{
    QString line, lineBreak;
    // The parser keeps its state between calls, so a record may span several lines. Its line count
    // is reset only by parse(), so errorLine counts from construction or the last parse().
    while (readLine(line, lineBreak)) {
        if (parser.feed(line, lineBreak, record))
            return true;
    }
    if (!parser.finish()) {
        // m_failed stays set once an unclosed quote has been met.
        m_failed = true;
        m_errorLine = parser.errorLine();
    }
    return false;
}

QChar sniffDelimiter(const QStringList &lines)
{
    QChar best = u',';
    double bestScore = 0;
    int bestFields = 0;
    // Quotes toggle a flag, so a doubled quote inside a quoted field flips it twice and leaves it
    // as it was.
    for (const QChar candidate : {QChar(u','), QChar(u';'), QChar(u'\t'), QChar(u'|')}) {
        std::vector<int> counts;
        for (const QString &line : lines) {
            if (line.isEmpty())
                continue;
            int count = 0;
            bool quoted = false;
            for (const QChar c : line) {
                if (c == u'"')
                    quoted = !quoted;
                else if (c == candidate && !quoted)
                    ++count;
            }
            counts.push_back(count);
        }
        // A candidate absent from the first non-empty line is skipped.
        if (counts.empty() || counts.front() == 0)
            continue;
        const int same = int(std::count(counts.begin(), counts.end(), counts.front()));
        // Lines split 3,3,3,2 by "," score 0.75; lines split 1,1,1,1 by ";" score 1.0, so ";"
        // wins. On a full tie the earlier candidate stays, by the strict comparison.
        const double score = double(same) / double(counts.size());
        if (score > bestScore || (score == bestScore && counts.front() > bestFields)) {
            best = candidate;
            bestScore = score;
            bestFields = counts.front();
        }
    }
    return best;
}

void TTypeGuess::add(const TCsvField &field)
{
    // NULLs are ignored. A quoted empty field counts as text.
    if (field.isNull())
        return;
    const Kind k = field.text.isEmpty() ? KText : kindOf(field.text, m_decimalSymbol);
    const Kind result = Kind(m_kind);
    if (!m_any) {
        m_kind = k;
        m_any = true;
        return;
    }
    if (k == result)
        return;
    // Integer with Largeint gives Largeint, any Float gives Float, and Date with DateTime gives
    // DateTime. All else gives Text, which then absorbs every later kind: "1", "2.5", "x" moves
    // from Integer to Float to Text.
    const bool numbers = (k == KInteger || k == KLargeint || k == KFloat) &&
                         (result == KInteger || result == KLargeint || result == KFloat);
    const bool dates = (k == KDate || k == KDateTime) && (result == KDate || result == KDateTime);
    if (numbers)
        m_kind = (k == KFloat || result == KFloat) ? KFloat : KLargeint;
    else if (dates)
        m_kind = KDateTime;
    else
        m_kind = KText;
}

int TTypeGuess::type() const
{
    // A column of NULLs only is text.
    if (!m_any)
        return TextType;
    switch (Kind(m_kind)) {
    case KInteger:
        return IntegerType;
    case KLargeint:
        return LargeintType;
    case KFloat:
        return FloatType;
    case KDate:
        return DateType;
    case KDateTime:
        return DateTimeType;
    case KText:
        break;
    }
    return TextType;
}

int guessColumnType(const std::vector<const TCsvField *> &values, QChar decimalSymbol)
{
    // Every pointer in values must be non-null.
    TTypeGuess guess(decimalSymbol);
    for (const TCsvField *field : values)
        guess.add(*field);
    return guess.type();
}

bool keepsNumericColumn(const QString &text, int type, QChar decimalSymbol)
{
    // Non-numeric column types accept any value.
    if (type != IntegerType && type != LargeintType && type != FloatType)
        return true;
    double v = 0;
    bool integral = false;
    if (exactNumber(text, decimalSymbol, &v, &integral))
        return true;
    // "abc" keeps the column numeric and is stored as text. "1.50" or "00501" is numeric but not
    // exact, so it returns false.
    return !looksNumeric(text);
}

namespace {

QVariant localeValue(const QString &s, int type)
{
    const QLocale locale; // the machine's, unless the program chose another
    // The default QLocale's number form. A whole number in an integer column becomes qlonglong, a
    // fraction stays double, and a Float column always gets a double.
    if (type == IntegerType || type == LargeintType || type == FloatType) {
        bool ok = false;
        const double v = locale.toDouble(s.trimmed(), &ok);
        if (ok)
            return (type == FloatType || std::trunc(v) != v) ? QVariant(v) : QVariant(qlonglong(v));
    } else if (type == DateType || type == DateTimeType) {
        // The locale's pictures, the short ones also with a four-digit year, as people type
        // "17.08.2010" where the picture says "dd.MM.yy".
        QStringList forms;
        // Order tried: short date-time, short date, long date-time, long date. Each is followed by
        // its four-digit-year variant when the picture has only "yy".
        for (const QLocale::FormatType form : {QLocale::ShortFormat, QLocale::LongFormat}) {
            for (const QString &f : {locale.dateTimeFormat(form), locale.dateFormat(form)}) {
                forms << f;
                if (f.contains(QLatin1String("yy")) && !f.contains(QLatin1String("yyyy")))
                    forms << QString(f).replace(QLatin1String("yy"), QLatin1String("yyyy"));
            }
        }
        for (const QString &f : forms) {
            QDateTime dt = QDateTime::fromString(s.trimmed(), f);
            // A picture that fails as a date-time is tried as a date alone, taken as the start of
            // that day.
            if (!dt.isValid()) {
                const QDate date = QDate::fromString(s.trimmed(), f);
                if (date.isValid())
                    dt = date.startOfDay();
            }
            if (dt.isValid())
                return dt;
        }
        // The text driver's own reading of a date column: month first, as "8/17/2010".
        for (const char *form : {"M/d/yyyy", "M/d/yyyy H:mm:ss", "M/d/yyyy H:mm"}) {
            const QDateTime dt = QDateTime::fromString(s.trimmed(), QLatin1String(form));
            if (dt.isValid())
                return dt;
        }
    }
    return QVariant();
}

} // namespace

QVariant typedValue(const TCsvField &field, int type, const QString &dateFormat,
                    QChar decimalSymbol, bool localeForms)
{
    // NULL stays an invalid QVariant.
    if (field.isNull())
        return QVariant();
    const QString &s = field.text;
    // An explicit dateFormat comes before anything else for date columns.
    if (!dateFormat.isEmpty() && (type == DateType || type == DateTimeType)) {
        const QDateTime dt = QDateTime::fromString(s.trimmed(), dateFormat);
        if (dt.isValid())
            return dt;
    }
    if (type == IntegerType || type == LargeintType || type == FloatType) {
        double v = 0;
        bool integral = false;
        // The value follows the text, not the column type: "3" in a Float column yields a
        // qlonglong.
        if (exactNumber(s, decimalSymbol, &v, &integral))
            return integral ? QVariant(qlonglong(v)) : QVariant(v);
    } else if (type == DateType || type == DateTimeType) {
        // ISO text is returned unchanged. An ISO date in a DateTime column stays text too; an ISO
        // date-time only in a DateTime column.
        if (isoDate(s).isValid() || (type == DateTimeType && isoDateTime(s).isValid()))
            return s;
        // Stored as ISO text, dates compare and sort as dates.
        const QDateTime dt = localeDate(s);
        if (dt.isValid())
            return dt;
    }
    if (localeForms) {
        const QVariant v = localeValue(s, type);
        if (v.isValid())
            return v;
    }
    // Whatever failed every reading is kept as its text.
    return s;
}

QString qtDateTimeFormat(const QString &schemaFormat)
{
    QString out;
    // Runs of the same letter, ignoring case, map together: "dd.mm.yyyy hh:nn:ss" becomes
    // "dd.MM.yyyy HH:mm:ss". Other letters are quoted as literals, and non-letters are copied. An
    // empty format gives an empty result.
    for (int i = 0; i < schemaFormat.size();) {
        const QChar c = schemaFormat[i];
        int run = 1;
        while (i + run < schemaFormat.size() && schemaFormat[i + run].toLower() == c.toLower())
            ++run;
        const QChar lower = c.toLower();
        if (lower == u'm')
            out += QString(run, u'M');
        else if (lower == u'n')
            out += QString(run, u'm');
        else if (lower == u'h')
            out += QString(run, u'H');
        else if (lower == u'd' || lower == u'y' || lower == u's')
            out += QString(run, lower);
        else if (c.isLetter())
            out += u'\'' + QString(run, c) + u'\'';
        else
            out += QString(run, c);
        i += run;
    }
    return out;
}
