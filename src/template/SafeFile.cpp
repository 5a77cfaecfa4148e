#include "SafeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("TSafeFile", text);
}

// QFileDevice says "Unknown error" for some failures; errno still holds the system's word. The
// common causes get a word on what to do, since the user has to act on them.
QString reasonOf(const QFileDevice &file, int savedErrno)
{
    QString reason = file.errorString();
    if ((reason.isEmpty() || reason == QLatin1String("Unknown error")) && savedErrno != 0)
        reason = QString::fromLocal8Bit(std::strerror(savedErrno));
    if (reason.isEmpty() || reason == QLatin1String("Unknown error"))
        reason = tr("the system gave no reason");
    switch (savedErrno) {
    case EACCES:
    case EPERM:
        return tr("%1 (choose a folder you may write to)").arg(reason);
    case EROFS:
        return tr("%1 (choose a folder on a writable disk)").arg(reason);
    case ENOSPC:
    case EDQUOT:
        return tr("%1 (free some space or choose another disk; the previous file is kept)")
            .arg(reason);
    default:
        return reason;
    }
}

// The open temporary files, by descriptor, for removal when the program is interrupted. A
// signal handler may only read them, hence plain atomics in a fixed table.
constexpr int MaxUnfinished = 16;
std::atomic<int> unfinished[MaxUnfinished] = {};

void remember(int fd)
{
    for (std::atomic<int> &slot : unfinished) {
        int empty = 0;
        if (slot.compare_exchange_strong(empty, fd + 1))
            return;
    }
}

void forget(int fd)
{
    for (std::atomic<int> &slot : unfinished) {
        int mine = fd + 1;
        if (slot.compare_exchange_strong(mine, 0))
            return;
    }
}

} // namespace

void TSafeFile::removeUnfinishedFiles() noexcept
{
#ifdef Q_OS_LINUX
    // Only async-signal-safe calls: the temporary file's name comes from the descriptor.
    for (std::atomic<int> &slot : unfinished) {
        const int fd = slot.load() - 1;
        if (fd < 0)
            continue;
        char link[32] = "/proc/self/fd/";
        char digits[12];
        int n = 0;
        for (int v = fd; n == 0 || v > 0; v /= 10)
            digits[n++] = char('0' + v % 10);
        char *end = link + 14;
        while (n > 0)
            *end++ = digits[--n];
        *end = '\0';
        char target[4096];
        const ssize_t length = readlink(link, target, sizeof target - 1);
        if (length > 0) {
            target[length] = '\0';
            unlink(target);
        }
    }
#endif
}

QString cannotWriteMessage(const QString &path, const QString &reason)
{
    return tr("Cannot write %1: %2.").arg(QDir::toNativeSeparators(path), reason);
}

TSafeFile::TSafeFile(const QString &path) : m_path(path), m_file(path)
{
    const QFileInfo info(path);
    if (info.isDir())
        throw EWriteError(cannotWriteMessage(path, tr("it is a folder")));
    if (!QFileInfo(info.absolutePath()).isDir())
        throw EWriteError(cannotWriteMessage(
            path, tr("the folder %1 does not exist (create it or choose another)")
                      .arg(QDir::toNativeSeparators(info.absolutePath()))));
    errno = 0;
    if (!m_file.open(QIODevice::WriteOnly))
        fail(reasonOf(m_file, errno));
    m_handle = m_file.handle();
    remember(m_handle);
}

TSafeFile::~TSafeFile()
{
    if (m_file.isOpen())
        m_file.cancelWriting();
    if (m_handle >= 0)
        forget(m_handle);
}

void TSafeFile::fail(const QString &reason)
{
    if (m_file.isOpen())
        m_file.cancelWriting();
    throw EWriteError(cannotWriteMessage(m_path, reason));
}

void TSafeFile::write(const QByteArray &bytes)
{
    errno = 0;
    if (m_file.write(bytes) != bytes.size())
        fail(reasonOf(m_file, errno));
}

void TSafeFile::commit()
{
    // QSaveFile::commit() would rename a file whose last buffered bytes never reached the disk;
    // the flush is checked here so that a full disk keeps the old file.
    errno = 0;
    if (m_file.error() != QFileDevice::NoError || !m_file.flush())
        fail(reasonOf(m_file, errno));
    // Forgotten before the descriptor closes: a later file may get the same number.
    forget(m_handle);
    m_handle = -1;
    if (!m_file.commit())
        throw EWriteError(cannotWriteMessage(m_path, reasonOf(m_file, errno)));
}

void writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    TSafeFile file(path);
    file.write(bytes);
    file.commit();
}
