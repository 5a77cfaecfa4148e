#include "AnsweringPrompts.h"
#include "AppValues.h"
#include "DialogFixtures.h"
#include "DocumentFile.h"
#include "DocumentFixture.h"
#include "EditorFields.h"
#include "FieldActions.h"
#include "FieldTag.h"
#include "Languages.h"
#include "TdmDataSrc.h"
#include "TemplateEditor.h"
#include "TemplateKeys.h"
#include "TextDocumentConverter.h"
#include "TfrmEditor.h"
#include "TfrmFieldProp.h"
#include "TfrmODBCWiz.h"
#include "ui/TfrmFields.h"

#include <QGuiApplication>
#include <QHelpEvent>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

namespace {

// "hello brave world" as three plain items, or with a field in the middle.
TDocument sentence(bool field)
{
    TDocument d = TDocument::makeEmpty();
    d.body.items.clear();
    d.body.items.push_back(dialogs::text(QStringLiteral("hello ")));
    if (field) {
        TItem price = TItem::textItem(QStringLiteral("Price"), 0);
        price.tag = dialogs::fieldTag(QStringLiteral("Price"));
        price.sameAsPrev = true;
        d.body.items.push_back(price);
    } else {
        d.body.items.push_back(dialogs::text(QStringLiteral("brave"), true));
    }
    d.body.items.push_back(dialogs::text(QStringLiteral(" world"), true));
    return d;
}

// The document bound to the People table of a fresh shop database in dir, saved there under
// name; empty when the database cannot be written.
QString saveShopTemplate(const QTemporaryDir &dir, TDocument source, const char *name)
{
    const QString db = dir.filePath(QStringLiteral("shop.db"));
    QFile::remove(db);
    if (!dialogs::writeShop(db))
        return QString();
    TDataSourceDefinition definition;
    definition.connectionString = dialogs::sqliteConnection(db);
    definition.tableName = QStringLiteral("People");
    definition.sqlText = QStringLiteral("SELECT * FROM \"People\"");
    storeDataSourceKeys(source.properties, definition);
    const QString path = dir.filePath(QLatin1String(name));
    saveDocumentFile(source, path);
    return path;
}

struct Tagged
{
    QString text;
    QString tag;
};

QList<Tagged> taggedItems(const QTextDocument &document)
{
    QList<Tagged> result;
    for (const TItem &item : textDocumentToModel(document).body.items) {
        if (!item.tag.isEmpty())
            result.append({item.text, item.tag});
    }
    return result;
}

int purplePixels(const QImage &image, const QRect &area)
{
    int count = 0;
    for (int y = qMax(0, area.top()); y <= qMin(image.height() - 1, area.bottom()); ++y)
        for (int x = qMax(0, area.left()); x <= qMin(image.width() - 1, area.right()); ++x)
            count += image.pixel(x, y) == qRgb(128, 0, 128);
    return count;
}

} // namespace

class TestFieldPicker : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void placement_data();
    void placement();
    void popupTakesOneChoice();
    void popupSizedToEntries_data();
    void popupSizedToEntries();
    void recordActions_data();
    void recordActions();
    void multiLineFieldMarksItsEnd();
    void markersAndHints();
    void markersFarDownPainted_data();
    void markersFarDownPainted();
    void typingNextToFieldStaysPlain();
    void fieldListWithoutSourceRunsDataSourceCommand();
    void fieldListInsertsChosenColumn();
    void fieldListWhereverTheCaretStands_data();
    void fieldListWhereverTheCaretStands();
    void propertiesOfferedWhereverTheFieldIs_data();
    void propertiesOfferedWhereverTheFieldIs();

private:
    QTemporaryDir m_dir;
    TAnsweringPrompts *m_prompts = nullptr;
};

void TestFieldPicker::init()
{
    m_prompts = new TAnsweringPrompts;
    SettingsFileName = m_dir.filePath(QStringLiteral("vantero.ini"));
    QFile::remove(SettingsFileName);
    FirstActivation = false;
    TLanguageRegistry::instance().switchTo(EnglishUS);
}

