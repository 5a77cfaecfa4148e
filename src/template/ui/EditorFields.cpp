#include "EditorFields.h"

#include "FieldGuard.h"
#include "TemplateEditor.h"
#include "TextDocumentConverter.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace {

constexpr QChar LineSeparator(0x2028);
constexpr QChar ObjectMark(0xFFFC);

} // namespace

TBlockItems::TBlockItems(const QTextBlock &block)
{
    bool pendingBreak = false;
    qint64 lastId = -1;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat f = fragment.charFormat();
        const QString text = fragment.text();
        const qint64 id =
            f.hasProperty(TextProperty::ItemId) ? f.property(TextProperty::ItemId).toLongLong() : 0;
        const QString tag = f.stringProperty(TextProperty::Tag);
        int runStart = -1;
        auto flush = [&](int end) {
            if (runStart < 0)
                return;
            const int start = fragment.position() + runStart;
            // Runs of one item the editor split up stay one item.
            if (!m_items.empty() && !pendingBreak && id != 0 && id == lastId &&
                m_items.back().text && m_items.back().start + m_items.back().length == start) {
                m_items.back().length += end - runStart;
            } else {
                m_items.push_back(
                    {start, end - runStart, true, !m_items.empty() && !pendingBreak, tag});
                pendingBreak = false;
            }
            lastId = id;
            runStart = -1;
        };
        for (int i = 0; i < int(text.size()); ++i) {
            const QChar c = text.at(i);
            if (c == LineSeparator) {
                flush(i);
                pendingBreak = true;
                lastId = -1;
            } else if (c == ObjectMark && f.isImageFormat()) {
                flush(i);
                m_items.push_back(
                    {fragment.position() + i, 1, false, !m_items.empty() && !pendingBreak, tag});
                pendingBreak = false;
                lastId = -1;
            } else if (runStart < 0) {
                runStart = i;
            }
        }
        flush(int(text.size()));
    }
}

std::optional<TItemPosition> TBlockItems::itemAt(int documentPosition, bool preferEnd) const
{
    if (preferEnd) {
        for (int i = 0; i < itemCount(); ++i) {
            const Item &item = m_items[size_t(i)];
            if (documentPosition > item.start && documentPosition <= item.start + item.length)
                return TItemPosition{i, documentPosition - item.start + (item.text ? 1 : 0)};
        }
    }
    for (int i = 0; i < itemCount(); ++i) {
        const Item &item = m_items[size_t(i)];
        if (documentPosition >= item.start && documentPosition < item.start + item.length)
            return TItemPosition{i, documentPosition - item.start + (item.text ? 1 : 0)};
    }
    for (int i = itemCount() - 1; i >= 0; --i) {
        const Item &item = m_items[size_t(i)];
        if (documentPosition == item.start + item.length)
            return TItemPosition{i, item.text ? item.length + 1 : 1};
    }
    return std::nullopt;
}

int TBlockItems::documentPosition(const TItemPosition &position) const
{
    const Item &item = m_items[size_t(position.item)];
    return item.start + position.offset - (item.text ? 1 : 0);
}

namespace {

// Moves one end of a selection to the start or the end of the field it lies in; returns
// whether it lay in a field.
bool expandEnd(const TBlockItems &items, const TItemPosition &at, bool toStart, int &position)
{
    TItemPosition start = at;
    TItemPosition finish;
    if (!expandToField(items, start, finish, false))
        return false;
    position = items.documentPosition(toStart ? start : finish);
    return true;
}

} // namespace

