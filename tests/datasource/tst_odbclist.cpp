#include "AnsweringPrompts.h"
#include "ConnectionString.h"
#include "DialogFixtures.h"
#include "DocumentFile.h"
#include "FieldTypes.h"
#include "TConnBuilder.h"
#include "TConnEditForm.h"
#include "TdmDataSrc.h"
#include "TemplateKeys.h"
#include "TfrmODBCList.h"
#include "TfrmODBCWiz.h"
#include "TfrmQryWizard.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextDocument>

using dialogs::WhenShown;

class TestODBCList : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void chosenSourcesOpen_data();
    void chosenSourcesOpen();
    void pathsReadBackWhole_data();
    void pathsReadBackWhole();
    void chooserResults_data();
    void chooserResults();
    void noDataSourceClearsFieldsAndModule();
    void unchangedAccessFileKeepsConnection();
    void bracketFallback();
    void sameTableAgainAndAnotherTable();
    void checkSelectionMessages();
    void providerErrorAndPasswordHint_data();
    void providerErrorAndPasswordHint();
    void missingFieldsAskedInCells();
    void closeAskedFieldsCancelKeepsDialogOpen();
    void copyFromTemplate();
    void commitFailure();
    void openDataSource_data();
    void openDataSource();
    void unfitParameterValues();
    void newOrEditConnection();
    void sameSourceKeepsTable_data();
    void sameSourceKeepsTable();
    void advancedRunsTheWizard();
    void plainTableQueryIsNotAdvanced_data();
    void plainTableQueryIsNotAdvanced();
    void whereOrSurvivesReopening();

private:
    QString fixture(const char *name) const
    {
        return QStringLiteral(VANTERO_FIXTURES "/") + QLatin1String(name);
    }
    QString shop() const { return m_dir.filePath(QStringLiteral("shop.db")); }
    QString csvFolder() const { return m_dir.filePath(QStringLiteral("csv")); }
    static QListWidget *list(QWidget *dialog, const char *name)
    {
        return dialog->findChild<QListWidget *>(QLatin1String(name));
    }
    static QStringList entries(QListWidget *list)
    {
        QStringList names;
        for (int i = 0; i < list->count(); ++i)
            names << list->item(i)->text();
        return names;
    }
    // Clicks the entry of the table list as the user does.
    static void clickTable(TfrmODBCList &dialog, const QString &name)
    {
        QListWidget *tables = list(&dialog, "lbTables");
        const auto found = tables->findItems(name, Qt::MatchExactly);
        QVERIFY(!found.isEmpty());
        const QRect rect = tables->visualItemRect(found.first());
        QTest::mouseClick(tables->viewport(), Qt::LeftButton, {}, rect.center());
    }
    void loadModule(TdmDataSrc &module, const QString &connection, const QString &table)
    {
        TDataSourceDefinition d;
        d.connectionString = connection;
        d.tableName = table;
        d.sqlText = QStringLiteral("SELECT * FROM [%1]").arg(table);
        d.quoteChars = QStringLiteral("[]");
        module.loadDefinition(d);
    }

    QTemporaryDir m_dir;
};

void TestODBCList::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(dialogs::writeShop(shop()));
    QVERIFY(QDir().mkpath(csvFolder()));
    QFile csv(csvFolder() + QStringLiteral("/people.csv"));
    QVERIFY(csv.open(QIODevice::WriteOnly));
    csv.write("Id,Name\n1,Ann\n2,Bob\n");
    csv.close();
    for (const char *name : {"Monitor.mdb", "customers.xls"}) {
        if (!QFile::exists(fixture(name)))
            QFAIL(qPrintable(fixture(name) + QStringLiteral(" is missing: run tools/fixtures.sh")));
    }
}

// Each entry of the chooser builds its connection string from its template around the chosen
// file or folder, and that string opens through the data-access layer.
void TestODBCList::chosenSourcesOpen_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("clicked"); // the entry's icon or label
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("connection");
    QTest::addColumn<QStringList>("tables");
    const QString mdb = fixture("Monitor.mdb");
    const QString xls = fixture("customers.xls");
    QTest::newRow("access") << int(TfrmODBCWiz::AccessDatabase) << "lblAccess" << mdb
                            << TfrmODBCList::AccessPrefix + mdb + TfrmODBCList::AccessSuffix
                            << QStringList{"Monitor_Authenticate"};
    QTest::newRow("excel") << int(TfrmODBCWiz::ExcelWorkbook) << "imgExcel" << xls
                           << TfrmODBCList::ExcelPrefix + xls + TfrmODBCList::ExcelSuffix
                           << QStringList{"Customers$", "Notes$"};
    QTest::newRow("csv folder") << int(TfrmODBCWiz::CsvTextFiles) << "imgCsv" << csvFolder()
                                << TfrmODBCList::CsvPrefix + csvFolder() + TfrmODBCList::CsvMiddle +
                                       csvFolder() + TfrmODBCList::CsvSuffix
                                << QStringList{"people#csv"};
}

void TestODBCList::chosenSourcesOpen()
{
    QFETCH(int, kind);
    QFETCH(QString, clicked);
    QFETCH(QString, chosen);
    QFETCH(QString, connection);
    QFETCH(QStringList, tables);
    TdmDataSrc module;
    TAnsweringPrompts prompts;
    (kind == TfrmODBCWiz::CsvTextFiles ? prompts.folderAnswers : prompts.fileAnswers) << chosen;
    QTextDocument document;
    QStringList listed;
    QString shownConnection;
    auto chooser = WhenShown::act<TfrmODBCWiz>([clicked](TfrmODBCWiz *w) {
        QTest::mouseClick(w->findChild<QLabel *>(clicked), Qt::LeftButton);
    });
    auto dialog = WhenShown::act<TfrmODBCList>([&](TfrmODBCList *w) {
        listed = entries(list(w, "lbTables"));
        shownConnection = w->ADOConnection1.connectionString();
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("btnCancel")), Qt::LeftButton);
    });
    QCOMPARE(RunDataSourceDialog(&document, module, nullptr), false);
    QVERIFY(dialog->fired);
    QCOMPARE(prompts.fileQuestions.size(), 1);
    QCOMPARE(shownConnection, connection);
    QCOMPARE(listed, tables);
    QVERIFY(prompts.messages.isEmpty());
    QVERIFY(module.ADOConnection1.connectionString().isEmpty()); // only OK commits
}

