#include "CommaText.h"

namespace {

constexpr QChar Separator = u',';
constexpr QChar Quote = u'"';

bool isBlankOrControl(QChar c)
{
    return c.unicode() <= 32;
}

bool needsQuotes(const QString &field)
{
    for (const QChar c : field) {
        if (isBlankOrControl(c) || c == Quote || c == Separator)
            return true;
    }
    return false;
}

} // namespace

QString commaText(const QStringList &fields)
{
    QString out;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += Separator;
        const QString &field = fields.at(i);
        if (!needsQuotes(field)) {
            out += field;
            continue;
        }
        out += Quote;
        for (const QChar c : field) {
            out += c;
            if (c == Quote)
                out += c;
        }
        out += Quote;
    }
    return out;
}

QStringList commaTextFields(const QString &line)
{
    QStringList fields;
    // A NUL ends the text, as it ended the zero-terminated lines these files were read as.
    const QChar *p = line.constData();
    const qsizetype nul = line.indexOf(QChar(0));
    const QChar *const end = p + (nul < 0 ? line.size() : nul);
    auto skipBlanks = [&] {
        while (p < end && isBlankOrControl(*p))
            ++p;
    };

    skipBlanks();
    while (p < end) {
        QString field;
        if (*p == Quote) {
            ++p;
            while (p < end) {
                if (*p == Quote) {
                    if (p + 1 < end && p[1] == Quote) {
                        field += Quote;
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                field += *p++;
            }
        } else {
            const QChar *start = p;
            while (p < end && !isBlankOrControl(*p) && *p != Separator)
                ++p;
            field = QString(start, p - start);
        }
        fields.append(field);
        skipBlanks();
        if (p < end && *p == Separator) {
            if (p + 1 == end)
                fields.append(QString());
            ++p;
            skipBlanks();
        }
    }
    return fields;
}