void adjustSelection(QTextEdit *editor, int key)
{
    if (FieldGuardSuspend > 0)
        return;
    QTextCursor cursor = editor->textCursor();
    QTextDocument *doc = editor->document();
    int anchor = cursor.anchor();
    int position = cursor.position();

    if (key == Qt::Key_Delete || key == Qt::Key_Backspace) {
        if (cursor.hasSelection()) {
            // Both ends are widened below as for a selection change.
        } else {
            const QTextBlock block = doc->findBlock(position);
            const TBlockItems items(block);
            const auto at = items.itemAt(position);
            if (!at)
                return;
            TItemPosition considered = *at;
            const bool text = items.isTextItem(at->item);
            if (key == Qt::Key_Delete) {
                const bool atEnd = text ? at->offset == items.textLength(at->item) + 1 &&
                                              items.textLength(at->item) > 0
                                        : at->offset == 1;
                if (atEnd) {
                    const int next = at->item + 1;
                    if (next >= items.itemCount() || startsLine(items, next))
                        return;
                    considered = {next, items.isTextItem(next) ? 1 : 0};
                }
            } else {
                const bool atStart =
                    text ? at->offset == 1 && items.textLength(at->item) > 0 : at->offset == 0;
                if (atStart) {
                    if (at->item == 0 || startsLine(items, at->item))
                        return;
                    const int previous = at->item - 1;
                    considered = {previous,
                                  items.isTextItem(previous) ? items.textLength(previous) + 1 : 1};
                }
            }
            TFieldGuardSuspension suspend;
            TItemPosition start = considered;
            TItemPosition finish;
            if (!expandToField(items, start, finish, false))
                return;
            cursor.setPosition(items.documentPosition(start));
            cursor.setPosition(items.documentPosition(finish), QTextCursor::KeepAnchor);
            editor->setTextCursor(cursor);
            return;
        }
    } else if (!cursor.hasSelection()) {
        return;
    }

    TFieldGuardSuspension suspend;
    const bool backward = anchor > position;
    int first = qMin(anchor, position);
    int last = qMax(anchor, position);
    const TBlockItems firstItems(doc->findBlock(first));
    const TBlockItems lastItems(doc->findBlock(last));
    const auto firstAt = firstItems.itemAt(first);
    const auto lastAt = lastItems.itemAt(last, true);
    bool expanded = false;
    if (firstAt && lastAt && doc->findBlock(first) == doc->findBlock(last) &&
        firstAt->item == lastAt->item) {
        TItemPosition start = *firstAt;
        TItemPosition finish;
        if (expandToField(firstItems, start, finish, false)) {
            first = firstItems.documentPosition(start);
            last = firstItems.documentPosition(finish);
            expanded = true;
        }
    } else {
        if (firstAt)
            expanded |= expandEnd(firstItems, *firstAt, true, first);
        if (lastAt)
            expanded |= expandEnd(lastItems, *lastAt, false, last);
    }
    if (!expanded || (first == qMin(anchor, position) && last == qMax(anchor, position)))
        return;
    cursor.setPosition(backward ? last : first);
    cursor.setPosition(backward ? first : last, QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
}

namespace {

// The index of the item at the caret among the items of the caret's paragraph.
std::optional<int> caretItemIndex(const TBlockItems &items, const QTextCursor &cursor)
{
    if (cursor.hasSelection()) {
        const auto at = items.itemAt(cursor.selectionStart());
        return at ? std::optional<int>(at->item) : std::nullopt;
    }
    const int position = cursor.position();
    // At a paragraph's start no item ends: the first one is meant.
    const auto at = items.itemAt(position, position != cursor.block().position());
    return at ? std::optional<int>(at->item) : std::nullopt;
}

bool isField(const TBlockItems &items, int item)
{
    TItemPosition start{item, items.isTextItem(item) ? 1 : 0};
    TItemPosition finish;
    return expandToField(items, start, finish, false);
}

} // namespace

std::optional<TCaretItem> itemAtCaret(const QTextEdit *editor)
{
    QTextCursor cursor = editor->textCursor();
    if (cursor.hasSelection())
        cursor.setPosition(cursor.selectionStart());
    const TBlockItems items(cursor.block());
    const auto item = caretItemIndex(items, editor->textCursor());
    if (!item)
        return std::nullopt;
    const bool text = items.isTextItem(*item);
    return TCaretItem{items.itemStart(*item), text ? items.textLength(*item) : 1, text,
                      items.itemTag(*item)};
}

int selectFieldAtCaret(QTextEdit *editor)
{
    TFieldGuardSuspension suspend;
    QTextCursor cursor = editor->textCursor();
    const int from = cursor.selectionStart();
    const TBlockItems items(editor->document()->findBlock(from));
    const auto item = caretItemIndex(items, cursor);
    if (!item)
        return from;
    TItemPosition start{*item, items.isTextItem(*item) ? 1 : 0};
    TItemPosition finish;
    if (expandToField(items, start, finish, false)) {
        const int s = items.documentPosition(start);
        const int e = items.documentPosition(finish);
        if (s != cursor.selectionStart() || e != cursor.selectionEnd()) {
            cursor.setPosition(s);
            cursor.setPosition(e, QTextCursor::KeepAnchor);
            editor->setTextCursor(cursor);
        }
        return s;
    }
    return from;
}

void prepareInsertion(QTextEdit *editor)
{
    QTextCursor cursor = editor->textCursor();
    bool insideLink = false;
    if (!cursor.hasSelection()) {
        const TBlockItems items(cursor.block());
        const int position = cursor.position();
        const auto at = items.itemAt(position);
        if (at && items.isTextItem(at->item) && position > items.itemStart(at->item)) {
            if (isField(items, at->item)) {
                TItemPosition start = *at;
                TItemPosition finish;
                expandToField(items, start, finish, false);
                const TFieldGuardSuspension suspend;
                cursor.setPosition(items.documentPosition(finish));
                editor->setTextCursor(cursor);
            } else {
                insideLink = !items.itemTag(at->item).isEmpty();
            }
        }
    }
    QTextCharFormat f = editor->currentCharFormat();
    if (!insideLink && !f.isImageFormat() &&
        (f.hasProperty(TextProperty::Tag) || f.hasProperty(TextProperty::ItemId))) {
        f.clearProperty(TextProperty::Tag);
        f.clearProperty(TextProperty::ItemId);
        editor->setCurrentCharFormat(f);
    }
}

int protectedStyle(QTextEdit *editor, int styleNo)
{
    TStyleCollection styles = editorStyles(*editor->document());
    if (styles.textStyles.empty())
        styles.textStyles.push_back(TTextStyle{});
    const int result = protectedStyle(styles, styleNo);
    setEditorStyles(*editor->document(), styles);
    return result;
}

namespace {

QTextCharFormat fieldFormat(QTextDocument &doc, int styleNo, const QString &tag)
{
    const TStyleCollection styles = editorStyles(doc);
    QTextCharFormat f = charFormatForStyle(styles.textStyle(styleNo));
    f.setProperty(TextProperty::StyleNo, styleNo);
    f.setProperty(TextProperty::ItemId, takeItemId(doc));
    if (!tag.isEmpty())
        f.setProperty(TextProperty::Tag, tag);
    return f;
}

// The text style at the caret: the style of the run before it, as the editor would type it.
int currentTextStyle(QTextEdit *editor)
{
    TStyleCollection styles = editorStyles(*editor->document());
    if (styles.textStyles.empty())
        styles.textStyles.push_back(TTextStyle{});
    const QTextCharFormat f = editor->currentCharFormat();
    const int no = f.isImageFormat() ? 0 : styleForFormat(styles, f);
    setEditorStyles(*editor->document(), styles);
    return no;
}

// The format typing goes on with: the style alone, without any item's id or tag, so that text
// typed after a field does not join it.
QTextCharFormat plainFormat(QTextDocument &doc, int styleNo)
{
    QTextCharFormat f = charFormatForStyle(editorStyles(doc).textStyle(styleNo));
    f.setProperty(TextProperty::StyleNo, styleNo);
    return f;
}

} // namespace

void insertTextField(QTextEdit *editor, const QString &displayText, const QString &definition,
                     TTagKind kind, int action)
{
    const QStringList lines = splitLines(displayText);
    if (lines.isEmpty())
        return;
    TFieldTag first;
    first.build(kind, int(lines.size()), definition, action);
    QTextDocument &doc = *editor->document();
    QTextCursor cursor = editor->textCursor();
    cursor.beginEditBlock();
    const int remembered = currentTextStyle(editor);
    int lineStyle = protectedStyle(editor, remembered);
    cursor.insertText(lines.first(), fieldFormat(doc, lineStyle, first.text()));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QTextCharFormat separator = plainFormat(doc, lineStyle);
        separator.setProperty(TextProperty::LineBreak, true);
        cursor.insertText(QString(LineSeparator), separator);
        // Each further line takes the protected variant of the line before it, so that its
        // next style is the field's style.
        lineStyle = protectedStyle(editor, lineStyle);
        TFieldTag continuation;
        const bool lastLine = i + 1 == lines.size();
        continuation.build(tkContinuation, int(i), QString(),
                           lastLine && first.action() == raReadAfter ? raAfterMark : raNone);
        cursor.insertText(lines.at(i), fieldFormat(doc, lineStyle, continuation.text()));
    }
    cursor.setCharFormat(plainFormat(doc, remembered));
    cursor.endEditBlock();
    editor->setTextCursor(cursor);
    editor->setCurrentCharFormat(plainFormat(doc, remembered));
}

