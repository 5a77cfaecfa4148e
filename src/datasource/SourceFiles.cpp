#include "SourceFiles.h"

#include "ConnectionString.h"
#include "Providers.h"

#include <QFileInfo>

namespace {

void collect(const QString &text, int depth, QStringList &paths)
{
    const TConnectionString cs = TConnectionString::parse(text);
    // Every key that names a file or folder in one of the accepted forms; a server's
    // "Database" names no existing path and is passed over.
    for (const char *key : {"Data Source", "DBQ", "DefaultDir", "Database", "File Name"}) {
        const QString value = cs.value(QString::fromLatin1(key));
        const QFileInfo info(value);
        if (!value.isEmpty() && info.exists())
            paths << info.absoluteFilePath();
    }
    const QString inner = cs.value(QStringLiteral("Extended Properties"));
    if (inner.contains(u'='))
        collect(inner, depth, paths);
    const QString dataLink = cs.value(QStringLiteral("File Name"));
    if (!dataLink.isEmpty() && depth < 8) {
        try {
            collect(readDataLinkFile(dataLink), depth + 1, paths);
        } catch (const std::exception &) {
            // An unreadable data link file reads nothing; opening the source says why.
        }
    }
}

} // namespace

QStringList dataSourcePaths(const QString &connectionString)
{
    QStringList paths;
    collect(connectionString, 0, paths);
    paths.removeDuplicates();
    return paths;
}
