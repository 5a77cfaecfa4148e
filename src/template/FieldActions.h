#pragma once

#include <QRectF>
#include <QString>

class QPainter;

// What the editor shows of a tagged item: the marker of its record action and its hint.

// Where the marker of an item's record action stands: none, the left edge (read before) or
// the right edge (read after, drawn where the field ends).
enum class TMarkerEdge
{
    None,
    Left,
    Right,
};
TMarkerEdge actionMarkerEdge(const QString &tag);

// A small purple circle on the edge's top corner, a stem down to half the item's height and a
// dotted line along its top, over an item whose box is item.
void paintActionMarker(QPainter &painter, const QRectF &item, TMarkerEdge edge);

// The hint of an item with the given tag, added to what the editor's hint already says
// (hint); a hint without a tag is returned as it is.
QString itemHint(const QString &hint, const QString &tag);

// The entries of the action list, in their order; their index is the action.
QStringList actionListEntries();
