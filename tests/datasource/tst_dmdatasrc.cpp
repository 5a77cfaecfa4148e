/*
 * Tests for the data-source module: parameter prompting, applying stored parameter values, opening
 * queries on CSV test files, SQL text normalisation, template load and store, keeping passwords
 * out of stored definitions, and field-list notifications. ScriptedPrompt stands in for the user's
 * dialog. A factory hands it to AskParameters or to the module, which calls ask once per
 * parameter, and each call is logged to a list the test owns. Parameter values travel as one
 * delimited string separated by ";", with values containing spaces quoted.
 */
#include "MyStringList.h"
#include "PropertyList.h"
#include "ProviderError.h"
#include "TdmDataSrc.h"
#include "TemplateKeys.h"

#include <QTest>

// Answers the parameter prompts as a user would: one scripted answer per prompt, a null
// answer meaning Cancel. Records what each prompt showed.
class ScriptedPrompt : public TParameterPrompt
{
public:
    // This is the label shown and the value the prompt held before the scripted answer replaced
    // it.
    struct Shown
    {
        QString label;
        QString prefilled;
    };
    ScriptedPrompt(QStringList answers, QList<Shown> *shown)
        : m_answers(std::move(answers)), m_shown(shown)
    {}
    // The log entry is added first, so size()-1 is the index of the current prompt and the n-th
    // call takes the n-th answer. QStringList::value gives a null string past the end, so running
    // out of answers also acts as Cancel, and a cancelled prompt leaves value unchanged.
    bool ask(const QString &label, QString &value) override
    {
        m_shown->append({label, value});
        const QString answer = m_answers.value(int(m_shown->size()) - 1);
        if (answer.isNull())
            return false;
        value = answer;
        return true;
    }

private:
    QStringList m_answers;
    // The list is not owned here, so it must outlive every prompt the factory creates.
    QList<Shown> *m_shown;
};

class TestDmDataSrc : public QObject
{
    Q_OBJECT
private slots:
    void askParameters_data();
    void askParameters();
    void applyParameters_data();
    void applyParameters();
    void openQueryReadsRecords();
    void cancelledPromptLeavesQueryClosed();
    void sqlText_data();
    void sqlText();
    void templateLoadAndSave();
    void passwordNotStored();
    void fieldListClearedBeforeConnect();

private:
    // DBQ points at the csv folder of the test data, whose files are queried as tables such as
    // [people#csv].
    static QString csvConnection()
    {
        return QStringLiteral("Driver={Microsoft Text Driver (*.txt; *.csv)};DBQ=" VANTERO_TEST_DATA
                              "/csv");
    }
};

void TestDmDataSrc::askParameters_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("remembered");
    QTest::addColumn<QStringList>("answers"); // null: Cancel
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QStringList>("prefilled");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("result");
    QTest::newRow("no parameters")
        << "SELECT * FROM T"
        << "old;values" << QStringList() << QStringList() << QStringList() << "" << true;
    // Each occurrence of a name is asked on its own with its position. "New York" contains a
    // space, so it is stored quoted.
    QTest::newRow("name twice") << "SELECT * FROM T WHERE a=:City OR b=:City"
                                << "" << QStringList{"Rome", "New York"}
                                << QStringList{"City (1 of 2)", "City (2 of 2)"}
                                << QStringList{"", ""} << "Rome;\"New York\"" << true;
    // Two remembered values cannot cover three parameters, so none are prefilled. The stored
    // string holds exactly the three answers.
    QTest::newRow("two remembered, three asked")
        << "SELECT * FROM T WHERE a=:A AND b=:B AND c=:C"
        << "x;y" << QStringList{"1", "2", "3"}
        << QStringList{"A (1 of 3)", "B (2 of 3)", "C (3 of 3)"} << QStringList{"", "", ""}
        << "1;2;3" << true;
    // Extra remembered values are enough to prefill the first two prompts, and the stored string
    // is cut down to the two answers given.
    QTest::newRow("three remembered, two asked")
        << "SELECT * FROM T WHERE a=:A AND b=:B"
        << "x;y;z" << QStringList{"x", "q"} << QStringList{"A (1 of 2)", "B (2 of 2)"}
        << QStringList{"x", "y"} << "x;q" << true;
    // Asking stops at the cancelled prompt, the result is false, and only the answers given before
    // it are stored.
    QTest::newRow("cancel second of three")
        << "SELECT * FROM T WHERE a=:A AND b=:B AND c=:C"
        << "" << QStringList{"first", QString()} << QStringList{"A (1 of 3)", "B (2 of 3)"}
        << QStringList{"", ""} << "first" << false;
}

