#include "PathsCommand.h"

#include "AppValues.h"
#include "LabelCatalogue.h"
#include "Languages.h"
#include "Providers.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

int runPathsCommand(const QStringList &arguments)
{
    QTextStream out(stdout);
    if (!arguments.isEmpty()) {
        QTextStream(stderr) << QCoreApplication::translate("PathsCommand",
                                                           "vantero paths: takes no arguments\n");
        return 2;
    }
    const TCatalogueFiles catalogue =
        TCatalogueFiles::locate(QCoreApplication::applicationDirPath());
    const auto line = [&out](const QString &what, const QString &path) {
        out << what << ": " << QDir::toNativeSeparators(path) << '\n';
    };
    line(QStringLiteral("settings"), settingsFileNameFor(QCoreApplication::applicationFilePath()));
    line(QStringLiteral("labels"), catalogue.standard);
    line(QStringLiteral("user-labels"), catalogue.user);
    line(QStringLiteral("data-links"), dataLinkFolder());
    for (const QString &language : TLanguageRegistry::instance().names()) {
        const QString file = TLanguageRegistry::translationFile(language);
        if (!file.isEmpty())
            line(QStringLiteral("translation ") + language, file);
    }
    return 0;
}
