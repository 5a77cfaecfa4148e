#include "ConnectionString.h"

#include "ProviderError.h"

#include <QCoreApplication>

#include <optional>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("TConnectionString", text);
}

bool needsQuotes(const QString &value)
{
    if (value.isEmpty())
        return false;
    if (value.front().isSpace() || value.back().isSpace())
        return true;
    const QChar first = value.front();
    return value.contains(u';') || first == u'"' || first == u'\'' || first == u'{';
}

} // namespace

TConnectionString TConnectionString::parse(const QString &text)
{
    TConnectionString result;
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
        QString value;
        bool braced = false;
        if (i < n && (text[i] == u'"' || text[i] == u'\'' || text[i] == u'{')) {
            const QChar open = text[i];
            braced = open == u'{';
            const QChar close = open == u'{' ? QChar(u'}') : open;
            ++i;
            bool closed = false;
            while (i < n) {
                if (text[i] == close) {
                    if (i + 1 < n && text[i + 1] == close) {
                        value += close;
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                value += text[i++];
            }
            if (!closed)
                throw EConnectionStringError(
                    tr("The value of \"%1\" in the connection string has no closing %2.")
                        .arg(key, close));
            while (i < n && text[i].isSpace())
                ++i;
            if (i < n && text[i] != u';')
                throw EConnectionStringError(
                    tr("Unexpected text after the quoted value of \"%1\" in the connection "
                       "string.")
                        .arg(key));
        } else {
            const int valueStart = i;
            while (i < n && text[i] != u';')
                ++i;
            value = text.mid(valueStart, i - valueStart).trimmed();
        }
        ++i; // ";" or the end
        if (key.isEmpty())
            continue;
        result.setValue(key, value, braced);
    }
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
