/*
 * Tests the template editor's actions against a one-paragraph document, "Dear ", a protected field
 * "Name", then " and more text", where the field's run carries the tag m_tag. init rebuilds that
 * document in a new editor before each test and resets the static dialogRunner and beepCount, and
 * cleanup deletes the editor and the prompt answerer. Most tests place a selection with select(),
 * queue answers in m_prompts or set dialogRunner to fill and accept a dialog, and then trigger an
 * action by name. They read the result back as a TDocument through model(). fieldItem then checks
 * that the field is still exactly one item with its text and tag, and most tests also check that a
 * single undo restores the document.
 */
#include "AnsweringPrompts.h"
#include "DocumentFile.h"
#include "DocumentFixture.h"
#include "EditorFields.h"
#include "TemplateEditor.h"
#include "TextDocumentConverter.h"
#include "actions/ActionDialogs.h"
#include "actions/TrvActionsResource.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextTable>

// The editing actions on a paragraph "Dear <Name> and more text" whose middle is a field.
class TestEditActions : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls this before every test function, so each test starts from the same three-item
    // document with no dialog runner and a beep count of zero.
    void init();
    // QtTest calls this after every test function; it also clears dialogRunner so one test's
    // lambda never answers another test's dialogs.
    void cleanup();
    void everyMenuItemHasItsAction();
    // Supplies one row per action name with the key sequence shortcuts() expects on that action.
    void shortcuts_data();
    void shortcuts();
    // Supplies rows of action name, selection bounds and check keyword; the test runs once per row
    // on a fresh document.
    void actionKeepsFieldWhole_data();
    void actionKeepsFieldWhole();
    void tableHasNoBorderNoSpacing();
    void tableRowsColumnsAndCells();
    void tableActionOneUndoStep_data();
    void tableActionOneUndoStep();
    void indentStopsAt200();
    void hyperlinkOverFieldRefused();
    void replaceLeavesFields();
    void typingAfterFieldStaysPlain();
    void dialogsApply();
    void findAndReplaceDialog();
    void pasteSpecialChoosesTheFormat();
    void linksReadFromOutside();
    void colourButtonAsks();
    void insertFileKeepsItsFields();

private:
    // Converts the editor's current QTextDocument to a new TDocument on every call, so each result
    // is a snapshot that later edits do not change.
    TDocument model() const { return textDocumentToModel(*m_editor->document()); }
    // The one item carrying the field's tag; fails when there is not exactly one.
    const TItem *fieldItem(const TDocument &d) const;
    // Puts the anchor at from and the caret at to, so from == to gives a caret with no selection
    // and from > to gives a backward selection.
    void select(int from, int to);

    // Created anew in init and deleted in cleanup; every action and every model() snapshot works
    // on this editor's document.
    TTemplateEditor *m_editor = nullptr;
    // Constructed in init and bound to m_editor with setEditor before the document is loaded.
    TrvActionsResource *m_actions = nullptr;
    // Queue of canned answers: tests push colours, fonts and file paths before triggering an
    // action, and later read back the messages and questions it recorded.
    TAnsweringPrompts *m_prompts = nullptr;
    // Filled by fieldDocument during init; fieldItem and the field counts compare item tags
    // against it.
    QString m_tag;
};

namespace {

// Positions in the editor: "Dear " takes 0 to 4, so the field covers 5 to 8, and the paragraph
// ends at 5 + 4 + 14 = 23.
constexpr int FieldStart = 5; // "Dear " before it
constexpr int FieldEnd = 9;   // "Name"

// Builds the starting document: a copy of text style 0 that gets protection flags becomes the
// field's style, and three text items form one paragraph. The middle item, "Name", is the only one
// that carries the field tag, which is returned through the out parameter.
TDocument fieldDocument(QString &tag)
{
    TDocument d = TDocument::makeEmpty();
    // makeEmpty's default items are removed so the body holds only the three items pushed below.
    d.body.items.clear();
    TTextStyle field = d.styles.textStyles[0];
    // These flags mark the field's style as protected; actionKeepsFieldWhole later checks that
    // rvprModifyProtect survives every action.
    field.protection = rvprModifyProtect | rvprConcateProtect | rvprDoNotAutoSwitch;
    field.nextStyle = 0;
    field.standard = false;
    d.styles.textStyles.push_back(field); // 2
    tag = fixture::fieldTag(QStringLiteral("Name"), 1, fmString, QStringLiteral(";;"));
    d.body.items.push_back(fixture::text(QStringLiteral("Dear "), 0));
    d.body.items.push_back(fixture::text(QStringLiteral("Name"), 2, true, false, tag));
    d.body.items.push_back(fixture::text(QStringLiteral(" and more text"), 0, true));
    return d;
}

// Joins the text of every text item into one string and puts "|" before each item that starts a
// new paragraph, except the first. A page break after the field therefore reads "Dear Name| and
// more text".
QString bodyText(const TDocument &d)
{
    QString text;
    for (const TItem &item : d.body.items) {
        // Non-text items such as pictures and tables add nothing, so they do not show in the
        // string.
        if (item.isText())
            text += (item.startsParagraph() && !text.isEmpty() ? QStringLiteral("|") : QString()) +
                    item.text;
    }
    return text;
}

} // namespace

void TestEditActions::init()
{
    m_prompts = new TAnsweringPrompts;
    m_editor = new TTemplateEditor;
    // The actions object gets the editor both as its constructor argument and through setEditor,
    // which binds the actions to the editor's document.
    m_actions = new TrvActionsResource(m_editor);
    m_actions->setEditor(m_editor);
    // Loads the field document into the editor's QTextDocument and, as a side effect, stores the
    // field's tag in m_tag.
    modelToTextDocument(fieldDocument(m_tag), *m_editor->document());
    TrvActionsResource::dialogRunner = nullptr;
    // Tests compare beepCount with exact values such as 1, so it must start at zero for each test.
    TrvActionsResource::beepCount = 0;
}

void TestEditActions::cleanup()
{
    delete m_editor;
    delete m_prompts;
    TrvActionsResource::dialogRunner = nullptr;
}

