#pragma once

#include "Exception.h"

#include <QByteArray>
#include <QSaveFile>
#include <QString>

#include <functional>

// A file could not be written; the message names the file and the system's reason.
class EWriteError : public Exception
{
public:
    using Exception::Exception;
};

// Replaces the file at path with new contents, atomically: the bytes go to a temporary file
// beside it, every write and the final flush are checked, and only a complete file is renamed
// over the old one.
// On any failure the old file is left byte for byte and EWriteError is raised.
class TSafeFile
{
public:
    explicit TSafeFile(const QString &path);
    ~TSafeFile(); // without commit(), the temporary file goes and the old file stays

    QIODevice &device() { return m_file; }
    void write(const QByteArray &bytes);
    // Checks the device for an error a writer left there (QImageWriter, QPdfWriter), then
    // renames the temporary file over the target.
    void commit();

    const QString &path() const { return m_path; }

    // Removes the temporary files of every TSafeFile not yet committed; safe to call from a
    // signal handler, so that an interrupted command leaves no half-written file behind.
    static void removeUnfinishedFiles() noexcept;

private:
    [[noreturn]] void fail(const QString &reason);

    QString m_path;
    QSaveFile m_file;
    int m_handle = -1;
};

// The whole file in one call.
void writeFileAtomically(const QString &path, const QByteArray &bytes);

// The text of a write error for a file, as the program words it everywhere.
QString cannotWriteMessage(const QString &path, const QString &reason);
