#pragma once

#include "Document.h"
#include "PageSettings.h"

#include <QList>
#include <QRectF>
#include <QSizeF>

class QPainter;

// The page a printer is calibrated with: the outline of every label of the template's sheet
// where the renderer puts them, and at each corner of the paper a ruler cross whose marks are
// numbered with their distance from the paper's edge in millimetres. Printed and laid on (or
// held to the light against) a sheet of labels, it shows how far the printer shifts and
// stretches what it prints.
class TAlignmentSheet
{
public:
    // The labels of the template's label grid; a template without one is one label, the page
    // inside its margins.
    TAlignmentSheet(const TPageSettings &page, const TDocument &templ);

    // The crosses' centres lie this far from both edges at each corner.
    static constexpr double CrossInsetMM = 15.0;
    // Each arm reaches the edge on one side and as far again inwards on the other.
    static constexpr double ArmMM = 15.0;

    QSizeF paperMM() const { return m_paper; }
    // Each label's rectangle on the paper, millimetres from its top left corner.
    const QList<QRectF> &labelsMM() const { return m_labels; }

    // Paints the page in device pixels at dpi; note: a line of text saying how the sheet was
    // printed (which calibration it carries), printed in the middle of the page.
    void paint(QPainter &painter, double dpi, const QString &note) const;

private:
    QSizeF m_paper;
    QList<QRectF> m_labels;
};
