#pragma once

// The PDF a job on the test queue leaves behind. The queue's driver names the file when it
// starts writing, so a file that has appeared is not yet a finished job: on a busy machine the
// first pages are there long before the last. The job is done when the scheduler no longer
// lists it and the file has stopped growing.

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTest>

namespace fixture {

inline bool queueHasJobs(const QString &queue)
{
    QProcess lpstat;
    lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-o"), queue});
    if (!lpstat.waitForFinished(10000))
        return true;
    return !lpstat.readAllStandardOutput().trimmed().isEmpty();
}

// The first PDF in dir that is not in before, once its job has finished; empty after a minute.
inline QString nextQueuedPdf(const QString &dir, const QStringList &before,
                             const QString &queue = QStringLiteral("VPDF"))
{
    QElapsedTimer waited;
    waited.start();
    QString found;
    qint64 lastSize = -1;
    while (waited.elapsed() < 60000) {
        if (found.isEmpty()) {
            for (const QString &name : QDir(dir).entryList({QStringLiteral("*.pdf")})) {
                if (!before.contains(name)) {
                    found = QDir(dir).filePath(name);
                    break;
                }
            }
        }
        if (!found.isEmpty()) {
            const qint64 size = QFileInfo(found).size();
            if (size > 0 && size == lastSize && !queueHasJobs(queue))
                return found;
            lastSize = size;
        }
        QTest::qWait(300);
    }
    return QString();
}

} // namespace fixture
