/*
 * Qt Test suite that builds a TfrmEditor main window in each test and checks its menus, tool bars,
 * font name and size boxes, table insertion, export, hyperlinks, translated captions and ruler.
 * Each test gets a fresh TAnsweringPrompts from init. Tests queue answers in its fileAnswers and
 * colorAnswers lists, then read back the fileQuestions, messages and urls it holds. init also
 * moves the settings file into a temporary directory and deletes it, switches to US English, and
 * zeroes TrvActionsResource's static beep counter and dialog runner, so every test starts from the
 * same global state. Documents are written with saveTemplate or saveDocumentFile and opened with
 * openFile. The editor's contents come back as a TDocument through textDocumentToModel for
 * comparison.
 */
#include "AnsweringPrompts.h"
#include "AppValues.h"
#include "DocumentFile.h"
#include "DocumentFixture.h"
#include "Languages.h"
#include "TemplateEditor.h"
#include "TextDocumentConverter.h"
#include "TfrmEditor.h"
#include "actions/ActionDialogs.h"
#include "actions/TRuler.h"
#include "actions/TrvActionsResource.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextList>
#include <QToolBar>
#include <QToolButton>

// The main window's menus, tool bars and font boxes, its export and its hyperlinks.
class TestEditorToolBars : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs init before each test function and cleanup after it, so the static state reset
    // there never leaks from one test into the next.
    void init();
    void cleanup();
    void menusInOrder();
    void toolBarRows();
    void toolBarButtonsShowIcons();
    void keysReachTheActions();
    void documentFontsBoldSortedAndReplaced();
    void fontNameBox();
    // Supplies one row per typed size; QtTest runs fontSizeBox once for each row.
    void fontSizeBox_data();
    void fontSizeBox();
    void boxesFollowTheCaret();
    void colourButtonPressedWhilePickerOpen();
    void tableFromTheTableMenu();
    void tableSizePicker();
    void exportHtmlLinksAndPictures();
    void exportOdtAndText();
    void hyperlinkFollowed();
    void fontBoxShowsTheRealFont();
    void downloadHint();
    void germanCaptions();
    void rulerUnitsAndMargins();
    void rulerEditsIndentsAndTabs();

private:
    // Writes a template with one text style and one text item per font, then returns the file's
    // path inside m_dir.
    QString saveTemplate(const QString &name, const QStringList &fonts);
    // Counts the leading items of the font box that the editor marks as document fonts.
    static int markedCount(const QComboBox &box);

    // One temporary directory for the whole test object, shared by every test, holding the
    // settings file, templates and export output.
    QTemporaryDir m_dir;
    // Owned by the test object, recreated in init and deleted in cleanup;
    // colourButtonPressedWhilePickerOpen swaps in a subclass.
    TAnsweringPrompts *m_prompts = nullptr;
};

namespace {

// Two installed families in the order the box sorts them, and a third.
QStringList installedFonts()
{
    // The database can list a family more than once, so duplicates are dropped before picking.
    QStringList families = QFontDatabase::families();
    families.removeDuplicates();
    QStringList chosen;
    // Preferred families are taken first, in this fixed order, when installed; the loop below
    // fills up to three from any others. Fewer than three come back only when fewer families are
    // installed.
    for (const QString &f : {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Sans"),
                             QStringLiteral("Liberation Mono")}) {
        if (families.contains(f))
            chosen << f;
    }
    for (const QString &f : std::as_const(families)) {
        // Stops once three are chosen, so at most three names are returned.
        if (chosen.size() >= 3)
            break;
        if (!chosen.contains(f))
            chosen << f;
    }
    return chosen;
}

// How many pixels of the icon drawn at tool bar size are not transparent.
int paintedPixels(const QIcon &icon)
{
    // Renders at 22 by 22 and counts pixels with any alpha. A null icon gives a null image of
    // height zero, so the count is 0.
    const QImage image = icon.pixmap(QSize(22, 22)).toImage();
    int painted = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            painted += qAlpha(image.pixel(x, y)) > 0;
    }
    return painted;
}

// Gives an empty byte array when the file cannot be opened, so later content checks fail instead
// of crashing.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

void TestEditorToolBars::init()
{
    // A new prompts object each test, so queued answers and recorded questions never carry over.
    m_prompts = new TAnsweringPrompts;
    // SettingsFileName is global; pointing it into m_dir and deleting the file means defaults
    // apply unless a test writes its own settings first, as germanCaptions and
    // rulerUnitsAndMargins do.
    SettingsFileName = m_dir.filePath(QStringLiteral("vantero.ini"));
    QFile::remove(SettingsFileName);
    FirstActivation = false;
    // germanCaptions switches the language, so every test starts back in US English.
    TLanguageRegistry::instance().switchTo(EnglishUS);
    // Tests compare beepCount with absolute values such as 1, which only holds if it starts at
    // zero.
    TrvActionsResource::beepCount = 0;
    // tableFromTheTableMenu installs a dialog runner lambda; clearing it keeps real dialog
    // handling for other tests.
    TrvActionsResource::dialogRunner = nullptr;
}

void TestEditorToolBars::cleanup()
{
    // Deletes whichever object m_prompts holds, including the probe that
    // colourButtonPressedWhilePickerOpen put in its place.
    delete m_prompts;
    m_prompts = nullptr;
    TrvActionsResource::dialogRunner = nullptr;
}

