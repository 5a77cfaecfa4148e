#pragma once

#include "Document.h"
#include "DocumentOps.h"
#include "FieldTag.h"

#include <QObject>
#include <QSize>
#include <QTextBlock>

#include <optional>

class QTextEdit;

// The items of one paragraph of the editor's document, as the field rules see them. A field
// never leaves its paragraph (its lines are joined by line separators), so a paragraph is all
// the rules ever need to look at.
class TBlockItems : public TItemSequence
{
public:
    explicit TBlockItems(const QTextBlock &block);

    int itemCount() const override { return int(m_items.size()); }
    bool isTextItem(int item) const override { return m_items[size_t(item)].text; }
    int textLength(int item) const override { return m_items[size_t(item)].length; }
    QString itemTag(int item) const override { return m_items[size_t(item)].tag; }
    bool continuesLine(int item) const override { return m_items[size_t(item)].continuesLine; }

    // The item a document position lies in, with its offset; nullopt in an empty paragraph.
    // A position between two items is the start of the second, or with preferEnd the end of
    // the first.
    std::optional<TItemPosition> itemAt(int documentPosition, bool preferEnd = false) const;
    int documentPosition(const TItemPosition &position) const;
    int itemStart(int item) const { return m_items[size_t(item)].start; }

private:
    struct Item
    {
        int start; // document position of the first character
        int length;
        bool text;
        bool continuesLine;
        QString tag;
    };
    std::vector<Item> m_items;
};

// Runs the field rules on the editor: a selection change widens the selection to whole
// fields, and Delete or Backspace next to or inside a field first selects all of it, so the
// key removes the field in one step.
class TFieldGuard : public QObject
{
    Q_OBJECT
public:
    explicit TFieldGuard(QTextEdit *editor);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QTextEdit *m_editor;
};

// key is 0 for a selection change, or Qt::Key_Delete / Qt::Key_Backspace.
void adjustSelection(QTextEdit *editor, int key);

// The item at the caret, which every command that acts on one means: with a selection, the
// item the selection starts in; otherwise the item the caret stands in or at the end of, and
// at the start of a paragraph or line its first item. nullopt in an empty paragraph.
struct TCaretItem
{
    int start = 0;  // document position of its first character
    int length = 0; // characters (1 for a picture)
    bool text = true;
    QString tag;
};
std::optional<TCaretItem> itemAtCaret(const QTextEdit *editor);

// Selects the whole field the item at the caret belongs to; returns the document position of
// the field's first item (the selection start when the item is no field).
int selectFieldAtCaret(QTextEdit *editor);

// Makes the caret a place where text may go in without joining a field: a caret inside a
// field's text moves to the field's end, and the typing format loses any field's tag and id
// (a hyperlink typed inside stays the link's). Typing, Enter and every paste run it first.
void prepareInsertion(QTextEdit *editor);

// The protected variant of a text style of the editor's collection.
int protectedStyle(QTextEdit *editor, int styleNo);

// Inserts a field with a display text of one or more lines at the caret, replacing the
// selection, as one undo step.
void insertTextField(QTextEdit *editor, const QString &displayText, const QString &definition,
                     TTagKind kind, int action);

// Inserts a picture standing for a field at the caret, replacing the selection; over a
// picture, the old picture's size, spacing and alignment carry over. A displaySize replaces
// that size (an empty one: the picture's own), for a picture drawn finer than the screen.
void insertPictureField(QTextEdit *editor, const TGraphicPtr &graphic, const QString &definition,
                        TTagKind kind, int action, std::optional<QSize> displaySize = std::nullopt);

// The tag of the item at the caret (itemAtCaret); empty for an untagged item.
QString tagAtCaret(const QTextEdit *editor);

// Sets (or with an empty tag removes) the tag of the whole item that starts at position.
void setItemTag(QTextEdit *editor, int position, const QString &tag);

// Makes the selected text an item of its own that carries tag, in the style it already has,
// as one undo step; the text around it keeps its own items.
void tagSelection(QTextEdit *editor, const QString &tag);

// Gives the field at the caret, or the word at the caret (the selection when there is one),
// the record action: read before or after tags plain text with an action mark; no action
// takes an action mark's tag away again and clears a field's action.
void applyRecordAction(QTextEdit *editor, int action);

// What closing a field's dialog leaves: a field inserted for it and never applied is cut again
// (the editor's cut, onto the clipboard); otherwise the selection collapses to its end. The
// editor then has the focus.
void finishFieldDialog(QTextEdit *editor, bool removeField);
