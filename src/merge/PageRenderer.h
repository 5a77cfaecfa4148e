#pragma once

#include "Document.h"
#include "Exception.h"
#include "FormatParams.h"
#include "PageSettings.h"

#include <QPageLayout>
#include <QRectF>

#include <memory>

class QPainter;
class QTextDocument;

// Lengths on paper. Everything is laid out in "layout pixels" of 1/96 inch, the unit of the
// template's picture sizes and of QTextDocument here; painting scales them to the device.
constexpr double LayoutDpi = 96.0;
inline double mmToLayout(double mm)
{
    return mm / 25.4 * LayoutDpi;
}

// The paper a template prints on: size from the Windows paper code, turned for landscape.
QPageSize pageSizeFor(const TPageSettings &page);
QSizeF paperSizeMM(const TPageSettings &page);
QPageLayout pageLayoutFor(const TPageSettings &page);

// A label sheet: where each label lies on the paper, in millimetres, from the grid's tag and
// the page's top and left margins.
class TLabelSheetGeometry
{
public:
    TLabelSheetGeometry(const TLabelGridList &grid, double topMarginMM, double leftMarginMM);

    // The label at row and column spanning rowSpan by colSpan labels (gaps between included).
    QRectF labelRect(int row, int column, int rowSpan = 1, int colSpan = 1) const;
    double paddingMM() const { return m_padding; }

private:
    double m_top;
    double m_left;
    double m_width;
    double m_height;
    double m_hGap;
    double m_vGap;
    double m_padding;
};

// One copy of a template laid out on pages: a label sheet (a document starting with a label
// grid) is one page with every label at its place on the sheet; anything else flows over as
// many pages as it needs between the margins.
class TCopyLayout
{
public:
    TCopyLayout(const TDocument &copy, const TPageSettings &page);
    ~TCopyLayout();

    int pageCount() const;
    // Paints page index of this copy with painter in device pixels of the given resolution;
    // pageNumber counts pages of the whole job from 1 (mirrored margins swap on even ones).
    void paintPage(QPainter &painter, int index, int pageNumber, double dpi) const;

private:
    void paintSheet(QPainter &painter) const;
    void paintFlowPage(QPainter &painter, int index, int pageNumber) const;
    void paintHeaderFooter(QPainter &painter, int pageNumber) const;

    const TDocument &m_copy;
    TPageSettings m_page;
    QSizeF m_paper; // layout pixels
    std::unique_ptr<TLabelSheetGeometry> m_sheet;
    int m_grid = -1;
    std::unique_ptr<QTextDocument> m_flow;
};

class EOutputError : public Exception
{
public:
    using Exception::Exception;
};

// Writes the document as a PDF file; raises EOutputError when the file cannot be written.
void exportPdf(const TDocument &document, const TPageSettings &page, const QString &path,
               const QString &title = QString());
