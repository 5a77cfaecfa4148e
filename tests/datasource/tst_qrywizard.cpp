#include "AnsweringPrompts.h"
#include "ComboRoom.h"
#include "DialogFixtures.h"
#include "TfrmQryWizard.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTemporaryDir>

// Answers the parameter prompts in order; a null answer is Cancel.
class ScriptedPrompt : public TParameterPrompt
{
public:
    ScriptedPrompt(QStringList answers, QStringList *labels)
        : m_answers(std::move(answers)), m_labels(labels)
    {}
    void setExpectedForm(const QString &form) override { forms.append(form); }
    bool ask(const QString &label, QString &value) override
    {
        m_labels->append(label);
        const QString answer = m_answers.value(int(m_labels->size()) - 1);
        if (answer.isNull())
            return false;
        value = answer;
        return true;
    }

    static inline QStringList forms; // the form each question said it expects

private:
    QStringList m_answers;
    QStringList *m_labels;
};

class TestQryWizard : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void composition_data();
    void composition();
    void freeSqlAndRecomposition();
    void testOpenFailures_data();
    void testOpenFailures();
    void fieldListsKeepUsableTypes();
    void restore_data();
    void restore();
    void enterAddsNoEntry_data();
    void enterAddsNoEntry();
    void askLaterTypedByColumn_data();
    void askLaterTypedByColumn();
    void boxesShowTheirTexts();

private:
    // A wizard prepared as the connection dialog prepares it, on the People table.
    std::unique_ptr<TfrmQryWizard> wizard(const QString &quotes, const QString &table,
                                          const QString &sql, bool advanced,
                                          const QString &orderBy = QString(),
                                          const QString &where = QString())
    {
        auto w = std::make_unique<TfrmQryWizard>();
        QList<TQueryField> fields;
        for (int i = 0; i < m_fields.fieldCount(); ++i)
            fields.append({m_fields.fieldName(i), m_fields.fieldType(i)});
        w->setParameterPromptFactory(
            [this] { return std::make_unique<ScriptedPrompt>(m_answers, &m_labels); });
        w->PrepareWizard(&m_connection, fields);
        w->SetSQL(sql + QStringLiteral("\r\n"), advanced);
        w->SetTable(table, quotes);
        w->SetOrderBy(orderBy);
        w->SetWhere(where);
        w->show();
        return w;
    }
    template<class T> static T *control(QWidget *w, const char *name)
    {
        return w->findChild<T *>(QLatin1String(name));
    }
    static void choose(QWidget *w, const char *box, const QString &text)
    {
        auto *combo = control<QComboBox>(w, box);
        const int index = combo->findText(text);
        QVERIFY2(index >= 0, qPrintable(text));
        combo->setCurrentIndex(index);
    }
    static void type(QWidget *w, const char *box, const QString &text)
    {
        auto *combo = control<QComboBox>(w, box);
        combo->clearEditText();
        QTest::keyClicks(combo->lineEdit(), text);
    }
    static void clickOk(QWidget *w)
    {
        QTest::mouseClick(control<QPushButton>(w, "btnOK"), Qt::LeftButton);
    }

    QTemporaryDir m_dir;
    TDataConnection m_connection;
    TDataQuery m_fields;
    QStringList m_answers;
    QStringList m_labels;
};

void TestQryWizard::initTestCase()
{
    QVERIFY(dialogs::writeShop(m_dir.filePath(QStringLiteral("shop.db"))));
    m_connection.setConnectionString(
        dialogs::sqliteConnection(m_dir.filePath(QStringLiteral("shop.db"))));
    m_fields.setConnection(&m_connection);
    m_fields.setSQL(QStringLiteral("SELECT * FROM People"));
    m_fields.open();
}

