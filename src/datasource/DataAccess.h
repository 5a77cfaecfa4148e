#pragma once

#include "DataProvider.h"
#include "Passwords.h"
#include "SqlParameters.h"

#include <QDateTime>
#include <QObject>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

// The current record of an open query, as the field formatter reads it. Columns are found
// by index or by name (letter case ignored); values convert on request.
class TDataRecord
{
public:
    virtual ~TDataRecord() = default;
    virtual int fieldCount() const = 0;
    virtual QString fieldName(int index) const = 0;
    virtual int fieldType(int index) const = 0; // index of FieldTypeNames
    // The column of that name, or -1.
    virtual int indexOf(const QString &name) const = 0;
    virtual QVariant value(int index) const = 0;

    bool isNull(int index) const;
    QString text(int index) const;
    // Each conversion sets ok (when given) to whether the value reads as that kind.
    double number(int index, bool *ok = nullptr) const;
    qint64 integer(int index, bool *ok = nullptr) const;
    QDateTime dateTime(int index, bool *ok = nullptr) const;
    QByteArray bytes(int index) const;
};

// The connection: a connection string, opened on request through the provider it names.
class TDataConnection : public QObject
{
    Q_OBJECT
public:
    explicit TDataConnection(QObject *parent = nullptr);
    ~TDataConnection() override;

    QString connectionString() const { return m_connectionString; }
    // Closes first when the text says something else; blanks and the final ";" do not count.
    void setConnectionString(const QString &text);

    // Raises EProviderError with the provider's message and code.
    void open();
    void close();
    bool connected() const { return bool(m_provider); }
    // Table and view names, system tables left out; connects when needed.
    QStringList tableNames();

    TDataProvider *provider() const { return m_provider.get(); }

    // A string whose password value is empty (as templates store it) takes the password from
    // the vault; when the source then refuses the login, the prompt asks once and a password
    // that works goes into the vault. Not owned.
    void setPasswordSources(const TPasswordSources *sources) { m_passwords = sources; }

signals:
    // Emitted each time the connection is about to connect.
    void beforeConnect();
    void afterDisconnect();

private:
    QString m_connectionString;
    std::unique_ptr<TDataProvider> m_provider;
    const TPasswordSources *m_passwords = nullptr;
};

// A forward-only query: its SQL text in lines each ended by CR LF, its parameters parsed from
// that text and bound by position, and while open the current record.
class TDataQuery : public TDataRecord
{
public:
    TDataQuery() = default;
    ~TDataQuery() override;
    TDataQuery(const TDataQuery &) = delete;
    TDataQuery &operator=(const TDataQuery &) = delete;

    // The text is kept with every line ended by CR LF, as the query's line list holds it.
    void setSQL(const QString &text);
    QString sql() const { return m_sql; }

    void setConnection(TDataConnection *connection);
    TDataConnection *connection() const { return m_connection; }

    // Parses the SQL text into a fresh list of parameters, discarding the earlier one.
    void parseParameters();
    int paramCount() const { return int(m_params.names.size()); }
    QString paramName(int index) const { return m_params.names.value(index); }
    void setParamValue(int index, const QString &value);
    // The type (index of FieldTypeNames) of the column parameter i is compared with, as its
    // values have it, so that its value is read and bound as one of those; 0 when not known or
    // when the source types parameters itself. Connects when needed.
    int paramColumnType(int index);

    // Connects when needed, binds every parameter and runs the SQL. Raises EProviderError.
    void open();
    void close();
    bool active() const { return m_active; }
    bool eof() const { return m_eof; }
    void next();

    int fieldCount() const override { return int(m_names.size()); }
    QString fieldName(int index) const override { return m_names.value(index); }
    int fieldType(int index) const override;
    int indexOf(const QString &name) const override;
    QVariant value(int index) const override;
    // The record set's field by name; raises EProviderError when there is none.
    int fieldByName(const QString &name) const;

private:
    QString m_sql;
    TDataConnection *m_connection = nullptr;
    TSqlParameters m_params;
    std::vector<QString> m_values;
    std::vector<int> m_paramTypes; // -1: not looked up yet
    std::unique_ptr<QSqlQuery> m_query;
    TDataProvider *m_reading = nullptr; // the provider whose read transaction this query holds
    QStringList m_names;
    std::vector<int> m_types;
    std::vector<bool> m_approximate; // float columns the driver hands over as text
    bool m_active = false;
    bool m_eof = true;
};
