#pragma once

#include "DataAccess.h"
#include "Parameters.h"

#include <QDialog>

#include <memory>

class QComboBox;
struct TQueryCondition;

namespace Ui {
class TfrmQryWizard;
}

// A field as the connection dialog lists it: name and data type (index of FieldTypeNames).
struct TQueryField
{
    QString name;
    int type = 0;
};

// The query wizard: up to two conditions and a sort field composed into SQL, or SQL typed
// freely; OK accepts only a text that opens with at least one record.
class TfrmQryWizard : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmQryWizard(QWidget *parent = nullptr);
    ~TfrmQryWizard() override;

    TDataConnection *Connection = nullptr;
    QString SQLText;
    QString QuoteChars;
    QString QuotedTable;
    bool AdvancedSQL = false;
    bool Dirty = false;
    QString ParamValues;
    TDataQuery ADOQuery1;

    // How the test open asks for parameter values (the parameter dialog unless replaced).
    void setParameterPromptFactory(TParameterPromptFactory factory);

    bool PrepareWizard(TDataConnection *connection, const QList<TQueryField> &fields);
    void SetSQL(const QString &text, bool advanced);
    void SetTable(const QString &table, const QString &quotePair);
    void SetOrderBy(const QString &listText);
    void SetWhere(const QString &listText);
    // The connector of the two conditions, restored without recomposing the held text.
    void SetWhereOr(bool useOr);
    bool GetWhereOr() const;
    QString GetOrderBy() const;
    QString GetWhere() const;

    void mSelectEnter();
    void mSelectExit();
    void btnOKClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void cbWherefldsChange();
    TQueryCondition condition(const QComboBox *field, const QComboBox *op,
                              const QComboBox *value) const;
    void restoreCondition(QComboBox *field, QComboBox *op, QComboBox *value,
                          const QString &fieldName, const QString &opName, const QString &stored);

    std::unique_ptr<Ui::TfrmQryWizard> ui;
    QString m_table;
    TParameterPromptFactory m_promptFactory;
};
