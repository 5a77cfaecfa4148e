#include "Allocator.h"
#include "AppIcons.h"
#include "AppValues.h"
#include "CommandLine.h"
#include "PageRenderer.h"
#include "PasswordDialog.h"
#include "PrinterPageSettings.h"
#include "TdmDataSrc.h"
#include "TfrmEditor.h"
#include "TfrmGetParm.h"
#include "actions/TrvActionsResource.h"
#include "commands/MergeCommand.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTimer>

#include <unistd.h>

namespace {

// "vantero FILE" opens the editor on a template; anything else that is not an option is a
// command.
bool opensEditor(int argc, char **argv)
{
    if (argc == 1)
        return true;
    const QString first = QString::fromLocal8Bit(argv[1]);
    return argc == 2 && !first.startsWith(QLatin1Char('-')) &&
           (first.endsWith(QLatin1String(".vnt"), Qt::CaseInsensitive) ||
            QFileInfo(first).isFile());
}

// Printers for "vantero merge --print": the named one, or the system's default.
std::unique_ptr<QPagedPaintDevice> openPrinter(QString &name, const TPageSettings &page,
                                               const QString &title, QString &error)
{
    const QPrinterInfo info =
        name.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(name);
    if (info.isNull()) {
        error =
            name.isEmpty()
                ? QCoreApplication::translate("main", "there is no default printer")
                : QCoreApplication::translate("main", "there is no printer named \"%1\"").arg(name);
        return nullptr;
    }
    name = info.printerName();
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    applyToPrinter(page, *printer);
    printer->setFullPage(true);
    printer->setPageLayout(pageLayoutFor(page));
    printer->setDocName(title);
    return printer;
}

} // namespace

int main(int argc, char **argv)
{
    keepFreedMemoryForReuse();
    if (!opensEditor(argc, argv)) {
        // Commands paint (barcodes, pages) but never show a window: they need fonts and a
        // painter, not a display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // Without a desktop session there is no runtime folder; Qt would warn on every run.
        if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
            const QByteArray runtime = QDir::tempPath().toLocal8Bit() + "/vantero-runtime-" +
                                       QByteArray::number(uint(getuid()));
            if (QDir().mkpath(QString::fromLocal8Bit(runtime)) &&
                QFile::setPermissions(QString::fromLocal8Bit(runtime),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
                qputenv("XDG_RUNTIME_DIR", runtime);
        }
        QGuiApplication app(argc, argv);
        QGuiApplication::setApplicationName(QStringLiteral("Vantero"));
        QGuiApplication::setDesktopFileName(QStringLiteral("org.vantero.Vantero"));
        setPrinterOpener(&openPrinter);
        return runCommandLine(QCoreApplication::arguments().mid(1));
    }

    QApplication app(argc, argv);
    // No display name: Qt would append " — Vantero" to every dialog's caption and cut them; the
    // main window names the program in its own caption, message boxes take the name above.
    QApplication::setApplicationName(QStringLiteral("Vantero"));
    // Desktops match the window to its entry (icon, name) by this.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.vantero.Vantero"));
    QApplication::setWindowIcon(
        QIcon::fromTheme(QStringLiteral("vantero"), appIcon(QStringLiteral("vantero"))));
    initApplicationValues();
    // The long-lived objects, in this order: the data-source module, the editing action module,
    // then the main window, which takes both.
    TdmDataSrc dmDataSrc;
    TrvActionsResource rvActionsResource;
    TfrmEditor editor;
    // Parameters and passwords are asked for in dialogs centred on the main window.
    dmDataSrc.setParameterPromptFactory(TfrmGetParm::factory(&editor));
    dmDataSrc.setPasswordPrompt(passwordDialog(&editor));
    editor.show();
    if (argc == 2) {
        // A template named on the command line is the user's choice: no welcome dialog.
        FirstActivation = false;
        editor.openFile(QString::fromLocal8Bit(argv[1]));
    }
    return app.exec();
}