void TestDmDataSrc::askParameters()
{
    QFETCH(QString, sql);
    QFETCH(QString, remembered);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, labels);
    QFETCH(QStringList, prefilled);
    QFETCH(QString, stored);
    QFETCH(bool, result);
    TDataQuery query;
    query.setSQL(sql);
    QList<ScriptedPrompt::Shown> shown;
    int created = 0;
    QString values = remembered;
    // created checks that a single prompt object serves all parameters and that none is made when
    // the SQL has none. In that case the remembered "old;values" is replaced by "".
    const bool ok = AskParameters(query, values, [&]() {
        ++created;
        return std::make_unique<ScriptedPrompt>(answers, &shown);
    });
    QCOMPARE(ok, result);
    QCOMPARE(values, stored);
    QCOMPARE(created, labels.isEmpty() ? 0 : 1);
    QCOMPARE(shown.size(), labels.size());
    for (int i = 0; i < shown.size(); ++i) {
        QCOMPARE(shown[i].label, labels[i]);
        QCOMPARE(shown[i].prefilled, prefilled[i]);
    }
}

void TestDmDataSrc::applyParameters_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("values");
    QTest::addColumn<bool>("result");
    // When the SQL has no parameters, any stored values are accepted. Once it has parameters, the
    // count of values must match exactly.
    QTest::newRow("none needed") << "SELECT 1"
                                 << "a;b" << true;
    QTest::newRow("exact") << "SELECT :a, :b"
                           << "1;\"x y\"" << true;
    QTest::newRow("too few") << "SELECT :a, :b, :c"
                             << "1;2" << false;
    QTest::newRow("too many") << "SELECT :a, :b"
                              << "1;2;3" << false;
}

void TestDmDataSrc::applyParameters()
{
    QFETCH(QString, sql);
    QFETCH(QString, values);
    QFETCH(bool, result);
    TDataQuery query;
    query.setSQL(sql);
    QCOMPARE(ApplyParameters(query, values), result);
}

void TestDmDataSrc::openQueryReadsRecords()
{
    TdmDataSrc dm;
    dm.SetConnection(csvConnection());
    // The third argument becomes ParamValues, so ":Min" is bound to 6 without any prompt when
    // OpenQuery is given false.
    dm.SetDefinition(QStringLiteral("people#csv"),
                     QStringLiteral("SELECT Name FROM [people#csv]\r\nWHERE Qty >= :Min "
                                    "ORDER BY Qty DESC"),
                     QStringLiteral("6"));
    QVERIFY(dm.OpenQuery(false));
    QVERIFY(dm.ADOQuery1.active());
    QCOMPARE(dm.ADOQuery1.text(0), QStringLiteral("Zoe"));
    dm.ADOQuery1.next();
    // A quoted line break in the file comes through inside the field value.
    QCOMPARE(dm.ADOQuery1.text(0), QStringLiteral("Two\r\nlines"));
    dm.ADOQuery1.next();
    QVERIFY(dm.ADOQuery1.eof());

    // Asking again starts from the answers given before.
    dm.CloseQuery();
    QList<ScriptedPrompt::Shown> shown;
    dm.setParameterPromptFactory(
        [&]() { return std::make_unique<ScriptedPrompt>(QStringList{"10"}, &shown); });
    // With true the user is asked, the prompt is prefilled with the stored 6, and the new answer
    // replaces ParamValues.
    QVERIFY(dm.OpenQuery(true));
    QCOMPARE(shown.value(0).prefilled, QStringLiteral("6"));
    QCOMPARE(dm.ParamValues, QStringLiteral("10"));
    QCOMPARE(dm.ADOQuery1.text(0), QStringLiteral("Zoe"));

    // A wrong SQL text reaches the caller as a provider error.
    dm.SetDefinition(QStringLiteral("people#csv"), QStringLiteral("SELECT * FROM [nowhere]"), {});
    // The provider's failure reaches the caller as an exception, and the query is left inactive.
    QVERIFY_THROWS_EXCEPTION(EProviderError, dm.OpenQuery(false));
    QVERIFY(!dm.ADOQuery1.active());
}

void TestDmDataSrc::cancelledPromptLeavesQueryClosed()
{
    TdmDataSrc dm;
    dm.SetConnection(csvConnection());
    dm.SetDefinition(QStringLiteral("people#csv"),
                     QStringLiteral("SELECT * FROM [people#csv] WHERE Id=:A OR Id=:B OR Id=:C"),
                     QStringLiteral("1;2;3"));
    QList<ScriptedPrompt::Shown> shown;
    dm.setParameterPromptFactory([&]() {
        return std::make_unique<ScriptedPrompt>(QStringList{"9", QString()}, &shown);
    });
    // The prompt answers 9 and then cancels, so only "9" is stored and the query stays closed.
    QVERIFY(!dm.OpenQuery(true));
    QCOMPARE(dm.ParamValues, QStringLiteral("9"));
    QVERIFY(!dm.ADOQuery1.active());
    QVERIFY(!dm.OpenQuery(false)); // one value for three parameters
    QVERIFY(!dm.ADOQuery1.active());
}

