#include "TemplateEditor.h"

#include "DocumentFile.h"
#include "EditorFields.h"
#include "FieldActions.h"
#include "FieldTag.h"
#include "FormatParams.h"
#include "PageLayout.h"
#include "RtfFormat.h"
#include "TextDocumentConverter.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QMetaMethod>
#include <QScreen>
#include <QTimer>
#include <QtMath>
#include <QWheelEvent>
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
#include <algorithm>
#include <functional>
#include <limits>
#include <memory>

const char *const TTemplateEditor::MimeType = "application/x-vantero-template";

namespace {

const QColor DeskColor(0x9a, 0x9d, 0xa3);
const QColor GuideColor(0xc8, 0xcc, 0xd2);

// A mouse event at another place, for QTextEdit's own handling.
QMouseEvent movedEvent(const QMouseEvent &event, QPointF to)
{
    return QMouseEvent(event.type(), to, event.scenePosition(), event.globalPosition(),
                       event.button(), event.buttons(), event.modifiers(),
                       event.pointingDevice());
}

} // namespace

namespace {

// Where a block's lines start: its layout's origin in the document.
QPointF flowOrigin(const QAbstractTextDocumentLayout &layout, const QTextBlock &block)
{
    return layout.blockBoundingRect(block).topLeft() - block.layout()->boundingRect().topLeft();
}

// Whether a cell holds more than blank text (a field, a picture, a word).
bool visibleContent(const QTextTableCell &cell)
{
    QTextCursor all = cell.firstCursorPosition();
    all.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    QString text = all.selectedText();
    text.remove(QChar(0xFEFF));
    return !text.trimmed().isEmpty();
}

} // namespace

// QTextTable makes each row as high as what it holds; paper gives each label its own height
// and place whatever it holds. The layout keeps the widths (the grid's formats give them), and
// the sheet map moves each label's content from where the table put it to where the label
// prints it, together with everything below the grid.
struct TTemplateEditor::TSheetMap
{
    struct Label
    {
        QTextTableCell cell;
        QRectF label;     // on the sheet
        QRectF inner;     // inside the padding: what prints
        QRectF actual;    // where the table put the cell, content and padding
        QPointF delta;    // from the table's place to the sheet's
        QPointF origin;   // where the table put its first line
        double content = 0;
        QRectF cutBelow; // on the sheet: the lines that do not fit, which are left out
        QRectF cutRight; // what reaches past the label's right edge
        bool overflows() const { return !cutBelow.isEmpty() || !cutRight.isEmpty(); }
    };
    bool valid = false;
    double gridTop = 0;      // the same in the layout and on the sheet
    double actualBottom = 0; // where the layout ends the grid
    double sheetBottom = 0;  // where the sheet ends it
    double end = 0;          // the sheet's content ends here
    std::vector<Label> labels;

    QPointF belowDelta() const { return QPointF(0, sheetBottom - actualBottom); }

    QPointF toSheet(QPointF point) const
    {
        if (!valid || point.y() < gridTop)
            return point;
        if (point.y() >= actualBottom)
            return point + belowDelta();
        const Label *nearest = nullptr;
        double distance = std::numeric_limits<double>::max();
        for (const Label &l : labels) {
            if (l.actual.contains(point))
                return point + l.delta;
            const QPointF c = l.actual.center();
            const double d = qAbs(c.x() - point.x()) + qAbs(c.y() - point.y());
            if (d < distance) {
                distance = d;
                nearest = &l;
            }
        }
        return nearest ? point + nearest->delta : point;
    }

    QPointF fromSheet(QPointF point) const
    {
        if (!valid || point.y() < gridTop)
            return point;
        if (point.y() >= sheetBottom)
            return point - belowDelta();
        const Label *nearest = nullptr;
        double distance = std::numeric_limits<double>::max();
        for (const Label &l : labels) {
            if (l.label.contains(point)) {
                nearest = &l;
                break;
            }
            const QPointF c = l.label.center();
            const double d = qAbs(c.x() - point.x()) + qAbs(c.y() - point.y());
            if (d < distance) {
                distance = d;
                nearest = &l;
            }
        }
        return nearest ? point - nearest->delta : point;
    }
};

TTemplateEditor::TTemplateEditor(QWidget *parent) : QTextEdit(parent)
{
    new TFieldGuard(this);
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    setLineWrapMode(FixedPixelWidth);
    QTextDocument *doc = document();
    doc->documentLayout()->setPaintDevice(layoutPaintDevice());
    doc->setDocumentMargin(0);
    doc->setUndoRedoEnabled(false);
    doc->setUndoRedoEnabled(true);
    doc->setModified(false);
    redirectControl();
    connect(doc->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &TTemplateEditor::updateScrollBars);
    connect(doc->documentLayout(), &QAbstractTextDocumentLayout::update, viewport(),
            qOverload<>(&QWidget::update));
    connect(doc, &QTextDocument::contentsChange, this, &TTemplateEditor::scheduleSheetRefresh);
    connect(this, &QTextEdit::cursorPositionChanged, this, [this] {
        restartCaretBlink();
        viewport()->update();
    });
    connect(this, &QTextEdit::selectionChanged, viewport(), qOverload<>(&QWidget::update));
    setPage(TPageSettings{});
}

TTemplateEditor::~TTemplateEditor() = default;

