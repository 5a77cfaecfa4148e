#include "Exception.h"
#include "TemplateKeys.h"

#include <QTest>

class TestTemplateKeys : public QObject
{
    Q_OBJECT
private slots:
    void propertyList();
    void defaultsAppendedOnOpen();
    void advancedFlag_data();
    void advancedFlag();
    void whereOr_data();
    void whereOr();
    void orientation_data();
    void orientation();
    void paperNeedsBothKeysAndDeviceMode_data();
    void paperNeedsBothKeysAndDeviceMode();
    void badPaperCodeStopsApplying();
    void unreadableLengthsKeepSettings();
    void headerTextSequence();
    void storeIntoDocumentThatLostConnStr();
    void storeWithConnStrUsesSet();
    void connectionStringRoundTrip();
    void pageRoundTrip();
    void micrometreKeys_data();
    void micrometreKeys();
    void micrometresWritten();
};

void TestTemplateKeys::propertyList()
{
    TPropertyList list(QStringList{"Plain", "Key=first", "KEY=second", "Other=a=b", "Empty="});
    QCOMPARE(list.find(QStringLiteral("key")), 1);
    QCOMPARE(list.get(QStringLiteral("Key")), QStringLiteral("first"));
    QCOMPARE(list.get(QStringLiteral("other")), QStringLiteral("a=b"));
    QCOMPARE(list.find(QStringLiteral("Plain")), -1); // no "=": no name
    QCOMPARE(list.find(QStringLiteral("Empty")), 4);
    QCOMPARE(list.get(QStringLiteral("Empty")), QString());
    QCOMPARE(list.get(QStringLiteral("Missing")), QString());

    list.set(QStringLiteral("key"), QStringLiteral("third"));
    QCOMPARE(list.entries().at(1), QStringLiteral("key=third"));
    QCOMPARE(list.entries().at(2), QStringLiteral("KEY=second"));

    list.set(QStringLiteral("Key"), QString()); // removes only the first
    QCOMPARE(list.get(QStringLiteral("Key")), QStringLiteral("second"));
    list.set(QStringLiteral("Missing"), QString());
    QCOMPARE(list.count(), 4);

    list.set(QStringLiteral("New"), QStringLiteral("v"));
    QCOMPARE(list.entries().last(), QStringLiteral("New=v"));
    list.append(QStringLiteral("ADOTable="));
    QCOMPARE(list.entries().last(), QStringLiteral("ADOTable="));
    QCOMPARE(list.find(QStringLiteral("ADOTable")), list.count() - 1);
}

void TestTemplateKeys::defaultsAppendedOnOpen()
{
    TPropertyList properties(QStringList{"Custom=kept"});
    TPageSettings page;
    QVERIFY(!applyTemplateProperties(properties, page).has_value());
    QCOMPARE(properties.entries(),
             (QStringList{"Custom=kept", "ADOConnStr=", "ADOTable=", "ADOSQL=", "ADOQUOTETBL=",
                          "ADOORDERBY=", "ADOWHERE=", "ADOSQLADV=1", "ADOPARMS="}));

    // The merge command looks for the key, not its value: it is there now.
    QVERIFY(properties.find(TemplateKey::ConnStr) >= 0);
    const auto definition = applyTemplateProperties(properties, page);
    QVERIFY(definition.has_value());
    QCOMPARE(definition->connectionString, QString());
    QVERIFY(definition->advancedSQL);
    QCOMPARE(properties.count(), 9);
}

void TestTemplateKeys::advancedFlag_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<bool>("advanced");

    QTest::newRow("missing") << QStringList{"ADOConnStr=x"} << true;
    QTest::newRow("empty") << QStringList{"ADOConnStr=x", "ADOSQLADV="} << true;
    QTest::newRow("zero") << QStringList{"ADOConnStr=x", "ADOSQLADV=0"} << false;
    QTest::newRow("one") << QStringList{"ADOConnStr=x", "ADOSQLADV=1"} << true;
    QTest::newRow("double zero") << QStringList{"ADOConnStr=x", "ADOSQLADV=00"} << true;
}

void TestTemplateKeys::advancedFlag()
{
    QFETCH(QStringList, entries);
    QFETCH(bool, advanced);
    TPropertyList properties(entries);
    QCOMPARE(readDataSourceKeys(properties)->advancedSQL, advanced);
}

