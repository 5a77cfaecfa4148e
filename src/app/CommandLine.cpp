#include "CommandLine.h"

#include "SafeFile.h"
#include "VersionInfo.h"
#include "commands/BarcodeCommand.h"
#include "commands/ExportCommand.h"
#include "commands/InspectCommand.h"
#include "commands/LabelsCommand.h"
#include "commands/MergeCommand.h"
#include "commands/PathsCommand.h"
#include "commands/SourceCommand.h"

#include <QCoreApplication>
#include <QTextStream>

#include <new>
#include <vector>

#include <csignal>
#include <unistd.h>

namespace {

// Each command lives in a file of its own under commands/.
const std::vector<CliCommand> &commands()
{
    static const std::vector<CliCommand> list = {
        {"barcode", BarcodeCommandSynopsis, runBarcodeCommand},
        {"export", ExportCommandSynopsis, runExportCommand},
        {"inspect", "TEMPLATE", runInspectCommand},
        {"labels", LabelsCommandSynopsis, runLabelsCommand},
        {"merge", MergeCommandSynopsis, runMergeCommand},
        {"paths", "", runPathsCommand},
        {"source", "tables CONNSTR | query CONNSTR SQL [--param VALUE]...", runSourceCommand},
    };
    return list;
}

// An interrupted command leaves no half-written output: the previous file stays as it was.
extern "C" void interrupted(int signal)
{
    TSafeFile::removeUnfinishedFiles();
    _exit(128 + signal);
}

void removeUnfinishedOutputOnInterrupt()
{
    struct sigaction action = {};
    action.sa_handler = &interrupted;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaction(signal, &action, nullptr);
}

const CliCommand *findCommand(const QString &name)
{
    for (const CliCommand &command : commands()) {
        if (name == QLatin1String(command.name))
            return &command;
    }
    return nullptr;
}

} // namespace

QString usageText()
{
    QString text =
        QCoreApplication::translate("CommandLine", "Usage: vantero [FILE]\n"
                                                   "       vantero COMMAND [ARGUMENTS]\n"
                                                   "\n"
                                                   "Without a command, opens the editor.\n");
    if (!commands().empty())
        text += QCoreApplication::translate("CommandLine", "\nCommands:\n");
    for (const CliCommand &command : commands()) {
        const QString synopsis = QLatin1String(command.synopsis);
        text += QStringLiteral("  vantero %1%2\n")
                    .arg(QLatin1String(command.name),
                         synopsis.isEmpty() ? QString() : QLatin1Char(' ') + synopsis);
    }
    text += QCoreApplication::translate("CommandLine", "\n"
                                                       "Options:\n"
                                                       "  --version   print the version and exit\n"
                                                       "  --help      print this help and exit\n");
    return text;
}

int runCommandLine(const QStringList &arguments)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QString name = arguments.value(0);
    if (name == QLatin1String("--version") || name == QLatin1String("-v")) {
        const TVVersionInfo info;
        out << "Vantero " << info.value(QStringLiteral("FileVersion")) << '\n';
        return 0;
    }
    if (name == QLatin1String("--help") || name == QLatin1String("-h")) {
        out << usageText();
        return 0;
    }
    if (const CliCommand *command = findCommand(name)) {
        removeUnfinishedOutputOnInterrupt();
        try {
            return command->run(arguments.mid(1));
        } catch (const std::bad_alloc &) {
            // Reported, not an abort: the output (if any) was not replaced.
            err << QCoreApplication::translate("CommandLine",
                                               "vantero %1: out of memory; nothing was written.\n")
                       .arg(name);
            return 1;
        }
    }
    err << QCoreApplication::translate("CommandLine", "vantero: unknown command '%1'\n").arg(name)
        << usageText();
    return 2;
}
