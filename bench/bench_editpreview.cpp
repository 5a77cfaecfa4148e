// Merge with Edit/Preview: the merge dialog's Edit of the example address labels (3 x 10 on US
// Letter, the example's 200 people repeated), then the editor showing the merged sheets, up to
// its first painted page. Prints the time of each step and the whole, then the time of one
// repaint of the view at the top and in the middle of the merged sheets. Target: 3,000 labels
// ready to edit in under 1 s. Arguments: the example folder and the number of labels (a
// multiple of 200).

#include "AppValues.h"
#include "DocumentFile.h"
#include "TdmDataSrc.h"
#include "TemplateEditor.h"
#include "TfrmEditor.h"
#include "TfrmPrint.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_editpreview EXAMPLES-FOLDER [LABELS]\n");
        return 2;
    }
    const QDir examples(QString::fromLocal8Bit(argv[1]));
    const int labels = argc > 2 ? QByteArray(argv[2]).toInt() : 3000;
    QTemporaryDir dir;
    SettingsFileName = dir.filePath(QStringLiteral("vantero.ini"));
    FirstActivation = false;

    const TDocument templ =
        loadDocumentFile(examples.filePath(QStringLiteral("address-labels.vnt")));
    TfrmEditor editor;
    editor.resize(1200, 900);
    editor.show();
    QApplication::processEvents();

    QElapsedTimer whole;
    whole.start();
    TdmDataSrc dm;
    dm.setPasswordVault(nullptr);
    dm.SetConnection(QStringLiteral("Provider=SQLite;Data Source=") +
                     examples.filePath(QStringLiteral("people.db")));
    dm.SetDefinition(QStringLiteral("people"), QStringLiteral("SELECT * FROM people ORDER BY 1"),
                     QString());
    if (!dm.OpenQuery(false))
        qFatal("cannot open the example's records");
    TfrmPrint dialog(dm, editor.pageSettings());
    dialog.TemplateStream = documentToBytes(templ);
    dialog.Prepare(QStringLiteral("bench.vnt"));
    dialog.findChild<QSpinBox *>(QStringLiteral("elLoops"))->setValue(qMax(1, labels / 200));
    QElapsedTimer step;
    step.start();
    dialog.btnEditClick();
    const TDocument merged = dialog.takeMergedDocument();
    const double mergeSeconds = step.nsecsElapsed() / 1e9;
    step.restart();
    editor.showMergedDocument(merged);
    const double convertSeconds = step.nsecsElapsed() / 1e9;
    step.restart();
    editor.RichViewEdit1->viewport()->repaint();
    QApplication::processEvents();
    const double paintSeconds = step.nsecsElapsed() / 1e9;
    std::printf("%d labels: merge %.2f s, into the editor %.2f s, first paint %.2f s, "
                "ready to edit %.2f s (target 1 s)\n",
                labels, mergeSeconds, convertSeconds, paintSeconds, whole.nsecsElapsed() / 1e9);

    // The caret's blink and every scroll repaint the view: a repaint should cost what is on
    // screen, not the whole merged document. Timed at the top and in the middle of it.
    TTemplateEditor *view = editor.RichViewEdit1;
    const int repaints = 20;
    const auto repaintMs = [view, repaints] {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < repaints; ++i)
            view->viewport()->repaint();
        return timer.nsecsElapsed() / 1e6 / repaints;
    };
    const double topMs = repaintMs();
    QScrollBar *down = view->verticalScrollBar();
    down->setValue(down->maximum() / 2);
    QApplication::processEvents();
    const double middleMs = repaintMs();
    std::printf("repaint of the view: %.2f ms at the top, %.2f ms in the middle\n", topMs,
                middleMs);
    view->document()->setModified(false);
    return 0;
}