// QTextEdit scrolls to the caret, repaints what changed and sizes its scroll bars in document
// coordinates; the page view answers those requests of its text control itself.
void TTemplateEditor::redirectControl()
{
    QObject *control = nullptr;
    for (QObject *child : children()) {
        if (child->inherits("QWidgetTextControl"))
            control = child;
    }
    if (!control)
        return;
    const QMetaObject *from = control->metaObject();
    const QMetaObject *base = &QTextEdit::staticMetaObject;
    const QMetaObject *self = metaObject();
    const struct
    {
        const char *signal;
        const char *baseSlot;
        const char *slot;
    } routes[] = {
        {"visibilityRequest(QRectF)", "_q_ensureVisible(QRectF)", "showDocumentRect(QRectF)"},
        {"updateRequest(QRectF)", "_q_repaintContents(QRectF)", "repaintDocumentRect(QRectF)"},
        {"documentSizeChanged(QSizeF)", "_q_adjustScrollbars()", "updateScrollBars()"},
    };
    for (const auto &route : routes) {
        const QMetaMethod signal = from->method(from->indexOfSignal(route.signal));
        const QMetaMethod baseSlot = base->method(base->indexOfSlot(route.baseSlot));
        const QMetaMethod slot = self->method(self->indexOfSlot(route.slot));
        if (!signal.isValid() || !baseSlot.isValid() || !slot.isValid())
            continue;
        if (disconnect(control, signal, this, baseSlot))
            connect(control, signal, this, slot);
    }
}

void TTemplateEditor::setContent(const TDocument &model)
{
    // The view takes the mode (pages or one sheet) of what comes in before it comes in, so that
    // it is laid out once as it comes in: a big document (a merge's thousands of labels) would
    // otherwise be laid out whole in the old mode and whole again in the new one.
    bool sheet = false;
    for (const TItem &item : model.body.items) {
        const TFieldTag tag(item.isTable() ? item.tag : QString());
        sheet = sheet || (tag.valid() && tag.kind() == tkLabelGrid &&
                          TLabelGridList::read(tag.data()).has_value());
    }
    document()->clear();
    m_view.setPaginated(!sheet);
    applyPageSize();
    modelToTextDocument(model, *document());
    layOutPage();
}

void TTemplateEditor::setPage(const TPageSettings &page)
{
    m_view.setPage(page);
    layOutPage();
}

void TTemplateEditor::layOutPage()
{
    m_view.setPaginated(!labelGridTable(*document()));
    applyPageSize();
    updateScrollBars();
}

void TTemplateEditor::applyPageSize()
{
    // A label sheet is one page: its grid may reach into the bottom margin, as on paper,
    // where the layout would push the last row onto a page of its own.
    const QSizeF size(m_view.textWidth(), m_view.paginated() ? m_view.textHeight() : -1);
    const int wrap = qCeil(size.width());
    if (lineWrapColumnOrWidth() != wrap)
        setLineWrapColumnOrWidth(wrap);
    if (document()->pageSize() != size)
        document()->setPageSize(size);
}

double TTemplateEditor::realSizeScale() const
{
    const QScreen *shown = screen();
    const double dpi = shown ? shown->physicalDotsPerInch() : 0;
    // Screens that report no size, or an absurd one, are taken at their nominal resolution.
    if (!(dpi > 48 && dpi < 400))
        return 1;
    return dpi / LayoutDpi;
}

void TTemplateEditor::setZoomPercent(int percent)
{
    percent = qBound(MinZoom, percent, MaxZoom);
    if (percent == m_zoom)
        return;
    // The document point in the middle of the window stays there.
    const QPointF middle = viewportToDocument(QPointF(viewport()->rect().center()));
    m_zoom = percent;
    updateScrollBars();
    const QPointF now = documentToViewport(middle) - QPointF(viewport()->rect().center());
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + qRound(now.x()));
    verticalScrollBar()->setValue(verticalScrollBar()->value() + qRound(now.y()));
    viewport()->update();
    emit zoomChanged(m_zoom);
}

int TTemplateEditor::fitWidthPercent() const
{
    const double room = viewport()->width() - 2 * TPageViewGeometry::Gap;
    return qBound(MinZoom, int(room / (m_view.paper().width() * realSizeScale()) * 100),
                  MaxZoom);
}

int TTemplateEditor::fitPagePercent() const
{
    const double room = viewport()->height() - 2 * TPageViewGeometry::Gap;
    return qBound(MinZoom,
                  qMin(fitWidthPercent(),
                       int(room / (m_view.paper().height() * realSizeScale()) * 100)),
                  MaxZoom);
}

