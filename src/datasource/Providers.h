#pragma once

#include "DataProvider.h"

struct sqlite3;

// A SQLite database: a file opened read-only, or (empty name) the in-memory database that a
// file importer fills on connect.
class TSqliteProvider : public TDataProvider
{
public:
    explicit TSqliteProvider(const QString &file);
    QStringList tableNames() const override;
    int fieldType(const QSqlQuery &query, int column) const override;
    sqlite3 *handle() const;
};

// A server reached through its Qt driver: PostgreSQL (QPSQL) or any ODBC source (QODBC).
// Queries written for the file sources quote names in brackets; a server that quotes with
// double quotes gets them rewritten.
class TServerProvider : public TDataProvider
{
public:
    enum Kind
    {
        PostgreSQL,
        Odbc
    };
    TServerProvider(Kind kind, const TConnectionString &connection);
    QString prepareSql(const QString &sql) const override;

private:
    bool m_rewriteBrackets = false;
};

// Importers into an in-memory SQLite database. Each raises EProviderError naming the file and
// the fault when the file cannot be read.
struct TTextFolderOptions
{
    QString folder;
    int maxScanRows = 25; // 0: every row
    bool header = true;   // the first line names the columns (Schema.ini may say otherwise)
};
void importTextFolder(TSqliteProvider &target, const TTextFolderOptions &options);
// Without header, the first row of each sheet is a record like the others.
void importXls(TSqliteProvider &target, const QString &file, bool header = true);
void importXlsx(TSqliteProvider &target, const QString &file, bool header = true);
void importAccess(TSqliteProvider &target, const QString &file);

// "[name]" outside literals becomes "name" (a '"' inside doubled) for servers that reject
// brackets; everything in quotes stays as written.
QString rewriteBrackets(const QString &sql);

// The connection string inside a data link file: UTF-16LE with BOM or 8-bit text, an "[oledb]"
// header, ";" comment lines, then the string. Raises EProviderError naming the file.
QString readDataLinkFile(const QString &file);
QString parseDataLinkText(const QByteArray &bytes, const QString &file);
// Where bare data link file names are looked up: $VANTERO_DATA_LINKS, else "Data Links" in the
// user's data folder. The folder may not exist yet.
QString dataLinkFolder();
