#include "ExportCommand.h"

#include "DocumentFile.h"
#include "Exception.h"
#include "actions/DocumentExport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("ExportCommand", text);
}

int fail(const QString &message, int status)
{
    QTextStream(stderr) << "vantero export: " << message << '\n';
    return status;
}

} // namespace

int runExportCommand(const QStringList &arguments)
{
    QStringList files;
    bool force = false;
    for (const QString &argument : arguments) {
        if (argument == QLatin1String("--force"))
            force = true;
        else if (argument.startsWith(QLatin1String("--")))
            return fail(tr("unknown option %1\nusage: vantero export %2")
                            .arg(argument, QLatin1String(ExportCommandSynopsis)),
                        2);
        else
            files << argument;
    }
    if (files.size() != 2)
        return fail(tr("usage: vantero export %1").arg(QLatin1String(ExportCommandSynopsis)), 2);
    const QString &source = files[0];
    const QString &output = files[1];
    const QFileInfo in(source);
    const QFileInfo out(output);
    if (out.exists() && in.exists() && out.canonicalFilePath() == in.canonicalFilePath())
        return fail(tr("%1 is the template itself; choose another file name.")
                        .arg(QDir::toNativeSeparators(output)),
                    2);
    const QString suffix = QFileInfo(output).suffix().toLower();
    if (!exportExtensions().contains(suffix))
        return fail(tr("%1: the extension says no format this command writes (.rtf, .xml, "
                       ".html, .htm, .odt, .txt)")
                        .arg(QDir::toNativeSeparators(output)),
                    2);
    if (out.exists() && !force)
        return fail(tr("%1 exists; give --force to replace it, or choose another file name.")
                        .arg(QDir::toNativeSeparators(output)),
                    2);
    try {
        const TDocument document = loadDocumentFile(source);
        exportByExtension(document, output, out.completeBaseName() + QStringLiteral("-img"));
    } catch (const Exception &error) {
        return fail(error.message(), 1);
    }
    return 0;
}
