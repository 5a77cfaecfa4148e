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