// A file or folder whose path holds a ";" (or a quote, a brace, a blank at the end) goes into
// the three templates quoted as the string's syntax allows, and the string opens it: the
// chooser offers the file, the dialog lists its tables. The Excel entry offers .xlsx too.
void TestODBCList::pathsReadBackWhole_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("fixtureName"); // copied into the odd folder
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("key"); // where the path stands in the string
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("tables");
    const QString access = "MS Access files (*.mdb)";
    const QString excel = "MS Excel files (*.xls *.xlsx)";
    QTest::newRow("access, ;") << int(TfrmODBCWiz::AccessDatabase) << "Monitor.mdb"
                               << "shop;2024"
                               << "Data Source" << access << QStringList{"Monitor_Authenticate"};
    QTest::newRow("excel, ; and a blank at the end")
        << int(TfrmODBCWiz::ExcelWorkbook) << "customers.xls"
        << "a;b "
        << "Data Source" << excel << QStringList{"Customers$", "Notes$"};
    QTest::newRow("xlsx, quote") << int(TfrmODBCWiz::ExcelWorkbook) << "customers.xlsx"
                                 << "say \"hi\";x"
                                 << "Data Source" << excel << QStringList{"Customers$", "Notes$"};
    QTest::newRow("csv folder, ;") << int(TfrmODBCWiz::CsvTextFiles) << ""
                                   << "csv;2024"
                                   << "Extended Properties/DBQ"
                                   << "" << QStringList{"people#csv"};
    QTest::newRow("csv folder, quote and brace") << int(TfrmODBCWiz::CsvTextFiles) << ""
                                                 << "{q} \"x\"; y"
                                                 << "Extended Properties/DBQ"
                                                 << "" << QStringList{"people#csv"};
}

void TestODBCList::pathsReadBackWhole()
{
    QFETCH(int, kind);
    QFETCH(QString, fixtureName);
    QFETCH(QString, folder);
    QFETCH(QString, key);
    QFETCH(QString, filter);
    QFETCH(QStringList, tables);
    const QString dir = m_dir.filePath(QStringLiteral("odd/") + folder);
    QVERIFY(QDir().mkpath(dir));
    QString chosen = dir;
    if (fixtureName.isEmpty()) {
        QFile::copy(csvFolder() + QStringLiteral("/people.csv"),
                    dir + QStringLiteral("/people.csv"));
    } else {
        chosen = dir + u'/' + fixtureName;
        QFile::copy(fixture(qPrintable(fixtureName)), chosen);
    }
    TdmDataSrc module;
    TAnsweringPrompts prompts;
    (kind == TfrmODBCWiz::CsvTextFiles ? prompts.folderAnswers : prompts.fileAnswers) << chosen;
    QTextDocument document;
    auto chooser = WhenShown::act<TfrmODBCWiz>([kind](TfrmODBCWiz *w) {
        QTest::mouseClick(w->entryLabel(TfrmODBCWiz::Result(kind)), Qt::LeftButton);
    });
    QStringList listed;
    QString connection;
    auto dialog = WhenShown::act<TfrmODBCList>([&](TfrmODBCList *w) {
        listed = entries(list(w, "lbTables"));
        connection = w->ADOConnection1.connectionString();
        clickTable(*w, tables[0]);
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("btnConn")), Qt::LeftButton);
    });
    QVERIFY(RunDataSourceDialog(&document, module, nullptr));
    QVERIFY2(prompts.messages.isEmpty(), qPrintable(prompts.messages.value(0).text));
    QCOMPARE(prompts.fileFilters.value(0), filter);
    QCOMPARE(listed, tables);
    TConnectionString cs = TConnectionString::parse(connection);
    if (key.contains(u'/')) {
        cs = TConnectionString::parse(cs.value(key.section(u'/', 0, 0)));
        QCOMPARE(cs.value(QStringLiteral("DefaultDir")), chosen);
    }
    QCOMPARE(cs.value(key.section(u'/', -1)), chosen);
    QVERIFY(module.ADOQuery1.active());
    // The builder reads the string back to the same file, writes that file the same way (so
    // its settings show the whole string) and, left alone, keeps it.
    TConnBuilder builder;
    QString shownFile;
    bool noted = true;
    auto looking = WhenShown::act<TConnBuilder>([&](TConnBuilder *w) {
        shownFile = w->findChild<QLineEdit *>(QStringLiteral("eFile"))->text();
        noted = w->findChild<QLabel *>(QStringLiteral("lblKept"))->isVisibleTo(w);
        w->accept();
    });
    QCOMPARE(builder.BuildConnectionString(connection), connection);
    QCOMPARE(shownFile, chosen);
    QVERIFY(!noted);
}

// What the Data Source command returns for the chooser's close box and for "No Data Source"
// when there is nothing to clear or the user says No.
void TestODBCList::chooserResults_data()
{
    QTest::addColumn<bool>("hasConnection");
    QTest::addColumn<int>("kind"); // 0: the close box
    QTest::addColumn<bool>("dialogShown");
    QTest::addColumn<int>("questions");
    QTest::addColumn<bool>("result");
    QTest::newRow("close box, no connection") << false << 0 << false << 0 << true;
    QTest::newRow("close box, connection") << true << 0 << false << 0 << true;
    QTest::newRow("no source, no connection")
        << false << int(TfrmODBCWiz::NoDataSource) << false << 0 << false;
    QTest::newRow("no source answered No")
        << true << int(TfrmODBCWiz::NoDataSource) << true << 1 << true;
    QTest::newRow("other source") << false << int(TfrmODBCWiz::OtherDataSource) << true << 0
                                  << true;
}

