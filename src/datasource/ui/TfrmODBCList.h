#pragma once

#include "DataAccess.h"
#include "UserPrompts.h"

#include <QDialog>

#include <memory>

class QTextDocument;
class TdmDataSrc;
struct TContainer;

namespace Ui {
class TfrmODBCList;
}

// The data source connection dialog. It works on its own connection and query and touches the
// data-source module only when it commits.
class TfrmODBCList : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmODBCList(TdmDataSrc &module, QWidget *parent = nullptr);
    ~TfrmODBCList() override; // FormDestroy

    // The connection strings of the kind chooser's entries for a file or folder: the
    // templates around its path, which is quoted as the string's syntax allows where it must
    // be (a ";" in it, blanks at its ends), so that it reads back whole.
    static QString accessConnection(const QString &file);
    static QString excelConnection(const QString &file);
    static QString csvConnection(const QString &folder);
    // The file filters of the Access and Excel entries.
    static QString accessFilter();
    static QString excelFilter();

    // The connection string templates of the kind chooser's entries.
    static const QString AccessPrefix;
    static const QString AccessSuffix;
    static const QString ExcelPrefix;
    static const QString ExcelSuffix;
    static const QString CsvPrefix;
    static const QString CsvMiddle;
    static const QString CsvSuffix;

    TDataConnection ADOConnection1;
    TDataQuery ADOQuery1;

    QTextDocument *Document = nullptr;
    QString SQLText;
    QString QuoteChars;
    QString OrderByList;
    QString WhereList;
    bool AdvancedSQL = true;
    bool WhereOr = false;
    QString ParamValues;
    QString LastTable;
    QString SelectedTable;
    bool HadDefinition = false;
    QString ModuleTableBefore;
    QString ModuleConnectionBefore;

    bool LoadFromModule(QTextDocument *document, bool commit, bool ask);
    bool ConnectAndList(const QString &connectionString, const QString &tableName, bool commit,
                        bool ask);
    bool Commit(bool ask);
    bool CheckSelection();
    // Walks a level of the document from its last item to its first, into table cells; returns
    // the last answer given (NoButton when nothing was asked). changed is set when a field was
    // deleted.
    TUserPrompts::Button ScanFields(TContainer &level, bool deleteMissing, bool &changed);
    // ScanFields over the whole of Document; the document is rewritten only when a field was
    // deleted.
    TUserPrompts::Button ScanDocument(bool deleteMissing);
    // The chosen file's path goes between prefix and suffix, quoted where it must be.
    bool ChooseDatabaseFile(const QString &prefix, const QString &suffix, const QString &filter);
    bool ChooseTextFolder();

    void lbTablesClick();
    void btnConnClick();
    void btnNewConnClick();
    void CopyBtnClick();
    void btnBuildQueryClick();

    // The field names now listed, each with its type.
    QStringList listedFields() const;

    void done(int result) override; // FormCloseQuery

private:
    // lbTablesClick after a user's click: an error of the bracket query ends up in an error
    // box instead of the event loop.
    void userSelectedTable();
    void clearLists();
    // After a new connection string: closes what was open, and connects when it must.
    void takeConnectionString(const QString &text);

    std::unique_ptr<Ui::TfrmODBCList> ui;
    TdmDataSrc &m_module;
};

// The Data Source command's dialog: true when the user confirmed a definition with OK, or
// cleared the data source; the module then holds the definition to store.
bool RunDataSourceDialog(QTextDocument *document, TdmDataSrc &module, QWidget *parent = nullptr);

// Opens the template's data source without showing anything but error boxes: true when the
// module's connection and query are open and its field list holds the table's fields.
bool OpenDataSource(QTextDocument *document, TdmDataSrc &module, bool ask,
                    QWidget *parent = nullptr);
