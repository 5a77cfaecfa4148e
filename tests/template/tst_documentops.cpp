/*
 * Exercises the document-level operations on a model of items, styles and pictures: replacing an
 * item by one or more lines of text, removing the further lines of multi-line fields, widening a
 * position to a whole field, protected and red style lookup, picture attributes and loading, and
 * label-grid search. Every test that changes anything starts from its own fixture::document(), so
 * no change leaks into the next test. The data-driven slots pair a _data function with a test body
 * through QFETCH. Item indices in the data rows refer to the fixture's fixed layout.
 */
#include "DocumentFixture.h"
#include "DocumentOps.h"

#include <QTemporaryDir>
#include <QTest>

class TestDocumentOps : public QObject
{
    Q_OBJECT
private slots:
    void replaceByText_data();
    void replaceByText();
    void replaceByTextInNumberedParagraph();
    void removeContinuationLinesAtEveryDepth();
    void expandToField_data();
    void expandToField();
    void startsLine();
    void styles();
    void pictureAttributes();
    void pictureLoads_data();
    void pictureLoads();
    void pictureFromFile();
    void labelGridAndEmpty();
};

namespace {

// Turns a container into one string per item, with "#" for a list marker, so that a whole item
// sequence can be compared as a QStringList.
QStringList texts(const TContainer &c)
{
    QStringList out;
    for (const TItem &item : c.items)
        out << (item.isListMarker() ? QStringLiteral("#") : item.text);
    return out;
}

} // namespace

// Columns: the item to replace, the new text, the style to give it (-1 keeps the item's own), how
// many items the call adds, the style the first item ends with, and the texts expected at the
// start of the body (empty skips that check).
void TestDocumentOps::replaceByText_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("added");
    QTest::addColumn<int>("resultStyle");
    QTest::addColumn<QStringList>("firstTexts");

    // Items 0-3 of the fixture: "Dear ", <Name>, ", ", "see below".
    QTest::newRow("one line keeps the item's style")
        << 1 << "Smith" << -1 << 0 << 2 << QStringList{"Dear ", "Smith", ", "};
    // An explicit style 3 wins over the item's own style 2.
    QTest::newRow("given style") << 1 << "Smith" << 3 << 0 << 3
                                 << QStringList{"Dear ", "Smith", ", "};
    // Two lines add one item. At item 1, the body becomes "Dear ", "a", "b", ", ", so the return
    // value and the index shift are both 1.
    QTest::newRow("two lines in a plain paragraph")
        << 1 << "a\r\nb" << -1 << 1 << 2 << QStringList{"Dear ", "a", "b", ", "};
    // A trailing line break is dropped, not turned into an empty extra item.
    QTest::newRow("final line break adds no line")
        << 1 << "a\n"
        << -1 << 0 << 2 << QStringList{"Dear ", "a", ", "};
    // A carriage return with no line feed after it still splits the text into lines.
    QTest::newRow("lone CR breaks")
        << 1 << "a\rb" << -1 << 1 << 2 << QStringList{"Dear ", "a", "b", ", "};
    // Item 7 is the picture field: a placeholder there gets text style 0.
    QTest::newRow("picture replaced by text") << 7 << "#ERROR" << -1 << 0 << 0 << QStringList{};
}

// The index goes in by reference and comes back as the last item written, so it must equal item +
// added.
void TestDocumentOps::replaceByText()
{
    QFETCH(int, item);
    QFETCH(QString, text);
    QFETCH(int, style);
    QFETCH(int, added);
    QFETCH(int, resultStyle);
    QFETCH(QStringList, firstTexts);

    TDocument d = fixture::document();
    // The item is copied by value because the call rewrites it in place; its flags are needed
    // afterwards.
    const TItem before = d.body.items[size_t(item)];
    const int countBefore = d.body.count();
    int index = item;
    QCOMPARE(::replaceByText(text, d.body, index, style, false), added);
    QCOMPARE(index, item + added);
    QCOMPARE(d.body.count(), countBefore + added);
    // The first line reuses the replaced item. It loses the tag but keeps its place in the
    // paragraph (sameAsPrev, lineBreak).
    const TItem &first = d.body.items[size_t(item)];
    QCOMPARE(first.styleNo, resultStyle);
    QVERIFY(first.tag.isEmpty());
    QCOMPARE(first.sameAsPrev, before.sameAsPrev);
    QCOMPARE(first.lineBreak, before.lineBreak);
    // Every item after the first, up to the returned index, must open a paragraph of its own.
    for (int i = item + 1; i <= index; ++i)
        QVERIFY(d.body.items[size_t(i)].startsParagraph());
    // The picture row gives no expected texts, so only the structural checks run for it.
    if (!firstTexts.isEmpty())
        QCOMPARE(texts(d.body).mid(0, firstTexts.size()), firstTexts);
}

