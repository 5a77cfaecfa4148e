#include "AppValues.h"
#include "CommandLine.h"
#include "PasswordDialog.h"
#include "TdmDataSrc.h"
#include "TfrmEditor.h"
#include "TfrmGetParm.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTimer>

namespace {

// "vantero FILE" opens the editor on a template; anything else that is not an option is a
// command.
bool opensEditor(int argc, char **argv)
{
    if (argc == 1)
        return true;
    const QString first = QString::fromLocal8Bit(argv[1]);
    return argc == 2 && !first.startsWith(QLatin1Char('-')) &&
           (first.endsWith(QLatin1String(".vnt"), Qt::CaseInsensitive) || QFileInfo(first).isFile());
}

} // namespace

int main(int argc, char **argv)
{
    if (!opensEditor(argc, argv)) {
        // Commands paint (barcodes, pages) but never show a window: they need fonts and a
        // painter, not a display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        QGuiApplication::setApplicationName(QStringLiteral("Vantero"));
        return runCommandLine(QCoreApplication::arguments().mid(1));
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantero"));
    QApplication::setApplicationDisplayName(QStringLiteral("Vantero"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("vantero")));
    initApplicationValues();
    // The long-lived objects, in this order: the data-source module, then the main window,
    // which takes the module as the holder of every data source it works with.
    TdmDataSrc dmDataSrc;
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
