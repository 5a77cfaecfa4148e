/*
 * The editing window's command set: create() makes every command as a named QAction, kept both in
 * a name map and in an ordered list, and setIcons() and retranslate() give the commands their
 * pictures, captions and hints. connectAll() ties each command's triggered signal to a handler
 * that runs only while an editor is attached. setEditor() switches the QTextEdit the commands work
 * on and hooks its caret, format, undo, redo and copy signals to updateState(), which reads the
 * caret's character, paragraph, list and table formats back into the checked and enabled states.
 * Edits first pass through fieldSafeSelection() or insertionCursor() so that the caret is not left
 * inside a field, and new text takes plainInsertFormat(), which strips item ids, tags, anchors and
 * the style number. Most changes sit in one edit block, so each command is a single undo step, and
 * every dialog runs through runDialog(), which dialogRunner can replace.
 */
#include "TrvActionsResource.h"

#include "ActionDialogs.h"
#include "AppIcons.h"
#include "DocumentFile.h"
#include "DocumentOps.h"
#include "EditorFields.h"
#include "RtfFormat.h"
#include "TemplateEditor.h"
#include "TextDocumentConverter.h"
#include "UserPrompts.h"
#include "XmlFormat.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLineEdit>
#include <QMimeData>
#include <QPalette>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTextList>
#include <QTextTable>

// When this hook is set, runDialog() calls it instead of QDialog::exec(), so a dialog can be
// answered without a modal event loop; its return value is then read as the dialog's result.
std::function<int(QDialog &)> TrvActionsResource::dialogRunner;
// Counts every call to beep(); this file only ever raises it and never resets it.
int TrvActionsResource::beepCount = 0;

namespace {

using namespace TextProperty;

// The module that start-up made without a parent, as returned by instance(); only its own
// destructor clears it again.
TrvActionsResource *theInstance = nullptr;

// Grow Font and Shrink Font step through these sizes.
const int FontSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

// A run is a field when it carries a non-empty Tag and is not an anchor. Hyperlinks also get a Tag
// (insertHyperlink sets it to the target), but because they are anchors they do not count as
// fields here.
bool isFieldRun(const QTextCharFormat &format)
{
    return !format.stringProperty(Tag).isEmpty() && !format.isAnchor();
}

// The sides of a cell whose border a cell border action sets.
QTextTableCellFormat withBorders(QTextTableCellFormat format, int sides, bool on)
{
    // CellHiddenBorders keeps one bit for each hidden side, so turning sides on clears their bits
    // and turning them off sets them. For example, hidden holding csTop with sides csLeft and on
    // false gives csTop | csLeft, while sides csAll with on true gives 0.
    int hidden = format.intProperty(CellHiddenBorders);
    hidden = on ? hidden & ~sides : hidden | sides;
    setHiddenBorders(format, hidden);
    return format;
}

} // namespace

// The order of these calls is needed: create() must come first, because setIcons, connectAll,
// retranslate and updateState all fetch the actions by name through action(). The palette's window
// colour becomes the starting colour of the background pickers for a document that has no
// background brush.
TrvActionsResource::TrvActionsResource(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("rvActionsResource"));
    BackgroundStartColor = QApplication::palette().color(QPalette::Window);
    create();
    setIcons();
    connectAll();
    retranslate();
    updateState();
    // Start-up makes the module without an owner; a window's own module is not shared.
    if (!parent && !theInstance)
        theInstance = this;
}

// The shared pointer is cleared only when it points at this object, so destroying a window's own
// module leaves the start-up instance in place.
TrvActionsResource::~TrvActionsResource()
{
    if (theInstance == this)
        theInstance = nullptr;
}

// Returns null before the parentless start-up module exists and again after it is destroyed.
TrvActionsResource *TrvActionsResource::instance()
{
    return theInstance;
}

void TrvActionsResource::beep()
{
    // The count rises even when the platform makes no sound.
    ++beepCount;
    QApplication::beep();
}

int TrvActionsResource::runDialog(QDialog &dialog)
{
    // Callers compare the result with QDialog::Accepted, so a dialogRunner hook must return a
    // dialog result code.
    return dialogRunner ? dialogRunner(dialog) : dialog.exec();
}

// Creates one command owned by this object. Its object name is the key used by action(), and
// m_list keeps creation order for the loops in updateState.
QAction *TrvActionsResource::add(const char *name, const QKeySequence &shortcut)
{
    auto *action = new QAction(this);
    action->setObjectName(QLatin1String(name));
    // An empty sequence leaves the action without a shortcut, rather than giving it an empty one.
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    m_actions.insert(action->objectName(), action);
    m_list.append(action);
    return action;
}

// Makes every command, grouped as the menus are; only the commands given a key sequence here have
// a shortcut. All other methods look these names up, so a name must be created here before it is
// used anywhere else.
void TrvActionsResource::create()
{
    // File: the main window runs these.
    add("rvActionNew1", QKeySequence(Qt::CTRL | Qt::Key_N));
    add("rvActionOpen1", QKeySequence(Qt::CTRL | Qt::Key_O));
    add("rvActionSave1", QKeySequence(Qt::CTRL | Qt::Key_S));
    add("rvActionSaveAs1");
    add("rvActionExport1");
    add("rvActionPageSetup1");
    add("rvActionPrintPreview1");
    add("rvActionPrint1", QKeySequence(Qt::CTRL | Qt::Key_P));
    add("rvActionQuickPrint1");
    // Edit
    add("rvActionUndo1", QKeySequence(Qt::CTRL | Qt::Key_Z));
    add("rvActionRedo1", QKeySequence(Qt::CTRL | Qt::Key_Y));
    add("rvActionCut1", QKeySequence(Qt::CTRL | Qt::Key_X));
    add("rvActionCopy1", QKeySequence(Qt::CTRL | Qt::Key_C));
    add("rvActionPaste1", QKeySequence(Qt::CTRL | Qt::Key_V));
    add("rvActionPasteSpecial1");
    add("rvActionFind1", QKeySequence(Qt::CTRL | Qt::Key_F));
    add("rvActionFindNext1", QKeySequence(Qt::Key_F3));
    add("rvActionReplace1", QKeySequence(Qt::CTRL | Qt::Key_H));
    add("rvActionCharCase1", QKeySequence(Qt::SHIFT | Qt::Key_F3));
    add("rvActionInsertPageBreak1", QKeySequence(Qt::CTRL | Qt::Key_Return));
    add("rvActionRemovePageBreak1");
    add("rvActionSelectAll1", QKeySequence(Qt::CTRL | Qt::Key_A));
    // Font
    add("rvActionFonts1");
    add("rvActionFontEx1");
    add("rvActionFontBold1", QKeySequence(Qt::CTRL | Qt::Key_B));
    add("rvActionFontItalic1", QKeySequence(Qt::CTRL | Qt::Key_I));
    add("rvActionFontUnderline1", QKeySequence(Qt::CTRL | Qt::Key_U));
    add("rvActionFontStrikeout1");
    add("rvActionFontAllCaps1");
    add("rvActionFontOverline1");
    add("rvActionFontShrink1");
    add("rvActionFontGrow1");
    add("rvActionFontShrinkOnePoint1");
    add("rvActionFontGrowOnePoint1");
    add("rvActionFontColor1");
    add("rvActionFontBackColor1");
    // Paragraph
    add("rvActionParagraph1");
    add("rvActionParaBorder1");
    add("rvActionAlignLeft1");
    add("rvActionAlignCenter1");
    add("rvActionAlignRight1");
    add("rvActionAlignJustify1");
    add("rvActionParaList1");
    add("rvActionParaBullets1");
    add("rvActionParaNumbering1");
    add("rvActionWordWrap1");
    add("rvActionIndentDec1");
    add("rvActionIndentInc1");
    add("rvActionLineSpacing1001");
    add("rvActionLineSpacing1501");
    add("rvActionLineSpacing2001");
    add("rvActionParaColor1");
    // Format
    add("rvActionBackground1");
    add("rvActionColor1");
    add("rvActionFillColor1");
    add("rvActionItemProperties1", QKeySequence(Qt::ALT | Qt::Key_Return));
    // Insert
    add("rvActionInsertFile1");
    add("rvActionInsertPicture1");
    add("rvActionInsertHLine1");
    add("rvActionInsertHyperlink1");
    add("rvActionInsertSymbol1");
    // Table
    add("rvActionInsertTable1");
    add("rvActionTableInsertColLeft1");
    add("rvActionTableInsertColRight1");
    add("rvActionTableInsertRowsAbove1");
    add("rvActionTableInsertRowsBelow1");
    add("rvActionTableDeleteRows1");
    add("rvActionTableDeleteCols1");
    add("rvActionTableDeleteTable1");
    add("rvActionTableSelectTable1", QKeySequence(Qt::ALT | Qt::Key_Clear));
    add("rvActionTableSelectCols1");
    add("rvActionTableSelectRows1");
    add("rvActionTableSelectCell1");
    add("rvActionTableCellVAlignTop1");
    add("rvActionTableCellVAlignMiddle1");
    add("rvActionTableCellVAlignBottom1");
    add("rvActionTableCellVAlignDefault1");
    add("rvActionTableCellLeftBorder1");
    add("rvActionTableCellTopBorder1");
    add("rvActionTableCellRightBorder1");
    add("rvActionTableCellBottomBorder1");
    add("rvActionTableCellAllBorders1");
    add("rvActionTableCellNoBorders1");
    add("rvActionTableSplitCells1");
    add("rvActionTableMergeCells1");
    add("rvActionTableGrid1");
    add("rvActionTableProperties1");
    // Tool bar only
    add("rvActionShowSpecialCharacters1");

    // These commands show an on or off state: updateState writes that state from the caret's
    // formats, and their triggered handlers read isChecked() after Qt has already toggled it.
    for (const char *name : {"rvActionFontBold1",
                             "rvActionFontItalic1",
                             "rvActionFontUnderline1",
                             "rvActionFontStrikeout1",
                             "rvActionFontAllCaps1",
                             "rvActionFontOverline1",
                             "rvActionAlignLeft1",
                             "rvActionAlignCenter1",
                             "rvActionAlignRight1",
                             "rvActionAlignJustify1",
                             "rvActionParaBullets1",
                             "rvActionParaNumbering1",
                             "rvActionWordWrap1",
                             "rvActionLineSpacing1001",
                             "rvActionLineSpacing1501",
                             "rvActionLineSpacing2001",
                             "rvActionTableGrid1",
                             "rvActionShowSpecialCharacters1",
                             "rvActionTableCellLeftBorder1",
                             "rvActionTableCellTopBorder1",
                             "rvActionTableCellRightBorder1",
                             "rvActionTableCellBottomBorder1"})
        action(QLatin1String(name))->setCheckable(true);
    // Grid lines start shown. updateState never sets this action's checked state and excludes it
    // from the table enabling loop, so it keeps whatever state the user chose.
    action(QStringLiteral("rvActionTableGrid1"))->setChecked(true);
}

