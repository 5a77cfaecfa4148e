#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class TDataConnection;

// Records for "vantero merge --data FILE": a file of the template's columns read in place of the
// template's own source. The file is only ever a value of the connection string (quoted as that
// syntax needs) and the table is one the source itself lists, so neither reaches SQL as typed.
struct TDataFileSource
{
    QString connectionString;
    QString table;              // as the source lists it
    QString sql;                // every record of the table, in the file's order
    QStringList paths;          // what is read, kept from being overwritten by the output
    std::optional<int> records; // how many the table holds, when the source could count them

    // file: a CSV file (.csv, .txt, .tab, .tsv, .asc), a workbook (.xlsx, .xls), a SQLite
    // database or an Access database (.mdb, .accdb); workbooks and databases are told by their
    // content first. table: the one --table names, or empty: the file's only table, else the
    // template's table when the file has one of that name. The connection is set to the file
    // and left open, the table read once for the count and the merge. Raises Exception with
    // the reason.
    static TDataFileSource open(const QString &file, const QString &table,
                                const QString &templateTable, TDataConnection &connection);
};

// The number a counting query (one row of one column) gives, its parameters taking the
// remembered values; none when it gives no whole number that fits an int, or its parameters
// cannot all be given. Raises EProviderError when the query fails.
std::optional<int> countRecords(TDataConnection &connection, const QString &sql,
                                const QString &paramValues = QString());
