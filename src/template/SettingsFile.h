#pragma once

#include <QStringList>

// The settings file: one Name=Value entry per line. Keys compare without regard to case and
// the first matching line wins; values are taken untrimmed.
class TSettingsFile
{
public:
    // False, with nothing read, when the file does not exist or cannot be read.
    bool load(const QString &path);
    // The lines of a file's bytes.
    void parse(const QByteArray &bytes);
    void setLines(const QStringList &lines) { m_lines = lines; }
    const QStringList &lines() const { return m_lines; }

    QString value(const QString &key) const;
    // The value as an integer by the stored-integer rules; 0 when unreadable.
    int intValue(const QString &key) const;

    // Replaces the file with these lines, each ended by CR LF. Raises EWriteError when it
    // cannot be written; the old file is then left as it was.
    static void write(const QString &path, const QStringList &lines);

private:
    QStringList m_lines;
};
