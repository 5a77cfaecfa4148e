/*
 * Checks how the editor keeps template fields whole while the user edits around them. Each test
 * converts a model into a text document with modelToTextDocument, drives the widget with simulated
 * keys, mouse clicks, the clipboard or drag and drop, then reads the result back with
 * textDocumentToModel or the raw text. Most tests use the editor from init(), a shown QTextEdit
 * with a TFieldGuard that widens selections and edits to whole fields. Other tests build a
 * TTemplateEditor of their own. Positions are given as "first occurrence of a string plus an
 * offset". cleanup() checks that the suspension counter is back to zero after every test.
 */
#include "DocumentFixture.h"
#include "EditorFields.h"
#include "FieldGuard.h"
#include "TemplateEditor.h"
#include "TextDocumentConverter.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QMimeData>
#include <QTextTable>

#include <QScrollBar>
#include <QTest>
#include <QTextEdit>

namespace {

// Paragraph 0: "Before " <Name> " after"
// Paragraph 1: <L1 / L2 / L3> three-line field, then " tail"
// Paragraph 2: "x" <picture field> "y"
TDocument sample()
{
    using namespace fixture;
    TDocument d = TDocument::makeEmpty();
    // makeEmpty's default items are cleared so that the indices and text below are the whole
    // document.
    d.body.items.clear();
    d.body.items.push_back(text(QStringLiteral("Before "), 0));
    d.body.items.push_back(text(QStringLiteral("Name"), 0, true, false,
                                fieldTag(QStringLiteral("Name"), 1, fmString, QString())));
    d.body.items.push_back(text(QStringLiteral(" after"), 0, true));
    // The last argument 3 gives the field three lines. L2 and L3 carry continuation tags that
    // count 1 and 2 lines back to L1.
    d.body.items.push_back(text(QStringLiteral("L1"), 0, false, false,
                                fieldTag(QStringLiteral("Addr"), 16, fmString, QString(), 3)));
    d.body.items.push_back(text(QStringLiteral("L2"), 0, false, true, continuationTag(1)));
    d.body.items.push_back(text(QStringLiteral("L3"), 0, false, true, continuationTag(2)));
    d.body.items.push_back(text(QStringLiteral(" tail"), 0, true));
    d.body.items.push_back(text(QStringLiteral("x"), 0));
    // sameAsPrev keeps the picture in the "x" paragraph, between "x" and "y".
    TItem photo = TItem::pictureItem(picture("png", Qt::red));
    photo.sameAsPrev = true;
    photo.vAlign = vaMiddle;
    // Extra properties are stored in a zero-based array, so each property number is reduced by
    // one. extraProperty(ppImageWidth) later reads back 40.
    photo.extra[ppImageWidth - 1] = 40;
    photo.extra[ppImageHeight - 1] = 30;
    photo.extra[ppSpacing - 1] = 3;
    photo.tag = fieldTag(QStringLiteral("Photo"), 15, fmImage, QString());
    d.body.items.push_back(photo);
    d.body.items.push_back(text(QStringLiteral("y"), 0, true));
    return d;
}

// Returns where the first match of text starts, searching from the start of the document. Every
// search string in these tests therefore names one fixed spot: "y" is first found after the
// picture, "after" inside " after".
int find(QTextEdit &edit, const QString &text)
{
    return edit.document()->find(text).selectionStart();
}

} // namespace

class TestEditorFields : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void insertThreeLineField();
    void selection_data();
    void selection();
    void doubleClickInsideField();
    void keys_data();
    void keys();
    void suspended();
    void selectFieldAtCaret();
    void pictureOverPicture();
    void itemAtCaret_data();
    void itemAtCaret();
    void insertionBesideFields_data();
    void insertionBesideFields();
    void recordActionKeepsFields_data();
    void recordActionKeepsFields();
    void rightClickMovesCaret();
    void pageBreakShown();
    void tabMovesBetweenCells_data();
    void tabMovesBetweenCells();
    void droppedTemplateIsOpenedNotLinked();

private:
    // Created in init() and deleted in cleanup() for each test.
    QTextEdit *m_edit = nullptr;
};

