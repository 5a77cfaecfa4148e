/*
 * Checks the two tag layers of a template field. TFieldTag is a semicolon list of kind, count,
 * data and action, and TFieldDBTag is the field definition, made of column name, data type, format
 * kind and format parameters. A TFieldDBTag travels quoted inside the tag's data item. Most cases
 * are data-driven: a _data slot adds one row per case, and its partner fetches the columns and
 * compares what parse, build, text and the accessors return. The nested round trip builds a
 * definition, wraps it in a tag and reads both back, so both quoting levels are tested together.
 */
#include "FieldTag.h"
#include "FieldTypes.h"

#include <QTest>

// QtTest runs each private slot as a test function. A slot whose name ends in _data supplies the
// rows for the slot of the same name without that suffix.
class TestFieldTag : public QObject
{
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void buildNewField();
    void invalidTagRaises();
    void setActionKeepsLowByte();
    void fieldDefinition_data();
    void fieldDefinition();
    void fieldDefinitionAccessorsOnShortList();
    void shrinkToFitOption_data();
    void shrinkToFitOption();
    void nestedRoundTrip_data();
    void nestedRoundTrip();
    void typeTable_data();
    void typeTable();
};

// Rows cover valid lists and how each item reads when it is unreadable or out of range. A kind
// that is unreadable or outside the known range becomes 0. An unreadable count becomes 1, but a
// negative count is kept. The action keeps only its low byte, so 258 = 256 + 2 reads as 2 and -1
// reads as 255.
void TestFieldTag::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("data");

    // The data item is quoted because it holds semicolons of its own; parse drops the quotes and
    // gives Name;1;-1;.
    QTest::newRow("data field") << "1;1;\"Name;1;-1;\";0" << true << 1 << 1 << 0 << "Name;1;-1;";
    QTest::newRow("continuation") << "2;3;;0" << true << 2 << 3 << 0 << "";
    QTest::newRow("action mark") << "3;1;;2" << true << 3 << 1 << 2 << "";
    QTest::newRow("absent text") << QString() << false << 0 << 0 << 0 << "";
    QTest::newRow("empty text") << "" << false << 0 << 0 << 0 << "";
    // Only exactly four items make a valid tag: both three and five fail.
    QTest::newRow("three items") << "1;1;x" << false << 0 << 0 << 0 << "";
    QTest::newRow("five items") << "1;1;x;0;9" << false << 0 << 0 << 0 << "";
    QTest::newRow("kind 9 reads as none") << "9;1;x;0" << true << 0 << 1 << 0 << "x";
    QTest::newRow("negative kind reads as none") << "-1;1;x;0" << true << 0 << 1 << 0 << "x";
    QTest::newRow("unreadable kind") << "k;1;x;0" << true << 0 << 1 << 0 << "x";
    QTest::newRow("unreadable count is 1") << "1;many;x;0" << true << 1 << 1 << 0 << "x";
    QTest::newRow("negative count kept") << "2;-4;;0" << true << 2 << -4 << 0 << "";
    QTest::newRow("unreadable action is 0") << "3;1;;x" << true << 3 << 1 << 0 << "";
    QTest::newRow("action reduced to low byte") << "3;1;;258" << true << 3 << 1 << 2 << "";
    QTest::newRow("negative action low byte") << "3;1;;-1" << true << 3 << 1 << 255 << "";
    // A leading $ marks a hexadecimal count, so $10 reads as 16.
    QTest::newRow("hexadecimal count") << "4;$10;g;0" << true << 4 << 16 << 0 << "g";
    // Inside the quotes the count is "2 " with a trailing blank, which does not read as a number,
    // so it falls to 1 like any other unreadable count.
    QTest::newRow("count with trailing blank in quotes")
        << "1;\"2 \";x;0" << true << 1 << 1 << 0 << "x";
}