// Walks the body and, recursively, the content of every non-null table cell, counting items whose
// tag equals m_tag. It returns the match only when there is exactly one, so both a lost field and
// a duplicated field give nullptr. The pointer points into d, so d must outlive it.
const TItem *TestEditActions::fieldItem(const TDocument &d) const
{
    const TItem *found = nullptr;
    int count = 0;
    std::function<void(const TContainer &)> walk = [&](const TContainer &c) {
        for (const TItem &item : c.items) {
            if (item.tag == m_tag) {
                found = &item;
                ++count;
            }
            if (item.table) {
                for (const auto &row : item.table->rows)
                    for (const auto &cell : row)
                        if (cell)
                            walk(cell->content);
            }
        }
    };
    walk(d.body);
    // With two matches found holds the last one, but the count check discards it.
    return count == 1 ? found : nullptr;
}

void TestEditActions::select(int from, int to)
{
    // A new cursor is built on the document rather than taken from the editor, so any earlier
    // selection does not carry over.
    QTextCursor cursor(m_editor->document());
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    m_editor->setTextCursor(cursor);
}

// Checks that every listed action name resolves to an action with non-empty text and a non-empty
// status tip, then checks the exact captions of the two font actions and the Save As and Export
// titles.
void TestEditActions::everyMenuItemHasItsAction()
{
    // The menus' items, as the main window lists them, each an action of the module.
    const char *names[] = {"rvActionNew1",
                           "rvActionOpen1",
                           "rvActionSave1",
                           "rvActionSaveAs1",
                           "rvActionExport1",
                           "rvActionPageSetup1",
                           "rvActionPrintPreview1",
                           "rvActionPrint1",
                           "rvActionUndo1",
                           "rvActionRedo1",
                           "rvActionCut1",
                           "rvActionCopy1",
                           "rvActionPaste1",
                           "rvActionPasteSpecial1",
                           "rvActionFind1",
                           "rvActionFindNext1",
                           "rvActionReplace1",
                           "rvActionCharCase1",
                           "rvActionInsertPageBreak1",
                           "rvActionRemovePageBreak1",
                           "rvActionSelectAll1",
                           "rvActionFonts1",
                           "rvActionFontEx1",
                           "rvActionFontBold1",
                           "rvActionFontItalic1",
                           "rvActionFontUnderline1",
                           "rvActionFontStrikeout1",
                           "rvActionFontAllCaps1",
                           "rvActionFontOverline1",
                           "rvActionFontShrink1",
                           "rvActionFontGrow1",
                           "rvActionFontShrinkOnePoint1",
                           "rvActionFontGrowOnePoint1",
                           "rvActionFontColor1",
                           "rvActionFontBackColor1",
                           "rvActionParagraph1",
                           "rvActionParaBorder1",
                           "rvActionAlignLeft1",
                           "rvActionAlignCenter1",
                           "rvActionAlignRight1",
                           "rvActionAlignJustify1",
                           "rvActionParaList1",
                           "rvActionParaBullets1",
                           "rvActionParaNumbering1",
                           "rvActionWordWrap1",
                           "rvActionIndentDec1",
                           "rvActionIndentInc1",
                           "rvActionLineSpacing1001",
                           "rvActionLineSpacing1501",
                           "rvActionLineSpacing2001",
                           "rvActionParaColor1",
                           "rvActionBackground1",
                           "rvActionColor1",
                           "rvActionFillColor1",
                           "rvActionItemProperties1",
                           "rvActionInsertFile1",
                           "rvActionInsertPicture1",
                           "rvActionInsertHLine1",
                           "rvActionInsertHyperlink1",
                           "rvActionInsertSymbol1",
                           "rvActionInsertTable1",
                           "rvActionTableInsertColLeft1",
                           "rvActionTableInsertColRight1",
                           "rvActionTableInsertRowsAbove1",
                           "rvActionTableInsertRowsBelow1",
                           "rvActionTableDeleteRows1",
                           "rvActionTableDeleteCols1",
                           "rvActionTableDeleteTable1",
                           "rvActionTableSelectTable1",
                           "rvActionTableSelectCols1",
                           "rvActionTableSelectRows1",
                           "rvActionTableSelectCell1",
                           "rvActionTableCellVAlignTop1",
                           "rvActionTableCellVAlignMiddle1",
                           "rvActionTableCellVAlignBottom1",
                           "rvActionTableCellVAlignDefault1",
                           "rvActionTableCellLeftBorder1",
                           "rvActionTableCellTopBorder1",
                           "rvActionTableCellRightBorder1",
                           "rvActionTableCellBottomBorder1",
                           "rvActionTableCellAllBorders1",
                           "rvActionTableCellNoBorders1",
                           "rvActionTableSplitCells1",
                           "rvActionTableMergeCells1",
                           "rvActionTableGrid1",
                           "rvActionTableProperties1"};
    for (const char *name : names) {
        QAction *action = m_actions->action(QLatin1String(name));
        // The name is the failure message, so a failing row reports which action is missing or has
        // an empty text.
        QVERIFY2(action, name);
        QVERIFY2(!action->text().isEmpty(), name);
        QVERIFY2(!action->statusTip().isEmpty(), name);
    }
    QCOMPARE(m_actions->action(QStringLiteral("rvActionFonts1"))->text(),
             QStringLiteral("&Font... (Standard)"));
    QCOMPARE(m_actions->action(QStringLiteral("rvActionFontEx1"))->text(),
             QStringLiteral("&Font... (Advanced)"));
    QCOMPARE(m_actions->SaveAsTitle, QStringLiteral("Save As"));
    QCOMPARE(m_actions->ExportTitle, QStringLiteral("Export"));
}