QString TestEditorToolBars::saveTemplate(const QString &name, const QStringList &fonts)
{
    // The empty document's items and text styles are cleared so that style index i belongs to font
    // i and no earlier item precedes the first run.
    TDocument d = TDocument::makeEmpty();
    d.body.items.clear();
    d.styles.textStyles.clear();
    for (qsizetype i = 0; i < fonts.size(); ++i) {
        TTextStyle style;
        style.fontName = fonts.at(i);
        // Sizes grow by four points per font: 10, 14, 18 and so on. boxesFollowTheCaret relies on
        // the second font being at 14.
        style.fontSize = 10 + 4 * double(i);
        d.styles.textStyles.push_back(style);
        // One item per font using style i; the last argument is false only for the first item.
        d.body.items.push_back(fixture::text(fonts.at(i), int(i), i > 0));
    }
    const QString path = m_dir.filePath(name);
    saveDocumentFile(d, path);
    return path;
}

int TestEditorToolBars::markedCount(const QComboBox &box)
{
    int count = 0;
    // Stops at the first unmarked item, so only the leading marked section counts; an empty box or
    // a box with no marks gives 0.
    while (count < box.count() && TfrmEditor::isMarkedFont(box, count))
        ++count;
    return count;
}

void TestEditorToolBars::menusInOrder()
{
    TfrmEditor editor;
    QStringList titles;
    for (QAction *menu : editor.menuBar()->actions())
        titles << (menu->isVisible() ? menu->text() : QStringLiteral("(hidden) ") + menu->text());
    QCOMPARE(titles, (QStringList{"&File", "&Edit", "&Font", "&Paragraph", "F&ormat", "&Insert",
                                  "&Table", "(hidden) Spell", "&Tools", "&Help"}));
    // The Insert menu ends with the program's own items; File keeps its commands.
    QMenu *insert = editor.menuBar()->actions().at(5)->menu();
    QCOMPARE(insert->actions().first()->objectName(), QStringLiteral("rvActionInsertFile1"));
    // The second-to-last entry is the bar code item, directly before the counter.
    QCOMPARE(insert->actions().at(insert->actions().size() - 2)->objectName(),
             QStringLiteral("miInsBarCode"));
    QCOMPARE(insert->actions().last()->objectName(), QStringLiteral("miInsCounter"));
    QStringList file;
    for (QAction *a : editor.menuBar()->actions().at(0)->menu()->actions())
        file << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
    QCOMPARE(file,
             (QStringList{"rvActionNew1", "rvActionOpen1", "rvActionSave1", "rvActionSaveAs1",
                          "rvActionExport1", "-", "rvActionPageSetup1", "rvActionPrintPreview1",
                          "rvActionPrint1", "-", "RecentFiles1", "-", "Exit1"}));
    // The Save As dialog has its title.
    m_prompts->fileAnswers << QString();
    // The empty answer is queued for the file prompt; the test checks only the caption the prompt
    // was asked with.
    editor.actionsResource().action(QStringLiteral("rvActionSaveAs1"))->trigger();
    QCOMPARE(m_prompts->fileQuestions.value(0), QStringLiteral("Save As"));
}

void TestEditorToolBars::toolBarRows()
{
    TfrmEditor editor;
    // A child widget counts as visible only when its window is shown, so the visibility checks
    // below need the window on screen.
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    // findChild gives null for a missing name, so each QVERIFY2 checks for the bar before reading
    // isVisible.
    auto bar = [&](const char *name) { return editor.findChild<QToolBar *>(QLatin1String(name)); };
    for (const char *name :
         {"tbMain", "tbCellBorders", "tbTable", "tbFormatting", "tbFont", "tbFields"})
        QVERIFY2(bar(name) && bar(name)->isVisible(), name);
    // Three rows: Main, Cell Borders and Table; Formatting; Font and the program's own.
    QCOMPARE(editor.toolBarBreak(bar("tbFormatting")), true);
    QCOMPARE(editor.toolBarBreak(bar("tbFont")), true);
    QCOMPARE(editor.toolBarBreak(bar("tbCellBorders")), false);
    QCOMPARE(editor.toolBarBreak(bar("tbFields")), false);
    QVERIFY(bar("tbFont")->isAncestorOf(editor.cmbFont));
    QVERIFY(bar("tbFont")->isAncestorOf(editor.cmbFontSize));
    QCOMPARE(editor.cmbFont->maxVisibleItems(), 20);
    // A null completer means typed text is not auto-completed from the family list.
    QVERIFY(!editor.cmbFont->completer());
    // qobject_cast gives null if the action's widget is not a tool button, and the QVERIFY catches
    // that.
    auto *insertTable = qobject_cast<QToolButton *>(bar("tbMain")->widgetForAction(
        editor.actionsResource().action(QStringLiteral("rvActionInsertTable1"))));
    QVERIFY(insertTable && insertTable->menu());
    // MenuButtonPopup splits the button: the main part triggers the action and the arrow opens the
    // menu.
    QCOMPARE(insertTable->popupMode(), QToolButton::MenuButtonPopup);
    editor.close();
}

