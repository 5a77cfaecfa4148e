#include "BiffReader.h"
#include "ProviderError.h"
#include "Providers.h"
#include "Workbook.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QFileInfo>

#include <freexl.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("ExcelImport", text);
}

struct FreeXlCloser
{
    void operator()(const void *handle) const { freexl_close(handle); }
};
using FreeXlPtr = std::unique_ptr<const void, FreeXlCloser>;

// The workbook through FreeXL. It holds every constant cell; it leaves formula cells empty and
// refuses workbooks whose stream sits in the mini stream, so both come from our own reader.
enum class FreeXlResult
{
    Refused,
    Done
};

// Hands each sheet to the sink as soon as it is read, so only one sheet is held at a time.
FreeXlResult readWithFreeXl(const QString &file, const std::function<void(TSheet &)> &sink)
{
    const void *raw = nullptr;
    if (freexl_open(QFile::encodeName(file).constData(), &raw) != FREEXL_OK) {
        if (raw)
            freexl_close(raw);
        return FreeXlResult::Refused;
    }
    FreeXlPtr handle(raw);
    unsigned count = 0;
    if (freexl_get_info(raw, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK)
        return FreeXlResult::Refused;
    auto failed = [&file]() {
        return EProviderError(tr("%1: the workbook cannot be read.").arg(file));
    };
    unsigned dateMode = FREEXL_BIFF_DATEMODE_1900;
    freexl_get_info(raw, FREEXL_BIFF_DATEMODE, &dateMode);
    for (unsigned index = 0; index < count; ++index) {
        const char *name = nullptr;
        if (freexl_get_worksheet_name(raw, quint16(index), &name) != FREEXL_OK ||
            freexl_select_active_worksheet(raw, quint16(index)) != FREEXL_OK)
            throw failed();
        unsigned rows = 0;
        unsigned short columns = 0;
        if (freexl_worksheet_dimensions(raw, &rows, &columns) != FREEXL_OK)
            throw failed();
        TSheet sheet;
        sheet.name = QString::fromUtf8(name);
        sheet.date1904 = dateMode == FREEXL_BIFF_DATEMODE_1904;
        const QDate base = sheet.date1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
        sheet.rows.resize(rows);
        for (unsigned r = 0; r < rows; ++r) {
            for (unsigned short c = 0; c < columns; ++c) {
                FreeXL_CellValue value;
                if (freexl_get_cell_value(raw, r, c, &value) != FREEXL_OK)
                    throw failed();
                TSheetCell cell;
                switch (value.type) {
                case FREEXL_CELL_INT:
                    cell.kind = TSheetCell::Number;
                    cell.number = value.value.int_value;
                    break;
                case FREEXL_CELL_DOUBLE:
                    cell.kind = TSheetCell::Number;
                    cell.number = value.value.double_value;
                    break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                    cell.kind = TSheetCell::Text;
                    cell.text = QString::fromUtf8(value.value.text_value);
                    break;
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME: {
                    // FreeXL gives dates as text; back to day numbers for the common writer.
                    const QString text = QString::fromUtf8(value.value.text_value);
                    QDateTime dt;
                    if (value.type == FREEXL_CELL_DATE)
                        dt = QDate::fromString(text, Qt::ISODate).startOfDay();
                    else if (value.type == FREEXL_CELL_DATETIME)
                        dt = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                    else
                        dt = QDateTime(base, QTime::fromString(text, QStringLiteral("HH:mm:ss")));
                    if (!dt.isValid()) {
                        cell.kind = TSheetCell::Text;
                        cell.text = text;
                        break;
                    }
                    cell.kind = TSheetCell::Date;
                    cell.number = double(base.daysTo(dt.date())) +
                                  dt.time().msecsSinceStartOfDay() / 86400000.0;
                    break;
                }
                default:
                    continue;
                }
                sheet.rows[r].push_back({int(c), cell});
            }
        }
        sink(sheet);
    }
    return FreeXlResult::Done;
}

} // namespace

void importXls(TSqliteProvider &target, const QString &file, bool header)
{
    TBiffWorkbook formulas;
    {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            throw EProviderError(tr("%1: the file cannot be read.").arg(file));
        // Our reader goes over the whole file first: it names the fault of a damaged, encrypted
        // or too old workbook, and it has the formula results FreeXL drops.
        formulas = readBiffWorkbook(readWorkbookStream(f.readAll(), file), file, true);
    }
    const FreeXlResult result = readWithFreeXl(file, [&](TSheet &sheet) {
        // Formula cells, which FreeXL leaves empty, are found by sheet name, row and column.
        const auto mine = std::find_if(formulas.sheets.begin(), formulas.sheets.end(),
                                       [&](const TSheet &s) { return s.name == sheet.name; });
        std::map<int, const std::vector<std::pair<int, TSheetCell>> *> byRow;
        if (mine != formulas.sheets.end()) {
            for (size_t i = 0; i < mine->rows.size(); ++i)
                byRow.emplace(mine->rowNumbers[i], &mine->rows[i]);
        }
        for (size_t r = 0; r < sheet.rows.size(); ++r) {
            const auto it = byRow.find(int(r));
            if (it == byRow.end())
                continue;
            auto &row = sheet.rows[r];
            for (const auto &[column, cell] : *it->second) {
                auto at = std::lower_bound(row.begin(), row.end(), column,
                                           [](const auto &p, int c) { return p.first < c; });
                if (at == row.end() || at->first != column)
                    row.insert(at, {column, cell});
            }
        }
        writeSheet(target, sheet, header);
        TSheet().rows.swap(sheet.rows);
    });
    if (result == FreeXlResult::Refused) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            throw EProviderError(tr("%1: the file cannot be read.").arg(file));
        const TBiffWorkbook own = readBiffWorkbook(readWorkbookStream(f.readAll(), file), file);
        for (const TSheet &sheet : own.sheets)
            writeSheet(target, sheet, header);
    }
}