void TTemplateEditor::updateScrollBars()
{
    // QTextEdit lays the document out again at its own whole-pixel width and without pages
    // when it sees fit (a new alignment, among others): the page's layout is put back.
    const QSizeF size(m_view.textWidth(), m_view.paginated() ? m_view.textHeight() : -1);
    if (document()->pageSize() != size && !m_layoutPending) {
        m_layoutPending = true;
        QTimer::singleShot(0, this, [this] {
            m_layoutPending = false;
            layOutPage();
        });
    }
    m_view.setScale(realSizeScale() * m_zoom / 100.0);
    const QTextFrame::iterator first = document()->rootFrame()->begin();
    const QTextFormat::PageBreakFlags firstBreak =
        first.atEnd()           ? QTextFormat::PageBreak_Auto
        : first.currentFrame() ? first.currentFrame()->frameFormat().pageBreakPolicy()
                               : first.currentBlock().blockFormat().pageBreakPolicy();
    m_view.setLeadingBreak(firstBreak & QTextFormat::PageBreak_AlwaysBefore);
    m_view.setViewportWidth(viewport()->width());
    m_sheetMap.reset();
    const double height = document()->documentLayout()->documentSize().height();
    m_view.setDocumentHeight(m_view.paginated() || !sheetMap().valid ? height : sheetMap().end);
    const QSizeF content = m_view.contentSize();
    QScrollBar *across = horizontalScrollBar();
    QScrollBar *down = verticalScrollBar();
    across->setRange(0, qMax(0, qCeil(content.width()) - viewport()->width()));
    across->setPageStep(viewport()->width());
    across->setSingleStep(20);
    down->setRange(0, qMax(0, qCeil(content.height()) - viewport()->height()));
    down->setPageStep(viewport()->height());
    down->setSingleStep(20);
    viewport()->update();
}

void TTemplateEditor::resizeEvent(QResizeEvent *event)
{
    // QTextEdit would lay the whole document out again at its own width: the page's width does
    // not change with the window's.
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

QPointF TTemplateEditor::scrollOffset() const
{
    return QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

QPointF TTemplateEditor::documentToViewport(QPointF point) const
{
    if (!m_view.paginated())
        point = sheetMap().toSheet(point);
    return m_view.toContent(point) - scrollOffset();
}

QPointF TTemplateEditor::viewportToDocument(QPointF point) const
{
    const QPointF there = m_view.toDocument(point + scrollOffset());
    return m_view.paginated() ? there : sheetMap().fromSheet(there);
}

QRectF TTemplateEditor::documentToViewport(const QRectF &rect) const
{
    QRectF moved = rect;
    if (!m_view.paginated())
        moved.moveCenter(sheetMap().toSheet(rect.center()));
    return m_view.documentTransform(m_view.pageAt(moved.center().y()))
        .mapRect(moved)
        .translated(-scrollOffset());
}

QPointF TTemplateEditor::controlPoint(QPointF viewportPoint) const
{
    return viewportToDocument(viewportPoint) - scrollOffset();
}

QRect TTemplateEditor::cursorRect(const QTextCursor &cursor) const
{
    // From the layout itself: QTextEdit's whole pixels could put a line that starts a page a
    // fraction above it, on the page before.
    const QTextBlock block = cursor.block();
    const QTextLayout *lines = block.layout();
    const int at = cursor.position() - block.position();
    const QTextLine line = lines ? lines->lineForTextPosition(at) : QTextLine();
    if (!line.isValid()) {
        const QRectF inDocument =
            QRectF(QTextEdit::cursorRect(cursor)).translated(scrollOffset());
        return documentToViewport(inDocument).toAlignedRect();
    }
    const QRectF box = document()->documentLayout()->blockBoundingRect(block);
    const double top = box.top() - lines->boundingRect().top() + line.y();
    return documentToViewport(QRectF(box.left() + line.cursorToX(at), top, 1, line.height()))
        .toAlignedRect();
}

QTextCursor TTemplateEditor::cursorForPosition(const QPoint &pos) const
{
    const int at = document()->documentLayout()->hitTest(viewportToDocument(QPointF(pos)),
                                                         Qt::FuzzyHit);
    QTextCursor cursor(document());
    cursor.setPosition(qMax(0, at));
    return cursor;
}

QString TTemplateEditor::anchorAt(const QPoint &pos) const
{
    return document()->documentLayout()->anchorAt(viewportToDocument(QPointF(pos)));
}

void TTemplateEditor::showDocumentRect(const QRectF &rect)
{
    const QRectF shown = documentToViewport(rect);
    const QRect visible = viewport()->rect();
    QScrollBar *across = horizontalScrollBar();
    QScrollBar *down = verticalScrollBar();
    if (shown.left() < visible.left())
        across->setValue(across->value() + qFloor(shown.left()) - TPageViewGeometry::Gap);
    else if (shown.right() > visible.right())
        across->setValue(across->value() + qCeil(shown.right() - visible.right()) +
                         TPageViewGeometry::Gap);
    if (shown.top() < visible.top())
        down->setValue(down->value() + qFloor(shown.top()));
    else if (shown.bottom() > visible.bottom())
        down->setValue(down->value() + qCeil(shown.bottom() - visible.bottom()));
}

void TTemplateEditor::repaintDocumentRect(const QRectF &rect)
{
    if (rect.isNull())
        viewport()->update();
    else
        viewport()->update(documentToViewport(rect).toAlignedRect().adjusted(-2, -2, 2, 2));
}

void TTemplateEditor::restartCaretBlink()
{
    m_caretOn = true;
    const int flash = QApplication::cursorFlashTime();
    if (flash > 0 && hasFocus())
        m_caretTimer.start(flash / 2, this);
    else
        m_caretTimer.stop();
}

void TTemplateEditor::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_caretTimer.timerId()) {
        m_caretOn = !m_caretOn;
        viewport()->update(cursorRect().adjusted(-2, -2, 2, 2));
        return;
    }
    if (event->timerId() == m_autoScroll.timerId()) {
        // Selecting with the mouse beyond the window's edge scrolls on toward the mouse.
        const QPoint at = viewport()->mapFromGlobal(QCursor::pos());
        const QRect visible = viewport()->rect();
        if (visible.contains(at) || !(QApplication::mouseButtons() & Qt::LeftButton)) {
            m_autoScroll.stop();
            return;
        }
        const int dy = at.y() < visible.top()      ? at.y() - visible.top()
                       : at.y() > visible.bottom() ? at.y() - visible.bottom()
                                                   : 0;
        const int dx = at.x() < visible.left()      ? at.x() - visible.left()
                       : at.x() > visible.right()  ? at.x() - visible.right()
                                                   : 0;
        verticalScrollBar()->setValue(verticalScrollBar()->value() + dy);
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + dx);
        QMouseEvent move(QEvent::MouseMove, at, viewport()->mapToGlobal(at), Qt::NoButton,
                         Qt::LeftButton, QApplication::keyboardModifiers());
        mouseMoveEvent(&move);
        return;
    }
    // QTextEdit's own timer scrolls by the document's coordinates: the page view scrolls itself
    // (above).
}

