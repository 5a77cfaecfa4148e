#include "TRuler.h"

#include "TemplateEditor.h"
#include "TextDocumentConverter.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextList>
#include <QTextTable>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace {

constexpr double PixelsPerInch = 96; // the layout resolution of the editor
constexpr double MMPerInch = 25.4;
constexpr int MarkerHalf = 5;
// The ruler's default tab width, 1.27 cm.
constexpr double DefaultTabPixels = 1.27 / 2.54 * PixelsPerInch;

double mmToPixels(double mm)
{
    return mm / MMPerInch * PixelsPerInch;
}

} // namespace

TRuler::TRuler(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("RVRuler1"));
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize TRuler::sizeHint() const
{
    return QSize(400, 26);
}

void TRuler::setEditor(QTextEdit *editor)
{
    m_editor = editor;
    if (!editor)
        return;
    QTextOption option = editor->document()->defaultTextOption();
    option.setTabStopDistance(DefaultTabPixels);
    editor->document()->setDefaultTextOption(option);
    auto repaint = [this] { update(); };
    connect(editor, &QTextEdit::cursorPositionChanged, this, repaint);
    connect(editor->document(), &QTextDocument::contentsChanged, this, repaint);
    connect(editor->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
    if (auto *pageView = qobject_cast<TTemplateEditor *>(editor))
        connect(pageView, &TTemplateEditor::zoomChanged, this, repaint);
    update();
}

void TRuler::setUnitsInInches(bool inches)
{
    m_inches = inches;
    update();
}

void TRuler::setPage(double widthMM, double leftMM, double rightMM)
{
    m_pageMM = widthMM;
    m_leftMM = leftMM;
    m_rightMM = rightMM;
    update();
}

double TRuler::pixelsPerUnit() const
{
    return m_inches ? PixelsPerInch : PixelsPerInch / 2.54;
}

double TRuler::scale() const
{
    const auto *pageView = qobject_cast<const TTemplateEditor *>(m_editor);
    return pageView ? pageView->viewGeometry().scale() : 1.0;
}

double TRuler::origin() const
{
    double x = mmToPixels(m_leftMM);
    if (m_editor) {
        const QPoint viewport = m_editor->viewport()->mapTo(window(), QPoint(0, 0));
        const QPoint self = mapTo(window(), QPoint(0, 0));
        if (const auto *pageView = qobject_cast<const TTemplateEditor *>(m_editor)) {
            // Zero is where the text starts on the caret's sheet, as the page view shows it.
            const QRect caret = pageView->cursorRect();
            const QPointF left = pageView->documentToViewport(
                QPointF(0, pageView->viewportToDocument(QPointF(caret.center())).y()));
            x = double(viewport.x() - self.x()) + left.x();
        } else {
            // The text starts at the viewport's left plus the document margin; the page's left
            // margin is shown to the left of that.
            x = qMax(x, double(viewport.x() - self.x()) + m_editor->document()->documentMargin() -
                            m_editor->horizontalScrollBar()->value());
        }
    }
    // Whole pixels, so that a marker dragged to a pixel lands on a whole distance.
    return std::round(x);
}

double TRuler::textWidth() const
{
    return mmToPixels(m_pageMM - m_leftMM - m_rightMM);
}

int TRuler::xFor(double fromMargin) const
{
    return qRound(origin() + fromMargin * scale());
}

double TRuler::fromMarginAt(int x) const
{
    // Whole layout pixels, as at the real size, whatever the zoom.
    return std::round((x - origin()) / scale());
}

QTextTable *TRuler::table() const
{
    return m_editor ? m_editor->textCursor().currentTable() : nullptr;
}

QList<double> TRuler::columnEdges() const
{
    QList<double> edges;
    QTextTable *t = table();
    if (!t)
        return edges;
    QAbstractTextDocumentLayout *layout = m_editor->document()->documentLayout();
    const double rootX = m_editor->document()->documentMargin();
    for (int c = 1; c < t->columns(); ++c) {
        const QTextTableCell cell = t->cellAt(0, c);
        if (cell.column() != c)
            continue;
        edges << layout->blockBoundingRect(cell.firstCursorPosition().block()).left() - rootX;
    }
    return edges;
}

TRuler::Marker TRuler::markerAt(const QPoint &p, int *index) const
{
    if (!m_editor)
        return NoMarker;
    const QTextBlockFormat f = m_editor->textCursor().blockFormat();
    const int top = height() / 2;
    auto near = [&](double fromMargin) { return qAbs(p.x() - xFor(fromMargin)) <= MarkerHalf; };
    if (p.y() < top && near(f.leftMargin() + f.textIndent()))
        return FirstIndent;
    if (p.y() >= height() - MarkerHalf && near(f.leftMargin()))
        return LeftIndent;
    if (p.y() >= top && near(f.leftMargin()))
        return HangingIndent;
    if (p.y() >= top && near(textWidth() - f.rightMargin()))
        return RightIndent;
    const QList<QTextOption::Tab> tabs = f.tabPositions();
    for (int i = 0; i < tabs.size(); ++i) {
        if (p.y() >= top && near(f.leftMargin() + tabs.at(i).position)) {
            if (index)
                *index = i;
            return TabStop;
        }
    }
    const QList<double> edges = columnEdges();
    for (int i = 0; i < edges.size(); ++i) {
        if (near(edges.at(i))) {
            if (index)
                *index = i;
            return TableColumn;
        }
    }
    return NoMarker;
}

QString TRuler::hintFor(Marker marker, int index) const
{
    switch (marker) {
    case FirstIndent:
        return tr("First Indent");
    case LeftIndent:
        return tr("Left Indent");
    case HangingIndent:
        return tr("Hanging Indent");
    case RightIndent:
        return tr("Right Indent");
    case TableColumn:
        return tr("Move Table Column");
    case TabStop: {
        const QList<QTextOption::Tab> tabs = m_editor->textCursor().blockFormat().tabPositions();
        switch (tabs.value(index).type) {
        case QTextOption::CenterTab:
            return tr("Center aligned tab");
        case QTextOption::RightTab:
            return tr("Right aligned tab");
        case QTextOption::DelimiterTab:
            return tr("Decimal aligned tab");
        default:
            return tr("Left aligned tab");
        }
    }
    case NoMarker:
        break;
    }
    return QString();
}

bool TRuler::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        int index = 0;
        const QString hint = hintFor(markerAt(help->pos(), &index), index);
        if (hint.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), hint, this);
        return true;
    }
    return QWidget::event(event);
}

