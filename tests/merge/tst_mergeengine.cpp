/*
 * Exercises TMergeEngine against a SQLite database that initTestCase writes into a temporary
 * directory: people P1 to P100, three addresses and five stock items. Templates are built in code,
 * mostly label sheets with one Name field per cell. Either run() or the test itself opens a query,
 * prepares the engine with the template and merges, collecting each finished copy through a
 * callback. labels() flattens copies back to per-label text in reading order, so expectations are
 * plain string lists. The cases cover record actions, start labels, repeats, per-record copy
 * counts, counters, removal of empty lines, kept formatting, cancelling and error prompts.
 */
#include "AnsweringPrompts.h"
#include "DataAccess.h"
#include "DocumentFixture.h"
#include "MergeEngine.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A field on the Name column with a record action.
TItem nameField(int action, bool sameAsPrev = false)
{
    // The column name doubles as the template's text for the field, and sameAsPrev keeps the field
    // in the paragraph of the item before it.
    return fixture::text(
        QStringLiteral("Name"), fixture::Field, sameAsPrev, false,
        fixture::fieldTag(QStringLiteral("Name"), 1, fmString, QStringLiteral(";;"), 1, action));
}

// A label sheet of rows by columns, each label one Name field with the given action.
TDocument sheet(int rows, int columns, int action = raReadAfter)
{
    // The fixture document's body is cleared so that the grid is the only body item, which
    // labels() relies on when it reads items[0].
    TDocument d = fixture::document();
    d.body.items.clear();
    TTable grid;
    for (int r = 0; r < rows; ++r) {
        // Cells are optional, but every one here is filled, so labels() can dereference each of
        // them.
        std::vector<std::optional<TCell>> row;
        for (int c = 0; c < columns; ++c) {
            TCell label;
            label.content.items.push_back(nameField(action));
            row.push_back(label);
        }
        grid.rows.push_back(row);
    }
    TLabelGridList layout;
    layout.rows = rows;
    layout.columns = columns;
    layout.labelWidth = 63500;
    layout.labelHeight = 25400;
    TItem item = fixture::labelGridItem(grid, layout);
    d.body.items.push_back(item);
    return d;
}

// The labels of every copy in reading order: their text, "" for an emptied one.
QStringList labels(const std::vector<TDocument> &copies)
{
    // Every copy's first body item is taken to be the label grid, as sheet() builds it.
    QStringList out;
    for (const TDocument &copy : copies) {
        const TTable &grid = *copy.body.items[0].table;
        for (int r = 0; r < grid.rowCount(); ++r) {
            for (int c = 0; c < grid.columnCount(); ++c) {
                QString text;
                // A label's text is all of its items joined, so an emptied label gives an empty
                // string.
                for (const TItem &item : grid.cell(r, c)->content.items)
                    text += item.text;
                out << text;
            }
        }
    }
    return out;
}

QStringList names(int from, int to)
{
    QStringList out;
    // The range is inclusive and matches the Name values initTestCase inserts; for example,
    // names(1, 3) is P1, P2, P3.
    for (int i = from; i <= to; ++i)
        out << QStringLiteral("P%1").arg(i);
    return out;
}

} // namespace

class TestMergeEngine : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void labelSheets_data();
    void labelSheets();
    void letters();
    void formattingKept();
    void noRecordActionOneCopy();
    void emptySource();
    void cancelBetweenCopies();
    void promptsPerMerge();
    void emptyLinesRemoved_data();
    void emptyLinesRemoved();
    void copiesFromAColumn_data();
    void copiesFromAColumn();
    void counters_data();
    void counters();

private:
    std::vector<TDocument> run(const TDocument &templ, int records, int repeat = 1, int row = 1,
                               int column = 1, TMergeEngine **engineOut = nullptr);

    QTemporaryDir m_dir;
    TDataConnection m_connection;
    TDataQuery m_query;
    TAnsweringPrompts m_prompts;
};