// The user's choices, OK, and what the connection dialog reads back. Values are typed, "ask"
// picks "Ask Me Later"; conditions left alone stay incomplete.
void TestQryWizard::composition_data()
{
    QTest::addColumn<QString>("quotes");
    QTest::addColumn<QStringList>("first");  // field, operator, value
    QTest::addColumn<QStringList>("second"); // field, operator, value
    QTest::addColumn<bool>("orJoin");
    QTest::addColumn<QStringList>("sort"); // field, order
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("orderBy");
    QTest::newRow("like on text, brackets")
        << "[]" << QStringList{"Name", "LIKE", "A%"} << QStringList() << false << QStringList()
        << QStringList() << "SELECT * FROM [People] WHERE [Name] LIKE 'A%'" << QStringList()
        << "Name;LIKE;'A%';;\"EQUAL TO\";''"
        << ";Ascending";
    QTest::newRow("ask later only in the second")
        << "[]" << QStringList{"Qty", "GREATER THAN", "7"}
        << QStringList{"Last Name", "LIKE", "ask"} << true << QStringList() << QStringList{"S%"}
        << "SELECT * FROM [People] WHERE [Qty] > 7 OR [Last Name] LIKE :LastName"
        << QStringList{"LastName (1 of 1)"}
        << "Qty;\"GREATER THAN\";'7';\"Last Name\";LIKE;:LastName"
        << ";Ascending";
    QTest::newRow("second only, quoted value, sorted descending")
        << "\"\"" << QStringList() << QStringList{"Last Name", "EQUAL TO", "O'Brien"} << false
        << QStringList{"Name", "Descending"} << QStringList()
        << "SELECT * FROM \"People\" WHERE \"Last Name\" = 'O''Brien' ORDER BY \"Name\" DESC"
        << QStringList() << ";\"EQUAL TO\";'';\"Last Name\";\"EQUAL TO\";'O''Brien'"
        << "Name;Descending";
    QTest::newRow("is not null ignores the value, ascending ends in a space")
        << "[]" << QStringList{"Name", "IS NOT NULL", "x"} << QStringList() << false
        << QStringList{"Qty", "Ascending"} << QStringList()
        << "SELECT * FROM [People] WHERE [Name] IS NOT NULL ORDER BY [Qty] " << QStringList()
        << "Name;\"IS NOT NULL\";'x';;\"EQUAL TO\";''"
        << "Qty;Ascending";
}

void TestQryWizard::composition()
{
    QFETCH(QString, quotes);
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    QFETCH(bool, orJoin);
    QFETCH(QStringList, sort);
    QFETCH(QStringList, answers);
    QFETCH(QString, sql);
    QFETCH(QStringList, asked);
    QFETCH(QString, where);
    QFETCH(QString, orderBy);
    m_answers = answers;
    m_labels.clear();
    TAnsweringPrompts prompts;
    auto w = wizard(quotes, QStringLiteral("People"),
                    QStringLiteral("SELECT * FROM %1People%2").arg(quotes[0], quotes[1]), false);
    auto condition = [&w](const QStringList &c, const char *field, const char *op,
                          const char *value) {
        if (c.isEmpty())
            return;
        if (control<QComboBox>(w.get(), field)->findText(c[0]) < 0) {
            // A memo is not offered: the condition stays incomplete.
            return;
        }
        choose(w.get(), field, c[0]);
        choose(w.get(), op, c[1]);
        if (c[2] == QLatin1String("ask"))
            choose(w.get(), value, QStringLiteral("Ask Me Later"));
        else
            type(w.get(), value, c[2]);
    };
    condition(first, "cbWhereflds", "cbWhereOper", "cbWhereStr");
    condition(second, "cbWhereflds2", "cbWhereOper2", "cbWhereStr2");
    if (orJoin)
        control<QRadioButton>(w.get(), "rbOr")->click();
    if (!sort.isEmpty()) {
        choose(w.get(), "cbOrderFlds", sort[0]);
        choose(w.get(), "cbOrderAscDesc", sort[1]);
    }
    clickOk(w.get());
    QCOMPARE(w->SQLText, sql);
    QVERIFY2(prompts.messages.isEmpty(), qPrintable(prompts.messages.value(0).text));
    QCOMPARE(w->result(), int(QDialog::Accepted));
    QCOMPARE(w->AdvancedSQL, false);
    QCOMPARE(m_labels, asked);
    QCOMPARE(w->ParamValues, answers.join(u';'));
    if (!where.isEmpty())
        QCOMPARE(w->GetWhere(), where);
    QCOMPARE(w->GetOrderBy(), orderBy);
}