void TestFieldPicker::cleanup()
{
    delete m_prompts;
    m_prompts = nullptr;
}

void TestFieldPicker::placement_data()
{
    QTest::addColumn<QRect>("button");
    QTest::addColumn<QPoint>("expected");
    QTest::newRow("below") << QRect(100, 50, 23, 22) << QPoint(100, 72);
    QTest::newRow("bottom edge: above") << QRect(100, 700, 23, 22) << QPoint(100, 700 - 213);
    QTest::newRow("right edge: right-aligned") << QRect(1000, 50, 23, 22) << QPoint(1023 - 185, 72);
    QTest::newRow("both edges") << QRect(1000, 700, 23, 22) << QPoint(1023 - 185, 487);
    QTest::newRow("no room above: top 0") << QRect(0, 100, 23, 600) << QPoint(0, 0);
}

void TestFieldPicker::placement()
{
    QFETCH(QRect, button);
    QFETCH(QPoint, expected);
    QCOMPARE(TfrmFields::placement(button, QSize(185, 213), QSize(1024, 768)), expected);
}

void TestFieldPicker::popupTakesOneChoice()
{
    QWidget owner;
    owner.show();
    auto *button = new QToolButton(&owner);
    button->show();
    TfrmFields popup(&owner);
    popup.SetItems({{QStringLiteral("Name"), 24}, {QStringLiteral("Qty"), 3}});
    int notified = 0;
    QString seen;
    popup.setCloseNotification([&] {
        ++notified;
        seen = popup.Choice;
    });
    popup.ShowUnder(button);
    QVERIFY(popup.isVisible());
    QTest::keyClick(popup.lbFields, Qt::Key_Down);
    QVERIFY(!popup.isVisible());
    QCOMPARE(seen, QStringLiteral("Name"));
    QCOMPARE(popup.ChoiceData, 24);
    QCOMPARE(notified, 1);

    // Shown again without a notification: leaving it takes nothing, and the one above stays
    // spent.
    popup.ShowUnder(button);
    QVERIFY(popup.Choice.isEmpty());
    QVERIFY(popup.lbFields->selectedItems().isEmpty());
    popup.close();
    QVERIFY(popup.Choice.isEmpty());
    QCOMPARE(popup.ChoiceData, 0);
    QCOMPARE(notified, 1);
}

// The popup shows every entry whole, one under the other, without scrolling; a list too long
// for half the screen scrolls, and the window stays on the screen.
void TestFieldPicker::popupSizedToEntries_data()
{
    QTest::addColumn<int>("entries");
    QTest::addColumn<QString>("longest");
    QTest::newRow("one short") << 1 << QStringLiteral("Qty");
    QTest::newRow("three") << 3 << QStringLiteral("Name");
    QTest::newRow("twelve, one long")
        << 12 << QStringLiteral("Customer delivery address line two (building, floor)");
    QTest::newRow("more than half the screen holds") << 400 << QStringLiteral("Column 400");
}

void TestFieldPicker::popupSizedToEntries()
{
    QFETCH(int, entries);
    QFETCH(QString, longest);
    QWidget owner;
    owner.show();
    auto *button = new QToolButton(&owner);
    button->show();
    TfrmFields popup(&owner);
    QList<TfrmFields::TEntry> list;
    for (int i = 1; i < entries; ++i)
        list.append({QStringLiteral("Col %1").arg(i), i});
    list.append({longest, entries});
    popup.SetItems(list);
    popup.ShowUnder(button);
    QVERIFY(QTest::qWaitForWindowExposed(&popup));
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    QVERIFY(popup.height() <= screen.height() / 2 || entries == 1);
    QVERIFY(popup.width() <= screen.width());
    QListWidget *view = popup.lbFields;
    const int rowHeight = view->sizeHintForRow(0);
    const int visibleRows = view->viewport()->height() / rowHeight;
    if (entries * rowHeight <= screen.height() / 2 - 2 * view->frameWidth()) {
        // Every entry shows, nothing scrolls, and no empty rows are left below them.
        QCOMPARE(view->verticalScrollBar()->maximum(), 0);
        QCOMPARE(visibleRows, entries);
    } else {
        QVERIFY(view->verticalScrollBar()->maximum() > 0);
        QVERIFY(visibleRows >= 10);
    }
    QCOMPARE(view->horizontalScrollBar()->maximum(), 0);
    QVERIFY(view->fontMetrics().horizontalAdvance(longest) <= view->viewport()->width());
}

