#include "CommandLine.h"

#include "VersionInfo.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

QString usageText()
{
    return QCoreApplication::translate(
        "CommandLine",
        "Usage: vantero [FILE]\n"
        "       vantero COMMAND [OPTIONS]\n"
        "\n"
        "Without a command, opens the editor.\n"
        "\n"
        "Options:\n"
        "  --version   print the version and exit\n"
        "  --help      print this help and exit\n");
}

int runCommandLine(const QStringList &arguments)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QString command = arguments.value(0);
    if (command == QLatin1String("--version") || command == QLatin1String("-v")) {
        const TVVersionInfo info;
        out << "Vantero " << info.value(QStringLiteral("FileVersion")) << '\n';
        return 0;
    }
    if (command == QLatin1String("--help") || command == QLatin1String("-h")) {
        out << usageText();
        return 0;
    }
    err << QCoreApplication::translate("CommandLine", "vantero: unknown command '%1'\n")
               .arg(command)
        << usageText();
    return 2;
}
