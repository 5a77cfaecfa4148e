#include "TfrmODBCList.h"

#include "ComposedQuery.h"
#include "ConnectionString.h"
#include "DocumentFile.h"
#include "DocumentOps.h"
#include "FieldTag.h"
#include "PropertyList.h"
#include "ProviderError.h"
#include "TConnEditForm.h"
#include "TTitleFit.h"
#include "TdmDataSrc.h"
#include "TemplateKeys.h"
#include "TextDocumentConverter.h"
#include "TfrmODBCWiz.h"
#include "TfrmQryWizard.h"
#include "ui_TfrmODBCList.h"

#include <QApplication>
#include <QGuiApplication>
#include <QSignalBlocker>
#include <QTextDocument>

const QString TfrmODBCList::AccessPrefix =
    QStringLiteral(R"(Provider=Microsoft.Jet.OLEDB.4.0;User ID=Admin;Data Source=)");
const QString TfrmODBCList::AccessSuffix = QStringLiteral(
    R"(;Mode=Read;Extended Properties="";Jet OLEDB:System database="";Jet OLEDB:Registry Path="";Jet OLEDB:Database Password="";Jet OLEDB:Engine Type=5;Jet OLEDB:Database Locking Mode=0;Jet OLEDB:Global Partial Bulk Ops=2;Jet OLEDB:Global Bulk Transactions=1;Jet OLEDB:New Database Password="";Jet OLEDB:Create System Database=False;Jet OLEDB:Encrypt Database=False;Jet OLEDB:Don't Copy Locale on Compact=False;Jet OLEDB:Compact Without Replica Repair=False;Jet OLEDB:SFP=False)");
const QString TfrmODBCList::ExcelPrefix =
    QStringLiteral(R"(Provider=Microsoft.Jet.OLEDB.4.0;Password="";User ID=Admin;Data Source=)");
const QString TfrmODBCList::ExcelSuffix = QStringLiteral(
    R"(;Mode=Read;Extended Properties=excel 8.0;Jet OLEDB:System database="";Jet OLEDB:Registry Path="";Jet OLEDB:Database Password="";Jet OLEDB:Engine Type=35;Jet OLEDB:Database Locking Mode=0;Jet OLEDB:Global Partial Bulk Ops=2;Jet OLEDB:Global Bulk Transactions=1;Jet OLEDB:New Database Password="";Jet OLEDB:Create System Database=False;Jet OLEDB:Encrypt Database=False;Jet OLEDB:Don't Copy Locale on Compact=False;Jet OLEDB:Compact Without Replica Repair=False;Jet OLEDB:SFP=False)");
const QString TfrmODBCList::CsvPrefix = QStringLiteral(
    R"(Provider=MSDASQL.1;Persist Security Info=False;Mode=Read;Extended Properties="DBQ=)");
const QString TfrmODBCList::CsvMiddle = QStringLiteral(R"(;DefaultDir=)");
const QString TfrmODBCList::CsvSuffix = QStringLiteral(
    R"(;Driver={Microsoft Text Driver (*.txt; *.csv)};Extensions=txt,csv,tab,asc;FIL=text;FILEDSN=;MaxBufferSize=2048;MaxScanRows=25;PageTimeout=5;SafeTransactions=0;Threads=3;UID=admin;UserCommitSync=Yes;")");