// OR between the conditions is read only while ADOWHERE is the list it was chosen for: a build
// that does not know the key keeps it while it changes the conditions.
void TestTemplateKeys::whereOr_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<bool>("whereOr");
    const QString where = "ADOWHERE=Name;LIKE;'A%';Qty;\"LESS THAN\";'3'";
    QTest::newRow("missing") << QStringList{"ADOConnStr=x", where} << false;
    QTest::newRow("matching") << QStringList{"ADOConnStr=x", where,
                                             "ADOWHEREOR=Name;LIKE;'A%';Qty;\"LESS THAN\";'3'"}
                              << true;
    QTest::newRow("conditions changed since")
        << QStringList{"ADOConnStr=x", where, "ADOWHEREOR=Name;LIKE;'B%';Qty;\"LESS THAN\";'3'"}
        << false;
    QTest::newRow("no conditions") << QStringList{"ADOConnStr=x", "ADOWHEREOR="} << false;
}

void TestTemplateKeys::whereOr()
{
    QFETCH(QStringList, entries);
    QFETCH(bool, whereOr);
    TPropertyList properties(entries);
    const auto definition = readDataSourceKeys(properties);
    QVERIFY(definition);
    QCOMPARE(definition->whereOr, whereOr);
    // Storing writes the key for OR and takes it away for AND.
    TDataSourceDefinition d = *definition;
    for (bool useOr : {true, false, true}) {
        d.whereOr = useOr;
        storeDataSourceKeys(properties, d);
        QCOMPARE(properties.find(QStringLiteral("ADOWHEREOR")) >= 0,
                 useOr && !d.whereList.isEmpty());
        QCOMPARE(readDataSourceKeys(properties)->whereOr, useOr && !d.whereList.isEmpty());
    }
}

void TestTemplateKeys::orientation_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("landscape");

    QTest::newRow("L") << "PrnORIENTATION=L" << true;
    QTest::newRow("lower-case l") << "PrnORIENTATION=l" << false;
    QTest::newRow("Landscape") << "PrnORIENTATION=Landscape" << false;
    QTest::newRow("empty") << "PrnORIENTATION=" << false;
    QTest::newRow("P") << "PrnORIENTATION=P" << false;
}

void TestTemplateKeys::orientation()
{
    QFETCH(QString, entry);
    QFETCH(bool, landscape);
    TPageSettings page;
    page.landscape = !landscape;
    applyPageKeys(TPropertyList(QStringList{entry}), page);
    QCOMPARE(page.landscape, landscape);

    page.landscape = true;
    applyPageKeys(TPropertyList(), page); // absent key: orientation stays
    QVERIFY(page.landscape);
}

void TestTemplateKeys::paperNeedsBothKeysAndDeviceMode_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<bool>("deviceMode");
    QTest::addColumn<int>("paperCode");
    QTest::addColumn<int>("paperSource");

    QTest::newRow("both") << QStringList{"PrnPAPERCODE=1", "PrnPAPERSOURCE=4"} << true << 1 << 4;
    QTest::newRow("code only") << QStringList{"PrnPAPERCODE=1"} << true << 9 << 15;
    QTest::newRow("source only") << QStringList{"PrnPAPERSOURCE=4"} << true << 9 << 15;
    QTest::newRow("no device mode")
        << QStringList{"PrnPAPERCODE=1", "PrnPAPERSOURCE=4"} << false << 9 << 15;
}

void TestTemplateKeys::paperNeedsBothKeysAndDeviceMode()
{
    QFETCH(QStringList, entries);
    QFETCH(bool, deviceMode);
    QFETCH(int, paperCode);
    QFETCH(int, paperSource);
    TPageSettings page;
    page.hasDeviceMode = deviceMode;
    applyPageKeys(TPropertyList(entries), page);
    QCOMPARE(page.paperCode, paperCode);
    QCOMPARE(page.paperSource, paperSource);
}