// Gives the commands their icons through appIcon(). Every action name in the table must be one
// that create() made, since action() is used on each one without a check.
void TrvActionsResource::setIcons()
{
    // The tool bars show only these (the words are the tool tips); the menus show them beside
    // the words. Commands with no picture that says what they do keep none.
    static const struct
    {
        const char *action;
        const char *icon;
    } icons[] = {
        {"rvActionNew1", "document-new"},
        {"rvActionOpen1", "document-open"},
        {"rvActionSave1", "document-save"},
        {"rvActionSaveAs1", "document-save-as"},
        {"rvActionExport1", "document-export"},
        {"rvActionPageSetup1", "document-page-setup"},
        {"rvActionPrintPreview1", "document-print-preview"},
        {"rvActionPrint1", "document-print"},
        {"rvActionQuickPrint1", "document-print-direct"},
        {"rvActionUndo1", "edit-undo"},
        {"rvActionRedo1", "edit-redo"},
        {"rvActionCut1", "edit-cut"},
        {"rvActionCopy1", "edit-copy"},
        {"rvActionPaste1", "edit-paste"},
        {"rvActionPasteSpecial1", "edit-paste-special"},
        {"rvActionFind1", "edit-find"},
        {"rvActionFindNext1", "edit-find-next"},
        {"rvActionReplace1", "edit-find-replace"},
        {"rvActionCharCase1", "format-text-uppercase"},
        {"rvActionInsertPageBreak1", "insert-page-break"},
        {"rvActionSelectAll1", "edit-select-all"},
        {"rvActionFonts1", "font"},
        {"rvActionFontBold1", "format-text-bold"},
        {"rvActionFontItalic1", "format-text-italic"},
        {"rvActionFontUnderline1", "format-text-underline"},
        {"rvActionFontStrikeout1", "format-text-strikethrough"},
        {"rvActionFontOverline1", "format-text-overline"},
        {"rvActionFontShrinkOnePoint1", "format-font-size-less"},
        {"rvActionFontGrowOnePoint1", "format-font-size-more"},
        {"rvActionFontColor1", "format-text-color"},
        {"rvActionFontBackColor1", "draw-highlight"},
        {"rvActionParaBorder1", "format-border-style"},
        {"rvActionAlignLeft1", "format-justify-left"},
        {"rvActionAlignCenter1", "format-justify-center"},
        {"rvActionAlignRight1", "format-justify-right"},
        {"rvActionAlignJustify1", "format-justify-fill"},
        {"rvActionParaBullets1", "format-list-unordered"},
        {"rvActionParaNumbering1", "format-list-ordered"},
        {"rvActionWordWrap1", "text-wrap"},
        {"rvActionIndentDec1", "format-indent-less"},
        {"rvActionIndentInc1", "format-indent-more"},
        {"rvActionLineSpacing1001", "format-line-spacing-normal"},
        {"rvActionLineSpacing2001", "format-line-spacing-double"},
        {"rvActionParaColor1", "format-fill-color"},
        {"rvActionColor1", "paper-color"},
        {"rvActionFillColor1", "fill-color"},
        {"rvActionItemProperties1", "document-properties"},
        {"rvActionInsertFile1", "document-import"},
        {"rvActionInsertPicture1", "insert-image"},
        {"rvActionInsertHLine1", "insert-horizontal-rule"},
        {"rvActionInsertHyperlink1", "insert-link"},
        {"rvActionInsertSymbol1", "format-text-symbol"},
        {"rvActionInsertTable1", "insert-table"},
        {"rvActionTableInsertColLeft1", "edit-table-insert-column-left"},
        {"rvActionTableInsertColRight1", "edit-table-insert-column-right"},
        {"rvActionTableInsertRowsAbove1", "edit-table-insert-row-above"},
        {"rvActionTableInsertRowsBelow1", "edit-table-insert-row-below"},
        {"rvActionTableDeleteRows1", "edit-table-delete-row"},
        {"rvActionTableDeleteCols1", "edit-table-delete-column"},
        {"rvActionTableDeleteTable1", "edit-table-delete"},
        {"rvActionTableCellVAlignTop1", "format-align-vertical-top"},
        {"rvActionTableCellVAlignMiddle1", "format-align-vertical-center"},
        {"rvActionTableCellVAlignBottom1", "format-align-vertical-bottom"},
        {"rvActionTableCellLeftBorder1", "format-border-set-left"},
        {"rvActionTableCellTopBorder1", "format-border-set-top"},
        {"rvActionTableCellRightBorder1", "format-border-set-right"},
        {"rvActionTableCellBottomBorder1", "format-border-set-bottom"},
        {"rvActionTableCellAllBorders1", "format-border-set-all"},
        {"rvActionTableCellNoBorders1", "format-border-set-none"},
        {"rvActionTableSplitCells1", "edit-table-cell-split"},
        {"rvActionTableMergeCells1", "edit-table-cell-merge"},
        {"rvActionTableGrid1", "view-grid"},
        {"rvActionTableProperties1", "table"},
        {"rvActionShowSpecialCharacters1", "format-text-nonprinting"},
    };
    // Each entry replaces any icon the action had before, so running this again refreshes the
    // pictures.
    for (const auto &entry : icons)
        action(QLatin1String(entry.action))->setIcon(appIcon(QLatin1String(entry.icon)));
}

// Wires each command's triggered signal to its work. The on() helper wraps every handler so that
// nothing happens while m_editor is null, which lets the handlers below use m_editor without
// checking it.
void TrvActionsResource::connectAll()
{
    auto on = [this](const char *name, auto handler) {
        // The connection's context object is this module, so the handlers are dropped together
        // with it.
        connect(action(QLatin1String(name)), &QAction::triggered, this, [this, handler] {
            if (m_editor)
                handler();
        });
    };
    on("rvActionUndo1", [this] { m_editor->undo(); });
    on("rvActionRedo1", [this] { m_editor->redo(); });
    // Cut and copy first pass the editor's selection through fieldSafeSelection(), so the
    // clipboard gets the selection as adjusted there.
    on("rvActionCut1", [this] {
        fieldSafeSelection();
        m_editor->cut();
    });
    on("rvActionCopy1", [this] {
        fieldSafeSelection();
        m_editor->copy();
    });
    // The caret is first moved by insertionCursor(): a caret strictly inside a field goes to the
    // field's end, so the pasted content lands after the field and not inside it.
    on("rvActionPaste1", [this] {
        m_editor->setTextCursor(insertionCursor());
        m_editor->paste();
    });
    on("rvActionPasteSpecial1", [this] { pasteSpecial(); });
    on("rvActionFind1", [this] { findDialog(); });
    // Find Next repeats the last search with its stored flags. With no search made yet it opens
    // the Find dialog instead, and a miss beeps and leaves the caret where it is.
    on("rvActionFindNext1", [this] {
        if (lastFind.isEmpty())
            findDialog();
        else if (!find(lastFind, lastFindFlags))
            beep();
    });
    on("rvActionReplace1", [this] { replaceDialog(); });
    on("rvActionCharCase1", [this] { charCaseDialog(); });
    on("rvActionInsertPageBreak1", [this] { insertPageBreak(); });
    on("rvActionRemovePageBreak1", [this] { removePageBreak(); });
    on("rvActionSelectAll1", [this] { m_editor->selectAll(); });

    on("rvActionFonts1", [this] { fontStandard(); });
    on("rvActionFontEx1", [this] { fontAdvanced(); });
    // Builds a format holding only the one toggled property, taken from the action's state after
    // the click, and merges it, so a run's other properties stay as they are.
    auto toggle = [this, on](const char *name, std::function<void(QTextCharFormat &, bool)> apply) {
        QAction *a = action(QLatin1String(name));
        on(name, [this, a, apply] {
            QTextCharFormat f;
            apply(f, a->isChecked());
            mergeCharFormat(f);
        });
    };
    // The check mark shows on for any weight of Bold or more (see updateState), but turning bold
    // on always writes exactly Bold.
    toggle("rvActionFontBold1",
           [](QTextCharFormat &f, bool b) { f.setFontWeight(b ? QFont::Bold : QFont::Normal); });
    toggle("rvActionFontItalic1", [](QTextCharFormat &f, bool b) { f.setFontItalic(b); });
    toggle("rvActionFontUnderline1", [](QTextCharFormat &f, bool b) { f.setFontUnderline(b); });
    toggle("rvActionFontStrikeout1", [](QTextCharFormat &f, bool b) { f.setFontStrikeOut(b); });
    toggle("rvActionFontOverline1", [](QTextCharFormat &f, bool b) { f.setFontOverline(b); });
    toggle("rvActionFontAllCaps1", [](QTextCharFormat &f, bool b) {
        f.setFontCapitalization(b ? QFont::AllUppercase : QFont::MixedCase);
    });
    // Shrink and Grow step through the FontSizes table; the one-point commands move by a single
    // point. changeFontSize handles both cases.
    on("rvActionFontShrink1", [this] { changeFontSize(-1, false); });
    on("rvActionFontGrow1", [this] { changeFontSize(1, false); });
    on("rvActionFontShrinkOnePoint1", [this] { changeFontSize(-1, true); });
    on("rvActionFontGrowOnePoint1", [this] { changeFontSize(1, true); });
    // The picker starts from the typing format's text colour. An invalid colour, which is what a
    // cancelled picker gives, changes nothing.
    on("rvActionFontColor1", [this] {
        const QColor c = chooseColor(action(QStringLiteral("rvActionFontColor1")), tr("Text Color"),
                                     m_editor->currentCharFormat().foreground().color());
        if (c.isValid())
            setTextColor(c);
    });
    on("rvActionFontBackColor1", [this] {
        const QColor c = chooseColor(action(QStringLiteral("rvActionFontBackColor1")),
                                     tr("Text Background Color"),
                                     m_editor->currentCharFormat().background().color());
        if (c.isValid())
            setTextBackColor(c);
    });

    on("rvActionParagraph1", [this] { paragraphDialog(); });
    on("rvActionParaBorder1", [this] { paragraphBorders(); });
    // Left and right also carry AlignAbsolute, so they keep their side in right-to-left text;
    // centre and justify have no direction and need no such flag.
    on("rvActionAlignLeft1", [this] { setAlignment(Qt::AlignLeft | Qt::AlignAbsolute); });
    on("rvActionAlignCenter1", [this] { setAlignment(Qt::AlignHCenter); });
    on("rvActionAlignRight1", [this] { setAlignment(Qt::AlignRight | Qt::AlignAbsolute); });
    on("rvActionAlignJustify1", [this] { setAlignment(Qt::AlignJustify); });
    on("rvActionParaList1", [this] { bulletsAndNumbering(); });
    // Pressing the button of the list style the caret is already in removes the list again (see
    // toggleList).
    on("rvActionParaBullets1", [this] { toggleList(QTextListFormat::ListDisc); });
    on("rvActionParaNumbering1", [this] { toggleList(QTextListFormat::ListDecimal); });
    // Word wrap on means the paragraph's lines may break, so the stored nonBreakableLines flag is
    // the opposite of the check mark.
    on("rvActionWordWrap1", [this] {
        const bool wrap = action(QStringLiteral("rvActionWordWrap1"))->isChecked();
        mergeBlockFormat([wrap](QTextBlockFormat &f) { f.setNonBreakableLines(!wrap); });
    });
    on("rvActionIndentDec1", [this] { changeIndent(-1); });
    on("rvActionIndentInc1", [this] { changeIndent(1); });
    // The percentages become proportional line heights; updateState checks a spacing button only
    // when the paragraph's proportional height equals its value exactly.
    on("rvActionLineSpacing1001", [this] { setLineSpacing(100); });
    on("rvActionLineSpacing1501", [this] { setLineSpacing(150); });
    on("rvActionLineSpacing2001", [this] { setLineSpacing(200); });
    on("rvActionParaColor1", [this] {
        const QColor c = chooseColor(action(QStringLiteral("rvActionParaColor1")),
                                     tr("Paragraph Background Color"),
                                     m_editor->textCursor().blockFormat().background().color());
        if (c.isValid())
            setParagraphColor(c);
    });

    on("rvActionBackground1", [this] { backgroundDialog(); });
    // The picker starts from the document's root frame background, or from BackgroundStartColor
    // when the root frame has no brush at all.
    on("rvActionColor1", [this] {
        const QColor start =
            m_editor->document()->rootFrame()->frameFormat().background().style() == Qt::NoBrush
                ? BackgroundStartColor
                : m_editor->document()->rootFrame()->frameFormat().background().color();
        const QColor c =
            chooseColor(action(QStringLiteral("rvActionColor1")), tr("Background Color"), start);
        if (c.isValid())
            setDocumentBackground(c);
    });
    on("rvActionFillColor1", [this] { fillColor(); });
    on("rvActionItemProperties1", [this] { objectProperties(); });

    on("rvActionInsertFile1", [this] { insertFileDialog(); });
    on("rvActionInsertPicture1", [this] { insertPictureDialog(); });
    on("rvActionInsertHLine1", [this] { insertHorizontalLine(); });
    on("rvActionInsertHyperlink1", [this] { hyperlinkDialog(); });
    on("rvActionInsertSymbol1", [this] { symbolDialog(); });

    on("rvActionInsertTable1", [this] { insertTableDialog(); });
    on("rvActionTableInsertColLeft1", [this] { tableInsertColumns(false); });
    on("rvActionTableInsertColRight1", [this] { tableInsertColumns(true); });
    on("rvActionTableInsertRowsAbove1", [this] { tableInsertRows(false); });
    on("rvActionTableInsertRowsBelow1", [this] { tableInsertRows(true); });
    on("rvActionTableDeleteRows1", [this] { tableDeleteRows(); });
    on("rvActionTableDeleteCols1", [this] { tableDeleteColumns(); });
    on("rvActionTableDeleteTable1", [this] { tableDeleteTable(); });
    on("rvActionTableSelectTable1", [this] { tableSelect(SelTable); });
    on("rvActionTableSelectCols1", [this] { tableSelect(SelColumns); });
    on("rvActionTableSelectRows1", [this] { tableSelect(SelRows); });
    on("rvActionTableSelectCell1", [this] { tableSelect(SelCell); });
    // setCellVAlign takes 0 for top, 1 for middle, 2 for bottom and -1 for default, and it maps
    // every value except 1 and 2 to the top, so Default and Top store the same format.
    on("rvActionTableCellVAlignTop1", [this] { setCellVAlign(0); });
    on("rvActionTableCellVAlignMiddle1", [this] { setCellVAlign(1); });
    on("rvActionTableCellVAlignBottom1", [this] { setCellVAlign(2); });
    on("rvActionTableCellVAlignDefault1", [this] { setCellVAlign(-1); });
    // Single-side toggles pass their new checked state; the All and No Borders commands pass csAll
    // with a fixed on or off.
    on("rvActionTableCellLeftBorder1", [this] {
        setCellBorders(csLeft, action(QStringLiteral("rvActionTableCellLeftBorder1"))->isChecked());
    });
    on("rvActionTableCellTopBorder1", [this] {
        setCellBorders(csTop, action(QStringLiteral("rvActionTableCellTopBorder1"))->isChecked());
    });
    on("rvActionTableCellRightBorder1", [this] {
        setCellBorders(csRight,
                       action(QStringLiteral("rvActionTableCellRightBorder1"))->isChecked());
    });
    on("rvActionTableCellBottomBorder1", [this] {
        setCellBorders(csBottom,
                       action(QStringLiteral("rvActionTableCellBottomBorder1"))->isChecked());
    });
    on("rvActionTableCellAllBorders1", [this] { setCellBorders(csAll, true); });
    on("rvActionTableCellNoBorders1", [this] { setCellBorders(csAll, false); });
    on("rvActionTableSplitCells1", [this] { tableSplitCells(); });
    on("rvActionTableMergeCells1", [this] { tableMergeCells(); });
    // Only a TTemplateEditor can draw grid lines; with any other QTextEdit the check mark still
    // changes but nothing else happens.
    on("rvActionTableGrid1", [this] {
        if (auto *editor = qobject_cast<TTemplateEditor *>(m_editor))
            editor->setShowGridLines(action(QStringLiteral("rvActionTableGrid1"))->isChecked());
    });
    on("rvActionTableProperties1", [this] { tableProperties(); });
    // Sets or clears only the three flags for tabs, spaces, line and paragraph ends and the
    // document end on the document's default text option, keeping every other flag it has.
    on("rvActionShowSpecialCharacters1", [this] {
        QTextOption option = m_editor->document()->defaultTextOption();
        const bool show = action(QStringLiteral("rvActionShowSpecialCharacters1"))->isChecked();
        const auto flags = QTextOption::ShowTabsAndSpaces |
                           QTextOption::ShowLineAndParagraphSeparators |
                           QTextOption::ShowDocumentTerminator;
        option.setFlags(show ? option.flags() | flags : option.flags() & ~flags);
        m_editor->document()->setDefaultTextOption(option);
    });
}

