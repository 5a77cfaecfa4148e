#pragma once

#include "Document.h"
#include "FieldFormatter.h"
#include "FormatSettings.h"

#include <functional>

class TDataQuery;

// Fills copies of a template from the records of a query: field by field in document order,
// moving to the next record where the record actions say so, one copy after another until the
// data ends.
class TMergeEngine
{
public:
    // Takes each merged copy as soon as it is complete (a copy can be painted and dropped, so
    // memory does not grow with the number of records).
    using CopySink = std::function<void(TDocument &&copy)>;
    // Lets the user interface run between copies (a Cancel button).
    using BetweenCopies = std::function<void()>;

    TMergeEngine(TDataQuery &query, const TFormatSettings &settings,
                 TFieldFormatter::Clock clock = &QDateTime::currentDateTime);

    // Prepares the template: continuation lines and field protection go. False when the query
    // has no record.
    bool prepare(const TDocument &templ);
    const TDocument &preparedTemplate() const { return m_prepared; }

    // Merges with a repeat count and a start label (row and column from 1). Returns the number
    // of copies made.
    int merge(int repeat, int startRow, int startColumn, const CopySink &sink,
              const BetweenCopies &between = {});

    int recordsRead() const { return m_recordsRead; }
    TMergeFlags &flags() { return m_flags; }
    void cancel() { m_flags.cancel = true; }
    // The styles of the merged copies: the template's and the red variants the merge added.
    const TStyleCollection &styles() const { return m_styles; }

private:
    void walk(TContainer &container, int index, TFieldFormatter &formatter);
    void nextRecord();

    TDataQuery &m_query;
    TFormatSettings m_settings;
    TFieldFormatter::Clock m_clock;
    TDocument m_prepared;
    TStyleCollection m_styles;
    TMergeFlags m_flags;
    int m_recordsRead = 0;
    int m_remainingRepeats = 1;
    bool m_nothingRead = true;
};

// Empties every label before the start label (reading order) in the document's first table
// when that table is the label grid.
void emptyLabelsBefore(TDocument &copy, int startRow, int startColumn);

class QPagedPaintDevice;
class QPainter;
struct TPageSettings;

// Merges and paints each copy on the device as soon as it is complete, then drops it: memory
// stays the same however many records there are. Every page is painted copies times in a row.
// Returns the number of pages painted; progress is told the records read and pages so far.
int mergeOntoDevice(TMergeEngine &engine, int repeat, int startRow, int startColumn,
                    const TPageSettings &page, QPagedPaintDevice &device, QPainter &painter,
                    double dpi, int copies,
                    const std::function<void(int records, int pages)> &progress = {});
