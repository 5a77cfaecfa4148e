#include "AlignmentSheet.h"

#include "DocumentOps.h"
#include "FieldTag.h"
#include "FormatParams.h"
#include "PageRenderer.h"

#include <QCoreApplication>
#include <QFont>
#include <QPainter>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("TAlignmentSheet", text);
}

} // namespace

TAlignmentSheet::TAlignmentSheet(const TPageSettings &page, const TDocument &templ)
    : m_paper(paperSizeMM(page))
{
    const int grid = findLabelGrid(templ.body);
    if (grid >= 0) {
        if (const auto list =
                TLabelGridList::read(TFieldTag(templ.body.items[size_t(grid)].tag).data())) {
            // Where the renderer puts the labels of a sheet.
            const TLabelSheetGeometry geometry(*list, page.topMarginMM, page.leftMarginMM);
            for (int r = 0; r < list->rows; ++r) {
                for (int c = 0; c < list->columns; ++c)
                    m_labels << geometry.labelRect(r, c);
            }
            return;
        }
    }
    m_labels << QRectF(page.leftMarginMM, page.topMarginMM,
                       m_paper.width() - page.leftMarginMM - page.rightMarginMM,
                       m_paper.height() - page.topMarginMM - page.bottomMarginMM);
}

void TAlignmentSheet::paint(QPainter &painter, double dpi, const QString &note) const
{
    const double px = dpi / 25.4;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    // Hairlines of a tenth of a millimetre: a shift of two tenths shows.
    painter.setPen(QPen(Qt::black, 0.1 * px));
    for (const QRectF &label : m_labels)
        painter.drawRect(QRectF(label.topLeft() * px, label.size() * px));

    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(6);
    painter.setFont(font);
    const double w = m_paper.width();
    const double h = m_paper.height();
    // A number centred on its mark, beyond the mark's end on the side away from the arm.
    auto number = [&](double x, double y, int value, bool onVerticalArm, double side) {
        const QString text = QString::number(value);
        const QRectF box =
            onVerticalArm ? QRectF((x + side * 4.0 - 2.5) * px, (y - 1.5) * px, 5.0 * px, 3.0 * px)
                          : QRectF((x - 2.5) * px, (y + side * 3.5 - 1.5) * px, 5.0 * px, 3.0 * px);
        painter.drawText(box, Qt::AlignCenter, text);
    };
    for (const bool right : {false, true}) {
        for (const bool bottom : {false, true}) {
            // dx, dy: from the edge inwards.
            const double dx = right ? -1 : 1;
            const double dy = bottom ? -1 : 1;
            const double edgeX = right ? w : 0;
            const double edgeY = bottom ? h : 0;
            const double cx = edgeX + dx * CrossInsetMM;
            const double cy = edgeY + dy * CrossInsetMM;
            const double reach = CrossInsetMM + ArmMM;
            painter.drawLine(QPointF(edgeX, cy) * px, QPointF(edgeX + dx * reach, cy) * px);
            painter.drawLine(QPointF(cx, edgeY) * px, QPointF(cx, edgeY + dy * reach) * px);
            // Half millimetres, whole ones longer, every fifth longer still and numbered.
            for (int half = 0; half <= int(2 * reach); ++half) {
                const double mm = half / 2.0;
                const double tick = half % 10 == 0 ? 1.5 : half % 2 == 0 ? 0.9 : 0.5;
                const double x = edgeX + dx * mm;
                painter.drawLine(QPointF(x, cy - tick) * px, QPointF(x, cy + tick) * px);
                const double y = edgeY + dy * mm;
                painter.drawLine(QPointF(cx - tick, y) * px, QPointF(cx + tick, y) * px);
                if (half % 10 == 0 && half > 0 && mm != CrossInsetMM) {
                    number(x, cy, int(mm), false, dy);
                    number(cx, y, int(mm), true, dx);
                }
            }
        }
    }

    // What the sheet is, where its crosses stand, and how it was printed.
    font.setPointSizeF(9);
    painter.setFont(font);
    const QStringList lines{
        tr("Alignment sheet"),
        tr("Each mark's number is its distance in millimetres from the paper's edge."),
        tr("Offset: how far the marks lie right of and below their place, in tenths of a "
           "millimetre."),
        tr("Scale: the distance between the crosses as printed per 1000 of the distance they "
           "are meant to have: %1 mm across, %2 mm down.")
            .arg(w - 2 * CrossInsetMM, 0, 'f', 1)
            .arg(h - 2 * CrossInsetMM, 0, 'f', 1),
        note};
    const QRectF block((w * 0.15) * px, (h / 2 - 20) * px, (w * 0.7) * px, 40 * px);
    const QString text = lines.join(QLatin1Char('\n'));
    const int flags = Qt::AlignCenter | Qt::TextWordWrap;
    // On white, so that the label outlines behind it do not cross the words.
    const QRectF used = painter.boundingRect(block, flags, text);
    painter.fillRect(used.adjusted(-1 * px, -1 * px, 1 * px, 1 * px), Qt::white);
    painter.setPen(Qt::black);
    painter.drawText(block, flags, text);
    painter.restore();
}
