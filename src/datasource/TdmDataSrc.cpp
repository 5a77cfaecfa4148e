#include "TdmDataSrc.h"

#include "ConnectionString.h"
#include "PropertyList.h"
#include "ProviderError.h"

namespace {
TdmDataSrc *theInstance = nullptr;
}

TdmDataSrc::TdmDataSrc(QObject *parent) : QObject(parent)
{
    if (!theInstance)
        theInstance = this;
    connect(&ADOConnection1, &TDataConnection::beforeConnect, this,
            &TdmDataSrc::ADOConnection1BeforeConnect);
    m_vault.persistent = std::make_unique<TKeychainVault>();
    m_passwords.vault = &m_vault;
    ADOConnection1.setPasswordSources(&m_passwords);
}

TdmDataSrc::~TdmDataSrc()
{
    CloseQuery();
    ADOConnection1.close();
    if (theInstance == this)
        theInstance = nullptr;
}

TdmDataSrc *TdmDataSrc::instance()
{
    return theInstance;
}

void TdmDataSrc::ADOConnection1BeforeConnect()
{
    clearFieldItems();
}

void TdmDataSrc::clearFieldItems()
{
    m_fieldItems.clear();
    emit fieldListCleared();
}

void TdmDataSrc::SetFieldItems(const QList<TFieldItem> &items)
{
    m_fieldItems = items;
    emit fieldListFilled();
}

void TdmDataSrc::SetConnection(const QString &connectionString)
{
    clearFieldItems();
    CloseQuery();
    ADOConnection1.close();
    ADOConnection1.setConnectionString(connectionString);
}

void TdmDataSrc::CloseQuery()
{
    ADOQuery1.close();
    ADOQuery1.setConnection(nullptr);
}

bool TdmDataSrc::OpenQuery(bool ask)
{
    ADOQuery1.setConnection(&ADOConnection1);
    const bool ok = ask ? AskParameters(ADOQuery1, ParamValues, m_promptFactory)
                        : ApplyParameters(ADOQuery1, ParamValues);
    if (ok)
        ADOQuery1.open();
    return ok;
}

void TdmDataSrc::SetDefinition(const QString &tableName, const QString &sqlText,
                               const QString &paramValues)
{
    clearFieldItems();
    CloseQuery();
    TableName = tableName;
    ParamValues = paramValues;
    ADOQuery1.setSQL(sqlText);
}

QString TdmDataSrc::SQLText() const
{
    return removeTrailingLineBreak(ADOQuery1.sql());
}

void TdmDataSrc::setParameterPromptFactory(TParameterPromptFactory factory)
{
    m_promptFactory = std::move(factory);
}

void TdmDataSrc::loadDefinition(const std::optional<TDataSourceDefinition> &definition)
{
    if (!definition) {
        SetConnection(QString());
        return;
    }
    SetConnection(definition->connectionString);
    SetDefinition(definition->tableName, definition->sqlText, definition->paramValues);
    QuoteChars = definition->quoteChars;
    OrderByList = definition->orderByList;
    WhereList = definition->whereList;
    AdvancedSQL = definition->advancedSQL;
    WhereOr = definition->whereOr;
}

TDataSourceDefinition TdmDataSrc::definition() const
{
    TDataSourceDefinition d;
    const QString text = ADOConnection1.connectionString();
    d.connectionString = text;
    try {
        const TConnectionString cs = TConnectionString::parse(text);
        if (!cs.password().isEmpty())
            d.connectionString = cs.withoutPasswords().toString();
    } catch (const EProviderError &) {
        // A string that does not parse cannot be told apart into keys; it is kept as typed.
    }
    d.tableName = TableName;
    d.sqlText = SQLText();
    d.paramValues = ParamValues;
    d.quoteChars = QuoteChars;
    d.orderByList = OrderByList;
    d.whereList = WhereList;
    d.advancedSQL = AdvancedSQL;
    d.whereOr = WhereOr;
    return d;
}

void TdmDataSrc::setPasswordVault(std::unique_ptr<TPasswordVault> vault)
{
    m_vault.persistent = std::move(vault);
}

void TdmDataSrc::setPasswordPrompt(TPasswordPrompt prompt)
{
    m_passwords.prompt = std::move(prompt);
}

void TdmDataSrc::storeDefinition(TPropertyList &properties)
{
    const TDataSourceDefinition d = definition();
    storeDataSourceKeys(properties, d);
    try {
        const TConnectionString cs = TConnectionString::parse(ADOConnection1.connectionString());
        if (!cs.password().isEmpty())
            m_vault.write(cs.withoutPasswords().toString(), cs.password());
    } catch (const EProviderError &) {
    }
}

std::optional<QString> TdmDataSrc::SessionVault::read(const QString &key)
{
    const auto it = m_remembered.constFind(key);
    if (it != m_remembered.constEnd())
        return it.value();
    if (persistent) {
        if (std::optional<QString> password = persistent->read(key)) {
            m_remembered.insert(key, *password);
            return password;
        }
    }
    return std::nullopt;
}

bool TdmDataSrc::SessionVault::write(const QString &key, const QString &password)
{
    m_remembered.insert(key, password);
    return persistent ? persistent->write(key, password) : true;
}