void TestEditorToolBars::toolBarButtonsShowIcons()
{
    // A desktop without any icon theme: the icons are the program's own.
    const QStringList searchPaths = QIcon::themeSearchPaths();
    const QString themeName = QIcon::themeName();
    const QString fallbackTheme = QIcon::fallbackThemeName();
    // With no search paths, a theme named "none" and no fallback, no icon can come from a desktop
    // theme.
    QIcon::setThemeSearchPaths({});
    QIcon::setThemeName(QStringLiteral("none"));
    QIcon::setFallbackThemeName(QString());
    // Restore's destructor runs even when a failed QVERIFY returns early, so later tests always
    // see the original icon theme.
    struct Restore
    {
        QStringList paths;
        QString name, fallback;
        ~Restore()
        {
            QIcon::setThemeSearchPaths(paths);
            QIcon::setThemeName(name);
            QIcon::setFallbackThemeName(fallback);
        }
    } restore{searchPaths, themeName, fallbackTheme};

    TfrmEditor editor;
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QStringList buttons;
    // Goes through every tool bar in the window, including the program's own bar.
    for (QToolBar *bar : editor.findChildren<QToolBar *>()) {
        for (QAction *action : bar->actions()) {
            // The font boxes and the ruler are no buttons.
            auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(action));
            if (!button)
                continue;
            // The name is bar/action for action buttons, or bar/button when the button has no
            // default action; the list below matches these names.
            const QString name = bar->objectName() + QLatin1Char('/') +
                                 (button->defaultAction() ? button->defaultAction()->objectName()
                                                          : button->objectName());
            buttons << name;
            QVERIFY2(!button->icon().isNull(), qPrintable(name));
            // At least 20 painted pixels out of 22 by 22 rules out blank or almost empty icons.
            QVERIFY2(paintedPixels(button->icon()) >= 20, qPrintable(name));
            QVERIFY2(button->toolButtonStyle() == Qt::ToolButtonIconOnly, qPrintable(name));
            QVERIFY2(!button->toolTip().isEmpty(), qPrintable(name));
            // Only the icon takes room: a button that showed its words would be wide.
            QVERIFY2(button->sizeHint().width() < 60, qPrintable(name));
        }
    }
    // These names must show up, so the loop above cannot pass just because it found no buttons.
    for (const char *name : {"tbMain/rvActionNew1", "tbFormatting/rvActionFontOverline1",
                             "tbTable/rvActionTableDeleteTable1", "tbFields/tbFldAction",
                             "tbFields/ToolButton65", "tbFields/tbtnHints"})
        QVERIFY2(buttons.contains(QLatin1String(name)), name);
    // The words stay as the tool tip.
    auto *grow =
        qobject_cast<QToolButton *>(editor.findChild<QToolBar *>(QStringLiteral("tbFormatting"))
                                        ->widgetForAction(editor.actionsResource().action(
                                            QStringLiteral("rvActionFontGrowOnePoint1"))));
    QVERIFY(grow);
    QCOMPARE(grow->toolTip(), QStringLiteral("Grow Font By One Point"));

    // An icon the menus show is drawn too.
    QList<QMenu *> menus;
    for (QAction *top : editor.menuBar()->actions())
        menus << top->menu();
    // Walks the menus breadth first: submenus go to the back of the queue, and each leaf action
    // that has an icon must draw at least 20 pixels.
    while (!menus.isEmpty()) {
        QMenu *menu = menus.takeFirst();
        for (QAction *action : menu->actions()) {
            if (action->menu())
                menus << action->menu();
            else if (!action->icon().isNull())
                QVERIFY2(paintedPixels(action->icon()) >= 20, qPrintable(action->objectName()));
        }
    }
    editor.close();
}

void TestEditorToolBars::keysReachTheActions()
{
    TfrmEditor editor;
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    // The window is activated and the editor focused so the typed keys and shortcuts go to the
    // editor.
    editor.activateWindow();
    editor.RichViewEdit1->setFocus();
    QTest::keyClicks(editor.RichViewEdit1, QStringLiteral("one two"));
    // Ctrl+A selects both words, so Ctrl+B must make the first item bold.
    QTest::keyClick(editor.RichViewEdit1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor.RichViewEdit1, Qt::Key_B, Qt::ControlModifier);
    TDocument d = textDocumentToModel(*editor.RichViewEdit1->document());
    QVERIFY(d.styles.textStyle(d.body.items.front().styleNo).bold);
    // Ctrl+Enter: a page break, not a line of its own inside the paragraph.
    QTextCursor end = editor.RichViewEdit1->textCursor();
    // Position 3 lies right after "one", so Ctrl+Return splits the text into "one" and " two", and
    // the second item carries the page break.
    end.setPosition(3);
    editor.RichViewEdit1->setTextCursor(end);
    QTest::keyClick(editor.RichViewEdit1, Qt::Key_Return, Qt::ControlModifier);
    d = textDocumentToModel(*editor.RichViewEdit1->document());
    // Exactly two items show the break made a new paragraph instead of a line break inside one.
    QCOMPARE(d.body.items.size(), size_t(2));
    QVERIFY(d.body.items[1].pageBreakBefore);
    QCOMPARE(d.body.items[1].text, QStringLiteral(" two"));
    // Marks the document unmodified so that quitting finds no unsaved changes.
    editor.RichViewEdit1->document()->setModified(false);
    // Ctrl+Q quits, as in every program of the desktop.
    QTest::keyClick(editor.RichViewEdit1, Qt::Key_Q, Qt::ControlModifier);
    // QTRY_VERIFY keeps processing events and retries until the window hides or the timeout ends.
    QTRY_VERIFY(!editor.isVisible());
}

void TestEditorToolBars::documentFontsBoldSortedAndReplaced()
{
    const QStringList fonts = installedFonts();
    // The test needs three installed families and fails on a system with fewer.
    QVERIFY(fonts.size() >= 3);
    TfrmEditor editor;
    // A new editor has no document fonts, so nothing is marked.
    QCOMPARE(markedCount(*editor.cmbFont), 0);
    // Baseline item count, used to show that marked entries are extra copies added at the top.
    const int installed = editor.cmbFont->count();
    // Two installed fonts (given out of order) and one that is not installed.
    QVERIFY(editor.openFile(saveTemplate(
        QStringLiteral("first.vnt"), {fonts.at(1), QStringLiteral("No Such Font"), fonts.at(0)})));
    QCOMPARE(markedCount(*editor.cmbFont), 2);
    QStringList marked{editor.cmbFont->itemText(0), editor.cmbFont->itemText(1)};
    QStringList sorted{fonts.at(0), fonts.at(1)};
    // Sorted with locale-aware comparison, the order the marked section is expected to use.
    std::sort(sorted.begin(), sorted.end(),
              [](const QString &a, const QString &b) { return a.localeAwareCompare(b) < 0; });
    QCOMPARE(marked, sorted);
    // Marked entries carry a bold font in FontRole; item 2, the first entry of the full list, is
    // not bold.
    QVERIFY(editor.cmbFont->itemData(0, Qt::FontRole).value<QFont>().bold());
    QVERIFY(!editor.cmbFont->itemData(2, Qt::FontRole).value<QFont>().bold());
    // Both stay in the full list below.
    QCOMPARE(editor.cmbFont->count(), installed + 2);
    for (const QString &f : sorted) {
        int unmarked = 0;
        // Scans the full list below the two marked entries; each marked font must appear there
        // exactly once.
        for (int i = 2; i < editor.cmbFont->count(); ++i)
            unmarked += editor.cmbFont->itemText(i) == f;
        QCOMPARE(unmarked, 1);
    }
    // Another template replaces the section.
    QVERIFY(editor.openFile(saveTemplate(QStringLiteral("second.vnt"), {fonts.at(2)})));
    QCOMPARE(markedCount(*editor.cmbFont), 1);
    QCOMPARE(editor.cmbFont->itemText(0), fonts.at(2));
    QCOMPARE(editor.cmbFont->count(), installed + 1);
}

