#pragma once

#include "DataProvider.h"

#include <QSet>

struct sqlite3;

// A SQLite database: a file opened read-only, or (empty name) the in-memory database that a
// file importer fills on connect.
class TSqliteProvider : public TDataProvider
{
public:
    explicit TSqliteProvider(const QString &file);
    QStringList tableNames() const override;
    // Imported sources take Access SQL and dates as Access users write them.
    QString prepareSql(const QString &sql) const override;
    QVariant parameterValue(const QString &text, int columnType) const override;
    int columnType(const QString &table, const QString &column) override;
    int fieldType(const QSqlQuery &query, int column) const override;
    void checkPrepared(const QSqlQuery &query) const override;
    sqlite3 *handle() const;

private:
    bool m_imported = false;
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
    TSqlDialect dialect() const override { return TSqlDialect::Server; }
    int fieldType(const QSqlQuery &query, int column) const override;
    bool approximate(const QSqlQuery &query, int column) const override;
    void beginRead() override;
    void endRead() override;

private:
    Kind m_kind;
    bool m_rewriteBrackets = false;
    int m_reads = 0;
    mutable bool m_qualifiedRead = false;
    mutable QSet<QString> m_qualified; // tables listed as "schema.table"
};

// Importers into an in-memory SQLite database. Each raises EProviderError naming the file and
// the fault when the file cannot be read.
struct TTextFolderOptions
{
    QString folder;
    int maxScanRows = 25; // 0: every row
    bool header = true;   // the first line names the columns (Schema.ini may say otherwise)
};
// A folder of text files, each a table named like the text driver names it ("people#csv").
// Listing reads no file; a table is imported when a query first uses it, so that one broken or
// huge file fails or costs only the queries that use it.
class TTextFolderProvider : public TSqliteProvider
{
public:
    explicit TTextFolderProvider(const TTextFolderOptions &options);
    QStringList tableNames() const override;
    bool loadMissingTable(const QString &error) override;

private:
    static QString tableName(const QString &file);
    TTextFolderOptions m_options;
    QStringList m_files;
    QSet<QString> m_imported; // lower-case table names
};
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