// The connections to a former editor are dropped first, so it no longer drives updateState or the
// action states. The destroyed connection detaches the module by itself, so m_editor is not left
// pointing at a deleted editor.
void TrvActionsResource::setEditor(QTextEdit *editor)
{
    for (const auto &c : std::as_const(m_editorConnections))
        disconnect(c);
    m_editorConnections.clear();
    m_editor = editor;
    if (editor) {
        // Undo, redo and copy availability feed the actions directly between runs of updateState;
        // cut and copy both follow copyAvailable.
        m_editorConnections
            << connect(editor, &QTextEdit::cursorPositionChanged, this,
                       &TrvActionsResource::updateState)
            << connect(editor, &QTextEdit::currentCharFormatChanged, this,
                       &TrvActionsResource::updateState)
            << connect(editor, &QTextEdit::undoAvailable, action(QStringLiteral("rvActionUndo1")),
                       &QAction::setEnabled)
            << connect(editor, &QTextEdit::redoAvailable, action(QStringLiteral("rvActionRedo1")),
                       &QAction::setEnabled)
            << connect(editor, &QTextEdit::copyAvailable, action(QStringLiteral("rvActionCut1")),
                       &QAction::setEnabled)
            << connect(editor, &QTextEdit::copyAvailable, action(QStringLiteral("rvActionCopy1")),
                       &QAction::setEnabled)
            << connect(editor, &QObject::destroyed, this, [this] { setEditor(nullptr); });
    }
    // Runs even when editor is null, which turns off the toggles and disables the commands that
    // need an editor.
    updateState();
}

// Reads the caret's state back into the commands. Without an editor it reads from a null cursor
// and an empty format, so every toggle shows off and the indent, page break, table, undo, redo,
// cut and copy commands are disabled.
void TrvActionsResource::updateState()
{
    const bool have = m_editor != nullptr;
    const QTextCursor cursor = have ? m_editor->textCursor() : QTextCursor();
    const QTextCharFormat f = have ? m_editor->currentCharFormat() : QTextCharFormat();
    action(QStringLiteral("rvActionFontBold1"))->setChecked(f.fontWeight() >= QFont::Bold);
    action(QStringLiteral("rvActionFontItalic1"))->setChecked(f.fontItalic());
    action(QStringLiteral("rvActionFontUnderline1"))->setChecked(f.fontUnderline());
    action(QStringLiteral("rvActionFontStrikeout1"))->setChecked(f.fontStrikeOut());
    action(QStringLiteral("rvActionFontOverline1"))->setChecked(f.fontOverline());
    action(QStringLiteral("rvActionFontAllCaps1"))
        ->setChecked(f.fontCapitalization() == QFont::AllUppercase);
    const QTextBlockFormat bf = cursor.blockFormat();
    // Only the horizontal bits are used. Left is checked whenever none of right, centre or justify
    // is set, so an unset alignment (0) and AlignLeft | AlignAbsolute both count as left.
    const Qt::Alignment a = bf.alignment() & Qt::AlignHorizontal_Mask;
    action(QStringLiteral("rvActionAlignLeft1"))
        ->setChecked(!(a & (Qt::AlignRight | Qt::AlignHCenter | Qt::AlignJustify)));
    action(QStringLiteral("rvActionAlignCenter1"))->setChecked(a & Qt::AlignHCenter);
    action(QStringLiteral("rvActionAlignRight1"))->setChecked(a & Qt::AlignRight);
    action(QStringLiteral("rvActionAlignJustify1"))->setChecked(a & Qt::AlignJustify);
    const QTextList *list = have ? cursor.currentList() : nullptr;
    action(QStringLiteral("rvActionParaBullets1"))
        ->setChecked(list && list->format().style() == QTextListFormat::ListDisc);
    action(QStringLiteral("rvActionParaNumbering1"))
        ->setChecked(list && list->format().style() == QTextListFormat::ListDecimal);
    action(QStringLiteral("rvActionWordWrap1"))->setChecked(!bf.nonBreakableLines());
    // Only a proportional line height can match a spacing button; any other height type counts as
    // 100. For example, a fixed line height of 20 gives 100, so Single Line Spacing shows checked.
    const int spacing =
        bf.lineHeightType() == QTextBlockFormat::ProportionalHeight ? int(bf.lineHeight()) : 100;
    action(QStringLiteral("rvActionLineSpacing1001"))->setChecked(spacing == 100);
    action(QStringLiteral("rvActionLineSpacing1501"))->setChecked(spacing == 150);
    action(QStringLiteral("rvActionLineSpacing2001"))->setChecked(spacing == 200);
    // The enabled range matches the clamp in changeIndent: Increase stops at MaxIndent and
    // Decrease stops at 0.
    action(QStringLiteral("rvActionIndentInc1"))->setEnabled(have && bf.leftMargin() < MaxIndent);
    action(QStringLiteral("rvActionIndentDec1"))->setEnabled(have && bf.leftMargin() > 0);
    // Remove Page Break is offered only when the caret's paragraph has the always-before break bit
    // that insertPageBreak sets.
    action(QStringLiteral("rvActionRemovePageBreak1"))
        ->setEnabled(have && (bf.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore));
    // Every command whose name starts with rvActionTable, except the grid toggle, is enabled only
    // while the caret is in a table.
    const bool inTable = have && cursor.currentTable();
    for (QAction *a : std::as_const(m_list)) {
        const QString name = a->objectName();
        if (name.startsWith(QLatin1String("rvActionTable")) &&
            name != QLatin1String("rvActionTableGrid1"))
            a->setEnabled(inTable);
    }
    // Inside a table the border toggles reflect the hidden-border bits of the top-left selected
    // cell. Merge needs a cell selection covering more than one cell, and Split needs that
    // top-left cell to span more than one row or column.
    if (inTable) {
        int firstRow, rows, firstColumn, columns;
        selectedCells(firstRow, rows, firstColumn, columns);
        const QTextTableCell cell = cursor.currentTable()->cellAt(firstRow, firstColumn);
        const int hidden = cell.format().intProperty(CellHiddenBorders);
        action(QStringLiteral("rvActionTableCellLeftBorder1"))->setChecked(!(hidden & csLeft));
        action(QStringLiteral("rvActionTableCellTopBorder1"))->setChecked(!(hidden & csTop));
        action(QStringLiteral("rvActionTableCellRightBorder1"))->setChecked(!(hidden & csRight));
        action(QStringLiteral("rvActionTableCellBottomBorder1"))->setChecked(!(hidden & csBottom));
        action(QStringLiteral("rvActionTableMergeCells1"))
            ->setEnabled(cursor.hasComplexSelection() && (rows > 1 || columns > 1));
        action(QStringLiteral("rvActionTableSplitCells1"))
            ->setEnabled(cell.rowSpan() > 1 || cell.columnSpan() > 1);
    }
    // Undo and redo are read from the document on every update, because the availability signals
    // fire only when that availability changes.
    for (const char *name : {"rvActionUndo1", "rvActionRedo1"}) {
        QAction *a = action(QLatin1String(name));
        const bool available = have && (a->objectName() == QLatin1String("rvActionUndo1")
                                            ? m_editor->document()->isUndoAvailable()
                                            : m_editor->document()->isRedoAvailable());
        a->setEnabled(available);
    }
    // These overwrite the state that copyAvailable last set, using the caret's current selection.
    action(QStringLiteral("rvActionCut1"))->setEnabled(have && cursor.hasSelection());
    action(QStringLiteral("rvActionCopy1"))->setEnabled(have && cursor.hasSelection());
}

// --- field safety -------------------------------------------------------------------------

QTextCursor TrvActionsResource::fieldSafeSelection()
{
    // adjustSelection runs only when there is a selection. The editor's cursor is read again
    // afterwards, so the caller gets the selection as adjusted there, and a bare caret is returned
    // unchanged.
    if (m_editor->textCursor().hasSelection())
        adjustSelection(m_editor, 0);
    return m_editor->textCursor();
}