// The editor is shown and exposed because several tests map caret positions to points with
// cursorRect, and those need a laid-out widget.
void TestEditorFields::init()
{
    m_edit = new QTextEdit;
    modelToTextDocument(sample(), *m_edit->document());
    new TFieldGuard(m_edit);
    m_edit->resize(400, 300);
    m_edit->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_edit));
}

void TestEditorFields::cleanup()
{
    delete m_edit;
    m_edit = nullptr;
    // A nonzero counter would mean some TFieldGuardSuspension outlived its test and would leave
    // the guard switched off for later tests.
    QCOMPARE(FieldGuardSuspend, 0);
}

// Inserting text with two line breaks (CRLF and LF) gives a field of three items. Typing "z"
// afterwards adds a fourth.
void TestEditorFields::insertThreeLineField()
{
    QTextEdit edit;
    modelToTextDocument(TDocument::makeEmpty(), *edit.document());
    new TFieldGuard(&edit);
    TFieldDBTag definition;
    definition.build(QStringLiteral("Address"), 16, fmNone, QString());
    insertTextField(&edit, QStringLiteral("one\r\ntwo\nthree"), definition.text(), tkDataField,
                    raReadAfter);
    QTest::keyClicks(&edit, QStringLiteral("z"));

    const TDocument model = textDocumentToModel(*edit.document());
    const auto &items = model.body.items;
    QCOMPARE(items.size(), size_t(4));
    // The first line's tag counts all three lines. Each further line counts back to the first, 1
    // and 2. The record action stays on the first line, and the last line gets raAfterMark.
    const int counts[] = {3, 1, 2};
    const TTagKind kinds[] = {tkDataField, tkContinuation, tkContinuation};
    const TRecordAction actions[] = {raReadAfter, raNone, raAfterMark};
    for (int i = 0; i < 3; ++i) {
        const TFieldTag tag(items[size_t(i)].tag);
        QCOMPARE(tag.count(), counts[i]);
        QCOMPARE(tag.kind(), kinds[i]);
        QCOMPARE(tag.action(), actions[i]);
        const TTextStyle &style = model.styles.textStyle(items[size_t(i)].styleNo);
        // Each line uses a non-standard style with these three protection bits set.
        QCOMPARE(style.protection,
                 quint8(rvprModifyProtect | rvprConcateProtect | rvprDoNotAutoSwitch));
        QVERIFY(!style.standard);
    }
    // Only the two further lines start after a line break.
    QVERIFY(items[1].lineBreak && items[2].lineBreak);
    QCOMPARE(TFieldDBTag(TFieldTag(items[0].tag).data()).columnName(), QStringLiteral("Address"));
    // What is typed after the field is plain text in the style from before it.
    QCOMPARE(items[3].text, QStringLiteral("z"));
    QVERIFY(items[3].tag.isEmpty());
    QCOMPARE(items[3].styleNo, 0);
    // One undo step takes the whole field away.
    edit.undo(); // the typed "z"
    // The second undo removes all three lines at once, which shows the insert was one undo step.
    edit.undo();
    QCOMPARE(edit.toPlainText(), QString());
}

// Each end is given as a search string plus an offset. The expected columns say where the guard
// moves the anchor and the caret.
void TestEditorFields::selection_data()
{
    QTest::addColumn<QString>("anchorAt");
    QTest::addColumn<int>("anchorOffset");
    QTest::addColumn<QString>("positionAt");
    QTest::addColumn<int>("positionOffset");
    QTest::addColumn<QString>("expectedAnchorAt");
    QTest::addColumn<int>("expectedAnchorOffset");
    QTest::addColumn<QString>("expectedPositionAt");
    QTest::addColumn<int>("expectedPositionOffset");

    // A caret inside <Name> (offset 2) moves to the field's end, offset 4.
    QTest::newRow("plain into a field ends after it")
        << "Before" << 2 << "Name" << 2 << "Before" << 2 << "Name" << 4;
    // With both ends inside one field, the selection grows to the whole field, offsets 0 to 4.
    QTest::newRow("inside one field takes it whole")
        << "Name" << 1 << "Name" << 3 << "Name" << 0 << "Name" << 4;
    // Going backwards into the three-line field, the caret stops at the start of L1, not inside
    // L2.
    QTest::newRow("backwards from plain text into a field reaches its start")
        << "tail" << 2 << "L2" << 1 << "tail" << 2 << "L1" << 0;
    // The anchor moves to the end of L3 and the caret to the start of L1, so the selection still
    // runs backwards.
    QTest::newRow("backwards from inside the field keeps its direction")
        << "L3" << 1 << "L1" << 1 << "L3" << 2 << "L1" << 0;
    QTest::newRow("plain text stays as it is")
        << "Before" << 0 << "Before" << 4 << "Before" << 0 << "Before" << 4;
    // Offset 0 of "Name" is the field's start, so a selection ending there does not touch the
    // field.
    QTest::newRow("ending right at a field leaves it out")
        << "Before" << 0 << "Name" << 0 << "Before" << 0 << "Name" << 0;
    // A caret inside L2 reached from the paragraph above is pushed to the end of L3, the field's
    // last line.
    QTest::newRow("across paragraphs") << "after" << 2 << "L2" << 1 << "after" << 2 << "L3" << 2;
}