void TestTemplateKeys::badPaperCodeStopsApplying()
{
    TPropertyList properties(QStringList{"TopMarginMM=7", "PrnPAPERCODE=A4", "PrnPAPERSOURCE=7",
                                         "ADOConnStr=Provider=SQLite;Data Source=x.db"});
    const TPropertyList before = properties;
    TPageSettings page;
    try {
        applyTemplateProperties(properties, page);
        QFAIL("a paper code that is not an integer must stop applying");
    } catch (const EConvertError &error) {
        QVERIFY(error.message().contains(QLatin1String("'A4'")));
    }
    QCOMPARE(page.topMarginMM, 7); // applied before the failure
    QCOMPARE(page.paperCode, 9);
    QCOMPARE(properties, before);
}

void TestTemplateKeys::unreadableLengthsKeepSettings()
{
    TPageSettings page;
    page.leftMarginMM = 12;
    page.headerYMM = 4;
    applyPageKeys(TPropertyList(QStringList{"LeftMarginMM=1.5", "HeaderYMM=", "RightMarginMM=-3",
                                            "BottomMarginMM=$10", "MirrorMargins=yes"}),
                  page);
    QCOMPARE(page.leftMarginMM, 12);
    QCOMPARE(page.headerYMM, 4);
    QCOMPARE(page.rightMarginMM, -3);
    QCOMPARE(page.bottomMarginMM, 16);
    QVERIFY(!page.mirrorMargins);

    page.mirrorMargins = false;
    applyPageKeys(TPropertyList(QStringList{"MirrorMargins=2"}), page);
    QVERIFY(page.mirrorMargins);
}

void TestTemplateKeys::headerTextSequence()
{
    TPropertyList properties(QStringList{"HeaderTxt=Old"});
    TPageSettings page;
    page.headerText = QString();
    storePageKeys(properties, page);
    QCOMPARE(properties.find(TemplateKey::HeaderText), -1); // Set with empty removes
    QVERIFY(properties.entries().contains(QStringLiteral("FooterTxt=")));

    storePageKeys(properties, page);
    QVERIFY(properties.entries().contains(QStringLiteral("HeaderTxt=")));

    // Opening a template without HeaderTxt keeps the text in force.
    page.headerText = QStringLiteral("In force");
    applyPageKeys(TPropertyList(QStringList{"TopMarginMM=5"}), page);
    QCOMPARE(page.headerText, QStringLiteral("In force"));

    // One trailing line break goes; the one before it stays.
    page.headerText = QStringLiteral("Line\r\n\r\n");
    storePageKeys(properties, page);
    QCOMPARE(properties.get(TemplateKey::HeaderText), QStringLiteral("Line\r\n"));
}

void TestTemplateKeys::storeIntoDocumentThatLostConnStr()
{
    TPropertyList properties(
        QStringList{"ADOTable=Old", "Custom=1", "ADOSQL=SELECT 1", "ADOPARMS=x", "ADOSQLADV=1"});
    TDataSourceDefinition definition;
    definition.connectionString = QStringLiteral("Provider=SQLite;Data Source=/tmp/a.db");
    definition.tableName = QStringLiteral("People");
    definition.sqlText = QStringLiteral("SELECT * FROM \"People\"\r\n");
    definition.quoteChars = QStringLiteral("\"\"");
    definition.advancedSQL = false;
    storeDataSourceKeys(properties, definition);

    QCOMPARE(
        properties.entries(),
        (QStringList{"ADOTable=People", "Custom=1", "ADOSQL=SELECT * FROM \"People\"",
                     "ADOPARMS=", "ADOSQLADV=0", "ADOConnStr=Provider=SQLite;Data Source=/tmp/a.db",
                     "ADOQUOTETBL=\"\"", "ADOORDERBY=", "ADOWHERE="}));
}

void TestTemplateKeys::storeWithConnStrUsesSet()
{
    TPropertyList properties(QStringList{"ADOConnStr=old", "ADOTable=T", "ADOWHERE=w"});
    TDataSourceDefinition definition;
    definition.connectionString = QStringLiteral("new");
    definition.advancedSQL = true;
    storeDataSourceKeys(properties, definition);
    // Empty values remove their entries when ADOConnStr is present.
    QCOMPARE(properties.entries(), (QStringList{"ADOConnStr=new", "ADOSQLADV=1"}));
}