void TestFieldTag::parse()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, kind);
    QFETCH(int, count);
    QFETCH(int, action);
    QFETCH(QString, data);

    TFieldTag tag;
    tag.build(tkBarcode, 7, QStringLiteral("stale"), 3); // parse must reset everything
    // For invalid rows the accessors are still compared against 0, which shows that parse clears
    // the kind, count and action left by build.
    QCOMPARE(tag.parse(text), valid);
    QCOMPARE(tag.valid(), valid);
    QCOMPARE(int(tag.kind()), kind);
    QCOMPARE(tag.count(), count);
    QCOMPARE(int(tag.actionValue()), action);
    // Data is compared only for valid rows, because data() on an invalid tag raises ETagError.
    if (valid)
        QCOMPARE(tag.data(), data);
}

// A definition built with fmNone writes its format kind as -1 and an empty parameter item.
// TFieldTag then quotes the whole definition as one data item, and parsing the read-back data
// recovers the column name.
void TestFieldTag::buildNewField()
{
    // A new field on a text column named Name.
    TFieldDBTag definition;
    definition.build(QStringLiteral("Name"), 1, fmNone, QString());
    QCOMPARE(definition.text(), QStringLiteral("Name;1;-1;"));

    TFieldTag tag;
    QVERIFY(tag.build(tkDataField, 1, definition.text(), raNone));
    QCOMPARE(tag.text(), QStringLiteral("1;1;\"Name;1;-1;\";0"));

    TFieldTag readBack(tag.text());
    QVERIFY(readBack.valid());
    QCOMPARE(readBack.kind(), tkDataField);
    QCOMPARE(TFieldDBTag(readBack.data()).columnName(), QStringLiteral("Name"));

    TFieldTag grid;
    // A label grid tag carries the grid list as its data, quoted like a definition; tkLabelGrid is
    // written as kind 4.
    grid.build(tkLabelGrid, 1, QStringLiteral("1;10;3;0;0;0;25400;70000"), 0);
    QCOMPARE(grid.text(), QStringLiteral("4;1;\"1;10;3;0;0;0;25400;70000\";0"));
}

void TestFieldTag::invalidTagRaises()
{
    // The three-item list keeps its text but is marked invalid. Afterwards every accessor that
    // needs the four items raises instead of reading.
    TFieldTag tag(QStringLiteral("1;2;3"));
    QVERIFY(!tag.valid());
    // QFAIL after the call fails the test if setAction returns normally; QVERIFY_THROWS_EXCEPTION
    // below does the same check for data().
    try {
        tag.setAction(raReadAfter);
        QFAIL("setAction on an invalid tag must raise");
    } catch (const ETagError &error) {
        QCOMPARE(error.message(), QStringLiteral("invalid tag"));
    }
    QVERIFY_THROWS_EXCEPTION(ETagError, tag.data());
    QCOMPARE(tag.text(), QStringLiteral("1;2;3")); // the list itself is kept
}

// setAction masks its value to the low byte before writing, so 256 + raReadBefore is stored as
// raReadBefore and written as 1 in the fourth item. The second call checks that a fresh parse of
// the written text gives raAfterMark.
void TestFieldTag::setActionKeepsLowByte()
{
    TFieldTag tag(QStringLiteral("1;1;x;0"));
    tag.setAction(256 + raReadBefore);
    QCOMPARE(tag.action(), raReadBefore);
    QCOMPARE(tag.text(), QStringLiteral("1;1;x;1"));
    tag.setAction(raAfterMark);
    QCOMPARE(TFieldTag(tag.text()).action(), raAfterMark);
}

// A definition is valid with four or more items, and items past the fourth stay in the list
// unread. Data types outside 0..37 read as 0, which is Unknown, while 37 is kept. The format kind
// becomes -1 when unreadable, but any number, such as 17, is kept.
void TestFieldTag::fieldDefinition_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("dataType");
    QTest::addColumn<int>("formatKind");
    QTest::addColumn<QString>("parameters");

    // The quoted ;; is one parameter item, so it reads back as ;; without its quotes.
    QTest::newRow("four items") << "City;1;3;\";;\"" << true << "City" << 1 << 3 << ";;";
    // Even when the definition is invalid, columnName, dataType and formatKind still read the
    // items that are there.
    QTest::newRow("three items") << "City;1;3" << false << "City" << 1 << 3 << "";
    QTest::newRow("extra items kept, not read")
        << "City;24;2;p;extra;more" << true << "City" << 24 << 2 << "p";
    QTest::newRow("data type 45 is Unknown") << "X;45;2;" << true << "X" << 0 << 2 << "";
    QTest::newRow("data type -1 is Unknown") << "X;-1;2;" << true << "X" << 0 << 2 << "";
    QTest::newRow("data type 37 kept") << "X;37;2;" << true << "X" << 37 << 2 << "";
    QTest::newRow("unreadable format kind is -1") << "X;1;fmt;" << true << "X" << 1 << -1 << "";
    QTest::newRow("unknown format kind kept") << "X;1;17;" << true << "X" << 1 << 17 << "";
}