void insertPictureField(QTextEdit *editor, const TGraphicPtr &graphic, const QString &definition,
                        TTagKind kind, int action, std::optional<QSize> displaySize)
{
    TFieldTag tag;
    tag.build(kind, 1, definition, action);
    QTextDocument &doc = *editor->document();
    QTextCursor cursor = editor->textCursor();

    // The picture being replaced: the one selected, or the one just before the caret.
    QTextCursor probe(&doc);
    probe.setPosition(cursor.hasSelection() ? cursor.selectionStart() + 1 : cursor.position());
    const QTextCharFormat current = probe.charFormat();

    TItem picture;
    if (current.isImageFormat())
        picture = pictureFromFormat(doc, current.toImageFormat());
    else
        picture = TItem::pictureItem(nullptr);
    picture.styleNo = StylePicture;
    picture.graphic = graphic ? std::make_shared<const TGraphic>(*graphic) : nullptr;
    picture.tag = tag.text();
    if (!current.isImageFormat()) {
        picture.vAlign = vaBaseline;
        picture.text.clear();
    }
    if (displaySize) {
        picture.setExtraProperty(ppImageWidth, displaySize->isValid() ? displaySize->width() : 0);
        picture.setExtraProperty(ppImageHeight, displaySize->isValid() ? displaySize->height() : 0);
    }
    cursor.beginEditBlock();
    cursor.insertImage(pictureFormat(doc, picture));
    cursor.endEditBlock();
    editor->setTextCursor(cursor);
}

