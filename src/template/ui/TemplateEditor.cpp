#include "TemplateEditor.h"

#include "DocumentFile.h"
#include "EditorFields.h"
#include "FieldActions.h"
#include "FieldTag.h"
#include "RtfFormat.h"
#include "TextDocumentConverter.h"

#include <QAbstractTextDocumentLayout>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHelpEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextTable>
#include <QToolTip>

#include <QTextDocumentFragment>
#include <functional>
#include <memory>

const char *const TTemplateEditor::MimeType = "application/x-vantero-template";

TTemplateEditor::TTemplateEditor(QWidget *parent) : QTextEdit(parent)
{
    new TFieldGuard(this);
    viewport()->setMouseTracking(true);
}

void TTemplateEditor::mouseMoveEvent(QMouseEvent *event)
{
    QTextEdit::mouseMoveEvent(event);
    // The hyperlink under the mouse turns red, as a link does that is about to be followed.
    QList<ExtraSelection> hover;
    if (!anchorAt(event->position().toPoint()).isEmpty()) {
        const QTextCursor at = cursorForPosition(event->position().toPoint());
        const TBlockItems items(at.block());
        if (const auto item = items.itemAt(at.position()); item && items.isTextItem(item->item)) {
            ExtraSelection link;
            link.cursor = QTextCursor(document());
            link.cursor.setPosition(items.itemStart(item->item));
            link.cursor.setPosition(items.itemStart(item->item) + items.textLength(item->item),
                                    QTextCursor::KeepAnchor);
            link.format.setForeground(QColor(Qt::red));
            hover.append(link);
        }
    }
    if (hover.size() != extraSelections().size() ||
        (!hover.isEmpty() && hover.first().cursor != extraSelections().first().cursor))
        setExtraSelections(hover);
}

void TTemplateEditor::leaveEvent(QEvent *event)
{
    QTextEdit::leaveEvent(event);
    if (!extraSelections().isEmpty())
        setExtraSelections({});
}

bool TTemplateEditor::hoveredLink() const
{
    return !extraSelections().isEmpty();
}

void TTemplateEditor::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
        moveBetweenCells(event->key() == Qt::Key_Tab &&
                         !(event->modifiers() & Qt::ShiftModifier))) {
        event->accept();
        return;
    }
    // What is typed, and Enter, go beside a field, never into it: a field's text is its
    // dialogs' to change. Shortcuts (Ctrl+V among them) take their own way.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool typed = !event->text().isEmpty() && event->text().at(0).isPrint() &&
                       !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if ((typed || enter) && !isReadOnly())
        prepareInsertion(this);
    QTextEdit::keyPressEvent(event);
}

