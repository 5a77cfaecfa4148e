/*
 * Converts between inches, millimetres and screen pixels through one shared resolution, and draws
 * a label grid as a miniature. GridGeometry shrinks the grid by an integer divisor, with minimum
 * sizes, centres it on the surface and finds the 1-based column and row under a point.
 * DrawGridPreview paints each label from that placement. The divisor is passed by reference, so
 * later calls keep the first one computed.
 */
#include "GridPreview.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QScreen>

#include <cmath>

double TScreenResolution::pixelsPerInch = 96;
double TScreenResolution::pixelsPerMM = 96 / 25.4;

void TScreenResolution::set(double dotsPerInch)
{
    pixelsPerInch = dotsPerInch;
    pixelsPerMM = dotsPerInch / 25.4;
}

void TScreenResolution::readFromScreen()
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        set(screen->logicalDotsPerInchX());
}

int inchesToPixels(double inches)
{
    // The int cast truncates: 0.51 inch at 96 pixels per inch is 48.96, which gives 48.
    return int(inches * TScreenResolution::pixelsPerInch);
}

int mmToPixels(double mm)
{
    return int(mm * TScreenResolution::pixelsPerMM);
}

double roundThousandths(double value)
{
    // nearbyint rounds halves to even in the default rounding mode.
    return std::nearbyint(value * 1000) / 1000;
}

double mmToInches(double mm)
{
    // For example, 10 mm is 0.3937007 inches, returned as 0.394.
    return roundThousandths(mm / 25.4);
}

double inchesToMM(double inches)
{
    return roundThousandths(inches * 25.4);
}

TGridPlacement GridGeometry(const TGridSpec &g, QSize surface, int &scale, QPoint point)
{
    const int sw = qMax(1, surface.width());
    const int sh = qMax(1, surface.height());
    if (scale == 0) {
        // The grid's full extent, with margins on both sides, is divided by the surface on each
        // axis. Example: 3 labels 200 wide, left 5 and hGap 10 give 630; on a 300-wide surface
        // that is 2, so scale is 4 if this axis is the larger.
        scale = qMax((g.labelWidth * g.columns + 2 * g.left + g.hGap * (g.columns - 1)) / sw,
                     (g.labelHeight * g.rows + 2 * g.top + g.vGap * (g.rows - 1)) / sh);
        scale = scale == 0 ? 2 : scale + 2;
    }
    TGridPlacement p;
    p.scale = scale;
    const int left = qMax(g.left / scale, 2);
    const int top = qMax(g.top / scale, 2);
    p.labelHeight = qMax(g.labelHeight / scale, 4);
    p.labelWidth = qMax(g.labelWidth / scale, 4);
    // A gap that scales below a pixel still shows as one; no gap stays none.
    p.vGap = g.vGap > 0 ? qMax(g.vGap / scale, 1) : qMax(g.vGap / scale, 0);
    p.hGap = g.hGap > 0 ? qMax(g.hGap / scale, 1) : qMax(g.hGap / scale, 0);
    p.top = (sh - (g.rows * p.labelHeight + 2 * top + (g.rows - 1) * p.vGap)) / 2;
    p.left = (sw - (g.columns * p.labelWidth + 2 * left + (g.columns - 1) * p.hGap)) / 2;
    // Integer division puts a point in the gap after a label with that label; points off the grid
    // are clamped further down.
    const int column = (point.x() - p.left) / (p.labelWidth + p.hGap) + 1;
    const int row = (point.y() - p.top) / (p.labelHeight + p.vGap) + 1;
    // qMax(1, ...) keeps the upper bound at least 1 when the grid has no columns or rows.
    p.label = QPoint(qBound(1, column, qMax(1, g.columns)), qBound(1, row, qMax(1, g.rows)));
    return p;
}

QPoint DrawGridPreview(QPainter &painter, const TGridSpec &grid, bool startLabelMode, QSize surface,
                       int &scale, QPoint point)
{
    const TGridPlacement p = GridGeometry(grid, surface, scale, point);
    // With no rows nothing is drawn, but the clamped label is still returned.
    if (grid.rows <= 0)
        return p.label;
    const QPen pen = painter.pen();
    const QBrush brush = painter.brush();
    painter.setPen(QPen(Qt::black, 1));
    const QColor used = Qt::gray;
    const QColor start = QGuiApplication::palette().color(QPalette::ToolTipBase);
    // Counted row by row from 1: column 2, row 3 of a 4-column grid is label 10.
    const int startIndex = (p.label.y() - 1) * grid.columns + p.label.x();
    for (int r = 1; r <= grid.rows; ++r) {
        for (int c = 1; c <= grid.columns; ++c) {
            const int index = (r - 1) * grid.columns + c;
            QColor fill = startLabelMode ? used : QColor(Qt::white);
            if (startLabelMode && index == startIndex)
                fill = start;
            else if (startLabelMode && index > startIndex)
                fill = Qt::white;
            painter.setBrush(fill);
            // One less than the size, so that the 1-pixel outline covers exactly labelWidth by
            // labelHeight pixels.
            painter.drawRect(p.left + (c - 1) * (p.labelWidth + p.hGap),
                             p.top + (r - 1) * (p.labelHeight + p.vGap), p.labelWidth - 1,
                             p.labelHeight - 1);
        }
    }
    painter.setPen(pen);
    painter.setBrush(brush);
    return p.label;
}