void TestEditorToolBars::fontNameBox()
{
    const QStringList fonts = installedFonts();
    TfrmEditor editor;
    QVERIFY(editor.openFile(saveTemplate(QStringLiteral("one.vnt"), {fonts.at(0)})));
    // Selects the whole document so a font change would reach every run.
    QTextCursor all(editor.RichViewEdit1->document());
    all.select(QTextCursor::Document);
    editor.RichViewEdit1->setTextCursor(all);
    // Snapshot used to prove the rejected name changed nothing.
    const TDocument before = textDocumentToModel(*editor.RichViewEdit1->document());

    // An unknown name beeps and changes nothing.
    editor.cmbFont->setEditText(QStringLiteral("No Such Font At All"));
    // Return in the box's line edit commits the typed name.
    QTest::keyClick(editor.cmbFont->lineEdit(), Qt::Key_Return);
    // 1 is an absolute count, since init zeroed the counter.
    QCOMPARE(TrvActionsResource::beepCount, 1);
    QVERIFY(textDocumentToModel(*editor.RichViewEdit1->document()) == before);
    QCOMPARE(markedCount(*editor.cmbFont), 1);

    // A known name, typed in another case, is applied and joins the document fonts.
    editor.cmbFont->setEditText(fonts.at(1).toUpper());
    QTest::keyClick(editor.cmbFont->lineEdit(), Qt::Key_Return);
    // Still 1: the accepted name adds no beep.
    QCOMPARE(TrvActionsResource::beepCount, 1);
    const TDocument after = textDocumentToModel(*editor.RichViewEdit1->document());
    QCOMPARE(after.styles.textStyle(after.body.items.front().styleNo).fontName, fonts.at(1));
    // The applied font joins the marked section, so it grows from 1 to 2.
    QCOMPARE(markedCount(*editor.cmbFont), 2);
    QVERIFY(editor.RichViewEdit1->document()->isModified());
}

void TestEditorToolBars::fontSizeBox_data()
{
    // Each row gives the text typed into the size box and whether a beep is expected.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("beeps");
    QTest::newRow("integer") << "14" << false;
    // Only a whole number is accepted; a trailing letter, a fraction and empty text are all
    // expected to beep.
    QTest::newRow("trailing letter") << "12a" << true;
    QTest::newRow("fraction") << "10.5" << true;
    QTest::newRow("empty") << "" << true;
}

void TestEditorToolBars::fontSizeBox()
{
    QFETCH(QString, typed);
    QFETCH(bool, beeps);
    TfrmEditor editor;
    QTextCursor cursor = editor.RichViewEdit1->textCursor();
    // Inserts "text" and selects it all, so an accepted size applies to the whole run.
    cursor.insertText(QStringLiteral("text"));
    cursor.select(QTextCursor::Document);
    editor.RichViewEdit1->setTextCursor(cursor);
    const TDocument before = textDocumentToModel(*editor.RichViewEdit1->document());
    editor.cmbFontSize->setEditText(typed);
    QTest::keyClick(editor.cmbFontSize->lineEdit(), Qt::Key_Return);
    const TDocument after = textDocumentToModel(*editor.RichViewEdit1->document());
    // One beep for rejected input and none for accepted input, counted from zero.
    QCOMPARE(TrvActionsResource::beepCount, beeps ? 1 : 0);
    // A rejected size leaves the document as it was; an accepted "14" sets the run to 14.0 points.
    if (beeps)
        QVERIFY(after == before);
    else
        QCOMPARE(after.styles.textStyle(after.body.items.front().styleNo).fontSize, 14.0);
    // Enter adds no line break.
    QCOMPARE(after.body.items.size(), before.body.items.size());
}

void TestEditorToolBars::boxesFollowTheCaret()
{
    const QStringList fonts = installedFonts();
    TfrmEditor editor;
    // Two runs: the first font at 10 points, the second at 14.
    QVERIFY(editor.openFile(saveTemplate(QStringLiteral("two.vnt"), {fonts.at(0), fonts.at(1)})));
    // The second run: the second font at 14 points.
    QTextCursor cursor(editor.RichViewEdit1->document());
    // The first run's length plus one for the paragraph end reaches the start of the second
    // paragraph; one more puts the caret after its first character, so the format read at the
    // caret is the second run's.
    cursor.setPosition(int(fonts.at(0).size()) + 2);
    editor.RichViewEdit1->setTextCursor(cursor);
    QCOMPARE(editor.cmbFont->currentText(), fonts.at(1));
    // "14" is 10 + 4 × 1, the size saveTemplate gave the second style.
    QCOMPARE(editor.cmbFontSize->currentText(), QStringLiteral("14"));
    // The size box must still hold its list of sizes after being updated.
    QVERIFY(editor.cmbFontSize->count() > 0);
    // The window's own changes to the boxes applied nothing.
    QVERIFY(!editor.RichViewEdit1->document()->isModified());
    QCOMPARE(TrvActionsResource::beepCount, 0);
}

