/*
 * Defines the program-wide values declared in AppValues.h and derives two of them from the
 * executable's location. initApplicationValues must run before AppDir or SettingsFileName is read,
 * since both start empty.
 */
#include "AppValues.h"

#include "AppFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString AppDir;
QString SettingsFileName;
QString AppVersion;
QString CaptionSuffix;
QString LastTemplate;
bool UnitsInInches = false;
bool FirstActivation = true;
QString CurrentFileName;

QString settingsFileNameFor(const QString &executablePath)
{
    const QFileInfo executable(executablePath);
    // Only the part before the first dot is kept: vantero.exe becomes vantero.ini, and my.app.bin
    // becomes my.ini.
    const QString name =
        executable.fileName().section(QLatin1Char('.'), 0, 0) + QLatin1String(".ini");
    return QDir(AppFolders::userConfigFolder(executable.absolutePath())).filePath(name);
}

void initApplicationValues()
{
    const QString executable = QCoreApplication::applicationFilePath();
    AppDir = QFileInfo(executable).absolutePath() + QLatin1Char('/');
    SettingsFileName = settingsFileNameFor(executable);
}
