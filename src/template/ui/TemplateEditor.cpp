#include "TemplateEditor.h"

#include "DocumentFile.h"
#include "EditorFields.h"
#include "FieldActions.h"
#include "TextDocumentConverter.h"

#include <QAbstractTextDocumentLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QToolTip>

#include <QTextDocumentFragment>
#include <memory>

const char *const TTemplateEditor::MimeType = "application/x-vantero-template";

TTemplateEditor::TTemplateEditor(QWidget *parent) : QTextEdit(parent)
{
    new TFieldGuard(this);
}

void TTemplateEditor::keyPressEvent(QKeyEvent *event)
{
    // Text typed just after a tagged item would take over its tag and id and join it: what is
    // typed there is plain text in the item's style. Inside the item it stays the item's.
    const QTextCursor caret = textCursor();
    if (!event->text().isEmpty() && !caret.hasSelection()) {
        QTextCharFormat f = currentCharFormat();
        QTextCursor next(caret);
        const bool inside =
            !next.atBlockEnd() && next.movePosition(QTextCursor::NextCharacter) &&
            next.charFormat().property(TextProperty::ItemId) == f.property(TextProperty::ItemId);
        if (f.hasProperty(TextProperty::Tag) && !f.isImageFormat() && !inside) {
            f.clearProperty(TextProperty::Tag);
            f.clearProperty(TextProperty::ItemId);
            setCurrentCharFormat(f);
        }
    }
    QTextEdit::keyPressEvent(event);
}

QRect TTemplateEditor::itemRect(int start, int length) const
{
    QTextCursor from(document());
    from.setPosition(start);
    QTextCursor to(document());
    to.setPosition(qMin(start + length, document()->characterCount() - 1));
    const QRect first = cursorRect(from);
    QRect last = cursorRect(to);
    // An item wrapped onto the next line is marked over its first line.
    if (last.top() != first.top()) {
        const QTextBlock block = from.block();
        const QTextLine line = block.layout()->lineForTextPosition(start - block.position());
        last = first;
        if (line.isValid())
            last.moveLeft(first.left() + int(line.naturalTextWidth() + line.x() -
                                             line.cursorToX(start - block.position())));
    }
    return QRect(first.left(), first.top(), last.left() - first.left(), first.height());
}

void TTemplateEditor::paintEvent(QPaintEvent *event)
{
    QTextEdit::paintEvent(event);
    QPainter painter(viewport());
    const QPointF scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
    QAbstractTextDocumentLayout *layout = document()->documentLayout();
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        const QRectF box = layout->blockBoundingRect(block).translated(-scroll);
        if (!box.intersects(event->rect()))
            continue;
        const TBlockItems items(block);
        for (int i = 0; i < items.itemCount(); ++i) {
            const TMarkerEdge edge = actionMarkerEdge(items.itemTag(i));
            if (edge == TMarkerEdge::None)
                continue;
            const int length = items.isTextItem(i) ? items.textLength(i) : 1;
            paintActionMarker(painter, itemRect(items.itemStart(i), length), edge);
        }
    }
}

QString TTemplateEditor::itemHintAt(const QPoint &viewportPoint) const
{
    const QPointF point =
        viewportPoint + QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
    const int position = document()->documentLayout()->hitTest(point, Qt::ExactHit);
    if (position < 0)
        return QString();
    QTextCursor cursor(document());
    cursor.setPosition(position);
    if (!cursor.atBlockEnd())
        cursor.movePosition(QTextCursor::NextCharacter);
    return itemHint(QString(), cursor.charFormat().stringProperty(TextProperty::Tag));
}

bool TTemplateEditor::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        QString hint = m_itemHints ? itemHintAt(help->pos()) : QString();
        if (hint.isEmpty()) {
            QToolTip::hideText();
        } else {
            hint.replace(QLatin1String("\r\n"), QLatin1String("\n"));
            hint.replace(QLatin1Char('\r'), QLatin1Char('\n'));
            QToolTip::showText(help->globalPos(), hint, viewport());
        }
        return true;
    }
    return QTextEdit::viewportEvent(event);
}

QMimeData *TTemplateEditor::createMimeDataFromSelection() const
{
    // QTextEdit's own mime data lists only its standard formats until something reads them,
    // so a format added to it would not be seen: copy them into plain mime data instead.
    const std::unique_ptr<QMimeData> standard(QTextEdit::createMimeDataFromSelection());
    auto *data = new QMimeData;
    for (const QString &format : standard->formats())
        data->setData(format, standard->data(format));
    const QTextCursor cursor = textCursor();
    if (cursor.hasSelection()) {
        data->setData(QLatin1String(MimeType),
                      documentToBytes(modelOfSelection(*document(), cursor.selectionStart(),
                                                       cursor.selectionEnd())));
    }
    return data;
}

bool TTemplateEditor::canInsertFromMimeData(const QMimeData *source) const
{
    return source->hasFormat(QLatin1String(MimeType)) || QTextEdit::canInsertFromMimeData(source);
}

void TTemplateEditor::insertFromMimeData(const QMimeData *source)
{
    if (source->hasFormat(QLatin1String(MimeType))) {
        try {
            const TDocument model = documentFromBytes(source->data(QLatin1String(MimeType)),
                                                      QStringLiteral("clipboard"));
            textCursor().insertFragment(fragmentForModel(model, *document()));
            ensureCursorVisible();
            return;
        } catch (const EDocumentFileError &) {
            // Damaged clipboard data: fall back to the plain formats that came with it.
        }
    }
    QTextEdit::insertFromMimeData(source);
}