namespace {

// Notes whether the tool bar button was shown pressed while the colour was asked for.
class PressedProbe : public TAnsweringPrompts
{
public:
    // The button to watch; while it is null every call records false.
    QToolButton *button = nullptr;
    QList<bool> downWhileAsked;
    // Records the button's pressed state at the moment the colour is asked for, then lets the base
    // class give the queued answer.
    bool chooseColor(QColor &color, const QString &caption) override
    {
        downWhileAsked << (button && button->isDown());
        return TAnsweringPrompts::chooseColor(color, caption);
    }
};

} // namespace

void TestEditorToolBars::colourButtonPressedWhilePickerOpen()
{
    // The default prompts object is replaced by the probe; cleanup deletes it through m_prompts.
    delete m_prompts;
    auto *probe = new PressedProbe;
    m_prompts = probe;
    TfrmEditor editor;
    QAction *color = editor.actionsResource().action(QStringLiteral("rvActionFontColor1"));
    probe->button = qobject_cast<QToolButton *>(
        editor.findChild<QToolBar *>(QStringLiteral("tbFormatting"))->widgetForAction(color));
    QVERIFY(probe->button);
    // One red answer for the button click; the menu trigger below finds no answer queued.
    probe->colorAnswers << QColor(Qt::red);
    probe->button->click();
    // The button reads as pressed while the picker is open and is released once it closes.
    QCOMPARE(probe->downWhileAsked, QList<bool>{true});
    QVERIFY(!probe->button->isDown());
    // From the menu no button changes.
    color->trigger();
    // Triggering the action directly leaves the button up, so the second entry is false.
    QCOMPARE(probe->downWhileAsked, (QList<bool>{true, false}));
}

void TestEditorToolBars::tableFromTheTableMenu()
{
    TfrmEditor editor;
    // The static hook runs dialogs in place of showing them: the table size dialog gets 3 rows and
    // 2 columns and is accepted, and any other dialog is rejected.
    TrvActionsResource::dialogRunner = [](QDialog &dialog) {
        auto *size = qobject_cast<TfrmInsertTable *>(&dialog);
        if (!size)
            return int(QDialog::Rejected);
        size->spnRows->setValue(3);
        size->spnColumns->setValue(2);
        return int(QDialog::Accepted);
    };
    // Index 6 is the Table menu per the order menusInOrder checks.
    QMenu *table = editor.menuBar()->actions().at(6)->menu();
    QCOMPARE(table->actions().first()->objectName(), QStringLiteral("rvActionInsertTable1"));
    table->actions().first()->trigger();
    const TDocument d = textDocumentToModel(*editor.RichViewEdit1->document());
    const TTable *t = nullptr;
    // Keeps the last table item found; the document holds only the one inserted.
    for (const TItem &item : d.body.items)
        if (item.isTable())
            t = item.table.get();
    QVERIFY(t);
    QCOMPARE(t->rowCount(), 3);
    QCOMPARE(t->columnCount(), 2);
    // A table inserted this way must have no borders and no cell spacing.
    QCOMPARE(t->borderWidth, 0.0);
    QCOMPARE(t->cellBorderWidth, 0.0);
    QCOMPARE(t->cellHSpacing, 0.0);
    QCOMPARE(t->cellVSpacing, 0.0);
}

void TestEditorToolBars::tableSizePicker()
{
    TfrmEditor editor;
    // The picker lives inside the pmFakeDropDown menu, which is never shown here.
    auto *menu = editor.findChild<QMenu *>(QStringLiteral("pmFakeDropDown"));
    QVERIFY(menu);
    auto *picker = menu->findChild<TTableSizePicker *>();
    QVERIFY(picker);
    // Sized to its hint so its cells have their places though it is never shown.
    picker->resize(picker->sizeHint());
    // Over the third row, fourth column, then a click.
    QTest::mouseMove(picker, QPoint(3 * 18 + 5, 2 * 18 + 5));
    QTest::mouseRelease(picker, Qt::LeftButton, {}, QPoint(3 * 18 + 5, 2 * 18 + 5));
    const TDocument d = textDocumentToModel(*editor.RichViewEdit1->document());
    const TTable *t = nullptr;
    for (const TItem &item : d.body.items)
        if (item.isTable())
            t = item.table.get();
    QVERIFY(t);
    QCOMPARE(t->rowCount(), 3);
    QCOMPARE(t->columnCount(), 4);
    QCOMPARE(t->borderWidth, 0.0);
}

void TestEditorToolBars::exportHtmlLinksAndPictures()
{
    TfrmEditor editor;
    // The fixture holds a hyperlink whose target has characters HTML escapes, and pictures.
    const QString path = m_dir.filePath(QStringLiteral("every.vnt"));
    saveDocumentFile(fixture::document(), path);
    QVERIFY(editor.openFile(path));
    const QString html = m_dir.filePath(QStringLiteral("out/page.html"));
    // The out directory is created first; the export writes the page and its pictures into it.
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("out")));
    m_prompts->fileAnswers << html;
    // Returns true once the export has been written.
    QVERIFY(editor.rvActionExport1Execute());
    QCOMPARE(m_prompts->fileQuestions.value(0), QStringLiteral("Export"));
    const QString page = QString::fromUtf8(readAll(html));
    // The & in the link target must appear as &amp; in the href, with target and title attributes
    // kept.
    QVERIFY2(page.contains(QStringLiteral("<a href=\"https://example.org/labels?a=1&amp;b=2\" "
                                          "target=\"_blank\" title=\"Click here!\"")),
             qPrintable(page));
    QVERIFY(page.contains(QStringLiteral("our site")));
    // Pictures are files of their own beside the page, named with the prefix.
    QVERIFY(page.contains(QStringLiteral("src=\"img1.png\"")));
    QVERIFY(QFileInfo::exists(m_dir.filePath(QStringLiteral("out/img1.png"))));
    QVERIFY(QFileInfo::exists(m_dir.filePath(QStringLiteral("out/img2.bmp"))));
    QVERIFY(!QImage(m_dir.filePath(QStringLiteral("out/img1.png"))).isNull());
}