void TestDmDataSrc::sqlText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("sqlText");
    // Traced cases: an inner LF becomes CRLF, a trailing lone LF is dropped, of two trailing CRLFs
    // one remains, and a lone CR is left as it is.
    QTest::newRow("crlf crlf keeps one") << "SELECT 1\r\n\r\n"
                                         << "SELECT 1\r\n";
    QTest::newRow("lone cr unchanged") << "SELECT 1\r"
                                       << "SELECT 1\r";
    QTest::newRow("lf removed") << "SELECT 1\n"
                                << "SELECT 1";
    QTest::newRow("lines kept with crlf") << "SELECT *\nFROM T"
                                          << "SELECT *\r\nFROM T";
    QTest::newRow("empty") << ""
                           << "";
}

void TestDmDataSrc::sqlText()
{
    QFETCH(QString, text);
    QFETCH(QString, sqlText);
    TdmDataSrc dm;
    dm.SetDefinition(QString(), text, QString());
    QCOMPARE(dm.SQLText(), sqlText);
}

void TestDmDataSrc::templateLoadAndSave()
{
    TdmDataSrc dm;
    // A template without a data source gets the eight keys and an empty connection.
    TPropertyList none(QStringList{"TopMarginMM=10"});
    dm.SetConnection(QStringLiteral("Provider=SQLite;Data Source=/x.db"));
    dm.loadFromTemplate(none);
    QCOMPARE(dm.ADOConnection1.connectionString(), QString());
    // A missing SQLAdv key is filled in as "1".
    QCOMPARE(none.get(TemplateKey::SQLAdv), QStringLiteral("1"));
    // 9 is the one margin key plus the eight data-source keys.
    QCOMPARE(none.count(), 9);

    TPropertyList props(QStringList{"ADOConnStr=" + csvConnection(), "ADOTable=people#csv",
                                    "ADOSQL=SELECT * FROM [people#csv] WHERE Name=:Name",
                                    "ADOQUOTETBL=[]", "ADOORDERBY=Name;Ascending",
                                    "ADOWHERE=Name;\"EQUAL TO\";:Name;\"\";\"EQUAL TO\";''",
                                    "ADOSQLADV=0", "ADOPARMS=\"New York\""});
    dm.loadFromTemplate(props);
    QVERIFY(!dm.ADOConnection1.connected()); // loading never connects
    QCOMPARE(dm.TableName, QStringLiteral("people#csv"));
    QCOMPARE(dm.QuoteChars, QStringLiteral("[]"));
    // The where list holds six entries: a field, an operator, a value, an empty quoted value, an
    // operator and ''.
    QCOMPARE(TMyStringList::fromDelimitedText(dm.WhereList).size(), 6);
    QVERIFY(!dm.AdvancedSQL);
    QCOMPARE(TMyStringList::fromDelimitedText(dm.ParamValues), QStringList{"New York"});

    TPropertyList saved;
    // Storing and reading back must give the same data-source keys as the template that was
    // loaded.
    dm.storeDefinition(saved);
    TPropertyList reread = saved;
    QCOMPARE(readDataSourceKeys(reread), readDataSourceKeys(props));
}

void TestDmDataSrc::passwordNotStored()
{
    TdmDataSrc dm;
    dm.SetConnection(QStringLiteral("Provider=PostgreSQL;Host=127.0.0.1;Database=shop;"
                                    "User ID=clerk;Password=Tr0ub4dor&3"));
    // definition() strips the password from the connection string but keeps the other parts, such
    // as the user.
    const TDataSourceDefinition d = dm.definition();
    QVERIFY(!d.connectionString.contains(QLatin1String("Tr0ub4dor")));
    QVERIFY(d.connectionString.contains(QLatin1String("User ID=clerk")));
    // The module keeps it for the connection it holds.
    QVERIFY(dm.ADOConnection1.connectionString().contains(QLatin1String("Tr0ub4dor")));
}

void TestDmDataSrc::fieldListClearedBeforeConnect()
{
    TdmDataSrc dm;
    int cleared = 0;
    // cleared counts fieldListCleared signals so each step can check whether it emitted one.
    connect(&dm, &TdmDataSrc::fieldListCleared, this, [&] { ++cleared; });
    dm.SetConnection(csvConnection());
    // Setting the connection and setting the definition each clear the field list once.
    QCOMPARE(cleared, 1);
    dm.SetDefinition("people#csv", "SELECT * FROM [people#csv]", {});
    QCOMPARE(cleared, 2);
    QVERIFY(dm.OpenQuery(false));
    QCOMPARE(cleared, 3); // the connection connected
    dm.CloseQuery();
    QVERIFY(dm.OpenQuery(false));
    QCOMPARE(cleared, 3); // still connected: no new notification
}

QTEST_GUILESS_MAIN(TestDmDataSrc)
#include "tst_dmdatasrc.moc"