// A selection comes back as fieldSafeSelection left it. For a bare caret, the item at the caret is
// looked up in its paragraph, and when expandToField finds a field around it with the caret
// strictly inside, the caret moves to the field's end. For a field from 10 to 15, a caret at 12
// moves to 15, while a caret at 10 or 15 stays.
QTextCursor TrvActionsResource::insertionCursor()
{
    QTextCursor cursor = fieldSafeSelection();
    if (cursor.hasSelection())
        return cursor;
    const int position = cursor.position();
    const TBlockItems items(cursor.block());
    const auto at = items.itemAt(position);
    // With no item at the caret there is no field to leave, so the caret stays where it is.
    if (!at)
        return cursor;
    TItemPosition start = *at;
    TItemPosition end;
    if (expandToField(items, start, end, false)) {
        const int s = items.documentPosition(start);
        const int e = items.documentPosition(end);
        if (position > s && position < e)
            cursor.setPosition(e);
    }
    return cursor;
}

// Gives the format new text should take at the cursor: a picture's format is dropped entirely, and
// the item id, tag, line break and empty-item marks are cleared, so the new text is not merged
// into the neighbouring item.
QTextCharFormat TrvActionsResource::plainInsertFormat(const QTextCursor &cursor) const
{
    QTextCharFormat f = cursor.charFormat();
    if (f.isImageFormat())
        f = QTextCharFormat();
    for (int property : {int(ItemId), int(Tag), int(LineBreak), int(EmptyItem)})
        f.clearProperty(property);
    // An anchor is cleared together with its href, so text typed next to a link does not join the
    // link.
    if (f.isAnchor()) {
        f.setAnchor(false);
        f.clearProperty(QTextFormat::AnchorHref);
    }
    // A field's protected style would make the new text protected too: the style is found
    // again from the looks on the way back.
    f.clearProperty(StyleNo);
    return f;
}

// Applies a partial character format to the selection as adjusted for fields, as one undo step,
// and then refreshes the toggles.
void TrvActionsResource::mergeCharFormat(const QTextCharFormat &format)
{
    QTextCursor cursor = fieldSafeSelection();
    // With no selection only the typing format changes, built on plainInsertFormat so that it has
    // no field id, tag or anchor.
    if (!cursor.hasSelection()) {
        // Typing goes on in the new format; it never carries the neighbouring field along.
        QTextCharFormat typing = plainInsertFormat(cursor);
        typing.merge(format);
        m_editor->setCurrentCharFormat(typing);
        updateState();
        return;
    }
    cursor.beginEditBlock();
    cursor.mergeCharFormat(format);
    cursor.endEditBlock();
    updateState();
}

// Changes each run's size on its own terms. With onePoint the size moves by one point, clamped to
// 1 to 1638. Otherwise Grow takes the first table size larger than the current one and Shrink
// takes the last one smaller, and a size past either end stays. For example, 13 grows to 14 and
// shrinks to 12, 72 stays 72 on Grow, and 100 shrinks to 72.
void TrvActionsResource::changeFontSize(int direction, bool onePoint)
{
    QTextCursor cursor = fieldSafeSelection();
    auto next = [&](double size) {
        if (onePoint)
            return qBound(1.0, size + direction, 1638.0);
        if (direction > 0) {
            for (int s : FontSizes)
                if (s > size)
                    return double(s);
            return size;
        }
        double result = size;
        for (int s : FontSizes)
            if (s < size)
                result = s;
        return result;
    };
    if (!cursor.hasSelection()) {
        QTextCharFormat f;
        // A point size of 0 means the format sets none, and it is then treated as 10, so Grow from
        // an unset size gives 11.
        f.setFontPointSize(next(m_editor->currentCharFormat().fontPointSize() > 0
                                    ? m_editor->currentCharFormat().fontPointSize()
                                    : 10));
        mergeCharFormat(f);
        return;
    }
    // Each run grows from its own size.
    const int from = cursor.selectionStart();
    const int to = cursor.selectionEnd();
    cursor.beginEditBlock();
    QTextBlock block = m_editor->document()->findBlock(from);
    // A paragraph that starts exactly at the selection's end is still visited, but all its
    // fragments clip to empty ranges and are skipped.
    while (block.isValid() && block.position() <= to) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int s = qMax(from, fragment.position());
            const int e = qMin(to, fragment.position() + fragment.length());
            if (s >= e)
                continue;
            QTextCursor part(m_editor->document());
            part.setPosition(s);
            part.setPosition(e, QTextCursor::KeepAnchor);
            const double size = fragment.charFormat().fontPointSize();
            QTextCharFormat f;
            f.setFontPointSize(next(size > 0 ? size : 10));
            part.mergeCharFormat(f);
        }
        block = block.next();
    }
    cursor.endEditBlock();
}

// Unlike the command handlers, these two setters check for a missing editor themselves and do
// nothing without one.
void TrvActionsResource::applyFontFamily(const QString &family)
{
    if (!m_editor)
        return;
    QTextCharFormat f;
    f.setFontFamilies(QStringList{family});
    mergeCharFormat(f);
}

void TrvActionsResource::applyFontSize(double points)
{
    if (!m_editor)
        return;
    QTextCharFormat f;
    f.setFontPointSize(points);
    mergeCharFormat(f);
}

// Expects an attached editor; the command handlers that call it only run with one.
void TrvActionsResource::setTextColor(const QColor &color)
{
    QTextCharFormat f;
    f.setForeground(color);
    mergeCharFormat(f);
}

void TrvActionsResource::setTextBackColor(const QColor &color)
{
    QTextCharFormat f;
    f.setBackground(color);
    mergeCharFormat(f);
}

// Passes each paragraph's own format, from the paragraph holding the selection's start through the
// one holding its end, to change and writes it back, all as one undo step. A bare caret changes
// only its own paragraph. A selection ending at the very start of a paragraph also changes that
// paragraph, because that paragraph is the first one to contain the end position.
void TrvActionsResource::mergeBlockFormat(const std::function<void(QTextBlockFormat &)> &change)
{
    QTextCursor cursor = m_editor->textCursor();
    QTextDocument *doc = m_editor->document();
    const int from = cursor.selectionStart();
    const int to = cursor.selectionEnd();
    cursor.beginEditBlock();
    for (QTextBlock b = doc->findBlock(from); b.isValid() && b.position() <= to; b = b.next()) {
        QTextCursor each(b);
        QTextBlockFormat f = b.blockFormat();
        change(f);
        each.setBlockFormat(f);
        if (b.contains(to))
            break;
    }
    cursor.endEditBlock();
    updateState();
}

// An invalid colour clears the paragraph background instead of setting it.
void TrvActionsResource::setParagraphColor(const QColor &color)
{
    mergeBlockFormat([color](QTextBlockFormat &f) {
        if (color.isValid())
            f.setBackground(color);
        else
            f.clearBackground();
    });
}

void TrvActionsResource::setAlignment(Qt::Alignment alignment)
{
    mergeBlockFormat([alignment](QTextBlockFormat &f) { f.setAlignment(alignment); });
}

// Moves the left margin by one IndentStep in the given direction and clamps it to the range from 0
// to MaxIndent, the same range updateState uses to enable the buttons.
void TrvActionsResource::changeIndent(int direction)
{
    const double step = IndentStep;
    const double max = MaxIndent;
    mergeBlockFormat([direction, step, max](QTextBlockFormat &f) {
        f.setLeftMargin(qBound(0.0, f.leftMargin() + direction * step, max));
    });
}

void TrvActionsResource::setLineSpacing(int percent)
{
    mergeBlockFormat([percent](QTextBlockFormat &f) {
        f.setLineHeight(percent, QTextBlockFormat::ProportionalHeight);
    });
}

// Toggles a list style on the selected paragraphs as one undo step. When the caret's list already
// has this style, each selected paragraph leaves its list. Otherwise a non-zero style makes the
// selection a new list, and style 0 changes nothing.
void TrvActionsResource::toggleList(int style)
{
    QTextCursor cursor = m_editor->textCursor();
    cursor.beginEditBlock();
    QTextList *list = cursor.currentList();
    if (list && int(list->format().style()) == style) {
        // Off again: each paragraph leaves the list.
        const int from = cursor.selectionStart();
        const int to = cursor.selectionEnd();
        for (QTextBlock b = m_editor->document()->findBlock(from);
             b.isValid() && b.position() <= to; b = b.next()) {
            // A paragraph outside any list has no list to leave, but it still gets its indent and
            // marker properties cleared below.
            if (QTextList *l = b.textList())
                l->remove(b);
            QTextBlockFormat f = b.blockFormat();
            f.setIndent(0);
            f.clearProperty(MarkerList);
            f.clearProperty(MarkerLevel);
            f.clearProperty(MarkerStart);
            f.clearProperty(MarkerUseStart);
            QTextCursor(b).setBlockFormat(f);
        }
    } else if (style != 0) {
        QTextListFormat lf;
        lf.setStyle(QTextListFormat::Style(style));
        lf.setIndent(1);
        // Numbered styles get a "." after the number; the disc style has no suffix.
        if (style != QTextListFormat::ListDisc)
            lf.setNumberSuffix(QStringLiteral("."));
        // The marker properties of a former list would name the old list style.
        const int from = cursor.selectionStart();
        const int to = cursor.selectionEnd();
        for (QTextBlock b = m_editor->document()->findBlock(from);
             b.isValid() && b.position() <= to; b = b.next()) {
            QTextBlockFormat f = b.blockFormat();
            f.clearProperty(MarkerList);
            f.clearProperty(MarkerLevel);
            f.clearProperty(MarkerStart);
            f.clearProperty(MarkerUseStart);
            QTextCursor(b).setBlockFormat(f);
        }
        // createList makes the cursor's paragraphs one new list at indent level 1, replacing any
        // list they were in before.
        cursor.createList(lf);
    }
    cursor.endEditBlock();
    updateState();
}

// --- insertions -----------------------------------------------------------------------------

void TrvActionsResource::insertPageBreak()
{
    if (!m_editor)
        return;
    // The page break goes in at the insertion cursor, so it never lands inside a field, and any
    // selection is deleted first.
    QTextCursor cursor = insertionCursor();
    cursor.beginEditBlock();
    if (cursor.hasSelection())
        cursor.removeSelectedText();
    // When the caret is mid-paragraph, the paragraph is split first: the new paragraph copies the
    // format without Placeholder, so the break falls before the text after the caret. At a
    // paragraph start the break goes before the whole paragraph.
    if (!cursor.atBlockStart()) {
        QTextBlockFormat next = cursor.blockFormat();
        next.clearProperty(Placeholder);
        cursor.insertBlock(next, plainInsertFormat(cursor));
    }
    QTextBlockFormat f = cursor.blockFormat();
    // The before-break bit is added to the paragraph's existing policy rather than replacing it.
    f.setPageBreakPolicy(f.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
    cursor.setBlockFormat(f);
    cursor.endEditBlock();
    m_editor->setTextCursor(cursor);
    // The typing format is reset, so text typed after the break does not continue a field or link.
    m_editor->setCurrentCharFormat(plainInsertFormat(cursor));
}

void TrvActionsResource::removePageBreak()
{
    // Clears only the always-before bit, on each selected paragraph, and keeps any other page
    // break bits.
    mergeBlockFormat([](QTextBlockFormat &f) {
        f.setPageBreakPolicy(f.pageBreakPolicy() & ~QTextFormat::PageBreak_AlwaysBefore);
    });
}

void TrvActionsResource::insertHorizontalLine()
{
    if (!m_editor)
        return;
    // Makes a paragraph holding nothing but a full-width rule at the insertion point, with the
    // caret left below it.
    QTextCursor cursor = insertionCursor();
    cursor.beginEditBlock();
    if (cursor.hasSelection())
        cursor.removeSelectedText();
    // The paragraphs around the rule copy the current format, but without a rule, a placeholder
    // mark or a forced page break.
    QTextBlockFormat plain = cursor.blockFormat();
    plain.clearProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
    plain.clearProperty(Placeholder);
    plain.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
    const QTextCharFormat text = plainInsertFormat(cursor);
    // The caret's paragraph is split unless the caret sits at the start of an empty paragraph,
    // which can then become the rule at once.
    if (!cursor.atBlockStart() || cursor.block().length() > 1)
        cursor.insertBlock(plain, text);
    QTextBlockFormat rule = plain;
    rule.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth,
                     QTextLength(QTextLength::PercentageLength, 100));
    cursor.setBlockFormat(rule);
    // The rule paragraph holds nothing: what followed the caret moves below it.
    if (cursor.block().length() > 1) {
        cursor.insertBlock(plain, text);
        cursor.movePosition(QTextCursor::PreviousBlock);
        QTextCursor(cursor.block()).setBlockFormat(rule);
        cursor.movePosition(QTextCursor::NextBlock);
    } else {
        cursor.insertBlock(plain, text);
    }
    cursor.endEditBlock();
    m_editor->setTextCursor(cursor);
}

