#pragma once

#include "ConnectionString.h"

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
    // The type index (FieldTypeNames) of column i of an executed query.
    virtual int fieldType(const QSqlQuery &query, int column) const;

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
