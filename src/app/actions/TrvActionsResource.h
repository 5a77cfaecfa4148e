#pragma once

#include <QColor>
#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>
#include <QTextCursor>
#include <QTextDocument>

#include <functional>

class QAction;
class QDialog;
class QTextEdit;
class QTextTable;
class QWidget;

// The editing actions of the template editor: one QAction for every item of the File, Edit,
// Font, Paragraph, Format, Insert and Table menus, each named as its menu item is known
// ("rvActionBold1"...), and what they do to the editor's document. Every action is one undo
// step, and none splits a field, removes its tag, or lets text typed next to it join it: a
// selection is first widened to whole fields, text inserted beside a field never takes the
// field's id or tag, and the text of a field (protected, as its style says) is never rewritten.
//
// The file commands (New to Print) belong to the main window, which connects their triggered
// signals to its own handlers; the module only carries them, with their captions and keys.
class TrvActionsResource : public QObject
{
    Q_OBJECT
public:
    explicit TrvActionsResource(QObject *parent = nullptr);
    ~TrvActionsResource() override;
    // The module created at start-up, before the main window; null before and after it.
    static TrvActionsResource *instance();

    // The editor the actions work on (not owned); nullptr disables them.
    void setEditor(QTextEdit *editor);
    QTextEdit *editor() const { return m_editor; }
    // The window the module's dialogs are centred on.
    void setDialogParent(QWidget *parent) { m_dialogParent = parent; }

    // The action of that objectName, or nullptr.
    QAction *action(const QString &name) const { return m_actions.value(name); }
    // Every action, in the order of the menus.
    const QList<QAction *> &actions() const { return m_list; }
    // Re-reads every caption and hint from the current language.
    void retranslate();

    // Settings that differ from the defaults a table, row, indent or picture would have.
    double InsertTableBorderWidth = 0;
    double InsertTableBorderVSpacing = 0;
    double InsertTableBorderHSpacing = 0;
    double InsertTableCellVSpacing = 0;
    double InsertTableCellHSpacing = 0;
    double InsertTableCellPadding = 2;
    bool InsertRowsMultiple = true; // Insert Row Below adds as many rows as are selected
    double MaxIndent = 200;         // points
    double IndentStep = 24;         // points
    bool PictureOnBaseline = true;
    QString PictureDefaultExt = QStringLiteral("bmp");
    QColor BackgroundStartColor; // the window colour unless set
    QString SaveAsTitle = QStringLiteral("Save As");
    QString ExportTitle = QStringLiteral("Export");
    QString ExportImagePrefix = QStringLiteral("img");

    // The actions' operations, also used by the tool bar buttons and the tests.
    void insertTable(int rows, int columns);
    void insertPageBreak();
    void removePageBreak();
    void insertHorizontalLine();
    // Makes the selection (or, without one, a new run of text) a hyperlink to target.
    bool insertHyperlink(const QString &text, const QString &target);
    void insertSymbol(const QString &symbol, const QString &fontFamily);
    bool insertPicture(const QString &fileName);
    bool insertFile(const QString &fileName);
    // Finds text after the caret (before it with backward), selecting it; false when absent.
    bool find(const QString &text, QTextDocument::FindFlags flags);
    // Replaces every occurrence outside fields; returns how many.
    int replaceAll(const QString &text, const QString &replacement, QTextDocument::FindFlags flags);
    // Replaces the selected text unless it holds a field or picture; false then.
    bool replaceSelection(const QString &replacement);
    enum CharCase
    {
        LowerCase,
        UpperCase,
        TitleCase,
        SentenceCase,
        ToggleCase
    };
    void changeCase(CharCase mode);
    void applyFontFamily(const QString &family);
    void applyFontSize(double points);
    void setTextColor(const QColor &color);
    void setTextBackColor(const QColor &color);
    void setParagraphColor(const QColor &color);
    void setDocumentBackground(const QColor &color);
    // Sets (on) or clears the border sides (TCellSide bits) of the selected cells.
    void setCellBorders(int sides, bool on);

    // How the module shows its dialogs: exec() unless a test answers in the user's place.
    static std::function<int(QDialog &)> dialogRunner;
    // A beep the user hears; the count lets tests see it.
    static void beep();
    static int beepCount;

    // The last search, which Find Next repeats.
    QString lastFind;
    QTextDocument::FindFlags lastFindFlags;

signals:
    // A colour picker of a tool bar button opens (true) or closes (false).
    void colorPickerShown(QAction *action, bool open);

private:
    QAction *add(const char *name, const QKeySequence &shortcut = {});
    void create();
    void setIcons();
    void connectAll();
    void updateState();

    // The cursor of the editor with its selection widened to whole fields.
    QTextCursor fieldSafeSelection();
    // The caret for an insertion: never inside a field; a selection is widened first.
    QTextCursor insertionCursor();
    // The format inserted text takes: the caret's look without any item's id or tag.
    QTextCharFormat plainInsertFormat(const QTextCursor &cursor) const;
    void mergeCharFormat(const QTextCharFormat &format);
    void changeFontSize(int direction, bool onePoint);
    void mergeBlockFormat(const std::function<void(QTextBlockFormat &)> &change);
    void setAlignment(Qt::Alignment alignment);
    void changeIndent(int direction);
    void setLineSpacing(int percent);
    void toggleList(int style);
    QTextTable *currentTable() const;
    // The rows and columns the selection covers in the current table.
    void selectedCells(int &firstRow, int &rows, int &firstColumn, int &columns) const;
    void tableInsertRows(bool below);
    void tableInsertColumns(bool right);
    void tableDeleteRows();
    void tableDeleteColumns();
    void tableDeleteTable();
    enum Selecting
    {
        SelTable,
        SelColumns,
        SelRows,
        SelCell
    };
    void tableSelect(Selecting what);
    void setCellVAlign(int vAlign);
    void tableMergeCells();
    void tableSplitCells();
    QColor chooseColor(QAction *action, const QString &caption, const QColor &initial);
    int runDialog(QDialog &dialog);

    // Commands that open dialogs.
    void fontStandard();
    void fontAdvanced();
    void paragraphDialog();
    void paragraphBorders();
    void bulletsAndNumbering();
    void tableProperties();
    void objectProperties();
    void findDialog();
    void replaceDialog();
    void symbolDialog();
    void hyperlinkDialog();
    void charCaseDialog();
    void pasteSpecial();
    void insertTableDialog();
    void insertPictureDialog();
    void insertFileDialog();
    void backgroundDialog();
    void fillColor();

    QTextEdit *m_editor = nullptr;
    QWidget *m_dialogParent = nullptr;
    QHash<QString, QAction *> m_actions;
    QList<QAction *> m_list;
    QList<QMetaObject::Connection> m_editorConnections;
};
