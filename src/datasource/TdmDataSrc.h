#pragma once

#include "DataAccess.h"
#include "Parameters.h"
#include "TemplateKeys.h"

#include <QHash>
#include <QObject>

#include <memory>

// The one holder of the current template's data source: the connection, one query over it,
// and the definition pieces the dialogs edit and the template stores.
class TdmDataSrc : public QObject
{
    Q_OBJECT
public:
    explicit TdmDataSrc(QObject *parent = nullptr);
    ~TdmDataSrc() override; // DataModuleDestroy

    // The instance created at start-up; null before it and after it is destroyed.
    static TdmDataSrc *instance();

    TDataConnection ADOConnection1;
    // While open, its current record (TDataRecord) is what the merge reads.
    TDataQuery ADOQuery1;
    QString TableName;
    QString QuoteChars;
    QString OrderByList;
    QString WhereList;
    bool AdvancedSQL = true;
    bool WhereOr = false; // the wizard's conditions are joined by OR
    QString ParamValues;

    // Empties the field list, closes the query and the connection and sets the connection
    // string; does not connect.
    void SetConnection(const QString &connectionString);
    // Closes the query and detaches it from the connection.
    void CloseQuery();
    // Attaches the query, asks for (ask) or applies the parameter values and, when that
    // succeeds, opens the query; returns what the parameter step returned. Connection and
    // SQL errors pass to the caller as EProviderError.
    bool OpenQuery(bool ask);
    void SetDefinition(const QString &tableName, const QString &sqlText,
                       const QString &paramValues);
    // The query's SQL text with one trailing line break removed.
    QString SQLText() const;

    // How AskParameters asks; without one, asking fails as a cancel would.
    void setParameterPromptFactory(TParameterPromptFactory factory);
    const TParameterPromptFactory &parameterPromptFactory() const { return m_promptFactory; }
    // What a connection of the data source dialogs uses, so that a string stored without its
    // password connects there as it does here.
    const TPasswordSources *passwordSources() const { return &m_passwords; }

    // The columns of the current data source with their types, as the field list shows them:
    // set by the connection dialog after a successful commit, emptied with fieldListCleared.
    struct TFieldItem
    {
        QString name;
        int type = 0; // index of FieldTypeNames
        bool operator==(const TFieldItem &o) const { return name == o.name && type == o.type; }
    };
    const QList<TFieldItem> &fieldItems() const { return m_fieldItems; }
    void SetFieldItems(const QList<TFieldItem> &items);
    // Where passwords are kept between sessions (the system keyring unless replaced; null
    // keeps them for this session only) and how the user is asked for one the template does
    // not hold. Passwords given in this session are remembered for it, so each is asked for
    // once.
    void setPasswordVault(std::unique_ptr<TPasswordVault> vault);
    void setPasswordPrompt(TPasswordPrompt prompt);

    // Loading a template: SetConnection, SetDefinition and the members from the stored keys,
    // or the reset for a template without a data source. Never connects.
    void loadDefinition(const std::optional<TDataSourceDefinition> &definition);
    // The same from the template's properties; a template without a data source gets the
    // eight keys with their defaults.
    void loadFromTemplate(TPropertyList &properties)
    {
        loadDefinition(readDataSourceKeys(properties));
    }
    // What saving writes into the template properties. The connection string is stored
    // without its password values.
    TDataSourceDefinition definition() const;
    // Saving: the keys from definition(), and a password of the connection string into the
    // vault so that the stored string without it still connects.
    void storeDefinition(TPropertyList &properties);

signals:
    // The field list (of the editor) is to be emptied: SetConnection, SetDefinition, and each
    // time the connection is about to connect.
    void fieldListCleared();
    void fieldListFilled();

private:
    void ADOConnection1BeforeConnect();
    void clearFieldItems();
    TParameterPromptFactory m_promptFactory;
    QList<TFieldItem> m_fieldItems;

    // This session's passwords first, then the persistent vault.
    class SessionVault : public TPasswordVault
    {
    public:
        std::optional<QString> read(const QString &key) override;
        bool write(const QString &key, const QString &password) override;
        std::unique_ptr<TPasswordVault> persistent;

    private:
        QHash<QString, QString> m_remembered;
    };
    SessionVault m_vault;
    TPasswordSources m_passwords;
};