void TestEditorFields::selection()
{
    QFETCH(QString, anchorAt);
    QFETCH(int, anchorOffset);
    QFETCH(QString, positionAt);
    QFETCH(int, positionOffset);
    QFETCH(QString, expectedAnchorAt);
    QFETCH(int, expectedAnchorOffset);
    QFETCH(QString, expectedPositionAt);
    QFETCH(int, expectedPositionOffset);

    QTextCursor cursor = m_edit->textCursor();
    cursor.setPosition(find(*m_edit, anchorAt) + anchorOffset);
    cursor.setPosition(find(*m_edit, positionAt) + positionOffset, QTextCursor::KeepAnchor);
    // Setting the cursor is what triggers the guard's adjustment, so the result is read back from
    // the widget, not from the local cursor.
    m_edit->setTextCursor(cursor);
    QCOMPARE(m_edit->textCursor().anchor(), find(*m_edit, expectedAnchorAt) + expectedAnchorOffset);
    QCOMPARE(m_edit->textCursor().position(),
             find(*m_edit, expectedPositionAt) + expectedPositionOffset);
}

void TestEditorFields::doubleClickInsideField()
{
    QTextCursor at(m_edit->document());
    at.setPosition(find(*m_edit, QStringLiteral("L2")) + 1);
    const QPoint point = m_edit->cursorRect(at).center();
    // A double click in the middle of L2 selects the whole field, from the start of L1 to the end
    // of L3.
    QTest::mouseDClick(m_edit->viewport(), Qt::LeftButton, {}, point);
    QCOMPARE(m_edit->textCursor().selectionStart(), find(*m_edit, QStringLiteral("L1")));
    QCOMPARE(m_edit->textCursor().selectionEnd(), find(*m_edit, QStringLiteral("L3")) + 2);
}

// Columns: where the caret goes, the key pressed, a string that must be gone from the raw text
// afterwards, and one that must remain.
void TestEditorFields::keys_data()
{
    QTest::addColumn<QString>("at");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("removed");
    QTest::addColumn<QString>("kept");

    // One key removes the whole <Name> field and leaves the two spaces that surrounded it.
    QTest::newRow("Delete right before a field") << "Name" << 0 << int(Qt::Key_Delete) << "Name"
                                                 << "Before  after";
    QTest::newRow("Backspace right after a field")
        << "Name" << 4 << int(Qt::Key_Backspace) << "Name"
        << "Before  after";
    // Deleting inside any line removes the whole three-line field, L1 included.
    QTest::newRow("Delete inside a line of a field") << "L2" << 1 << int(Qt::Key_Delete) << "L1"
                                                     << " tail";
    QTest::newRow("Backspace after the first line break of a field")
        << "L2" << 0 << int(Qt::Key_Backspace) << "L2"
        << " tail";
    // U+FFFC stands for the picture in the raw text. Removing it leaves "x" and "y" side by side.
    QTest::newRow("Backspace right after a picture field")
        << "y" << 0 << int(Qt::Key_Backspace) << QString(QChar(0xFFFC)) << "xy";
    // Removing the paragraph separator merges " after" with the next paragraph, which begins with
    // the field's "L1"; nothing is widened.
    QTest::newRow("Delete at a paragraph's end joins the next as usual")
        << "after" << 5 << int(Qt::Key_Delete) << "after\u2029"
        << "Before Name afterL1";
}