void TestQryWizard::freeSqlAndRecomposition()
{
    m_answers.clear();
    TAnsweringPrompts prompts;
    auto w = wizard(QStringLiteral("[]"), QStringLiteral("People"),
                    QStringLiteral("SELECT * FROM [People]"), false);
    auto *box = control<QPlainTextEdit>(w.get(), "mSelect");
    // Entering and leaving the box without typing changes nothing.
    w->mSelectEnter();
    w->mSelectExit();
    QCOMPARE(w->AdvancedSQL, false);
    QCOMPARE(w->SQLText, QStringLiteral("SELECT * FROM [People]"));
    // Typed text is taken when the box is left, and OK returns it.
    box->clear();
    QTest::keyClicks(box, QStringLiteral("SELECT Name FROM People WHERE Qty < 3"));
    w->mSelectExit();
    QCOMPARE(w->AdvancedSQL, true);
    // Emptying the box brings the held text back.
    box->clear();
    w->mSelectExit();
    QCOMPARE(box->toPlainText(), QStringLiteral("SELECT Name FROM People WHERE Qty < 3"));
    // A later change of a condition, then entering the box: a new composition.
    choose(w.get(), "cbWhereflds", QStringLiteral("Qty"));
    type(w.get(), "cbWhereStr", QStringLiteral("2"));
    w->mSelectEnter();
    QCOMPARE(w->AdvancedSQL, false);
    QCOMPARE(box->toPlainText(), QStringLiteral("SELECT * FROM [People] WHERE [Qty] = 2"));
    box->clear();
    QTest::keyClicks(box, QStringLiteral("SELECT Name FROM People WHERE Qty < 3"));
    w->mSelectExit();
    clickOk(w.get());
    QCOMPARE(w->result(), int(QDialog::Accepted));
    QCOMPARE(w->SQLText, QStringLiteral("SELECT Name FROM People WHERE Qty < 3"));
    QCOMPARE(w->AdvancedSQL, true);
    QVERIFY(prompts.messages.isEmpty());
}

void TestQryWizard::testOpenFailures_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("empty") << "SELECT * FROM [Empty]" << QStringList()
                           << QStringList{"SQL ok, but Data Source is empty!"};
    QTest::newRow("no record for the value")
        << "SELECT * FROM [People] WHERE [Name] = :Name" << QStringList{"Nobody"}
        << QStringList{"SQL ok, but Data Source is empty!"};
    QTest::newRow("syntax") << "SELECT * FROM WHERE" << QStringList()
                            << QStringList{"SQL syntax error!"};
    QTest::newRow("unknown table")
        << "SELECT * FROM [Nowhere]" << QStringList() << QStringList{"SQL syntax error!"};
    QTest::newRow("prompt cancelled")
        << "SELECT * FROM [People] WHERE [Name] = :Name" << QStringList{QString()} << QStringList();
}

void TestQryWizard::testOpenFailures()
{
    QFETCH(QString, sql);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, messages);
    m_answers = answers;
    m_labels.clear();
    TAnsweringPrompts prompts;
    auto w = wizard(QStringLiteral("[]"), QStringLiteral("People"), sql, true);
    QCOMPARE(control<QTabWidget>(w.get(), "PageControl1")->currentWidget()->objectName(),
             QStringLiteral("tsAdvanced"));
    clickOk(w.get());
    QStringList shown;
    for (const auto &m : prompts.messages) {
        QCOMPARE(m.kind, TUserPrompts::Error);
        shown << m.text;
    }
    QCOMPARE(shown, messages);
    QVERIFY(w->isVisible());
    QVERIFY(!w->ADOQuery1.active() || w->ADOQuery1.eof());
}