void TestFieldPicker::recordActions_data()
{
    QTest::addColumn<bool>("field");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("taggedText");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("storedAction");
    QTest::addColumn<QString>("hint");

    QTest::newRow("before on a plain word")
        << false << int(raReadBefore) << QStringLiteral("brave") << int(tkActionMark)
        << int(raReadBefore) << QStringLiteral("Text\r\nAction: Read Record Before");
    QTest::newRow("after on a plain word")
        << false << int(raReadAfter) << QStringLiteral("brave") << int(tkActionMark)
        << int(raReadAfter) << QStringLiteral("Text\r\nAction: Read Record After");
    QTest::newRow("no action on plain text")
        << false << int(raNone) << QString() << 0 << 0 << QString();
    QTest::newRow("after on a field")
        << true << int(raReadAfter) << QStringLiteral("Price") << int(tkDataField)
        << int(raReadAfter) << QStringLiteral("Field: Price\r\nAction: Read Record After");
    QTest::newRow("no action on a field")
        << true << int(raNone) << QStringLiteral("Price") << int(tkDataField) << int(raNone)
        << QStringLiteral("Field: Price");
}

void TestFieldPicker::recordActions()
{
    QFETCH(bool, field);
    QFETCH(int, action);
    QFETCH(QString, taggedText);
    QFETCH(int, kind);
    QFETCH(int, storedAction);
    QFETCH(QString, hint);

    TTemplateEditor editor;
    modelToTextDocument(sentence(field), *editor.document());
    const QByteArray before = documentToBytes(textDocumentToModel(*editor.document()));
    QTextCursor caret(editor.document());
    caret.setPosition(8); // inside the middle word
    editor.setTextCursor(caret);
    applyRecordAction(&editor, action);

    const QList<Tagged> tagged = taggedItems(*editor.document());
    if (taggedText.isEmpty()) {
        QVERIFY(tagged.isEmpty());
        QCOMPARE(documentToBytes(textDocumentToModel(*editor.document())), before);
        return;
    }
    QCOMPARE(tagged.size(), 1);
    QCOMPARE(tagged[0].text, taggedText);
    const TFieldTag tag(tagged[0].tag);
    QVERIFY(tag.valid());
    QCOMPARE(int(tag.kind()), kind);
    QCOMPARE(int(tag.action()), storedAction);
    QCOMPARE(tag.count(), 1);
    QCOMPARE(itemHint(QString(), tagged[0].tag), hint);
    QCOMPARE(editor.toPlainText(), QStringLiteral("hello %1 world").arg(taggedText));

    // One undo step takes it back; "No Action" then on a word's action mark makes it plain.
    editor.undo();
    QCOMPARE(taggedItems(*editor.document()).size(), field ? 1 : 0);
    if (!field) {
        editor.redo();
        caret.setPosition(8);
        editor.setTextCursor(caret);
        applyRecordAction(&editor, raNone);
        QVERIFY(taggedItems(*editor.document()).isEmpty());
        QCOMPARE(editor.toPlainText(), QStringLiteral("hello brave world"));
    }
}