void TRuler::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().base());
    const double zero = origin();
    const double width = textWidth();
    const double k = scale();
    // The margins in the button-shadow colour.
    const QColor shadow = palette().color(QPalette::Dark);
    p.fillRect(QRectF(zero - mmToPixels(m_leftMM) * k, 2, mmToPixels(m_leftMM) * k, height() - 4),
               shadow);
    p.fillRect(QRectF(zero + width * k, 2, mmToPixels(m_rightMM) * k, height() - 4), shadow);
    // Ticks every eighth of an inch or quarter centimetre, numbers every unit.
    p.setPen(palette().color(QPalette::Text));
    QFont small = font();
    small.setPointSizeF(qMax(6.0, small.pointSizeF() * 0.75));
    p.setFont(small);
    const double unit = pixelsPerUnit();
    const int parts = m_inches ? 8 : 4;
    const int first = int(std::floor(-mmToPixels(m_leftMM) / unit * parts));
    const int last = int(std::ceil((width + mmToPixels(m_rightMM)) / unit * parts));
    for (int i = first; i <= last; ++i) {
        const double x = zero + i * unit / parts * k;
        // At small zooms only every other number is written, so that they stay apart.
        if (i % parts == 0 && k < 0.6 && (i / parts) % 2 != 0)
            continue;
        if (i % parts == 0) {
            if (i != 0)
                p.drawText(QRectF(x - 10, 0, 20, height()), Qt::AlignCenter,
                           QString::number(qAbs(i / parts)));
        } else {
            const int h = i % (parts / 2) == 0 ? 6 : 3;
            p.drawLine(QPointF(x, height() / 2.0 - h / 2.0), QPointF(x, height() / 2.0 + h / 2.0));
        }
    }
    if (!m_editor)
        return;
    // The markers of the current paragraph.
    const QTextBlockFormat f = m_editor->textCursor().blockFormat();
    p.setPen(palette().color(QPalette::Text));
    p.setBrush(palette().color(QPalette::Button));
    const double firstX = xFor(f.leftMargin() + f.textIndent());
    const double leftX = xFor(f.leftMargin());
    const double rightX = xFor(width - f.rightMargin());
    const double mid = height() / 2.0;
    p.drawPolygon(
        QPolygonF{{firstX - MarkerHalf, 1.0}, {firstX + MarkerHalf, 1.0}, {firstX, mid - 1}});
    p.drawPolygon(QPolygonF{{leftX, mid + 1},
                            {leftX + MarkerHalf, mid + MarkerHalf},
                            {leftX - MarkerHalf, mid + MarkerHalf}});
    p.drawRect(QRectF(leftX - MarkerHalf, height() - MarkerHalf - 1, 2 * MarkerHalf, MarkerHalf));
    p.drawPolygon(QPolygonF{{rightX, mid + 1},
                            {rightX + MarkerHalf, mid + MarkerHalf},
                            {rightX - MarkerHalf, mid + MarkerHalf}});
    for (const QTextOption::Tab &tab : f.tabPositions()) {
        const double x = xFor(f.leftMargin() + tab.position);
        p.drawLine(QPointF(x, mid), QPointF(x, height() - 2.0));
        if (tab.type == QTextOption::LeftTab || tab.type == QTextOption::DelimiterTab)
            p.drawLine(QPointF(x, height() - 2.0), QPointF(x + 4, height() - 2.0));
        if (tab.type == QTextOption::RightTab || tab.type == QTextOption::CenterTab)
            p.drawLine(QPointF(x - 4, height() - 2.0), QPointF(x, height() - 2.0));
        if (tab.type == QTextOption::DelimiterTab)
            p.drawPoint(QPointF(x + 2, height() - 5.0));
    }
    p.setBrush(shadow);
    for (double edge : columnEdges())
        p.drawRect(QRectF(xFor(edge) - 2, 2, 4, height() - 4));
}