void TestQryWizard::fieldListsKeepUsableTypes()
{
    auto w = wizard(QStringLiteral("[]"), QStringLiteral("People"),
                    QStringLiteral("SELECT * FROM [People]"), false);
    for (const char *name : {"cbWhereflds", "cbWhereflds2", "cbOrderFlds"}) {
        auto *box = control<QComboBox>(w.get(), name);
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        QCOMPARE(items, (QStringList{"Name", "Last Name", "Qty"}));
        QCOMPARE(box->currentIndex(), -1);
    }
    QCOMPARE(control<QComboBox>(w.get(), "cbWhereOper")->currentText(), QStringLiteral("EQUAL TO"));
    QCOMPARE(control<QTabWidget>(w.get(), "PageControl1")->currentWidget()->objectName(),
             QStringLiteral("tsWhere"));
}

// Stored sort and conditions come back into the controls without recomposing the held text.
void TestQryWizard::restore_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("orderBy");
    QTest::addColumn<QStringList>("controls"); // field1, op1, value1, field2, op2, value2
    QTest::addColumn<QStringList>("sort");
    QTest::newRow("both conditions")
        << "Name;LIKE;'O''Brien';Qty;\"LESS THAN\";:Qty"
        << "qty;descending"
        << QStringList{"Name", "LIKE", "O'Brien", "Qty", "LESS THAN", "Ask Me Later"}
        << QStringList{"Qty", "Descending"};
    QTest::newRow("first field dropped")
        << "Gone;LIKE;'x';Name;\"NOT EQUAL TO\";''"
        << "Gone;Descending" << QStringList{"", "EQUAL TO", "", "Name", "NOT EQUAL TO", ""}
        << QStringList{"", "Descending"};
    QTest::newRow("wrong lengths") << "Name;LIKE;'x'"
                                   << "Name" << QStringList{"", "EQUAL TO", "", "", "EQUAL TO", ""}
                                   << QStringList{"", "Ascending"};
}

void TestQryWizard::restore()
{
    QFETCH(QString, where);
    QFETCH(QString, orderBy);
    QFETCH(QStringList, controls);
    QFETCH(QStringList, sort);
    m_answers = QStringList{"3"};
    m_labels.clear();
    TAnsweringPrompts prompts;
    const QString held = QStringLiteral("SELECT * FROM [People] WHERE [Qty] > :Qty");
    auto w = wizard(QStringLiteral("[]"), QStringLiteral("People"), held, false, orderBy, where);
    const char *const names[] = {"cbWhereflds",  "cbWhereOper",  "cbWhereStr",
                                 "cbWhereflds2", "cbWhereOper2", "cbWhereStr2"};
    for (int i = 0; i < 6; ++i)
        QCOMPARE(control<QComboBox>(w.get(), names[i])->currentText(), controls[i]);
    QCOMPARE(control<QComboBox>(w.get(), "cbOrderFlds")->currentText(), sort[0]);
    QCOMPARE(control<QComboBox>(w.get(), "cbOrderAscDesc")->currentText(), sort[1]);
    QCOMPARE(w->Dirty, false);
    clickOk(w.get());
    QCOMPARE(w->result(), int(QDialog::Accepted));
    QCOMPARE(w->SQLText, held);
    QCOMPARE(m_labels, QStringList{"Qty (1 of 1)"});
}

// Enter in a box that takes typed text confirms the text; the box's list stays as it was.
void TestQryWizard::enterAddsNoEntry_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QStringList>("list");
    QTest::newRow("first value") << "cbWhereStr" << QStringList{"Ask Me Later"};
    QTest::newRow("second value") << "cbWhereStr2" << QStringList{"Ask Me Later"};
    QTest::newRow("sort order") << "cbOrderAscDesc" << QStringList{"Ascending", "Descending"};
}

