#include "ConnectionString.h"

#include "ProviderError.h"

#include <QCoreApplication>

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
        if (i < n && (text[i] == u'"' || text[i] == u'\'' || text[i] == u'{')) {
            const QChar open = text[i];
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
            if (open == u'{')
                value = u'{' + value + u'}'; // ODBC keeps the braces: Driver={...}
        } else {
            const int valueStart = i;
            while (i < n && text[i] != u';')
                ++i;
            value = text.mid(valueStart, i - valueStart).trimmed();
        }
        ++i; // ";" or the end
        if (key.isEmpty())
            continue;
        result.setValue(key, value);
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
    QString v = m_entries[i].value;
    // Braces are part of an ODBC value's text only for the driver manager; callers that look
    // up a path or a name want what is inside.
    if (v.size() >= 2 && v.front() == u'{' && v.back() == u'}')
        v = v.mid(1, v.size() - 2).replace(QStringLiteral("}}"), QStringLiteral("}"));
    return v;
}

void TConnectionString::setValue(const QString &key, const QString &value)
{
    const int i = indexOf(key);
    if (i >= 0)
        m_entries[i].value = value;
    else
        m_entries.append({key, value});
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
        const bool braced = e.value.size() >= 2 && e.value.front() == u'{' &&
                            e.value.back() == u'}' && !e.value.mid(1).contains(u'{');
        if (!braced && needsQuotes(e.value)) {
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

QString TConnectionString::password() const
{
    for (const Entry &e : m_entries) {
        if (isPasswordKey(e.key) && !e.value.isEmpty())
            return e.value;
    }
    return QString();
}

TConnectionString TConnectionString::withoutPasswords() const
{
    TConnectionString copy = *this;
    for (Entry &e : copy.m_entries) {
        if (isPasswordKey(e.key))
            e.value.clear();
    }
    return copy;
}