void TRuler::mousePressEvent(QMouseEvent *event)
{
    if (!m_editor)
        return;
    int index = -1;
    const Marker marker = markerAt(event->position().toPoint(), &index);
    if (event->button() == Qt::RightButton) {
        if (marker == TabStop)
            tabMenu(index, event->globalPosition().toPoint());
        else if ((marker == LeftIndent || marker == HangingIndent) &&
                 m_editor->textCursor().currentList())
            levelMenu(event->globalPosition().toPoint());
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    m_dragging = marker;
    m_dragIndex = index;
    m_dragAt = event->position().toPoint();
    if (marker == NoMarker && event->position().y() >= height() / 2.0) {
        // A click on the scale adds a left tab stop there.
        const QTextBlockFormat f = m_editor->textCursor().blockFormat();
        const double position = fromMarginAt(m_dragAt.x()) - f.leftMargin();
        if (position > 0 && position < textWidth()) {
            QTextCursor cursor = m_editor->textCursor();
            cursor.beginEditBlock();
            const int from = cursor.selectionStart();
            const int to = cursor.selectionEnd();
            for (QTextBlock b = m_editor->document()->findBlock(from);
                 b.isValid() && b.position() <= to; b = b.next()) {
                QTextBlockFormat bf = b.blockFormat();
                QList<QTextOption::Tab> tabs = bf.tabPositions();
                tabs.append(QTextOption::Tab(position, QTextOption::LeftTab));
                std::sort(tabs.begin(), tabs.end(),
                          [](const auto &a, const auto &b) { return a.position < b.position; });
                bf.setTabPositions(tabs);
                QTextCursor(b).setBlockFormat(bf);
            }
            cursor.endEditBlock();
        }
    }
}

void TRuler::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging == NoMarker)
        return;
    m_dragAt = event->position().toPoint();
    update();
}

void TRuler::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_dragging == NoMarker || event->button() != Qt::LeftButton)
        return;
    applyDrag(event->position().toPoint());
    m_dragging = NoMarker;
    update();
}