// Makes a link and returns whether it did. A blank target refuses at once. With a selection, the
// selected text becomes the link; without one, text (or the target itself, when text is empty) is
// inserted as the link at the insertion cursor.
bool TrvActionsResource::insertHyperlink(const QString &text, const QString &target)
{
    if (!m_editor || target.trimmed().isEmpty())
        return false;
    QTextCursor cursor = fieldSafeSelection();
    QTextCharFormat link;
    link.setAnchor(true);
    link.setAnchorHref(target);
    link.setProperty(Tag, target);
    link.setForeground(QColor(Qt::blue));
    link.setFontUnderline(true);
    if (cursor.hasSelection()) {
        // Fields stay fields: a selection holding one is not made a link.
        const int from = cursor.selectionStart();
        const int to = cursor.selectionEnd();
        // A selection containing any part of a field or a picture refuses the whole link with a
        // beep, before anything changes. Paragraphs starting at or after the selection's end are
        // not examined.
        for (QTextBlock b = m_editor->document()->findBlock(from); b.isValid() && b.position() < to;
             b = b.next()) {
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextFragment fr = it.fragment();
                // The fragment overlaps the selection when it starts before the selection's end
                // and ends after its start.
                if (fr.position() < to && fr.position() + fr.length() > from &&
                    (isFieldRun(fr.charFormat()) || fr.charFormat().isImageFormat())) {
                    beep();
                    return false;
                }
            }
        }
        cursor.beginEditBlock();
        for (QTextBlock b = m_editor->document()->findBlock(from); b.isValid() && b.position() < to;
             b = b.next()) {
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextFragment fr = it.fragment();
                const int s = qMax(from, fr.position());
                const int e = qMin(to, fr.position() + fr.length());
                if (s >= e)
                    continue;
                QTextCursor part(m_editor->document());
                part.setPosition(s);
                part.setPosition(e, QTextCursor::KeepAnchor);
                QTextCharFormat f = link;
                // Each linked run gets a new id of its own from takeItemId, so a selection
                // crossing three runs yields three link items.
                f.setProperty(ItemId, takeItemId(*m_editor->document()));
                part.mergeCharFormat(f);
            }
        }
        cursor.endEditBlock();
        return true;
    }
    // Without a selection the link text goes in as one run with one id, at a caret moved out of
    // any field.
    cursor = insertionCursor();
    QTextCharFormat f = plainInsertFormat(cursor);
    f.merge(link);
    f.setProperty(ItemId, takeItemId(*m_editor->document()));
    cursor.beginEditBlock();
    cursor.insertText(text.isEmpty() ? target : text, f);
    cursor.endEditBlock();
    m_editor->setTextCursor(cursor);
    // The typing format becomes the stripped format at the document's start, so it has no anchor
    // and text typed after the link is not part of it.
    m_editor->setCurrentCharFormat(plainInsertFormat(QTextCursor(m_editor->document())));
    return true;
}

void TrvActionsResource::insertSymbol(const QString &symbol, const QString &fontFamily)
{
    // An empty symbol does nothing; an empty family keeps the family of the text at the caret.
    if (!m_editor || symbol.isEmpty())
        return;
    QTextCursor cursor = insertionCursor();
    QTextCharFormat f = plainInsertFormat(cursor);
    if (!fontFamily.isEmpty())
        f.setFontFamilies(QStringList{fontFamily});
    cursor.beginEditBlock();
    cursor.insertText(symbol, f);
    cursor.endEditBlock();
    m_editor->setTextCursor(cursor);
    m_editor->setCurrentCharFormat(plainInsertFormat(cursor));
}

// Expects an attached editor. The whole file is read first so that the picture keeps its original
// bytes; QImageReader must both name a format and decode the image, otherwise an error is shown
// and false is returned.
bool TrvActionsResource::insertPicture(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        TUserPrompts::current().message(
            TUserPrompts::Error,
            tr("Cannot read the picture \"%1\": %2.").arg(fileName, file.errorString()),
            TUserPrompts::Ok, TUserPrompts::Ok);
        return false;
    }
    const QByteArray bytes = file.readAll();
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    // The format name is lower-cased before being stored with the bytes; an empty name means the
    // reader could not recognise the data.
    const QByteArray format = reader.format().toLower();
    if (format.isEmpty() || reader.read().isNull()) {
        TUserPrompts::current().message(
            TUserPrompts::Error, tr("\"%1\" is not a picture this program can read.").arg(fileName),
            TUserPrompts::Ok, TUserPrompts::Ok);
        return false;
    }
    TItem picture = TItem::pictureItem(std::make_shared<const TGraphic>(bytes, format));
    // The PictureOnBaseline setting chooses between baseline and absolute-bottom alignment for new
    // pictures.
    picture.vAlign = PictureOnBaseline ? vaBaseline : vaAbsBottom;
    QTextCursor cursor = insertionCursor();
    cursor.beginEditBlock();
    cursor.insertImage(pictureFormat(*m_editor->document(), picture));
    cursor.endEditBlock();
    m_editor->setTextCursor(cursor);
    return true;
}

// Chooses the reader by the lower-cased file suffix. vnt, rtf and xml files become a document
// model that is turned into a fragment for this document; htm and html are inserted as HTML; any
// other suffix is read as UTF-8 plain text in the plain insert format.
bool TrvActionsResource::insertFile(const QString &fileName)
{
    QTextCursor cursor = insertionCursor();
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    try {
        if (suffix == QLatin1String("vnt") || suffix == QLatin1String("rtf") ||
            suffix == QLatin1String("xml")) {
            TDocument model;
            if (suffix == QLatin1String("vnt")) {
                model = loadDocumentFile(fileName);
            } else {
                QFile file(fileName);
                if (!file.open(QIODevice::ReadOnly))
                    throw EDocumentFileError(
                        tr("Cannot read the file \"%1\": %2.").arg(fileName, file.errorString()));
                const QByteArray bytes = file.readAll();
                model = suffix == QLatin1String("rtf") ? documentFromRtf(bytes, fileName)
                                                       : documentFromXml(bytes, fileName);
            }
            cursor.beginEditBlock();
            // The fragment is built against the editor's own document, and the whole insertion is
            // one undo step.
            cursor.insertFragment(fragmentForModel(model, *m_editor->document()));
            cursor.endEditBlock();
        } else {
            QFile file(fileName);
            if (!file.open(QIODevice::ReadOnly))
                throw EDocumentFileError(
                    tr("Cannot read the file \"%1\": %2.").arg(fileName, file.errorString()));
            const QString text = QString::fromUtf8(file.readAll());
            cursor.beginEditBlock();
            if (suffix == QLatin1String("htm") || suffix == QLatin1String("html"))
                cursor.insertFragment(QTextDocumentFragment::fromHtml(text));
            else
                cursor.insertText(text, plainInsertFormat(cursor));
            cursor.endEditBlock();
        }
    } catch (const Exception &error) {
        // An Exception caught here is shown as an error and the call returns false, leaving the
        // editor's caret where it was.
        TUserPrompts::current().message(TUserPrompts::Error, error.message(), TUserPrompts::Ok,
                                        TUserPrompts::Ok);
        return false;
    }
    m_editor->setTextCursor(cursor);
    return true;
}

void TrvActionsResource::insertTable(int rows, int columns)
{
    // Fewer than one row or column inserts nothing.
    if (!m_editor || rows < 1 || columns < 1)
        return;
    QTextCursor cursor = insertionCursor();
    QTextTableFormat tf;
    tf.setBorder(InsertTableBorderWidth);
    tf.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    tf.setBorderBrush(QColor(Qt::black));
    tf.setCellSpacing(InsertTableCellHSpacing);
    tf.setProperty(TableVSpacing, InsertTableCellVSpacing);
    tf.setCellPadding(InsertTableCellPadding);
    tf.setProperty(TableCellBorder, InsertTableBorderWidth);
    // The table's margin is the larger of the two outer spacing settings.
    tf.setMargin(qMax(InsertTableBorderVSpacing, InsertTableBorderHSpacing));
    tf.setProperty(ItemId, takeItemId(*m_editor->document()));
    tf.setProperty(StyleNo, int(StyleTable));
    // As wide as the text, its columns sharing the width: an empty column of a table as wide
    // as its content would shrink to nothing, here and on paper.
    tf.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    cursor.beginEditBlock();
    if (cursor.hasSelection())
        cursor.removeSelectedText();
    QTextTable *table = cursor.insertTable(rows, columns, tf);
    // Each cell is an item of its own.
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            QTextTableCell cell = table->cellAt(r, c);
            QTextTableCellFormat cf = cell.format().toTableCellFormat();
            cf.setProperty(ItemId, takeItemId(*m_editor->document()));
            cell.setFormat(cf);
        }
    }
    cursor.endEditBlock();
    // The caret lands at the start of the first cell.
    m_editor->setTextCursor(table->cellAt(0, 0).firstCursorPosition());
}

// --- search and case ------------------------------------------------------------------------

bool TrvActionsResource::find(const QString &text, QTextDocument::FindFlags flags)
{
    // Searches from the editor's cursor; a found match is selected, so the next call continues
    // past it. There is no wrap-around: a miss returns false and the caret stays.
    if (!m_editor || text.isEmpty())
        return false;
    // The text and flags are stored before searching, so even a failed search becomes what Find
    // Next repeats.
    lastFind = text;
    lastFindFlags = flags;
    QTextCursor found = m_editor->document()->find(text, m_editor->textCursor(), flags);
    if (found.isNull())
        return false;
    m_editor->setTextCursor(found);
    return true;
}

int TrvActionsResource::replaceAll(const QString &text, const QString &replacement,
                                   QTextDocument::FindFlags flags)
{
    if (!m_editor || text.isEmpty())
        return 0;
    // The backward flag is removed, so the loop always moves forward from the document's start and
    // ends.
    flags &= ~QTextDocument::FindBackward;
    QTextDocument *doc = m_editor->document();
    // This cursor only brackets the loop, so all the replacements together are one undo step.
    QTextCursor edit(doc);
    edit.beginEditBlock();
    int count = 0;
    QTextCursor at(doc);
    for (;;) {
        QTextCursor found = doc->find(text, at, flags);
        if (found.isNull())
            break;
        // The text of a field is its own: a match that touches one is left.
        bool touchesField = false;
        // A cursor at p reads the format of the character just before p, so probing from start + 1
        // through the end checks every matched character. A match holding any field or picture
        // character is skipped, and the search goes on from its end.
        for (int p = found.selectionStart() + 1; p <= found.selectionEnd(); ++p) {
            QTextCursor probe(doc);
            probe.setPosition(p);
            if (isFieldRun(probe.charFormat()) || probe.charFormat().isImageFormat())
                touchesField = true;
        }
        if (touchesField) {
            at = found;
            at.setPosition(found.selectionEnd());
            continue;
        }
        QTextCursor probe(doc);
        probe.setPosition(found.selectionStart() + 1);
        // The replacement takes the plain format of the match's first character.
        found.insertText(replacement, plainInsertFormat(probe));
        ++count;
        // After the insertion this cursor sits at the end of the new text, so the replacement
        // itself is never searched again; replacing "a" with "aa" ends after one pass.
        at = found;
    }
    edit.endEditBlock();
    return count;
}

