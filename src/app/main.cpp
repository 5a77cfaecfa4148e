#include "CommandLine.h"
#include "TfrmEditor.h"

#include <QApplication>
#include <QGuiApplication>

int main(int argc, char **argv)
{
    if (argc > 1) {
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
    TfrmEditor editor;
    editor.show();
    return app.exec();
}