void TestMergeEngine::initTestCase()
{
    const QString file = m_dir.filePath(QStringLiteral("people.db"));
    {
        // A connection of its own writes the data and is closed inside this block, so no
        // QSqlDatabase handle is left when removeDatabase runs below.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("writer"));
        db.setDatabaseName(file);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE people (seq INTEGER, Name TEXT)")));
        // The 100 inserts run in one transaction, committed before the close.
        db.transaction();
        for (int i = 1; i <= 100; ++i)
            q.exec(QStringLiteral("INSERT INTO people VALUES (%1, 'P%1')").arg(i));
        // A second street line only for even records.
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE addresses (seq INTEGER, Name TEXT, "
                                      "Street2 TEXT)")));
        // Record 1 has an empty Street2 and record 3 a NULL one, the two empty cases
        // emptyLinesRemoved checks. Only record 2 has a street.
        q.exec(QStringLiteral("INSERT INTO addresses VALUES (1, 'P1', ''), (2, 'P2', 'S2'), "
                              "(3, 'P3', NULL)"));
        // Quantities, as a stock list holds them: Dot none, Eve an unreadable one.
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE items (seq INTEGER, Name TEXT, qty TEXT)")));
        // Cy's quantity carries spaces, Dot's is zero and Eve's is not a number.
        q.exec(QStringLiteral("INSERT INTO items VALUES (1, 'Ann', '2'), (2, 'Bob', '1'), "
                              "(3, 'Dot', '0'), (4, 'Cy', ' 3 '), (5, 'Eve', 'two')"));
        db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("writer"));
    // m_connection reads the file just written through a connection string, and m_query uses it
    // for every test.
    m_connection.setConnectionString(QStringLiteral("Provider=SQLite;Data Source=") + file);
    m_query.setConnection(&m_connection);
}

std::vector<TDocument> TestMergeEngine::run(const TDocument &templ, int records, int repeat,
                                            int row, int column, TMergeEngine **engineOut)
{
    // seq <= records limits the source to the first records people, so 0 records gives an empty
    // source.
    m_query.setSQL(
        QStringLiteral("SELECT Name FROM people WHERE seq <= %1 ORDER BY seq").arg(records));
    m_query.open();
    // The engine is static so that the pointer handed out through engineOut stays valid after run
    // returns. Each call replaces the engine, so that pointer only holds until the next call.
    static std::unique_ptr<TMergeEngine> engine;
    engine = std::make_unique<TMergeEngine>(m_query, TFormatSettings::fromLocale(QLocale::c()));
    std::vector<TDocument> copies;
    // When prepare fails, nothing is merged and an empty vector comes back.
    if (engine->prepare(templ))
        engine->merge(repeat, row, column,
                      [&](TDocument &&copy) { copies.push_back(std::move(copy)); });
    if (engineOut)
        *engineOut = engine.get();
    return copies;
}

void TestMergeEngine::labelSheets_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("repeat");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("read");

    // A sheet of 10 rows by 3 columns holds 30 labels, so 25 records leave 5 empty. 65 records
    // fill three sheets of 90 labels, leaving 25 empty.
    QTest::newRow("25 records on a 3x10 sheet")
        << 25 << 1 << 1 << 1 << 10 << 3 << names(1, 25) + QStringList(5, QString()) << 25;
    QTest::newRow("65 records: three sheets, five on the last")
        << 65 << 1 << 1 << 1 << 10 << 3 << names(1, 65) + QStringList(25, QString()) << 65;
    // On a 3 by 3 sheet, label (2,3) is the sixth in reading order, so five labels stay empty
    // before P1 and the 4 records end the sheet exactly.
    QTest::newRow("start label (2,3)")
        << 4 << 1 << 2 << 3 << 3 << 3 << QStringList(5, QString()) + names(1, 4) << 4;
    // Repeat 2 prints the whole set of 4 records twice, filling 8 of 10 labels, and recordsRead
    // counts 8 with both passes included.
    QTest::newRow("repeat 2 with 4 records on 10 labels")
        << 4 << 2 << 1 << 1 << 5 << 2 << names(1, 4) + names(1, 4) + QStringList(2, QString()) << 8;
    // Six records on 2 by 3 labels fill one sheet with no trailing empty sheet.
    QTest::newRow("exactly one sheet") << 6 << 1 << 1 << 1 << 2 << 3 << names(1, 6) << 6;
}