// Expects an attached editor. Returns false with no selection, or when any selected character
// belongs to a field or picture; otherwise the selection is replaced in the plain format of its
// first character as one undo step.
bool TrvActionsResource::replaceSelection(const QString &replacement)
{
    QTextCursor cursor = m_editor->textCursor();
    if (!cursor.hasSelection())
        return false;
    QTextDocument *doc = m_editor->document();
    for (int p = cursor.selectionStart() + 1; p <= cursor.selectionEnd(); ++p) {
        QTextCursor probe(doc);
        probe.setPosition(p);
        if (isFieldRun(probe.charFormat()) || probe.charFormat().isImageFormat())
            return false;
    }
    QTextCursor probe(doc);
    probe.setPosition(cursor.selectionStart() + 1);
    cursor.beginEditBlock();
    cursor.insertText(replacement, plainInsertFormat(probe));
    cursor.endEditBlock();
    m_editor->setTextCursor(cursor);
    return true;
}

// Changes the case of the selection, as adjusted for fields, or of the word under a bare caret;
// with no word there nothing happens.
void TrvActionsResource::changeCase(CharCase mode)
{
    QTextCursor cursor = fieldSafeSelection();
    if (!cursor.hasSelection()) {
        cursor.select(QTextCursor::WordUnderCursor);
        if (!cursor.hasSelection())
            return;
    }
    const int from = cursor.selectionStart();
    const int to = cursor.selectionEnd();
    QTextDocument *doc = m_editor->document();
    // The whole selection decides where words and sentences start.
    QString all;
    {
        QTextCursor c(doc);
        c.setPosition(from);
        c.setPosition(to, QTextCursor::KeepAnchor);
        all = c.selectedText();
    }
    QString changed = all;
    bool startOfWord = true;
    bool startOfSentence = true;
    // TitleCase upper-cases each character that follows a non-letter, non-digit character.
    // SentenceCase upper-cases the first letter after a period, an exclamation mark, a question
    // mark or a paragraph break (selectedText marks paragraph breaks with the paragraph
    // separator). For example, "hi. THERE" becomes "Hi. There".
    for (qsizetype i = 0; i < changed.size(); ++i) {
        const QChar c = changed.at(i);
        QChar out = c;
        switch (mode) {
        case LowerCase:
            out = c.toLower();
            break;
        case UpperCase:
            out = c.toUpper();
            break;
        case TitleCase:
            out = startOfWord ? c.toUpper() : c.toLower();
            break;
        case SentenceCase:
            out = startOfSentence && c.isLetter() ? c.toUpper() : c.toLower();
            break;
        case ToggleCase:
            out = c.isUpper() ? c.toLower() : c.toUpper();
            break;
        }
        changed[i] = out;
        // Both flags are updated from the original character, not the changed one.
        startOfWord = !c.isLetterOrNumber();
        if (c == QLatin1Char('.') || c == QLatin1Char('!') || c == QLatin1Char('?') ||
            c == QChar::ParagraphSeparator)
            startOfSentence = true;
        else if (c.isLetter())
            startOfSentence = false;
    }
    cursor.beginEditBlock();
    // Character by character within each run, so that every run keeps its format, id and tag;
    // fields (and pictures) are left as they are.
    for (int p = from; p < to; ++p) {
        const QChar now = changed.at(p - from);
        if (now == all.at(p - from))
            continue;
        QTextCursor c(doc);
        c.setPosition(p + 1);
        const QTextCharFormat f = c.charFormat();
        if (isFieldRun(f) || f.isImageFormat())
            continue;
        c.setPosition(p);
        c.setPosition(p + 1, QTextCursor::KeepAnchor);
        c.insertText(QString(now), f);
    }
    cursor.endEditBlock();
    // The caret ends with the same range selected as was changed.
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    m_editor->setTextCursor(cursor);
}

// --- tables ---------------------------------------------------------------------------------

QTextTable *TrvActionsResource::currentTable() const
{
    return m_editor ? m_editor->textCursor().currentTable() : nullptr;
}

void TrvActionsResource::selectedCells(int &firstRow, int &rows, int &firstColumn,
                                       int &columns) const
{
    // Expects the caret to be in a table; every caller checks currentTable() first. A cell
    // selection gives Qt's selected rectangle, and otherwise the result is the caret's cell with
    // its row and column spans.
    const QTextCursor cursor = m_editor->textCursor();
    QTextTable *table = cursor.currentTable();
    if (cursor.hasComplexSelection()) {
        cursor.selectedTableCells(&firstRow, &rows, &firstColumn, &columns);
        return;
    }
    const QTextTableCell cell = table->cellAt(cursor);
    firstRow = cell.row();
    firstColumn = cell.column();
    rows = cell.rowSpan();
    columns = cell.columnSpan();
}

// Inserts rows above the selection's first row or below its last one. With InsertRowsMultiple as
// many rows are added as are selected, otherwise one.
void TrvActionsResource::tableInsertRows(bool below)
{
    QTextTable *table = currentTable();
    if (!table)
        return;
    int row, rows, column, columns;
    selectedCells(row, rows, column, columns);
    const int count = InsertRowsMultiple ? rows : 1;
    QTextCursor cursor = m_editor->textCursor();
    cursor.beginEditBlock();
    const int at = below ? row + rows : row;
    table->insertRows(at, count);
    for (int r = at; r < at + count; ++r) {
        for (int c = 0; c < table->columns(); ++c) {
            QTextTableCell cell = table->cellAt(r, c);
            // cellAt() reports a merged cell under its top-left row and column, so positions
            // covered by a span are skipped and each new cell gets exactly one id.
            if (cell.row() != r || cell.column() != c)
                continue;
            QTextTableCellFormat cf = cell.format().toTableCellFormat();
            cf.setProperty(ItemId, takeItemId(*m_editor->document()));
            cell.setFormat(cf);
        }
    }
    cursor.endEditBlock();
}

// Always inserts a single column, left of the selection's first column or right of its last,
// whatever the selection's width.
void TrvActionsResource::tableInsertColumns(bool right)
{
    QTextTable *table = currentTable();
    if (!table)
        return;
    int row, rows, column, columns;
    selectedCells(row, rows, column, columns);
    QTextCursor cursor = m_editor->textCursor();
    cursor.beginEditBlock();
    const int at = right ? column + columns : column;
    table->insertColumns(at, 1);
    for (int r = 0; r < table->rows(); ++r) {
        QTextTableCell cell = table->cellAt(r, at);
        if (cell.row() != r || cell.column() != at)
            continue;
        QTextTableCellFormat cf = cell.format().toTableCellFormat();
        cf.setProperty(ItemId, takeItemId(*m_editor->document()));
        cell.setFormat(cf);
    }
    // The column widths are kept per column.
    QTextTableFormat tf = table->format();
    // A table with per-column width constraints gets an unset width at the new column's index,
    // clamped to the list's end; a table without constraints keeps none.
    QList<QTextLength> widths = tf.columnWidthConstraints();
    if (!widths.isEmpty()) {
        widths.insert(qMin<qsizetype>(at, widths.size()), QTextLength());
        tf.setColumnWidthConstraints(widths);
        table->setFormat(tf);
    }
    cursor.endEditBlock();
}

void TrvActionsResource::tableDeleteRows()
{
    QTextTable *table = currentTable();
    if (!table)
        return;
    int row, rows, column, columns;
    selectedCells(row, rows, column, columns);
    // Selecting every row removes the whole table instead of leaving an empty one.
    if (rows >= table->rows()) {
        tableDeleteTable();
        return;
    }
    QTextCursor cursor = m_editor->textCursor();
    cursor.beginEditBlock();
    table->removeRows(row, rows);
    cursor.endEditBlock();
}

void TrvActionsResource::tableDeleteColumns()
{
    QTextTable *table = currentTable();
    if (!table)
        return;
    int row, rows, column, columns;
    selectedCells(row, rows, column, columns);
    if (columns >= table->columns()) {
        tableDeleteTable();
        return;
    }
    QTextCursor cursor = m_editor->textCursor();
    cursor.beginEditBlock();
    QTextTableFormat tf = table->format();
    // The width list is read before the columns go and cut afterwards, but only when it covers all
    // the removed columns; the format is read again, since removing columns changes it.
    QList<QTextLength> widths = tf.columnWidthConstraints();
    table->removeColumns(column, columns);
    if (widths.size() >= column + columns) {
        widths.remove(column, columns);
        tf = table->format();
        tf.setColumnWidthConstraints(widths);
        table->setFormat(tf);
    }
    cursor.endEditBlock();
}

void TrvActionsResource::tableDeleteTable()
{
    QTextTable *table = currentTable();
    if (!table)
        return;
    QTextCursor cursor(m_editor->document());
    // The range reaches one position before the table's first cell and one after its last cell, so
    // the table's own boundary positions are removed along with its cells.
    cursor.setPosition(table->firstPosition() - 1);
    cursor.setPosition(table->lastPosition() + 1, QTextCursor::KeepAnchor);
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    cursor.endEditBlock();
    m_editor->setTextCursor(cursor);
}

// Selects a rectangle of cells built from the current selection: the whole table, full-height
// columns over the selected columns, full-width rows over the selected rows, or the selected cells
// themselves.
void TrvActionsResource::tableSelect(Selecting what)
{
    QTextTable *table = currentTable();
    if (!table)
        return;
    int row, rows, column, columns;
    selectedCells(row, rows, column, columns);
    int r0 = row, r1 = row + rows - 1, c0 = column, c1 = column + columns - 1;
    switch (what) {
    case SelTable:
        r0 = 0, r1 = table->rows() - 1, c0 = 0, c1 = table->columns() - 1;
        break;
    case SelColumns:
        r0 = 0, r1 = table->rows() - 1;
        break;
    case SelRows:
        c0 = 0, c1 = table->columns() - 1;
        break;
    case SelCell:
        break;
    }
    QTextCursor cursor(m_editor->document());
    cursor.setPosition(table->cellAt(r0, c0).firstCursorPosition().position());
    // A single cell is selected as the text inside it, from its first to its last caret position.
    // Every other choice runs from the top-left cell's first position to the bottom-right cell's
    // last one, which makes a cell selection.
    if (what == SelCell && rows == 1 && columns == 1)
        cursor.setPosition(table->cellAt(r0, c0).lastCursorPosition().position(),
                           QTextCursor::KeepAnchor);
    else
        cursor.setPosition(table->cellAt(r1, c1).lastCursorPosition().position(),
                           QTextCursor::KeepAnchor);
    m_editor->setTextCursor(cursor);
}

void TrvActionsResource::setCellVAlign(int vAlign)
{
    QTextTable *table = currentTable();
    if (!table)
        return;
    int row, rows, column, columns;
    selectedCells(row, rows, column, columns);
    QTextCursor cursor = m_editor->textCursor();
    cursor.beginEditBlock();
    for (int r = row; r < row + rows; ++r) {
        for (int c = column; c < column + columns; ++c) {
            QTextTableCell cell = table->cellAt(r, c);
            if (cell.row() != r || cell.column() != c)
                continue;
            // Positions covered by a merged cell are skipped above, so each cell is formatted
            // once, through its top-left position.
            QTextTableCellFormat cf = cell.format().toTableCellFormat();
            // Default is the model's own: the top.
            cf.setVerticalAlignment(vAlign == 1   ? QTextCharFormat::AlignMiddle
                                    : vAlign == 2 ? QTextCharFormat::AlignBottom
                                                  : QTextCharFormat::AlignTop);
            cell.setFormat(cf);
        }
    }
    cursor.endEditBlock();
}

