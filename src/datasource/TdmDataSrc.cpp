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
    emit fieldListCleared();
}

void TdmDataSrc::SetConnection(const QString &connectionString)
{
    emit fieldListCleared();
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
    emit fieldListCleared();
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
    return d;
}
