#pragma once

#include <QStringList>

// vantero paths
// Prints where this program reads its delivered data and keeps the user's files, one
// "what: path" line each, so that a user (or a packager) can find them.
int runPathsCommand(const QStringList &arguments);