void TestFieldTag::fieldDefinition()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(QString, column);
    QFETCH(int, dataType);
    QFETCH(int, formatKind);
    QFETCH(QString, parameters);

    TFieldDBTag definition;
    QCOMPARE(definition.parse(text), valid);
    QCOMPARE(definition.valid(), valid);
    QCOMPARE(definition.columnName(), column);
    QCOMPARE(definition.dataType(), dataType);
    QCOMPARE(definition.formatKind(), formatKind);
    QCOMPARE(definition.formatParameters(), parameters);
}

// On a one-item list, formatKind falls back to -1 and formatParameters to an empty string.
// setFormatParameters pads the list with empty items up to the fourth, then quotes the value
// because it holds a blank.
void TestFieldTag::fieldDefinitionAccessorsOnShortList()
{
    TFieldDBTag definition(QStringLiteral("OnlyName"));
    QVERIFY(!definition.valid());
    QCOMPARE(definition.formatKind(), -1);
    QCOMPARE(definition.formatParameters(), QString());
    definition.setFormatParameters(QStringLiteral("a b"));
    QCOMPARE(definition.text(), QStringLiteral("OnlyName;;;\"a b\""));
}

// Options are comma-separated words in the fifth item. Setting a size adds or replaces
// ShrinkToFit:size. Setting 0 removes the word, and drops the fifth item when no other option is
// left. An unreadable size is kept as written but reads as 6; 0.5 is kept but reads as 2. Only the
// whole word counts, so ShrinkToFitAll reads as 0.
void TestFieldTag::shrinkToFitOption_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("set"); // the size given to setShrinkToFit; -1: nothing set
    QTest::addColumn<QString>("written");
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("removesEmptyLine");

    QTest::newRow("added as a fifth item")
        << "City;1;3;p" << 6.0 << "City;1;3;p;ShrinkToFit:6" << 6.0 << false;
    QTest::newRow("size changed beside another option")
        << "City;1;3;p;RemoveEmptyLine,ShrinkToFit:6" << 7.5
        << "City;1;3;p;RemoveEmptyLine,ShrinkToFit:7.5" << 7.5 << true;
    QTest::newRow("taken away: the four items again")
        << "City;1;3;p;ShrinkToFit:6" << 0.0 << "City;1;3;p" << 0.0 << false;
    QTest::newRow("taken away, the other option kept")
        << "City;1;3;p;ShrinkToFit:6,RemoveEmptyLine" << 0.0 << "City;1;3;p;RemoveEmptyLine" << 0.0
        << true;
    QTest::newRow("unreadable size: the default")
        << "City;1;3;p;ShrinkToFit:small" << -1.0 << "City;1;3;p;ShrinkToFit:small" << 6.0 << false;
    QTest::newRow("size too small to read: 2 pt")
        << "City;1;3;p;ShrinkToFit:0.5" << -1.0 << "City;1;3;p;ShrinkToFit:0.5" << 2.0 << false;
    QTest::newRow("a word that only begins alike is another option")
        << "City;1;3;p;ShrinkToFitAll" << -1.0 << "City;1;3;p;ShrinkToFitAll" << 0.0 << false;
}

// The shrink option is one word among the field's options, with its size, that leaves the
// others alone and goes without a trace.
void TestFieldTag::shrinkToFitOption()
{
    QFETCH(QString, text);
    QFETCH(double, set);
    QFETCH(QString, written);
    QFETCH(double, points);
    QFETCH(bool, removesEmptyLine);

    TFieldDBTag definition(text);
    // A set value of -1 means the text is only parsed, so the written text must equal the input.
    if (set >= 0)
        definition.setShrinkToFit(set);
    QCOMPARE(definition.text(), written);
    // A second definition parsed from the written text checks that the options survive text(), and
    // that the parameter item p stays untouched whatever option changes.
    const TFieldDBTag back(definition.text());
    QCOMPARE(back.shrinkToFit(), points);
    QCOMPARE(back.removesEmptyLine(), removesEmptyLine);
    QCOMPARE(back.formatParameters(), QStringLiteral("p"));
}