bool TTemplateEditor::moveBetweenCells(bool forward)
{
    QTextCursor cursor = textCursor();
    QTextTable *table = cursor.currentTable();
    if (!table)
        return false;
    const QTextTableCell cell = table->cellAt(cursor);
    int row = cell.row();
    int column = cell.column() + (forward ? cell.columnSpan() : -1);
    if (column >= table->columns()) {
        column = 0;
        row += cell.rowSpan();
    } else if (column < 0) {
        column = table->columns() - 1;
        --row;
    }
    if (row < 0)
        return true; // the first cell: nowhere to go back to
    if (row >= table->rows()) {
        // Past the last cell a new row, as word processors do; a label grid keeps its rows,
        // which are the sheet's.
        if (TFieldTag(table->format().stringProperty(TextProperty::Tag)).kind() == tkLabelGrid ||
            isReadOnly())
            return true;
        table->appendRows(1);
        for (int c = 0; c < table->columns(); ++c) {
            QTextTableCell added = table->cellAt(row, c);
            QTextTableCellFormat f = added.format().toTableCellFormat();
            f.setProperty(TextProperty::ItemId, takeItemId(*document()));
            added.setFormat(f);
        }
    }
    const QTextTableCell target = table->cellAt(row, qMax(0, column));
    // A cell that a merged neighbour covers is entered at its owner.
    QTextCursor to = target.firstCursorPosition();
    to.setPosition(target.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    setTextCursor(to);
    return true;
}

QStringList TTemplateEditor::droppedTemplates(const QMimeData *data)
{
    QStringList paths;
    if (!data || !data->hasUrls())
        return paths;
    for (const QUrl &url : data->urls()) {
        if (!url.isLocalFile() ||
            !url.toLocalFile().endsWith(QLatin1String(".vnt"), Qt::CaseInsensitive))
            return {};
        paths << url.toLocalFile();
    }
    return paths;
}

void TTemplateEditor::dragEnterEvent(QDragEnterEvent *event)
{
    if (!droppedTemplates(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
        return;
    }
    QTextEdit::dragEnterEvent(event);
}

void TTemplateEditor::dragMoveEvent(QDragMoveEvent *event)
{
    if (!droppedTemplates(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
        return;
    }
    QTextEdit::dragMoveEvent(event);
}

void TTemplateEditor::dropEvent(QDropEvent *event)
{
    const QStringList templates = droppedTemplates(event->mimeData());
    if (!templates.isEmpty()) {
        event->acceptProposedAction();
        emit templatesDropped(templates);
        return;
    }
    QTextEdit::dropEvent(event);
}

void TTemplateEditor::mousePressEvent(QMouseEvent *event)
{
    // A right click drops the selection and puts the caret where it was made, so that the
    // context menu offers the commands of the item clicked.
    if (event->button() == Qt::RightButton) {
        setTextCursor(cursorForPosition(event->position().toPoint()));
        event->accept();
        return;
    }
    QTextEdit::mousePressEvent(event);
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

void TTemplateEditor::paintActionMarkers(QPainter &painter, const QRect &area) const
{
    const QPointF scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
    QAbstractTextDocumentLayout *layout = document()->documentLayout();
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        const QRectF box = layout->blockBoundingRect(block).translated(-scroll);
        if (!box.intersects(area))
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
        TDocument selection =
            modelOfSelection(*document(), cursor.selectionStart(), cursor.selectionEnd());
        // Word processors take RTF: styles, tables and pictures reach them too.
        const QByteArray rtf = documentToRtf(selection);
        data->setData(QLatin1String("text/rtf"), rtf);
        data->setData(QLatin1String("application/rtf"), rtf);
        data->setData(QLatin1String(MimeType), documentToBytes(selection));
    }
    return data;
}

namespace {

QByteArray rtfOf(const QMimeData *source)
{
    for (const char *format : {"text/rtf", "application/rtf", "text/richtext"}) {
        if (source->hasFormat(QLatin1String(format)))
            return source->data(QLatin1String(format));
    }
    return QByteArray();
}

} // namespace

bool TTemplateEditor::canInsertFromMimeData(const QMimeData *source) const
{
    return source->hasFormat(QLatin1String(MimeType)) || !rtfOf(source).isEmpty() ||
           QTextEdit::canInsertFromMimeData(source);
}

void TTemplateEditor::insertFromMimeData(const QMimeData *source)
{
    prepareInsertion(this);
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
    if (const QByteArray rtf = rtfOf(source); !rtf.isEmpty()) {
        try {
            const TDocument model = documentFromRtf(rtf, QStringLiteral("clipboard"));
            textCursor().insertFragment(fragmentForModel(model, *document()));
            ensureCursorVisible();
            return;
        } catch (const Exception &) {
            // Not RTF after all: the plain formats that came with it.
        }
    }
    if (source->hasUrls() && !source->hasHtml()) {
        // Dropped or pasted addresses become hyperlinks: the address is the text and the tag.
        QTextCursor cursor = textCursor();
        cursor.beginEditBlock();
        bool first = true;
        for (const QUrl &url : source->urls()) {
            if (!first)
                cursor.insertText(QStringLiteral(" "), plainFormat(cursor));
            first = false;
            const QString target = url.toString();
            const TStyleCollection styles = editorStyles(*document());
            int link = -1;
            for (size_t i = 0; i < styles.textStyles.size(); ++i) {
                if (styles.textStyles[i].hypertext) {
                    link = int(i);
                    break;
                }
            }
            TTextStyle style;
            if (link >= 0) {
                style = styles.textStyles[size_t(link)];
            } else {
                style.color = Qt::blue;
                style.underline = true;
                style.hypertext = true;
            }
            QTextCharFormat f = charFormatForStyle(style);
            if (link >= 0)
                f.setProperty(TextProperty::StyleNo, link);
            f.setProperty(TextProperty::ItemId, takeItemId(*document()));
            f.setProperty(TextProperty::Tag, target);
            f.setAnchorHref(target);
            cursor.insertText(target, f);
        }
        cursor.endEditBlock();
        setTextCursor(cursor);
        setCurrentCharFormat(plainFormat(cursor));
        return;
    }
    QTextEdit::insertFromMimeData(source);
}

QTextCharFormat TTemplateEditor::plainFormat(const QTextCursor &at) const
{
    QTextCharFormat f = at.charFormat();
    for (int property : {int(TextProperty::ItemId), int(TextProperty::Tag),
                         int(TextProperty::StyleNo), int(QTextFormat::AnchorHref)})
        f.clearProperty(property);
    f.setAnchor(false);
    f.setForeground(QColor(Qt::black));
    f.setFontUnderline(false);
    return f;
}

void TTemplateEditor::setShowGridLines(bool show)
{
    m_showGridLines = show;
    viewport()->update();
}

QString TTemplateEditor::linkAt(const QPoint &point) const
{
    return anchorAt(point);
}

void TTemplateEditor::mouseReleaseEvent(QMouseEvent *event)
{
    QTextEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ControlModifier)) {
        const QString target = anchorAt(event->position().toPoint());
        if (!target.isEmpty())
            emit linkJump(target);
    }
}

// QTextDocument draws neither paragraph borders nor the outline of borderless tables: both
// are painted over the text here, from the block and cell layout.
void TTemplateEditor::paintEvent(QPaintEvent *event)
{
    QTextEdit::paintEvent(event);
    QPainter painter(viewport());
    painter.translate(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    paintParagraphBorders(
        painter, *document(),
        QRectF(event->rect())
            .translated(horizontalScrollBar()->value(), verticalScrollBar()->value()));
    if (m_showGridLines)
        paintGridLines(painter);
    paintPageBreaks(painter);
    painter.resetTransform();
    paintActionMarkers(painter, event->rect());
}

// A page break stands before its paragraph as a dashed line across the page, on screen only.
void TTemplateEditor::paintPageBreaks(QPainter &painter) const
{
    QAbstractTextDocumentLayout *layout = document()->documentLayout();
    const double width = document()->size().width();
    painter.save();
    painter.setPen(QPen(Qt::darkGray, 0, Qt::DashLine));
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (!(block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore))
            continue;
        const double y = layout->blockBoundingRect(block).top();
        painter.drawLine(QPointF(0, y), QPointF(width, y));
    }
    painter.restore();
}

void TTemplateEditor::paintGridLines(QPainter &painter) const
{
    QAbstractTextDocumentLayout *layout = document()->documentLayout();
    painter.save();
    painter.setPen(QPen(Qt::gray, 0, Qt::DotLine));
    const std::function<void(QTextFrame *)> tables = [&](QTextFrame *frame) {
        for (QTextFrame *child : frame->childFrames()) {
            if (auto *table = qobject_cast<QTextTable *>(child);
                table && table->format().border() <= 0) {
                for (int r = 0; r < table->rows(); ++r) {
                    for (int c = 0; c < table->columns(); ++c) {
                        const QTextTableCell cell = table->cellAt(r, c);
                        if (cell.row() != r || cell.column() != c)
                            continue;
                        QRectF box;
                        for (auto it = cell.begin(); !it.atEnd(); ++it) {
                            if (it.currentBlock().isValid())
                                box |= layout->blockBoundingRect(it.currentBlock());
                        }
                        painter.drawRect(box);
                    }
                }
            }
            tables(child);
        }
    };
    tables(document()->rootFrame());
    painter.restore();
}

QVariant TTemplateEditor::loadResource(int type, const QUrl &name)
{
    // Only pictures in files are read; the editor's own pictures are in the document already.
    if (type != QTextDocument::ImageResource || !(name.isLocalFile() || name.isRelative()))
        return QTextEdit::loadResource(type, name);
    const QString path = name.isLocalFile() ? name.toLocalFile() : name.toString();
    if (!QFileInfo::exists(path))
        return QTextEdit::loadResource(type, name);
    emit resourceLoading(name.toString(), false);
    const QImage image(path);
    emit resourceLoading(name.toString(), true);
    if (image.isNull())
        return QTextEdit::loadResource(type, name);
    return image;
}