void TestMergeEngine::labelSheets()
{
    QFETCH(int, records);
    QFETCH(int, repeat);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(QStringList, expected);
    QFETCH(int, read);

    TMergeEngine *engine = nullptr;
    const auto copies = run(sheet(rows, columns), records, repeat, row, column, &engine);
    QCOMPARE(labels(copies), expected);
    // recordsRead is checked through the engine that run() keeps alive.
    QCOMPARE(engine->recordsRead(), read);
    // Emptied labels keep a valid cell: one empty line.
    for (const TDocument &copy : copies) {
        const TTable &grid = *copy.body.items[0].table;
        QCOMPARE(grid.rowCount(), rows);
        // Only the first cell of each row is checked for its single line.
        for (int r = 0; r < rows; ++r)
            QCOMPARE(grid.cell(r, 0)->content.count(), 1);
    }
}

void TestMergeEngine::letters()
{
    // A letter whose last field reads the next record after it: one whole letter per record.
    TDocument letter = fixture::document();
    letter.body.items.clear();
    letter.body.items.push_back(fixture::text(QStringLiteral("Dear "), 0));
    // raNone on the first Name field leaves the record in place, so both fields show the same
    // name. raReadAfter on the last one advances after the copy, giving one letter per record.
    letter.body.items.push_back(nameField(raNone, true));
    letter.body.items.push_back(fixture::text(QStringLiteral(","), 0, true));
    letter.body.items.push_back(fixture::text(QStringLiteral("Yours, for "), 0));
    letter.body.items.push_back(nameField(raReadAfter, true));
    const auto copies = run(letter, 3);
    QCOMPARE(int(copies.size()), 3);
    for (int i = 0; i < 3; ++i) {
        QStringList texts;
        for (const TItem &item : copies[size_t(i)].body.items)
            texts << item.text;
        QCOMPARE(texts.join(u'|'), QStringLiteral("Dear |P%1|,|Yours, for |P%1").arg(i + 1));
    }

    // Read before on the first label skips the first record.
    TDocument skipping = sheet(1, 3, raNone);
    // The tag text is parsed, its action changed and the result written back. The other two labels
    // keep raNone, so once the first record is skipped every label shows P2.
    TFieldTag first(skipping.body.items[0].table->cell(0, 0)->content.items[0].tag);
    first.setAction(raReadBefore);
    skipping.body.items[0].table->cell(0, 0)->content.items[0].tag = first.text();
    QCOMPARE(labels(run(skipping, 5)).mid(0, 3), (QStringList{"P2", "P2", "P2"}));
}

void TestMergeEngine::copiesFromAColumn_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("printed");
    QTest::addColumn<QStringList>("problems");
    // Ann's 2 and Cy's 3 (spaces ignored) repeat, Dot's 0 prints nothing, and Eve's "two" prints
    // once and is reported as record 5, column qty, value two. On 2-label sheets the repeats run
    // on into the next sheet.
    QTest::newRow("each record its quantity, across sheets")
        << QStringLiteral("qty") << QStringLiteral("Ann Ann Bob Cy Cy Cy Eve")
        << QStringList{QStringLiteral("5 qty two")};
    QTest::newRow("no column: once each") << QString() << QStringLiteral("Ann Bob Dot Cy Eve")
                                          << QStringList();
    // A missing column is reported once, at record 1 with an empty value, and each record then
    // prints once.
    QTest::newRow("a column the source lacks: said once, once each")
        << QStringLiteral("count") << QStringLiteral("Ann Bob Dot Cy Eve")
        << QStringList{QStringLiteral("1 count ")};
}

// A record prints as many labels as its quantity says, the copies continuing on the next
// sheet; a quantity that is no number is reported with its record and printed once.
void TestMergeEngine::copiesFromAColumn()
{
    QFETCH(QString, column);
    QFETCH(QString, printed);
    QFETCH(QStringList, problems);
    m_query.setSQL(QStringLiteral("SELECT Name, qty FROM items ORDER BY seq"));
    m_query.open();
    TMergeEngine engine(m_query, TFormatSettings::fromLocale(QLocale::c()));
    engine.setAskOnError(false);
    // As the data rows show, an empty column name means every record prints once.
    engine.setCopiesColumn(column);
    QStringList told;
    // Each reported problem is flattened to record, place and value for comparison.
    engine.setProblemSink([&](const TMergeProblem &p) {
        told << QStringLiteral("%1 %2 %3").arg(p.record).arg(p.where, p.value);
    });
    std::vector<TDocument> copies;
    QVERIFY(engine.prepare(sheet(1, 2)));
    engine.merge(1, 1, 1, [&](TDocument &&copy) { copies.push_back(std::move(copy)); });
    QStringList shown = labels(copies);
    // Trailing empty labels of the last sheet are dropped, so only printed labels are compared.
    while (!shown.isEmpty() && shown.last().isEmpty())
        shown.removeLast();
    QCOMPARE(shown.join(u' '), printed);
    QCOMPARE(told, problems);
}

