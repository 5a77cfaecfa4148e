/*
 * Dispatches the command-line interface: runCommandLine reads the first argument as --version,
 * --help or a command name, looks the name up in a static table of CliCommand entries, and hands
 * the remaining arguments to that entry's run function. The same table supplies each command's
 * help and the general usage text; the help strings are marked for translation but translated only
 * when printed. Before a command runs, handlers for SIGINT, SIGTERM and SIGHUP are installed to
 * remove unfinished output files. An out-of-memory exception from a command is reported and gives
 * exit status 1.
 */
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
    // A function-local static, built once on first use. The entries are kept in alphabetical
    // order, which is the order usageText lists them. QT_TRANSLATE_NOOP only marks each help
    // string for extraction, so the table holds the source text and commandHelpText translates it
    // in the CommandLine context.
    static const std::vector<CliCommand> list = {
        {"barcode", BarcodeCommandSynopsis,
         QT_TRANSLATE_NOOP("CommandLine",
                           "Draws one bar code as a PNG picture, or prints its elements.\n"
                           "\n"
                           "  --type N          the symbology's number in the bar code list\n"
                           "  --text T          the text to encode\n"
                           "  --checksum        add the check digit\n"
                           "  --modul M         the narrowest element, in pixels\n"
                           "  --ratio R         wide to narrow elements\n"
                           "  --height H        the bars' height, in pixels\n"
                           "  --angle A         the rotation, in degrees\n"
                           "  --show-text POS   none, -1 to 5 or top-left ... bottom-center\n"
                           "  --font NAME       the caption's font\n"
                           "  --font-size S     the caption's size, in points\n"
                           "  --bar-color C     a colour name, #rrggbb or a template's value\n"
                           "  --back-color C    the background colour, as --bar-color\n"
                           "  -o OUT.png        write the picture to OUT.png\n"
                           "  --elements        print the element string instead\n"
                           "  --force           overwrite OUT.png when it exists\n"),
         runBarcodeCommand},
        {"export", ExportCommandSynopsis,
         QT_TRANSLATE_NOOP("CommandLine",
                           "Writes the template as another program's document, the format\n"
                           "chosen by the extension of OUT: .rtf, .xml, .html or .htm, .odt or\n"
                           ".txt.\n"
                           "\n"
                           "  --force   overwrite OUT when it exists\n"),
         runExportCommand},
        {"inspect", "TEMPLATE",
         QT_TRANSLATE_NOOP("CommandLine",
                           "Prints the template's items, tags and properties as JSON.\n"),
         runInspectCommand},
        {"labels", LabelsCommandSynopsis,
         QT_TRANSLATE_NOOP("CommandLine",
                           "list lists the label sheet catalogue; import adds the rectangular\n"
                           "sheets of label template files to the user's catalogue.\n"
                           "\n"
                           "  --user FILE   the user's catalogue file to read and add to\n"),
         runLabelsCommand},
        {"merge", MergeCommandSynopsis,
         QT_TRANSLATE_NOOP(
             "CommandLine",
             "Merges a template with its data source, or with the records of a data\n"
             "file of the same columns, into a PDF file or onto a printer. The\n"
             "template is never changed.\n"
             "\n"
             "  -o OUT.pdf              write the merged pages to OUT.pdf\n"
             "  --data FILE             read the records from FILE instead of the\n"
             "                          template's data source: CSV (.csv, .txt, .tab,\n"
             "                          .tsv), .xlsx, .xls, SQLite or Access (.mdb);\n"
             "                          every record of its table, in the file's order\n"
             "  --data -                read CSV from standard input\n"
             "  --table NAME            the table of the --data file to read (needed\n"
             "                          when it holds several)\n"
             "  --param VALUE           a value for the template query's next parameter\n"
             "  --start-label ROW,COL   the first label on the first sheet\n"
             "  --repeat N              every record N times\n"
             "  --copies-column NAME    every record as many times as its column NAME\n"
             "                          says (0: not at all); without it, the column\n"
             "                          the template names, if any\n"
             "  --copies N              every page N times\n"
             "  --strict                stop at the first problem and write nothing\n"
             "  --threads N             lay out pages on a thread of their own beside the\n"
             "                          merge and the painting when N is 2 or more (the\n"
             "                          default with two cores or more); 1: one thread\n"
             "  --print [PRINTER]       print on PRINTER or the default printer\n"
             "  --force                 overwrite OUT.pdf when it exists\n"
             "  --quiet                 show no progress\n"
             "  --json                  print the summary as one JSON object: output,\n"
             "                          written, records, recordCopies (the labels\n"
             "                          merged), pages, copies and warnings, each\n"
             "                          with its record\n"
             "  --alignment-sheet       print the sheet's alignment sheet instead\n"
             "  --calibration NAME      use the calibration of the printer NAME\n"
             "  --apply-calibration     calibrate a PDF or the alignment sheet too\n"
             "  --settings FILE         the settings file that holds the calibrations\n"
             "\n"
             "Progress shows on standard error when it is a terminal. Exit status: 0\n"
             "clean paper, 1 an error, 2 a usage error, 3 written with problems (each\n"
             "one reported with its record).\n"),
         runMergeCommand},
        {"paths", "",
         QT_TRANSLATE_NOOP("CommandLine",
                           "Prints where the settings, the label catalogues, the data link\n"
                           "files and the translations are.\n"),
         runPathsCommand},
        {"source", "tables CONNSTR | query CONNSTR SQL [--param VALUE]...",
         QT_TRANSLATE_NOOP("CommandLine",
                           "tables lists the tables of a data source; query prints what a\n"
                           "query returns, as CSV.\n"
                           "\n"
                           "  --param VALUE   a value for the query's next parameter\n"),
         runSourceCommand},
    };
    // findCommand hands out pointers into this static list, which stay valid for the life of the
    // program.
    return list;
}