void TestEditActions::shortcuts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QKeySequence>("keys");
    const std::pair<const char *, QKeySequence> table[] = {
        {"rvActionNew1", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {"rvActionOpen1", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"rvActionSave1", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"rvActionPrint1", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {"rvActionCut1", QKeySequence(Qt::CTRL | Qt::Key_X)},
        {"rvActionCopy1", QKeySequence(Qt::CTRL | Qt::Key_C)},
        {"rvActionPaste1", QKeySequence(Qt::CTRL | Qt::Key_V)},
        {"rvActionSelectAll1", QKeySequence(Qt::CTRL | Qt::Key_A)},
        {"rvActionUndo1", QKeySequence(Qt::CTRL | Qt::Key_Z)},
        {"rvActionRedo1", QKeySequence(Qt::CTRL | Qt::Key_Y)},
        {"rvActionFontBold1", QKeySequence(Qt::CTRL | Qt::Key_B)},
        {"rvActionFontItalic1", QKeySequence(Qt::CTRL | Qt::Key_I)},
        {"rvActionFontUnderline1", QKeySequence(Qt::CTRL | Qt::Key_U)},
        {"rvActionFind1", QKeySequence(Qt::CTRL | Qt::Key_F)},
        {"rvActionFindNext1", QKeySequence(Qt::Key_F3)},
        {"rvActionReplace1", QKeySequence(Qt::CTRL | Qt::Key_H)},
        {"rvActionCharCase1", QKeySequence(Qt::SHIFT | Qt::Key_F3)},
        {"rvActionInsertPageBreak1", QKeySequence(Qt::CTRL | Qt::Key_Return)},
        {"rvActionItemProperties1", QKeySequence(Qt::ALT | Qt::Key_Return)},
        {"rvActionTableSelectTable1", QKeySequence(Qt::ALT | Qt::Key_Clear)}};
    // Each row is named after its action, so a failure names the action whose shortcut differs.
    for (const auto &[name, keys] : table)
        QTest::newRow(name) << QString::fromLatin1(name) << keys;
}

void TestEditActions::shortcuts()
{
    QFETCH(QString, name);
    QFETCH(QKeySequence, keys);
    QCOMPARE(m_actions->action(name)->shortcut(), keys);
}

// Each row: the action, the selection it runs on (-1 as end: a caret inside the field), what
// the dialog or colour prompt answers, and what the action must have done.
void TestEditActions::actionKeepsFieldWhole_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("check");

    // Position 7 lies between "Na" and "me", strictly inside the field.
    const int inside = FieldStart + 2;
    // A selection from the first word into the middle of the field.
    auto across = [](const char *row, const char *name, const char *check) {
        // Every "across" row selects from 1 to 7, that is "ear " plus the field's first two
        // letters, so a style action must deal with a selection that only partly covers the field.
        QTest::newRow(row) << QString::fromLatin1(name) << 1 << FieldStart + 2
                           << QString::fromLatin1(check);
    };
    across("bold", "rvActionFontBold1", "bold");
    across("italic", "rvActionFontItalic1", "italic");
    across("underline", "rvActionFontUnderline1", "underline");
    across("strike out", "rvActionFontStrikeout1", "strikeOut");
    across("overline", "rvActionFontOverline1", "overline");
    across("all capitals", "rvActionFontAllCaps1", "allCaps");
    across("grow one point", "rvActionFontGrowOnePoint1", "size11");
    across("grow", "rvActionFontGrow1", "size11");
    across("shrink", "rvActionFontShrink1", "size9");
    across("text colour", "rvActionFontColor1", "red");
    across("text background", "rvActionFontBackColor1", "redBack");
    across("font advanced", "rvActionFontEx1", "overline");
    across("font standard", "rvActionFonts1", "size20");
    across("character case", "rvActionCharCase1", "upper");
    across("centre", "rvActionAlignCenter1", "center");
    across("right", "rvActionAlignRight1", "right");
    across("justify", "rvActionAlignJustify1", "justify");
    across("increase indent", "rvActionIndentInc1", "indent");
    across("1.5 spacing", "rvActionLineSpacing1501", "spacing150");
    across("double spacing", "rvActionLineSpacing2001", "spacing200");
    across("bullets", "rvActionParaBullets1", "list");
    across("numbering", "rvActionParaNumbering1", "list");
    across("bullets and numbering", "rvActionParaList1", "list");
    across("paragraph colour", "rvActionParaColor1", "paraRed");
    across("paragraph", "rvActionParagraph1", "paragraph");
    across("borders and background", "rvActionParaBorder1", "border");
    across("no wrap", "rvActionWordWrap1", "noWrap");
    across("fill colour", "rvActionFillColor1", "paraRed");
    across("background colour", "rvActionColor1", "background");
    across("background", "rvActionBackground1", "background");
    // Caret rows use -1 as their end, which actionKeepsFieldWhole turns into an empty selection at
    // position 7 inside the field.
    auto caret = [inside](const char *row, const char *name, const char *check) {
        QTest::newRow(row) << QString::fromLatin1(name) << inside << -1
                           << QString::fromLatin1(check);
    };
    caret("page break in a field", "rvActionInsertPageBreak1", "pageBreak");
    caret("line in a field", "rvActionInsertHLine1", "rule");
    caret("symbol in a field", "rvActionInsertSymbol1", "symbol");
    caret("link in a field", "rvActionInsertHyperlink1", "link");
    caret("table in a field", "rvActionInsertTable1", "table");
    caret("bold at a caret in a field", "rvActionFontBold1", "unchanged");
}

