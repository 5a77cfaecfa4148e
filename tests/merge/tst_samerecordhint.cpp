/*
 * Checks sameRecordHint and addReadAfterToFirstLabel on label sheets built in memory. The helpers
 * copy one label's items into every cell of a 2 by 2 grid and put that grid first in the body,
 * ahead of any extra items. hint_data pairs templates with the expected hint kind and column, and
 * hint compares them. The other slots call addReadAfterToFirstLabel and then inspect field tags
 * label by label, or check that a refused call returns false and leaves the document equal to its
 * copy.
 */
#include "DocumentFixture.h"
#include "DocumentOps.h"
#include "FieldTag.h"
#include "SameRecordHint.h"

#include <QTest>

// Lets TDocument be a column of QTest's data tables, as hint_data needs.
Q_DECLARE_METATYPE(TDocument)

// The hint a label sheet gets before it merges the first record onto every label, and the
// remedy that gives its first label a field reading the next record.
class TestSameRecordHint : public QObject
{
    Q_OBJECT
private slots:
    void hint_data();
    void hint();
    void addsToLastFieldOfFirstLabel();
    void multiLineFieldMarksItsEnd();
    void nothingToAddTo();
};

namespace {

using namespace fixture;

// Builds a text item tagged as a field on the given column. Only the column and the read action
// vary between tests; every other tag argument is fixed.
TItem field(const QString &column, int action = raNone)
{
    return text(column, Field, true, false, fieldTag(column, 1, fmString, QString(), 1, action));
}

// A 2 by 2 sheet, each label holding a copy of the items.
TDocument sheet(const std::vector<TItem> &label, const std::vector<TItem> &around = {})
{
    TTable grid;
    TCell cell;
    cell.content.items = label;
    grid.rows = {{cell, cell}, {cell, cell}};
    TLabelGridList layout;
    layout.rows = layout.columns = 2;
    layout.labelWidth = 63500;
    layout.labelHeight = 25400;
    TDocument d = document();
    d.body.items = around;
    // The grid goes in front of the around items, so a mark passed in follows the sheet in the
    // body.
    d.body.items.insert(d.body.items.begin(), labelGridItem(grid, layout));
    return d;
}

TTable &gridOf(TDocument &d)
{
    // Precondition: d holds a label grid, because the index from findLabelGrid is used unchecked.
    return *d.body.items[size_t(findLabelGrid(d.body))].table;
}

TFieldTag tagAt(const TContainer &c, int index)
{
    // Reads the tag of one item of a label; index must be in range.
    return TFieldTag(c.items[size_t(index)].tag);
}

} // namespace

void TestSameRecordHint::hint_data()
{
    QTest::addColumn<TDocument>("templ");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("column");

    // With plain text first, the fields sit at indexes 1 and 2, and the expected column is City,
    // the last of them, not Name.
    const TItem first = text(QStringLiteral("To: "), 0);
    QTest::newRow("fields without actions")
        << sheet({first, field(QStringLiteral("Name")), field(QStringLiteral("City"))})
        << int(TSameRecordHint::AddReadAfter) << QStringLiteral("City");
    QTest::newRow("a field reading after") << sheet({field(QStringLiteral("Name"), raReadAfter)})
                                           << int(TSameRecordHint::None) << QString();
    QTest::newRow("a field reading before") << sheet({field(QStringLiteral("Name"), raReadBefore)})
                                            << int(TSameRecordHint::None) << QString();
    // A mark carrying raReadAfter is enough for no hint, even though it is placed after the sheet
    // rather than in a label.
    TFieldTag mark;
    mark.build(tkActionMark, 1, QString(), raReadAfter);
    QTest::newRow("a text mark after the sheet: a sheet per record")
        << sheet({field(QStringLiteral("Name"))},
                 {text(QStringLiteral("next"), 0, false, false, mark.text())})
        << int(TSameRecordHint::None) << QString();
    QTest::newRow("no field in the first label")
        << sheet({text(QStringLiteral("Fragile"), 0)}) << int(TSameRecordHint::NoFieldInFirstLabel)
        << QString();
    TDocument letter = document();
    letter.body.items = {field(QStringLiteral("Name"))};
    QTest::newRow("a letter") << letter << int(TSameRecordHint::None) << QString();
    TTable inner;
    TCell innerCell;
    innerCell.content.items = {field(QStringLiteral("Zip"))};
    inner.rows = {{innerCell}};
    // The last field counts even when it sits in a table nested in the label, so Zip, not Name, is
    // named.
    QTest::newRow("the last field in a table inside the label")
        << sheet({field(QStringLiteral("Name")), TItem::tableItem(inner)})
        << int(TSameRecordHint::AddReadAfter) << QStringLiteral("Zip");
}

