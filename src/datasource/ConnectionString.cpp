#include "ConnectionString.h"

#include "ProviderError.h"

#include <QCoreApplication>

#include <algorithm>
#include <optional>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("TConnectionString", text);
}

} // namespace

bool TConnectionString::needsQuotes(const QString &value)
{
    if (value.isEmpty())
        return false;
    if (value.front().isSpace() || value.back().isSpace())
        return true;
    const QChar first = value.front();
    return value.contains(u';') || first == u'"' || first == u'\'' || first == u'{';
}

namespace {

// One entry as written: its key, its value read, and where the value's text stands (quotes
// or braces included), so that a value can be replaced without writing the rest again.
struct RawEntry
{
    QString key;
    QString value;
    bool braced = false;
    int valueStart = 0;
    int valueEnd = 0;
};

QList<RawEntry> scan(const QString &text)
{
    QList<RawEntry> result;
    const int n = int(text.size());
    int i = 0;
    while (i < n) {
        // Key: up to "=". A stray entry without "=" is skipped like an empty one.
        const int keyStart = i;
        while (i < n && text[i] != u'=' && text[i] != u';')
            ++i;
        const QString key = text.mid(keyStart, i - keyStart).trimmed();
        if (i >= n || text[i] == u';') {
            if (!key.isEmpty())
                throw EConnectionStringError(
                    tr("The connection string entry \"%1\" has no \"=\".").arg(key));
            ++i;
            continue;
        }
        ++i; // "="
        while (i < n && text[i] == u' ')
            ++i;
        RawEntry entry;
        entry.key = key;
        entry.valueStart = i;
        if (i < n && (text[i] == u'"' || text[i] == u'\'' || text[i] == u'{')) {
            const QChar open = text[i];
            entry.braced = open == u'{';
            const QChar close = open == u'{' ? QChar(u'}') : open;
            ++i;
            bool closed = false;
            while (i < n) {
                if (text[i] == close) {
                    if (i + 1 < n && text[i + 1] == close) {
                        entry.value += close;
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                entry.value += text[i++];
            }
            if (!closed)
                throw EConnectionStringError(
                    tr("The value of \"%1\" in the connection string has no closing %2.")
                        .arg(key, close));
            entry.valueEnd = i;
            while (i < n && text[i].isSpace())
                ++i;
            if (i < n && text[i] != u';')
                throw EConnectionStringError(
                    tr("Unexpected text after the quoted value of \"%1\" in the connection "
                       "string.")
                        .arg(key));
        } else {
            while (entry.valueStart < n && text[entry.valueStart].isSpace() &&
                   text[entry.valueStart] != u';')
                ++entry.valueStart;
            while (i < n && text[i] != u';')
                ++i;
            entry.valueEnd = std::max(i, entry.valueStart);
            while (entry.valueEnd > entry.valueStart && text[entry.valueEnd - 1].isSpace())
                --entry.valueEnd;
            entry.value = text.mid(entry.valueStart, entry.valueEnd - entry.valueStart);
        }
        ++i; // ";" or the end
        if (!key.isEmpty())
            result.append(entry);
    }
    return result;
}

} // namespace

TConnectionString TConnectionString::parse(const QString &text)
{
    TConnectionString result;
    for (const RawEntry &entry : scan(text))
        result.setValue(entry.key, entry.value, entry.braced);
    return result;
}

int TConnectionString::indexOf(const QString &key) const
{
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].key.compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool TConnectionString::contains(const QString &key) const
{
    return indexOf(key) >= 0;
}

QString TConnectionString::value(const QString &key) const
{
    const int i = indexOf(key);
    if (i < 0)
        return QString();
    return m_entries[i].value;
}

void TConnectionString::setValue(const QString &key, const QString &value, bool braced)
{
    const int i = indexOf(key);
    if (i >= 0)
        m_entries[i] = {m_entries[i].key, value, braced};
    else
        m_entries.append({key, value, braced});
}

void TConnectionString::remove(const QString &key)
{
    const int i = indexOf(key);
    if (i >= 0)
        m_entries.removeAt(i);
}

QString TConnectionString::toString() const
{
    QString out;
    for (const Entry &e : m_entries) {
        out += e.key;
        out += u'=';
        if (e.braced) {
            QString v = e.value;
            out += u'{' + v.replace(u'}', QStringLiteral("}}")) + u'}';
        } else if (needsQuotes(e.value)) {
            QString v = e.value;
            v.replace(u'"', QStringLiteral("\"\""));
            out += u'"' + v + u'"';
        } else {
            out += e.value;
        }
        out += u';';
    }
    return out;
}

bool TConnectionString::isPasswordKey(const QString &key)
{
    return key.endsWith(QLatin1String("password"), Qt::CaseInsensitive) ||
           key.compare(QLatin1String("pwd"), Qt::CaseInsensitive) == 0;
}

namespace {

// A value that is itself a connection string, as MSDASQL's Extended Properties holds the ODBC
// one: its passwords count too.
std::optional<TConnectionString> nested(const QString &value)
{
    if (!value.contains(u'=') || !value.contains(u';'))
        return std::nullopt;
    try {
        return TConnectionString::parse(value);
    } catch (const EConnectionStringError &) {
        return std::nullopt;
    }
}

} // namespace

QString TConnectionString::password() const
{
    for (const Entry &e : m_entries) {
        if (isPasswordKey(e.key) && !e.value.isEmpty())
            return e.value;
    }
    for (const Entry &e : m_entries) {
        if (const auto inner = nested(e.value)) {
            const QString p = inner->password();
            if (!p.isEmpty())
                return p;
        }
    }
    return QString();
}

TConnectionString TConnectionString::withoutPasswords() const
{
    TConnectionString copy = *this;
    for (Entry &e : copy.m_entries) {
        if (isPasswordKey(e.key)) {
            e.value.clear();
        } else if (const auto inner = nested(e.value)) {
            if (!inner->password().isEmpty())
                e.value = inner->withoutPasswords().toString();
        }
    }
    return copy;
}

namespace {

bool sameEntries(const TConnectionString &a, const TConnectionString &b, bool passwords)
{
    const auto &x = a.entries();
    const auto &y = b.entries();
    if (x.size() != y.size())
        return false;
    for (int i = 0; i < x.size(); ++i) {
        if (x[i].key.compare(y[i].key, Qt::CaseInsensitive) != 0)
            return false;
        if (!passwords && TConnectionString::isPasswordKey(x[i].key))
            continue;
        if (x[i].value == y[i].value && x[i].braced == y[i].braced)
            continue;
        // An ODBC string nested in a value is written as freely as the outer one.
        const auto innerX = nested(x[i].value);
        const auto innerY = nested(y[i].value);
        if (!innerX || !innerY || !sameEntries(*innerX, *innerY, passwords))
            return false;
    }
    return true;
}

} // namespace

bool TConnectionString::sameConnection(const QString &a, const QString &b)
{
    if (a == b)
        return true;
    try {
        return sameEntries(parse(a), parse(b), true);
    } catch (const EConnectionStringError &) {
        return false;
    }
}

bool TConnectionString::sameSource(const QString &a, const QString &b)
{
    if (a == b)
        return true;
    try {
        return sameEntries(parse(a), parse(b), false);
    } catch (const EConnectionStringError &) {
        return false;
    }
}

QList<TConnectionString::Secret> TConnectionString::secrets(const QString &text)
{
    QList<Secret> result;
    QList<RawEntry> entries;
    try {
        entries = scan(text);
    } catch (const EConnectionStringError &) {
        return result;
    }
    for (const RawEntry &e : entries) {
        if (isPasswordKey(e.key)) {
            if (!e.value.isEmpty())
                result.append({e.key.toLower(), e.valueStart, e.valueEnd});
            continue;
        }
        if (!nested(e.value))
            continue;
        // The inner string is the value read; where each of its characters stands in the
        // outer text is found by reading the value again, escapes and all.
        const QString raw = text.mid(e.valueStart, e.valueEnd - e.valueStart);
        QList<int> at; // outer position of each character of the value
        const bool quoted = !raw.isEmpty() && (raw[0] == u'"' || raw[0] == u'\'' || raw[0] == u'{');
        const int valueEnd = quoted ? e.valueEnd - 1 : e.valueEnd; // before the closing quote
        if (quoted) {
            const QChar close = raw[0] == u'{' ? QChar(u'}') : raw[0];
            for (int k = 1; k < raw.size() - 1; ++k) {
                at.append(e.valueStart + k);
                if (raw[k] == close)
                    ++k; // the doubled closing character stands for one
            }
        } else {
            for (int k = 0; k < raw.size(); ++k)
                at.append(e.valueStart + k);
        }
        if (at.size() != e.value.size())
            continue;
        for (const Secret &inner : secrets(e.value)) {
            const int start = at[inner.start];
            const int end = inner.end < at.size() ? at[inner.end] : valueEnd;
            result.append({e.key.toLower() + u'/' + inner.key, start, end});
        }
    }
    return result;
}