void TestEditActions::actionKeepsFieldWhole()
{
    QFETCH(QString, name);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, check);

    const TDocument before = model();
    // A negative end means a caret, so both ends of the selection are set to from.
    select(from, to < 0 ? from : to);
    // Both a red colour and a 20-point font are queued for every row; a row that never prompts
    // leaves them unused, and init makes a fresh prompt object for the next test.
    m_prompts->colorAnswers << QColor(Qt::red);
    QFont big(QStringLiteral("Liberation Sans"));
    big.setPointSize(20);
    m_prompts->fontAnswers << big;
    // Picks the dialog's kind with qobject_cast and sets that dialog's controls. Any other dialog
    // is accepted as it opened. Every dialog gets Accepted, so a row's check fails only when the
    // action itself does the wrong thing.
    TrvActionsResource::dialogRunner = [](QDialog &dialog) {
        if (auto *font = qobject_cast<TfrmFontEx *>(&dialog))
            font->cbOverline->setChecked(true);
        else if (auto *charCase = qobject_cast<TfrmCharCase *>(&dialog))
            charCase->rbCase[TrvActionsResource::UpperCase]->setChecked(true);
        else if (auto *list = qobject_cast<TfrmListStyle *>(&dialog))
            list->lstStyles->setCurrentRow(4);
        else if (auto *paragraph = qobject_cast<TfrmParagraph *>(&dialog))
            paragraph->spnBefore->setValue(6);
        else if (auto *border = qobject_cast<TfrmParaBorder *>(&dialog))
            border->spnWidth->setValue(2);
        else if (auto *symbol = qobject_cast<TfrmSymbol *>(&dialog))
            symbol->grdSymbols->setCurrentCell(0, 2); // '#'
        else if (auto *link = qobject_cast<TfrmHyperlink *>(&dialog)) {
            link->edtText->setText(QStringLiteral("site"));
            link->edtTarget->setText(QStringLiteral("https://example.org/"));
        } else if (auto *table = qobject_cast<TfrmInsertTable *>(&dialog)) {
            table->spnRows->setValue(2);
            table->spnColumns->setValue(3);
        }
        return int(QDialog::Accepted);
    };
    m_actions->action(name)->trigger();

    const TDocument after = model();
    // Whatever the action was, the field must stay a single item with the tag, the text "Name" and
    // a protected style.
    const TItem *field = fieldItem(after);
    QVERIFY2(field, "the field must stay one item with its tag");
    QCOMPARE(field->text, QStringLiteral("Name"));
    const TTextStyle &fs = after.styles.textStyle(field->styleNo);
    QVERIFY2(fs.protection & rvprModifyProtect, "the field keeps its protected style");
    // Paragraph checks read the style of the first body item's paragraph, which holds the whole
    // one-paragraph document.
    const TParaStyle &ps = after.styles.paraStyles.at(size_t(after.body.items.front().paraNo));

    // Dispatches on the row's check keyword. An unknown keyword falls through to QFAIL at the end,
    // so a mistyped row cannot pass silently.
    if (check == QLatin1String("bold"))
        QVERIFY(fs.bold && after.styles.textStyle(after.body.items[1].styleNo).bold);
    else if (check == QLatin1String("italic"))
        QVERIFY(fs.italic);
    else if (check == QLatin1String("underline"))
        QVERIFY(fs.underline);
    else if (check == QLatin1String("strikeOut"))
        QVERIFY(fs.strikeOut);
    else if (check == QLatin1String("overline"))
        QVERIFY(fs.overline);
    else if (check == QLatin1String("allCaps"))
        QVERIFY(fs.allCaps);
    else if (check.startsWith(QLatin1String("size")))
        QCOMPARE(fs.fontSize, check.mid(4).toDouble());
    else if (check == QLatin1String("red"))
        QCOMPARE(fs.color, QColor(Qt::red));
    else if (check == QLatin1String("redBack"))
        QCOMPARE(fs.backColor, QColor(Qt::red));
    else if (check == QLatin1String("upper"))
        QCOMPARE(bodyText(after), QStringLiteral("DEAR Name and more text"));
    else if (check == QLatin1String("center"))
        QCOMPARE(ps.alignment, int(TParaStyle::Center));
    else if (check == QLatin1String("right"))
        QCOMPARE(ps.alignment, int(TParaStyle::Right));
    else if (check == QLatin1String("justify"))
        QCOMPARE(ps.alignment, int(TParaStyle::Justify));
    else if (check == QLatin1String("indent"))
        QCOMPARE(ps.leftIndent, 24.0);
    else if (check.startsWith(QLatin1String("spacing")))
        QCOMPARE(ps.lineSpacing, check.mid(7).toInt());
    else if (check == QLatin1String("list"))
        QVERIFY(after.body.items.front().isListMarker());
    else if (check == QLatin1String("paraRed"))
        QCOMPARE(ps.backColor, QColor(Qt::red));
    else if (check == QLatin1String("paragraph"))
        QCOMPARE(ps.spaceBefore, 6.0);
    else if (check == QLatin1String("border"))
        QCOMPARE(ps.borderWidth, 2.0);
    else if (check == QLatin1String("noWrap"))
        QVERIFY(ps.noWrap);
    else if (check == QLatin1String("background"))
        QCOMPARE(after.background, QColor(Qt::red));
    else if (check == QLatin1String("pageBreak")) {
        // The caret was inside the field, but the break goes after the whole field, so "Name"
        // stays together and only the following text moves to the new paragraph.
        QCOMPARE(bodyText(after), QStringLiteral("Dear Name| and more text"));
        QVERIFY(after.body.items.back().pageBreakBefore);
    } else if (check == QLatin1String("rule")) {
        // Two "|" marks appear because the rule adds a paragraph of its own, items[2], whose empty
        // text still opens a paragraph in bodyText.
        QCOMPARE(bodyText(after), QStringLiteral("Dear Name|| and more text"));
        QVERIFY(after.styles.paraStyles.at(size_t(after.body.items[2].paraNo)).horizontalRule);
    } else if (check == QLatin1String("symbol")) {
        QCOMPARE(bodyText(after), QStringLiteral("Dear Name# and more text"));
    } else if (check == QLatin1String("link")) {
        // As with the other caret rows, the inserted link text goes right after the field, not
        // between "Na" and "me".
        QCOMPARE(bodyText(after), QStringLiteral("Dear Namesite and more text"));
        const TItem &link = after.body.items[2];
        QCOMPARE(link.text, QStringLiteral("site"));
        QCOMPARE(link.tag, QStringLiteral("https://example.org/"));
        QVERIFY(after.styles.textStyle(link.styleNo).hypertext);
    } else if (check == QLatin1String("table")) {
        bool found = false;
        for (const TItem &item : after.body.items) {
            if (item.isTable()) {
                found = true;
                QCOMPARE(item.table->rowCount(), 2);
                QCOMPARE(item.table->columnCount(), 3);
            }
        }
        QVERIFY(found);
        // After the table is inserted the field must still be the second body item, so the table
        // did not split it.
        QCOMPARE(after.body.items[1].tag, m_tag);
    } else if (check == QLatin1String("unchanged")) {
        // A Bold toggle at a caret changes no stored text, so the model must equal the starting
        // snapshot.
        QVERIFY(after == before);
    } else {
        QFAIL(qPrintable(QStringLiteral("no check for ") + check));
    }
    // Stops a do-nothing action from passing: every row except "unchanged" must alter the model.
    if (check != QLatin1String("unchanged"))
        QVERIFY2(!(after == before), "the action must change the document");

    // One undo step takes it all back.
    m_editor->undo();
    // Only body and background are compared after undo, so style entries added by the action may
    // stay in the style table without failing the test.
    const TDocument undone = model();
    QVERIFY(undone.body == before.body);
    QCOMPARE(undone.background, before.background);
}

