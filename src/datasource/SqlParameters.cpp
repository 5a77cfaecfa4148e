#include "SqlParameters.h"

namespace {

bool endsName(QChar c)
{
    return c == u' ' || c == u',' || c == u';' || c == u')' || c == u'\r' || c == u'\n';
}

bool isQuote(QChar c)
{
    return c == u'\'' || c == u'"' || c == u'`';
}

} // namespace

TSqlParameters parseSqlParameters(const QString &sql)
{
    TSqlParameters result;
    const int n = int(sql.size());
    QChar inLiteral; // the quote of the literal we are inside, or null
    int i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (!inLiteral.isNull()) {
            if (c == inLiteral)
                inLiteral = QChar();
            result.positional += c;
            ++i;
            continue;
        }
        if (isQuote(c)) {
            inLiteral = c;
            result.positional += c;
            ++i;
            continue;
        }
        if (c != u':') {
            result.positional += c;
            ++i;
            continue;
        }
        if (i + 1 < n && sql[i + 1] == u':') {
            result.positional += u':';
            i += 2;
            continue;
        }
        result.positions.append(i);
        ++i; // the colon
        QString name;
        if (i < n && isQuote(sql[i])) {
            const QChar quote = sql[i++];
            while (i < n && sql[i] != quote)
                name += sql[i++];
            if (i < n)
                ++i; // the closing quote; an unclosed one runs to the end of the text
        } else {
            while (i < n && !endsName(sql[i]))
                name += sql[i++];
        }
        result.names.append(name);
        result.positional += u'?';
    }
    return result;
}

namespace {

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

} // namespace

QString comparedColumn(const QString &sql, int colon)
{
    int i = colon - 1;
    auto skipBlanks = [&] {
        while (i >= 0 && sql[i].isSpace())
            --i;
    };
    skipBlanks();
    // The operator: symbols, or LIKE with an optional NOT before it.
    const int opEnd = i;
    while (i >= 0 && (sql[i] == u'=' || sql[i] == u'<' || sql[i] == u'>' || sql[i] == u'!'))
        --i;
    if (i == opEnd) {
        while (i >= 0 && isNameChar(sql[i]))
            --i;
        if (sql.mid(i + 1, opEnd - i).compare(QLatin1String("LIKE"), Qt::CaseInsensitive) != 0)
            return QString();
        const int likeStart = i;
        skipBlanks();
        const int notEnd = i;
        while (i >= 0 && isNameChar(sql[i]))
            --i;
        if (sql.mid(i + 1, notEnd - i).compare(QLatin1String("NOT"), Qt::CaseInsensitive) != 0)
            i = likeStart;
    }
    skipBlanks();
    if (i < 0)
        return QString();
    const QChar last = sql[i];
    if (last == u']' || last == u'"' || last == u'`') {
        const QChar open = last == u']' ? QChar(u'[') : last;
        const int end = i;
        --i;
        while (i >= 0 && sql[i] != open)
            --i;
        return i < 0 ? QString() : sql.mid(i + 1, end - i - 1);
    }
    const int end = i;
    while (i >= 0 && isNameChar(sql[i]))
        --i;
    return sql.mid(i + 1, end - i);
}
