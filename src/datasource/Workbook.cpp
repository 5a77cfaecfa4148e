#include "Workbook.h"

#include "FieldTypes.h"
#include "Providers.h"
#include "SqliteImport.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

int typeIndex(const char *name)
{
    for (int i = 0; i < FieldTypeCount; ++i) {
        if (qstrcmp(FieldTypeNames[i], name) == 0)
            return i;
    }
    return 0;
}

// Serial day numbers count from 1899-12-30 (which absorbs the phantom 29 February 1900 for
// every date after it) or, in the 1904 system, from 1904-01-01.
QDateTime serialToDateTime(double serial, bool date1904)
{
    // A time of day alone (serial below 1) is day 0 of the 1900 system in both, which the
    // importer writes as a time.
    const QDate base = date1904 && serial >= 1 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
    if (!std::isfinite(serial) || serial < -1e6 || serial > 3e6)
        return QDateTime();
    const double days = std::floor(serial);
    qint64 ms = qint64(std::llround((serial - days) * 86400000.0));
    QDate date = base.addDays(qint64(days));
    if (ms >= 86400000) {
        date = date.addDays(1);
        ms -= 86400000;
    }
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(ms)));
}

QString cellText(const TSheetCell &cell, bool date1904)
{
    switch (cell.kind) {
    case TSheetCell::Number:
        return numberText(cell.number);
    case TSheetCell::Boolean:
        return cell.number != 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case TSheetCell::Date: {
        const QDateTime dt = serialToDateTime(cell.number, date1904);
        if (!dt.isValid())
            return numberText(cell.number);
        if (dt.time() == QTime(0, 0))
            return dt.date().toString(Qt::ISODate);
        return dt.date() == QDate(1899, 12, 30)
                   ? dt.time().toString(QStringLiteral("HH:mm:ss"))
                   : dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    default:
        return cell.text;
    }
}

} // namespace

void writeSheet(TSqliteProvider &target, const TSheet &sheet, bool header)
{
    writeSheet(target, sheet.name, sheet.date1904, header, [&sheet](const TSheetRowSink &sink) {
        for (const auto &row : sheet.rows)
            sink(row);
    });
}

void writeSheet(TSqliteProvider &target, const QString &name, bool date1904, bool header,
                const TSheetRowSource &source)
{
    auto hasValue = [](const TSheetRow &row) {
        return std::any_of(row.begin(), row.end(),
                           [](const auto &p) { return p.second.kind != TSheetCell::Empty; });
    };
    // First pass: the width, the header (the first row that holds a value) and each column's
    // kind over the records. -1: no value yet, -2: mixed.
    int width = 0;
    bool headerSeen = !header;
    QStringList headerNames;
    std::vector<int> kinds;
    source([&](const TSheetRow &row) {
        if (!hasValue(row))
            return;
        width = std::max(width, row.back().first + 1);
        if (!headerSeen) {
            headerSeen = true;
            headerNames.resize(row.back().first + 1);
            for (const auto &[column, cell] : row)
                headerNames[column] = cellText(cell, date1904).simplified();
            return;
        }
        if (kinds.size() < size_t(width))
            kinds.resize(size_t(width), -1);
        for (const auto &[column, cell] : row) {
            if (cell.kind == TSheetCell::Empty)
                continue;
            int &k = kinds[size_t(column)];
            if (k == -1)
                k = cell.kind;
            else if (k != cell.kind)
                k = -2;
        }
    });
    QStringList names = headerNames;
    while (names.size() < width)
        names.append(QString());
    if (width == 0)
        names.append(QString()); // an empty sheet still lists, with one column F1
    names = uniqueColumnNames(names);
    kinds.resize(size_t(names.size()), -1);

    std::vector<TSqliteTableWriter::Column> columns;
    for (int c = 0; c < names.size(); ++c) {
        const char *type = "WideString";
        switch (kinds[size_t(c)]) {
        case TSheetCell::Number:
            type = "Float";
            break;
        case TSheetCell::Date:
            type = "DateTime";
            break;
        case TSheetCell::Boolean:
            type = "Boolean";
            break;
        default:
            break;
        }
        columns.push_back({names[c], typeIndex(type)});
    }
    // Second pass: the records.
    TSqliteTableWriter writer(target.database(), name + u'$', columns);
    std::vector<QVariant> values(columns.size());
    bool skipHeader = header;
    source([&](const TSheetRow &row) {
        if (!hasValue(row))
            return;
        if (skipHeader) {
            skipHeader = false;
            return;
        }
        std::fill(values.begin(), values.end(), QVariant());
        for (const auto &[column, cell] : row) {
            const int kind = kinds[size_t(column)];
            QVariant &v = values[size_t(column)];
            if (cell.kind == TSheetCell::Empty)
                continue;
            if (kind == TSheetCell::Number)
                v = cell.number;
            else if (kind == TSheetCell::Boolean)
                v = qlonglong(cell.number != 0);
            else if (kind == TSheetCell::Date) {
                const QDateTime dt = serialToDateTime(cell.number, date1904);
                v = dt.isValid() ? QVariant(dt) : QVariant(cell.number);
            } else
                v = cellText(cell, date1904);
        }
        writer.addRow(values);
    });
    writer.commit();
}