void TestTemplateKeys::connectionStringRoundTrip()
{
    const QString connection = QStringLiteral(
        "Provider=MSDASQL;Extended Properties=\"Driver={Text};DBQ=/data;Ext=csv;\";Pwd=a=b");
    TPropertyList properties(QStringList{"adoconnstr=placeholder"});
    TDataSourceDefinition definition;
    definition.connectionString = connection;
    definition.paramValues = QStringLiteral("Smith;\"New York\"");
    definition.whereList = QStringLiteral("City;\"EQUAL TO\";:City;;\"EQUAL TO\";''");
    storeDataSourceKeys(properties, definition);
    QCOMPARE(properties.find(TemplateKey::ConnStr), 0);

    TPageSettings page;
    const auto back = applyTemplateProperties(properties, page);
    QVERIFY(back.has_value());
    QCOMPARE(back->connectionString, connection);
    QCOMPARE(*back, definition);
}

void TestTemplateKeys::pageRoundTrip()
{
    TPageSettings page;
    page.topMarginMM = 11;
    page.bottomMarginMM = 12;
    page.leftMarginMM = 13;
    page.rightMarginMM = 14;
    page.headerYMM = 5;
    page.footerYMM = 6;
    page.mirrorMargins = true;
    page.headerText = QStringLiteral("Invoice");
    page.footerText = QStringLiteral("Page footer");
    page.paperCode = 77; // A4 rotated
    page.paperSource = 260;
    page.landscape = true;

    TPropertyList properties;
    storePageKeys(properties, page);
    QCOMPARE(properties.count(), 12);
    TPageSettings back;
    applyPageKeys(properties, back);
    QCOMPARE(back, page);

    TPageSettings noDevice = page;
    noDevice.hasDeviceMode = false;
    TPropertyList withoutPrinter;
    storePageKeys(withoutPrinter, noDevice);
    QCOMPARE(withoutPrinter.count(), 9);
    QCOMPARE(withoutPrinter.find(TemplateKey::Orientation), -1);
}

void TestTemplateKeys::micrometreKeys_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<double>("topMM");

    QTest::newRow("micrometres agree")
        << QStringList{"TopMarginMM=11", "TopMarginUM=10700"} << 10.7;
    QTest::newRow("micrometres alone") << QStringList{"TopMarginUM=4762"} << 4.762;
    // A build that knows only whole millimetres changed the margin and left the old micrometres.
    QTest::newRow("millimetres changed since")
        << QStringList{"TopMarginMM=20", "TopMarginUM=10700"} << 20.0;
    QTest::newRow("micrometres not a number")
        << QStringList{"TopMarginMM=11", "TopMarginUM=10.7"} << 11.0;
    QTest::newRow("micrometres negative")
        << QStringList{"TopMarginMM=0", "TopMarginUM=-300"} << 0.0;
    QTest::newRow("millimetres not a number")
        << QStringList{"TopMarginMM=x", "TopMarginUM=12700"} << 12.7;
}

void TestTemplateKeys::micrometreKeys()
{
    QFETCH(QStringList, entries);
    QFETCH(double, topMM);
    TPageSettings page;
    applyPageKeys(TPropertyList(entries), page);
    QCOMPARE(page.topMarginMM, topMM);
}

void TestTemplateKeys::micrometresWritten()
{
    TPageSettings page;
    page.topMarginMM = 10.7;
    page.leftMarginMM = 0.5; // whole millimetres round halves away from zero
    TPropertyList properties;
    storePageKeys(properties, page);
    QCOMPARE(properties.get(TemplateKey::TopMargin), QStringLiteral("11"));
    QCOMPARE(properties.get(TemplateKey::TopMarginUM), QStringLiteral("10700"));
    QCOMPARE(properties.get(TemplateKey::LeftMargin), QStringLiteral("1"));
    QCOMPARE(properties.get(TemplateKey::LeftMarginUM), QStringLiteral("500"));
    // Whole millimetres need no micrometres ...
    QCOMPARE(properties.find(TemplateKey::BottomMarginUM), -1);
    // ... but once written they follow the length, so that they never contradict it.
    page.topMarginMM = 12;
    storePageKeys(properties, page);
    QCOMPARE(properties.get(TemplateKey::TopMarginUM), QStringLiteral("12000"));
    TPageSettings back;
    applyPageKeys(properties, back);
    QCOMPARE(back, page);
}

QTEST_GUILESS_MAIN(TestTemplateKeys)
#include "tst_templatekeys.moc"
