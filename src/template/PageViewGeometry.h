#pragma once

#include "PageSettings.h"

#include <QMarginsF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QTransform>

// Where the editor shows a template laid out on paper. The document is laid out at the page's
// text width; flowing text is broken into pages of the text height (its origin is the top
// left corner of the first page's text), a label sheet is one page that may run past the
// paper. The sheets stand one under the other on a desk, the gap between them in screen
// pixels; "content" coordinates are the desk's, in screen pixels, before scrolling.
class TPageViewGeometry
{
public:
    static constexpr double Gap = 16;

    TPageViewGeometry() { setPage(TPageSettings{}); }
    void setPage(const TPageSettings &page);
    const TPageSettings &page() const { return m_page; }
    // Flowing text is broken into pages; a label sheet is one page however long.
    void setPaginated(bool paginated) { m_paginated = paginated; }
    bool paginated() const { return m_paginated; }
    // Screen pixels per layout pixel.
    void setScale(double scale) { m_scale = scale; }
    double scale() const { return m_scale; }
    void setViewportWidth(double width) { m_viewportWidth = width; }
    // A page break before the very first paragraph leaves the layout's first page empty; paper
    // has no such page, and neither has the view.
    void setLeadingBreak(bool leading) { m_leadingBreak = leading; }
    void setDocumentHeight(double height) { m_documentHeight = height; }

    QSizeF paper() const { return m_paper; }  // layout pixels
    QMarginsF margins(int page) const; // layout pixels; pages from 0
    double textWidth() const;            // layout pixels
    double textHeight() const;           // layout pixels; a page's share of the document
    int pageCount() const;
    int pageAt(double documentY) const;
    // How far a label sheet's content runs past the paper's bottom, layout pixels.
    double overrun() const;

    QRectF sheetRect(int page) const; // content coordinates, the paper alone
    QSizeF contentSize() const;
    // From a page's document coordinates to content coordinates, and back.
    QTransform documentTransform(int page) const;
    QPointF toContent(QPointF documentPoint) const;
    QPointF toDocument(QPointF contentPoint) const;
    // The part of the document a page shows, in document coordinates: its share of flowing
    // text, or a label sheet's paper and whatever runs on below it.
    QRectF documentClip(int page) const;

private:
    TPageSettings m_page;
    // Every mapped point needs these: worked out once per page setup.
    QSizeF m_paper;
    QMarginsF m_oddMargins;
    QMarginsF m_evenMargins;
    bool m_paginated = true;
    bool m_leadingBreak = false;
    int skipped() const { return m_paginated && m_leadingBreak ? 1 : 0; }
    double m_scale = 1;
    double m_viewportWidth = 0;
    double m_documentHeight = 0;
};