void TestODBCList::chooserResults()
{
    QFETCH(bool, hasConnection);
    QFETCH(int, kind);
    QFETCH(bool, dialogShown);
    QFETCH(int, questions);
    QFETCH(bool, result);
    TdmDataSrc module;
    if (hasConnection)
        loadModule(module, dialogs::sqliteConnection(shop()), QStringLiteral("People"));
    TAnsweringPrompts prompts;
    prompts.answers << TUserPrompts::No;
    QTextDocument document;
    auto chooser = WhenShown::act<TfrmODBCWiz>([kind](TfrmODBCWiz *w) {
        if (kind == 0)
            w->close();
        else
            QTest::mouseClick(w->entryLabel(TfrmODBCWiz::Result(kind)), Qt::LeftButton);
    });
    // Shown: a table is chosen (the one listed, or People after connecting) and OK confirms.
    auto dialog = WhenShown::act<TfrmODBCList>([&](TfrmODBCList *w) {
        if (w->ADOConnection1.connectionString().isEmpty())
            w->ConnectAndList(dialogs::sqliteConnection(shop()), QStringLiteral("People"), false,
                              false);
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("btnConn")), Qt::LeftButton);
    });
    QCOMPARE(RunDataSourceDialog(&document, module, nullptr), result);
    QVERIFY(chooser->fired);
    QCOMPARE(dialog->fired, dialogShown);
    QCOMPARE(prompts.messages.size(), questions);
    if (dialogShown) {
        QCOMPARE(module.TableName, QStringLiteral("People"));
        QVERIFY(module.ADOQuery1.active());
    }
}

void TestODBCList::noDataSourceClearsFieldsAndModule()
{
    TdmDataSrc module;
    loadModule(module, dialogs::sqliteConnection(shop()), QStringLiteral("People"));
    TAnsweringPrompts prompts;
    prompts.answers << TUserPrompts::Yes;
    QTextDocument document;
    modelToTextDocument(dialogs::letter({"Name"}, {{"Qty"}, {QStringLiteral("Last Name")}}),
                        document);
    auto chooser = WhenShown::act<TfrmODBCWiz>([](TfrmODBCWiz *w) {
        QTest::mouseClick(w->entryLabel(TfrmODBCWiz::NoDataSource), Qt::LeftButton);
    });
    QVERIFY(RunDataSourceDialog(&document, module, nullptr));
    QCOMPARE(prompts.messages.size(), 1);
    QCOMPARE(prompts.messages[0].kind, TUserPrompts::Confirmation);
    QCOMPARE(prompts.messages[0].text, QStringLiteral("Template fields will be deleted!\r\n"
                                                      "Clear current Data Source definition?"));
    QCOMPARE(dialogs::fieldsOf(document), QStringList());
    QVERIFY(document.toPlainText().contains(QLatin1String("Dear")));
    QVERIFY(module.ADOConnection1.connectionString().isEmpty());
    QVERIFY(module.TableName.isEmpty());
    QVERIFY(module.SQLText().isEmpty());
}

void TestODBCList::unchangedAccessFileKeepsConnection()
{
    const QString mdb = fixture("Monitor.mdb");
    TdmDataSrc module;
    loadModule(module, TfrmODBCList::AccessPrefix + mdb + TfrmODBCList::AccessSuffix,
               QStringLiteral("Monitor_Authenticate"));
    TAnsweringPrompts prompts;
    TfrmODBCList dialog(module);
    QVERIFY(dialog.LoadFromModule(nullptr, false, false));
    QVERIFY(dialog.ADOConnection1.connected());
    QVERIFY(dialog.ADOQuery1.active());
    const QStringList fields = dialog.listedFields();
    QVERIFY(fields.contains(QStringLiteral("LineSpeed")));
    prompts.fileAnswers << mdb;
    QVERIFY(dialog.ChooseDatabaseFile(TfrmODBCList::AccessPrefix, TfrmODBCList::AccessSuffix,
                                      QStringLiteral("MS Access files (*.mdb)")));
    QVERIFY(dialog.ADOConnection1.connected());
    QVERIFY(dialog.ADOQuery1.active());
    QCOMPARE(dialog.SelectedTable, QStringLiteral("Monitor_Authenticate"));
    QCOMPARE(list(&dialog, "lbTables")->selectedItems().size(), 1);
    QCOMPARE(dialog.listedFields(), fields);
    // A cancelled choice changes nothing either.
    QVERIFY(!dialog.ChooseDatabaseFile(TfrmODBCList::AccessPrefix, TfrmODBCList::AccessSuffix,
                                       QStringLiteral("MS Access files (*.mdb)")));
    QVERIFY(dialog.ADOConnection1.connected());
    QVERIFY(prompts.messages.isEmpty());
}

// A name the double-quoted form cannot hold gets the bracket form; the quote pair follows.
void TestODBCList::bracketFallback()
{
    TdmDataSrc module;
    TAnsweringPrompts prompts;
    TfrmODBCList dialog(module);
    dialog.show();
    QVERIFY(!dialog.ConnectAndList(dialogs::sqliteConnection(shop()), QString(), false, false));
    QCOMPARE(entries(list(&dialog, "lbTables")), (QStringList{"People", "Empty", "Odd\"Name"}));
    clickTable(dialog, QStringLiteral("People"));
    QCOMPARE(dialog.QuoteChars, QStringLiteral("\"\""));
    QCOMPARE(dialog.SQLText, QStringLiteral("SELECT * FROM \"People\""));
    // The arrow keys select as a click does.
    QListWidget *tables = list(&dialog, "lbTables");
    QTest::keyClick(tables, Qt::Key_Down);
    QCOMPARE(dialog.SelectedTable, QStringLiteral("Empty"));
    QCOMPARE(dialog.listedFields(), (QStringList{"Name", "Qty"}));
    QTest::keyClick(tables, Qt::Key_Down);
    QCOMPARE(dialog.SelectedTable, QStringLiteral("Odd\"Name"));
    QCOMPARE(dialog.QuoteChars, QStringLiteral("[]"));
    QCOMPARE(dialog.SQLText, QStringLiteral("SELECT * FROM [Odd\"Name]"));
    QCOMPARE(dialog.listedFields(), (QStringList{"Code", "CUSTOMERID"}));
    QVERIFY(prompts.messages.isEmpty());
}

