#pragma once

#include "Document.h"
#include "Exception.h"
#include "FormatParams.h"
#include "MergeProblem.h"
#include "PageLayout.h"
#include "PageSettings.h"

#include <QPageLayout>
#include <QRectF>

#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QTextDocument;

// The template property that makes every label's text shrink until it fits its label: the
// smallest size in points it may shrink to ("ShrinkToFit=6"). Older readers keep it unread.
extern const char *const ShrinkToFitKey;
// The smallest size from a template's properties; 0 when its labels do not shrink.
double shrinkToFitPoints(const TPropertyList &properties);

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

class TPageMaker;
struct TFlowChunk;
class TSheetPage;
class TLabelReuse;

// One page of the merged result, laid out and ready to paint: a label sheet, or a page of the
// flowing copies. It holds what it shows (shared with the pages before and after it on which
// the same text lies) and is dropped once painted.
class TPrintedPage
{
public:
    TPrintedPage();
    ~TPrintedPage();
    TPrintedPage(TPrintedPage &&) noexcept;
    TPrintedPage &operator=(TPrintedPage &&) noexcept;
    // A copy shares what the page shows: a page laid out on one thread is handed to another.
    TPrintedPage(const TPrintedPage &);
    TPrintedPage &operator=(const TPrintedPage &);

    // The page's number in the whole merged result, from 1 (mirrored margins swap on even
    // ones).
    int number() const { return m_number; }
    // Paints the page with painter in device pixels of the given resolution.
    void paint(QPainter &painter, double dpi) const;

private:
    friend class TPageMaker;
    struct Slice
    {
        std::shared_ptr<TFlowChunk> chunk;
        double from; // the part of the chunk's text, in its coordinates
        double to;
        double y; // where it goes below the top margin
    };

    int m_number = 0;
    TPageSettings m_page;
    QSizeF m_paper; // layout pixels
    QColor m_background;
    std::vector<Slice> m_slices;
    std::shared_ptr<TSheetPage> m_sheet;
    bool m_visible = false; // something other than blank lines lies on it
};

// Turns merged copies, one after another, into pages: a copy that is a label sheet (its first
// table is the label grid) is a page of its own, with every label at its place and whatever
// the copy holds above and below the grid; every other copy flows on from where the one
// before it ended, broken into pages by the page layout alone, a few paragraphs laid out at a
// time. Content that does not fit its label or the page is reported, never cut silently.
class TPageMaker
{
public:
    // Takes each finished page in order; returns false to stop the making.
    using PageSink = std::function<bool(const TPrintedPage &page)>;
    // countOnly: pages are only counted, label sheets are not laid out (nor checked).
    TPageMaker(const TPageSettings &page, PageSink sink, TProblemSink problems,
               bool countOnly = false);
    ~TPageMaker();

    // labelRecords: the record that filled each label of a sheet (TMergeEngine::labelRecords),
    // record: the copy's first record; both for reports, empty or 0 when not known. Returns
    // false once the sink asked to stop.
    bool add(const TDocument &copy, const std::vector<std::vector<int>> &labelRecords = {},
             int record = 0);
    // Ends the last page; a last page holding nothing but blank lines (what a trailing page
    // break leaves) is not printed.
    bool finish();
    int pageCount() const { return m_pages; }

private:
    bool layOutPending();
    bool place(const std::shared_ptr<TFlowChunk> &chunk, double from, double to);
    bool endPage();
    bool deliver(TPrintedPage &page);
    TPrintedPage newPage();

    TPageSettings m_page;
    PageSink m_sink;
    TProblemSink m_problems;
    std::shared_ptr<TLabelReuse> m_reuse;
    bool m_countOnly;
    QSizeF m_paper;
    double m_textWidth;
    double m_textHeight;
    QColor m_background;
    // Paragraphs waiting to be laid out together.
    TDocument m_pending;
    int m_pendingParagraphs = 0;
    std::vector<std::pair<int, int>> m_pendingRecords; // paragraph index, record from there on
    int m_record = 0;                                  // the record of the copy being added
    TPrintedPage m_current;
    double m_used = 0;
    int m_pages = 0;
    int m_sheets = 0;
    bool m_stopped = false;
};

class EOutputError : public Exception
{
public:
    using Exception::Exception;
};