void TestEditorToolBars::exportOdtAndText()
{
    TfrmEditor editor;
    const QString path = m_dir.filePath(QStringLiteral("every.vnt"));
    saveDocumentFile(fixture::document(), path);
    QVERIFY(editor.openFile(path));
    const QString text = m_dir.filePath(QStringLiteral("plain.txt"));
    const QString odt = m_dir.filePath(QStringLiteral("doc.odt"));
    // Three answers for the three export calls below, used in order: plain text, ODT, then a .doc
    // name.
    m_prompts->fileAnswers << text << odt << m_dir.filePath(QStringLiteral("x.doc"));
    QVERIFY(editor.rvActionExport1Execute());
    const QString plain = QString::fromUtf8(readAll(text));
    QVERIFY(plain.startsWith(QStringLiteral("Dear Name, see below\nLine one\nLine two\n")));
    // The text must contain no byte order mark and no object replacement character, which stands
    // in for embedded objects in a text document.
    QVERIFY(!plain.contains(QChar(0xFEFF)) && !plain.contains(QChar(0xFFFC)));
    QVERIFY(editor.rvActionExport1Execute());
    const QByteArray zip = readAll(odt);
    // An ODT file is a zip archive, so it starts with "PK" and holds its MIME type string.
    QVERIFY(zip.startsWith("PK"));
    QVERIFY(zip.contains("application/vnd.oasis.opendocument.text"));
    // A type the program cannot write is refused with a message.
    QVERIFY(!editor.rvActionExport1Execute());
    QCOMPARE(m_prompts->messages.size(), 1);
    QVERIFY(m_prompts->messages.first().text.contains(QStringLiteral("\"doc\"")));
}

void TestEditorToolBars::hyperlinkFollowed()
{
    TfrmEditor editor;
    const QString path = m_dir.filePath(QStringLiteral("every.vnt"));
    saveDocumentFile(fixture::document(), path);
    QVERIFY(editor.openFile(path));
    // A 900 by 900 window keeps the link on screen.
    editor.resize(900, 900);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    // Find the link on the screen and Ctrl-click it.
    QTextDocument *doc = editor.RichViewEdit1->document();
    QTextCursor link = doc->find(QStringLiteral("our site"));
    QVERIFY(!link.isNull());
    QTextCursor middle(doc);
    // Three characters into the link keeps the point away from its edges.
    middle.setPosition(link.selectionStart() + 3);
    const QRect at = editor.RichViewEdit1->cursorRect(middle);
    // cursorRect is a thin caret rectangle; its centre moved 2 px to the right lies over a
    // character of the link.
    const QPoint point = at.center() + QPoint(2, 0);
    // linkAt gives the target with a plain &; the escaping seen in exportHtmlLinksAndPictures
    // happens only in the HTML output.
    QCOMPARE(editor.RichViewEdit1->linkAt(point),
             QStringLiteral("https://example.org/labels?a=1&b=2"));
    // A Ctrl-click passes the link to the prompts object, which records it in urls.
    QTest::mouseClick(editor.RichViewEdit1->viewport(), Qt::LeftButton, Qt::ControlModifier, point);
    QCOMPARE(m_prompts->urls, QStringList{"https://example.org/labels?a=1&b=2"});
    // A plain click only places the caret.
    QTest::mouseClick(editor.RichViewEdit1->viewport(), Qt::LeftButton, {}, point);
    // A plain click must not follow the link, so urls still holds one entry.
    QCOMPARE(m_prompts->urls.size(), 1);
    // Under the mouse the link turns red, and back when the mouse leaves it.
    QTest::mouseMove(editor.RichViewEdit1->viewport(), point);
    // The hover state is set from mouse events, so the test polls until it appears.
    QTRY_VERIFY(editor.RichViewEdit1->hoveredLink());
    QImage shown = editor.RichViewEdit1->viewport()->grab().toImage();
    int red = 0;
    // Scans a band 20 px to each side of the caret rectangle, limited to the grabbed image, and
    // counts pixels with strong red and little blue.
    for (int x = at.left() - 20; x < at.right() + 20; ++x)
        for (int y = at.top(); y <= at.bottom(); ++y)
            red += x >= 0 && x < shown.width() && y >= 0 && y < shown.height() &&
                   qRed(shown.pixel(x, y)) > 180 && qBlue(shown.pixel(x, y)) < 100;
    QVERIFY(red > 0);
    // (2, 2) is the viewport's top-left corner, away from the link, so the hover must end.
    QTest::mouseMove(editor.RichViewEdit1->viewport(), QPoint(2, 2));
    QTRY_VERIFY(!editor.RichViewEdit1->hoveredLink());
    editor.close();
}

// The font box names the font the text is really set in: "Arial" where it is not installed
// shows what the system puts in its place, and no family carries a foundry tag.
void TestEditorToolBars::fontBoxShowsTheRealFont()
{
    TfrmEditor editor;
    // No family name in the box may carry a " [" foundry suffix.
    for (int i = 0; i < editor.cmbFont->count(); ++i)
        QVERIFY2(!editor.cmbFont->itemText(i).contains(QLatin1String(" [")),
                 qPrintable(editor.cmbFont->itemText(i)));
    // Called directly to refresh the boxes from the current text style without any input events.
    editor.RichViewEdit1CurTextStyleChanged();
    // QFontInfo reports the family actually matched for "Arial", which may be a substitute. The
    // box must show that name, or the same name without a foundry suffix.
    const QString real = QFontInfo(QFont(QStringLiteral("Arial"))).family();
    QVERIFY2(editor.cmbFont->currentText() == real ||
                 real.startsWith(editor.cmbFont->currentText() + QLatin1String(" [")),
             qPrintable(editor.cmbFont->currentText() + QLatin1String(" / ") + real));
    // The new document's first text style is the named one.
    QCOMPARE(editorStyles(*editor.RichViewEdit1->document()).textStyles.at(0).name,
             QStringLiteral("Normal"));
}

