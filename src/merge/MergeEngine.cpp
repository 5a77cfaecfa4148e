/*
 * Produces merged copies of a document template by replacing data-field and counter tags with
 * values from the current record of a TDataQuery. prepare copies the template and strips
 * continuation lines and protection. merge then copies that prepared template again and again,
 * walks each copy's items recursively and hands it to the sink, until the data runs out or the
 * merge is cancelled. Records advance inside the walk, when a tag asks to read before or after
 * itself, so one copy may use many records, as a label sheet does. nextRecord also deals with
 * per-record copy counts taken from a column, and with repeated passes by reopening the query.
 * Fields that fail go to m_problems together with their record number.
 */
#include "MergeEngine.h"

#include "DataAccess.h"
#include "DocumentOps.h"
#include "FieldTag.h"

#include <algorithm>

#include <QCoreApplication>

TMergeEngine::TMergeEngine(TDataQuery &query, const TFormatSettings &settings,
                           TFieldFormatter::Clock clock)
    : m_query(query), m_settings(settings), m_clock(std::move(clock))
{}

const char *const CopiesColumnKey = "CopiesColumn";

// Surrounding spaces are dropped, so a value made only of spaces reads as empty.
QString copiesColumnOf(const TPropertyList &properties)
{
    return properties.get(QLatin1String(CopiesColumnKey)).trimmed();
}

// Returns false, preparing nothing, when the query is closed or has no records.
bool TMergeEngine::prepare(const TDocument &templ)
{
    m_recordsRead = 0;
    if (!m_query.active() || m_query.eof())
        return false;
    m_prepared = templ;
    removeContinuationLines(m_prepared.body, m_prepared.styles);
    removeProtection(m_prepared.styles);
    m_styles = m_prepared.styles;
    return true;
}

// Empties the label cells before the start label, counted row by row from 1. With startRow 2 and
// startColumn 3, all of row 1 and cells 1 and 2 of row 2 are emptied, and the walk stops at cell
// 3. A first table that is not a label grid is left alone.
void emptyLabelsBefore(TDocument &copy, int startRow, int startColumn)
{
    if (startRow <= 1 && startColumn <= 1)
        return;
    // The merge looks at the first table only, whatever follows it.
    for (TItem &item : copy.body.items) {
        if (!item.isTable())
            continue;
        if (TFieldTag(item.tag).kind() != tkLabelGrid)
            return;
        TTable &grid = *item.table;
        for (int r = 0; r < grid.rowCount(); ++r) {
            for (int c = 0; c < int(grid.rows[size_t(r)].size()); ++c) {
                // Each row's own size is used, so rows of different lengths are handled.
                const bool before = r + 1 < startRow || (r + 1 == startRow && c + 1 < startColumn);
                if (!before)
                    return;
                if (TCell *cell = grid.cell(r, c))
                    emptyContainer(cell->content);
            }
        }
        return;
    }
}

int TMergeEngine::merge(int repeat, int startRow, int startColumn, const CopySink &sink,
                        const BetweenCopies &between)
{
    m_remainingRepeats = qMax(1, repeat);
    m_flags = TMergeFlags{};
    // When nobody is to be asked, every error is answered as if the user chose yes to all.
    m_flags.yesToAll = !m_askOnError;
    m_recordsRead = 1; // the current record counts as read
    m_sequence = 0;
    m_nothingMerged = true;
    m_nothingRead = true;
    m_styles = m_prepared.styles;
    m_tags.clear();
    if (!m_query.active() || m_query.eof())
        return 0;
    TFieldFormatter formatter(m_styles, m_settings, m_flags, m_clock);
    // m_recordsRead is read when the failure happens, so the report names the record being merged.
    formatter.setFailureSink(
        [this](const QString &column, const QString &value, const QString &reason) {
            if (m_problems)
                m_problems({TMergeProblem::FieldFailed, m_recordsRead, column, value, reason});
        });
    m_formatter = &formatter;
    // Clears m_formatter on every exit, exceptions included, because copiesOfRecord uses it and
    // the formatter is local.
    const struct Forget
    {
        TMergeEngine *engine;
        ~Forget() { engine->m_formatter = nullptr; }
    } forget{this};
    // Records with zero copies may be skipped here up to the end of the data, and then nothing is
    // merged.
    startRecordCopies();
    if (m_query.eof() || m_flags.cancel)
        return 0;
    m_nothingMerged = false;
    // Found once in the prepared template; every copy has the same items, so the index holds for
    // each one.
    const int grid = findLabelGrid(m_prepared.body);
    int copies = 0;
    for (;;) {
        TDocument copy = m_prepared;
        // Only the first sheet leaves its leading labels empty.
        if (copies == 0)
            emptyLabelsBefore(copy, startRow, startColumn);
        m_labelRecords.clear();
        m_grid = grid >= 0 ? copy.body.items[size_t(grid)].table.get() : nullptr;
        // One counter per cell, where 0 means no record has reached that label yet.
        if (m_grid) {
            for (const auto &row : m_grid->rows)
                m_labelRecords.emplace_back(row.size(), 0);
        }
        walk(copy.body, 0, formatter);
        m_grid = nullptr;
        // The walk may add styles to m_styles, which persists from copy to copy, so each copy
        // takes the current set.
        copy.styles = m_styles;
        sink(std::move(copy));
        ++copies;
        if (between)
            between();
        // m_nothingRead stays true if the first copy read no record; the loop then stops after
        // that one copy instead of merging the same record without end.
        const bool done = m_nothingRead || m_query.eof();
        if (done || m_flags.cancel)
            break;
    }
    return copies;
}