void TestQryWizard::enterAddsNoEntry()
{
    QFETCH(QString, box);
    QFETCH(QStringList, list);
    m_answers.clear();
    TAnsweringPrompts prompts;
    auto w = wizard(QStringLiteral("[]"), QStringLiteral("People"),
                    QStringLiteral("SELECT * FROM [People]"), false);
    auto *combo = control<QComboBox>(w.get(), qPrintable(box));
    combo->setFocus();
    type(w.get(), qPrintable(box), QStringLiteral("Bob"));
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    QCOMPARE(items, list);
    QCOMPARE(combo->currentText(), QStringLiteral("Bob"));
}

// Exact numbers are offered like any number; an "Ask Me Later" value is read and bound as the
// column's values are, also where SQLite knows no type (a view's expression, CREATE TABLE
// AS), and a date is read in the locale's short form, which the prompt names.
void TestQryWizard::askLaterTypedByColumn_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("names");
    QTest::addColumn<QString>("form");
    const QString date = "Date as M/d/yyyy, for example 12/31/2000";
    QTest::newRow("view, less than") << "Doubled"
                                     << "Twice"
                                     << "LESS THAN"
                                     << "12"
                                     << "Ann"
                                     << "";
    QTest::newRow("view, greater than") << "Doubled"
                                        << "Twice"
                                        << "GREATER THAN"
                                        << "12"
                                        << "Bob"
                                        << "";
    QTest::newRow("create table as") << "Copied"
                                     << "Twice"
                                     << "LESS THAN"
                                     << "12"
                                     << "Ann"
                                     << "";
    QTest::newRow("view, decimals") << "Doubled"
                                    << "Dear"
                                    << "GREATER THAN"
                                    << "9.75"
                                    << "Bob"
                                    << "";
    QTest::newRow("numeric") << "Items"
                             << "Price"
                             << "LESS THAN"
                             << "10"
                             << "Ann"
                             << "";
    QTest::newRow("decimal") << "Items"
                             << "Cost"
                             << "GREATER THAN"
                             << "3.5"
                             << "Bob"
                             << "";
    QTest::newRow("money") << "Items"
                           << "Fee"
                           << "EQUAL TO"
                           << "2"
                           << "Bob"
                           << "";
    QTest::newRow("text keeps its leading zero") << "Items"
                                                 << "Code"
                                                 << "EQUAL TO"
                                                 << "0123"
                                                 << "Ann"
                                                 << "";
    QTest::newRow("digits on a text column stay text") << "Doubled"
                                                       << "Code"
                                                       << "EQUAL TO"
                                                       << "123"
                                                       << "Bob"
                                                       << "";
    QTest::newRow("date in the locale's form") << "Items"
                                               << "Born"
                                               << "LESS THAN"
                                               << "01/01/2000"
                                               << "Bob" << date;
    QTest::newRow("date, two-digit year") << "Items"
                                          << "Born"
                                          << "EQUAL TO"
                                          << "1/1/00"
                                          << "Ann" << date;
    QTest::newRow("view, dates without a type") << "Doubled"
                                                << "Day"
                                                << "GREATER OR EQUAL TO"
                                                << "12/31/1999"
                                                << "Ann" << date;
}