void TestEditorFields::keys()
{
    QFETCH(QString, at);
    QFETCH(int, offset);
    QFETCH(int, key);
    QFETCH(QString, removed);
    QFETCH(QString, kept);

    QTextCursor cursor = m_edit->textCursor();
    cursor.setPosition(find(*m_edit, at) + offset);
    m_edit->setTextCursor(cursor);
    QTest::keyClick(m_edit, Qt::Key(key));
    // toRawText is used because it keeps the U+2029 paragraph separators and the U+FFFC picture
    // characters the expectations contain.
    const QString text = m_edit->document()->toRawText();
    QVERIFY2(!text.contains(removed), qPrintable(text));
    QVERIFY2(text.contains(kept), qPrintable(text));
}

void TestEditorFields::suspended()
{
    // While the suspension lives, the same selection that the first selection row widens stays
    // exactly as set.
    TFieldGuardSuspension suspension;
    QTextCursor cursor = m_edit->textCursor();
    cursor.setPosition(find(*m_edit, QStringLiteral("Before")) + 2);
    cursor.setPosition(find(*m_edit, QStringLiteral("Name")) + 2, QTextCursor::KeepAnchor);
    m_edit->setTextCursor(cursor);
    QCOMPARE(m_edit->textCursor().position(), find(*m_edit, QStringLiteral("Name")) + 2);
}

void TestEditorFields::selectFieldAtCaret()
{
    QTextCursor cursor = m_edit->textCursor();
    cursor.setPosition(find(*m_edit, QStringLiteral("L3")) + 1);
    m_edit->setTextCursor(cursor);
    // The return value is the start of the field that gets selected; from inside L3 that is the
    // start of L1.
    QCOMPARE(::selectFieldAtCaret(m_edit), find(*m_edit, QStringLiteral("L1")));
    QCOMPARE(m_edit->textCursor().selectionEnd(), find(*m_edit, QStringLiteral("L3")) + 2);

    cursor.setPosition(find(*m_edit, QStringLiteral("tail")));
    m_edit->setTextCursor(cursor);
    // On plain text the caret position comes back unchanged and nothing is selected.
    QCOMPARE(::selectFieldAtCaret(m_edit), find(*m_edit, QStringLiteral("tail")));
    QVERIFY(!m_edit->textCursor().hasSelection());
}

void TestEditorFields::pictureOverPicture()
{
    // Select the picture field (Backspace after it selects it) and put a barcode over it.
    QTextCursor cursor = m_edit->textCursor();
    cursor.setPosition(find(*m_edit, QStringLiteral("y")));
    m_edit->setTextCursor(cursor);
    adjustSelection(m_edit, Qt::Key_Backspace);
    QVERIFY(m_edit->textCursor().hasSelection());
    // A 95 x 50 white bitmap stands for the barcode graphic in both inserts.
    const TGraphicPtr barcode = fixture::picture("bmp", Qt::white, {95, 50});
    insertPictureField(m_edit, barcode, QStringLiteral("123;1;1;"), tkBarcode, raNone);
    // And one on plain text.
    cursor = m_edit->textCursor();
    cursor.setPosition(find(*m_edit, QStringLiteral("Before")) + 1);
    m_edit->setTextCursor(cursor);
    insertPictureField(m_edit, barcode, QStringLiteral("456;1;1;"), tkBarcode, raNone);

    const TDocument model = textDocumentToModel(*m_edit->document());
    std::vector<TItem> pictures;
    for (const TItem &item : model.body.items) {
        if (item.isPicture())
            pictures.push_back(item);
    }
    QCOMPARE(pictures.size(), size_t(2));
    QCOMPARE(TFieldTag(pictures[0].tag).kind(), tkBarcode);
    // A barcode inserted on plain text gets baseline alignment and no stored width.
    QCOMPARE(pictures[0].vAlign, int(vaBaseline));
    QCOMPARE(pictures[0].extraProperty(ppImageWidth), 0);
    const TItem &replaced = pictures[1];
    // The barcode placed over the photo takes the new tag and graphic but keeps the photo's
    // alignment, width, height and spacing.
    QCOMPARE(TFieldDBTag(TFieldTag(replaced.tag).data()).columnName(), QStringLiteral("123"));
    QCOMPARE(replaced.vAlign, int(vaMiddle));
    QCOMPARE(replaced.extraProperty(ppImageWidth), 40);
    QCOMPARE(replaced.extraProperty(ppImageHeight), 30);
    QCOMPARE(replaced.extraProperty(ppSpacing), 3);
    QCOMPARE(replaced.graphic->size(), QSize(95, 50));
}