void TrvActionsResource::setCellBorders(int sides, bool on)
{
    QTextTable *table = currentTable();
    if (!table)
        return;
    int row, rows, column, columns;
    selectedCells(row, rows, column, columns);
    QTextCursor cursor = m_editor->textCursor();
    cursor.beginEditBlock();
    for (int r = row; r < row + rows; ++r) {
        for (int c = column; c < column + columns; ++c) {
            QTextTableCell cell = table->cellAt(r, c);
            if (cell.row() != r || cell.column() != c)
                continue;
            cell.setFormat(withBorders(cell.format().toTableCellFormat(), sides, on));
        }
    }
    cursor.endEditBlock();
    // The border toggles are refreshed at once, since a cell format change moves neither the caret
    // nor the typing format.
    updateState();
}

void TrvActionsResource::tableMergeCells()
{
    QTextTable *table = currentTable();
    // Needs a cell selection; a text selection inside one cell merges nothing.
    if (!table || !m_editor->textCursor().hasComplexSelection())
        return;
    QTextCursor cursor = m_editor->textCursor();
    cursor.beginEditBlock();
    table->mergeCells(cursor);
    cursor.endEditBlock();
}

void TrvActionsResource::tableSplitCells()
{
    QTextTable *table = currentTable();
    if (!table)
        return;
    // Splits the caret's merged cell back into single cells. Every freed cell except the top-left
    // one gets a new id, so a cell spanning 2 rows and 3 columns yields 5 new ids.
    const QTextTableCell cell = table->cellAt(m_editor->textCursor());
    if (cell.rowSpan() == 1 && cell.columnSpan() == 1)
        return;
    QTextCursor cursor = m_editor->textCursor();
    cursor.beginEditBlock();
    const int row = cell.row();
    const int column = cell.column();
    const int rowSpan = cell.rowSpan();
    const int columnSpan = cell.columnSpan();
    table->splitCell(row, column, 1, 1);
    for (int r = row; r < row + rowSpan; ++r) {
        for (int c = column; c < column + columnSpan; ++c) {
            if (r == row && c == column)
                continue;
            QTextTableCell freed = table->cellAt(r, c);
            QTextTableCellFormat cf = freed.format().toTableCellFormat();
            cf.setProperty(ItemId, takeItemId(*m_editor->document()));
            freed.setFormat(cf);
        }
    }
    cursor.endEditBlock();
}

// --- colours --------------------------------------------------------------------------------

QColor TrvActionsResource::chooseColor(QAction *action, const QString &caption,
                                       const QColor &initial)
{
    // The picker is bracketed by colorPickerShown with true and then false for the command that
    // opened it. An invalid result, which a cancelled picker gives, is passed back for the caller
    // to ignore.
    emit colorPickerShown(action, true);
    const QColor chosen = chosenColor(caption, initial);
    emit colorPickerShown(action, false);
    return chosen;
}

void TrvActionsResource::setDocumentBackground(const QColor &color)
{
    // Expects an attached editor. The root frame's format change sits inside an edit block; an
    // invalid colour removes the background brush.
    QTextDocument *doc = m_editor->document();
    QTextCursor cursor(doc);
    cursor.beginEditBlock();
    QTextFrameFormat root = doc->rootFrame()->frameFormat();
    if (color.isValid())
        root.setBackground(color);
    else
        root.clearBackground();
    doc->rootFrame()->setFrameFormat(root);
    cursor.endEditBlock();
}

// Inside a table, the picker starts from the caret cell's background and the chosen colour fills
// every selected cell. Outside one, it starts from the paragraph background and colours the
// selected paragraphs.
void TrvActionsResource::fillColor()
{
    QTextTable *table = currentTable();
    const QColor start = table ? table->cellAt(m_editor->textCursor()).format().background().color()
                               : m_editor->textCursor().blockFormat().background().color();
    const QColor c =
        chooseColor(action(QStringLiteral("rvActionFillColor1")), tr("Fill Color"), start);
    if (!c.isValid())
        return;
    if (!table) {
        setParagraphColor(c);
        return;
    }
    int row, rows, column, columns;
    selectedCells(row, rows, column, columns);
    QTextCursor cursor = m_editor->textCursor();
    cursor.beginEditBlock();
    for (int r = row; r < row + rows; ++r) {
        for (int col = column; col < column + columns; ++col) {
            QTextTableCell cell = table->cellAt(r, col);
            if (cell.row() != r || cell.column() != col)
                continue;
            QTextTableCellFormat cf = cell.format().toTableCellFormat();
            cf.setBackground(c);
            cell.setFormat(cf);
        }
    }
    cursor.endEditBlock();
}

// --- dialogs --------------------------------------------------------------------------------

void TrvActionsResource::fontStandard()
{
    // Only family, size, weight, italic, underline and strike-out are taken from the chosen font,
    // so effects such as colour or capitals stay as they are. A font with no point size gets 10.
    QFont font = m_editor->currentCharFormat().font();
    if (!TUserPrompts::current().chooseFont(font, false, tr("Font")))
        return;
    QTextCharFormat f;
    f.setFontFamilies(QStringList{font.family()});
    f.setFontPointSize(font.pointSizeF() > 0 ? font.pointSizeF() : 10);
    f.setFontWeight(font.bold() ? QFont::Bold : QFont::Normal);
    f.setFontItalic(font.italic());
    f.setFontUnderline(font.underline());
    f.setFontStrikeOut(font.strikeOut());
    mergeCharFormat(f);
}

void TrvActionsResource::fontAdvanced()
{
    // The dialog starts from the typing format, and the format it returns is merged into the
    // selection or the typing format.
    TfrmFontEx dialog(m_editor->currentCharFormat(), m_dialogParent);
    if (runDialog(dialog) == QDialog::Accepted)
        mergeCharFormat(dialog.format());
}

void TrvActionsResource::paragraphDialog()
{
    // Each selected paragraph's own format is passed to the dialog's applyTo, inside one undo
    // step.
    TfrmParagraph dialog(m_editor->textCursor().blockFormat(), m_dialogParent);
    if (runDialog(dialog) == QDialog::Accepted)
        mergeBlockFormat([&dialog](QTextBlockFormat &f) { dialog.applyTo(f); });
}

void TrvActionsResource::paragraphBorders()
{
    TfrmParaBorder dialog(m_editor->textCursor().blockFormat(), m_dialogParent);
    if (runDialog(dialog) == QDialog::Accepted)
        mergeBlockFormat([&dialog](QTextBlockFormat &f) { dialog.applyTo(f); });
}

// The dialog starts from the caret's list style, or 0 when the caret is in no list. Choosing 0
// removes that list by toggling its own style, choosing the current style changes nothing, and any
// other style switches the paragraphs to it.
void TrvActionsResource::bulletsAndNumbering()
{
    const QTextList *list = m_editor->textCursor().currentList();
    TfrmListStyle dialog(list ? int(list->format().style()) : 0, m_dialogParent);
    if (runDialog(dialog) != QDialog::Accepted)
        return;
    const int style = dialog.listStyle();
    if (style == 0) {
        if (list)
            toggleList(list->format().style());
        return;
    }
    if (!list || int(list->format().style()) != style)
        toggleList(style);
}

void TrvActionsResource::tableProperties()
{
    QTextTable *table = currentTable();
    if (!table)
        return;
    // The dialog's values are applied to a fresh copy of the table's format as one undo step.
    TfrmTableProps dialog(table->format(), m_dialogParent);
    if (runDialog(dialog) != QDialog::Accepted)
        return;
    QTextCursor cursor = m_editor->textCursor();
    cursor.beginEditBlock();
    QTextTableFormat tf = table->format();
    dialog.applyTo(tf);
    table->setFormat(tf);
    cursor.endEditBlock();
}

void TrvActionsResource::objectProperties()
{
    // Looks for a picture at the caret: the first selected character when there is a selection;
    // otherwise the character before the caret, or the one after it when that is not a picture and
    // the caret is not at the paragraph's end.
    QTextCursor cursor = m_editor->textCursor();
    QTextCursor probe(cursor);
    if (cursor.hasSelection())
        probe.setPosition(cursor.selectionStart() + 1);
    QTextCharFormat f = probe.charFormat();
    if (!f.isImageFormat() && !cursor.hasSelection() && !probe.atBlockEnd()) {
        probe.movePosition(QTextCursor::NextCharacter);
        f = probe.charFormat();
    }
    if (f.isImageFormat()) {
        TfrmObjectProps dialog(f.toImageFormat(), m_dialogParent);
        if (runDialog(dialog) != QDialog::Accepted)
            return;
        QTextImageFormat image = f.toImageFormat();
        dialog.applyTo(image);
        QTextCursor select(m_editor->document());
        // The new image format is set on exactly that one picture character, which ends at the
        // probe's position.
        select.setPosition(probe.position() - 1);
        select.setPosition(probe.position(), QTextCursor::KeepAnchor);
        select.beginEditBlock();
        select.setCharFormat(image);
        select.endEditBlock();
        return;
    }
    // With no picture found, a caret in a table opens the table's properties, and anywhere else
    // the call only beeps.
    if (currentTable()) {
        tableProperties();
        return;
    }
    beep();
}

void TrvActionsResource::findDialog()
{
    // The dialog is given this module, with false for Find and true for Replace.
    TfrmFind dialog(*this, false, m_dialogParent);
    runDialog(dialog);
}

void TrvActionsResource::replaceDialog()
{
    TfrmFind dialog(*this, true, m_dialogParent);
    runDialog(dialog);
}

void TrvActionsResource::symbolDialog()
{
    // The symbol dialog starts in the first family of the typing format, or with an empty name
    // when the format names none.
    const QStringList families = m_editor->currentCharFormat().fontFamilies().toStringList();
    TfrmSymbol dialog(families.value(0), m_dialogParent);
    if (runDialog(dialog) == QDialog::Accepted)
        insertSymbol(dialog.symbol(), dialog.family());
}

void TrvActionsResource::hyperlinkDialog()
{
    // The dialog gets the adjusted selection's text and the anchor href of the cursor's format as
    // the current target. The target is trimmed, and a blank one makes insertHyperlink refuse.
    QTextCursor cursor = fieldSafeSelection();
    const QString target = cursor.charFormat().anchorHref();
    TfrmHyperlink dialog(cursor.selectedText(), cursor.hasSelection(), target, m_dialogParent);
    if (runDialog(dialog) == QDialog::Accepted)
        insertHyperlink(dialog.edtText->text(), dialog.edtTarget->text().trimmed());
}

void TrvActionsResource::charCaseDialog()
{
    TfrmCharCase dialog(m_dialogParent);
    if (runDialog(dialog) == QDialog::Accepted)
        changeCase(CharCase(dialog.mode()));
}

void TrvActionsResource::insertTableDialog()
{
    // The dialog's spin boxes give the counts; insertTable ignores counts below one.
    TfrmInsertTable dialog(m_dialogParent);
    if (runDialog(dialog) == QDialog::Accepted)
        insertTable(dialog.spnRows->value(), dialog.spnColumns->value());
}

