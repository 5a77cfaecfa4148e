#include "CsvReader.h"

#include "FieldTypes.h"

#include <QDate>
#include <QDateTime>
#include <QStringDecoder>

namespace {

int typeIndex(const char *name)
{
    for (int i = 0; i < FieldTypeCount; ++i) {
        if (qstrcmp(FieldTypeNames[i], name) == 0)
            return i;
    }
    return 0;
}

const int IntegerType = typeIndex("Integer");
const int LargeintType = typeIndex("Largeint");
const int FloatType = typeIndex("Float");
const int DateType = typeIndex("Date");
const int DateTimeType = typeIndex("DateTime");
const int TextType = typeIndex("WideString");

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

// Digits with an optional sign and no leading zero (a lone "0" is fine).
bool plainInteger(QStringView s)
{
    int i = 0;
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+'))
        ++i;
    if (i >= s.size())
        return false;
    if (s[i] == u'0' && i + 1 < s.size())
        return false;
    for (; i < s.size(); ++i) {
        if (!isDigit(s[i]))
            return false;
    }
    return true;
}

bool plainFloat(QStringView s)
{
    int i = 0;
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+'))
        ++i;
    const int intStart = i;
    while (i < s.size() && isDigit(s[i]))
        ++i;
    const int intDigits = i - intStart;
    if (intDigits > 1 && s[intStart] == u'0')
        return false;
    int fracDigits = 0;
    if (i < s.size() && s[i] == u'.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) {
            ++i;
            ++fracDigits;
        }
    }
    if (intDigits + fracDigits == 0)
        return false;
    if (i < s.size() && (s[i] == u'e' || s[i] == u'E')) {
        ++i;
        if (i < s.size() && (s[i] == u'-' || s[i] == u'+'))
            ++i;
        int expDigits = 0;
        while (i < s.size() && isDigit(s[i])) {
            ++i;
            ++expDigits;
        }
        if (expDigits == 0)
            return false;
    }
    return i == s.size();
}

QDate isoDate(const QString &s)
{
    if (s.size() != 10 || s[4] != u'-' || s[7] != u'-')
        return QDate();
    return QDate::fromString(s, Qt::ISODate);
}

QDateTime isoDateTime(const QString &s)
{
    if (s.size() < 16 || s[4] != u'-' || s[10] != u' ')
        return QDateTime();
    QDateTime dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid())
        dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm"));
    return dt;
}

Kind kindOf(const QString &s)
{
    if (plainInteger(s)) {
        bool ok = false;
        const qlonglong v = s.toLongLong(&ok);
        if (!ok)
            return KText;
        return (v >= INT_MIN && v <= INT_MAX) ? KInteger : KLargeint;
    }
    if (plainFloat(s))
        return KFloat;
    if (isoDate(s).isValid())
        return KDate;
    if (isoDateTime(s).isValid())
        return KDateTime;
    return KText;
}

} // namespace

bool TCsvParser::parse(const QString &text, std::vector<TCsvRecord> &records)
{
    return parse(text, [&records](TCsvRecord &&record) { records.push_back(std::move(record)); });
}

int TCsvParser::maxFields(const QString &text) const
{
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
            if (c == u'\r' && i + 1 < n && p[i + 1] == u'\n')
                ++i;
            widest = std::max(widest, fields);
            fields = 1;
            lineHasText = false;
        } else {
            lineHasText = true;
        }
    }
    if (lineHasText)
        widest = std::max(widest, fields);
    return widest;
}