void TestODBCList::sameTableAgainAndAnotherTable()
{
    TdmDataSrc module;
    TAnsweringPrompts prompts;
    TfrmODBCList dialog(module);
    dialog.show();
    dialog.ConnectAndList(dialogs::sqliteConnection(shop()), QStringLiteral("People"), false,
                          false);
    QVERIFY(dialog.ADOQuery1.active());
    // A composed text for the open query: clicking the same table lists the fields again
    // from the open query, without running any text anew.
    const QString composed = QStringLiteral("SELECT * FROM \"People\" WHERE \"Qty\" > 3");
    dialog.SQLText = composed;
    clickTable(dialog, QStringLiteral("People"));
    QCOMPARE(dialog.SQLText, composed);
    QCOMPARE(dialog.listedFields(), (QStringList{"Name", "Last Name", "Qty", "Notes", "Photo"}));
    // Another table replaces the text; coming back keeps the plain query.
    clickTable(dialog, QStringLiteral("Empty"));
    QCOMPARE(dialog.SQLText, QStringLiteral("SELECT * FROM \"Empty\""));
    QCOMPARE(dialog.listedFields(), (QStringList{"Name", "Qty"}));
    clickTable(dialog, QStringLiteral("People"));
    QCOMPARE(dialog.SQLText, QStringLiteral("SELECT * FROM \"People\""));
    QCOMPARE(dialog.LastTable, QStringLiteral("People"));
    QVERIFY(prompts.messages.isEmpty());
}

void TestODBCList::checkSelectionMessages()
{
    TdmDataSrc module;
    TAnsweringPrompts prompts;
    TfrmODBCList dialog(module);
    dialog.show();
    auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("btnConn"));
    auto *advanced = dialog.findChild<QPushButton *>(QStringLiteral("btnBuildQuery"));
    QTest::mouseClick(ok, Qt::LeftButton);
    QTest::mouseClick(advanced, Qt::LeftButton);
    dialog.ConnectAndList(dialogs::sqliteConnection(shop()), QString(), false, false);
    QTest::mouseClick(ok, Qt::LeftButton);
    QCOMPARE(prompts.messages.size(), 3);
    QCOMPARE(prompts.messages[0].text, QStringLiteral("Please, connect to a Data Source first!"));
    QCOMPARE(prompts.messages[1].text, QStringLiteral("Please, connect to a Data Source first!"));
    QCOMPARE(prompts.messages[2].text, QStringLiteral("Please, select a Table first!"));
    for (const auto &m : prompts.messages)
        QCOMPARE(m.kind, TUserPrompts::Error);
    QVERIFY(dialog.isVisible());
    QVERIFY(module.ADOConnection1.connectionString().isEmpty());
}

// The provider's message follows the first line; only the lower-case word "password" in it
// brings the hint. A missing file's message names the file, which makes the word appear.
void TestODBCList::providerErrorAndPasswordHint_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("hint");
    QTest::newRow("lower case") << "password-store.mdb" << true;
    QTest::newRow("capitalised") << "Password-store.mdb" << false;
    QTest::newRow("other") << "gone.mdb" << false;
}

void TestODBCList::providerErrorAndPasswordHint()
{
    QFETCH(QString, file);
    QFETCH(bool, hint);
    const QString path = m_dir.filePath(file);
    TdmDataSrc module;
    TAnsweringPrompts prompts;
    TfrmODBCList dialog(module);
    QVERIFY(!dialog.ConnectAndList(TfrmODBCList::AccessPrefix + path + TfrmODBCList::AccessSuffix,
                                   QString(), false, false));
    QCOMPARE(prompts.messages.size(), hint ? 2 : 1);
    QCOMPARE(prompts.messages[0].kind, TUserPrompts::Error);
    QCOMPARE(prompts.messages[0].text, QStringLiteral("Unable to open DataSource!\r\n%1: the file "
                                                      "does not exist. 0")
                                           .arg(path));
    if (hint) {
        QCOMPARE(prompts.messages[1].kind, TUserPrompts::Information);
        QCOMPARE(prompts.messages[1].text,
                 QStringLiteral("If Data Source is password protected,\r\nclick on New/Edit "
                                "connection button and inform it."));
    }
    // Silently (as before a merge) nothing of it is shown.
    prompts.messages.clear();
    QVERIFY(!dialog.ConnectAndList(TfrmODBCList::AccessPrefix + path + TfrmODBCList::AccessSuffix,
                                   QString(), true, false));
    QVERIFY(prompts.messages.isEmpty());
}

// Fields whose columns the new table lacks are asked about from the last to the first, inside
// label cells too; names compare without regard to case.
void TestODBCList::missingFieldsAskedInCells()
{
    TdmDataSrc module;
    TAnsweringPrompts prompts;
    TfrmODBCList dialog(module);
    dialog.show();
    dialog.ConnectAndList(dialogs::sqliteConnection(shop()), QStringLiteral("Odd\"Name"), false,
                          false);
    QTextDocument document;
    modelToTextDocument(dialogs::letter({"Lost"}, {{"CustomerID", "Gone"}, {"Code", "Away"}}),
                        document);
    dialog.Document = &document;
    prompts.answers << TUserPrompts::Yes << TUserPrompts::Yes << TUserPrompts::Yes;
    QCOMPARE(dialog.ScanDocument(false), TUserPrompts::Yes);
    QStringList asked;
    for (const auto &m : prompts.messages) {
        QCOMPARE(m.kind, TUserPrompts::Confirmation);
        asked << m.text.section(u' ', 0, 0);
    }
    QCOMPARE(asked, (QStringList{"Gone", "Away", "Lost"}));
    QCOMPARE(prompts.messages[0].text,
             QStringLiteral("Gone not found in this Data Source!\r\nDelete field from document?"));
    QCOMPARE(dialogs::fieldsOf(document),
             (QStringList{"Lost", "CustomerID", "Gone", "Code", "Away"}));
    // Yes to All ends the questions; the delete pass then removes every missing field.
    prompts.messages.clear();
    prompts.answers = {TUserPrompts::YesToAll};
    QCOMPARE(dialog.ScanDocument(false), TUserPrompts::YesToAll);
    QCOMPARE(prompts.messages.size(), 1);
    QCOMPARE(dialog.ScanDocument(true), TUserPrompts::NoButton);
    QCOMPARE(dialogs::fieldsOf(document), (QStringList{"CustomerID", "Code"}));
    QVERIFY(document.isModified());
    const QString plain = document.toPlainText();
    for (const char *kept : {"Dear", "To", "End"})
        QVERIFY2(plain.contains(QLatin1String(kept)), qPrintable(plain));
}