void TestMergeEngine::counters_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("copiesColumn");
    QTest::addColumn<int>("repeat");
    QTest::addColumn<int>("kind"); // of the counter's tag
    QTest::addColumn<QString>("definition");
    QTest::addColumn<QString>("printed");
    const QString items = QStringLiteral("SELECT Name, qty FROM items ORDER BY seq");
    const QString people = QStringLiteral("SELECT Name FROM people WHERE seq <= 3 ORDER BY seq");
    // The printed values show the counter starting at 950, stepping by 1 and padded to 6 digits.
    // Cy's three copies take three numbers, while Dot, with no copies, takes none.
    QTest::newRow("labels across sheets and copies, leading zeros")
        << items << "qty" << 1 << int(tkCounter) << "950;1;6;;"
        << "000950 Ann|000951 Ann|000952 Bob|000953 Cy|000954 Cy|000955 Cy|000956 Eve";
    // The count goes on across the repeat: three records printed twice step down by 5 from 10 to
    // -15, each wrapped in the prefix and suffix.
    QTest::newRow("across repeats, a negative step, prefix and suffix")
        << people << "" << 2 << int(tkCounter) << "10;-5;0;\"No. \";."
        << "No. 10. P1|No. 5. P2|No. 0. P3|No. -5. P1|No. -10. P2|No. -15. P3";
    // The unreadable start and the empty step each fall back to 1, and the -3 in the third place
    // gives no leading zeros.
    QTest::newRow("unreadable items take their defaults")
        << people << "" << 1 << int(tkCounter) << "x;;-3"
        << "1 P1|2 P2|3 P3";
    // What a reader that does not know counters does with one: its tag kind is beyond those it
    // knows, and it prints the text the template shows.
    QTest::newRow("a kind the reader does not know is plain content")
        << people << "" << 1 << int(tkCounter) + 1 << "950;1;6;;"
        << "000950 P1|000950 P2|000950 P3";
}

// A counter numbers the records merged, each copy and repeat included; a reader that does not
// know it prints the first value the template shows.
void TestMergeEngine::counters()
{
    QFETCH(QString, sql);
    QFETCH(QString, copiesColumn);
    QFETCH(int, repeat);
    QFETCH(int, kind);
    QFETCH(QString, definition);
    QFETCH(QString, printed);
    TDocument templ = sheet(1, 2);
    TFieldTag tag;
    tag.build(TTagKind(kind), 1, definition, raNone);
    // Each label becomes counter, space and name in one paragraph. The name is marked
    // same-as-previous first, then the space and the counter are pushed in front, so after both
    // inserts items[1] is the space.
    for (auto &cell : templ.body.items[0].table->rows[0]) {
        auto &items = cell->content.items;
        items[0].sameAsPrev = true;
        items.insert(items.begin(), fixture::text(QStringLiteral(" "), 0));
        // The counter's template text 000950 is what a reader that does not know the tag kind
        // prints.
        items.insert(items.begin(), fixture::text(QStringLiteral("000950"), fixture::Field, false,
                                                  false, tag.text()));
        items[1].sameAsPrev = true;
    }
    m_query.setSQL(sql);
    m_query.open();
    TMergeEngine engine(m_query, TFormatSettings::fromLocale(QLocale::c()));
    engine.setAskOnError(false);
    engine.setCopiesColumn(copiesColumn);
    std::vector<TDocument> copies;
    QVERIFY(engine.prepare(templ));
    engine.merge(repeat, 1, 1, [&](TDocument &&copy) { copies.push_back(std::move(copy)); });
    QStringList shown = labels(copies);
    while (!shown.isEmpty() && shown.last().isEmpty())
        shown.removeLast();
    QCOMPARE(shown.join(u'|'), printed);
}

