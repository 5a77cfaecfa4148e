// Renders dialogs as the user sees them into PNG files, one function per picture. Runs on an X
// server (tools/screenshots.sh starts Xvfb); QWidget::grab() takes the window's own pixels.
//   vantero_screenshots OUTPUT_FOLDER [NAME...]

#include "AppValues.h"
#include "DocumentFile.h"
#include "FieldPropFixture.h"
#include "PageLayout.h"
#include "TBarcodeSettings.h"
#include "TemplateEditor.h"
#include "TfrmBuildBC.h"
#include "TfrmEditor.h"
#include "TfrmFieldProp.h"
#include "TfrmPrint.h"
#include "UserPrompts.h"
#include "ui/TfrmCounter.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QScrollBar>
#include <QTextTable>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextStream>

#include <functional>
#include <map>
#include <memory>

namespace {

struct Shot
{
    QTemporaryDir work;
    QTextStream err{stderr};
};

bool save(QWidget &widget, const QString &file)
{
    widget.show();
    QCoreApplication::processEvents();
    return widget.grab().save(file);
}

// The Number page of a real field: Price of the first record of a small shop database.
bool fieldProperties(Shot &shot, const QString &file)
{
    const QString database = shot.work.filePath(QStringLiteral("goods.db"));
    if (!fixture::goodsDatabase(database))
        return false;
    TdmDataSrc module;
    if (!fixture::openGoods(module, database, 1))
        return false;
    TTemplateEditor editor;
    fixture::loadField(editor, fixture::fieldTag(QStringLiteral("Price"), 6, -1, QString()));
    TfrmFieldProp dialog(module);
    if (!dialog.PrepareForCurrentField(&editor))
        return false;
    return save(dialog, file);
}

// A fixed EAN-13 barcode with its check digit and its code shown.
bool barCode(Shot &, const QString &file)
{
    TTemplateEditor editor;
    fixture::loadField(editor, fixture::fieldTag(QStringLiteral("590123412345"), 1, -1, QString(),
                                                 1, raNone, tkBarcode));
    TfrmBuildBC dialog;
    if (!dialog.PrepareForCurrentBarcode(&editor))
        return false;
    dialog.findChild<QCheckBox *>(QStringLiteral("cbCheckSum"))->click();
    dialog.findChild<QCheckBox *>(QStringLiteral("cbShowCode"))->click();
    return save(dialog, file);
}

// The merge dialog over the example address labels (3 x 10 on US Letter).
bool mergeDialog(Shot &, const QString &file)
{
    TDocument labels;
    try {
        labels = loadDocumentFile(QStringLiteral(VANTERO_EXAMPLES "/address-labels.vnt"));
    } catch (const Exception &) {
        return false;
    }
    const auto definition = readDataSourceKeys(labels.properties);
    if (!definition)
        return false;
    TdmDataSrc module;
    module.loadDefinition(definition);
    if (!module.OpenQuery(false))
        return false;
    TfrmPrint dialog(module, TPageSettings{});
    dialog.TemplateStream = documentToBytes(labels);
    if (!dialog.Prepare(QStringLiteral("address-labels.vnt")))
        return false;
    return save(dialog, file);
}

// A counter numbering labels from 950 with six digits.
bool counter(Shot &, const QString &file)
{
    TfrmCounter dialog;
    TCounterDef numbers;
    numbers.start = 950;
    numbers.width = 6;
    numbers.prefix = QStringLiteral("No. ");
    dialog.setCounter(numbers);
    return save(dialog, file);
}

// A main window of its own settings with an example template open; null when it cannot open.
std::unique_ptr<TfrmEditor> exampleWindow(Shot &shot, const QString &example, QSize size)
{
    SettingsFileName = shot.work.filePath(QStringLiteral("vantero.ini"));
    FirstActivation = false;
    auto window = std::make_unique<TfrmEditor>();
    window->resize(size);
    if (!window->openFile(QStringLiteral(VANTERO_EXAMPLES "/") + example))
        return nullptr;
    return window;
}

// The main window with the example letter open: menus, the three rows of tool bars, the
// ruler, and fields with their record action's mark.
bool mainWindow(Shot &shot, const QString &file)
{
    const auto window = exampleWindow(shot, QStringLiteral("letter.vnt"), QSize(900, 640));
    return window && save(*window, file);
}

// The page view: the example letter at its real size, on its sheet.
bool pageViewLetter(Shot &shot, const QString &file)
{
    const auto window = exampleWindow(shot, QStringLiteral("letter.vnt"), QSize(1000, 760));
    if (!window)
        return false;
    window->RichViewEdit1->setZoomPercent(100);
    window->show();
    QCoreApplication::processEvents();
    window->RichViewEdit1->verticalScrollBar()->setValue(0);
    return save(*window, file);
}

// The page view of a label sheet at Fit Page: every label at its true size, and one that holds
// more lines than it has room for, its cut lines hatched.
bool pageViewLabels(Shot &shot, const QString &file)
{
    const auto window =
        exampleWindow(shot, QStringLiteral("address-labels.vnt"), QSize(1000, 760));
    if (!window)
        return false;
    window->show();
    QCoreApplication::processEvents();
    TTemplateEditor *editor = window->RichViewEdit1;
    QTextTable *table = labelGridTable(*editor->document());
    if (!table)
        return false;
    QTextCursor cursor = table->cellAt(1, 1).lastCursorPosition();
    cursor.insertText(QStringLiteral("\nAttn. Accounts Payable\nBuilding 7, Floor 3\nUnit 12"));
    editor->setZoomPercent(editor->fitPagePercent());
    QCoreApplication::processEvents();
    editor->verticalScrollBar()->setValue(0);
    editor->document()->setModified(false);
    return save(*window, file);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const std::map<QString, std::function<bool(Shot &, const QString &)>> shots = {
        {QStringLiteral("field-properties"), fieldProperties},
        {QStringLiteral("bar-code"), barCode},
        {QStringLiteral("merge-dialog"), mergeDialog},
        {QStringLiteral("counter"), counter},
        {QStringLiteral("main-window"), mainWindow},
        {QStringLiteral("page-view-letter"), pageViewLetter},
        {QStringLiteral("page-view-labels"), pageViewLabels},
    };
    QStringList args = app.arguments().mid(1);
    QTextStream err(stderr);
    if (args.isEmpty()) {
        err << "usage: vantero_screenshots OUTPUT_FOLDER [NAME...]\nnames:";
        for (const auto &[name, shoot] : shots)
            err << ' ' << name;
        err << '\n';
        return 2;
    }
    const QDir out(args.takeFirst());
    if (!out.exists() && !QDir().mkpath(out.path())) {
        err << "cannot make the folder " << out.path() << '\n';
        return 1;
    }
    if (args.isEmpty()) {
        for (const auto &[name, shoot] : shots)
            args << name;
    }
    TNonInteractivePrompts prompts; // a message would be a failure: it goes to stderr
    TUserPrompts::setCurrent(&prompts);
    int status = 0;
    for (const QString &name : args) {
        const auto it = shots.find(name);
        Shot shot;
        const QString file = out.filePath(name + QStringLiteral(".png"));
        if (it == shots.end()) {
            err << "no screenshot named " << name << '\n';
            status = 1;
        } else if (!it->second(shot, file)) {
            err << "could not take " << name << '\n';
            status = 1;
        } else {
            err << "wrote " << file << '\n';
        }
    }
    TUserPrompts::setCurrent(nullptr);
    return status;
}