// OK after another table with missing fields: Cancel inside a label cell keeps the dialog open
// (the module already holds the new definition); Yes to All then deletes them and closes.
void TestODBCList::closeAskedFieldsCancelKeepsDialogOpen()
{
    TdmDataSrc module;
    loadModule(module, dialogs::sqliteConnection(shop()), QStringLiteral("People"));
    TAnsweringPrompts prompts;
    QTextDocument document;
    modelToTextDocument(dialogs::letter({"Name"}, {{"Qty", "Name"}, {"Notes"}}), document);
    TfrmODBCList dialog(module);
    QVERIFY(dialog.LoadFromModule(&document, false, false));
    dialog.show();
    clickTable(dialog, QStringLiteral("Empty"));
    auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("btnConn"));
    prompts.answers << TUserPrompts::Cancel;
    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(dialog.isVisible());
    QCOMPARE(prompts.messages.size(), 1);
    QVERIFY(prompts.messages[0].text.startsWith(QLatin1String("Notes not found")));
    QCOMPARE(module.TableName, QStringLiteral("Empty"));
    QCOMPARE(dialogs::fieldsOf(document), (QStringList{"Name", "Qty", "Name", "Notes"}));
    prompts.messages.clear();
    prompts.answers << TUserPrompts::YesToAll;
    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(prompts.messages.size(), 1);
    QCOMPARE(dialogs::fieldsOf(document), (QStringList{"Name", "Qty", "Name"}));
    QCOMPARE(module.fieldItems().size(), 2);
    QCOMPARE(module.fieldItems()[0].name, QStringLiteral("Name"));
}

void TestODBCList::copyFromTemplate()
{
    TdmDataSrc module;
    loadModule(module, dialogs::sqliteConnection(shop()), QStringLiteral("People"));
    TAnsweringPrompts prompts;
    TfrmODBCList dialog(module);
    QVERIFY(dialog.LoadFromModule(nullptr, false, false));
    const QStringList peopleFields = dialog.listedFields();
    auto templateWith = [this](const QString &name, const QString &table) {
        TDocument d = TDocument::makeEmpty();
        TDataSourceDefinition def;
        def.connectionString = dialogs::sqliteConnection(shop());
        def.tableName = table;
        def.sqlText = QStringLiteral("SELECT * FROM [%1] WHERE [Qty] > :Qty").arg(table);
        def.quoteChars = QStringLiteral("[]");
        def.orderByList = QStringLiteral("Name;Descending");
        def.whereList = QStringLiteral("Qty;\"GREATER THAN\";:Qty;;\"EQUAL TO\";''");
        def.paramValues = QStringLiteral("3");
        def.advancedSQL = false;
        storeDataSourceKeys(d.properties, def);
        const QString path = m_dir.filePath(name);
        saveDocumentFile(d, path);
        return path;
    };
    // The table is gone: the message, and the previous fields stay on display.
    prompts.fileAnswers << templateWith(QStringLiteral("gone.vnt"), QStringLiteral("Vanished"));
    dialog.CopyBtnClick();
    QCOMPARE(prompts.fileQuestions.last(),
             QStringLiteral("Choose a Vantero file to copy DS Connection"));
    QCOMPARE(prompts.messages.size(), 1);
    QCOMPARE(prompts.messages[0].text, QStringLiteral("Table not found!"));
    QCOMPARE(dialog.listedFields(), peopleFields);
    // The table is there: a new choice of it, so the plain query; the rest stays for the wizard.
    prompts.messages.clear();
    prompts.fileAnswers << templateWith(QStringLiteral("empty.vnt"), QStringLiteral("Empty"));
    dialog.CopyBtnClick();
    QVERIFY(prompts.messages.isEmpty());
    QCOMPARE(dialog.SelectedTable, QStringLiteral("Empty"));
    QCOMPARE(dialog.SQLText, QStringLiteral("SELECT * FROM \"Empty\""));
    QCOMPARE(dialog.QuoteChars, QStringLiteral("\"\""));
    QCOMPARE(dialog.OrderByList, QStringLiteral("Name;Descending"));
    QCOMPARE(dialog.AdvancedSQL, false);
    QCOMPARE(dialog.ParamValues, QStringLiteral("3"));
    QCOMPARE(module.TableName, QStringLiteral("People")); // only OK commits
    // A file that is not a template says so and changes nothing.
    QFile junk(m_dir.filePath(QStringLiteral("junk.vnt")));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("not a template");
    junk.close();
    prompts.fileAnswers << junk.fileName();
    dialog.CopyBtnClick();
    QCOMPARE(prompts.messages.size(), 1);
    QCOMPARE(prompts.messages[0].kind, TUserPrompts::Error);
    QCOMPARE(dialog.SelectedTable, QStringLiteral("Empty"));
}

void TestODBCList::commitFailure()
{
    TdmDataSrc module;
    TAnsweringPrompts prompts;
    TfrmODBCList dialog(module);
    dialog.show();
    dialog.ConnectAndList(dialogs::sqliteConnection(shop()), QStringLiteral("People"), false,
                          false);
    dialog.SQLText = QStringLiteral("SELECT Nothing FROM People");
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("btnConn")), Qt::LeftButton);
    QVERIFY(dialog.isVisible());
    QCOMPARE(prompts.messages.size(), 1);
    QCOMPARE(prompts.messages[0].text, QStringLiteral("Unable to open DataSource!"));
    QCOMPARE(module.SQLText(), QStringLiteral("SELECT Nothing FROM People"));
    QVERIFY(!module.ADOQuery1.active());
}