void TestEditActions::tableHasNoBorderNoSpacing()
{
    // The caret goes right after the field, at position 9, so the table goes after the field and
    // not into it.
    select(FieldEnd, FieldEnd);
    // Calls the method directly, with no dialog, and asks for 2 rows and 2 columns.
    m_actions->insertTable(2, 2);
    const TDocument d = model();
    const TItem *table = nullptr;
    for (const TItem &item : d.body.items)
        if (item.isTable())
            table = &item;
    QVERIFY(table);
    QCOMPARE(table->table->borderWidth, 0.0);
    QCOMPARE(table->table->cellBorderWidth, 0.0);
    QCOMPARE(table->table->cellHSpacing, 0.0);
    QCOMPARE(table->table->cellVSpacing, 0.0);
    // The caret is in the first cell, ready for typing.
    QVERIFY(m_editor->textCursor().currentTable());
}

// Runs a sequence of table actions on one 2-by-2 table, with the expected sizes traced step by
// step, and then checks the model, a round trip through a fresh QTextDocument, splitting and
// deleting.
void TestEditActions::tableRowsColumnsAndCells()
{
    select(FieldEnd, FieldEnd);
    m_actions->insertTable(2, 2);
    QTextTable *table = m_editor->textCursor().currentTable();
    QVERIFY(table);
    // Two rows selected: Insert Row Below adds two.
    QTextCursor cursor = m_editor->textCursor();
    cursor.setPosition(table->cellAt(0, 0).firstCursorPosition().position());
    cursor.setPosition(table->cellAt(1, 0).firstCursorPosition().position(),
                       QTextCursor::KeepAnchor);
    m_editor->setTextCursor(cursor);
    // Two selected rows give two new rows, so 2 becomes 4.
    m_actions->action(QStringLiteral("rvActionTableInsertRowsBelow1"))->trigger();
    QCOMPARE(table->rows(), 4);
    m_editor->setTextCursor(table->cellAt(0, 0).firstCursorPosition());
    m_actions->action(QStringLiteral("rvActionTableInsertColRight1"))->trigger();
    // One column is added to the right of the caret's column, so 2 becomes 3.
    QCOMPARE(table->columns(), 3);
    // Merge the first row, hide its left and bottom border, align it to the bottom.
    cursor.setPosition(table->cellAt(0, 0).firstCursorPosition().position());
    cursor.setPosition(table->cellAt(0, 2).firstCursorPosition().position(),
                       QTextCursor::KeepAnchor);
    m_editor->setTextCursor(cursor);
    m_actions->action(QStringLiteral("rvActionTableMergeCells1"))->trigger();
    QCOMPARE(table->cellAt(0, 0).columnSpan(), 3);
    m_editor->setTextCursor(table->cellAt(0, 0).firstCursorPosition());
    // Called directly with the flags for the left and bottom sides and false, which hides those
    // sides; the model later shows them in hiddenBorders.
    m_actions->setCellBorders(csLeft | csBottom, false);
    m_actions->action(QStringLiteral("rvActionTableCellVAlignBottom1"))->trigger();
    m_editor->textCursor().insertText(QStringLiteral("merged"));
    m_editor->setTextCursor(table->cellAt(3, 0).firstCursorPosition());
    // Row 3 is the last of the four rows, so deleting it leaves 3.
    m_actions->action(QStringLiteral("rvActionTableDeleteRows1"))->trigger();
    QCOMPARE(table->rows(), 3);

    // The model keeps it all, and keeps it through the file.
    const TDocument d = model();
    const TItem *item = nullptr;
    for (const TItem &i : d.body.items)
        if (i.isTable())
            item = &i;
    QVERIFY(item);
    QCOMPARE(item->table->rowCount(), 3);
    QCOMPARE(item->table->columnCount(), 3);
    const TCell *first = item->table->cell(0, 0);
    QVERIFY(first);
    QCOMPARE(first->colSpan, 3);
    QCOMPARE(int(first->hiddenBorders), int(csLeft | csBottom));
    // The model stores the Bottom alignment action's result as 2.
    QCOMPARE(first->vAlign, 2);
    QCOMPARE(first->content.items.front().text, QStringLiteral("merged"));
    // The cells covered by the three-column merge have no cell of their own in the model, so
    // cell(0, 1) is null.
    QVERIFY(!item->table->cell(0, 1));
    QTextDocument again;
    modelToTextDocument(d, again);
    // Writing the model back into a new QTextDocument and reading it again must give the same
    // model, spans, borders and alignment included.
    QVERIFY(textDocumentToModel(again) == d);

    // Split it again; then delete the table.
    m_editor->setTextCursor(table->cellAt(0, 0).firstCursorPosition());
    m_actions->action(QStringLiteral("rvActionTableSplitCells1"))->trigger();
    QCOMPARE(table->cellAt(0, 0).columnSpan(), 1);
    m_actions->action(QStringLiteral("rvActionTableDeleteTable1"))->trigger();
    for (const TItem &i : model().body.items)
        QVERIFY(!i.isTable());
    // Deleting the table must leave the original field outside it whole.
    QVERIFY(fieldItem(model()));
}

void TestEditActions::tableActionOneUndoStep_data()
{
    QTest::addColumn<QString>("name");
    // Rows with true select cells (0,0) to (0,1), the whole first row; the rest put the caret in
    // cell (1,1), where the second field sits.
    QTest::addColumn<bool>("twoCells"); // the first row selected, else the caret in cell 1,1
    for (const char *name :
         {"rvActionTableInsertColLeft1", "rvActionTableInsertColRight1",
          "rvActionTableInsertRowsAbove1", "rvActionTableInsertRowsBelow1",
          "rvActionTableDeleteRows1", "rvActionTableDeleteCols1", "rvActionTableDeleteTable1",
          "rvActionTableCellVAlignMiddle1", "rvActionTableCellVAlignBottom1",
          "rvActionTableCellLeftBorder1", "rvActionTableCellTopBorder1",
          "rvActionTableCellRightBorder1", "rvActionTableCellBottomBorder1",
          "rvActionTableCellNoBorders1", "rvActionTableProperties1", "rvActionFillColor1"})
        QTest::newRow(name) << QString::fromLatin1(name) << false;
    // Merging needs more than one cell, so it only has a two-cell row.
    QTest::newRow("merge") << "rvActionTableMergeCells1" << true;
    QTest::newRow("no borders on a row") << "rvActionTableCellNoBorders1" << true;
    QTest::newRow("insert two rows") << "rvActionTableInsertRowsBelow1" << true;
}