void TrvActionsResource::pasteSpecial()
{
    // Offers only the formats the clipboard holds, in this order: the program's own MIME type,
    // HTML, plain text, then an image. When none of them is present the call beeps and returns.
    const QMimeData *data = QApplication::clipboard()->mimeData();
    if (!data)
        return;
    QStringList offered;
    for (const QString &format : {QString::fromLatin1(TTemplateEditor::MimeType),
                                  QStringLiteral("text/html"), QStringLiteral("text/plain")}) {
        if (data->hasFormat(format))
            offered << format;
    }
    if (data->hasImage())
        offered << QStringLiteral("image");
    if (offered.isEmpty()) {
        beep();
        return;
    }
    TfrmPasteSpecial dialog(offered, m_dialogParent);
    if (runDialog(dialog) != QDialog::Accepted)
        return;
    const QString chosen = dialog.format();
    // A new mime object holding only the chosen format is handed to the editor, so the editor
    // cannot fall back on another of the clipboard's formats.
    QMimeData only;
    if (chosen == QLatin1String("image"))
        only.setImageData(data->imageData());
    else
        only.setData(chosen, data->data(chosen));
    // The caret is moved out of any field even when the editor is not a TTemplateEditor and
    // nothing gets pasted.
    m_editor->setTextCursor(insertionCursor());
    // Through the editor, so that its own rules for pasted content apply.
    if (auto *editor = qobject_cast<TTemplateEditor *>(m_editor))
        editor->pasteFrom(&only);
}

void TrvActionsResource::insertPictureDialog()
{
    // The default filter is built from PictureDefaultExt; insertPicture checks what the file
    // actually holds.
    const QString filter = tr("Bitmaps (*.bmp);;Pictures (*.bmp *.png *.jpg *.jpeg *.gif *.ico)");
    const QString path = TUserPrompts::current().openFileName(
        tr("Insert Picture"), QStringLiteral("*.") + PictureDefaultExt, filter);
    if (!path.isEmpty())
        insertPicture(path);
}

void TrvActionsResource::insertFileDialog()
{
    const QString path = TUserPrompts::current().openFileName(
        tr("Insert File"), QString(),
        tr("Vantero Files (*.vnt);;RTF Files (*.rtf);;XML Files (*.xml);;Text Files (*.txt);;"
           "HTML Files (*.htm *.html)"));
    if (!path.isEmpty())
        insertFile(path);
}

void TrvActionsResource::backgroundDialog()
{
    const QTextFrameFormat root = m_editor->document()->rootFrame()->frameFormat();
    const QColor start =
        root.background().style() == Qt::NoBrush ? BackgroundStartColor : root.background().color();
    // This picker goes straight to chosenColor, without the colorPickerShown signals. Choosing
    // pure white stores no background at all, so white and no background are kept the same.
    const QColor c = chosenColor(tr("Background"), start);
    if (c.isValid())
        setDocumentBackground(c == QColor(Qt::white) ? QColor() : c);
}

// --- captions -------------------------------------------------------------------------------

void TrvActionsResource::retranslate()
{
    struct Text
    {
        const char *name;
        QString caption;
        QString hint;
    };
    const Text texts[] = {
        {"rvActionNew1", tr("&New"), tr("Start a new template.")},
        {"rvActionOpen1", tr("&Open..."), tr("Open a template.")},
        {"rvActionSave1", tr("&Save"), tr("Save the template.")},
        {"rvActionSaveAs1", tr("Save &As..."), tr("Save the template under a new name.")},
        {"rvActionExport1", tr("&Export..."),
         tr("Write the template to a PDF, HTML, OpenDocument or text file.")},
        {"rvActionPageSetup1", tr("Page Set&up..."),
         tr("Paper, margins, header and footer of the template.")},
        {"rvActionPrintPreview1", tr("Print Pre&view"), tr("See the pages as they will print.")},
        {"rvActionPrint1", tr("&Print..."), tr("Print the template.")},
        {"rvActionQuickPrint1", tr("Print"), tr("Print the template without asking.")},
        {"rvActionUndo1", tr("&Undo"), tr("Undo the last change.")},
        {"rvActionRedo1", tr("&Redo"), tr("Redo the change undone last.")},
        {"rvActionCut1", tr("Cu&t"), tr("Move the selection to the clipboard.")},
        {"rvActionCopy1", tr("&Copy"), tr("Copy the selection to the clipboard.")},
        {"rvActionPaste1", tr("&Paste"), tr("Insert the clipboard's content.")},
        {"rvActionPasteSpecial1", tr("Paste &Special..."),
         tr("Insert the clipboard's content in a format you choose.")},
        {"rvActionFind1", tr("&Find..."), tr("Find text.")},
        {"rvActionFindNext1", tr("Find &Next"), tr("Find the text again.")},
        {"rvActionReplace1", tr("&Replace..."), tr("Replace text.")},
        {"rvActionCharCase1", tr("Character &Case..."),
         tr("Change the case of the selected text.")},
        {"rvActionInsertPageBreak1", tr("Insert Pa&ge Break"),
         tr("Start a new page at the caret.")},
        {"rvActionRemovePageBreak1", tr("Re&move Page Break"),
         tr("Remove the page break before the paragraph.")},
        {"rvActionSelectAll1", tr("Select &All"), tr("Select the whole document.")},
        {"rvActionFonts1", tr("&Font...") + tr(" (Standard)"), tr("Change the font.")},
        {"rvActionFontEx1", tr("&Font...") + tr(" (Advanced)"),
         tr("Change the font and its effects.")},
        {"rvActionFontBold1", tr("&Bold"), tr("Bold text.")},
        {"rvActionFontItalic1", tr("&Italic"), tr("Italic text.")},
        {"rvActionFontUnderline1", tr("&Underline"), tr("Underlined text.")},
        {"rvActionFontStrikeout1", tr("&Strike Out"), tr("Struck out text.")},
        {"rvActionFontAllCaps1", tr("&All Capitals"), tr("Text shown in capital letters.")},
        {"rvActionFontOverline1", tr("&Overline"), tr("A line over the text.")},
        {"rvActionFontShrink1", tr("&Shrink Font"), tr("The next smaller font size.")},
        {"rvActionFontGrow1", tr("&Grow Font"), tr("The next larger font size.")},
        {"rvActionFontShrinkOnePoint1", tr("S&hrink Font By One Point"),
         tr("Make the font one point smaller.")},
        {"rvActionFontGrowOnePoint1", tr("G&row Font By One Point"),
         tr("Make the font one point larger.")},
        {"rvActionFontColor1", tr("Text &Color..."), tr("The colour of the text.")},
        {"rvActionFontBackColor1", tr("Text Bac&kground Color..."),
         tr("The colour behind the text.")},
        {"rvActionParagraph1", tr("P&aragraph..."), tr("Alignment, indents and spacing.")},
        {"rvActionParaBorder1", tr("&Borders and Background..."),
         tr("A border and a background for the paragraph.")},
        {"rvActionAlignLeft1", tr("Align &Left"), tr("Align the paragraph to the left.")},
        {"rvActionAlignCenter1", tr("Align &Center"), tr("Centre the paragraph.")},
        {"rvActionAlignRight1", tr("Align &Right"), tr("Align the paragraph to the right.")},
        {"rvActionAlignJustify1", tr("&Justify"), tr("Align the paragraph to both sides.")},
        {"rvActionParaList1", tr("Bullets and &Numbering..."), tr("Make the paragraphs a list.")},
        {"rvActionParaBullets1", tr("&Bullets"), tr("A bulleted list.")},
        {"rvActionParaNumbering1", tr("&Numbering"), tr("A numbered list.")},
        {"rvActionWordWrap1", tr("&Word Wrap"), tr("Wrap the paragraph's lines.")},
        {"rvActionIndentDec1", tr("&Decrease Indent"), tr("Move the paragraph to the left.")},
        {"rvActionIndentInc1", tr("&Increase Indent"), tr("Move the paragraph to the right.")},
        {"rvActionLineSpacing1001", tr("Single Line Spacing"), tr("Single line spacing.")},
        {"rvActionLineSpacing1501", tr("1.5 Line Spacing"), tr("One and a half line spacing.")},
        {"rvActionLineSpacing2001", tr("Double Line Spacing"), tr("Double line spacing.")},
        {"rvActionParaColor1", tr("Paragraph Back&ground Color..."),
         tr("The colour behind the paragraph.")},
        {"rvActionBackground1", tr("&Background..."), tr("The background of the document.")},
        {"rvActionColor1", tr("Background &Color..."), tr("The colour of the document.")},
        {"rvActionFillColor1", tr("&Fill Color..."),
         tr("The colour of the selected cells or paragraphs.")},
        {"rvActionItemProperties1", tr("Object &Properties..."),
         tr("Size and alignment of the picture or table.")},
        {"rvActionInsertFile1", tr("&File..."), tr("Insert a file at the caret.")},
        {"rvActionInsertPicture1", tr("&Picture..."), tr("Insert a picture.")},
        {"rvActionInsertHLine1", tr("&Horizontal Line"), tr("Insert a horizontal line.")},
        {"rvActionInsertHyperlink1", tr("Hypertext &Link..."), tr("Insert a hyperlink.")},
        {"rvActionInsertSymbol1", tr("&Symbol..."), tr("Insert a character.")},
        {"rvActionInsertTable1", tr("&Insert Table..."), tr("Insert a table.")},
        {"rvActionTableInsertColLeft1", tr("Insert Column &Left"),
         tr("Insert a column left of the caret.")},
        {"rvActionTableInsertColRight1", tr("Insert Column &Right"),
         tr("Insert a column right of the caret.")},
        {"rvActionTableInsertRowsAbove1", tr("Insert Row &Above"),
         tr("Insert rows above the selected ones.")},
        {"rvActionTableInsertRowsBelow1", tr("Insert Row &Below"),
         tr("Insert rows below the selected ones.")},
        {"rvActionTableDeleteRows1", tr("Delete R&ows"), tr("Delete the selected rows.")},
        {"rvActionTableDeleteCols1", tr("Delete Col&umns"), tr("Delete the selected columns.")},
        {"rvActionTableDeleteTable1", tr("&Delete Table"), tr("Delete the table.")},
        {"rvActionTableSelectTable1", tr("&Table"), tr("Select the table.")},
        {"rvActionTableSelectCols1", tr("&Columns"), tr("Select the columns.")},
        {"rvActionTableSelectRows1", tr("&Rows"), tr("Select the rows.")},
        {"rvActionTableSelectCell1", tr("C&ell"), tr("Select the cell.")},
        {"rvActionTableCellVAlignTop1", tr("&Top"), tr("Align the cell contents to the top.")},
        {"rvActionTableCellVAlignMiddle1", tr("&Middle"),
         tr("Centre the cell contents vertically.")},
        {"rvActionTableCellVAlignBottom1", tr("&Bottom"),
         tr("Align the cell contents to the bottom.")},
        {"rvActionTableCellVAlignDefault1", tr("&Default"),
         tr("The table's alignment for the cell contents.")},
        {"rvActionTableCellLeftBorder1", tr("&Left Border"), tr("The cells' left border.")},
        {"rvActionTableCellTopBorder1", tr("&Top Border"), tr("The cells' top border.")},
        {"rvActionTableCellRightBorder1", tr("&Right Border"), tr("The cells' right border.")},
        {"rvActionTableCellBottomBorder1", tr("&Bottom Border"), tr("The cells' bottom border.")},
        {"rvActionTableCellAllBorders1", tr("&All Borders"), tr("Every border of the cells.")},
        {"rvActionTableCellNoBorders1", tr("&No Borders"), tr("No border around the cells.")},
        {"rvActionTableSplitCells1", tr("&Split Cells"), tr("Split the merged cell.")},
        {"rvActionTableMergeCells1", tr("&Merge Cells"), tr("Merge the selected cells.")},
        {"rvActionTableGrid1", tr("Show &Grid Lines"), tr("Show the lines of borderless tables.")},
        {"rvActionTableProperties1", tr("Table &Properties..."),
         tr("Borders, spacing and colour of the table.")},
        {"rvActionShowSpecialCharacters1", tr("&Nonprinting Characters"),
         tr("Show spaces, tabs and paragraph ends.")},
    };
    for (const Text &t : texts) {
        QAction *a = action(QLatin1String(t.name));
        a->setText(t.caption);
        a->setStatusTip(t.hint);
        // The tool tip is built from a copy, so the caption keeps its mnemonic.
        a->setToolTip(QString(t.caption).remove(QLatin1Char('&')).remove(QLatin1String("...")));
    }
}
