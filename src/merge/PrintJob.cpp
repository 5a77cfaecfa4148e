#include "PrintJob.h"

#include "AlignmentSheet.h"
#include "DataAccess.h"
#include "FieldTag.h"
#include "FormatParams.h"
#include "LayoutThread.h"
#include "MergeEngine.h"
#include "PageRenderer.h"
#include "SafeFile.h"

#include <QCoreApplication>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("TPrintJob", text);
}

bool isLabelGrid(const TItem &item)
{
    if (!item.isTable())
        return false;
    const TFieldTag tag(item.tag);
    return tag.valid() && tag.kind() == tkLabelGrid && TLabelGridList::read(tag.data());
}

// Where a sheet starts its own page: the merge puts a page break before every sheet after the
// first.
bool isSheet(const TDocument &copy)
{
    for (const TItem &item : copy.body.items) {
        if (item.isTable())
            return isLabelGrid(item);
    }
    return false;
}

// Flowing text goes to the pages a few hundred items at a time, so that a long document is
// not copied whole; where it is cut does not change its pages.
constexpr size_t FlowItemsAtATime = 256;

} // namespace

TEngineCopies::TEngineCopies(TMergeEngine &engine, TDataQuery &query, int repeat, int startRow,
                             int startColumn)
    : m_engine(engine), m_query(query), m_repeat(repeat), m_startRow(startRow),
      m_startColumn(startColumn), m_ask(engine.askOnError())
{}

void TEngineCopies::cancel()
{
    m_cancelRequested = true;
    m_engine.cancel();
}

void TEngineCopies::run(const Sink &sink, const TProblemSink &problems)
{
    m_cancelRequested = false;
    // The first run finds the query as the caller opened it; every later one starts it over.
    if (m_runs++ > 0 || !m_query.active()) {
        m_query.close();
        m_query.open();
    }
    m_engine.setProblemSink(problems);
    // A field that fails asks the user once, in the first pass; later passes meet the same.
    m_engine.setAskOnError(m_ask && m_runs == 1);
    int made = 0;
    int record = 1;
    bool stopped = false;
    m_engine.merge(
        m_repeat, m_startRow, m_startColumn,
        [&](TDocument &&copy) {
            if (stopped)
                return;
            ++made;
            if (!sink(std::move(copy), m_engine.labelRecords(), record) ||
                (m_limit > 0 && made >= m_limit)) {
                stopped = true;
                m_engine.cancel();
            }
            record = m_engine.recordsRead();
        },
        [this] {
            if (m_between)
                m_between();
        });
    m_engine.setProblemSink({});
    m_engine.setAskOnError(m_ask);
    m_made = made;
    // Cancel, or No in a field's error prompt.
    if (m_cancelRequested || (m_engine.flags().cancel && !stopped)) {
        m_cancelled = true;
        m_limit = made;
    }
}

void TDocumentCopies::run(const Sink &sink, const TProblemSink &)
{
    const auto &items = m_document.body.items;
    auto part = [&](size_t begin, size_t end) {
        TDocument copy;
        copy.styles = m_document.styles;
        copy.background = m_document.background;
        copy.properties = m_document.properties; // what the labels do (ShrinkToFit)
        copy.body.items.assign(items.begin() + qsizetype(begin), items.begin() + qsizetype(end));
        return sink(std::move(copy), {}, 0);
    };
    size_t begin = 0;
    bool hasGrid = false;
    for (size_t i = 0; i <= items.size(); ++i) {
        const bool end = i == items.size();
        const bool boundary =
            end || (i > begin && (items[i].pageBreakBefore || (hasGrid && isLabelGrid(items[i]))));
        if (boundary && i > begin) {
            if (hasGrid) {
                if (!part(begin, i))
                    return;
            } else {
                // Flowing text in pieces that end where a paragraph starts.
                size_t from = begin;
                for (size_t j = begin + 1; j < i; ++j) {
                    if (j - from >= FlowItemsAtATime && items[j].startsParagraph()) {
                        if (!part(from, j))
                            return;
                        from = j;
                    }
                }
                if (!part(from, i))
                    return;
            }
            begin = i;
            hasGrid = false;
        }
        if (!end && isLabelGrid(items[i]))
            hasGrid = true;
    }
}

void appendCopy(TDocument &merged, TDocument &&copy)
{
    if (!copy.body.items.empty() && !merged.body.items.empty() && isSheet(copy))
        copy.body.items.front().pageBreakBefore = true;
    merged.styles = std::move(copy.styles);
    merged.body.items.insert(merged.body.items.end(),
                             std::make_move_iterator(copy.body.items.begin()),
                             std::make_move_iterator(copy.body.items.end()));
}

TPrintJob::TPrintJob(TCopySource &source, const TPageSettings &page, const TPrintOptions &options)
    : m_source(source), m_page(page), m_options(options)
{}

int TPrintJob::makePages(bool countOnly, bool reportProblems,
                         const std::function<bool(const TPrintedPage &)> &sink,
                         TLayoutThread *layout)
{
    if (!countOnly && layout)
        return makePagesOnThreads(*layout, reportProblems, sink);
    const TProblemSink problems = [&](const TMergeProblem &problem) {
        if (!reportProblems)
            return;
        m_problems.append(problem);
        if (m_stopAtProblem)
            m_stoppedAtProblem = true;
    };
    TPageMaker maker(
        m_page, [&](const TPrintedPage &page) { return !m_stoppedAtProblem && sink(page); },
        problems, countOnly);
    m_source.run(
        [&](TDocument &&copy, const std::vector<std::vector<int>> &labels, int record) {
            return !m_stoppedAtProblem && maker.add(copy, labels, record) && !m_stoppedAtProblem;
        },
        problems);
    if (!m_stoppedAtProblem)
        maker.finish();
    return maker.pageCount();
}

