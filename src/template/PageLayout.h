#pragma once

#include "PageSettings.h"

#include <QMarginsF>
#include <QSizeF>

class QPainter;
class QPaintDevice;
class QTextDocument;
class QTextTable;
struct TLabelGridList;

// Lengths on paper. Everything is laid out in "layout pixels" of 1/96 inch, the unit of the
// template's picture sizes and of QTextDocument here; painting scales them to the device.
constexpr double LayoutDpi = 96.0;
inline double mmToLayout(double mm)
{
    return mm / 25.4 * LayoutDpi;
}

// The device every template is laid out for: exactly 96 dots per inch whatever screen there
// is (or none), so that the editor, the preview, the printer and the PDF break their lines
// alike on every machine.
QPaintDevice *layoutPaintDevice();

// The paper of a page setup in layout pixels, turned for landscape.
QSizeF paperSizeLayout(const TPageSettings &page);
// The margins of a page in layout pixels; left and right swap on even pages when the margins
// are mirrored.
QMarginsF pageMarginsLayout(const TPageSettings &page, int pageNumber);

// Paints the page setup's header and footer texts on a page (painter in layout pixels, the
// paper's corner at 0,0).
void paintHeaderFooter(QPainter &painter, const TPageSettings &page, QSizeF paper,
                       int pageNumber);

// The label grid as a label sheet prints it: every label at the width and distance the grid
// gives, its padding inside it, the grid's top left corner where the table starts. The cells'
// heights are the editor's to hold (their top and bottom padding), as only a laid-out cell
// knows what it holds.
void applyLabelGridLayout(QTextTable *table, const TLabelGridList &grid);

// A label grid's lengths in layout pixels.
struct TLabelGridMetrics
{
    explicit TLabelGridMetrics(const TLabelGridList &grid, int rows, int columns);
    double width;
    double height;
    double padding;
    double across; // the gaps between labels
    double down;
    double spacing;   // the table's one cell spacing: the smaller gap
    double moreAcross; // the larger gap's rest, opening every column but the first
    double moreDown;
    // A label spanning rowSpan by colSpan labels, from the grid's top left corner.
    double spanWidth(int colSpan) const { return colSpan * width + (colSpan - 1) * across; }
    double spanHeight(int rowSpan) const { return rowSpan * height + (rowSpan - 1) * down; }
    double columnLeft(int column) const { return column * (width + across); }
};
// The label grid of a document laid out for the screen, when its first table is one.
QTextTable *labelGridTable(const QTextDocument &document);
