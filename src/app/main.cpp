#include "CommandLine.h"
#include "TfrmEditor.h"

#include <QApplication>

int main(int argc, char **argv)
{
    if (argc > 1) {
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("Vantero"));
        return runCommandLine(QCoreApplication::arguments().mid(1));
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantero"));
    QApplication::setApplicationDisplayName(QStringLiteral("Vantero"));
    TfrmEditor editor;
    editor.show();
    return app.exec();
}
