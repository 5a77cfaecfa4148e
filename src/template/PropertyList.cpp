#include "PropertyList.h"

QString TPropertyList::nameOf(const QString &entry)
{
    const qsizetype equals = entry.indexOf(QLatin1Char('='));
    return equals < 0 ? QString() : entry.left(equals);
}

int TPropertyList::find(const QString &name) const
{
    for (int i = 0; i < count(); ++i) {
        const QString &entry = m_entries.at(i);
        const qsizetype equals = entry.indexOf(QLatin1Char('='));
        if (equals >= 0 && QStringView(entry).left(equals).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString TPropertyList::get(const QString &name) const
{
    const int index = find(name);
    return index < 0 ? QString() : m_entries.at(index).mid(nameOf(m_entries.at(index)).size() + 1);
}

void TPropertyList::set(const QString &name, const QString &value)
{
    const int index = find(name);
    if (value.isEmpty()) {
        if (index >= 0)
            m_entries.removeAt(index);
        return;
    }
    const QString entry = name + QLatin1Char('=') + value;
    if (index < 0)
        m_entries.append(entry);
    else
        m_entries[index] = entry;
}

void TPropertyList::setValueAt(int index, const QString &value)
{
    m_entries[index] = nameOf(m_entries.at(index)) + QLatin1Char('=') + value;
}

QString removeTrailingLineBreak(const QString &text)
{
    if (text.endsWith(QLatin1String("\r\n")))
        return text.left(text.size() - 2);
    if (text.endsWith(QLatin1Char('\n')))
        return text.left(text.size() - 1);
    return text;
}