// Each distinct tag text is parsed once per merge; m_tags is cleared when a merge starts.
const TMergeEngine::ParsedTag &TMergeEngine::parsedTag(const QString &text)
{
    auto it = m_tags.find(text);
    if (it == m_tags.end()) {
        ParsedTag parsed;
        parsed.tag.parse(text);
        if (parsed.tag.valid() && parsed.tag.kind() == tkDataField) {
            const TFieldDBTag definition(parsed.tag.data());
            parsed.removesEmptyLine = definition.removesEmptyLine();
            parsed.shrinkTo = definition.shrinkToFit();
        } else if (parsed.tag.valid() && parsed.tag.kind() == tkCounter) {
            parsed.counter = TCounterDef::read(parsed.tag.data());
        }
        it = m_tags.insert(text, parsed);
    }
    return *it;
}

// end grows by the items each field adds, so the loop covers them. Table cells are walked
// recursively, and the loop stops on cancel or at the end of the data.
void TMergeEngine::walk(TContainer &c, int index, TFieldFormatter &formatter)
{
    int end = c.count();
    // The fields merged here, the items each became: their lines may go.
    std::vector<TMergedField> merged;
    while (index < end && !m_flags.cancel && !m_query.eof()) {
        if (c.items[size_t(index)].isTable()) {
            TTable &table = *c.items[size_t(index)].table;
            for (int r = 0; r < table.rowCount(); ++r) {
                for (int col = 0; col < int(table.rows[size_t(r)].size()); ++col) {
                    TCell *cell = table.cell(r, col);
                    if (!cell)
                        continue;
                    // Only cells of the label grid set m_labelRecord, so fields in tables nested
                    // inside a label count for that label.
                    if (&table == m_grid)
                        m_labelRecord = &m_labelRecords[size_t(r)][size_t(col)];
                    walk(cell->content, 0, formatter);
                    if (&table == m_grid)
                        m_labelRecord = nullptr;
                }
            }
        } else if (!c.items[size_t(index)].tag.isEmpty()) {
            const ParsedTag &parsed = parsedTag(c.items[size_t(index)].tag);
            const TFieldTag &tag = parsed.tag;
            if (tag.valid()) {
                // Reading before the field makes it show the next record.
                if (!m_query.eof() && tag.action() == raReadBefore)
                    nextRecord();
                if (!m_query.eof() && tag.kind() == tkDataField) {
                    // Keeps the first record that reaches this label, numbered from 1.
                    if (m_labelRecord && *m_labelRecord == 0)
                        *m_labelRecord = m_recordsRead;
                    const int at = index;
                    const bool removable = parsed.removesEmptyLine;
                    const double shrinkTo = parsed.shrinkTo;
                    const int added = formatter.formatField(tag.data(), c, index, m_query);
                    end += added;
                    bool empty = true;
                    // The items from at to at + added are the field's output: with added 2, those
                    // are items at, at+1 and at+2. The field is empty only if all of them are
                    // empty text.
                    for (int i = at; i <= at + added && i < int(c.items.size()); ++i) {
                        TItem &item = c.items[size_t(i)];
                        empty = empty && item.isText() && item.text.isEmpty();
                        // The page renderer shrinks the field's own text only.
                        if (item.isText())
                            item.shrinkTo = shrinkTo;
                    }
                    merged.push_back({at, at + added, removable, empty});
                } else if (!m_query.eof() && tag.kind() == tkCounter) {
                    if (m_labelRecord && *m_labelRecord == 0)
                        *m_labelRecord = m_recordsRead;
                    // m_sequence rises with each record and with each extra copy of a record.
                    end += replaceByText(parsed.counter.text(m_sequence), c, index, -1, true);
                }
                if (!m_query.eof() && tag.action() == raReadAfter)
                    nextRecord();
            }
        }
        ++index;
    }
    // The data ended inside this container: what is left of it goes (the rest of a copy, of a
    // label, or a whole label met after the end). A cancelled merge keeps what it has.
    if (m_query.eof() && !m_flags.cancel && index < c.count())
        c.items.erase(c.items.begin() + index, c.items.end());
    removeEmptyLines(c, merged);
    normalizeContainer(c, m_styles);
}

namespace {

// Text that may stand around fields on a line that goes when they are empty: spaces and the
// punctuation that joins fields ("city, state zip", "(phone)").
bool onlyJoiners(const QString &text)
{
    // Empty text counts as joiners only.
    for (const QChar ch : text) {
        if (!ch.isSpace() && !ch.isPunct() && ch != QChar(0xFEFF))
            return false;
    }
    return true;
}

} // namespace

