#include "AppFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString cleanFolder(const QString &appDir)
{
    return QDir::cleanPath(
        QFileInfo(appDir.isEmpty() ? QStringLiteral(".") : appDir).absoluteFilePath());
}

// Named here rather than by the application's name, which tests and tools set otherwise.
QString xdgFolder(QStandardPaths::StandardLocation location)
{
    return QStandardPaths::writableLocation(location) + QLatin1String("/Vantero");
}

// A folder next to the executable is only used in the portable layout and only while the
// program may write there.
QString userFolder(const QString &appDir, QStandardPaths::StandardLocation location)
{
    const QString folder = cleanFolder(appDir);
    if (!AppFolders::isInstalled(appDir) && QFileInfo(folder).isWritable())
        return folder;
    return xdgFolder(location);
}

} // namespace

bool AppFolders::isInstalled(const QString &appDir)
{
    const QString folder = cleanFolder(appDir);
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    static const QStringList systemBinFolders = {
        QStringLiteral("/bin"),           QStringLiteral("/usr/bin"),
        QStringLiteral("/usr/local/bin"), QStringLiteral("/sbin"),
        QStringLiteral("/usr/sbin"),      QStringLiteral("/usr/local/sbin"),
        QStringLiteral("/usr/games"),     QStringLiteral("/usr/local/games"),
    };
    if (systemBinFolders.contains(folder) || systemBinFolders.contains(canonical))
        return true;
    const QDir dir(folder);
    return dir.dirName() == QLatin1String("bin") &&
           QFileInfo(dir.filePath(QStringLiteral("../share/vantero"))).isDir();
}

QString AppFolders::userConfigFolder(const QString &appDir)
{
    return userFolder(appDir, QStandardPaths::GenericConfigLocation);
}

QString AppFolders::userDataFolder(const QString &appDir)
{
    return userFolder(appDir, QStandardPaths::GenericDataLocation);
}

QStringList AppFolders::deliveredDataFolders(const QString &appDir)
{
    const QDir dir(cleanFolder(appDir));
    QStringList folders = {dir.absolutePath(),
                           QDir::cleanPath(dir.filePath(QStringLiteral("../share/vantero")))};
    const QStringList system =
        QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    for (const QString &data : system)
        folders << QDir(data).filePath(QStringLiteral("vantero"));
    folders.removeDuplicates();
    return folders;
}

QString AppFolders::findDeliveredFile(const QString &appDir, const QString &relativePath)
{
    for (const QString &folder : deliveredDataFolders(appDir)) {
        const QString path = QDir(folder).filePath(relativePath);
        if (QFileInfo(path).isFile())
            return path;
    }
    return QString();
}
