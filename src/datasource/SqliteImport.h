#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// Writes one imported table into the in-memory SQLite database through SQLite's own API: a
// prepared insert in one transaction, which is what keeps a 100,000-row import under a second.
class TSqliteTableWriter
{
public:
    struct Column
    {
        QString name;
        int type; // index of FieldTypeNames
    };

    // Creates the table; raises EProviderError when SQLite refuses it.
    TSqliteTableWriter(const QSqlDatabase &db, const QString &table,
                       const std::vector<Column> &columns);
    ~TSqliteTableWriter();
    TSqliteTableWriter(const TSqliteTableWriter &) = delete;
    TSqliteTableWriter &operator=(const TSqliteTableWriter &) = delete;

    // One row: a null QVariant is NULL; numbers, text, dates (as ISO text) and bytes are kept
    // as they are. Missing trailing values are NULL.
    void addRow(const std::vector<QVariant> &values);
    // The same field by field, for a big import: bind each column (0-based; a column left
    // unbound is NULL), then insertRow(). The text must live until insertRow().
    void bindInteger(int column, qint64 value);
    void bindDouble(int column, double value);
    void bindText(int column, QStringView text);
    void bindValue(int column, const QVariant &value);
    void insertRow();
    void commit();

    int columnCount() const { return m_columnCount; }
    // A column that shows up in later rows only (a ragged file): added, NULL in the rows
    // before it.
    void addColumn(const Column &column);
    // A column that turns out to need another type: the table is written anew, the values so
    // far kept as the text they print as.
    void retypeColumn(int index, int type);

    // The declared type written for a type index: "<TypeName> <affinity>".
    static QString declaredType(int type);

private:
    void check(int rc, const char *what);
    QString createSql(const QString &table) const;
    void prepareInsert();
    sqlite3 *m_db = nullptr;
    QString m_table;
    std::vector<Column> m_columns;
    sqlite3_stmt *m_insert = nullptr;
    int m_columnCount = 0;
    bool m_committed = false;
};

// Column names made unique and non-empty the way a header row needs: an empty name becomes
// "F" + its 1-based position, a repeated one gets a number appended.
QStringList uniqueColumnNames(const QStringList &names);
