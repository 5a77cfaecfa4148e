// A new user's first template, through the windows and dialogs as they would use them: a CSV
// folder as the data source, three fields from the field list, one formatted as a number and
// one as a barcode, "Read Record After" on the last, saved, merged with Edit/Preview.

#include "AnsweringPrompts.h"
#include "AppValues.h"
#include "DialogFixtures.h"
#include "FieldTag.h"
#include "Languages.h"
#include "TemplateEditor.h"
#include "TextDocumentConverter.h"
#include "TfrmEditor.h"
#include "TfrmFieldProp.h"
#include "TfrmODBCList.h"
#include "TfrmODBCWiz.h"
#include "TfrmPrint.h"
#include "ui/TfrmFields.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

class TestEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void firstTemplate();
};

namespace {

// Inserts the column at row of the field list (dropped down by the tool button's arrow) and
// formats it on the given page of its properties dialog.
void insertField(TfrmEditor &window, int row, int page)
{
    bool applied = false;
    auto properties = dialogs::WhenShown::act<TfrmFieldProp>([&](TfrmFieldProp *w) {
        w->findChild<QTabWidget *>(QStringLiteral("pcFormat"))->setCurrentIndex(page);
        w->findChild<QPushButton *>(QStringLiteral("btnApply"))->click();
        applied = true;
        w->findChild<QPushButton *>(QStringLiteral("btnClose"))->click();
    });
    window.findChild<QToolButton *>(QStringLiteral("tbDataSrc"))->showMenu();
    QTRY_VERIFY(window.FieldListPopup->isVisible());
    window.FieldListPopup->lbFields->setCurrentRow(row);
    QVERIFY(!window.FieldListPopup->isVisible());
    QTRY_VERIFY(properties->fired);
    QVERIFY(applied);
}

} // namespace

void TestEndToEnd::firstTemplate()
{
    QTemporaryDir dir;
    SettingsFileName = dir.filePath(QStringLiteral("vantero.ini"));
    FirstActivation = false;
    TLanguageRegistry::instance().switchTo(EnglishUS);
    const QString folder = dir.filePath(QStringLiteral("data"));
    QVERIFY(QDir().mkpath(folder));
    {
        QFile csv(folder + QStringLiteral("/people.csv"));
        QVERIFY(csv.open(QIODevice::WriteOnly));
        csv.write("name,price,code\r\n"
                  "Ann,12.5,590123412345\r\n"
                  "Bob,3,400638133393\r\n"
                  "Cid,7.25,501234567890\r\n");
    }
    TAnsweringPrompts prompts;
    prompts.folderAnswers << folder;

    TfrmEditor window;
    window.show();
    QVERIFY(window.RichViewEdit1->toPlainText().isEmpty());

    // The Data Source command from the "Insert fields." button: the CSV entry, the folder, the
    // one file as the table, OK. The field list drops down afterwards; leaving it takes nothing.
    auto chooser = dialogs::WhenShown::act<TfrmODBCWiz>([](TfrmODBCWiz *w) {
        QTest::mouseClick(w->findChild<QLabel *>(QStringLiteral("imgCsv")), Qt::LeftButton);
    });
    auto source = dialogs::WhenShown::act<TfrmODBCList>([](TfrmODBCList *w) {
        auto *tables = w->findChild<QListWidget *>(QStringLiteral("lbTables"));
        tables->setCurrentRow(0);
        w->lbTablesClick();
        w->findChild<QPushButton *>(QStringLiteral("btnConn"))->click();
    });
    window.findChild<QToolButton *>(QStringLiteral("tbDataSrc"))->click();
    QVERIFY(chooser->fired);
    QVERIFY(source->fired);
    QTRY_VERIFY(window.FieldListPopup->isVisible());
    QCOMPARE(window.FieldListPopup->count(), 3);
    window.FieldListPopup->close();

    insertField(window, 0, fmString);
    QTest::keyClicks(window.RichViewEdit1, QStringLiteral(" costs "));
    insertField(window, 1, fmNumber);
    QTest::keyClicks(window.RichViewEdit1, QStringLiteral(" "));
    insertField(window, 2, fmBarcode);

    // "Read Record After" on the barcode, the caret just after it.
    QTextCursor caret = window.RichViewEdit1->textCursor();
    caret.movePosition(QTextCursor::End);
    window.RichViewEdit1->setTextCursor(caret);
    window.findChild<QToolButton *>(QStringLiteral("tbFldAction"))->click();
    QTRY_VERIFY(window.ActionListPopup->isVisible());
    window.ActionListPopup->lbFields->setCurrentRow(raReadAfter);
    const TDocument designed = textDocumentToModel(*window.RichViewEdit1->document());
    QStringList kinds;
    for (const TItem &item : designed.body.items) {
        const TFieldTag tag(item.tag);
        if (!tag.valid())
            continue;
        kinds << QStringLiteral("%1:%2:%3")
                     .arg(TFieldDBTag(tag.data()).columnName())
                     .arg(TFieldDBTag(tag.data()).formatKind())
                     .arg(int(tag.action()));
    }
    QCOMPARE(kinds, (QStringList{QStringLiteral("name:3:0"), QStringLiteral("price:2:0"),
                                 QStringLiteral("code:1:2")}));

    prompts.fileAnswers << dir.filePath(QStringLiteral("first.vnt"));
    QVERIFY(window.rvActionSaveAs1Execute());
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("first.vnt"))));

    auto merge = dialogs::WhenShown::act<TfrmPrint>(
        [](TfrmPrint *w) { w->findChild<QPushButton *>(QStringLiteral("btnEdit"))->click(); });
    window.ToolButton65Click();
    QVERIFY(merge->fired);
    const QString merged = window.RichViewEdit1->toPlainText();
    const QStringList lines =
        merged.split(QChar(QChar::ParagraphSeparator)).join(u'\n').split(u'\n', Qt::SkipEmptyParts);
    QVERIFY2(lines.size() >= 2, qPrintable(merged));
    QVERIFY2(lines[0].startsWith(QStringLiteral("Ann costs ")) && lines[0].contains(u"12.50"),
             qPrintable(lines[0]));
    QVERIFY2(lines[1].startsWith(QStringLiteral("Bob costs ")) && lines[1].contains(u"3.00"),
             qPrintable(lines[1]));
    int pictures = 0;
    for (const TItem &item : textDocumentToModel(*window.RichViewEdit1->document()).body.items)
        pictures += item.isPicture() && item.graphic && !item.graphic->image().isNull();
    QCOMPARE(pictures, 3);
    QVERIFY(prompts.messages.isEmpty());
}

QTEST_MAIN(TestEndToEnd)
#include "tst_endtoend.moc"
