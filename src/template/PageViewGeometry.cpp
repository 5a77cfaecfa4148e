#include "PageViewGeometry.h"

#include "PageLayout.h"

#include <cmath>

void TPageViewGeometry::setPage(const TPageSettings &page)
{
    m_page = page;
    m_paper = paperSizeLayout(page);
    m_oddMargins = pageMarginsLayout(page, 1);
    m_evenMargins = pageMarginsLayout(page, 2);
}

QMarginsF TPageViewGeometry::margins(int page) const
{
    return page % 2 == 0 ? m_oddMargins : m_evenMargins; // pages from 0: the first is odd
}

double TPageViewGeometry::textWidth() const
{
    const QMarginsF m = margins(0);
    return qMax(10.0, paper().width() - m.left() - m.right());
}

double TPageViewGeometry::textHeight() const
{
    const QMarginsF m = margins(0);
    // The text layout works in 1/64 pixel and cuts the page height down to it; its pages are
    // this long.
    return std::floor(qMax(10.0, paper().height() - m.top() - m.bottom()) * 64) / 64;
}

int TPageViewGeometry::pageCount() const
{
    if (!m_paginated)
        return 1;
    // The layout leaves no line across a page's end, so the last line's bottom is on the
    // last page; a hair's rounding must not add an empty one.
    return qMax(1, int(std::ceil((m_documentHeight - 0.01) / textHeight())) - skipped());
}

int TPageViewGeometry::pageAt(double documentY) const
{
    if (!m_paginated)
        return 0;
    return qBound(0, int(std::floor(documentY / textHeight())) - skipped(), pageCount() - 1);
}

double TPageViewGeometry::overrun() const
{
    if (m_paginated)
        return 0;
    return qMax(0.0, margins(0).top() + m_documentHeight - paper().height());
}

QRectF TPageViewGeometry::sheetRect(int page) const
{
    const QSizeF size = paper() * m_scale;
    const double left = qMax(Gap, (m_viewportWidth - size.width()) / 2);
    return QRectF(QPointF(left, Gap + page * (size.height() + Gap)), size);
}

QSizeF TPageViewGeometry::contentSize() const
{
    const QRectF last = sheetRect(pageCount() - 1);
    return QSizeF(paper().width() * m_scale + 2 * Gap,
                  last.bottom() + overrun() * m_scale + Gap);
}

QTransform TPageViewGeometry::documentTransform(int page) const
{
    const QRectF sheet = sheetRect(page);
    const QMarginsF m = margins(page);
    const double firstLine = m_paginated ? (page + skipped()) * textHeight() : 0;
    QTransform transform;
    transform.translate(sheet.left(), sheet.top());
    transform.scale(m_scale, m_scale);
    transform.translate(m.left(), m.top() - firstLine);
    return transform;
}

QPointF TPageViewGeometry::toContent(QPointF documentPoint) const
{
    return documentTransform(pageAt(documentPoint.y())).map(documentPoint);
}

QPointF TPageViewGeometry::toDocument(QPointF contentPoint) const
{
    const double stride = paper().height() * m_scale + Gap;
    const int page = m_paginated ? qBound(0, int(std::floor((contentPoint.y() - Gap / 2) / stride)),
                                          pageCount() - 1)
                                 : 0;
    QPointF point = documentTransform(page).inverted().map(contentPoint);
    // A point in a page's top or bottom margin means that page's first or last line, never
    // the neighbouring page's.
    if (m_paginated) {
        const int laidOut = page + skipped();
        point.setY(qBound(laidOut * textHeight(), point.y(), (laidOut + 1) * textHeight() - 0.01));
    }
    return point;
}

QRectF TPageViewGeometry::documentClip(int page) const
{
    const QMarginsF m = margins(page);
    const QSizeF size = paper();
    // A page shows its own share of the flowing text and nothing of its neighbours' (which
    // would reach into its margins).
    if (m_paginated)
        return QRectF(-m.left(), (page + skipped()) * textHeight(), size.width(), textHeight());
    return QRectF(-m.left(), -m.top(), size.width(), size.height() + overrun());
}