QString tagAtCaret(const QTextEdit *editor)
{
    const auto item = itemAtCaret(editor);
    return item ? item->tag : QString();
}

void setItemTag(QTextEdit *editor, int position, const QString &tag)
{
    QTextDocument &doc = *editor->document();
    const QTextBlock block = doc.findBlock(position);
    const TBlockItems items(block);
    const auto at = items.itemAt(position);
    if (!at)
        return;
    const int start = items.itemStart(at->item);
    const int end = start + (items.isTextItem(at->item) ? items.textLength(at->item) : 1);
    QTextCursor cursor(&doc);
    cursor.beginEditBlock();
    // Fragment by fragment, so that each keeps its own format (and a picture its image).
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const int from = qMax(start, fragment.position());
        const int to = qMin(end, fragment.position() + fragment.length());
        if (from >= to)
            continue;
        QTextCharFormat f = fragment.charFormat();
        if (tag.isEmpty())
            f.clearProperty(TextProperty::Tag);
        else
            f.setProperty(TextProperty::Tag, tag);
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        cursor.setCharFormat(f);
    }
    cursor.endEditBlock();
}

void tagSelection(QTextEdit *editor, const QString &tag)
{
    QTextCursor cursor = editor->textCursor();
    if (!cursor.hasSelection())
        return;
    QTextCharFormat f;
    f.setProperty(TextProperty::ItemId, takeItemId(*editor->document()));
    f.setProperty(TextProperty::Tag, tag);
    cursor.mergeCharFormat(f);
}