void TestMergeEngine::emptyLinesRemoved_data()
{
    QTest::addColumn<bool>("flagged");   // the field asks for its line to go
    QTest::addColumn<bool>("lineBreak"); // the line is a line of the name's paragraph
    QTest::addColumn<QString>("around"); // text on the line beside the field
    QTest::addColumn<QString>("empty");  // what a record without a second line gives
    QTest::newRow("paragraph goes") << true << false << QString() << "P|City";
    QTest::newRow("line of a paragraph goes") << true << true << QString() << "P|City";
    QTest::newRow("punctuation goes with it") << true << false << "( )" << "P|City";
    QTest::newRow("a word keeps the line") << true << false << "c/o" << "P|c/o|City";
    QTest::newRow("without the option the line stays") << false << false << QString()
                                                       << "P||City";
}

// "Remove this line when its fields are empty": an address with an empty second street line
// prints the city right under the name; a reader that does not know the option keeps the line.
void TestMergeEngine::emptyLinesRemoved()
{
    QFETCH(bool, flagged);
    QFETCH(bool, lineBreak);
    QFETCH(QString, around);
    QFETCH(QString, empty);
    // Builds a field on the given column whose definition carries the remove-empty-line flag.
    auto field = [](const QString &column, bool removable, int action) {
        TFieldDBTag definition;
        definition.build(column, 1, fmString, QStringLiteral(";;"));
        definition.setRemovesEmptyLine(removable);
        TFieldTag tag;
        tag.build(tkDataField, 1, definition.text(), action);
        return fixture::text(column, fixture::Field, false, false, tag.text());
    };
    TDocument letter = fixture::document();
    letter.body.items.clear();
    letter.body.items.push_back(field(QStringLiteral("Name"), false, raNone));
    // around holds one or two words. The first goes before the street field on its line and the
    // second after it, both sharing the field's line.
    const QStringList parts = around.split(u' ', Qt::SkipEmptyParts);
    TItem street = field(QStringLiteral("Street2"), flagged, raNone);
    if (!parts.isEmpty()) {
        TItem before = fixture::text(parts.first(), 0);
        // lineBreak is set on whichever item starts the street's line, making that line part of
        // the name's paragraph.
        before.lineBreak = lineBreak;
        letter.body.items.push_back(before);
        street.sameAsPrev = true;
    } else {
        street.lineBreak = lineBreak;
    }
    letter.body.items.push_back(street);
    if (parts.size() > 1)
        letter.body.items.push_back(fixture::text(parts.last(), 0, true));
    letter.body.items.push_back(fixture::text(QStringLiteral("City"), 0));
    letter.body.items.back().tag.clear();
    // The last Name field shares City's line and reads the next record after it, so each address
    // becomes one copy.
    TItem last = field(QStringLiteral("Name"), false, raReadAfter);
    last.sameAsPrev = true;
    letter.body.items.push_back(last);

    m_query.setSQL(QStringLiteral("SELECT Name, Street2 FROM addresses ORDER BY seq"));
    m_query.open();
    TMergeEngine engine(m_query, TFormatSettings::fromLocale(QLocale::c()));
    std::vector<TDocument> copies;
    QVERIFY(engine.prepare(letter));
    engine.merge(1, 1, 1, [&](TDocument &&copy) { copies.push_back(std::move(copy)); });
    QCOMPARE(int(copies.size()), 3);
    // Lines are rebuilt from sameAsPrev alone: each item not marked that way starts a new line,
    // and the lines are joined with '|'.
    auto lines = [](const TDocument &copy) {
        QStringList out;
        for (const TItem &item : copy.body.items) {
            if (out.isEmpty() || !item.sameAsPrev)
                out << QString();
            out.last() += item.text;
        }
        return out.join(u'|');
    };
    // The record's name stands at the start and the end (the copy's last field).
    auto expected = [&](int record, const QString &shape) {
        QString text = shape;
        // For record 2 and the shape P|S2|City this gives P2|S2|CityP2, where the trailing name is
        // the last field on City's line.
        text.replace(QLatin1String("P|"), QStringLiteral("P%1|").arg(record));
        return text + QStringLiteral("P%1").arg(record);
    };
    QCOMPARE(lines(copies[0]), expected(1, empty));
    QCOMPARE(lines(copies[2]), expected(3, empty)); // NULL as empty as ''
    // With around "( )" the full shape is P|(S2)|City. With "c/o", parts.value(1) is empty, giving
    // P|c/oS2|City.
    const QString full = around.isEmpty() ? QStringLiteral("P|S2|City")
                                          : QStringLiteral("P|%1S2%2|City")
                                                .arg(parts.first(), parts.value(1));
    QCOMPARE(lines(copies[1]), expected(2, full));
}