void TTemplateEditor::focusInEvent(QFocusEvent *event)
{
    QTextEdit::focusInEvent(event);
    restartCaretBlink();
    viewport()->update();
}

void TTemplateEditor::focusOutEvent(QFocusEvent *event)
{
    QTextEdit::focusOutEvent(event);
    m_caretTimer.stop();
    viewport()->update();
}

void TTemplateEditor::wheelEvent(QWheelEvent *event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        // Ctrl and the wheel zoom, a tenth of the real size a notch.
        const int notches = event->angleDelta().y() / 120;
        if (notches != 0)
            setZoomPercent(m_zoom + notches * 10);
        event->accept();
        return;
    }
    QTextEdit::wheelEvent(event);
}

void TTemplateEditor::mouseDoubleClickEvent(QMouseEvent *event)
{
    QMouseEvent moved = movedEvent(*event, controlPoint(event->position()));
    QTextEdit::mouseDoubleClickEvent(&moved);
    event->setAccepted(moved.isAccepted());
}

void TTemplateEditor::contextMenuEvent(QContextMenuEvent *event)
{
    QContextMenuEvent moved(event->reason(), controlPoint(QPointF(event->pos())).toPoint(),
                            event->globalPos(), event->modifiers());
    QTextEdit::contextMenuEvent(&moved);
    event->setAccepted(moved.isAccepted());
}

void TTemplateEditor::mouseMoveEvent(QMouseEvent *event)
{
    QMouseEvent moved = movedEvent(*event, controlPoint(event->position()));
    QTextEdit::mouseMoveEvent(&moved);
    if ((event->buttons() & Qt::LeftButton) &&
        !viewport()->rect().contains(event->position().toPoint())) {
        if (!m_autoScroll.isActive())
            m_autoScroll.start(50, this);
    } else {
        m_autoScroll.stop();
    }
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
    QDragEnterEvent moved(controlPoint(event->position()).toPoint(), event->possibleActions(),
                          event->mimeData(), event->buttons(), event->modifiers());
    QTextEdit::dragEnterEvent(&moved);
    event->setDropAction(moved.dropAction());
    event->setAccepted(moved.isAccepted());
}