void TRuler::applyDrag(const QPoint &at)
{
    const double x = fromMarginAt(at.x());
    QTextCursor cursor = m_editor->textCursor();
    if (m_dragging == TableColumn) {
        QTextTable *t = table();
        const QList<double> edges = columnEdges();
        if (!t || m_dragIndex < 0 || m_dragIndex >= edges.size())
            return;
        // Fixed widths for the two columns beside the boundary; the others keep theirs.
        QTextTableFormat tf = t->format();
        QList<QTextLength> widths = tf.columnWidthConstraints();
        while (widths.size() < t->columns())
            widths.append(QTextLength());
        const double left = m_dragIndex > 0 ? edges.at(m_dragIndex - 1) : 0;
        const double right =
            m_dragIndex + 1 < edges.size() ? edges.at(m_dragIndex + 1) : textWidth();
        const double edge = qBound(left + 8, x, right - 8);
        widths[m_dragIndex] = QTextLength(QTextLength::FixedLength, edge - left);
        widths[m_dragIndex + 1] = QTextLength(QTextLength::FixedLength, right - edge);
        tf.setColumnWidthConstraints(widths);
        cursor.beginEditBlock();
        t->setFormat(tf);
        cursor.endEditBlock();
        return;
    }
    const int from = cursor.selectionStart();
    const int to = cursor.selectionEnd();
    const bool offRuler = at.y() < -height() || at.y() > 2 * height();
    cursor.beginEditBlock();
    for (QTextBlock b = m_editor->document()->findBlock(from); b.isValid() && b.position() <= to;
         b = b.next()) {
        QTextBlockFormat f = b.blockFormat();
        const double firstLine = f.leftMargin() + f.textIndent();
        switch (m_dragging) {
        case FirstIndent:
            f.setTextIndent(qMax(0.0, x) - f.leftMargin());
            break;
        case LeftIndent:
            f.setLeftMargin(qBound(0.0, x, textWidth()));
            break;
        case HangingIndent: {
            // The first line stays where it is.
            const double left = qBound(0.0, x, textWidth());
            f.setLeftMargin(left);
            f.setTextIndent(firstLine - left);
            break;
        }
        case RightIndent:
            f.setRightMargin(qBound(0.0, textWidth() - x, textWidth()));
            break;
        case TabStop: {
            QList<QTextOption::Tab> tabs = f.tabPositions();
            if (m_dragIndex >= 0 && m_dragIndex < tabs.size()) {
                if (offRuler)
                    tabs.removeAt(m_dragIndex);
                else
                    tabs[m_dragIndex].position = qMax(1.0, x - f.leftMargin());
                std::sort(tabs.begin(), tabs.end(),
                          [](const auto &a, const auto &b) { return a.position < b.position; });
                f.setTabPositions(tabs);
            }
            break;
        }
        default:
            break;
        }
        QTextCursor(b).setBlockFormat(f);
    }
    cursor.endEditBlock();
}

void TRuler::tabMenu(int index, const QPoint &global)
{
    QMenu menu(this);
    const std::pair<QString, QTextOption::TabType> kinds[] = {
        {tr("Left align"), QTextOption::LeftTab},
        {tr("Center align"), QTextOption::CenterTab},
        {tr("Right align"), QTextOption::RightTab},
        {tr("Decimal align"), QTextOption::DelimiterTab}};
    for (const auto &[text, type] : kinds) {
        QAction *a = menu.addAction(text);
        a->setData(int(type));
    }
    QAction *chosen = menu.exec(global);
    if (!chosen)
        return;
    QTextCursor cursor = m_editor->textCursor();
    cursor.beginEditBlock();
    QTextBlockFormat f = cursor.blockFormat();
    QList<QTextOption::Tab> tabs = f.tabPositions();
    if (index >= 0 && index < tabs.size()) {
        tabs[index].type = QTextOption::TabType(chosen->data().toInt());
        tabs[index].delimiter =
            tabs[index].type == QTextOption::DelimiterTab ? QChar(QLatin1Char('.')) : QChar();
        f.setTabPositions(tabs);
        cursor.setBlockFormat(f);
    }
    cursor.endEditBlock();
}

void TRuler::levelMenu(const QPoint &global)
{
    QMenu menu(this);
    QAction *decrease = menu.addAction(tr("Decrease level"));
    QAction *increase = menu.addAction(tr("Increase level"));
    QAction *chosen = menu.exec(global);
    if (chosen)
        changeListLevel(chosen == increase ? 1 : chosen == decrease ? -1 : 0);
}

void TRuler::changeListLevel(int delta)
{
    QTextCursor cursor = m_editor->textCursor();
    QTextList *current = cursor.currentList();
    if (!current || delta == 0)
        return;
    QTextListFormat format = current->format();
    const int level = qBound(1, format.indent() + delta, 9);
    if (level == format.indent())
        return;
    format.setIndent(level);
    const int from = cursor.selectionStart();
    const int to = cursor.selectionEnd();
    cursor.beginEditBlock();
    QTextList *moved = nullptr;
    for (QTextBlock b = m_editor->document()->findBlock(from); b.isValid() && b.position() <= to;
         b = b.next()) {
        QTextList *list = b.textList();
        if (!list)
            continue;
        list->remove(b);
        // The level of a template's list marker was kept apart; from now on the list says it.
        QTextBlockFormat f = b.blockFormat();
        f.setIndent(0);
        for (int property : {int(TextProperty::MarkerList), int(TextProperty::MarkerLevel),
                             int(TextProperty::MarkerStart), int(TextProperty::MarkerUseStart)})
            f.clearProperty(property);
        QTextCursor at(b);
        at.setBlockFormat(f);
        if (moved)
            moved->add(b);
        else
            moved = at.createList(format);
    }
    cursor.endEditBlock();
    update();
}
