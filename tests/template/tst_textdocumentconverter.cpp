#include "DocumentFixture.h"
#include "FieldTag.h"
#include "TextDocumentConverter.h"

#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

Q_DECLARE_METATYPE(TDocument)

class TestTextDocumentConverter : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void editsKeepFields();
    void newParagraphAfterFieldIsPlain();
    void pastedContentNormalised();
    void editorMadeTableAndList();
};

namespace {

QString describe(const TItem &item)
{
    return QStringLiteral("[style %1 para %2 %3%4 text '%5' tag '%6']")
        .arg(item.styleNo)
        .arg(item.paraNo)
        .arg(item.sameAsPrev ? QStringLiteral("same ") : QString())
        .arg(item.lineBreak ? QStringLiteral("br ") : QString())
        .arg(item.text, item.tag);
}

// The first difference between two containers, for a message that says where.
QString difference(const TContainer &a, const TContainer &b, const QString &path)
{
    for (int i = 0; i < qMax(a.count(), b.count()); ++i) {
        if (i >= a.count() || i >= b.count())
            return QStringLiteral("%1: %2 items against %3")
                .arg(path)
                .arg(a.count())
                .arg(b.count());
        const TItem &x = a.items[size_t(i)];
        const TItem &y = b.items[size_t(i)];
        if (x.table && y.table && x.table->rowCount() == y.table->rowCount()) {
            for (int r = 0; r < x.table->rowCount(); ++r) {
                for (int c = 0; c < x.table->columnCount(); ++c) {
                    const TCell *cx = x.table->cell(r, c);
                    const TCell *cy = y.table->cell(r, c);
                    if (!cx || !cy) {
                        if (bool(cx) != bool(cy))
                            return QStringLiteral("%1/%2 r%3c%4: presence")
                                .arg(path)
                                .arg(i)
                                .arg(r)
                                .arg(c);
                        continue;
                    }
                    const QString inner =
                        difference(cx->content, cy->content,
                                   QStringLiteral("%1/%2/r%3c%4").arg(path).arg(i).arg(r).arg(c));
                    if (!inner.isEmpty())
                        return inner;
                    if (!(*cx == *cy))
                        return QStringLiteral("%1/%2 r%3c%4: cell settings %5x%6 %7 %8 %9x%10 %11 "
                                              "against %12x%13 %14 %15 %16x%17 %18")
                            .arg(path)
                            .arg(i)
                            .arg(r)
                            .arg(c)
                            .arg(cx->colSpan)
                            .arg(cx->rowSpan)
                            .arg(cx->color.name(QColor::HexArgb))
                            .arg(cx->vAlign)
                            .arg(cx->bestWidth)
                            .arg(cx->bestHeight)
                            .arg(cx->borderWidth)
                            .arg(cy->colSpan)
                            .arg(cy->rowSpan)
                            .arg(cy->color.name(QColor::HexArgb))
                            .arg(cy->vAlign)
                            .arg(cy->bestWidth)
                            .arg(cy->bestHeight)
                            .arg(cy->borderWidth);
                }
            }
        }
        if (!(x == y))
            return QStringLiteral("%1/%2: %3 against %4")
                .arg(path)
                .arg(i)
                .arg(describe(x), describe(y));
    }
    return QString();
}

} // namespace

void TestTextDocumentConverter::roundTrip_data()
{
    QTest::addColumn<TDocument>("original");
    QTest::addColumn<int>("passes");
    QTest::newRow("once") << fixture::document() << 1;
    QTest::newRow("three times") << fixture::document() << 3;
    QTest::newRow("formatting, once") << fixture::formattedDocument() << 1;
    QTest::newRow("formatting, three times") << fixture::formattedDocument() << 3;
}

void TestTextDocumentConverter::roundTrip()
{
    QFETCH(TDocument, original);
    QFETCH(int, passes);
    TDocument model = original;
    for (int i = 0; i < passes; ++i) {
        QTextDocument text;
        modelToTextDocument(model, text);
        model = textDocumentToModel(text);
    }
    QVERIFY2(difference(model.body, original.body, QStringLiteral("body")).isEmpty(),
             qPrintable(difference(model.body, original.body, QStringLiteral("body"))));
    QVERIFY(model.styles == original.styles);
    QVERIFY(model.properties == original.properties);
    QCOMPARE(model.background, original.background);
    QVERIFY(model == original);
}