void TestEditorToolBars::downloadHint()
{
    TfrmEditor editor;
    QStringList hints;
    // Every status bar message is recorded in order, including the empty one sent when the bar is
    // cleared.
    connect(editor.statusBar(), &QStatusBar::messageChanged, this,
            [&hints](const QString &m) { hints << m; });
    // An HTML file whose picture lies beside it.
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const QString picture = m_dir.filePath(QStringLiteral("dot.png"));
    QVERIFY(image.save(picture));
    const QString page = m_dir.filePath(QStringLiteral("page.html"));
    QFile f(page);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The image's src is the picture's absolute path in m_dir.
    f.write(QStringLiteral("<p>see <img src=\"%1\"></p>").arg(picture).toUtf8());
    f.close();
    m_prompts->fileAnswers << page;
    // The queued page answers the Insert File prompt.
    editor.actionsResource().action(QStringLiteral("rvActionInsertFile1"))->trigger();
    editor.RichViewEdit1->document()->documentLayout(); // lays out, reading the picture
    // Forcing layout loads the picture, which is when the download hint is expected.
    editor.RichViewEdit1->document()->adjustSize();
    // The hint reads "Downloading <path>..."; on failure the message lists every hint seen.
    QVERIFY2(hints.contains(QStringLiteral("Downloading ") + picture + QStringLiteral("...")),
             qPrintable(hints.join(QLatin1Char('|'))));
    // The bar must be cleared once the picture has loaded.
    QCOMPARE(editor.statusBar()->currentMessage(), QString());
}

void TestEditorToolBars::germanCaptions()
{
    // The settings must exist before the editor is built, since the check below expects the new
    // editor to have switched to German.
    QFile settings(SettingsFileName);
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write("UNITS=MM\r\nLANGUAGE=German\r\n");
    settings.close();
    TfrmEditor editor;
    QCOMPARE(TLanguageRegistry::instance().current(), QStringLiteral("German"));
    QStringList titles;
    for (QAction *menu : editor.menuBar()->actions())
        titles << menu->text();
    // Spell, Tools and Help keep their English titles in German.
    QCOMPARE(titles, (QStringList{"&Datei", "&Bearbeiten", "&Schrift", "&Absatz", "F&ormat",
                                  "&Einfügen", "&Tabelle", "Spell", "&Tools", "&Help"}));
    TrvActionsResource &actions = editor.actionsResource();
    QCOMPARE(actions.action(QStringLiteral("rvActionFontBold1"))->text(), QStringLiteral("&Fett"));
    QCOMPARE(actions.action(QStringLiteral("rvActionFonts1"))->text(),
             QStringLiteral("&Schriftart... (Standard)"));
    QCOMPARE(actions.action(QStringLiteral("rvActionFontEx1"))->text(),
             QStringLiteral("&Schriftart... (Erweitert)"));
    QCOMPARE(actions.action(QStringLiteral("rvActionInsertTable1"))->statusTip(),
             QStringLiteral("Eine Tabelle einfügen."));
    // Every action has a German caption of its own.
    TLanguageRegistry::instance().switchTo(EnglishUS);
    QCoreApplication::processEvents(); // the window re-reads its texts
    QHash<QString, QString> english;
    for (QAction *a : actions.actions())
        english.insert(a->objectName(), a->text());
    TLanguageRegistry::instance().switchTo(QStringLiteral("German"));
    QCoreApplication::processEvents();
    QStringList untranslated;
    // Any action whose German caption matches its English one is listed as untranslated, and the
    // failure message names them all.
    for (QAction *a : actions.actions()) {
        if (a->text() == english.value(a->objectName()))
            untranslated << a->objectName();
    }
    QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(QLatin1Char(' '))));
    QCOMPARE(editor.RVRuler1->hintFor(TRuler::HangingIndent), QStringLiteral("Hängender Einzug"));
    // The program's first own items stay English; the counter, added since, is translated.
    QCOMPARE(editor.findChild<QAction *>(QStringLiteral("miInsBarCode"))->text(),
             QStringLiteral("&Bar Code..."));
    QCOMPARE(editor.findChild<QAction *>(QStringLiteral("miInsCounter"))->text(),
             QStringLiteral("&Zähler..."));
    // Switches back to US English so the bold action's English caption returns.
    TLanguageRegistry::instance().switchTo(EnglishUS);
    QCoreApplication::processEvents();
    QCOMPARE(actions.action(QStringLiteral("rvActionFontBold1"))->text(), QStringLiteral("&Bold"));
}