// An interrupted command leaves no half-written output: the previous file stays as it was.
extern "C" void interrupted(int signal)
{
    // _exit, not exit, because it is async-signal-safe and runs no atexit handlers or stdio
    // flushing inside the handler. The status follows the shell convention: SIGINT (2) gives 130.
    TSafeFile::removeUnfinishedFiles();
    _exit(128 + signal);
}

void removeUnfinishedOutputOnInterrupt()
{
    // Zero-initialised, so sa_flags is 0; with an empty mask, no other signal is blocked while the
    // handler runs.
    struct sigaction action = {};
    action.sa_handler = &interrupted;
    sigemptyset(&action.sa_mask);
    // The handlers are installed only when a command is about to run, so the editor keeps the
    // default behaviour.
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaction(signal, &action, nullptr);
}

const CliCommand *findCommand(const QString &name)
{
    for (const CliCommand &command : commands()) {
        // The match is exact and case-sensitive; a name not in the table, including an empty one,
        // gives nullptr.
        if (name == QLatin1String(command.name))
            return &command;
    }
    return nullptr;
}

bool asksForHelp(const QStringList &arguments)
{
    // -h counts only as the first argument, while --help counts anywhere: merge a.vnt -o x.pdf
    // --help shows the merge help instead of merging.
    return arguments.value(0) == QLatin1String("-h") ||
           arguments.contains(QStringLiteral("--help"));
}

} // namespace

QString commandHelpText(const QString &name)
{
    const CliCommand *command = findCommand(name);
    if (!command)
        return QString();
    const QString synopsis = QLatin1String(command->synopsis);
    // An empty synopsis adds no trailing space, so paths shows as "Usage: vantero paths".
    return QCoreApplication::translate("CommandLine", "Usage: vantero %1%2\n")
               .arg(name, synopsis.isEmpty() ? QString() : QLatin1Char(' ') + synopsis) +
           u'\n' + QCoreApplication::translate("CommandLine", command->help);
}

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
    text +=
        QCoreApplication::translate("CommandLine", "\n"
                                                   "Options:\n"
                                                   "  --version   print the version and exit\n"
                                                   "  --help      print this help and exit\n"
                                                   "\n"
                                                   "vantero COMMAND --help explains a command.\n");
    return text;
}

int runCommandLine(const QStringList &arguments)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QString name = arguments.value(0);
    // The version is read from the executable's FileVersion entry.
    if (name == QLatin1String("--version") || name == QLatin1String("-v")) {
        const TVVersionInfo info;
        out << "Vantero " << info.value(QStringLiteral("FileVersion")) << '\n';
        return 0;
    }
    if (name == QLatin1String("--help") || name == QLatin1String("-h")) {
        out << usageText();
        return 0;
    }
    // A help request is answered before the signal handlers are installed or the command is run;
    // mid(1) drops the command name from the arguments.
    if (const CliCommand *command = findCommand(name)) {
        if (asksForHelp(arguments.mid(1))) {
            out << commandHelpText(name);
            return 0;
        }
        removeUnfinishedOutputOnInterrupt();
        try {
            // The command's return value becomes the exit status.
            return command->run(arguments.mid(1));
        } catch (const std::bad_alloc &) {
            // Reported, not an abort: the output (if any) was not replaced.
            err << QCoreApplication::translate("CommandLine",
                                               "vantero %1: out of memory; nothing was written.\n")
                       .arg(name);
            return 1;
        }
    }
    // An empty or unrecognised first argument ends here: the error and the full usage go to
    // standard error, with usage status 2.
    err << QCoreApplication::translate("CommandLine", "vantero: unknown command '%1'\n").arg(name)
        << usageText();
    return 2;
}