namespace {

// What a tag stands for in the tables below: its column, "line 2" for a field's further line,
// "" for none.
QString tagName(const QString &tag)
{
    const TFieldTag t(tag);
    if (!t.valid())
        return QString();
    if (t.kind() == tkContinuation)
        return QStringLiteral("line %1").arg(t.count() + 1);
    return TFieldDBTag(t.data()).columnName();
}

// Puts the caret (and with length a selection) at offset from the start of text.
void place(QTextEdit &edit, const QString &text, int offset, int length = 0)
{
    QTextCursor cursor(edit.document());
    cursor.setPosition(find(edit, text) + offset);
    if (length)
        cursor.setPosition(cursor.position() + length, QTextCursor::KeepAnchor);
    edit.setTextCursor(cursor);
}

// The fields of a document as "column:text" in order, and its untagged text.
std::pair<QStringList, QString> fieldsAndPlainText(const QTextEdit &edit)
{
    QStringList fields;
    QString plain;
    const TDocument model = textDocumentToModel(*edit.document());
    for (const TItem &item : model.body.items) {
        // A "|" separates the plain text of successive paragraphs, but none is added before the
        // first piece of text.
        if (item.startsParagraph() && !plain.isEmpty())
            plain += QLatin1Char('|');
        // Tagged items go to the field list as "column:text", or "column:pic" for a picture. Only
        // untagged text counts as plain.
        if (tagName(item.tag).isEmpty())
            plain += item.text;
        else
            fields << tagName(item.tag) + QLatin1Char(':') + (item.isText() ? item.text : "pic");
    }
    return {fields, plain};
}

} // namespace

// The caret at the start, inside, at the end of and just after each kind of item, and with it
// selected: the item meant is the one the caret is in or at the end of.
void TestEditorFields::itemAtCaret_data()
{
    QTest::addColumn<QString>("at");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("length"); // selected characters
    QTest::addColumn<QString>("item");

    QTest::newRow("paragraph start, plain text") << "Before" << 0 << 0 << "";
    // Offset 0 of "Name" counts as the end of the preceding plain text, not as part of the field.
    QTest::newRow("field's start is plain text's end") << "Name" << 0 << 0 << "";
    QTest::newRow("inside a field") << "Name" << 2 << 0 << "Name";
    QTest::newRow("at a field's end") << "Name" << 4 << 0 << "Name";
    QTest::newRow("just after a field") << "Name" << 5 << 0 << "";
    QTest::newRow("field selected") << "Name" << 0 << 4 << "Name";
    QTest::newRow("paragraph start, a field") << "L1" << 0 << 0 << "Addr";
    // At the start of L2 the caret is reported as the field's second line, not as its first.
    QTest::newRow("start of a field's second line") << "L2" << 0 << 0 << "line 2";
    QTest::newRow("end of a field's last line") << "L3" << 2 << 0 << "line 3";
    // Offset 1 after "x" is just before the picture, offset 2 just after it, where the picture
    // field counts.
    QTest::newRow("before a picture field") << "x" << 1 << 0 << "";
    QTest::newRow("just after a picture field") << "x" << 2 << 0 << "Photo";
    QTest::newRow("picture field selected") << "x" << 1 << 1 << "Photo";
}