void TestQryWizard::askLaterTypedByColumn()
{
    QFETCH(QString, table);
    QFETCH(QString, field);
    QFETCH(QString, op);
    QFETCH(QString, answer);
    QFETCH(QString, names);
    QFETCH(QString, form);
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QString file = m_dir.filePath(QStringLiteral("stock.db"));
    if (!QFile::exists(file)) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "stock");
        db.setDatabaseName(file);
        QVERIFY(db.open());
        QSqlQuery q(db);
        for (const char *sql :
             {"CREATE TABLE Items (Name TEXT, Qty INTEGER, Price NUMERIC(8,2), Cost DECIMAL(10,2), "
              "Fee MONEY, Code TEXT, Born DATE)",
              "INSERT INTO Items VALUES ('Ann', 5, 9.5, 3.25, 1.5, '0123', '2000-01-01')",
              "INSERT INTO Items VALUES ('Bob', 7, 20, 4, 2, '123', '1999-05-06')",
              "CREATE VIEW Doubled AS SELECT Name, Qty * 2 AS Twice, Price * 1.0 AS Dear, "
              "substr(Born, 1, 10) AS Day, Code || '' AS Code FROM Items",
              "CREATE TABLE Copied AS SELECT Name, Qty * 2 AS Twice FROM Items"})
            QVERIFY2(q.exec(QLatin1String(sql)), qPrintable(q.lastError().text()));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("stock"));
    TDataConnection connection;
    connection.setConnectionString(dialogs::sqliteConnection(file));
    TDataQuery plain;
    plain.setConnection(&connection);
    plain.setSQL(QStringLiteral("SELECT * FROM \"%1\"").arg(table));
    plain.open();
    QList<TQueryField> fields;
    for (int i = 0; i < plain.fieldCount(); ++i)
        fields.append({plain.fieldName(i), plain.fieldType(i)});
    plain.close();
    m_answers = QStringList{answer};
    m_labels.clear();
    ScriptedPrompt::forms.clear();
    TAnsweringPrompts prompts;
    TfrmQryWizard w;
    w.setParameterPromptFactory(
        [this] { return std::make_unique<ScriptedPrompt>(m_answers, &m_labels); });
    w.PrepareWizard(&connection, fields);
    w.SetSQL(plain.sql(), false);
    w.SetTable(table, QStringLiteral("\"\""));
    w.show();
    if (table == QLatin1String("Items")) {
        auto *offered = control<QComboBox>(&w, "cbWhereflds");
        QStringList items;
        for (int i = 0; i < offered->count(); ++i)
            items << offered->itemText(i);
        QCOMPARE(items, (QStringList{"Name", "Qty", "Price", "Cost", "Fee", "Code", "Born"}));
    }
    choose(&w, "cbWhereflds", field);
    choose(&w, "cbWhereOper", op);
    choose(&w, "cbWhereStr", QStringLiteral("Ask Me Later"));
    clickOk(&w);
    QLocale::setDefault(before);
    QVERIFY2(prompts.messages.isEmpty(), qPrintable(prompts.messages.value(0).text));
    QCOMPARE(w.result(), int(QDialog::Accepted));
    QCOMPARE(ScriptedPrompt::forms, QStringList{form});
    QStringList got;
    for (; !w.ADOQuery1.eof(); w.ADOQuery1.next())
        got << w.ADOQuery1.text(0);
    QCOMPARE(got.join(u'/'), names);
}

using fixture::textRoom;

// Every operator and sort order shows whole; the value boxes hold a date and time or a
// longer name and take the room the dialog gains when it is widened.
void TestQryWizard::boxesShowTheirTexts()
{
    auto w = wizard(QStringLiteral("[]"), QStringLiteral("People"), QString(), false);
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    for (const char *name : {"cbWhereOper", "cbWhereOper2", "cbOrderAscDesc"}) {
        auto *box = control<QComboBox>(w.get(), name);
        for (int i = 0; i < box->count(); ++i) {
            QVERIFY2(
                box->fontMetrics().horizontalAdvance(box->itemText(i)) <= textRoom(box),
                qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(name), box->itemText(i))));
        }
    }
    const QString value = QStringLiteral("2024-09-19 12:30:00 Harbour");
    QList<int> before;
    for (const char *name : {"cbWhereStr", "cbWhereStr2"}) {
        auto *box = control<QComboBox>(w.get(), name);
        QVERIFY2(box->fontMetrics().horizontalAdvance(value) <= textRoom(box), name);
        before.append(box->width());
    }
    const int oper = control<QComboBox>(w.get(), "cbWhereOper")->width();
    w->resize(w->width() + 200, w->height());
    QApplication::processEvents();
    QVERIFY(control<QComboBox>(w.get(), "cbWhereStr")->width() > before[0] + 50);
    QVERIFY(control<QComboBox>(w.get(), "cbWhereStr2")->width() > before[1] + 50);
    QCOMPARE(control<QComboBox>(w.get(), "cbWhereOper")->width(), oper);
}

QTEST_MAIN(TestQryWizard)
#include "tst_qrywizard.moc"