int TPrintJob::makePagesOnThreads(TLayoutThread &layout, bool reportProblems,
                                  const std::function<bool(const TPrintedPage &)> &sink)
{
    // What the one-thread route does at once happens here when the layout's events come back:
    // a problem that stops the job lets the rest of its own copy's layout report, the next
    // page ends it, and nothing of the copies after it counts.
    int stopCopy = 0;
    bool halted = false;
    int pages = 0;
    layout.begin([&](const TLayoutThread::Event &event) {
        if (halted || (stopCopy > 0 && event.copy > stopCopy))
            return;
        if (event.problem) {
            if (!reportProblems)
                return;
            m_problems.append(*event.problem);
            if (m_stopAtProblem && !m_stoppedAtProblem) {
                m_stoppedAtProblem = true;
                stopCopy = event.copy;
            }
            return;
        }
        pages = event.page->number();
        if (m_stoppedAtProblem || !sink(*event.page)) {
            halted = true;
            stopCopy = event.copy;
        }
    });
    // The merge's own problems travel with their copy, so that they come out where the one
    // thread reports them: before what the copy's layout meets.
    QList<TMergeProblem> merged;
    bool mergeStopped = false;
    const TProblemSink problems = [&](const TMergeProblem &problem) {
        if (!reportProblems)
            return;
        merged.append(problem);
        if (m_stopAtProblem)
            mergeStopped = true;
    };
    m_source.run(
        [&](TDocument &&copy, const std::vector<std::vector<int>> &labels, int record) {
            if (halted || m_stoppedAtProblem)
                return false;
            layout.add(std::move(copy), labels, record, std::exchange(merged, {}), !mergeStopped);
            return !mergeStopped && !halted && !m_stoppedAtProblem;
        },
        problems);
    layout.finish(std::exchange(merged, {}), !mergeStopped && !halted && !m_stoppedAtProblem);
    return pages;
}

int TPrintJob::countPages()
{
    m_problems.clear();
    m_stoppedAtProblem = false;
    return makePages(true, true, [](const TPrintedPage &) { return true; });
}

void TPrintJob::startPage(QPainter &painter, double dpi) const
{
    // The one place where a printer's error is undone: every route (printing from the dialog,
    // the editor, the command line, a PDF that asks for it, the alignment sheet) comes here.
    painter.setTransform(m_calibration.pageTransform(dpi));
}

bool TPrintJob::printAlignmentSheet(QPainter &painter, double dpi)
{
    std::optional<TDocument> first;
    m_source.run(
        [&](TDocument &&copy, const std::vector<std::vector<int>> &, int) {
            first = std::move(copy);
            return false;
        },
        {});
    const TAlignmentSheet sheet(m_page, first ? *first : TDocument());
    startPage(painter, dpi);
    sheet.paint(painter, dpi, m_alignmentNote);
    if (m_progress)
        m_progress(1);
    return true;
}

bool TPrintJob::print(QPagedPaintDevice &device, int *pagesPainted)
{
    m_problems.clear();
    m_stoppedAtProblem = false;
    // Before the painter, so that it outlives the painting's end, where a PDF writes the
    // fonts the layout's thread found.
    std::optional<TLayoutThread> layout;
    if (m_threads > 1 && !m_alignmentSheet)
        layout.emplace(m_page);
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const double dpi = device.logicalDpiX();
    if (m_alignmentSheet) {
        printAlignmentSheet(painter, dpi);
        if (pagesPainted)
            *pagesPainted = 1;
        return painter.end();
    }
    const TPageOrder &order = m_options.order;
    int painted = 0;
    for (int pass = 0; pass < order.passes() && !m_stoppedAtProblem; ++pass) {
        // The same problems come back in every pass: they are told once.
        makePages(
            false, pass == 0,
            [&](const TPrintedPage &page) {
                if (order.inRange(page.number())) {
                    for (int c = 0; c < order.timesEachPage(); ++c) {
                        if (painted++ > 0)
                            device.newPage();
                        startPage(painter, dpi);
                        page.paint(painter, dpi);
                    }
                }
                if (m_progress)
                    m_progress(page.number());
                return !order.lastInRange(page.number());
            },
            layout ? &*layout : nullptr);
    }
    if (pagesPainted)
        *pagesPainted = painted;
    return painter.end();
}

int TPrintJob::writePdf(const QString &path, const QString &title)
{
    try {
        // Into a temporary file beside the target, renamed once the last page is written: a
        // job that fails or stops keeps the previous file.
        TSafeFile file(path);
        int pages = 0;
        {
            QPdfWriter writer(&file.device());
            writer.setTitle(title);
            writer.setCreator(QStringLiteral("Vantero"));
            writer.setPageLayout(pageLayoutFor(m_page));
            writer.setResolution(1200);
            if (!print(writer, &pages))
                throw EOutputError(tr("Cannot write the PDF file \"%1\".").arg(path));
        }
        if (m_stoppedAtProblem)
            return 0;
        file.commit();
        return pages;
    } catch (const EWriteError &error) {
        throw EOutputError(error.message());
    }
}

void exportPdf(const TDocument &document, const TPageSettings &page, const QString &path,
               const QString &title)
{
    TDocumentCopies copies(document);
    TPrintJob job(copies, page, TPrintOptions{});
    job.writePdf(path, title);
}