void TestEditorFields::itemAtCaret()
{
    QFETCH(QString, at);
    QFETCH(int, offset);
    QFETCH(int, length);
    QFETCH(QString, item);
    // The suspension keeps the guard from widening the placed caret or selection before tagAtCaret
    // reads it.
    const TFieldGuardSuspension exact; // the caret and selection as placed
    place(*m_edit, at, offset, length);
    QCOMPARE(tagName(tagAtCaret(m_edit)), item);
    // Opening the field's dialog selects the same field.
    if (!item.isEmpty()) {
        const int start = ::selectFieldAtCaret(m_edit);
        QCOMPARE(tagName(tagAtCaret(m_edit)).isEmpty(), false);
        // Selecting the field never moves its start past the spot where the caret was placed.
        QVERIFY(start <= find(*m_edit, at) + offset);
    }
}

void TestEditorFields::insertionBesideFields_data()
{
    QTest::addColumn<QString>("how"); // typed, pasted (Edit > Paste), Enter
    QTest::addColumn<int>("offset");  // from the start of "Name"
    QTest::addColumn<int>("length");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("plain");

    // Over a selected <Name>, the typed or pasted text replaces the field, so only the remaining
    // four fields are expected.
    const QStringList whole{"Name:Name", "Addr:L1", "line 2:L2", "line 3:L3", "Photo:pic"};
    const QStringList gone = whole.mid(1);
    for (const QString how : {"typed", "pasted"}) {
        QTest::addRow("%s at a field's start", qPrintable(how))
            << how << 0 << 0 << whole << "Before ZZ after| tail|xy";
        QTest::addRow("%s inside a field", qPrintable(how))
            << how << 2 << 0 << whole << "Before ZZ after| tail|xy";
        QTest::addRow("%s at a field's end", qPrintable(how))
            << how << 4 << 0 << whole << "Before ZZ after| tail|xy";
        QTest::addRow("%s over a selected field", qPrintable(how))
            << how << 0 << 4 << gone << "Before ZZ after| tail|xy";
    }
    // Enter splits the paragraph beside the field, giving "Before " and " after" as separate
    // paragraphs, with the field kept whole.
    QTest::newRow("Enter at a field's start")
        << "Enter" << 0 << 0 << whole << "Before | after| tail|xy";
    QTest::newRow("Enter inside a field")
        << "Enter" << 2 << 0 << whole << "Before | after| tail|xy";
}

// A field's text changes only through its dialogs: whatever is typed or pasted next to it or
// inside it becomes plain text beside it, and Enter never splits it.
void TestEditorFields::insertionBesideFields()
{
    QFETCH(QString, how);
    QFETCH(int, offset);
    QFETCH(int, length);
    QFETCH(QStringList, fields);
    QFETCH(QString, plain);

    // These cases use TTemplateEditor with no explicit TFieldGuard, so typing, pasting and Enter
    // go through that class's own handling.
    TTemplateEditor edit;
    modelToTextDocument(sample(), *edit.document());
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    place(edit, QStringLiteral("Name"), offset, length);
    if (how == QLatin1String("typed")) {
        QTest::keyClicks(&edit, QStringLiteral("ZZ"));
    } else if (how == QLatin1String("pasted")) {
        QApplication::clipboard()->setText(QStringLiteral("ZZ"));
        edit.paste();
    } else {
        QTest::keyClick(&edit, Qt::Key_Return);
    }
    const auto [gotFields, gotPlain] = fieldsAndPlainText(edit);
    QCOMPARE(gotFields, fields);
    // The paragraph's plain text, wherever the field stands in it.
    QString text = edit.document()->toRawText();
    // U+FFFC characters are removed before the comparison so that only the text runs are compared.
    QCOMPARE(QString(gotPlain).remove(QChar(0xFFFC)), plain);
    // Either string would mean the input landed inside <Name> or split it.
    QVERIFY(!text.contains(QLatin1String("NaZZme")) && !text.contains(QLatin1String("Na\u2029me")));
}

// Columns: the caret or selection, and the field expected to take the raReadAfter action. An empty
// field means a separate action mark is expected instead.
void TestEditorFields::recordActionKeepsFields_data()
{
    QTest::addColumn<QString>("at");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("field"); // the field that takes the action; "" a word mark

    QTest::newRow("field selected") << "Name" << 0 << 4 << "Name";
    QTest::newRow("caret at a field's end") << "Name" << 4 << 0 << "Name";
    // Eight characters from offset 3 of "Before" run to the end of "Name", so the field takes the
    // action.
    QTest::newRow("selection across a field") << "Before" << 3 << 8 << "Name";
    QTest::newRow("caret in a plain word") << "after" << 2 << 0 << "";
}