void TestODBCList::openDataSource_data()
{
    QTest::addColumn<QString>("connection");
    QTest::addColumn<QString>("table");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("opens") << dialogs::sqliteConnection(shop()) << "people" << true
                           << QStringList();
    QTest::newRow("table gone") << dialogs::sqliteConnection(shop()) << "Vanished" << false
                                << QStringList{"Table not found!"};
    QTest::newRow("no source") << ""
                               << "People" << false << QStringList();
    QTest::newRow("file gone") << dialogs::sqliteConnection(m_dir.filePath("none.db")) << "People"
                               << false << QStringList();
}

void TestODBCList::openDataSource()
{
    QFETCH(QString, connection);
    QFETCH(QString, table);
    QFETCH(bool, result);
    QFETCH(QStringList, messages);
    TdmDataSrc module;
    loadModule(module, connection, table);
    TAnsweringPrompts prompts;
    QCOMPARE(OpenDataSource(nullptr, module, false), result);
    QStringList shown;
    for (const auto &m : prompts.messages)
        shown << m.text;
    QCOMPARE(shown, messages);
    QCOMPARE(module.ADOQuery1.active(), result);
    if (result) {
        QCOMPARE(module.fieldItems().size(), 5);
        QCOMPARE(module.fieldItems()[3].name, QStringLiteral("Notes"));
        QCOMPARE(fieldTypeName(module.fieldItems()[3].type), QStringLiteral("Memo"));
        QCOMPARE(module.ADOQuery1.text(0), QStringLiteral("Ann"));
    } else {
        QVERIFY(module.fieldItems().isEmpty());
    }
}

// Remembered values that do not fit the stored text deselect the table; a silent open commits
// an empty table name and opens the stored text, asking when it may.
void TestODBCList::unfitParameterValues()
{
    TdmDataSrc module;
    TDataSourceDefinition d;
    d.connectionString = dialogs::sqliteConnection(shop());
    d.tableName = QStringLiteral("People");
    d.sqlText = QStringLiteral("SELECT * FROM [People] WHERE [Qty] > :Qty AND [Name] <> :Name");
    d.paramValues = QStringLiteral("1");
    module.loadDefinition(d);
    TAnsweringPrompts prompts;
    {
        TfrmODBCList dialog(module);
        QVERIFY(dialog.LoadFromModule(nullptr, false, false));
        QVERIFY(dialog.SelectedTable.isEmpty());
        QVERIFY(list(&dialog, "lbTables")->selectedItems().isEmpty());
        QVERIFY(dialog.listedFields().isEmpty());
        dialog.show();
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("btnConn")),
                          Qt::LeftButton);
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages[0].text, QStringLiteral("Please, select a Table first!"));
    }
    QStringList asked;
    module.setParameterPromptFactory([&asked] {
        struct Answer : TParameterPrompt
        {
            QStringList *asked;
            bool ask(const QString &label, QString &value) override
            {
                asked->append(label);
                value = asked->size() == 1 ? QStringLiteral("3") : QStringLiteral("Bob");
                return true;
            }
        };
        auto prompt = std::make_unique<Answer>();
        prompt->asked = &asked;
        return prompt;
    });
    prompts.messages.clear();
    QVERIFY(!OpenDataSource(nullptr, module, false)); // the remembered values do not fit
    QVERIFY(prompts.messages.isEmpty());
    module.loadDefinition(d); // that open committed the empty table name
    QVERIFY(OpenDataSource(nullptr, module, true));
    QCOMPARE(asked, (QStringList{"Qty (1 of 2)", "Name (2 of 2)"}));
    QVERIFY(module.TableName.isEmpty());
    QCOMPARE(module.ParamValues, QStringLiteral("3;Bob"));
    QCOMPARE(module.ADOQuery1.text(0), QStringLiteral("Ann"));
}

// "New or Edit DS": the editor gets the current string and its answer connects without
// selecting a table; an emptied answer closes the connection and clears the lists.
void TestODBCList::newOrEditConnection()
{
    TdmDataSrc module;
    TAnsweringPrompts prompts;
    TfrmODBCList dialog(module);
    dialog.show();
    QString given, caption;
    auto typing = [this, &given, &caption](const QString &answer) {
        return WhenShown::act<TConnEditForm>([&given, &caption, answer](TConnEditForm *w) {
            caption = w->windowTitle();
            given = w->findChild<QLineEdit *>(QStringLiteral("ConnectionString"))->text();
            w->findChild<QRadioButton *>(QStringLiteral("UseConnectionString"))->click();
            auto *box = w->findChild<QLineEdit *>(QStringLiteral("ConnectionString"));
            box->clear();
            QTest::keyClicks(box, answer);
            QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("OkButton")),
                              Qt::LeftButton);
        });
    };
    auto *button = dialog.findChild<QPushButton *>(QStringLiteral("btnNewConn"));
    {
        auto editor = typing(dialogs::sqliteConnection(shop()));
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(editor->fired);
    }
    QCOMPARE(caption, QStringLiteral("ODBC Connection String"));
    QCOMPARE(given, QString());
    QCOMPARE(entries(list(&dialog, "lbTables")), (QStringList{"People", "Empty", "Odd\"Name"}));
    QVERIFY(list(&dialog, "lbTables")->selectedItems().isEmpty());
    QVERIFY(dialog.ADOConnection1.connected());
    QVERIFY(prompts.messages.isEmpty());
    clickTable(dialog, QStringLiteral("People"));
    {
        auto editor = typing(QString());
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(editor->fired);
    }
    QCOMPARE(given, dialogs::sqliteConnection(shop()));
    QVERIFY(!dialog.ADOConnection1.connected());
    QVERIFY(entries(list(&dialog, "lbTables")).isEmpty());
    QVERIFY(dialog.listedFields().isEmpty());
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("btnConn")), Qt::LeftButton);
    QCOMPARE(prompts.messages.size(), 1);
    QCOMPARE(prompts.messages[0].text, QStringLiteral("Please, connect to a Data Source first!"));
}