// Replacing a field that follows a numbered list marker repeats the marker before each further
// line.
void TestDocumentOps::replaceByTextInNumberedParagraph()
{
    TContainer c;
    c.items.push_back(fixture::marker(0, 1, 5, true));
    c.items.push_back(
        fixture::text(QStringLiteral("Field"), fixture::Field, true, false,
                      fixture::fieldTag(QStringLiteral("F"), 1, fmString, QString())));
    int index = 1;
    // Three lines add four items: one marker and one text item for each of "b" and "c". The index
    // therefore moves from 1 to 5.
    QCOMPARE(::replaceByText(QStringLiteral("a\nb\nc"), c, index, -1, false), 4);
    QCOMPARE(index, 5);
    QCOMPARE(texts(c), (QStringList{"#", "a", "#", "b", "#", "c"}));
    // The new markers sit at 2 and 4. Each copies level 1, start value 5 and useStart from the
    // original marker, and the text after it joins the marker's paragraph.
    for (int i : {2, 4}) {
        QVERIFY(c.items[size_t(i)].isListMarker());
        QCOMPARE(c.items[size_t(i)].level, 1);
        QCOMPARE(c.items[size_t(i)].startFrom, 5);
        QVERIFY(c.items[size_t(i)].useStart);
        QVERIFY(c.items[size_t(i) + 1].sameAsPrev);
    }

    // Without markers the lines become plain paragraphs.
    TContainer plain;
    // This case passes true as the last argument.
    plain.items.push_back(fixture::marker(0, 0));
    plain.items.push_back(fixture::text(QStringLiteral("F"), 0, true));
    index = 1;
    // The same three lines add only two items here, one per line after the first, and no markers.
    QCOMPARE(::replaceByText(QStringLiteral("a\nb\nc"), plain, index, -1, true), 2);

    // An empty text leaves the item, tag and all, with no text.
    TContainer empty;
    empty.items.push_back(
        fixture::text(QStringLiteral("F"), 2, false, false, QStringLiteral("1;1;x;0")));
    index = 0;
    QCOMPARE(::replaceByText(QString(), empty, index, -1, false), 0);
    QCOMPARE(empty.count(), 1);
    QCOMPARE(empty.items[0].text, QString());
    QCOMPARE(empty.items[0].tag, QStringLiteral("1;1;x;0"));
}

// A field whose further line lies two tables deep must be collapsed as well as the ones in the
// body.
void TestDocumentOps::removeContinuationLinesAtEveryDepth()
{
    TDocument d = fixture::document();
    // Put a two-line field into the nested table's cell as well.
    TContainer &nested =
        d.body.items[14].table->cell(1, 1)->content.items[0].table->cell(0, 0)->content;
    nested.items.push_back(fixture::text(QStringLiteral("second"), fixture::Field, false, true,
                                         fixture::continuationTag(1)));
    // The last argument 2 makes the first item's tag count two lines, matching the continuation
    // added just above.
    nested.items[0].tag = fixture::fieldTag(QStringLiteral("City"), 1, fmString, QString(), 2);

    removeContinuationLines(d.body, d.styles);

    // Only the first line survives in the nested cell.
    QCOMPARE(nested.count(), 1);
    QCOMPARE(nested.items[0].text, QStringLiteral("City"));
    const QStringList top = texts(d.body);
    QVERIFY(top.contains(QStringLiteral("Line one")));
    QVERIFY(!top.contains(QStringLiteral("Line two")));
    QVERIFY(!top.contains(QStringLiteral("Line three")));
    // Text that followed on the field's last line now follows its first line.
    QCOMPARE(d.body.items[5].isPicture(), true);
}

// Columns: the starting item and offset, whether plain text is also widened, the expected return
// value, and the expected start and end positions. The end starts at (-1, -1).
void TestDocumentOps::expandToField_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("offset");
    QTest::addColumn<bool>("includePlain");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("startItem");
    QTest::addColumn<int>("startOffset");
    QTest::addColumn<int>("endItem");
    QTest::addColumn<int>("endOffset");

    // Fixture items: 0 "Dear ", 1 <Name>, ..., 4-6 the three-line field, 7 picture field.
    QTest::newRow("inside a one-line field") << 1 << 3 << false << true << 1 << 1 << 1 << 5;
    QTest::newRow("second line of three") << 5 << 4 << false << true << 4 << 1 << 6 << 11;
    QTest::newRow("third line of three") << 6 << 1 << false << true << 4 << 1 << 6 << 11;
    QTest::newRow("first line of three") << 4 << 2 << false << true << 4 << 1 << 6 << 11;
    // Without includePlain, plain text returns false and leaves both positions untouched.
    QTest::newRow("plain text left alone") << 0 << 2 << false << false << 0 << 2 << -1 << -1;
    // With it, "Dear " (five characters) becomes the range (0, 1) to (0, 6).
    QTest::newRow("plain text taken whole") << 0 << 2 << true << true << 0 << 1 << 0 << 6;
    // A picture spans offsets 0 to 1.
    QTest::newRow("picture field") << 7 << 1 << false << true << 7 << 0 << 7 << 1;
    // A hyperlink is widened to the whole item even when includePlain is false.
    QTest::newRow("hyperlink taken whole") << 9 << 3 << false << true << 9 << 1 << 9 << 9;
}

