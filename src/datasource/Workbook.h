#pragma once

#include "NumberText.h"

#include <QString>

#include <functional>
#include <utility>
#include <vector>

class TSqliteProvider;

// A worksheet as both workbook readers deliver it: rows of cells kept sparse, since a cell far
// to the right must not make every row that wide.
struct TSheetCell
{
    enum Kind
    {
        Empty,
        Number,
        Text,
        Boolean,
        Date,
        Error
    };
    Kind kind = Empty;
    double number = 0; // Number, Boolean (0 or 1), Date (serial day number, time as fraction)
    QString text;      // Text, Error
};

struct TSheet
{
    QString name;
    bool date1904 = false;
    // Rows in order, each (column, cell) ascending; the first row holding a value is the
    // header. Rows without any value are no records (a reader may leave them out).
    std::vector<std::vector<std::pair<int, TSheetCell>>> rows;
    // The sheet row number of each entry of rows, where a reader leaves rows out.
    std::vector<int> rowNumbers;
};

// The sheet becomes table "Name$": the first row names the columns, the rest are records. A
// column whose cells are all of one kind takes its type (Float, DateTime, Boolean, WideString);
// mixed columns are text, numbers written shortest.
// Without header, every row is a record and the columns are named F1, F2, ...
void writeSheet(TSqliteProvider &target, const TSheet &sheet, bool header = true);
// The same for a sheet read as a stream: the source hands every row, in order, to the sink it
// is given, and is called twice (types first, then the records), so that no sheet is held.
using TSheetRow = std::vector<std::pair<int, TSheetCell>>;
using TSheetRowSink = std::function<void(const TSheetRow &)>;
using TSheetRowSource = std::function<void(const TSheetRowSink &)>;
void writeSheet(TSqliteProvider &target, const QString &name, bool date1904, bool header,
                const TSheetRowSource &source);

// A number format shows a date when it has a day, month, year, hour or second code outside
// quoted text and brackets.
bool isDateFormat(const QString &code);
// Whether a built-in number format (by id) is a date or time format.
bool isBuiltinDateFormat(int id);
