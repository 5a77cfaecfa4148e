#pragma once

#include "Document.h"
#include "FieldFormatter.h"
#include "FieldTag.h"
#include "FormatSettings.h"
#include "MergeProblem.h"

#include <QHash>

#include <functional>

class TDataQuery;

// The template property naming the column that says how many times each record is merged
// ("CopiesColumn=qty"), as the merge dialog and the command line take it; readers that do not
// know it keep it unread and merge each record once.
extern const char *const CopiesColumnKey;
QString copiesColumnOf(const TPropertyList &properties);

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
    // The records merged with each copy counted: with one record per label, the labels filled.
    qint64 recordCopies() const { return m_sequence + (m_nothingMerged ? 0 : 1); }
    // For the copy just handed to the sink: the record (counted as recordsRead counts) that
    // filled each label of its label grid, row by row; 0 for a label that took no record.
    const std::vector<std::vector<int>> &labelRecords() const { return m_labelRecords; }
    // Whether a field that cannot be formatted asks the user to go on (on by default); without
    // asking the merge goes on and the problem sink alone hears of it.
    void setAskOnError(bool ask) { m_askOnError = ask; }
    bool askOnError() const { return m_askOnError; }
    // Told of every field that could not be formatted, with its record.
    void setProblemSink(TProblemSink sink) { m_problems = std::move(sink); }
    TMergeFlags &flags() { return m_flags; }
    // Each record is merged as many times as this column says (0 skips it); empty for once
    // each. A value that is no whole number, or a column the source lacks, is reported and
    // the record merged once.
    void setCopiesColumn(const QString &column) { m_copiesColumn = column; }
    const QString &copiesColumn() const { return m_copiesColumn; }
    void cancel() { m_flags.cancel = true; }
    // The styles of the merged copies: the template's and the red variants the merge added.
    const TStyleCollection &styles() const { return m_styles; }

private:
    // An item's tag as the merge reads it. Every label and copy repeats the template's tags,
    // so each distinct tag text is parsed once per merge.
    struct ParsedTag
    {
        TFieldTag tag;
        bool removesEmptyLine = false;
        double shrinkTo = 0;
        TCounterDef counter;
    };
    const ParsedTag &parsedTag(const QString &text);
    void walk(TContainer &container, int index, TFieldFormatter &formatter);
    void nextRecord();
    // The copies the current record asks for; records asking for none are passed over.
    void startRecordCopies();
    int copiesOfRecord();

    TDataQuery &m_query;
    TFormatSettings m_settings;
    TFieldFormatter::Clock m_clock;
    TDocument m_prepared;
    TStyleCollection m_styles;
    TMergeFlags m_flags;
    QHash<QString, ParsedTag> m_tags;
    TProblemSink m_problems;
    bool m_askOnError = true;
    std::vector<std::vector<int>> m_labelRecords;
    TFieldFormatter *m_formatter = nullptr; // while a merge runs
    const TTable *m_grid = nullptr; // the label grid of the copy being walked
    int *m_labelRecord = nullptr;   // its label being walked
    int m_recordsRead = 0;
    int m_remainingRepeats = 1;
    bool m_nothingRead = true;
    QString m_copiesColumn;
    int m_copiesLeft = 1;
    qint64 m_sequence = 0; // record copies merged before the current one: what counters count
    bool m_nothingMerged = true;
};

// Empties every label before the start label (reading order) in the document's first table
// when that table is the label grid.
void emptyLabelsBefore(TDocument &copy, int startRow, int startColumn);

// A field as the merge left it: the items it became, whether its line goes when it is empty,
// and whether it is.
struct TMergedField
{
    int first;
    int last;
    bool removesEmptyLine;
    bool empty;
};
// Removes each line of a merged container that holds a field asking for it when every field
// on the line merged empty and the rest is spaces and punctuation.
void removeEmptyLines(TContainer &container, const std::vector<TMergedField> &merged);