// Each table action, run with a second field inside the table, must change the model and leave the
// outer field whole, and one undo must give back a model equal in full, styles included.
void TestEditActions::tableActionOneUndoStep()
{
    QFETCH(QString, name);
    QFETCH(bool, twoCells);
    select(FieldEnd, FieldEnd);
    m_actions->insertTable(2, 2);
    QTextTable *table = m_editor->textCursor().currentTable();
    // A field in the table too.
    m_editor->setTextCursor(table->cellAt(1, 1).firstCursorPosition());
    // This field's tag differs from m_tag, so fieldItem still finds exactly one match, the outer
    // field.
    insertTextField(m_editor, QStringLiteral("City"),
                    fixture::fieldTag(QStringLiteral("City"), 1, fmString, QString()), tkDataField,
                    raNone);
    // Inserting the field moved the caret, so it is put back at the start of cell (1,1) before the
    // optional selection.
    m_editor->setTextCursor(table->cellAt(1, 1).firstCursorPosition());
    if (twoCells) {
        QTextCursor c = m_editor->textCursor();
        c.setPosition(table->cellAt(0, 0).firstCursorPosition().position());
        c.setPosition(table->cellAt(0, 1).firstCursorPosition().position(),
                      QTextCursor::KeepAnchor);
        m_editor->setTextCursor(c);
    }
    const TDocument before = model();
    // Queued for the Fill Colour row, which prompts for a colour; other rows leave it unused.
    m_prompts->colorAnswers << QColor(Qt::yellow);
    TrvActionsResource::dialogRunner = [](QDialog &dialog) {
        if (auto *props = qobject_cast<TfrmTableProps *>(&dialog))
            props->spnBorder->setValue(2);
        return int(QDialog::Accepted);
    };
    QAction *action = m_actions->action(name);
    // Checking that the action is enabled first separates an action disabled in this context from
    // one that runs but changes nothing.
    QVERIFY(action->isEnabled());
    action->trigger();
    const TDocument after = model();
    QVERIFY2(!(after == before), "the action must change the document");
    QVERIFY(fieldItem(after)); // the field outside the table is untouched
    m_editor->undo();
    // Unlike actionKeepsFieldWhole, the whole model is compared here, so an undo that leaves extra
    // styles behind would fail.
    QVERIFY(model() == before);
}

// Each press adds 24, so the ninth press reaches 200 (8 × 24 = 192) and the remaining presses
// leave it at 200 with the action disabled. One Decrease press then subtracts 24, giving 176.
void TestEditActions::indentStopsAt200()
{
    QAction *increase = m_actions->action(QStringLiteral("rvActionIndentInc1"));
    for (int i = 0; i < 20; ++i)
        increase->trigger();
    QCOMPARE(m_editor->textCursor().blockFormat().leftMargin(), 200.0);
    QVERIFY(!increase->isEnabled());
    m_actions->action(QStringLiteral("rvActionIndentDec1"))->trigger();
    QCOMPARE(m_editor->textCursor().blockFormat().leftMargin(), 176.0);
}

void TestEditActions::hyperlinkOverFieldRefused()
{
    // Positions 1 to 6 cover "ear " and the field's "N", so the link would cut across the field.
    select(1, FieldStart + 1);
    const TDocument before = model();
    // The refusal is a false return, one beep and no change to the model.
    QVERIFY(!m_actions->insertHyperlink(QString(), QStringLiteral("https://example.org/")));
    QCOMPARE(TrvActionsResource::beepCount, 1);
    QVERIFY(model() == before);
    // Plain words become a link of their own, the field untouched.
    select(FieldEnd + 5, FieldEnd + 9); // "more"
    QVERIFY(m_actions->insertHyperlink(QString(), QStringLiteral("https://example.org/")));
    const TDocument d = model();
    QVERIFY(fieldItem(d));
    bool linked = false;
    for (const TItem &item : d.body.items) {
        if (item.text == QLatin1String("more")) {
            linked = item.tag == QLatin1String("https://example.org/") &&
                     d.styles.textStyle(item.styleNo).hypertext;
        }
    }
    QVERIFY(linked);
}

void TestEditActions::replaceLeavesFields()
{
    // "Name" also occurs outside the field.
    select(23, 23);
    m_editor->textCursor().insertText(QStringLiteral(" Name"));
    // The lower-case pattern matches the plain "Name" with empty options, while the field's "Name"
    // is skipped, so the count returned is 1.
    QCOMPARE(m_actions->replaceAll(QStringLiteral("name"), QStringLiteral("Surname"), {}), 1);
    const TDocument d = model();
    QCOMPARE(bodyText(d), QStringLiteral("Dear Name and more text Surname"));
    QVERIFY(fieldItem(d));
    // Find Next goes on from the caret and selects the next match.
    select(0, 0);
    QVERIFY(m_actions->find(QStringLiteral("more"), {}));
    QCOMPARE(m_editor->textCursor().selectedText(), QStringLiteral("more"));
    m_actions->action(QStringLiteral("rvActionFindNext1"))->trigger();
    // Find Next starts after the selected "more" and finds no other, so the only beep of this test
    // counts as the failure.
    QCOMPARE(TrvActionsResource::beepCount, 1); // no second "more"
}

// Bold is switched on at the caret right after the field, at 9, and "X" is typed there. It must
// become a new bold item with no tag, not a part of the field.
void TestEditActions::typingAfterFieldStaysPlain()
{
    select(FieldEnd, FieldEnd);
    m_actions->action(QStringLiteral("rvActionFontBold1"))->trigger();
    m_editor->textCursor().insertText(QStringLiteral("X"));
    const TDocument d = model();
    const TItem *field = fieldItem(d);
    QVERIFY(field);
    QCOMPARE(field->text, QStringLiteral("Name"));
    QCOMPARE(d.body.items[2].text, QStringLiteral("X"));
    QVERIFY(d.styles.textStyle(d.body.items[2].styleNo).bold);
    QVERIFY(d.body.items[2].tag.isEmpty());
}

