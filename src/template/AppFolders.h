#pragma once

#include <QString>
#include <QStringList>

// Where the program finds the data delivered with it and where it keeps the user's files.
//
// Two layouts. An installed program (<prefix>/bin/vantero with <prefix>/share/vantero beside it,
// or any program in a system bin folder) never writes next to itself, not even as root: the
// user's files live in the XDG folders (~/.config/Vantero, ~/.local/share/Vantero). A build tree
// or an unpacked portable copy keeps them next to the executable while that folder can be
// written, and falls back to the XDG folders when it cannot.
namespace AppFolders {

// appDir: the executable's folder, with or without a trailing separator.
bool isInstalled(const QString &appDir);

// The folder of the settings file.
QString userConfigFolder(const QString &appDir);
// The folder of the user's own label sheets and data link files.
QString userDataFolder(const QString &appDir);

// The folders that may hold the delivered data (labels.ini, translations/), best first: next
// to the executable, the prefix's share/vantero, then the system's data folders.
QStringList deliveredDataFolders(const QString &appDir);
// The first existing file of that name in those folders; empty when there is none.
QString findDeliveredFile(const QString &appDir, const QString &relativePath);

} // namespace AppFolders