void TestTextDocumentConverter::editsKeepFields()
{
    const TDocument original = fixture::document();
    QTextDocument text;
    modelToTextDocument(original, text);

    // Type plain text at the start and change the format of part of "Dear ".
    QTextCursor cursor(&text);
    cursor.insertText(QStringLiteral("Hello. "), QTextCharFormat());
    cursor.setPosition(8);
    cursor.setPosition(10, QTextCursor::KeepAnchor);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.mergeCharFormat(bold);

    const TDocument model = textDocumentToModel(text);
    // Every field keeps its tag and text.
    int fields = 0;
    for (const TItem &item : model.body.items) {
        if (TFieldTag(item.tag).valid())
            ++fields;
    }
    int expected = 0;
    for (const TItem &item : original.body.items) {
        if (TFieldTag(item.tag).valid())
            ++expected;
    }
    QCOMPARE(fields, expected);
    QCOMPARE(model.body.items[0].text, QStringLiteral("Hello. "));
    QVERIFY(model.body.items[0].tag.isEmpty());
    // The bold part became a style of its own, found or added in the collection.
    const int boldStyle = model.body.items[2].styleNo;
    QVERIFY(model.styles.textStyles[size_t(boldStyle)].bold);
    QVERIFY(model.styles.textStyles.size() > original.styles.textStyles.size());
}

void TestTextDocumentConverter::newParagraphAfterFieldIsPlain()
{
    TDocument original = TDocument::makeEmpty();
    original.body.items[0] =
        fixture::text(QStringLiteral("Name"), 0, false, false,
                      fixture::fieldTag(QStringLiteral("Name"), 1, fmString, QString()));
    QTextDocument text;
    modelToTextDocument(original, text);
    QTextCursor cursor(&text);
    cursor.movePosition(QTextCursor::End);
    cursor.insertBlock(); // Enter at the end of the field: the new block takes its format
    const TDocument model = textDocumentToModel(text);
    QCOMPARE(model.body.count(), 2);
    QCOMPARE(model.body.items[0].tag, original.body.items[0].tag);
    QVERIFY(model.body.items[1].tag.isEmpty());
    QVERIFY(model.body.items[1].startsParagraph());
}

void TestTextDocumentConverter::pastedContentNormalised()
{
    QTextDocument text;
    modelToTextDocument(TDocument::makeEmpty(), text);
    QTextCursor cursor(&text);
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    text.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("pasted.png")), image);
    cursor.insertHtml(QStringLiteral("<p><b>bold</b> and <a href=\"https://x.org\">link</a></p>"
                                     "<p><img src=\"pasted.png\" width=\"16\"></p>"));
    const TDocument model = textDocumentToModel(text);
    const auto &items = model.body.items;
    QVERIFY(items.size() >= 4);
    QCOMPARE(items[0].text, QStringLiteral("bold"));
    QVERIFY(model.styles.textStyles[size_t(items[0].styleNo)].bold);
    QVERIFY(model.styles.textStyles[size_t(items[2].styleNo)].hypertext);
    auto picture =
        std::find_if(items.begin(), items.end(), [](const TItem &i) { return i.isPicture(); });
    QVERIFY(picture != items.end());
    QVERIFY(picture->graphic);
    QCOMPARE(picture->graphic->size(), QSize(8, 8));
    QCOMPARE(picture->extraProperty(ppImageWidth), 16);
}

void TestTextDocumentConverter::editorMadeTableAndList()
{
    QTextDocument text;
    modelToTextDocument(TDocument::makeEmpty(), text);
    QTextCursor cursor(&text);
    QTextListFormat list;
    list.setStyle(QTextListFormat::ListDecimal);
    cursor.createList(list);
    cursor.insertText(QStringLiteral("one"));
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("two"));
    cursor.movePosition(QTextCursor::End);
    QTextTable *table = cursor.insertTable(2, 2);
    table->mergeCells(0, 0, 1, 2);
    table->cellAt(1, 1).firstCursorPosition().insertText(QStringLiteral("cell"));

    const TDocument model = textDocumentToModel(text);
    const auto &items = model.body.items;
    QVERIFY(items[0].isListMarker());
    QCOMPARE(model.styles.listStyles[size_t(items[0].listNo)].levels[0].kind,
             int(TListLevel::Decimal));
    QCOMPARE(items[1].text, QStringLiteral("one"));
    QVERIFY(items[2].isListMarker());
    auto tableItem =
        std::find_if(items.begin(), items.end(), [](const TItem &i) { return i.isTable(); });
    QVERIFY(tableItem != items.end());
    QCOMPARE(tableItem->table->cell(0, 0)->colSpan, 2);
    QVERIFY(!tableItem->table->cell(0, 1));
    QCOMPARE(tableItem->table->cell(1, 1)->content.items[0].text, QStringLiteral("cell"));

    // And that model survives its own round trip.
    QTextDocument again;
    modelToTextDocument(model, again);
    const TDocument back = textDocumentToModel(again);
    QVERIFY2(difference(back.body, model.body, QStringLiteral("body")).isEmpty(),
             qPrintable(difference(back.body, model.body, QStringLiteral("body"))));
    QVERIFY(back.styles == model.styles);
    QVERIFY(back == model);
}

QTEST_MAIN(TestTextDocumentConverter)
#include "tst_textdocumentconverter.moc"