void TestSameRecordHint::hint()
{
    QFETCH(TDocument, templ);
    QFETCH(int, kind);
    QFETCH(QString, column);
    const TSameRecordHint hint = sameRecordHint(templ);
    // kind is compared as an int because the data column holds one.
    QCOMPARE(int(hint.kind), kind);
    QCOMPARE(hint.column, column);
}

void TestSameRecordHint::addsToLastFieldOfFirstLabel()
{
    // Items are To: at 0, Name at 1 and City at 2. The loop below checks that each of the three
    // labels still equal to the first got raReadAfter on City alone.
    TDocument d = sheet({text(QStringLiteral("To: "), 0), field(QStringLiteral("Name")),
                         field(QStringLiteral("City"))});
    // The last label was designed apart: it keeps what it has.
    gridOf(d).cell(1, 1)->content.items = {field(QStringLiteral("Company"))};
    QVERIFY(addReadAfterToFirstLabel(d));
    const TTable &grid = gridOf(d);
    for (const auto &[row, column] : {std::pair{0, 0}, std::pair{0, 1}, std::pair{1, 0}}) {
        const TContainer &label = grid.cell(row, column)->content;
        QCOMPARE(tagAt(label, 1).action(), raNone);
        QCOMPARE(tagAt(label, 2).action(), raReadAfter);
        QCOMPARE(TFieldDBTag(tagAt(label, 2).data()).columnName(), QStringLiteral("City"));
    }
    // The changed last label keeps its Company field at raNone.
    QCOMPARE(tagAt(grid.cell(1, 1)->content, 0).action(), raNone);
    // Once it reads, there is nothing more to say.
    QCOMPARE(sameRecordHint(d).kind, TSameRecordHint::None);
}

void TestSameRecordHint::multiLineFieldMarksItsEnd()
{
    // Street spans two items: the field and a continuation. The read action lands on the field at
    // index 1, and the continuation at index 2 is marked raAfterMark.
    const QString street = fieldTag(QStringLiteral("Street"), 1, fmString, QString(), 2);
    TDocument d = sheet({field(QStringLiteral("Name")),
                         text(QStringLiteral("Street"), 0, false, false, street),
                         text(QStringLiteral("line 2"), 0, false, true, continuationTag(1))});
    QVERIFY(addReadAfterToFirstLabel(d));
    const TContainer &label = gridOf(d).cell(0, 0)->content;
    QCOMPARE(tagAt(label, 0).action(), raNone);
    QCOMPARE(tagAt(label, 1).action(), raReadAfter);
    QCOMPARE(tagAt(label, 2).kind(), tkContinuation);
    QCOMPARE(tagAt(label, 2).action(), raAfterMark);
}

void TestSameRecordHint::nothingToAddTo()
{
    TDocument empty = sheet({text(QStringLiteral("Fragile"), 0)});
    // The copy taken first lets the test show that a refused call changes nothing; a letter
    // without a grid is refused too.
    const TDocument before = empty;
    QVERIFY(!addReadAfterToFirstLabel(empty));
    QVERIFY(empty == before);
    TDocument letter = document();
    letter.body.items = {field(QStringLiteral("Name"))};
    QVERIFY(!addReadAfterToFirstLabel(letter));
}

QTEST_GUILESS_MAIN(TestSameRecordHint)
#include "tst_samerecordhint.moc"
