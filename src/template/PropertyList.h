#pragma once

#include <QString>
#include <QStringList>

// The Name=Value list a template document carries. Names compare without regard to case and
// the first entry of a name is the one that counts; an entry without "=" has no name.
class TPropertyList
{
public:
    TPropertyList() = default;
    explicit TPropertyList(const QStringList &entries) : m_entries(entries) {}

    // Index of the first entry with this name, or -1.
    int find(const QString &name) const;
    // Value of the first entry with this name; empty when there is none.
    QString get(const QString &name) const;
    // A non-empty value replaces the first entry's value or appends Name=Value; an empty
    // value removes the first entry of that name.
    void set(const QString &name, const QString &value);
    // Appends the text unchanged, so that an entry with an empty value can exist.
    void append(const QString &entry) { m_entries.append(entry); }

    // Replaces the value of the entry at index, keeping it even when the value is empty.
    void setValueAt(int index, const QString &value);

    const QStringList &entries() const { return m_entries; }
    int count() const { return int(m_entries.size()); }
    void clear() { m_entries.clear(); }

    bool operator==(const TPropertyList &other) const { return m_entries == other.m_entries; }

    static QString nameOf(const QString &entry);

private:
    QStringList m_entries;
};

// Query, header and footer texts are stored with one trailing line break (CR LF or a lone LF)
// removed; a lone CR stays.
QString removeTrailingLineBreak(const QString &text);
