/*
 * Converts a TMyStringList to and from its delimited text. delimitedText joins the items with the
 * delimiter, quoting an item only when it holds a blank, a control character, the delimiter or the
 * quote character, and doubling each quote inside. setDelimitedText parses that text back: quoted
 * items undo the doubling, and unquoted items run up to a blank, a control character or the
 * delimiter. fromDelimitedText is the parser wrapped to build a new list.
 */
#include "MyStringList.h"

namespace {

bool isBlankOrControl(QChar c)
{
    // Every code point up to 32 counts, the space included, so tabs, line feeds and NUL are all
    // blanks here.
    return c.unicode() <= 32;
}

bool needsQuotes(const QString &item)
{
    for (const QChar c : item) {
        if (isBlankOrControl(c) || c == TMyStringList::QuoteChar || c == TMyStringList::Delimiter)
            return true;
    }
    return false;
}

QString quoted(const QString &item)
{
    QString out;
    out.reserve(item.size() + 2);
    out += TMyStringList::QuoteChar;
    for (const QChar c : item) {
        out += c;
        if (c == TMyStringList::QuoteChar)
            out += c;
    }
    out += TMyStringList::QuoteChar;
    return out;
}

} // namespace

TMyStringList TMyStringList::fromDelimitedText(const QString &text)
{
    TMyStringList list;
    list.setDelimitedText(text);
    return list;
}

QString TMyStringList::delimitedText() const
{
    // A lone empty item would otherwise be written as an empty text, which parses back to no items
    // at all; the text "" parses back to one empty item.
    if (size() == 1 && first().isEmpty())
        return QString(2, QuoteChar);
    QString out;
    for (qsizetype i = 0; i < size(); ++i) {
        if (i > 0)
            out += Delimiter;
        const QString &item = at(i);
        // Empty items among others stay bare: {"a", "", "b"} gives a;;b, which parses back to the
        // same three items. The item a"b is written as "a""b".
        out += needsQuotes(item) ? quoted(item) : item;
    }
    return out;
}

void TMyStringList::setDelimitedText(const QString &text)
{
    clear();
    // The text has always been read as a zero-terminated string: a NUL ends it. Without this
    // rule a NUL (not a skippable blank, yet ending every unquoted item) would never be
    // consumed.
    const QChar *p = text.constData();
    const qsizetype nul = text.indexOf(QChar(0));
    const QChar *const end = p + (nul < 0 ? text.size() : nul);

    auto skipBlanks = [&] {
        while (p < end && isBlankOrControl(*p))
            ++p;
    };

    skipBlanks();
    while (p < end) {
        QString item;
        // A doubled quote inside gives one quote and a single quote ends the item; with no closing
        // quote the item takes the rest of the text.
        if (*p == QuoteChar) {
            ++p;
            while (p < end) {
                if (*p == QuoteChar) {
                    if (p + 1 < end && p[1] == QuoteChar) {
                        item += QuoteChar;
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                item += *p++;
            }
        } else {
            const QChar *start = p;
            while (p < end && !isBlankOrControl(*p) && *p != Delimiter)
                ++p;
            // Blanks end an unquoted item, so a b without quotes reads as the two items a and b.
            item = QString(start, p - start);
        }
        append(item);
        skipBlanks();
        if (p < end && *p == Delimiter) {
            // Only a delimiter that is the very last character adds a trailing empty item: "a;"
            // gives a and an empty item, while "a; " gives only a.
            if (p + 1 == end)
                append(QString());
            ++p;
            skipBlanks();
        }
    }
}