// "New or Edit DS" giving the same source written otherwise keeps the connection, the lists
// and the chosen table, and OK commits the text as typed without asking about fields; another
// text starts afresh, with no table chosen.
void TestODBCList::sameSourceKeepsTable_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("kept");
    QTest::newRow("blanks") << "Provider=SQLite; Data Source=" + shop() + " " << true;
    QTest::newRow("final ;") << dialogs::sqliteConnection(shop()) + ";" << true;
    QTest::newRow("key case") << "provider=SQLite;DATA SOURCE=" + shop() << true;
    QTest::newRow("same file, other path")
        << "Provider=SQLite;Data Source=" + m_dir.path() + "//shop.db" << false;
}

void TestODBCList::sameSourceKeepsTable()
{
    QFETCH(QString, typed);
    QFETCH(bool, kept);
    TdmDataSrc module;
    loadModule(module, dialogs::sqliteConnection(shop()), QStringLiteral("People"));
    TAnsweringPrompts prompts;
    QTextDocument document;
    modelToTextDocument(dialogs::letter({"Gone"}, {}), document);
    TfrmODBCList dialog(module);
    QVERIFY(dialog.LoadFromModule(&document, false, false));
    dialog.show();
    auto editor = WhenShown::act<TConnEditForm>([typed](TConnEditForm *w) {
        auto *box = w->findChild<QLineEdit *>(QStringLiteral("ConnectionString"));
        box->clear();
        QTest::keyClicks(box, typed);
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("OkButton")), Qt::LeftButton);
    });
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("btnNewConn")),
                      Qt::LeftButton);
    QVERIFY(editor->fired);
    QCOMPARE(dialog.ADOConnection1.connectionString(), typed);
    QVERIFY(dialog.ADOConnection1.connected());
    QCOMPARE(entries(list(&dialog, "lbTables")), (QStringList{"People", "Empty", "Odd\"Name"}));
    QCOMPARE(dialog.SelectedTable, kept ? QStringLiteral("People") : QString());
    QCOMPARE(list(&dialog, "lbTables")->selectedItems().size(), kept ? 1 : 0);
    QCOMPARE(dialog.listedFields().size(), kept ? 5 : 0);
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("btnConn")), Qt::LeftButton);
    if (kept) {
        QVERIFY(prompts.messages.isEmpty());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(module.ADOConnection1.connectionString(), typed);
        QCOMPARE(dialogs::fieldsOf(document), QStringList{"Gone"});
    } else {
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages[0].text, QStringLiteral("Please, select a Table first!"));
    }
}

// "Advanced": the wizard gets the fields and the definition; its result replaces the text, the
// choices and the parameter values, and the fields are listed from the new text.
void TestODBCList::advancedRunsTheWizard()
{
    TdmDataSrc module;
    TDataSourceDefinition d;
    d.connectionString = dialogs::sqliteConnection(shop());
    d.tableName = QStringLiteral("People");
    d.sqlText = QStringLiteral("SELECT * FROM [People]");
    d.quoteChars = QStringLiteral("[]");
    d.orderByList = QStringLiteral("Qty;Descending");
    module.loadDefinition(d);
    module.setParameterPromptFactory([] {
        struct Answer : TParameterPrompt
        {
            bool ask(const QString &, QString &value) override
            {
                value = QStringLiteral("Bob");
                return true;
            }
        };
        return std::make_unique<Answer>();
    });
    TAnsweringPrompts prompts;
    TfrmODBCList dialog(module);
    QVERIFY(dialog.LoadFromModule(nullptr, false, false));
    dialog.show();
    QStringList offered;
    QString restoredSort;
    auto wizard = WhenShown::act<TfrmQryWizard>([&](TfrmQryWizard *w) {
        auto *fields = w->findChild<QComboBox *>(QStringLiteral("cbWhereflds"));
        for (int i = 0; i < fields->count(); ++i)
            offered << fields->itemText(i);
        restoredSort = w->GetOrderBy();
        fields->setCurrentIndex(fields->findText(QStringLiteral("Name")));
        auto *value = w->findChild<QComboBox *>(QStringLiteral("cbWhereStr"));
        value->setCurrentIndex(0); // Ask Me Later
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("btnOK")), Qt::LeftButton);
    });
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("btnBuildQuery")),
                      Qt::LeftButton);
    QVERIFY(wizard->fired);
    QCOMPARE(offered, (QStringList{"Name", "Last Name", "Qty"}));
    QCOMPARE(restoredSort, QStringLiteral("Qty;Descending"));
    QCOMPARE(dialog.SQLText,
             QStringLiteral("SELECT * FROM [People] WHERE [Name] = :Name ORDER BY [Qty] DESC"));
    QCOMPARE(dialog.AdvancedSQL, false);
    QCOMPARE(dialog.ParamValues, QStringLiteral("Bob"));
    QCOMPARE(dialog.WhereList, QStringLiteral("Name;\"EQUAL TO\";:Name;;\"EQUAL TO\";''"));
    QVERIFY(dialog.ADOQuery1.active());
    QCOMPARE(dialog.ADOQuery1.text(0), QStringLiteral("Bob"));
    QCOMPARE(dialog.listedFields().size(), 5);
    // Cancel in the wizard gives nothing back.
    auto cancelling = WhenShown::act<TfrmQryWizard>([](TfrmQryWizard *w) {
        w->findChild<QComboBox *>(QStringLiteral("cbWhereflds"))->setCurrentIndex(2);
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("btnCancel")), Qt::LeftButton);
    });
    const QString before = dialog.SQLText;
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("btnBuildQuery")),
                      Qt::LeftButton);
    QVERIFY(cancelling->fired);
    QCOMPARE(dialog.SQLText, before);
    QCOMPARE(dialog.ADOQuery1.text(0), QStringLiteral("Bob"));
    // OK commits it all: the module opens the same text with the same value.
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("btnConn")), Qt::LeftButton);
    QVERIFY(prompts.messages.isEmpty());
    QCOMPARE(module.SQLText(), dialog.SQLText);
    QCOMPARE(module.WhereList, dialog.WhereList);
    QCOMPARE(module.ADOQuery1.text(0), QStringLiteral("Bob"));
}

