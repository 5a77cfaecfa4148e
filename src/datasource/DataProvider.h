#pragma once

#include "ConnectionString.h"
#include "SqlStatement.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <memory>

class QSqlQuery;

// One open data source. Every provider ends in a Qt SQL connection: file formats are read into
// an in-memory SQLite database on connect, so that one SQL dialect serves all of them; servers
// are reached through their Qt driver. The connection is removed when the provider is.
class TDataProvider
{
public:
    virtual ~TDataProvider();
    TDataProvider(const TDataProvider &) = delete;
    TDataProvider &operator=(const TDataProvider &) = delete;

    QSqlDatabase database() const;
    // Table and view names, system tables left out, in the order the source gives them.
    virtual QStringList tableNames() const;
    // The SQL the server receives for the text the user wrote (positional "?" already in).
    virtual QString prepareSql(const QString &sql) const { return sql; }
    // The value bound for a parameter given as text, compared with a column of the given type
    // (index of FieldTypeNames; 0 when not known).
    virtual QVariant parameterValue(const QString &text, int columnType) const;
    // The type of a column of a table or view as its values have it, for the parameters
    // compared with it; 0 when the source types parameters itself or the table has no such
    // column.
    virtual int columnType(const QString &table, const QString &column);
    // The type index (FieldTypeNames) of column i of an executed query.
    virtual int fieldType(const QSqlQuery &query, int column) const;
    // Whether column i holds approximate numbers (float, double) that the driver may hand over
    // as text: they are read back as numbers, so that they print as numbers do.
    virtual bool approximate(const QSqlQuery &, int) const { return false; }
    // How the text that prepareSql() gives is read, for the check that it only reads.
    virtual TSqlDialect dialect() const { return TSqlDialect::Sqlite; }
    // A prepared statement that would still write: raises EProviderError.
    virtual void checkPrepared(const QSqlQuery &) const {}
    // Around each open query: a server runs it in a read-only transaction that is rolled
    // back at the end. Reads nest; the outermost one begins and ends the transaction.
    virtual void beginRead() {}
    // SQLite said a table is missing (its message): a source that imports tables when a
    // query uses them imports it and returns true; raises EProviderError when that fails.
    virtual bool loadMissingTable(const QString &) { return false; }
    virtual void endRead() {}

protected:
    TDataProvider();
    // Opens the Qt connection named after this provider; raises EProviderError on failure,
    // with the file or server named in the message by the caller's `what`.
    QSqlDatabase addDatabase(const QString &driver);
    void openDatabase(const QString &what);

    QString m_connectionName;
};

// Opens the provider the connection string names. Raises EProviderError (or
// EConnectionStringError) with a message fit for the user; the password is never in it.
std::unique_ptr<TDataProvider> openProvider(const QString &connectionString);

// The type index for a SQLite declared type. Imported tables declare two words, our type name
// then the affinity ("Memo TEXT"), so the name survives; a plain SQLite file's types map by
// SQLite's own affinity rules.
int typeIndexForDeclaredType(const QString &declared);
