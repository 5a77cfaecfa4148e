/*
 * Turns a field tag's record action into what the editor shows: the edge of the item box where a
 * marker is painted, the hover text describing the field and its action, and the names offered for
 * choosing an action. actionMarkerEdge picks the edge that paintActionMarker draws. An invalid tag
 * gives no marker and adds no description to the hint.
 */
#include "FieldActions.h"

#include "FieldTag.h"

#include <QCoreApplication>
#include <QPainter>
#include <QStringList>

TMarkerEdge actionMarkerEdge(const QString &tag)
{
    const TFieldTag t(tag);
    if (!t.valid())
        return TMarkerEdge::None;
    switch (t.action()) {
    case raReadBefore:
        return TMarkerEdge::Left;
    case raAfterMark:
        return TMarkerEdge::Right;
    case raReadAfter:
        // A field of several items shows the marker on its last one, which carries the mark.
        return t.count() == 1 ? TMarkerEdge::Right : TMarkerEdge::None;
    case raNone:
        break;
    }
    return TMarkerEdge::None;
}

void paintActionMarker(QPainter &painter, const QRectF &item, TMarkerEdge edge)
{
    if (edge == TMarkerEdge::None)
        return;
    // Whole pixels, as the item's box is measured; the half height truncates.
    const int left = int(item.left());
    const int top = int(item.top());
    const int width = int(item.width());
    const int height = int(item.height());
    const int x = edge == TMarkerEdge::Left ? left : left + width;
    const int other = edge == TMarkerEdge::Left ? left + width : left;
    // save and restore leave the caller's pen, brush and render hints as they were.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(QColor(128, 0, 128), 1, Qt::SolidLine);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // A small circle sits on the top corner, a solid stroke runs from half the height (top + 7 in
    // the example) up to the top, and a dotted line runs along the top edge to the other side.
    painter.drawEllipse(QRect(QPoint(x - 2, top - 2), QPoint(x + 2, top + 2)));
    painter.drawLine(x, top + height / 2, x, top);
    pen.setStyle(Qt::DotLine);
    painter.setPen(pen);
    painter.drawLine(x, top, other, top);
    painter.restore();
}

QString itemHint(const QString &hint, const QString &tag)
{
    if (tag.isEmpty())
        return hint;
    QString result = hint;
    // The '\r' goes in before the tag is checked, so an invalid tag leaves the hint with a
    // trailing separator.
    if (!result.isEmpty())
        result += QLatin1Char('\r');
    const TFieldTag t(tag);
    if (!t.valid())
        return result;
    const auto tr = [](const char *text) {
        return QCoreApplication::translate("FieldActions", text);
    };
    // Data fields and barcodes name their column only when the tag's data reads as a valid
    // definition; otherwise the kind adds nothing.
    const TFieldDBTag definition(t.data());
    if (t.kind() == tkDataField && definition.valid())
        result += tr("Field") + QStringLiteral(": ") + definition.columnName();
    else if (t.kind() == tkBarcode && definition.valid())
        result += tr("BarCode") + QStringLiteral(": ") + definition.columnName();
    else if (t.kind() == tkActionMark)
        result += tr("Text");
    else if (t.kind() == tkCounter) {
        const TCounterDef counter = TCounterDef::read(t.data());
        result += tr("Counter") + QStringLiteral(": ") + counter.text(0) + QStringLiteral(", ") +
                  counter.text(1) + QStringLiteral(" ...");
    }
    // The action line starts with CR LF, and raAfterMark adds no line. Example: hint "Name", a
    // data field on column "City" that reads before gives "Name\rField: City\r\nAction: Read
    // Record Before".
    if (t.action() == raReadBefore)
        result +=
            QStringLiteral("\r\n") + tr("Action") + QStringLiteral(": ") + tr("Read Record Before");
    else if (t.action() == raReadAfter)
        result +=
            QStringLiteral("\r\n") + tr("Action") + QStringLiteral(": ") + tr("Read Record After");
    return result;
}

QStringList actionListEntries()
{
    return {QCoreApplication::translate("FieldActions", "No Action"),
            QCoreApplication::translate("FieldActions", "Read Record Before"),
            QCoreApplication::translate("FieldActions", "Read Record After")};
}