// A table chosen anew gets the plain table query the system writes: not the user's own text,
// so the wizard opens on its conditions and the template stores ADOSQLADV=0. A text of the
// user's own on the table kept stays advanced.
void TestODBCList::plainTableQueryIsNotAdvanced_data()
{
    QTest::addColumn<QString>("sql"); // of the module's definition; empty: a new template
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("stored");
    QTest::newRow("new template") << ""
                                  << "People"
                                  << "tsWhere"
                                  << "0";
    QTest::newRow("another table after a free text") << "SELECT Name FROM People WHERE Qty > 1"
                                                     << "Empty"
                                                     << "tsWhere"
                                                     << "0";
    QTest::newRow("free text, table kept") << "SELECT * FROM People WHERE Qty > 1"
                                           << ""
                                           << "tsAdvanced"
                                           << "1";
}

void TestODBCList::plainTableQueryIsNotAdvanced()
{
    QFETCH(QString, sql);
    QFETCH(QString, clicked);
    QFETCH(QString, tab);
    QFETCH(QString, stored);
    TdmDataSrc module;
    TPropertyList properties;
    if (sql.isEmpty()) {
        module.loadFromTemplate(properties); // the keys of a template without a source
    } else {
        TDataSourceDefinition d;
        d.connectionString = dialogs::sqliteConnection(shop());
        d.tableName = QStringLiteral("People");
        d.sqlText = sql;
        d.advancedSQL = true;
        module.loadDefinition(d);
    }
    TAnsweringPrompts prompts;
    TfrmODBCList dialog(module);
    QVERIFY(dialog.LoadFromModule(nullptr, false, false));
    dialog.show();
    if (sql.isEmpty()) {
        auto editor = WhenShown::act<TConnEditForm>([this](TConnEditForm *w) {
            QTest::keyClicks(w->findChild<QLineEdit *>(QStringLiteral("ConnectionString")),
                             dialogs::sqliteConnection(shop()));
            QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("OkButton")),
                              Qt::LeftButton);
        });
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("btnNewConn")),
                          Qt::LeftButton);
        QVERIFY(editor->fired);
    }
    if (!clicked.isEmpty())
        clickTable(dialog, clicked);
    QString shownTab;
    auto wizard = WhenShown::act<TfrmQryWizard>([&shownTab](TfrmQryWizard *w) {
        shownTab = w->findChild<QTabWidget *>(QStringLiteral("PageControl1"))
                       ->currentWidget()
                       ->objectName();
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("btnCancel")), Qt::LeftButton);
    });
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("btnBuildQuery")),
                      Qt::LeftButton);
    QVERIFY(wizard->fired);
    QCOMPARE(shownTab, tab);
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("btnConn")), Qt::LeftButton);
    QVERIFY2(prompts.messages.isEmpty(), qPrintable(prompts.messages.value(0).text));
    module.storeDefinition(properties);
    QCOMPARE(properties.get(QStringLiteral("ADOSQLADV")), stored);
}

// The conditions joined by OR come back joined by OR when the template is opened again, in a
// key beside ADOWHERE that older builds do not read.
void TestODBCList::whereOrSurvivesReopening()
{
    TPropertyList properties;
    {
        TdmDataSrc module;
        loadModule(module, dialogs::sqliteConnection(shop()), QStringLiteral("People"));
        TAnsweringPrompts prompts;
        TfrmODBCList dialog(module);
        QVERIFY(dialog.LoadFromModule(nullptr, false, false));
        dialog.show();
        auto wizard = WhenShown::act<TfrmQryWizard>([](TfrmQryWizard *w) {
            auto choose = [w](const char *box, const QString &text) {
                auto *combo = w->findChild<QComboBox *>(QLatin1String(box));
                combo->setCurrentIndex(combo->findText(text));
            };
            choose("cbWhereflds", QStringLiteral("Name"));
            w->findChild<QComboBox *>(QStringLiteral("cbWhereStr"))->setEditText("Ann");
            choose("cbWhereflds2", QStringLiteral("Qty"));
            choose("cbWhereOper2", QStringLiteral("LESS THAN"));
            w->findChild<QComboBox *>(QStringLiteral("cbWhereStr2"))->setEditText("3");
            w->findChild<QRadioButton *>(QStringLiteral("rbOr"))->click();
            QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("btnOK")), Qt::LeftButton);
        });
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("btnBuildQuery")),
                          Qt::LeftButton);
        QVERIFY(wizard->fired);
        QCOMPARE(dialog.SQLText,
                 QStringLiteral("SELECT * FROM [People] WHERE [Name] = 'Ann' OR [Qty] < 3"));
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("btnConn")),
                          Qt::LeftButton);
        QVERIFY(prompts.messages.isEmpty());
        module.storeDefinition(properties);
    }
    // Six items as before, so that older builds still restore both conditions.
    QCOMPARE(properties.get(QStringLiteral("ADOWHERE")),
             QStringLiteral("Name;\"EQUAL TO\";'Ann';Qty;\"LESS THAN\";'3'"));
    TdmDataSrc reopened;
    reopened.loadFromTemplate(properties);
    TAnsweringPrompts prompts;
    TfrmODBCList dialog(reopened);
    QVERIFY(dialog.LoadFromModule(nullptr, false, false));
    dialog.show();
    bool joinedByOr = false;
    QString composed;
    auto wizard = WhenShown::act<TfrmQryWizard>([&](TfrmQryWizard *w) {
        joinedByOr = w->findChild<QRadioButton *>(QStringLiteral("rbOr"))->isChecked();
        // A change of the sort recomposes: the connector stays OR.
        auto *sort = w->findChild<QComboBox *>(QStringLiteral("cbOrderFlds"));
        sort->setCurrentIndex(sort->findText(QStringLiteral("Name")));
        w->mSelectEnter();
        composed = w->SQLText;
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("btnCancel")), Qt::LeftButton);
    });
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("btnBuildQuery")),
                      Qt::LeftButton);
    QVERIFY(wizard->fired);
    QVERIFY(joinedByOr);
    QCOMPARE(composed, QStringLiteral("SELECT * FROM [People] WHERE [Name] = 'Ann' OR [Qty] < 3 "
                                      "ORDER BY [Name] "));
}

QTEST_MAIN(TestODBCList)
#include "tst_odbclist.moc"