void removeEmptyLines(TContainer &c, const std::vector<TMergedField> &merged)
{
    // When no field allows its line to go, nothing is removed.
    if (std::none_of(merged.begin(), merged.end(),
                     [](const TMergedField &f) { return f.removesEmptyLine; }))
        return;
    // The lines, each from an item that does not continue the one before it.
    std::vector<std::pair<int, int>> lines;
    // A line starts at each item without sameAsPrev: flags false, true, false give the lines [0,2)
    // and [2,3).
    for (int i = 0; i < c.count(); ++i) {
        if (i == 0 || !c.items[size_t(i)].sameAsPrev)
            lines.push_back({i, i + 1});
        else
            lines.back().second = i + 1;
    }
    std::vector<bool> drop(c.items.size(), false);
    for (const auto &[from, to] : lines) {
        bool removable = false;
        bool empty = true;
        std::vector<bool> fromField(size_t(to - from), false);
        // A field belongs to the line in which its first item falls.
        for (const TMergedField &f : merged) {
            if (f.first < from || f.first >= to)
                continue;
            removable = removable || f.removesEmptyLine;
            empty = empty && f.empty;
            for (int i = f.first; i <= f.last && i < to; ++i)
                fromField[size_t(i - from)] = true;
        }
        // A line goes only if at least one of its fields allows it and all its fields are empty; a
        // line without fields stays.
        if (!removable || !empty)
            continue;
        bool rest = true;
        for (int i = from; i < to && rest; ++i) {
            const TItem &item = c.items[size_t(i)];
            // Any item that is not field output, or that holds more than joiners, keeps the line.
            rest = fromField[size_t(i - from)] ||
                   ((item.isText() || item.isListMarker()) && onlyJoiners(item.text));
        }
        if (!rest)
            continue;
        // The line goes; the next line of its paragraph, if any, starts the paragraph instead.
        const TItem &first = c.items[size_t(from)];
        // Carries the start of the paragraph, and its page break, over to the line that follows.
        if (to < c.count() && first.startsParagraph() && c.items[size_t(to)].lineBreak) {
            TItem &next = c.items[size_t(to)];
            next.lineBreak = false;
            next.pageBreakBefore = first.pageBreakBefore;
        }
        std::fill(drop.begin() + from, drop.begin() + to, true);
    }
    // Erasing from the end keeps the indices in drop valid.
    for (int i = c.count() - 1; i >= 0; --i) {
        if (drop[size_t(i)])
            c.items.erase(c.items.begin() + i);
    }
}

void TMergeEngine::nextRecord()
{
    m_nothingRead = false;
    // A record with 3 copies: startRecordCopies sets 3, the next two calls only give the same
    // record again and raise m_sequence, and the third reads a new record.
    if (m_copiesLeft > 1) {
        --m_copiesLeft; // the same record again, as its next copy
        ++m_sequence;
        return;
    }
    m_query.next();
    // m_recordsRead keeps counting across repeats, so record numbers in problems continue from one
    // pass to the next.
    if (m_query.eof() && m_remainingRepeats > 1) {
        --m_remainingRepeats;
        // Back to the first record, with the same parameter values.
        m_query.close();
        m_query.open();
    }
    if (!m_query.eof()) {
        ++m_recordsRead;
        ++m_sequence;
        startRecordCopies();
    }
}

void TMergeEngine::startRecordCopies()
{
    // Without a copies column every record gives one copy; records with 0 copies are skipped and
    // still counted as read.
    m_copiesLeft = 1;
    if (m_copiesColumn.isEmpty())
        return;
    while (!m_query.eof() && !m_flags.cancel) {
        m_copiesLeft = copiesOfRecord();
        if (m_copiesLeft > 0)
            return;
        m_query.next();
        if (!m_query.eof())
            ++m_recordsRead;
    }
}

int TMergeEngine::copiesOfRecord()
{
    // Said like a field that cannot be read: listed with its record, and asked about where
    // someone is there to answer.
    auto report = [&](const QString &value, const QString &reason) {
        if (m_problems)
            m_problems({TMergeProblem::FieldFailed, m_recordsRead, m_copiesColumn, value, reason});
        if (m_formatter)
            m_formatter->errorPrompt(m_copiesColumn, QStringLiteral("number of copies"));
        return 1;
    };
    const int column = m_query.indexOf(m_copiesColumn);
    // A missing column is reported only at the first record; later records, including those of
    // later repeats, take one copy without a report.
    if (column < 0 && m_recordsRead > 1)
        return 1; // said at the first record
    if (column < 0)
        return report(QString(), QCoreApplication::translate(
                                     "TMergeEngine", "the source has no column \"%1\" for the "
                                                     "number of copies; one copy is merged")
                                     .arg(m_copiesColumn));
    const QString value = m_query.text(column).trimmed();
    bool number = false;
    const int copies = value.toInt(&number);
    // " 2 " gives 2; "two", "" or "-1" is reported and one copy is merged; "0" returns 0, and
    // startRecordCopies then skips the record.
    if (!number || copies < 0)
        return report(value, QCoreApplication::translate(
                                 "TMergeEngine",
                                 "the number of copies is not a whole number; one copy is merged"));
    return copies;
}