void applyRecordAction(QTextEdit *editor, int action)
{
    const TFieldGuardSuspension suspend;
    // A selection that holds a field acts on its first field: a mark over it would turn the
    // field into plain text.
    if (const QTextCursor selection = editor->textCursor(); selection.hasSelection()) {
        const QTextDocument *doc = editor->document();
        for (QTextBlock block = doc->findBlock(selection.selectionStart());
             block.isValid() && block.position() <= selection.selectionEnd();
             block = block.next()) {
            const TBlockItems items(block);
            for (int i = 0; i < items.itemCount(); ++i) {
                const int start = items.itemStart(i);
                if (start >= selection.selectionStart() && start < selection.selectionEnd() &&
                    isField(items, i)) {
                    QTextCursor field(editor->document());
                    field.setPosition(start + 1); // in it: its start is the end of the one before
                    editor->setTextCursor(field);
                    block = QTextBlock();
                    break;
                }
            }
            if (!block.isValid())
                break;
        }
    }
    const auto atCaret = itemAtCaret(editor);
    QString tag = atCaret ? atCaret->tag : QString();
    const bool textItem = atCaret && atCaret->text;
    int itemStart = -1;
    if (!tag.isEmpty()) {
        itemStart = selectFieldAtCaret(editor);
        const TBlockItems items(editor->document()->findBlock(itemStart));
        const auto at = items.itemAt(itemStart);
        tag = at ? items.itemTag(at->item) : QString();
    } else if (textItem && !editor->textCursor().hasSelection()) {
        QTextCursor word = editor->textCursor();
        word.select(QTextCursor::WordUnderCursor);
        editor->setTextCursor(word);
    }
    TFieldTag t(tag);
    // A field of several lines marks where it ends on its last line: that mark follows the
    // first line's action.
    const auto markLastLine = [editor, &t](int newAction) {
        if (!t.valid() || t.count() < 2)
            return;
        const int end = editor->textCursor().selectionEnd();
        const QTextBlock block = editor->document()->findBlock(end);
        const TBlockItems items(block);
        const auto last = items.itemAt(end, true);
        if (!last)
            return;
        TFieldTag line(items.itemTag(last->item));
        if (!line.valid() || line.kind() != tkContinuation)
            return;
        line.setAction(newAction == raReadAfter ? raAfterMark : raNone);
        setItemTag(editor, items.itemStart(last->item), line.text());
    };
    if (action == raReadBefore || action == raReadAfter) {
        if (t.valid()) {
            t.setAction(action);
            setItemTag(editor, itemStart, t.text());
            markLastLine(action);
        } else if (textItem) {
            TFieldTag mark;
            mark.build(tkActionMark, 1, QString(), action);
            tagSelection(editor, mark.text());
        }
    } else if (action == raNone && t.valid()) {
        if (t.kind() == tkActionMark) {
            setItemTag(editor, itemStart, QString());
        } else {
            t.setAction(raNone);
            setItemTag(editor, itemStart, t.text());
            markLastLine(raNone);
        }
    }
    editor->viewport()->update();
}

void finishFieldDialog(QTextEdit *editor, bool removeField)
{
    if (removeField) {
        editor->cut();
        // The field vanishes without a dialog of its own: the window says where it went.
        if (auto *templateEditor = qobject_cast<TTemplateEditor *>(editor))
            emit templateEditor->statusMessage(QCoreApplication::translate(
                "EditorFields", "The field was never formatted and is removed; it is on the "
                                "clipboard, Paste puts it back."));
    } else {
        QTextCursor cursor = editor->textCursor();
        cursor.setPosition(cursor.selectionEnd());
        editor->setTextCursor(cursor);
    }
    editor->setFocus();
}

TFieldGuard::TFieldGuard(QTextEdit *editor) : QObject(editor), m_editor(editor)
{
    editor->installEventFilter(this);
    connect(editor, &QTextEdit::selectionChanged, this, [this] { adjustSelection(m_editor, 0); });
}

bool TFieldGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_editor && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Delete || key == Qt::Key_Backspace)
            adjustSelection(m_editor, key);
    }
    return false; // the editor still handles the key
}