// What the editing actions make (borders, rules, page breaks, tabs, hidden cell sides) is
// copied into every merged copy.
void TestMergeEngine::formattingKept()
{
    const TDocument templ = fixture::formattedDocument();
    const auto copies = run(templ, 3);
    QCOMPARE(int(copies.size()), 1);
    const TDocument &copy = copies.front();
    QVERIFY(copy.styles.paraStyles == templ.styles.paraStyles);
    QCOMPARE(copy.body.count(), templ.body.count());
    for (int i = 0; i < templ.body.count(); ++i) {
        const TItem &made = copy.body.items[size_t(i)];
        const TItem &from = templ.body.items[size_t(i)];
        QCOMPARE(made.pageBreakBefore, from.pageBreakBefore);
        QCOMPARE(made.paraNo, from.paraNo);
        // Items whose tag is empty or starts with https keep their template text. Every other
        // tagged item is a field and shows the first record's name.
        QCOMPARE(made.text, from.tag.startsWith(QLatin1String("https")) || from.tag.isEmpty()
                                ? from.text
                                : QStringLiteral("P1"));
        if (from.isTable())
            QVERIFY(*made.table == *from.table);
    }
    QVERIFY(copy.styles.textStyle(copy.body.items[1].styleNo).overline);
}

void TestMergeEngine::noRecordActionOneCopy()
{
    // With raNone nothing advances the record, so one copy is made and every label shows P1,
    // although there are 50 records.
    const auto copies = run(sheet(2, 2, raNone), 50);
    QCOMPARE(labels(copies), (QStringList{"P1", "P1", "P1", "P1"}));
}

void TestMergeEngine::emptySource()
{
    TMergeEngine *engine = nullptr;
    // With no records run() gets no copies, and prepare on the engine it left behind also fails.
    QVERIFY(run(sheet(2, 2), 0, 1, 1, 1, &engine).empty());
    QVERIFY(!engine->prepare(sheet(2, 2)));
}

void TestMergeEngine::cancelBetweenCopies()
{
    m_query.setSQL(QStringLiteral("SELECT Name FROM people ORDER BY seq"));
    m_query.open();
    TMergeEngine engine(m_query, TFormatSettings::fromLocale(QLocale::c()));
    QVERIFY(engine.prepare(sheet(2, 2)));
    int copies = 0;
    // The last callback cancels the engine, and the merge stops with only the first copy
    // delivered.
    engine.merge(
        1, 1, 1, [&](TDocument &&) { ++copies; }, [&] { engine.cancel(); });
    QCOMPARE(copies, 1);
}

void TestMergeEngine::promptsPerMerge()
{
    TDocument broken = sheet(1, 2);
    // Pointing the first label at a column the query lacks makes its field fail for every record.
    TItem &field = broken.body.items[0].table->cell(0, 0)->content.items[0];
    field.tag = fixture::fieldTag(QStringLiteral("Missing"), 1, fmString, QStringLiteral(";;"), 1,
                                  raReadAfter);
    m_prompts.messages.clear();
    // Answers are used in order. Yes to All suppresses further prompts for this merge only, as the
    // next run shows.
    m_prompts.answers = {TUserPrompts::YesToAll};
    // Six records on 2-label sheets make three copies, and the failed field shows its error text.
    const auto copies = run(broken, 6);
    QCOMPARE(int(copies.size()), 3);
    QCOMPARE(labels(copies).first(), QStringLiteral("<<StringFldError>>"));
    QCOMPARE(m_prompts.messages.size(), 1); // Yes to All silenced the rest
    run(broken, 2);                         // a new merge asks again
    QCOMPARE(m_prompts.messages.size(), 2);

    // No stops the merge after the field being filled.
    m_prompts.answers = {TUserPrompts::No};
    const auto stopped = run(broken, 6);
    QCOMPARE(int(stopped.size()), 1);
}

QTEST_MAIN(TestMergeEngine)
#include "tst_mergeengine.moc"