// Rows put semicolons, quotes, an empty name and a line break into the column name and the
// parameters. The second row builds its parameters with TMyStringList::delimitedText, so they are
// a delimited list nested one level deeper still.
void TestFieldTag::nestedRoundTrip_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("parameters");

    QTest::newRow("plain") << "Name"
                           << "";
    QTest::newRow("semicolons and quotes")
        << "Sales; \"Q1\" total"
        << TMyStringList{"$", ",", "2", "1", "red", "n/a \"none\""}.delimitedText();
    QTest::newRow("quotes only") << "\"\"\""
                                 << "\"";
    QTest::newRow("empty column name") << ""
                                       << "\"\"";
    QTest::newRow("line break in a name") << "Line\r\nTwo"
                                          << "x;y";
}

// Each value passes through two quoting levels: first the definition text, then the tag text,
// which quotes that definition as one data item. Every item must come back exactly, so each level
// must strip only its own quoting.
void TestFieldTag::nestedRoundTrip()
{
    QFETCH(QString, column);
    QFETCH(QString, parameters);

    TFieldDBTag definition;
    definition.build(column, 16, fmNumber, parameters);
    TFieldTag tag;
    tag.build(tkDataField, 2, definition.text(), raReadAfter);

    const TFieldTag tagBack(tag.text());
    QVERIFY(tagBack.valid());
    QCOMPARE(tagBack.count(), 2);
    QCOMPARE(tagBack.action(), raReadAfter);
    const TFieldDBTag definitionBack(tagBack.data());
    QVERIFY(definitionBack.valid());
    QCOMPARE(definitionBack.columnName(), column);
    QCOMPARE(definitionBack.dataType(), 16);
    QCOMPARE(definitionBack.formatKind(), int(fmNumber));
    QCOMPARE(definitionBack.formatParameters(), parameters);
}

// Rows sample the table from index 0, Unknown, to index 37, FMTBcd. Each index gives a type name
// and a default format kind; for example, Blob, Graphic and OraClob default to fmImage, and Bytes
// to fmNumber.
void TestFieldTag::typeTable_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("defaultFormat");

    QTest::newRow("first") << 0 << "Unknown" << int(fmString);
    QTest::newRow("string") << 1 << "String" << int(fmString);
    QTest::newRow("boolean is text") << 5 << "Boolean" << int(fmString);
    QTest::newRow("bytes is a number") << 12 << "Bytes" << int(fmNumber);
    QTest::newRow("varbytes is text") << 13 << "VarBytes" << int(fmString);
    QTest::newRow("blob is an image") << 15 << "Blob" << int(fmImage);
    QTest::newRow("graphic") << 17 << "Graphic" << int(fmImage);
    QTest::newRow("typed binary") << 21 << "TypedBinary" << int(fmImage);
    QTest::newRow("largeint") << 25 << "Largeint" << int(fmNumber);
    QTest::newRow("ora clob is an image") << 31 << "OraClob" << int(fmImage);
    QTest::newRow("guid") << 35 << "Guid" << int(fmString);
    QTest::newRow("timestamp") << 36 << "TimeStamp" << int(fmDateTime);
    QTest::newRow("last") << 37 << "FMTBcd" << int(fmNumber);
}

void TestFieldTag::typeTable()
{
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(int, defaultFormat);
    QCOMPARE(fieldTypeName(index), name);
    // DefaultFormatKinds is indexed directly, so the rows keep to indices inside the table.
    QCOMPARE(int(DefaultFormatKinds[index]), defaultFormat);
}

// QTEST_GUILESS_MAIN supplies a main that runs this test object without a GUI application. The
// .moc include adds the meta-object code for the Q_OBJECT class declared in this file.
QTEST_GUILESS_MAIN(TestFieldTag)
#include "tst_fieldtag.moc"