// position is both input and output; end is output only.
void TestDocumentOps::expandToField()
{
    QFETCH(int, item);
    QFETCH(int, offset);
    QFETCH(bool, includePlain);
    QFETCH(bool, result);
    QFETCH(int, startItem);
    QFETCH(int, startOffset);
    QFETCH(int, endItem);
    QFETCH(int, endOffset);

    const TDocument d = fixture::document();
    const TContainerSequence items(d.body);
    TItemPosition position{item, offset};
    TItemPosition end{-1, -1};
    QCOMPARE(::expandToField(items, position, end, includePlain), result);
    QCOMPARE(position, (TItemPosition{startItem, startOffset}));
    QCOMPARE(end, (TItemPosition{endItem, endOffset}));
}

// A line starts at item 0 and at a field's first line. A text run in the same line does not start
// one, and neither does a field's further line.
void TestDocumentOps::startsLine()
{
    const TDocument d = fixture::document();
    const TContainerSequence items(d.body);
    QVERIFY(::startsLine(items, 0));
    QVERIFY(!::startsLine(items, 1)); // continues "Dear "
    QVERIFY(::startsLine(items, 4));  // first line of a field
    QVERIFY(!::startsLine(items, 5)); // a continuation line counts as not starting one

    // A continuation that points before the container's start moves nothing.
    TContainer c;
    // The tag points three lines back, but this container holds only this one item.
    c.items.push_back(
        fixture::text(QStringLiteral("x"), 0, false, true, fixture::continuationTag(3)));
    TItemPosition position{0, 1};
    TItemPosition end;
    QVERIFY(!::expandToField(TContainerSequence(c), position, end, false));
    QCOMPARE(position, (TItemPosition{0, 1}));
}

// protectedStyle returns the index of a protected copy of a style, and reuses an existing match.
void TestDocumentOps::styles()
{
    TDocument d = fixture::document();
    const int count = int(d.styles.textStyles.size());
    // Asking for Normal yields the Field style, because the fixture already holds a protected
    // style equal to it.
    const int first = protectedStyle(d.styles, fixture::Normal);
    QCOMPARE(first, int(fixture::Field)); // the fixture already holds that very style
    // Big has no such copy, so a new one is appended at the old count. A second call returns that
    // same index.
    const int big = protectedStyle(d.styles, fixture::Big);
    QCOMPARE(big, count);
    QCOMPARE(protectedStyle(d.styles, fixture::Big), big);
    // The appended copy's next style points back at the style it was made from.
    QCOMPARE(d.styles.textStyles[size_t(big)].nextStyle, int(fixture::Big));
    QVERIFY(!d.styles.textStyles[size_t(big)].standard);

    // redStyle is likewise reused on a second call, and a style that is already red maps to
    // itself.
    const int red = redStyle(d.styles, fixture::Big);
    QCOMPARE(d.styles.textStyles[size_t(red)].color, QColor(Qt::red));
    QCOMPARE(redStyle(d.styles, fixture::Big), red);
    QCOMPARE(redStyle(d.styles, red), red);

    // After this call, every style has zero protection.
    removeProtection(d.styles);
    for (const TTextStyle &s : d.styles.textStyles)
        QCOMPARE(s.protection, quint8(0));
    QVERIFY(d.styles.textStyles[fixture::Link].hypertext); // never protected: link stays
}

// Item 7 of the fixture is the picture field. Its attributes read back as a name, an alignment and
// a value array.
void TestDocumentOps::pictureAttributes()
{
    TDocument d = fixture::document();
    const TImgAttrib a = readPictureAttributes(d.body, 7);
    QCOMPARE(a.name, QStringLiteral("photo"));
    QCOMPARE(a.vAlign, int(vaMiddle));
    // Properties 3, 4, 1, 2, ... : width and height first.
    QCOMPARE(a.values[0], 120);
    QCOMPARE(a.values[1], 80);
    QCOMPARE(a.values[2], 2);
    // Writing the attributes read from item 7 into item 8 makes both items' extra properties and
    // tags equal.
    writePictureAttributes(d.body, 8, a);
    QCOMPARE(d.body.items[8].extra, d.body.items[7].extra);
    QCOMPARE(d.body.items[8].tag, d.body.items[7].tag);
    // Reading attributes from a text item throws instead of returning defaults.
    QVERIFY_THROWS_EXCEPTION(ENotAPicture, readPictureAttributes(d.body, 0));

    const TGraphicPtr other = fixture::picture("jpeg", Qt::blue);
    // Swapping the graphic clears the tag but keeps the stored properties, so the width stays 120.
    replacePicture(d.body, 7, other);
    QCOMPARE(d.body.items[7].graphic, other);
    QVERIFY(d.body.items[7].tag.isEmpty());
    QCOMPARE(d.body.items[7].extraProperty(ppImageWidth), 120);
}