namespace {

const QString CRLF = QStringLiteral("\r\n");

// A value as an OLE DB string holds it: in double quotes (each one inside doubled) where it
// must be, as it is otherwise.
QString oledbValue(const QString &value)
{
    if (!TConnectionString::needsQuotes(value))
        return value;
    return u'"' + QString(value).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// A value of the ODBC string nested in Extended Properties="...": in braces (each "}" inside
// doubled) where it must be, and with the double quotes of the outer value doubled.
QString nestedOdbcValue(const QString &value)
{
    QString written = value;
    if (TConnectionString::needsQuotes(value))
        written = u'{' + written.replace(u'}', QStringLiteral("}}")) + u'}';
    return written.replace(u'"', QStringLiteral("\"\""));
}

TUserPrompts::Button tell(TUserPrompts::Kind kind, const QString &text)
{
    return TUserPrompts::current().message(kind, text, TUserPrompts::Ok, TUserPrompts::Ok);
}

// The plain table query in one quote pair. A name holding the closing quote cannot be put
// between that pair without changing what the SQL says, so that form counts as refused.
QString plainTableQuery(const QString &table, QChar open, QChar close)
{
    if (table.contains(close))
        throw EProviderError(
            QCoreApplication::translate("TfrmODBCList", "The table name %1 holds the character %2.")
                .arg(table, close));
    return QStringLiteral("SELECT * FROM ") + open + table + close;
}

// Deletes the items of one field from a level, keeping the line structure of what follows.
void deleteField(TContainer &level, int first, int count)
{
    const int last = std::min(level.count(), first + std::max(count, 1));
    const TItem head = level.items[size_t(first)];
    level.items.erase(level.items.begin() + first, level.items.begin() + last);
    if (first < level.count()) {
        TItem &next = level.items[size_t(first)];
        if (next.sameAsPrev && !head.sameAsPrev) {
            // The field started its line: what followed it on that line starts it now.
            next.sameAsPrev = false;
            next.lineBreak = head.lineBreak;
            next.paraNo = head.paraNo;
        }
    }
    if (level.items.empty()) {
        // A container never goes empty: a cell keeps its paragraph.
        level.items.push_back(TItem::textItem(QString(), 0, head.paraNo));
    }
}

} // namespace

QString TfrmODBCList::accessConnection(const QString &file)
{
    return AccessPrefix + oledbValue(file) + AccessSuffix;
}

QString TfrmODBCList::excelConnection(const QString &file)
{
    return ExcelPrefix + oledbValue(file) + ExcelSuffix;
}

QString TfrmODBCList::csvConnection(const QString &folder)
{
    const QString written = nestedOdbcValue(folder);
    return CsvPrefix + written + CsvMiddle + written + CsvSuffix;
}

QString TfrmODBCList::accessFilter()
{
    return tr("MS Access files (*.mdb)");
}

QString TfrmODBCList::excelFilter()
{
    // Workbooks of the newer format open as well as the older ones.
    return tr("MS Excel files (*.xls *.xlsx)");
}

TfrmODBCList::TfrmODBCList(TdmDataSrc &module, QWidget *parent)
    : QDialog(parent), ui(new Ui::TfrmODBCList), m_module(module)
{
    ui->setupUi(this);
    TTitleFit::apply(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    ADOConnection1.setPasswordSources(module.passwordSources());
    // A click, or the arrow keys, select a table; a click on the selected one lists it again.
    // What the dialog itself selects is handled where it does so, with the signals blocked.
    connect(ui->lbTables, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *current) {
        if (current)
            userSelectedTable();
    });
    connect(ui->lbTables, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        if (item->text() == SelectedTable)
            userSelectedTable();
    });
    connect(ui->btnConn, &QPushButton::clicked, this, &TfrmODBCList::btnConnClick);
    connect(ui->btnNewConn, &QPushButton::clicked, this, &TfrmODBCList::btnNewConnClick);
    connect(ui->CopyBtn, &QPushButton::clicked, this, &TfrmODBCList::CopyBtnClick);
    connect(ui->btnBuildQuery, &QPushButton::clicked, this, &TfrmODBCList::btnBuildQueryClick);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmODBCList::~TfrmODBCList()
{
    ADOQuery1.close();
    ADOConnection1.close();
}

QStringList TfrmODBCList::listedFields() const
{
    QStringList names;
    for (int i = 0; i < ui->lbFields->count(); ++i)
        names << ui->lbFields->item(i)->text();
    return names;
}

void TfrmODBCList::clearLists()
{
    const QSignalBlocker blocker(ui->lbTables);
    ui->lbTables->clear();
    ui->lbFields->clear();
    SelectedTable.clear();
}

bool TfrmODBCList::LoadFromModule(QTextDocument *document, bool commit, bool ask)
{
    Document = document;
    ModuleTableBefore = m_module.TableName;
    ModuleConnectionBefore = m_module.ADOConnection1.connectionString();
    LastTable = m_module.TableName;
    SQLText = m_module.SQLText();
    QuoteChars = m_module.QuoteChars;
    OrderByList = m_module.OrderByList;
    WhereList = m_module.WhereList;
    AdvancedSQL = m_module.AdvancedSQL;
    WhereOr = m_module.WhereOr;
    ParamValues = m_module.ParamValues;
    if (ModuleConnectionBefore.isEmpty()) {
        HadDefinition = false;
        return !commit;
    }
    const bool result = ConnectAndList(ModuleConnectionBefore, m_module.TableName, commit, ask);
    HadDefinition = true;
    return result;
}

bool TfrmODBCList::ConnectAndList(const QString &connectionString, const QString &tableName,
                                  bool commit, bool ask)
{
    bool result = false;
    try {
        ADOQuery1.close();
        ADOConnection1.close();
        ADOConnection1.setConnectionString(connectionString);
        ADOConnection1.open();
        const QSignalBlocker blocker(ui->lbTables);
        ui->lbTables->clear();
        ui->lbTables->addItems(ADOConnection1.tableNames());
        int found = -1;
        for (int i = 0; i < ui->lbTables->count(); ++i) {
            if (ui->lbTables->item(i)->text().compare(tableName, Qt::CaseInsensitive) == 0) {
                found = i;
                break;
            }
        }
        if (found < 0) {
            if (!tableName.isEmpty())
                tell(TUserPrompts::Error, tr("Table not found!"));
            else if (ui->lbTables->count() == 0)
                tell(TUserPrompts::Error, tr("Unable to retrieve Table names."));
            return false;
        }
        ui->lbTables->setCurrentRow(found);
        lbTablesClick();
        result = true;
        if (commit && !Commit(ask))
            result = false;
    } catch (const EProviderError &e) {
        result = false;
        if (!commit) {
            tell(TUserPrompts::Error, tr("Unable to open DataSource!") + CRLF + e.message() + u' ' +
                                          QString::number(e.code()));
            if (e.message().contains(QLatin1String("password"), Qt::CaseSensitive))
                tell(TUserPrompts::Information,
                     tr("If Data Source is password protected,") + CRLF +
                         tr("click on New/Edit connection button and inform it."));
        }
    }
    return result;
}

void TfrmODBCList::userSelectedTable()
{
    try {
        lbTablesClick();
    } catch (const Exception &e) {
        tell(TUserPrompts::Error, e.message());
    }
}

void TfrmODBCList::lbTablesClick()
{
    ui->lbFields->clear();
    const QListWidgetItem *current = ui->lbTables->currentItem();
    // The current entry: a click makes an entry current before it marks it selected.
    SelectedTable = current ? current->text() : QString();
    if (SelectedTable != LastTable) {
        ADOQuery1.close();
        LastTable = SelectedTable;
    } else if (!ADOQuery1.active()) {
        ADOQuery1.setSQL(SQLText);
        ADOQuery1.setConnection(&ADOConnection1);
        if (!ApplyParameters(ADOQuery1, ParamValues)) {
            ADOQuery1.close();
            SelectedTable.clear();
            const QSignalBlocker blocker(ui->lbTables);
            ui->lbTables->setCurrentRow(-1);
            ui->lbTables->clearSelection();
            return;
        }
        try {
            ADOQuery1.open();
        } catch (const EProviderError &) {
            LastTable.clear();
        }
    }
    if (!ADOQuery1.active()) {
        ADOQuery1.setConnection(&ADOConnection1);
        try {
            ADOQuery1.setSQL(plainTableQuery(SelectedTable, u'"', u'"'));
            ADOQuery1.open();
            QuoteChars = QStringLiteral("\"\"");
        } catch (const EProviderError &) {
            ADOQuery1.setSQL(plainTableQuery(SelectedTable, u'[', u']'));
            ADOQuery1.open();
            QuoteChars = QStringLiteral("[]");
        }
        SQLText = removeTrailingLineBreak(ADOQuery1.sql());
        // The system wrote this text, not the user: the wizard starts on its conditions.
        AdvancedSQL = false;
    }
    ui->lbFields->clear();
    for (int i = 0; i < ADOQuery1.fieldCount(); ++i) {
        auto *item = new QListWidgetItem(ADOQuery1.fieldName(i), ui->lbFields);
        item->setData(Qt::UserRole, ADOQuery1.fieldType(i));
    }
}

bool TfrmODBCList::CheckSelection()
{
    if (ADOConnection1.connectionString().isEmpty()) {
        tell(TUserPrompts::Error, tr("Please, connect to a Data Source first!"));
        return false;
    }
    if (ui->lbTables->selectedItems().isEmpty()) {
        tell(TUserPrompts::Error, tr("Please, select a Table first!"));
        return false;
    }
    return true;
}

bool TfrmODBCList::Commit(bool ask)
{
    ADOQuery1.close();
    ADOConnection1.close();
    m_module.SetConnection(ADOConnection1.connectionString());
    m_module.SetDefinition(SelectedTable, SQLText, ParamValues);
    m_module.QuoteChars = QuoteChars;
    m_module.OrderByList = OrderByList;
    m_module.WhereList = WhereList;
    m_module.AdvancedSQL = AdvancedSQL;
    m_module.WhereOr = WhereOr;
    try {
        m_module.ADOConnection1.open();
        if (!m_module.OpenQuery(ask))
            return false;
    } catch (const EProviderError &) {
        tell(TUserPrompts::Error, tr("Unable to open DataSource!"));
        return false;
    }
    QList<TdmDataSrc::TFieldItem> items;
    for (int i = 0; i < ui->lbFields->count(); ++i) {
        const QListWidgetItem *item = ui->lbFields->item(i);
        items.append({item->text(), item->data(Qt::UserRole).toInt()});
    }
    m_module.SetFieldItems(items);
    return true;
}

void TfrmODBCList::btnConnClick()
{
    if (CheckSelection() && Commit(false))
        accept();
}

void TfrmODBCList::done(int result)
{
    if (result == QDialog::Accepted && HadDefinition &&
        (SelectedTable != ModuleTableBefore ||
         !TConnectionString::sameConnection(ADOConnection1.connectionString(),
                                            ModuleConnectionBefore)) &&
        Document) {
        const TUserPrompts::Button answer = ScanDocument(false);
        if (answer == TUserPrompts::Cancel)
            return;
        if (answer == TUserPrompts::Yes || answer == TUserPrompts::YesToAll)
            ScanDocument(true);
    }
    QDialog::done(result);
}

TUserPrompts::Button TfrmODBCList::ScanDocument(bool deleteMissing)
{
    TDocument model = textDocumentToModel(*Document);
    bool changed = false;
    const TUserPrompts::Button answer = ScanFields(model.body, deleteMissing, changed);
    if (changed) {
        modelToTextDocument(model, *Document);
        Document->setModified(true);
    }
    return answer;
}

TUserPrompts::Button TfrmODBCList::ScanFields(TContainer &level, bool deleteMissing, bool &changed)
{
    const QStringList fields = listedFields();
    auto listed = [&fields](const QString &name) {
        return fields.contains(name, Qt::CaseInsensitive);
    };
    TUserPrompts::Button answer = TUserPrompts::NoButton;
    bool ended = false;
    for (int i = level.count() - 1; i >= 0 && !ended; --i) {
        TItem &item = level.items[size_t(i)];
        if (item.isTable()) {
            TTable &table = *item.table;
            for (int r = 0; r < table.rowCount() && !ended; ++r) {
                for (auto &cell : table.rows[size_t(r)]) {
                    if (!cell)
                        continue; // covered by a merged neighbour
                    const TUserPrompts::Button a =
                        ScanFields(cell->content, deleteMissing, changed);
                    if (a == TUserPrompts::Cancel || a == TUserPrompts::YesToAll) {
                        answer = a;
                        ended = true;
                        break;
                    }
                    if (a == TUserPrompts::Yes)
                        answer = TUserPrompts::Yes;
                }
            }
            continue;
        }
        const TFieldTag tag(item.tag);
        if (!tag.valid() || tag.kind() != tkDataField)
            continue;
        const TFieldDBTag definition(tag.data());
        if (!definition.valid() || listed(definition.columnName()))
            continue;
        if (deleteMissing) {
            deleteField(level, i, tag.count());
            changed = true;
            continue;
        }
        answer = TUserPrompts::current().message(
            TUserPrompts::Confirmation,
            tr("%1 not found in this Data Source!").arg(definition.columnName()) + CRLF +
                tr("Delete field from document?"),
            TUserPrompts::Yes | TUserPrompts::Cancel | TUserPrompts::YesToAll, TUserPrompts::Yes);
        if (answer == TUserPrompts::Cancel || answer == TUserPrompts::YesToAll)
            ended = true;
    }
    return answer;
}

void TfrmODBCList::takeConnectionString(const QString &text)
{
    if (!TConnectionString::sameConnection(text, ADOConnection1.connectionString())) {
        ADOQuery1.close();
        ADOConnection1.close();
        clearLists();
        if (text.isEmpty())
            ADOConnection1.setConnectionString(text);
    } else {
        // Written differently, the same source: the connection, the lists and the chosen
        // table stay, and the text is kept as the user wrote it.
        ADOConnection1.setConnectionString(text);
    }
    if (!text.isEmpty() && !ADOConnection1.connected())
        ConnectAndList(text, QString(), false, false);
}

bool TfrmODBCList::ChooseDatabaseFile(const QString &prefix, const QString &suffix,
                                      const QString &filter)
{
    const QString path = TUserPrompts::current().openFileName(tr("Open"), QString(), filter);
    if (path.isEmpty())
        return false;
    takeConnectionString(prefix + oledbValue(path) + suffix);
    return true;
}

bool TfrmODBCList::ChooseTextFolder()
{
    const QString folder = TUserPrompts::current().folderName(
        tr("Browse for folder where Data Source can be found."), QString());
    if (folder.isEmpty())
        return false;
    takeConnectionString(csvConnection(folder));
    return true;
}

void TfrmODBCList::btnNewConnClick()
{
    TConnEditForm editor(this);
    editor.setWindowTitle(tr("ODBC Connection String"));
    takeConnectionString(editor.EditConnectionString(ADOConnection1.connectionString()));
}

void TfrmODBCList::CopyBtnClick()
{
    const QString path = TUserPrompts::current().openFileName(
        tr("Choose a Vantero file to copy DS Connection"), QString(), tr("Vantero Files (*.vnt)"));
    if (path.isEmpty())
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    TPropertyList properties;
    try {
        properties = loadDocumentFile(path).properties;
    } catch (const Exception &e) {
        QGuiApplication::restoreOverrideCursor();
        tell(TUserPrompts::Error, e.message());
        return;
    }
    if (properties.find(TemplateKey::ConnStr) >= 0) {
        const QString connection = properties.get(TemplateKey::ConnStr);
        LastTable.clear();
        SQLText = properties.get(TemplateKey::SQL);
        QuoteChars = properties.get(TemplateKey::QuoteTbl);
        OrderByList = properties.get(TemplateKey::OrderBy);
        WhereList = properties.get(TemplateKey::Where);
        AdvancedSQL = properties.get(TemplateKey::SQLAdv) != QLatin1String("0");
        WhereOr = !WhereList.isEmpty() && properties.get(TemplateKey::WhereOr) == WhereList;
        ParamValues = properties.get(TemplateKey::Parms);
        if (!connection.isEmpty())
            ConnectAndList(connection, properties.get(TemplateKey::Table), false, true);
    }
    QGuiApplication::restoreOverrideCursor();
}

void TfrmODBCList::btnBuildQueryClick()
{
    if (!CheckSelection())
        return;
    TfrmQryWizard wizard(this);
    wizard.setParameterPromptFactory(m_module.parameterPromptFactory());
    QList<TQueryField> fields;
    for (int i = 0; i < ui->lbFields->count(); ++i) {
        const QListWidgetItem *item = ui->lbFields->item(i);
        fields.append({item->text(), item->data(Qt::UserRole).toInt()});
    }
    wizard.PrepareWizard(&ADOConnection1, fields);
    wizard.SetSQL(ADOQuery1.sql(), AdvancedSQL);
    wizard.SetTable(SelectedTable, QuoteChars);
    wizard.SetOrderBy(OrderByList);
    wizard.SetWhere(WhereList);
    wizard.SetWhereOr(WhereOr);
    if (wizard.exec() != QDialog::Accepted)
        return;
    AdvancedSQL = wizard.AdvancedSQL;
    OrderByList = wizard.GetOrderBy();
    WhereList = wizard.GetWhere();
    WhereOr = wizard.GetWhereOr();
    SQLText = wizard.SQLText;
    ParamValues = wizard.ParamValues;
    ADOQuery1.close();
    userSelectedTable();
}

bool RunDataSourceDialog(QTextDocument *document, TdmDataSrc &module, QWidget *parent)
{
    TfrmODBCList dialog(module, parent);
    const bool loaded = dialog.LoadFromModule(document, false, false);
    int kind = 0;
    {
        TfrmODBCWiz chooser(parent);
        kind = chooser.exec();
    }
    auto shown = [&dialog] { return dialog.exec() == QDialog::Accepted; };
    switch (kind) {
    case TfrmODBCWiz::AccessDatabase:
        dialog.ChooseDatabaseFile(TfrmODBCList::AccessPrefix, TfrmODBCList::AccessSuffix,
                                  TfrmODBCList::accessFilter());
        return shown();
    case TfrmODBCWiz::ExcelWorkbook:
        dialog.ChooseDatabaseFile(TfrmODBCList::ExcelPrefix, TfrmODBCList::ExcelSuffix,
                                  TfrmODBCList::excelFilter());
        return shown();
    case TfrmODBCWiz::CsvTextFiles:
        dialog.ChooseTextFolder();
        return shown();
    case TfrmODBCWiz::OtherDataSource:
        return shown();
    case TfrmODBCWiz::NoDataSource: {
        if (dialog.ADOConnection1.connectionString().isEmpty())
            return false;
        const auto answer = TUserPrompts::current().message(
            TUserPrompts::Confirmation,
            QCoreApplication::translate("TfrmODBCList", "Template fields will be deleted!") + CRLF +
                QCoreApplication::translate("TfrmODBCList",
                                            "Clear current Data Source definition?"),
            TUserPrompts::Yes | TUserPrompts::No, TUserPrompts::No);
        if (answer != TUserPrompts::Yes)
            return shown();
        dialog.findChild<QListWidget *>(QStringLiteral("lbFields"))->clear();
        if (document)
            dialog.ScanDocument(true);
        module.SetDefinition(QString(), QString(), QString());
        module.SetConnection(QString());
        return true;
    }
    default:
        return loaded;
    }
}

bool OpenDataSource(QTextDocument *document, TdmDataSrc &module, bool ask, QWidget *parent)
{
    TfrmODBCList dialog(module, parent);
    return dialog.LoadFromModule(document, true, ask);
}