void TTemplateEditor::dragMoveEvent(QDragMoveEvent *event)
{
    if (!droppedTemplates(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
        return;
    }
    QDragMoveEvent moved(controlPoint(event->position()).toPoint(), event->possibleActions(),
                         event->mimeData(), event->buttons(), event->modifiers());
    QTextEdit::dragMoveEvent(&moved);
    event->setDropAction(moved.dropAction());
    event->setAccepted(moved.isAccepted());
}

void TTemplateEditor::dropEvent(QDropEvent *event)
{
    const QStringList templates = droppedTemplates(event->mimeData());
    if (!templates.isEmpty()) {
        event->acceptProposedAction();
        emit templatesDropped(templates);
        return;
    }
    QDropEvent moved(controlPoint(event->position()), event->possibleActions(),
                     event->mimeData(), event->buttons(), event->modifiers());
    QTextEdit::dropEvent(&moved);
    event->setDropAction(moved.dropAction());
    event->setAccepted(moved.isAccepted());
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
    QMouseEvent moved = movedEvent(*event, controlPoint(event->position()));
    QTextEdit::mousePressEvent(&moved);
    event->setAccepted(moved.isAccepted());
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

namespace {

// The outermost table a block stands in; none for a block of the flowing text.
QTextTable *outermostTable(const QTextBlock &block)
{
    QTextTable *found = nullptr;
    for (QTextFrame *frame = QTextCursor(block).currentFrame(); frame;
         frame = frame->parentFrame()) {
        if (auto *table = qobject_cast<QTextTable *>(frame))
            found = table;
    }
    return found;
}

// Adds the numbers of the blocks whose boxes may meet the layout's band from top to bottom.
// Flowing blocks stand in document order from top to bottom, and so do a table's rows, but
// not the cells of one row: the walk starts at the row of the block hit at the band's top and
// ends at the first flowing block, or the first whole row, below the band. A row with a cell
// that spans further down does not end it: that cell's content may start low in a tall row.
void addBlocksInBand(const QTextDocument &document, double top, double bottom,
                     std::vector<int> &numbers)
{
    QAbstractTextDocumentLayout *layout = document.documentLayout();
    QTextBlock block = document.findBlock(qMax(0, layout->hitTest(QPointF(0, top), Qt::FuzzyHit)));
    if (QTextTable *table = outermostTable(block)) {
        const int row = table->cellAt(block.position()).row();
        int rowStart = block.position();
        for (int c = 0; c < table->columns(); ++c)
            rowStart = qMin(rowStart, table->cellAt(row, c).firstPosition());
        block = document.findBlock(rowStart);
    }
    QTextTable *table = nullptr;
    int row = -1;
    bool rowBelow = false;
    for (; block.isValid(); block = block.next()) {
        QTextTable *inTable = outermostTable(block);
        const QTextTableCell cell = inTable ? inTable->cellAt(block.position()) : QTextTableCell();
        const int cellRow = cell.isValid() ? cell.row() : -1;
        const bool spans = cell.isValid() && cell.rowSpan() > 1;
        if (inTable != table || cellRow != row) {
            if (table && rowBelow)
                break;
            table = inTable;
            row = cellRow;
            rowBelow = true;
        }
        const double blockTop = layout->blockBoundingRect(block).top();
        if (!table && blockTop > bottom)
            break;
        if (blockTop <= bottom || spans)
            rowBelow = false;
        numbers.push_back(block.blockNumber());
    }
}

} // namespace

// A paint costs what it shows: only the blocks that can meet the painted area are asked for
// their items, however long the document.
void TTemplateEditor::paintActionMarkers(QPainter &painter, const QRect &area) const
{
    const QTextDocument &doc = *document();
    std::vector<int> numbers;
    // A marker reaches a little above and beside its item.
    const QRect reach = area.adjusted(-3, -3, 3, 3);
    const QRectF content = QRectF(reach).translated(scrollOffset());
    if (m_view.paginated()) {
        // Each page shows its own share of the layout.
        const int first = m_view.pageAt(m_view.toDocument(content.topLeft()).y());
        const int last = m_view.pageAt(m_view.toDocument(content.bottomLeft()).y());
        for (int page = qMax(0, first - 1); page <= qMin(m_view.pageCount() - 1, last + 1);
             ++page) {
            const QRectF band = m_view.documentTransform(page).inverted().mapRect(content) &
                                m_view.documentClip(page);
            if (!band.isEmpty())
                addBlocksInBand(doc, band.top(), band.bottom(), numbers);
        }
    } else if (const TSheetMap &map = sheetMap(); !map.valid) {
        const QRectF shown = m_view.documentTransform(0).inverted().mapRect(content);
        addBlocksInBand(doc, shown.top(), shown.bottom(), numbers);
    } else {
        // The labels stand on the sheet apart from where the layout put them, and what follows
        // the grid is moved down to the sheet's end: what is above the grid is where it is,
        // the grid (one sheet of labels) is looked at whole, the rest where it is moved from.
        const QRectF shown = m_view.documentTransform(0).inverted().mapRect(content);
        if (shown.top() < map.gridTop)
            addBlocksInBand(doc, shown.top(), qMin(shown.bottom(), map.gridTop), numbers);
        const QTextTable *grid = labelGridTable(doc);
        for (QTextBlock block = doc.findBlock(grid->firstPosition());
             block.isValid() && block.position() <= grid->lastPosition(); block = block.next())
            numbers.push_back(block.blockNumber());
        const QRectF below = shown.translated(-map.belowDelta());
        if (below.bottom() >= map.actualBottom)
            addBlocksInBand(doc, qMax(below.top(), map.actualBottom), below.bottom(), numbers);
    }
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());

    for (const int number : numbers) {
        const TBlockItems items(doc.findBlockByNumber(number));
        for (int i = 0; i < items.itemCount(); ++i) {
            const TMarkerEdge edge = actionMarkerEdge(items.itemTag(i));
            if (edge == TMarkerEdge::None)
                continue;
            const int length = items.isTextItem(i) ? items.textLength(i) : 1;
            const QRect item = itemRect(items.itemStart(i), length);
            if (item.adjusted(-3, -3, 3, 3).intersects(area))
                paintActionMarker(painter, item, edge);
        }
    }
}

QString TTemplateEditor::itemHintAt(const QPoint &viewportPoint) const
{
    const QPointF point = viewportToDocument(QPointF(viewportPoint));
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
    m_autoScroll.stop();
    QMouseEvent moved = movedEvent(*event, controlPoint(event->position()));
    QTextEdit::mouseReleaseEvent(&moved);
    if (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ControlModifier)) {
        const QString target = anchorAt(event->position().toPoint());
        if (!target.isEmpty())
            emit linkJump(target);
    }
}

void TTemplateEditor::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    paintSheets(painter, event->rect());
    paintActionMarkers(painter, event->rect());
}

