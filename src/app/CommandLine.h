#pragma once

#include <QStringList>

// The headless commands of the vantero executable. Arguments exclude the program name.
// Returns the process exit status: 0 done, 1 the command failed, 2 a usage error.
int runCommandLine(const QStringList &arguments);

QString usageText();
// "vantero NAME --help": the usage line, what the command does and its options; empty for a
// name that is no command.
QString commandHelpText(const QString &name);

// One headless command: "vantero NAME ARGS...". The function gets the arguments after NAME,
// prints its own errors on stderr and returns the exit status.
struct CliCommand
{
    const char *name;
    const char *synopsis; // the arguments, as shown in the usage text
    const char *help;     // what "vantero NAME --help" says below the usage line, untranslated
    int (*run)(const QStringList &arguments);
};