void TestEditorFields::recordActionKeepsFields()
{
    QFETCH(QString, at);
    QFETCH(int, offset);
    QFETCH(int, length);
    QFETCH(QString, field);
    place(*m_edit, at, offset, length);
    applyRecordAction(m_edit, raReadAfter);
    const TDocument model = textDocumentToModel(*m_edit->document());
    // A plain word yields exactly one action-mark item. A field target yields none, because the
    // action goes into the field's own tag.
    int marks = 0;
    QString acted;
    for (const TItem &item : model.body.items) {
        const TFieldTag tag(item.tag);
        if (!tag.valid())
            continue;
        if (tag.kind() == tkActionMark)
            ++marks;
        else if (tag.action() == raReadAfter)
            acted = tagName(item.tag);
        // However the action is applied, the <Name> item stays a field with its original text.
        if (tagName(item.tag) == QLatin1String("Name"))
            QCOMPARE(item.text, QStringLiteral("Name")); // never turned into plain text
    }
    QCOMPARE(acted, field);
    QCOMPARE(marks, field.isEmpty() ? 1 : 0);
}

void TestEditorFields::rightClickMovesCaret()
{
    TTemplateEditor edit;
    modelToTextDocument(sample(), *edit.document());
    edit.resize(400, 300);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    // The existing selection over "Bef" must be replaced, not kept, by the right click inside
    // <Name>.
    place(edit, QStringLiteral("Before"), 0, 3);
    QTextCursor target(edit.document());
    target.setPosition(find(edit, QStringLiteral("Name")) + 2);
    QTest::mouseClick(edit.viewport(), Qt::RightButton, {}, edit.cursorRect(target).center());
    QVERIFY(!edit.textCursor().hasSelection());
    QCOMPARE(tagName(tagAtCaret(&edit)), QStringLiteral("Name"));
}

// A page break starts its paragraph on a sheet of its own; without it the paragraph follows
// on the first sheet.
void TestEditorFields::pageBreakShown()
{
    // The same two-paragraph document is laid out once without and once with a page break before
    // "second".
    for (const bool pageBreak : {false, true}) {
        TDocument d = TDocument::makeEmpty();
        d.body.items.clear();
        d.body.items.push_back(fixture::text(QStringLiteral("first"), 0));
        TItem second = fixture::text(QStringLiteral("second"), 0);
        second.pageBreakBefore = pageBreak;
        d.body.items.push_back(second);
        TTemplateEditor edit;
        modelToTextDocument(d, *edit.document());
        edit.resize(300, 200);
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        QCOMPARE(edit.viewGeometry().pageCount(), pageBreak ? 2 : 1);
        QTextCursor last(edit.document()->lastBlock());
        // Adding the scroll bar value turns the viewport-relative caret top into a position in the
        // laid-out view.
        const int top = edit.cursorRect(last).top() + edit.verticalScrollBar()->value();
        const QRectF sheet = edit.viewGeometry().sheetRect(1);
        // With the break, "second" must start below the top of the second sheet. Without it,
        // "second" must start above the bottom of the first sheet.
        QVERIFY2(pageBreak ? top > sheet.top() : top < edit.viewGeometry().sheetRect(0).bottom(),
                 qPrintable(QString::number(top)));
    }
}

namespace {

// "before", then a 2 x 2 table "a1 b1 / a2 b2" (a label grid when asked).
TDocument tableDocument(bool labelGrid)
{
    TDocument d = TDocument::makeEmpty();
    d.body.items.clear();
    d.body.items.push_back(fixture::text(QStringLiteral("before"), 0));
    TTable table;
    for (const char *row : {"1", "2"}) {
        std::vector<std::optional<TCell>> cells;
        for (const char *column : {"a", "b"}) {
            TCell cell;
            cell.content.items.push_back(
                fixture::text(QLatin1String(column) + QLatin1String(row), 0));
            cells.push_back(cell);
        }
        table.rows.push_back(cells);
    }
    // The grid is declared as 2 x 2 to match the table built above.
    if (labelGrid) {
        TLabelGridList grid;
        grid.rows = 2;
        grid.columns = 2;
        grid.labelWidth = 50000;
        grid.labelHeight = 20000;
        d.body.items.push_back(fixture::labelGridItem(table, grid));
    } else {
        d.body.items.push_back(TItem::tableItem(table));
    }
    return d;
}

} // namespace