// Each sheet is painted on its own: its paper, header and footer, and the document's part
// that falls on it, under the sheet's transform. QTextDocument draws neither paragraph borders
// nor the outline of borderless tables: both are painted over the text, from the block and
// cell layout.
void TTemplateEditor::paintSheets(QPainter &painter, const QRect &exposed) const
{
    painter.fillRect(exposed, DeskColor);
    const QPointF scroll = scrollOffset();
    const double scale = m_view.scale();
    const QTextFrameFormat root = document()->rootFrame()->frameFormat();
    const QColor paperColor =
        root.background().style() == Qt::NoBrush ? QColor(Qt::white) : root.background().color();

    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette();
    const QPalette::ColorGroup group = hasFocus() ? QPalette::Active : QPalette::Inactive;
    if (m_caretOn && hasFocus() && !isReadOnly())
        context.cursorPosition = textCursor().position();
    for (const ExtraSelection &extra : extraSelections())
        context.selections.append({extra.cursor, extra.format});
    if (textCursor().hasSelection()) {
        QAbstractTextDocumentLayout::Selection selection;
        selection.cursor = textCursor();
        selection.format.setBackground(palette().brush(group, QPalette::Highlight));
        selection.format.setForeground(palette().brush(group, QPalette::HighlightedText));
        context.selections.append(selection);
    }

    for (int page = 0; page < m_view.pageCount(); ++page) {
        const QRectF sheet = m_view.sheetRect(page).translated(-scroll);
        const QRectF overrun(sheet.bottomLeft(),
                             QSizeF(sheet.width(), m_view.overrun() * scale));
        if (sheet.top() > exposed.bottom())
            break;
        if (!(sheet | overrun).intersects(exposed))
            continue;
        painter.fillRect(sheet.translated(2, 2), QColor(0x60, 0x63, 0x68));
        painter.fillRect(sheet, paperColor);
        if (!overrun.isEmpty()) {
            // What a label sheet holds below its paper's edge is not printed.
            painter.fillRect(overrun, QColor(0xff, 0xe8, 0xe8));
            painter.fillRect(overrun, QBrush(QColor(0xd0, 0x20, 0x20), Qt::BDiagPattern));
        }

        painter.save();
        painter.translate(sheet.topLeft());
        painter.scale(scale, scale);
        paintHeaderFooter(painter, m_view.page(), m_view.paper(), page + 1);
        if (m_view.paginated()) {
            // Corner marks where the text area begins and ends, on screen only.
            const QMarginsF m = m_view.margins(page);
            const QRectF text = QRectF(QPointF(), m_view.paper()).marginsRemoved(m);
            painter.setPen(QPen(GuideColor, 0));
            const double arm = 12;
            for (const QPointF corner :
                 {text.topLeft(), text.topRight(), text.bottomLeft(), text.bottomRight()}) {
                const double sx = corner.x() == text.left() ? -arm : arm;
                const double sy = corner.y() == text.top() ? -arm : arm;
                painter.drawLine(corner, corner + QPointF(sx, 0));
                painter.drawLine(corner, corner + QPointF(0, sy));
            }
        }
        painter.restore();

        painter.save();
        const QTransform toView =
            m_view.documentTransform(page) * QTransform::fromTranslate(-scroll.x(), -scroll.y());
        painter.setTransform(toView);
        QRectF clip = m_view.documentClip(page);
        clip &= toView.inverted().mapRect(QRectF(exposed));
        painter.setClipRect(clip);
        if (m_view.paginated() || !sheetMap().valid) {
            context.clip = clip;
            document()->documentLayout()->draw(&painter, context);
            paintParagraphBorders(painter, *document(), clip);
            if (m_showGridLines)
                paintGridLines(painter);
        } else {
            paintLabelSheet(painter, clip, context);
        }
        painter.restore();
    }
}

const TTemplateEditor::TSheetMap &TTemplateEditor::sheetMap() const
{
    if (!m_sheetMap)
        m_sheetMap = std::make_unique<TSheetMap>(makeSheetMap());
    return *m_sheetMap;
}

