#pragma once

#include <QPoint>
#include <QSize>

class QPainter;

// The screen's resolution, shared by the merge dialog and the labels dialog, and the unit
// conversions they use. Set from the display when either dialog is created.
struct TScreenResolution
{
    static double pixelsPerInch;
    static double pixelsPerMM;
    static void set(double dotsPerInch);
    static void readFromScreen();
};

int inchesToPixels(double inches); // truncated
int mmToPixels(double mm);         // truncated
double mmToInches(double mm);      // to the nearest thousandth, halves to even
double inchesToMM(double inches);  // likewise
double roundThousandths(double value);

// A label grid in pixels, as the miniature draws it.
struct TGridSpec
{
    int left = 5;
    int top = 5;
    int rows = 0;
    int columns = 0;
    int labelWidth = 0;
    int labelHeight = 0;
    int hGap = 0;
    int vGap = 0;
};

// The grid scaled to the surface, and the label under a point.
struct TGridPlacement
{
    int scale = 0;
    int left = 0; // where the grid's first label starts on the surface
    int top = 0;
    int labelWidth = 0;
    int labelHeight = 0;
    int hGap = 0;
    int vGap = 0;
    QPoint label; // x the column, y the row, both from 1
};

// scale is the stored divisor: computed when 0 and kept by the caller from then on.
TGridPlacement GridGeometry(const TGridSpec &grid, QSize surface, int &scale, QPoint point);

// Draws the miniature: with the start-label mode on, the labels before the one under point are
// grey (used), that one highlighted and the rest white. Returns the label under point. The
// painter's pen and brush are left as they were.
QPoint DrawGridPreview(QPainter &painter, const TGridSpec &grid, bool startLabelMode, QSize surface,
                       int &scale, QPoint point);