void TestEditorToolBars::rulerUnitsAndMargins()
{
    {
        TfrmEditor editor;
        QVERIFY(editor.RVRuler1);
        QVERIFY(!editor.RVRuler1->unitsInInches()); // no settings file: centimetres
        // 96 / 2.54 ≈ 37.8 pixels per centimetre at 96 dpi.
        QCOMPARE(editor.RVRuler1->pixelsPerUnit(), 96 / 2.54);
        // 20 mm is the left margin of a new document.
        QCOMPARE(editor.RVRuler1->leftMarginMM(), 20.0);
        TPageSettings page = editor.pageSettings();
        page.leftMarginMM = 35;
        page.rightMarginMM = 10;
        // Applying the page settings must move the ruler's margins to 35 and 10 mm.
        editor.applyPageSettings(page);
        QCOMPARE(editor.RVRuler1->leftMarginMM(), 35.0);
        QCOMPARE(editor.RVRuler1->rightMarginMM(), 10.0);
        QCOMPARE(editor.RVRuler1->hintFor(TRuler::FirstIndent), QStringLiteral("First Indent"));
        QCOMPARE(editor.RVRuler1->hintFor(TRuler::TableColumn),
                 QStringLiteral("Move Table Column"));
    }
    QFile settings(SettingsFileName);
    QVERIFY(settings.open(QIODevice::WriteOnly));
    // With UNITS=INCHES the next editor's ruler works in inches: 96 pixels per unit.
    settings.write("UNITS=INCHES\r\n");
    settings.close();
    TfrmEditor editor;
    QVERIFY(editor.RVRuler1->unitsInInches());
    QCOMPARE(editor.RVRuler1->pixelsPerUnit(), 96.0);
}

void TestEditorToolBars::rulerEditsIndentsAndTabs()
{
    TfrmEditor editor;
    // The window is made large enough for a ruler wider than 300 px.
    editor.resize(1000, 700);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    editor.RichViewEdit1->textCursor().insertText(QStringLiteral("a paragraph\tof text"));
    TRuler *ruler = editor.RVRuler1;
    QVERIFY(ruler->width() > 300);
    // Two pixels above the ruler's bottom is where the left indent marker sits at position 0.
    const int bottom = ruler->height() - 2;
    QCOMPARE(ruler->markerAt(QPoint(ruler->xFor(0), bottom)), TRuler::LeftIndent);
    // Drag the left indent 48 pixels to the right: one undo step.
    QTest::mousePress(ruler, Qt::LeftButton, {}, QPoint(ruler->xFor(0), bottom));
    QTest::mouseMove(ruler, QPoint(ruler->xFor(48), bottom));
    QTest::mouseRelease(ruler, Qt::LeftButton, {}, QPoint(ruler->xFor(48), bottom));
    QCOMPARE(editor.RichViewEdit1->textCursor().blockFormat().leftMargin(), 48.0);
    // The first line indent keeps its place under the hanging indent's drag.
    const int middle = ruler->height() / 2 + 3;
    QCOMPARE(ruler->markerAt(QPoint(ruler->xFor(48), middle)), TRuler::HangingIndent);
    QTest::mousePress(ruler, Qt::LeftButton, {}, QPoint(ruler->xFor(48), middle));
    // Moving the hanging indent to 72 sets the left margin to 72 and textIndent to −24, so the
    // first line stays at 72 − 24 = 48.
    QTest::mouseRelease(ruler, Qt::LeftButton, {}, QPoint(ruler->xFor(72), middle));
    QTextBlockFormat f = editor.RichViewEdit1->textCursor().blockFormat();
    QCOMPARE(f.leftMargin(), 72.0);
    QCOMPARE(f.leftMargin() + f.textIndent(), 48.0);
    // A click on the scale sets a left tab stop there; it is saved with the template.
    QTest::mouseClick(ruler, Qt::LeftButton, {}, QPoint(ruler->xFor(172), middle));
    f = editor.RichViewEdit1->textCursor().blockFormat();
    QCOMPARE(f.tabPositions().size(), 1);
    QCOMPARE(f.tabPositions().first().position, 100.0);
    QCOMPARE(ruler->markerAt(QPoint(ruler->xFor(172), middle)), TRuler::TabStop);
    const TDocument d = textDocumentToModel(*editor.RichViewEdit1->document());
    // paraNo indexes paraStyles; the saved style must keep the 72 indent and the one tab at 100.
    const TParaStyle &para = d.styles.paraStyles.at(size_t(d.body.items.front().paraNo));
    QCOMPARE(para.leftIndent, 72.0);
    QCOMPARE(para.tabs.size(), size_t(1));
    QCOMPARE(para.tabs.front().position, 100.0);
    // Dragged off the ruler, the tab stop goes.
    QTest::mousePress(ruler, Qt::LeftButton, {}, QPoint(ruler->xFor(172), middle));
    // Releasing five ruler heights down, far off the ruler, removes the tab stop.
    QTest::mouseRelease(ruler, Qt::LeftButton, {}, QPoint(ruler->xFor(172), 5 * ruler->height()));
    QVERIFY(editor.RichViewEdit1->textCursor().blockFormat().tabPositions().isEmpty());
    // Each change was one step.
    editor.RichViewEdit1->undo();
    QCOMPARE(editor.RichViewEdit1->textCursor().blockFormat().tabPositions().size(), 1);
    editor.RichViewEdit1->undo();
    editor.RichViewEdit1->undo();
    QCOMPARE(editor.RichViewEdit1->textCursor().blockFormat().leftMargin(), 48.0);
    // In a list, the level moves down and up again; the template keeps the level.
    editor.actionsResource().action(QStringLiteral("rvActionParaNumbering1"))->trigger();
    ruler->changeListLevel(1);
    QCOMPARE(editor.RichViewEdit1->textCursor().currentList()->format().indent(), 2);
    TDocument listed = textDocumentToModel(*editor.RichViewEdit1->document());
    QVERIFY(listed.body.items.front().isListMarker());
    QCOMPARE(listed.body.items.front().level, 1);
    ruler->changeListLevel(-1);
    // A second step up has no effect at the top level, so the indent stays 1.
    ruler->changeListLevel(-1); // not above the first level
    QCOMPARE(editor.RichViewEdit1->textCursor().currentList()->format().indent(), 1);
    // Marks the document unmodified so closing finds no unsaved changes.
    editor.RichViewEdit1->document()->setModified(false);
    editor.close();
}

// QTEST_MAIN builds the application object and runs every private slot; the moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestEditorToolBars)
#include "tst_editortoolbars.moc"