// Columns: the format of the picture's current graphic (empty means no graphic), the bytes to
// load, whether loading succeeds, and the graphic's format afterwards.
void TestDocumentOps::pictureLoads_data()
{
    QTest::addColumn<QByteArray>("currentFormat");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("loads");
    QTest::addColumn<QByteArray>("resultFormat");

    const QByteArray bmp = fixture::picture("bmp", Qt::green)->data();
    const QByteArray jpeg = fixture::picture("jpeg", Qt::green)->data();
    const QByteArray png = fixture::picture("png", Qt::green)->data();
    // The same green image is encoded three ways, so a successful load can be told apart from the
    // red starting graphic.
    QTest::newRow("fresh picture, bitmap blob") << QByteArray() << bmp << false << QByteArray();
    // A JPEG blob is accepted, and the resulting graphic reports format "bmp", both for a fresh
    // picture and over a PNG.
    QTest::newRow("fresh picture, JPEG blob") << QByteArray() << jpeg << true << QByteArray("bmp");
    QTest::newRow("fresh picture, no content")
        << QByteArray() << QByteArray() << false << QByteArray();
    QTest::newRow("PNG picture, PNG blob") << QByteArray("png") << png << true << QByteArray("png");
    QTest::newRow("PNG picture, JPEG blob")
        << QByteArray("png") << jpeg << true << QByteArray("bmp");
    // A short invalid blob fails and leaves the existing PNG graphic in place.
    QTest::newRow("garbage") << QByteArray("png") << QByteArray("\xff\xd8 not really", 12) << false
                             << QByteArray("png");
}

void TestDocumentOps::pictureLoads()
{
    QFETCH(QByteArray, currentFormat);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, loads);
    QFETCH(QByteArray, resultFormat);

    TPicture picture;
    if (!currentFormat.isEmpty())
        picture.graphic = fixture::picture(currentFormat, Qt::red);
    QCOMPARE(loadPictureFromBytes(picture, bytes), loads);
    QCOMPARE(picture.graphic ? picture.graphic->format() : QByteArray(), resultFormat);
    if (loads)
        QCOMPARE(picture.graphic->image().pixelColor(20, 2).green() > 200, true);
}

// The files are written to a temporary directory: a real PNG under an upper-case extension, and a
// ".jpg" whose bytes are not JPEG data.
void TestDocumentOps::pictureFromFile()
{
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("logo.PNG"));
    fixture::picture("png", Qt::red)->image().save(png, "PNG");
    const QString broken = dir.filePath(QStringLiteral("broken.jpg"));
    QFile f(broken);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("not a jpeg");
    f.close();

    TPicture picture;
    QVERIFY(loadPictureFromFile(picture, png));
    QCOMPARE(picture.graphic->format(), QByteArray("png"));
    // 24 x 16 is the size of the image that fixture::picture returned and was saved above.
    QCOMPARE(picture.graphic->size(), QSize(24, 16));
    // An empty path, undecodable content, a missing file and a ".wmf" name that was never written
    // all fail.
    QVERIFY(!loadPictureFromFile(picture, QString()));
    QVERIFY(!loadPictureFromFile(picture, broken));
    QVERIFY(!loadPictureFromFile(picture, dir.filePath(QStringLiteral("missing.png"))));
    QVERIFY(!loadPictureFromFile(picture, dir.filePath(QStringLiteral("drawing.wmf"))));
    QCOMPARE(picture.graphic->format(), QByteArray("png")); // failures keep the picture
}

void TestDocumentOps::labelGridAndEmpty()
{
    TDocument d = fixture::document();
    // The fixture's label grid is the table item at index 15.
    const int grid = findLabelGrid(d.body);
    QCOMPARE(grid, 15);
    TCell *first = d.body.items[size_t(grid)].table->cell(0, 0);
    // Emptying a cell's content leaves one empty text item rather than no items.
    emptyContainer(first->content);
    QCOMPARE(first->content.count(), 1);
    QVERIFY(first->content.items[0].text.isEmpty());

    TContainer none;
    // A container whose only table is an ordinary table has no label grid.
    none.items.push_back(TItem::tableItem(TTable{}));
    QCOMPARE(findLabelGrid(none), -1);
}

QTEST_GUILESS_MAIN(TestDocumentOps)
#include "tst_documentops.moc"
