#include "TfrmQryWizard.h"

#include "ComposedQuery.h"
#include "FieldTypes.h"
#include "MyStringList.h"
#include "PropertyList.h"
#include "ProviderError.h"
#include "TTitleFit.h"
#include "TfrmGetParm.h"
#include "UserPrompts.h"
#include "ui_TfrmQryWizard.h"

#include <QEvent>

#include <tuple>

namespace {

// The types a condition or a sort can use; memos, pictures and other binary or structured
// data cannot be compared or ordered.
bool usableType(int type)
{
    static const char *const kept[] = {"String",   "Smallint", "Integer", "Word",      "Boolean",
                                       "Float",    "Currency", "BCD",     "Date",      "Time",
                                       "DateTime", "Bytes",    "AutoInc", "FixedChar", "WideString",
                                       "Largeint", "TimeStamp"};
    const QString name = fieldTypeName(type);
    for (const char *k : kept) {
        if (name == QLatin1String(k))
            return true;
    }
    return false;
}

// The first entry asks for the value at merge time; typing over it makes it a value, whatever
// the language the entry is shown in.
bool askLaterSelected(const QComboBox *value)
{
    return value->currentIndex() == 0 && value->currentText() == value->itemText(0);
}

bool selectEntry(QComboBox *box, const QString &text)
{
    for (int i = 0; i < box->count(); ++i) {
        if (box->itemText(i).compare(text, Qt::CaseInsensitive) == 0) {
            box->setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

} // namespace

TfrmQryWizard::TfrmQryWizard(QWidget *parent) : QDialog(parent), ui(new Ui::TfrmQryWizard)
{
    ui->setupUi(this);
    TTitleFit::apply(this);
    m_promptFactory = TfrmGetParm::factory(this);
    for (QComboBox *field : {ui->cbWhereflds, ui->cbWhereflds2, ui->cbOrderFlds})
        field->setCurrentIndex(-1);
    for (QComboBox *value : {ui->cbWhereStr, ui->cbWhereStr2}) {
        value->setCurrentIndex(-1);
        value->setEditText(QString());
    }
    // The operators and the sort orders are short fixed lists: always shown whole, while the
    // value boxes take the width that is left, growing with the dialog.
    for (QComboBox *box : {ui->cbWhereOper, ui->cbWhereOper2, ui->cbOrderAscDesc})
        box->setMinimumWidth(box->sizeHint().width());
    // Enter confirms the typed value; it never becomes an entry of the list.
    for (QComboBox *box : {ui->cbWhereStr, ui->cbWhereStr2, ui->cbOrderAscDesc})
        box->setInsertPolicy(QComboBox::NoInsert);
    for (QComboBox *box : {ui->cbWhereflds, ui->cbWhereflds2, ui->cbOrderFlds, ui->cbWhereOper,
                           ui->cbWhereOper2, ui->cbWhereStr, ui->cbWhereStr2, ui->cbOrderAscDesc}) {
        connect(box, &QComboBox::currentIndexChanged, this, &TfrmQryWizard::cbWherefldsChange);
        if (box->isEditable())
            connect(box, &QComboBox::editTextChanged, this, &TfrmQryWizard::cbWherefldsChange);
    }
    connect(ui->rbAnd, &QRadioButton::clicked, this, &TfrmQryWizard::cbWherefldsChange);
    connect(ui->rbOr, &QRadioButton::clicked, this, &TfrmQryWizard::cbWherefldsChange);
    ui->mSelect->installEventFilter(this);
    connect(ui->btnOK, &QPushButton::clicked, this, &TfrmQryWizard::btnOKClick);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmQryWizard::~TfrmQryWizard() = default;

void TfrmQryWizard::setParameterPromptFactory(TParameterPromptFactory factory)
{
    m_promptFactory = std::move(factory);
}

bool TfrmQryWizard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->mSelect) {
        if (event->type() == QEvent::FocusIn)
            mSelectEnter();
        else if (event->type() == QEvent::FocusOut)
            mSelectExit();
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmQryWizard::cbWherefldsChange()
{
    Dirty = true;
}

bool TfrmQryWizard::PrepareWizard(TDataConnection *connection, const QList<TQueryField> &fields)
{
    Connection = connection;
    for (QComboBox *box : {ui->cbWhereflds, ui->cbWhereflds2, ui->cbOrderFlds}) {
        box->clear();
        for (const TQueryField &field : fields) {
            if (usableType(field.type))
                box->addItem(field.name, field.type);
        }
        box->setCurrentIndex(-1);
    }
    ParamValues.clear();
    Dirty = false;
    AdvancedSQL = false;
    return true;
}

void TfrmQryWizard::SetSQL(const QString &text, bool advanced)
{
    SQLText = removeTrailingLineBreak(text);
    ui->mSelect->setPlainText(SQLText);
    AdvancedSQL = advanced;
    ui->PageControl1->setCurrentWidget(advanced ? ui->tsAdvanced : ui->tsWhere);
}

void TfrmQryWizard::SetTable(const QString &table, const QString &quotePair)
{
    QuoteChars = quotePair.size() < 2 ? QStringLiteral("  ") : quotePair;
    m_table = table;
    QuotedTable = QuoteChars[0] + table + QuoteChars[1];
}

void TfrmQryWizard::SetOrderBy(const QString &listText)
{
    const bool dirty = Dirty;
    const TMyStringList list = TMyStringList::fromDelimitedText(listText);
    if (list.size() == 2) {
        selectEntry(ui->cbOrderFlds, list[0]);
        selectEntry(ui->cbOrderAscDesc, list[1]);
    }
    Dirty = dirty;
}

void TfrmQryWizard::restoreCondition(QComboBox *field, QComboBox *op, QComboBox *value,
                                     const QString &fieldName, const QString &opName,
                                     const QString &stored)
{
    if (!selectEntry(field, fieldName))
        return;
    selectEntry(op, opName);
    if (!stored.isEmpty() && stored.startsWith(u':')) {
        value->setCurrentIndex(0);
        return;
    }
    QString text = stored;
    if (stored.startsWith(u'\'')) {
        // Up to the closing quote; a doubled quote is one quote of the value.
        text.clear();
        for (int i = 1; i < stored.size(); ++i) {
            if (stored[i] == u'\'') {
                if (i + 1 < stored.size() && stored[i + 1] == u'\'') {
                    text += u'\'';
                    ++i;
                    continue;
                }
                break;
            }
            text += stored[i];
        }
    }
    value->setCurrentIndex(-1);
    value->setEditText(text);
}

void TfrmQryWizard::SetWhere(const QString &listText)
{
    const bool dirty = Dirty;
    const TMyStringList list = TMyStringList::fromDelimitedText(listText);
    if (list.size() == 6) {
        restoreCondition(ui->cbWhereflds, ui->cbWhereOper, ui->cbWhereStr, list[0], list[1],
                         list[2]);
        restoreCondition(ui->cbWhereflds2, ui->cbWhereOper2, ui->cbWhereStr2, list[3], list[4],
                         list[5]);
    }
    Dirty = dirty;
}

void TfrmQryWizard::SetWhereOr(bool useOr)
{
    (useOr ? ui->rbOr : ui->rbAnd)->setChecked(true);
}

bool TfrmQryWizard::GetWhereOr() const
{
    return ui->rbOr->isChecked();
}

QString TfrmQryWizard::GetOrderBy() const
{
    return TMyStringList{ui->cbOrderFlds->currentText(), ui->cbOrderAscDesc->currentText()}
        .delimitedText();
}

TQueryCondition TfrmQryWizard::condition(const QComboBox *field, const QComboBox *op,
                                         const QComboBox *value) const
{
    TQueryCondition c;
    if (field->currentIndex() >= 0) {
        c.field = field->currentText();
        c.fieldType = field->currentData().toInt();
    }
    if (op->currentIndex() >= 0)
        c.shownOperator = op->currentText();
    c.askLater = askLaterSelected(value);
    c.value = value->currentText();
    return c;
}

QString TfrmQryWizard::GetWhere() const
{
    TMyStringList list;
    for (const auto &[field, op, value] :
         {std::tuple{ui->cbWhereflds, ui->cbWhereOper, ui->cbWhereStr},
          std::tuple{ui->cbWhereflds2, ui->cbWhereOper2, ui->cbWhereStr2}}) {
        TQueryCondition c = condition(field, op, value);
        c.field = field->currentText();
        list << c.field << op->currentText() << storedConditionValue(c);
    }
    return list.delimitedText();
}

void TfrmQryWizard::mSelectEnter()
{
    if (!Dirty)
        return;
    AdvancedSQL = false;
    Dirty = false;
    const bool descending = ui->cbOrderAscDesc->currentIndex() == 1 &&
                            ui->cbOrderAscDesc->currentText() == ui->cbOrderAscDesc->itemText(1);
    SQLText = composeQuery(
        QuoteChars, m_table, condition(ui->cbWhereflds, ui->cbWhereOper, ui->cbWhereStr),
        condition(ui->cbWhereflds2, ui->cbWhereOper2, ui->cbWhereStr2), ui->rbOr->isChecked(),
        ui->cbOrderFlds->currentIndex() >= 0 ? ui->cbOrderFlds->currentText() : QString(),
        descending);
    ui->mSelect->setPlainText(SQLText);
}

void TfrmQryWizard::mSelectExit()
{
    const QString s = removeTrailingLineBreak(ui->mSelect->toPlainText());
    if (!s.isEmpty() && s != SQLText) {
        SQLText = s;
        AdvancedSQL = true;
    }
    ui->mSelect->setPlainText(SQLText);
}

void TfrmQryWizard::btnOKClick()
{
    if (ui->mSelect->hasFocus())
        mSelectExit();
    mSelectEnter();
    ADOQuery1.close();
    ADOQuery1.setConnection(nullptr);
    try {
        ADOQuery1.setSQL(SQLText);
        ADOQuery1.setConnection(Connection);
        if (!AskParameters(ADOQuery1, ParamValues, m_promptFactory))
            return;
        ADOQuery1.open();
        if (!ADOQuery1.eof()) {
            accept();
            return;
        }
        TUserPrompts::current().message(TUserPrompts::Error,
                                        tr("SQL ok, but Data Source is empty!"), TUserPrompts::Ok,
                                        TUserPrompts::Ok);
    } catch (const EProviderError &) {
        ADOQuery1.close();
        TUserPrompts::current().message(TUserPrompts::Error, tr("SQL syntax error!"),
                                        TUserPrompts::Ok, TUserPrompts::Ok);
    }
}
