#pragma once

#include <QList>
#include <QString>

// A connection string of "Key=Value;" entries as OLE DB and ODBC write them. A value may be
// enclosed in "...", '...' (the quote doubled inside) or {...} (ODBC; "}}" inside), which is
// how values holding ";" survive: the text-driver template nests a whole ODBC string in
// Extended Properties="...". Keys compare without regard to case; a repeated key counts with
// its last value, as the OLE DB parser does.
class TConnectionString
{
public:
    struct Entry
    {
        QString key;
        QString value;
        bool braced = false; // written {value}: ODBC keeps the braces in what it passes on
    };

    TConnectionString() = default;
    // Raises EConnectionStringError for an unterminated quote or text after a closing quote.
    static TConnectionString parse(const QString &text);

    bool contains(const QString &key) const;
    QString value(const QString &key) const;
    void setValue(const QString &key, const QString &value, bool braced = false);
    void remove(const QString &key);
    const QList<Entry> &entries() const { return m_entries; }
    bool isEmpty() const { return m_entries.isEmpty(); }

    // The entries written back, values quoted only where they need it.
    QString toString() const;

    // Keys whose values are secrets. "Jet OLEDB:Database Password" and friends end in
    // "Password", so the test is on the end of the key.
    static bool isPasswordKey(const QString &key);
    // The first password-like key with a non-empty value, or an empty text.
    QString password() const;
    // The same string with every password value emptied; keys stay so the shape is kept.
    TConnectionString withoutPasswords() const;

private:
    int indexOf(const QString &key) const;
    QList<Entry> m_entries;
};
