#pragma once

#include "Document.h"
#include "MergeProblem.h"
#include "PageSettings.h"
#include "Pagination.h"
#include "PrinterCalibration.h"

#include <QList>

#include <functional>
#include <vector>

class QPagedPaintDevice;
class QPainter;
class TDataQuery;
class TMergeEngine;

// What a print job prints: the merge's repeat count and start label (row and column from 1),
// and the printer's copies, collation and page range.
struct TPrintOptions
{
    int repeat = 1;
    int startRow = 1;
    int startColumn = 1;
    TPageOrder order;
};

// Where the copies of a job come from. Every run hands over all copies again from the first,
// one at a time, so that nothing needs to be kept between the passes of a job.
class TCopySource
{
public:
    // Takes a copy, the record that filled each of its labels and its first record (0 when
    // not known); returns false to stop the run.
    using Sink = std::function<bool(TDocument &&copy,
                                    const std::vector<std::vector<int>> &labelRecords, int record)>;
    virtual ~TCopySource() = default;
    virtual void run(const Sink &sink, const TProblemSink &problems) = 0;
};

// Copies merged on the fly from the records of a query. Every run after the first reopens the
// query (same parameters, no prompt) and merges again; after a run the user cancelled, later
// runs stop at the copies that run made, so that what was merged before Cancel is what prints.
class TEngineCopies : public TCopySource
{
public:
    TEngineCopies(TMergeEngine &engine, TDataQuery &query, int repeat, int startRow,
                  int startColumn);
    void run(const Sink &sink, const TProblemSink &problems) override;

    // Runs between two copies (a counter, events for the Cancel button).
    void setBetweenCopies(std::function<void()> between) { m_between = std::move(between); }
    // Stops the run at the field being merged, as the user's Cancel does.
    void cancel();
    bool cancelled() const { return m_cancelled; }
    int copiesMade() const { return m_made; }

private:
    TMergeEngine &m_engine;
    TDataQuery &m_query;
    int m_repeat;
    int m_startRow;
    int m_startColumn;
    bool m_ask;
    std::function<void()> m_between;
    int m_runs = 0;
    int m_made = 0;
    int m_limit = 0; // 0: no limit
    bool m_cancelled = false;
    bool m_cancelRequested = false;
};

// The copies a merged document holds, as the editor has it: each label sheet (a part that
// starts with a page break or a label grid and holds the grid) apart, the rest as the flowing
// text it is.
class TDocumentCopies : public TCopySource
{
public:
    explicit TDocumentCopies(const TDocument &document) : m_document(document) {}
    void run(const Sink &sink, const TProblemSink &problems) override;

private:
    const TDocument &m_document;
};

// The merged copies joined into one document for the editor. Each sheet after the first
// starts with a page break, so that the document's own sheets are found again when it prints.
void appendCopy(TDocument &merged, TDocument &&copy);

// One job for every output: the copies of a source laid out into pages and painted, each page
// dropped once painted, in the order the options give. Counting the pages merges and lays out
// the same way without painting.
class TPrintJob
{
public:
    TPrintJob(TCopySource &source, const TPageSettings &page, const TPrintOptions &options);

    // The number of pages of the merged result (before range and copies).
    int countPages();
    // Paints the job's pages on the device, which is set up for the job's paper; false when
    // the device could not be started or finished. Returns the pages painted in pagesPainted.
    bool print(QPagedPaintDevice &device, int *pagesPainted = nullptr);
    // Writes the job as a PDF file through a temporary file renamed at the end; raises
    // EOutputError when it cannot be written. A job stopped at a problem writes no file and
    // returns 0; otherwise the pages written.
    int writePdf(const QString &path, const QString &title);

    // What the last count or print met: fields that failed and content that did not fit.
    const QList<TMergeProblem> &problems() const { return m_problems; }
    // Stops the job at the first problem; the job then counts as failed.
    void setStopAtFirstProblem(bool stop) { m_stopAtProblem = stop; }
    bool stoppedAtProblem() const { return m_stoppedAtProblem; }
    // Told of every page painted, with its number in the merged result.
    void setProgress(std::function<void(int page)> progress) { m_progress = std::move(progress); }
    // The printer's error, undone on every page this job paints (none unless set): printing
    // sets the printer's own, a PDF only when asked.
    void setCalibration(const TPrinterCalibration &calibration) { m_calibration = calibration; }
    const TPrinterCalibration &calibration() const { return m_calibration; }
    // Paints the alignment sheet of the source's first copy (its label outlines and the ruler
    // crosses) instead of the copies: one page. note: how it was printed, shown on the sheet.
    // With two or more, the pages are laid out on a thread of their own while the merge and the
    // painting go on here: the same pages, problems and order as with one.
    void setThreads(int threads) { m_threads = threads; }
    int threads() const { return m_threads; }
    void setAlignmentSheet(bool alignmentSheet, const QString &note = QString())
    {
        m_alignmentSheet = alignmentSheet;
        m_alignmentNote = note;
    }

private:
    // Runs the source once into pages; sink as TPageMaker's.
    int makePages(bool countOnly, bool reportProblems,
                  const std::function<bool(const class TPrintedPage &)> &sink,
                  class TLayoutThread *layout = nullptr);
    int makePagesOnThreads(TLayoutThread &layout, bool reportProblems,
                           const std::function<bool(const class TPrintedPage &)> &sink);
    // Where every page of the job starts: the calibration, in the device's pixels.
    void startPage(QPainter &painter, double dpi) const;
    bool printAlignmentSheet(QPainter &painter, double dpi);

    TCopySource &m_source;
    TPageSettings m_page;
    TPrintOptions m_options;
    QList<TMergeProblem> m_problems;
    bool m_stopAtProblem = false;
    bool m_stoppedAtProblem = false;
    std::function<void(int)> m_progress;
    TPrinterCalibration m_calibration;
    bool m_alignmentSheet = false;
    QString m_alignmentNote;
    int m_threads = 1;
};

// Writes a document (a template, or merged copies held whole) as a PDF file through the print
// job; raises EOutputError when the file cannot be written.
void exportPdf(const TDocument &document, const TPageSettings &page, const QString &path,
               const QString &title = QString());