// The last line of a field of several lines carries the end mark while the field reads after,
// and loses it with any other action.
void TestFieldPicker::multiLineFieldMarksItsEnd()
{
    TTemplateEditor editor;
    modelToTextDocument(sentence(false), *editor.document());
    QTextCursor caret(editor.document());
    caret.setPosition(6);
    caret.setPosition(11, QTextCursor::KeepAnchor);
    editor.setTextCursor(caret);
    TFieldDBTag address;
    address.build(QStringLiteral("Address"), 24, fmString, QString());
    insertTextField(&editor, QStringLiteral("Street\nTown"), address.text(), tkDataField, raNone);
    const auto actions = [&editor] {
        QList<int> result;
        for (const Tagged &item : taggedItems(*editor.document()))
            result << int(TFieldTag(item.tag).action());
        return result;
    };
    QCOMPARE(actions(), (QList<int>{raNone, raNone}));
    for (const int action : {int(raReadAfter), int(raReadBefore), int(raReadAfter), int(raNone)}) {
        caret.setPosition(8);
        editor.setTextCursor(caret);
        applyRecordAction(&editor, action);
        QCOMPARE(actions(), (QList<int>{action, action == raReadAfter ? raAfterMark : raNone}));
    }
}

void TestFieldPicker::markersAndHints()
{
    TTemplateEditor editor;
    editor.resize(400, 200);
    modelToTextDocument(sentence(false), *editor.document());
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QTextCursor caret(editor.document());
    caret.setPosition(8);
    editor.setTextCursor(caret);
    applyRecordAction(&editor, raReadBefore);
    caret.setPosition(0);
    editor.setTextCursor(caret); // no selection painted over the word

    const QRect word = editor.itemRect(6, 5);
    QVERIFY(word.width() > 10);
    QImage shot = editor.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The marker's stem, below the circle and the dotted line along the item's top.
    const auto edge = [&word](int x) {
        return QRect(x - 1, word.top() + 3, 3, word.height() / 2 - 3);
    };
    QVERIFY(purplePixels(shot, edge(word.left())) > 3);
    QCOMPARE(purplePixels(shot, edge(word.right() + 1)), 0);

    // The hint over the word says what it is; with hints off there is none.
    const QPoint middle = word.center();
    QCOMPARE(editor.itemHintAt(middle), QStringLiteral("Text\r\nAction: Read Record Before"));
    QVERIFY(editor.itemHintAt(QPoint(word.left() - 20, middle.y())).isEmpty());
    const auto hintShown = [&editor, middle] {
        QHelpEvent help(QEvent::ToolTip, middle, editor.viewport()->mapToGlobal(middle));
        QCoreApplication::sendEvent(editor.viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    QCOMPARE(hintShown(), QStringLiteral("Text\nAction: Read Record Before"));
    editor.setItemHintsEnabled(false);
    hintShown();
    QTRY_VERIFY(!QToolTip::isVisible());
    editor.setItemHintsEnabled(true);
    QVERIFY(!hintShown().isEmpty());

    // "Read Record After" moves the marker to the right edge.
    caret.setPosition(8);
    editor.setTextCursor(caret);
    applyRecordAction(&editor, raReadAfter);
    caret.setPosition(0);
    editor.setTextCursor(caret);
    shot = editor.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(purplePixels(shot, edge(word.left())), 0);
    QVERIFY(purplePixels(shot, edge(word.left() + word.width())) > 3);
}

namespace {

// A word marked "Read Record Before".
TItem markedWord(const QString &word, bool sameAsPrev)
{
    return fixture::text(
        word, 0, sameAsPrev, false,
        fixture::fieldTag(QStringLiteral("Name"), 24, fmString, QString(), 1, raReadBefore));
}

TContainer labelText(const QString &first, bool marked)
{
    TContainer c;
    c.items.push_back(marked ? markedWord(first, false) : fixture::text(first, 0));
    c.items.push_back(fixture::text(QStringLiteral("Street"), 0));
    return c;
}

// Long flowing text with a table at its end, one of its far cells marked; or a merged run of
// label sheets, one label of the last sheet marked. The first paragraph or label is marked too.
TDocument longDocument(bool labels)
{
    TDocument d = TDocument::makeEmpty();
    d.body.items.clear();
    if (labels) {
        for (int sheet = 0; sheet < 12; ++sheet) {
            const TDocument one = fixture::letterLabelSheet(60, [sheet](int r, int c) {
                if (sheet == 0 && r == 0 && c == 0)
                    return labelText(QStringLiteral("Topmost"), true);
                if (sheet == 11 && r == 8 && c == 2)
                    return labelText(QStringLiteral("Wanted"), true);
                return labelText(QStringLiteral("Name%1").arg(r * 3 + c), false);
            });
            d.body.items.push_back(one.body.items.front());
        }
        return d;
    }
    d.body.items.push_back(markedWord(QStringLiteral("Topmost"), false));
    for (int i = 0; i < 300; ++i)
        d.body.items.push_back(fixture::text(QStringLiteral("Paragraph %1").arg(i), 0));
    TTable table;
    for (int r = 0; r < 40; ++r) {
        std::vector<std::optional<TCell>> row;
        for (int c = 0; c < 3; ++c) {
            TCell cell;
            // Taller cells before the marked one: the row's cells do not start at one height.
            cell.content = labelText(r == 30 && c == 2 ? QStringLiteral("Wanted")
                                                       : QStringLiteral("Cell%1").arg(r * 3 + c),
                                     r == 30 && c == 2);
            if (c == 0)
                cell.content.items.push_back(fixture::text(QStringLiteral("Town"), 0));
            row.push_back(cell);
        }
        table.rows.push_back(row);
    }
    d.body.items.push_back(TItem::tableItem(std::move(table)));
    d.body.items.push_back(fixture::text(QStringLiteral("After"), 0));
    return d;
}

} // namespace

void TestFieldPicker::markersFarDownPainted_data()
{
    QTest::addColumn<bool>("labels");
    QTest::newRow("flowing text") << false;
    QTest::newRow("label sheets") << true;
}

// A repaint looks only at what is in view: a marker far down is still painted when scrolled
// to, also when the strip repainted holds only part of its table row, and the first one when
// back at the top.
void TestFieldPicker::markersFarDownPainted()
{
    QFETCH(bool, labels);
    TTemplateEditor editor;
    editor.resize(1000, 400); // the whole width of the paper
    editor.setContent(longDocument(labels));
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QCoreApplication::processEvents();
    editor.setTextCursor(QTextCursor(editor.document()->lastBlock()));
    editor.clearFocus();

    const auto markerShown = [&editor](const QString &word) {
        const QTextCursor found = editor.document()->find(word);
        if (found.isNull())
            return -1;
        const QRect item = editor.itemRect(found.selectionStart(), word.size());
        if (!editor.viewport()->rect().contains(item))
            return -2;
        // Only a strip across the item is repainted, as the caret's blink does.
        QImage shot(editor.viewport()->size(), QImage::Format_RGB32);
        shot.fill(Qt::white);
        const QRect strip(0, item.top() - 3, shot.width(), item.height() / 2 + 6);
        editor.viewport()->render(&shot, strip.topLeft(), QRegion(strip));
        return purplePixels(shot, QRect(item.left() - 1, item.top() + 3, 3, item.height() / 2 - 3));
    };
    QScrollBar *down = editor.verticalScrollBar();
    down->setValue(0);
    QCoreApplication::processEvents();
    const QTextCursor wanted = editor.document()->find(QStringLiteral("Wanted"));
    QVERIFY(!wanted.isNull());
    const int y = editor.itemRect(wanted.selectionStart(), 6).top();
    QVERIFY2(y > 3 * editor.viewport()->height(), "the marked item is not far down");
    down->setValue(down->value() + y - editor.viewport()->height() / 2);
    QCoreApplication::processEvents();
    QVERIFY(markerShown(QStringLiteral("Wanted")) > 3);

    down->setValue(0);
    QCoreApplication::processEvents();
    QVERIFY(markerShown(QStringLiteral("Topmost")) > 3);
}

void TestFieldPicker::typingNextToFieldStaysPlain()
{
    TTemplateEditor editor;
    modelToTextDocument(sentence(true), *editor.document());
    QTextCursor caret(editor.document());
    caret.setPosition(11); // just after "Price"
    editor.setTextCursor(caret);
    QTest::keyClicks(&editor, QStringLiteral("xy"));
    const QList<Tagged> tagged = taggedItems(*editor.document());
    QCOMPARE(tagged.size(), 1);
    QCOMPARE(tagged[0].text, QStringLiteral("Price"));
    QCOMPARE(editor.toPlainText(), QStringLiteral("hello Pricexy world"));
}

void TestFieldPicker::fieldListWithoutSourceRunsDataSourceCommand()
{
    TfrmEditor window;
    window.show();
    auto chooser = dialogs::WhenShown::act<TfrmODBCWiz>([](TfrmODBCWiz *w) { w->reject(); });
    window.findChild<QToolButton *>(QStringLiteral("tbDataSrc"))->showMenu();
    QTRY_VERIFY(chooser->fired);
    QVERIFY(!window.FieldListPopup->isVisible());
}

void TestFieldPicker::fieldListInsertsChosenColumn()
{
    const QString path = saveShopTemplate(m_dir, TDocument::makeEmpty(), "shop.vnt");
    QVERIFY(!path.isEmpty());

    TfrmEditor window;
    window.show();
    QVERIFY(window.openFile(path));
    window.pmFakeDropDown2Popup();
    QVERIFY(window.FieldListPopup->isVisible());
    QVERIFY(window.FieldListPopup->count() > 0);
    QTest::keyClick(window.FieldListPopup->lbFields, Qt::Key_Down);
    QVERIFY(!window.FieldListPopup->isVisible());

    const QList<Tagged> tagged = taggedItems(*window.RichViewEdit1->document());
    QCOMPARE(tagged.size(), 1);
    QCOMPARE(tagged[0].text, QStringLiteral("Name"));
    const TFieldTag tag(tagged[0].tag);
    QCOMPARE(int(tag.kind()), int(tkDataField));
    QCOMPARE(int(tag.action()), int(raNone));
    const TFieldDBTag field(tag.data());
    QCOMPARE(field.columnName(), QStringLiteral("Name"));
    QCOMPARE(field.formatKind(), -1);

    // Its properties dialog opens once the list has gone; closed without Apply, the field
    // that was never formatted goes again.
    QString caption;
    auto properties = dialogs::WhenShown::act<TfrmFieldProp>([&caption](TfrmFieldProp *w) {
        caption = w->windowTitle();
        w->close();
    });
    QTRY_VERIFY(properties->fired);
    QCOMPARE(caption, QStringLiteral("Name (String) - Properties"));
    QTRY_VERIFY(taggedItems(*window.RichViewEdit1->document()).isEmpty());
    // Never without a word: the status bar says where it went.
    QVERIFY2(window.statusBar()->currentMessage().contains(QLatin1String("clipboard")),
             qPrintable(window.statusBar()->currentMessage()));

    // A new document empties the list: the arrow then has nothing to show until the source
    // is opened again.
    window.rvActionNew1Execute();
    QCOMPARE(window.FieldListPopup->count(), 0);
}

void TestFieldPicker::fieldListWhereverTheCaretStands_data()
{
    QTest::addColumn<bool>("field"); // the sentence holds the field Price in the middle
    QTest::addColumn<int>("caret");
    QTest::newRow("middle of a paragraph") << false << 6;     // "hello |brave world"
    QTest::newRow("right after another field") << true << 11; // "hello Price| world"
    QTest::newRow("right before another field") << true << 6;
}

// The column chosen from the field list becomes a field where the caret stands, and its
// properties dialog opens on that field, never on a neighbour nor as "old format".
void TestFieldPicker::fieldListWhereverTheCaretStands()
{
    QFETCH(bool, field);
    QFETCH(int, caret);
    const QString path = saveShopTemplate(m_dir, sentence(field), "sentence.vnt");
    QVERIFY(!path.isEmpty());

    TfrmEditor window;
    window.show();
    QVERIFY(window.openFile(path));
    QTextCursor cursor = window.RichViewEdit1->textCursor();
    cursor.setPosition(caret);
    window.RichViewEdit1->setTextCursor(cursor);
    QString caption;
    auto properties = dialogs::WhenShown::act<TfrmFieldProp>([&caption](TfrmFieldProp *w) {
        caption = w->windowTitle();
        w->findChild<QTabWidget *>(QStringLiteral("pcFormat"))->setCurrentIndex(fmString);
        w->findChild<QPushButton *>(QStringLiteral("btnApply"))->click();
        w->close();
    });
    window.pmFakeDropDown2Popup();
    QTest::keyClick(window.FieldListPopup->lbFields, Qt::Key_Down);
    QTRY_VERIFY(properties->fired);
    QVERIFY2(m_prompts->messages.isEmpty(), qPrintable(m_prompts->messages.value(0).text));
    QCOMPARE(caption, QStringLiteral("Name (String) - Properties"));
    QStringList fields;
    for (const Tagged &t : taggedItems(*window.RichViewEdit1->document())) {
        const TFieldDBTag dbTag(TFieldTag(t.tag).data());
        fields
            << QStringLiteral("%1=%2:%3").arg(t.text, dbTag.columnName()).arg(dbTag.formatKind());
    }
    // The new field is formatted; the neighbour keeps what it had.
    QStringList expected{QStringLiteral("Ann=Name:%1").arg(int(fmString))}; // Apply shows record 1
    if (field) {
        const QString price =
            QStringLiteral("Price=Price:%1")
                .arg(TFieldDBTag(TFieldTag(dialogs::fieldTag(QStringLiteral("Price"))).data())
                         .formatKind());
        if (caret == 6)
            expected.append(price);
        else
            expected.prepend(price);
    }
    QCOMPARE(fields, expected);
}

void TestFieldPicker::propertiesOfferedWhereverTheFieldIs_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("offered");
    QTest::newRow("double-clicked") << "double-click" << true;
    QTest::newRow("clicked in its right half") << "right half" << true;
    QTest::newRow("entered with Shift+Right") << "shift-right" << true;
    QTest::newRow("caret at its end") << "end" << true;
    QTest::newRow("caret just before it") << "before" << false;
}

// "hello |Price| world": the field's commands are in the context menu and take effect from the
// Tools menu however the user reached the field.
void TestFieldPicker::propertiesOfferedWhereverTheFieldIs()
{
    QFETCH(QString, how);
    QFETCH(bool, offered);
    TfrmEditor window;
    modelToTextDocument(sentence(true), *window.RichViewEdit1->document());
    window.resize(600, 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    TTemplateEditor *edit = window.RichViewEdit1;
    QTextCursor at(edit->document());
    auto pointAt = [edit, &at](int position) {
        at.setPosition(position);
        return edit->cursorRect(at).center();
    };
    if (how == QLatin1String("double-click")) {
        QTest::mouseDClick(edit->viewport(), Qt::LeftButton, {}, pointAt(8));
    } else if (how == QLatin1String("right half")) {
        const QPoint inside = pointAt(10);
        QTest::mouseClick(edit->viewport(), Qt::LeftButton, {}, inside + QPoint(2, 0));
    } else if (how == QLatin1String("shift-right")) {
        at.setPosition(6);
        edit->setTextCursor(at);
        QTest::keyClick(edit, Qt::Key_Right, Qt::ShiftModifier);
    } else {
        at.setPosition(how == QLatin1String("end") ? 11 : 6);
        edit->setTextCursor(at);
    }
    const std::unique_ptr<QMenu> menu(window.createContextMenu());
    QStringList items;
    for (QAction *action : menu->actions())
        items << action->text();
    QCOMPARE(items.contains(QStringLiteral("Field Properties...")), offered);
}

QTEST_MAIN(TestFieldPicker)
#include "tst_fieldpicker.moc"