void TestEditActions::dialogsApply()
{
    // Table properties and object properties change what they show.
    select(FieldEnd, FieldEnd);
    m_actions->insertTable(1, 2);
    // Rejects every dialog except the table properties one, so an unexpected dialog changes
    // nothing.
    TrvActionsResource::dialogRunner = [](QDialog &dialog) {
        auto *props = qobject_cast<TfrmTableProps *>(&dialog);
        if (!props)
            return int(QDialog::Rejected);
        props->spnBorder->setValue(1.5);
        props->spnPadding->setValue(4);
        // The combo's index is expected to become the table's alignment value as it is, 1.
        props->cmbAlignment->setCurrentIndex(1);
        return int(QDialog::Accepted);
    };
    m_actions->action(QStringLiteral("rvActionTableProperties1"))->trigger();
    TDocument d = model();
    const TItem *table = nullptr;
    for (const TItem &i : d.body.items)
        if (i.isTable())
            table = &i;
    QVERIFY(table);
    QCOMPARE(table->table->borderWidth, 1.5);
    QCOMPARE(table->table->cellPadding, 4.0);
    QCOMPARE(table->table->alignment, 1);

    // A picture inserted from a file sits on the baseline; its properties resize it.
    m_actions->action(QStringLiteral("rvActionTableDeleteTable1"))->trigger();
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("p.png"));
    // A real 30-by-20 PNG is written to a temporary folder, and its path is queued as the answer
    // to the file prompt.
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(Qt::green);
    QVERIFY(image.save(png));
    select(FieldEnd, FieldEnd);
    m_prompts->fileAnswers << png;
    m_actions->action(QStringLiteral("rvActionInsertPicture1"))->trigger();
    d = model();
    QCOMPARE(d.body.items[2].styleNo, int(StylePicture));
    QCOMPARE(d.body.items[2].vAlign, int(vaBaseline));
    QCOMPARE(d.body.items[2].graphic->format(), QByteArray("png"));
    QVERIFY(fieldItem(d));
    // The picture takes one position after the field, so 9 to 10 selects exactly it for Item
    // Properties.
    select(FieldEnd, FieldEnd + 1);
    TrvActionsResource::dialogRunner = [](QDialog &dialog) {
        auto *props = qobject_cast<TfrmObjectProps *>(&dialog);
        if (!props)
            return int(QDialog::Rejected);
        props->spnWidth->setValue(60);
        // Index 1 is expected to map to vaMiddle, as the comparison below checks.
        props->cmbVAlign->setCurrentIndex(1);
        return int(QDialog::Accepted);
    };
    m_actions->action(QStringLiteral("rvActionItemProperties1"))->trigger();
    d = model();
    QCOMPARE(d.body.items[2].extraProperty(ppImageWidth), 60);
    QCOMPARE(d.body.items[2].vAlign, int(vaMiddle));

    // A file that is no picture is refused with a message and changes nothing.
    const QString text = dir.filePath(QStringLiteral("t.png"));
    QFile f(text);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
    f.close();
    QVERIFY(!m_actions->insertPicture(text));
    QCOMPARE(m_prompts->messages.size(), 1);
    QVERIFY(model() == d);
}

void TestEditActions::findAndReplaceDialog()
{
    // After " more Name" is added at the end, the text reads "Dear Name and more text more Name",
    // with two plain "more"s and a plain "Name".
    select(23, 23);
    m_editor->textCursor().insertText(QStringLiteral(" more Name"));
    select(0, 0);
    // The second argument true builds the dialog in replace mode; further down, false gives the
    // find-only form.
    TfrmFind replace(*m_actions, true);
    replace.edtFind->setText(QStringLiteral("more"));
    replace.edtReplace->setText(QStringLiteral("less"));
    replace.btnFindNext->click();
    QCOMPARE(m_editor->textCursor().selectedText(), QStringLiteral("more"));
    // Replace changes the match found and goes on to the next.
    replace.btnReplace->click();
    QCOMPARE(bodyText(model()), QStringLiteral("Dear Name and less text more Name"));
    QCOMPARE(m_editor->textCursor().selectedText(), QStringLiteral("more"));
    // Replace All leaves the field's text alone and says how many it replaced.
    replace.edtFind->setText(QStringLiteral("name"));
    replace.edtReplace->setText(QStringLiteral("X"));
    replace.btnReplaceAll->click();
    // Only the plain "Name" at the end becomes "X"; the field's "Name" stays, which the count in
    // the message confirms.
    QCOMPARE(bodyText(model()), QStringLiteral("Dear Name and less text more X"));
    QVERIFY(fieldItem(model()));
    QCOMPARE(m_prompts->messages.size(), 1);
    QCOMPARE(m_prompts->messages.first().text, QStringLiteral("1 occurrence(s) replaced."));
    // Not found: a beep. Match case finds nothing in lower case.
    replace.edtFind->setText(QStringLiteral("DEAR"));
    replace.cbMatchCase->setChecked(true);
    select(0, 0);
    replace.btnFindNext->click();
    QCOMPARE(TrvActionsResource::beepCount, 1);
    // The Find dialog has no replacing.
    TfrmFind find(*m_actions, false);
    QVERIFY(find.btnReplace->isHidden() && find.btnReplaceAll->isHidden());
    // The new dialog is built on the same actions object and starts with the last searched text,
    // "DEAR".
    QCOMPARE(find.edtFind->text(), QStringLiteral("DEAR")); // the last search
}