// Columns: whether the table is a label grid, the cell to start in, the keys as "t" (Tab) and "s"
// (Shift+Tab), the text expected to be selected afterwards, and the expected row count.
void TestEditorFields::tabMovesBetweenCells_data()
{
    QTest::addColumn<bool>("labelGrid");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("keys"); // t Tab, s Shift+Tab
    QTest::addColumn<QString>("selected");
    QTest::addColumn<int>("rows");
    QTest::newRow("to the next cell") << false << "a1"
                                      << "t"
                                      << "b1" << 2;
    QTest::newRow("across the row's end") << false << "b1"
                                          << "t"
                                          << "a2" << 2;
    QTest::newRow("back") << false << "a2"
                          << "s"
                          << "b1" << 2;
    // Tab from the last cell of an ordinary table appends a third row and lands in an empty cell,
    // so nothing is selected.
    QTest::newRow("past the last cell a new row") << false << "b2"
                                                  << "t"
                                                  << "" << 3;
    // In a label grid, Tab in the last cell neither adds a row nor leaves the cell.
    QTest::newRow("a label grid keeps its rows") << true << "b2"
                                                 << "t"
                                                 << "b2" << 2;
    QTest::newRow("back from the first cell stays") << false << "a1"
                                                    << "s"
                                                    << "a1" << 2;
}

// Tab and Shift+Tab go from cell to cell, selecting what the cell holds.
void TestEditorFields::tabMovesBetweenCells()
{
    QFETCH(bool, labelGrid);
    QFETCH(QString, from);
    QFETCH(QString, keys);
    QFETCH(QString, selected);
    QFETCH(int, rows);
    TTemplateEditor edit;
    modelToTextDocument(tableDocument(labelGrid), *edit.document());
    // The caret starts one character into the named cell's text.
    place(edit, from, 1);
    for (const QChar key : keys)
        QTest::keyClick(&edit, key == QLatin1Char('t') ? Qt::Key_Tab : Qt::Key_Backtab,
                        key == QLatin1Char('t') ? Qt::NoModifier : Qt::ShiftModifier);
    QTextTable *table = edit.textCursor().currentTable();
    QVERIFY(table);
    QCOMPARE(table->rows(), rows);
    // When the caret stays in its cell there may be no selection, so the cell's block text is
    // checked instead.
    if (from == selected)
        QCOMPARE(edit.textCursor().block().text(), from);
    else
        QCOMPARE(edit.textCursor().selectedText(), selected);
    // Tab must move between cells, never insert a tab character.
    QVERIFY(!edit.document()->toPlainText().contains(QLatin1Char('\t')));
}

void TestEditorFields::droppedTemplateIsOpenedNotLinked()
{
    TTemplateEditor edit;
    modelToTextDocument(sample(), *edit.document());
    QStringList opened;
    connect(&edit, &TTemplateEditor::templatesDropped, this,
            [&opened](const QStringList &paths) { opened = paths; });
    const QString before = edit.document()->toRawText();
    QMimeData data;
    // A local file dropped on the editor should reach templatesDropped as a path, not end up
    // inside the document.
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/labels.vnt"))});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit.viewport(), &enter);
    // The drag must be accepted on entry, or the drop that follows would not be a valid test.
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit.viewport(), &drop);
    QCOMPARE(opened, QStringList{"/tmp/labels.vnt"});
    // The raw text is unchanged, so no link or text was inserted for the dropped file.
    QCOMPARE(edit.document()->toRawText(), before); // no link to it inserted
}

// QTEST_MAIN creates the application object that the widgets, the clipboard and the window
// exposure checks need.
QTEST_MAIN(TestEditorFields)
#include "tst_editorfields.moc"