TTemplateEditor::TSheetMap TTemplateEditor::makeSheetMap() const
{
    TSheetMap map;
    const QTextDocument &doc = *document();
    QTextTable *table = labelGridTable(doc);
    if (!table)
        return map;
    const auto grid =
        TLabelGridList::read(TFieldTag(table->format().stringProperty(TextProperty::Tag)).data());
    const TLabelGridMetrics metrics(*grid, table->rows(), table->columns());
    const QAbstractTextDocumentLayout &layout = *doc.documentLayout();

    struct Cell
    {
        QTextTableCell cell;
        QPointF origin; // where the table put its first line
        double content = 0;
        double right = 0;
    };
    std::vector<Cell> cells;
    std::vector<double> rowTops(size_t(table->rows()), std::numeric_limits<double>::max());
    for (int r = 0; r < table->rows(); ++r) {
        for (int c = 0; c < table->columns(); ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            if (cell.row() != r || cell.column() != c)
                continue;
            Cell entry{cell, flowOrigin(layout, cell.firstCursorPosition().block())};
            double bottom = entry.origin.y();
            entry.right = entry.origin.x();
            for (auto it = cell.begin(); !it.atEnd(); ++it) {
                if (QTextFrame *frame = it.currentFrame()) {
                    const QRectF rect = layout.frameBoundingRect(frame);
                    bottom = qMax(bottom, rect.bottom());
                    entry.right = qMax(entry.right, rect.right());
                    continue;
                }
                const QTextBlock block = it.currentBlock();
                const QRectF rect = layout.blockBoundingRect(block);
                bottom = qMax(bottom, rect.bottom());
                const QTextLayout *lines = block.layout();
                for (int i = 0; i < lines->lineCount(); ++i) {
                    const QTextLine line = lines->lineAt(i);
                    entry.right = qMax(entry.right, rect.left() - lines->boundingRect().left() +
                                                        line.x() + line.naturalTextWidth());
                }
            }
            entry.content = bottom - entry.origin.y();
            // A row starts at its tallest cell's padding; the others' content is moved down by
            // their alignment.
            rowTops[size_t(r)] =
                qMin(rowTops[size_t(r)],
                     entry.origin.y() - cell.format().toTableCellFormat().topPadding() +
                         (r > 0 ? metrics.moreDown : 0));
            cells.push_back(entry);
        }
    }
    if (cells.empty())
        return map;
    map.valid = true;
    map.gridTop = rowTops.front();
    for (size_t r = 1; r < rowTops.size(); ++r) {
        if (rowTops[r] == std::numeric_limits<double>::max())
            rowTops[r] = rowTops[r - 1] + metrics.height + metrics.down;
    }
    // Each row of the layout is as high as its tallest cell with its padding.
    std::vector<double> rowBottoms(rowTops.size(), 0);
    for (const Cell &entry : cells) {
        const QTextTableCellFormat f = entry.cell.format().toTableCellFormat();
        const int last = entry.cell.row() + entry.cell.rowSpan() - 1;
        const int r = entry.cell.row();
        const double top = rowTops[size_t(r)] - (r > 0 ? metrics.moreDown : 0);
        rowBottoms[size_t(last)] = qMax(rowBottoms[size_t(last)],
                                        top + f.topPadding() + entry.content + f.bottomPadding());
    }
    map.actualBottom = rowBottoms.back();
    map.sheetBottom = map.gridTop + metrics.spanHeight(table->rows());
    map.end = qMax(map.sheetBottom, layout.documentSize().height() + map.belowDelta().y());

    for (const Cell &entry : cells) {
        TSheetMap::Label l;
        l.cell = entry.cell;
        const int r = entry.cell.row();
        const int c = entry.cell.column();
        l.label = QRectF(metrics.columnLeft(c), map.gridTop + r * (metrics.height + metrics.down),
                         metrics.spanWidth(entry.cell.columnSpan()),
                         metrics.spanHeight(entry.cell.rowSpan()));
        l.inner = l.label.adjusted(metrics.padding, metrics.padding, -metrics.padding,
                                   -metrics.padding);
        l.content = entry.content;
        l.origin = entry.origin;
        const double rowEnd = rowBottoms[size_t(r + entry.cell.rowSpan() - 1)];
        l.actual = QRectF(l.label.left(), rowTops[size_t(r)], l.label.width(),
                          qMax(1.0, rowEnd - rowTops[size_t(r)]));
        // As the page renderer does: the lines that fit whole, at the top, middle or bottom of
        // the label.
        double used = 0;
        double cutFrom = -1;
        for (auto it = entry.cell.begin(); !it.atEnd() && cutFrom < 0; ++it) {
            if (it.currentFrame()) {
                const QRectF rect = layout.frameBoundingRect(it.currentFrame());
                if (rect.bottom() - entry.origin.y() > l.inner.height() + 0.01)
                    cutFrom = rect.top() - entry.origin.y();
                else
                    used = qMax(used, rect.bottom() - entry.origin.y());
                continue;
            }
            const QTextBlock block = it.currentBlock();
            const QTextLayout *lines = block.layout();
            const double top = flowOrigin(layout, block).y() - entry.origin.y();
            for (int i = 0; i < lines->lineCount(); ++i) {
                const QTextLine line = lines->lineAt(i);
                const double bottom = top + line.y() + line.height();
                if (bottom > l.inner.height() + 0.01) {
                    cutFrom = top + line.y();
                    break;
                }
                used = qMax(used, bottom);
            }
        }
        const QTextCharFormat::VerticalAlignment align =
            entry.cell.format().toTableCellFormat().verticalAlignment();
        const double room = qMax(0.0, l.inner.height() - used);
        const double shift = align == QTextCharFormat::AlignMiddle   ? room / 2
                             : align == QTextCharFormat::AlignBottom ? room
                                                                     : 0;
        l.delta = QPointF(l.inner.left() - entry.origin.x(), l.inner.top() + shift - entry.origin.y());
        if (visibleContent(entry.cell)) {
            if (cutFrom >= 0)
                l.cutBelow = QRectF(l.label.left(), l.inner.top() + shift + cutFrom,
                                    l.label.width(), entry.content - cutFrom);
            const double right = entry.right + l.delta.x();
            if (right > l.inner.right() + 0.5)
                l.cutRight = QRectF(l.label.right(), l.inner.top(),
                                    qMax(1.0, right - l.label.right()), entry.content);
        }
        map.labels.push_back(l);
    }
    return map;
}

QList<QPoint> TTemplateEditor::overflowingLabels() const
{
    QList<QPoint> labels;
    for (const TSheetMap::Label &l : sheetMap().labels) {
        if (l.overflows())
            labels << QPoint(l.cell.column(), l.cell.row());
    }
    return labels;
}

QRectF TTemplateEditor::labelRect(int row, int column) const
{
    for (const TSheetMap::Label &l : sheetMap().labels) {
        if (l.cell.row() == row && l.cell.column() == column)
            return m_view.documentTransform(0).mapRect(l.label).translated(-scrollOffset());
    }
    return QRectF();
}

void TTemplateEditor::scheduleSheetRefresh()
{
    m_sheetMap.reset();
    if (m_sheetRefreshPending)
        return;
    m_sheetRefreshPending = true;
    QTimer::singleShot(0, this, &TTemplateEditor::refreshSheetMode);
}