void TestEditActions::pasteSpecialChoosesTheFormat()
{
    // Copy the field with the text before it, then paste it as plain text only.
    select(0, FieldEnd);
    m_actions->action(QStringLiteral("rvActionCopy1"))->trigger();
    select(23, 23);
    // Picks the list entry named "Plain text" and rejects the dialog if no entry has that name.
    TrvActionsResource::dialogRunner = [](QDialog &dialog) {
        auto *paste = qobject_cast<TfrmPasteSpecial *>(&dialog);
        if (!paste)
            return int(QDialog::Rejected);
        const QList<QListWidgetItem *> plain =
            paste->lstFormats->findItems(QStringLiteral("Plain text"), Qt::MatchExactly);
        if (plain.isEmpty())
            return int(QDialog::Rejected);
        paste->lstFormats->setCurrentItem(plain.first());
        return int(QDialog::Accepted);
    };
    m_actions->action(QStringLiteral("rvActionPasteSpecial1"))->trigger();
    TDocument d = model();
    // The copy is pasted at the end as plain text, so the field's text arrives as ordinary
    // characters.
    QCOMPARE(bodyText(d), QStringLiteral("Dear Name and more textDear Name"));
    QVERIFY(fieldItem(d)); // the pasted copy is plain text, no second field
    // The template's own format brings the field along as a field of its own.
    m_editor->undo();
    select(23, 23);
    TrvActionsResource::dialogRunner = [](QDialog &dialog) {
        auto *paste = qobject_cast<TfrmPasteSpecial *>(&dialog);
        if (!paste)
            return int(QDialog::Rejected);
        // Accepts only if row 0 is the editor's own MIME type; otherwise it rejects, nothing is
        // pasted and the count below fails.
        paste->lstFormats->setCurrentRow(0);
        return paste->format() == QLatin1String(TTemplateEditor::MimeType) ? int(QDialog::Accepted)
                                                                           : int(QDialog::Rejected);
    };
    m_actions->action(QStringLiteral("rvActionPasteSpecial1"))->trigger();
    d = model();
    // fieldItem returns nullptr for two matches, so the tagged items are counted by hand.
    int fields = 0;
    for (const TItem &item : d.body.items)
        fields += item.tag == m_tag;
    QCOMPARE(fields, 2);
}

void TestEditActions::linksReadFromOutside()
{
    // A link in pasted HTML keeps its target as the item's tag.
    select(23, 23);
    QMimeData html;
    html.setHtml(QStringLiteral("<a href=\"https://example.org/a?b=1\">here</a>"));
    // pasteFrom takes the HTML from a QMimeData built in the test, so the system clipboard plays
    // no part.
    m_editor->pasteFrom(&html);
    TDocument d = model();
    const TItem *link = nullptr;
    for (const TItem &item : d.body.items)
        if (item.text == QLatin1String("here"))
            link = &item;
    QVERIFY(link);
    QCOMPARE(link->tag, QStringLiteral("https://example.org/a?b=1"));
    QVERIFY(d.styles.textStyle(link->styleNo).hypertext);
    // A dropped address becomes a link in the hyperlink style.
    select(0, 0);
    QMimeData urls;
    urls.setUrls({QUrl(QStringLiteral("https://example.org/x"))});
    // Pasted at 0, the URL becomes the first item, and "Dear " without a tag moves to items[1].
    m_editor->pasteFrom(&urls);
    d = model();
    QCOMPARE(d.body.items.front().text, QStringLiteral("https://example.org/x"));
    QCOMPARE(d.body.items.front().tag, QStringLiteral("https://example.org/x"));
    QCOMPARE(d.body.items.front().styleNo, 1); // the template's hyperlink style
    QCOMPARE(d.body.items[1].text, QStringLiteral("Dear "));
    QVERIFY(d.body.items[1].tag.isEmpty());
    QVERIFY(fieldItem(d));
    // Both survive the file.
    QVERIFY(documentFromBytes(documentToBytes(d), QStringLiteral("t")) == d);
}

// A colour button starts with no colour and "none" checked. A click asks the prompt with the
// button's title and takes its answer, while an invalid answer counts as a cancel and keeps the
// colour. Checking "none" clears it again.
void TestEditActions::colourButtonAsks()
{
    TColorButton button(QStringLiteral("Border Color"));
    QVERIFY(!button.color().isValid());
    QVERIFY(button.none()->isChecked());
    // The second answer, an invalid QColor, is what the second click gets.
    m_prompts->colorAnswers << QColor(Qt::green) << QColor();
    button.button()->click();
    QCOMPARE(button.color(), QColor(Qt::green));
    QVERIFY(!button.none()->isChecked());
    QCOMPARE(m_prompts->colorQuestions, QStringList{"Border Color"});
    button.button()->click(); // cancelled: the colour stays
    QCOMPARE(button.color(), QColor(Qt::green));
    button.none()->setChecked(true);
    QVERIFY(!button.color().isValid());
    QCOMPARE(button.button()->text(), QStringLiteral("Choose..."));
}

void TestEditActions::insertFileKeepsItsFields()
{
    // The template itself, inserted after its own field: two fields, each whole.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("part.vnt"));
    // The current template is saved to a file so it can be inserted into itself.
    saveDocumentFile(model(), path);
    // Position 7 is inside the field, but the file goes after the whole field, which gives "Dear
    // Name" + "Dear Name and more text" + " and more text".
    select(FieldStart + 2, FieldStart + 2); // inside the field: goes after it
    m_prompts->fileAnswers << path;
    m_actions->action(QStringLiteral("rvActionInsertFile1"))->trigger();
    const TDocument d = model();
    QCOMPARE(bodyText(d), QStringLiteral("Dear NameDear Name and more text and more text"));
    int fields = 0;
    // Counting by hand again, because fieldItem gives up on two matches; each copy must still read
    // "Name".
    for (const TItem &item : d.body.items) {
        if (item.tag == m_tag) {
            ++fields;
            QCOMPARE(item.text, QStringLiteral("Name"));
        }
    }
    QCOMPARE(fields, 2);
    // A damaged file is refused with its message.
    QFile bad(dir.filePath(QStringLiteral("bad.vnt")));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("VNTF garbage");
    bad.close();
    QVERIFY(!m_actions->insertFile(bad.fileName()));
    QCOMPARE(m_prompts->messages.size(), 1);
    QVERIFY(m_prompts->messages.first().text.contains(QStringLiteral("bad.vnt")));
    QVERIFY(model() == d);
}

// Expands to a main() that runs every private slot of the test class; the .moc include is needed
// because a Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestEditActions)
#include "tst_editactions.moc"
