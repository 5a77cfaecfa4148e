#pragma once

#include "Workbook.h"

#include <QByteArray>
#include <QString>

#include <vector>

// The "Workbook" stream of an .xls file, taken from its compound file. Streams under the
// mini-stream cutoff (4 KB) live in the mini stream, which is how the smallest workbooks are
// stored. Raises EProviderError naming the file for anything that is not a sound compound file.
QByteArray readWorkbookStream(const QByteArray &file, const QString &fileName);

// The worksheets of a BIFF8 workbook stream, every cell with its value: numbers, texts from
// the shared string table, Booleans, errors, date-formatted numbers as dates, and formula
// cells with the result cached in the file. Raises EProviderError naming the file for an
// encrypted workbook, a BIFF version before 8 or records that run past their ends.
struct TBiffWorkbook
{
    std::vector<TSheet> sheets; // worksheets only, in workbook order
};
// With formulasOnly, only formula cells are kept: what another reader lacks.
TBiffWorkbook readBiffWorkbook(const QByteArray &stream, const QString &fileName,
                               bool formulasOnly = false);