// A label grid added or taken away turns the view from pages of flowing text into one sheet.
void TTemplateEditor::refreshSheetMode()
{
    m_sheetRefreshPending = false;
    if (m_view.paginated() == bool(labelGridTable(*document())))
        layOutPage();
    m_sheetMap.reset();
    viewport()->update();
}

// The document drawn label by label at the places the sheet map gives: what lies above the
// grid where it is, each label's content in its label, what follows the grid below it; on
// screen only, each label outlined and whatever will not print (lines below its edge,
// anything past its right side) hatched in red.
void TTemplateEditor::paintLabelSheet(QPainter &painter, const QRectF &clip,
                                      const QAbstractTextDocumentLayout::PaintContext &context) const
{
    const TSheetMap &map = sheetMap();
    QAbstractTextDocumentLayout *layout = document()->documentLayout();
    auto draw = [&](const QRectF &area, QPointF delta) {
        const QRectF shown = area.translated(delta) & clip;
        if (shown.isEmpty())
            return;
        painter.save();
        painter.setClipRect(shown);
        painter.translate(delta);
        QAbstractTextDocumentLayout::PaintContext part = context;
        part.clip = shown.translated(-delta);
        layout->draw(&painter, part);
        paintParagraphBorders(painter, *document(), part.clip);
        painter.restore();
    };
    const double wide = 1e6;
    draw(QRectF(-wide, -wide, 2 * wide, wide + map.gridTop), QPointF());
    for (const TSheetMap::Label &l : map.labels) {
        // Content that runs past its label is shown where it would go, over its neighbours.
        QRectF area = l.actual;
        area.setRight(qMax(area.right(), l.cutRight.right() - l.delta.x()));
        area.setBottom(qMax(area.bottom(), l.origin.y() + l.content));
        draw(area, l.delta);
    }
    draw(QRectF(-wide, map.actualBottom, 2 * wide, wide), map.belowDelta());

    painter.save();
    for (const TSheetMap::Label &l : map.labels) {
        painter.setPen(QPen(QColor(0x80, 0x90, 0xb0), 0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(l.label);
        painter.setPen(QPen(GuideColor, 0, Qt::DotLine));
        painter.drawRect(l.inner);
        for (const QRectF &cut : {l.cutBelow, l.cutRight}) {
            if (cut.isEmpty())
                continue;
            painter.fillRect(cut, QColor(0xd0, 0x20, 0x20, 0x38));
            painter.fillRect(cut, QBrush(QColor(0xd0, 0x20, 0x20), Qt::BDiagPattern));
            painter.setPen(QPen(QColor(0xd0, 0x20, 0x20), 0));
            painter.drawRect(cut);
        }
    }
    painter.restore();
}

void TTemplateEditor::paintGridLines(QPainter &painter) const
{
    QAbstractTextDocumentLayout *layout = document()->documentLayout();
    painter.save();
    painter.setPen(QPen(Qt::gray, 0, Qt::DotLine));
    // A label sheet's labels are outlined at their true size instead.
    const QTextTable *labelGrid = m_view.paginated() ? nullptr : labelGridTable(*document());
    const std::function<void(QTextFrame *)> tables = [&](QTextFrame *frame) {
        for (QTextFrame *child : frame->childFrames()) {
            if (auto *table = qobject_cast<QTextTable *>(child);
                table && table->format().border() <= 0 && table != labelGrid) {
                // Each cell's outline: its content's width and its padding across, its row's
                // height down (the tallest cell of the row decides it), so that an empty cell
                // shows as the cell it is.
                struct Box
                {
                    int row;
                    int lastRow;
                    QRectF rect;
                };
                std::vector<Box> boxes;
                std::vector<double> tops(size_t(table->rows()), 1e12);
                std::vector<double> bottoms(size_t(table->rows()), -1e12);
                for (int r = 0; r < table->rows(); ++r) {
                    for (int c = 0; c < table->columns(); ++c) {
                        const QTextTableCell cell = table->cellAt(r, c);
                        if (cell.row() != r || cell.column() != c)
                            continue;
                        QRectF box;
                        for (auto it = cell.begin(); !it.atEnd(); ++it) {
                            if (it.currentBlock().isValid())
                                box |= layout->blockBoundingRect(it.currentBlock());
                            else if (it.currentFrame())
                                box |= layout->frameBoundingRect(it.currentFrame());
                        }
                        const QTextTableCellFormat f = cell.format().toTableCellFormat();
                        const double pad = table->format().cellPadding();
                        auto side = [&](QTextFormat::Property p) {
                            return f.hasProperty(p) ? f.doubleProperty(p) : pad;
                        };
                        box.adjust(-side(QTextFormat::TableCellLeftPadding),
                                   -side(QTextFormat::TableCellTopPadding),
                                   side(QTextFormat::TableCellRightPadding),
                                   side(QTextFormat::TableCellBottomPadding));
                        const int last = r + cell.rowSpan() - 1;
                        tops[size_t(r)] = qMin(tops[size_t(r)], box.top());
                        bottoms[size_t(last)] = qMax(bottoms[size_t(last)], box.bottom());
                        boxes.push_back({r, last, box});
                    }
                }
                for (const Box &b : boxes) {
                    QRectF rect = b.rect;
                    rect.setTop(tops[size_t(b.row)]);
                    rect.setBottom(qMax(rect.bottom(), bottoms[size_t(b.lastRow)]));
                    painter.drawRect(rect);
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