bool TCsvParser::parse(const QString &text, const std::function<void(TCsvRecord &&)> &sink)
{
    m_errorLine = 0;
    const QChar *p = text.constData();
    const qsizetype n = text.size();
    qsizetype i = 0;
    int line = 1;
    TCsvRecord record;
    while (i < n) {
        TCsvField field;
        if (p[i] == u'"') {
            const int startLine = line;
            field.quoted = true;
            ++i;
            bool closed = false;
            while (i < n) {
                if (p[i] == u'"') {
                    if (i + 1 < n && p[i + 1] == u'"') {
                        field.text += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                if (p[i] == u'\n')
                    ++line;
                field.text += p[i++];
            }
            if (!closed) {
                m_errorLine = startLine;
                return false;
            }
            // Text between the closing quote and the next delimiter is kept, not dropped.
            const qsizetype rest = i;
            while (i < n && p[i] != m_delimiter && p[i] != u'\n' && p[i] != u'\r')
                ++i;
            if (i > rest)
                field.text += QStringView(p + rest, i - rest);
        } else {
            const qsizetype start = i;
            while (i < n && p[i] != m_delimiter && p[i] != u'\n' && p[i] != u'\r')
                ++i;
            field.text = QString(p + start, i - start);
        }
        record.push_back(std::move(field));
        if (i < n && p[i] == m_delimiter) {
            ++i;
            if (i >= n || p[i] == u'\n' || p[i] == u'\r')
                record.push_back(TCsvField()); // a delimiter at the end of a line: empty field
            else
                continue;
        }
        // End of record: CR LF, LF, CR or the end of the text.
        if (i < n && p[i] == u'\r')
            ++i;
        if (i < n && p[i] == u'\n')
            ++i;
        ++line;
        sink(std::move(record));
        record = TCsvRecord();
    }
    return true;
}

QString decodeText(const QByteArray &bytes, TTextEncoding encoding)
{
    QByteArrayView view(bytes);
    // Spreadsheet programs save "Unicode text" as UTF-16 with a byte order mark.
    if (view.startsWith("\xFF\xFE") || view.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(view.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE
                                                         : QStringDecoder::Utf16BE,
                             QStringDecoder::Flag::Stateless);
        return utf16.decode(view.sliced(2));
    }
    if (view.startsWith("\xEF\xBB\xBF")) {
        view = view.sliced(3);
        encoding = TTextEncoding::Utf8;
    }
    if (encoding != TTextEncoding::Ansi) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = utf8.decode(view);
        if (!utf8.hasError() || encoding == TTextEncoding::Utf8)
            return text;
    }
    QStringDecoder ansi("windows-1252");
    if (ansi.isValid())
        return ansi.decode(view);
    return QString::fromLatin1(view);
}

int guessColumnType(const std::vector<const TCsvField *> &values)
{
    bool any = false;
    Kind result = KInteger;
    for (const TCsvField *field : values) {
        if (field->isNull())
            continue;
        const Kind k = field->text.isEmpty() ? KText : kindOf(field->text);
        if (!any) {
            result = k;
            any = true;
            continue;
        }
        if (k == result)
            continue;
        const bool numbers = (k == KInteger || k == KLargeint || k == KFloat) &&
                             (result == KInteger || result == KLargeint || result == KFloat);
        const bool dates =
            (k == KDate || k == KDateTime) && (result == KDate || result == KDateTime);
        if (numbers)
            result = (k == KFloat || result == KFloat) ? KFloat : KLargeint;
        else if (dates)
            result = KDateTime;
        else
            result = KText;
    }
    if (!any)
        return TextType;
    switch (result) {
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

QVariant typedValue(const TCsvField &field, int type, const QString &dateFormat)
{
    if (field.isNull())
        return QVariant();
    const QString &s = field.text;
    if (!dateFormat.isEmpty() && (type == DateType || type == DateTimeType)) {
        const QDateTime dt = QDateTime::fromString(s.trimmed(), dateFormat);
        if (dt.isValid())
            return dt;
    }
    if (type == IntegerType || type == LargeintType) {
        bool ok = false;
        const qlonglong v = plainInteger(s) ? s.toLongLong(&ok) : 0;
        if (ok)
            return v;
    } else if (type == FloatType) {
        bool ok = false;
        const double v = plainFloat(s) ? s.toDouble(&ok) : 0;
        if (ok)
            return v;
    }
    return s;
}

QString qtDateTimeFormat(const QString &schemaFormat)
{
    QString out;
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
