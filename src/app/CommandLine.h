#pragma once

#include <QStringList>

// The headless commands of the vantero executable. Arguments exclude the program name.
// Returns the process exit status: 0 done, 1 the command failed, 2 a usage error.
int runCommandLine(const QStringList &arguments);

QString usageText();
