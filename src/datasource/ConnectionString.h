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
    // Whether a value must be quoted to read back whole: a ";", blanks at either end, or a
    // quote or brace as its first character.
    static bool needsQuotes(const QString &value);

    // Keys whose values are secrets. "Jet OLEDB:Database Password" and friends end in
    // "Password", so the test is on the end of the key.
    static bool isPasswordKey(const QString &key);
    // The first password-like key with a non-empty value, or an empty text.
    QString password() const;
    // The same string with every password value emptied; keys stay so the shape is kept.
    TConnectionString withoutPasswords() const;

    // Whether two texts say the same: the same entries in the same order, keys compared
    // without regard to case; blanks around keys and values, and the final ";", do not count.
    // A text that does not parse is the same only as itself.
    static bool sameConnection(const QString &a, const QString &b);
    // The same, password values left out of the comparison: the same source for the same user.
    static bool sameSource(const QString &a, const QString &b);

    // Where the non-empty password values stand in a text, quotes or braces included, those of
    // a nested string too; key is the lower-case key, "outer/inner" for a nested one. A text
    // that does not parse has none.
    struct Secret
    {
        QString key;
        int start = 0;
        int end = 0; // one past the value's last character
    };
    static QList<Secret> secrets(const QString &text);

private:
    int indexOf(const QString &key) const;
    QList<Entry> m_entries;
};
