/*
 * Qt Test suite that drives the field properties dialog (TfrmFieldProp) on one field loaded into a
 * template editor, with a goods database as the data source. Before each test, init builds a fresh
 * prompts recorder, data module and editor, and cleanup deletes them afterwards. Most tests open
 * the database on one row, load a field tag, prepare the dialog on it, set controls found by
 * object name, and click Apply. They then check the editor text, the definition stored in the
 * field's tag, and the messages recorded in m_prompts. Opening the dialog again on the same field
 * checks that stored settings are read back.
 */
#include "AnsweringPrompts.h"
#include "FieldFormatter.h"
#include "FieldPropFixture.h"
#include "TAsBarcode.h"
#include "TBarcodeSettings.h"
#include "TemplateEditor.h"
#include "TfrmFieldProp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace fixture;

namespace {

// Expected text of the information prompt when a number field formats to an empty result. It is
// compared verbatim, including the \r\n breaks, so any change to the dialog's wording must be
// copied here.
const QString EmptyNumber = QStringLiteral("The formating result is empty!\r\nZero will be used in "
                                           "the template,\r\nbut when printing, nothing will "
                                           "appear!");
// Expected text of the matching prompt for string fields, used by the nullString rows that expect
// to be told.
const QString EmptyString = QStringLiteral("The formating result is empty!\r\nThe Field Name will "
                                           "be used in the template,\r\nbut when printing, nothing "
                                           "will appear!");
// Expected error text when Apply cannot encode the record's value as the chosen barcode type (see
// barcodeLetters).
const QString BarcodeFailure = QStringLiteral("Unable to read this field as a barcode!\r\nSome "
                                              "barcode types accept only numbers!");

// Finds a child of the dialog by type and object name; findChild searches all descendants by
// default. A missing control calls qFatal, which stops the whole run instead of failing one test,
// so a renamed widget in the dialog shows up at once with its name printed.
template<typename T> T *control(QObject *dialog, const char *name)
{
    T *found = dialog->findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

} // namespace

// QTest runs the private slots in declaration order, calling init before and cleanup after each
// one; slots ending in _data supply the rows for the test of the same name.
class TestFieldProp : public QObject
{
    Q_OBJECT
private slots:
    // Runs once, before any test, to fix the locale and build the database file.
    void initTestCase();
    // Runs before every test, so each one starts with an empty prompts log and a fresh editor.
    void init();
    void cleanup();
    void fieldOption_data();
    void fieldOption();
    void neverFormattedField_data();
    void neverFormattedField();
    void applyKeepsNeverFormattedField();
    void unreadableTag_data();
    void unreadableTag();
    void nullNumber();
    void nullString_data();
    void nullString();
    void stringMask_data();
    void stringMask();
    void otherPageApplied();
    void negativeFormatRow();
    void numberSettingsReopen();
    void dateTimeFormat();
    void applyFailure_data();
    void applyFailure();
    void continuationLine();
    void imagePageControls();
    void expirationDate();
    void storedAction_data();
    void storedAction();
    void actionPage();
    void imageFromField_data();
    void imageFromField();
    void barcodeModulRefused();
    void barcodeLetters();
    void barcodeFromField();
    void barcodeReopen();
    void barcode2DTakesLetters();
    void readOnly();

private:
    // Prepares dialog on the field with the given definition, the data source on row id.
    bool prepare(TfrmFieldProp &dialog, const QString &column, int dataType, int kind,
                 const QString &params = QString(), bool picture = false);

    // Lives as long as the test object, so the database file inside it survives every test and is
    // removed with the directory at the end.
    QTemporaryDir m_dir;
    // Path of the goods database, set once in initTestCase and reopened by each test through
    // openGoods.
    QString m_database;
    // The three pointers are recreated in init and deleted in cleanup, so no prompts log, data
    // source state or editor text leaks from one test into the next.
    TAnsweringPrompts *m_prompts = nullptr;
    TdmDataSrc *m_module = nullptr;
    TTemplateEditor *m_editor = nullptr;
};

void TestFieldProp::initTestCase()
{
    // Fixing the default locale to US English makes the expected strings, such as "($1,234.50)"
    // and "($12,345.67)", the same on every machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    m_database = m_dir.filePath(QStringLiteral("goods.db"));
    // A failure in initTestCase makes QTest skip all test functions, so a broken database stops
    // the run here.
    QVERIFY(goodsDatabase(m_database));
}

void TestFieldProp::init()
{
    m_prompts = new TAnsweringPrompts;
    m_module = new TdmDataSrc;
    m_editor = new TTemplateEditor;
}

void TestFieldProp::cleanup()
{
    // Deleted in the reverse order of creation in init.
    delete m_editor;
    delete m_module;
    delete m_prompts;
}

// Replaces the editor content with a single field whose tag is built from the column, data type,
// format kind and parameters; picture loads it as a picture item. The result is whatever
// PrepareForCurrentField returns, so callers wrap it in QVERIFY; false means the dialog refused
// the field, as in unreadableTag.
bool TestFieldProp::prepare(TfrmFieldProp &dialog, const QString &column, int dataType, int kind,
                            const QString &params, bool picture)
{
    loadField(*m_editor, fieldTag(column, dataType, kind, params), picture);
    return dialog.PrepareForCurrentField(m_editor);
}

// Kind -1 marks a field that was never formatted. The expected first format page follows the data
// type: 2 for type 6, 4 for type 11, 0 for type 17.
void TestFieldProp::neverFormattedField_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("dataType");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("page");
    QTest::newRow("kind 7 on a Float") << 7 << 6 << "Price (Float) - Properties" << 2;
    QTest::newRow("never formatted DateTime") << -1 << 11 << "Price (DateTime) - Properties" << 4;
    QTest::newRow("never formatted Graphic") << -1 << 17 << "Price (Graphic) - Properties" << 0;
}

// A never-formatted field opens as a new field with Apply enabled. Closing without Apply takes its
// text out of the template, which leaves the two spaces of "Before  after".
void TestFieldProp::neverFormattedField()
{
    QFETCH(int, kind);
    QFETCH(int, dataType);
    QFETCH(QString, caption);
    QFETCH(int, page);
    QVERIFY(openGoods(*m_module, m_database, 1));
    TfrmFieldProp dialog(*m_module);
    QVERIFY(prepare(dialog, QStringLiteral("Price"), dataType, kind));
    QCOMPARE(dialog.windowTitle(), caption);
    // The outer tab widget always opens on its first page here; only pcFormat moves with the data
    // type.
    QCOMPARE(control<QTabWidget>(&dialog, "pcAll")->currentIndex(), 0);
    QCOMPARE(control<QTabWidget>(&dialog, "pcFormat")->currentIndex(), page);
    QVERIFY(dialog.newField());
    QVERIFY(control<QPushButton>(&dialog, "btnApply")->isEnabled());
    // The whole field is selected while the dialog is open.
    QCOMPARE(m_editor->textCursor().selectedText(), QStringLiteral("Shown"));
    control<QPushButton>(&dialog, "btnClose")->click();
    QCOMPARE(plainText(*m_editor), QStringLiteral("Before  after"));
    QVERIFY(m_prompts->messages.isEmpty());
}

// Apply on the kind 7 Float field stores the number format with its defaults and clears the
// new-field flag, so reject keeps the formatted text. The parentheses come from negative pattern
// 0, the locale's own pattern, which puts row 1's price among the negatives.
void TestFieldProp::applyKeepsNeverFormattedField()
{
    QVERIFY(openGoods(*m_module, m_database, 1));
    TfrmFieldProp dialog(*m_module);
    QVERIFY(prepare(dialog, QStringLiteral("Price"), 6, 7));
    control<QPushButton>(&dialog, "btnApply")->click();
    QVERIFY(!dialog.newField());
    QCOMPARE(m_editor->textCursor().selectedText(), QStringLiteral("($1,234.50)"));
    dialog.reject();
    QCOMPARE(plainText(*m_editor), QStringLiteral("Before ($1,234.50) after"));
    // After reject, the editor no longer keeps the selection made while the dialog was open.
    QVERIFY(!m_editor->textCursor().hasSelection());
    const TItem field = taggedItem(*m_editor);
    const TFieldTag tag(field.tag);
    QCOMPARE(tag.kind(), tkDataField);
    const TFieldDBTag definition = definitionOf(field);
    QCOMPARE(definition.columnName(), QStringLiteral("Price"));
    QCOMPARE(definition.dataType(), 6);
    QCOMPARE(definition.formatKind(), int(fmNumber));
    // The number parameters are separated by ';': symbol "$", thousands separator ",", 2 decimals,
    // negative pattern 0, no red marker and no null text (compare ";;1;0;red;none" in
    // numberSettingsReopen).
    QCOMPARE(definition.formatParameters(), QStringLiteral("$;,;2;0;;"));
    QVERIFY(m_prompts->messages.isEmpty());
}

// Three tags that PrepareForCurrentField refuses. Plain text and "1;x" get the general old-format
// message, while a tag that holds the definition of only one item gets the DB-specific one.
void TestFieldProp::unreadableTag_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("message");
    QTest::newRow("plain text") << QString() << "Field with old format!";
    QTest::newRow("not an item tag") << "1;x"
                                     << "Field with old format!";
    // build is given a single item with raNone, which does not make a full data field definition,
    // so the dialog takes it for an old DB format.
    TFieldTag tag;
    tag.build(tkDataField, 1, QStringLiteral("Price"), raNone);
    QTest::newRow("definition of one item") << tag.text() << "Field DB with old format!";
}

// No database is opened here, since the dialog must reject the field before it reads any data.
// Exactly one error is expected, and the editor text must stay unchanged.
void TestFieldProp::unreadableTag()
{
    QFETCH(QString, tag);
    QFETCH(QString, message);
    loadField(*m_editor, tag);
    const QString before = plainText(*m_editor);
    {
        TfrmFieldProp dialog(*m_module);
        QVERIFY(!dialog.PrepareForCurrentField(m_editor));
    }
    QCOMPARE(m_prompts->messages.size(), 1);
    QCOMPARE(m_prompts->messages.first().kind, TUserPrompts::Error);
    QCOMPARE(m_prompts->messages.first().text, message);
    QCOMPARE(plainText(*m_editor), before);
}

// The price on row 2 is null. With an empty null text, Apply shows the information prompt and the
// template shows 0. The stored parameters still apply, with an empty null text.
void TestFieldProp::nullNumber()
{
    QVERIFY(openGoods(*m_module, m_database, 2));
    TfrmFieldProp dialog(*m_module);
    QVERIFY(prepare(dialog, QStringLiteral("Price"), 6, fmNumber, QStringLiteral("$;,;2;0;;")));
    QVERIFY(control<QLineEdit>(&dialog, "elStringDef")->text().isEmpty());
    control<QPushButton>(&dialog, "btnApply")->click();
    QCOMPARE(m_prompts->messages.size(), 1);
    QCOMPARE(m_prompts->messages.first().kind, TUserPrompts::Information);
    QCOMPARE(m_prompts->messages.first().text, EmptyNumber);
    dialog.reject();
    QCOMPARE(plainText(*m_editor), QStringLiteral("Before 0 after"));
    const TNumberFormatParams stored =
        TNumberFormatParams::read(definitionOf(taggedItem(*m_editor)).formatParameters());
    QVERIFY(stored.applies);
    QVERIFY(stored.nullText.isEmpty());
}

// told says whether the empty-result prompt is expected. Two blanks count as an empty result but
// are still shown as they are. An empty null text shows the field name "Name" in the template.
void TestFieldProp::nullString_data()
{
    QTest::addColumn<QString>("nullText");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("told");
    QTest::newRow("n/a") << "n/a"
                         << "n/a" << false;
    QTest::newRow("blank null string, told") << "  "
                                             << "  " << true;
    QTest::newRow("no null string: the field name") << ""
                                                    << "Name" << true;
}

void TestFieldProp::nullString()
{
    QFETCH(QString, nullText);
    QFETCH(QString, shown);
    QFETCH(bool, told);
    QVERIFY(openGoods(*m_module, m_database, 2));
    TfrmFieldProp dialog(*m_module);
    // Kind -1 on data type 1 opens the String page, which the next line checks.
    QVERIFY(prepare(dialog, QStringLiteral("Name"), 1, -1));
    QCOMPARE(control<QTabWidget>(&dialog, "pcFormat")->currentIndex(), int(fmString));
    control<QLineEdit>(&dialog, "elStringDef")->setText(nullText);
    control<QPushButton>(&dialog, "btnApply")->click();
    if (told) {
        QCOMPARE(m_prompts->messages.size(), 1);
        QCOMPARE(m_prompts->messages.first().kind, TUserPrompts::Information);
        QCOMPARE(m_prompts->messages.first().text, EmptyString);
    } else {
        QVERIFY(m_prompts->messages.isEmpty());
    }
    dialog.reject();
    QCOMPARE(plainText(*m_editor), QStringLiteral("Before ") + shown + QStringLiteral(" after"));
    QCOMPARE(
        TStringFormatParams::read(definitionOf(taggedItem(*m_editor)).formatParameters()).nullText,
        nullText);
}

// points is both the value typed into spnShrinkPT and the value expected back from the stored
// definition.
void TestFieldProp::fieldOption_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<double>("points"); // the size the option is given; 0: it has none

    QTest::newRow("remove the empty line") << "chkRemoveEmptyLine" << 0.0;
    QTest::newRow("shrink to fit, down to 7.5 pt") << "chkShrinkToFit" << 7.5;
}

// The check box gives the field the option on Apply, shows it when the dialog opens again,
// and takes it away when cleared.
void TestFieldProp::fieldOption()
{
    QFETCH(QString, box);
    QFETCH(double, points);
    QVERIFY(openGoods(*m_module, m_database, 2));
    // What the field's definition holds: 1 for the empty line, the size for shrinking.
    auto option = [this, &box] {
        const TFieldDBTag definition = definitionOf(taggedItem(*m_editor));
        return box == QLatin1String("chkRemoveEmptyLine")
                   ? (definition.removesEmptyLine() ? 1.0 : 0.0)
                   : definition.shrinkToFit();
    };
    // control takes a const char *, so the Latin-1 bytes are kept in a variable that outlives both
    // dialogs.
    const QByteArray name = box.toLatin1();
    {
        TfrmFieldProp dialog(*m_module);
        QVERIFY(prepare(dialog, QStringLiteral("Name"), 1, -1));
        auto *check = control<QCheckBox>(&dialog, name.constData());
        QVERIFY(!check->isChecked());
        check->setChecked(true);
        if (points > 0) {
            auto *size = control<QDoubleSpinBox>(&dialog, "spnShrinkPT");
            QCOMPARE(size->value(), 6.0); // the default a new option starts from
            size->setValue(points);
        }
        control<QPushButton>(&dialog, "btnApply")->click();
        dialog.reject();
    }
    // The remove-empty-line row expects 1.0; the shrink row expects the size it typed, 7.5.
    QCOMPARE(option(), points > 0 ? points : 1.0);
    // Opened again on the same field, the dialog shows it; cleared, Apply takes it away.
    TfrmFieldProp again(*m_module);
    QVERIFY(again.PrepareForCurrentField(m_editor));
    auto *check = control<QCheckBox>(&again, name.constData());
    QVERIFY(check->isChecked());
    if (points > 0)
        QCOMPARE(control<QDoubleSpinBox>(&again, "spnShrinkPT")->value(), points);
    check->setChecked(false);
    control<QPushButton>(&again, "btnApply")->click();
    again.reject();
    QCOMPARE(option(), 0.0);
}

// Each '@' takes one character of the value, and other characters are copied as literals. For the
// row-1 code "590123412345" with "@@@-@@" from the left, "590", "-" and "12" are followed by the
// rest, "3412345", giving "590-123412345". Without a mask, the right-fill choice is not stored.
void TestFieldProp::stringMask_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<bool>("rightFill");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("stored");
    QTest::newRow("no mask: as saved") << "" << true << "590123412345"
                                       << ";;";
    // A value longer than the mask keeps its rest beyond the mask's end.
    QTest::newRow("left to right") << "@@@-@@" << false << "590-123412345"
                                   << "@@@-@@;;";
    // Filled from the right, "@@" takes "45", then "-", then "@@@" takes "123", and the unused
    // head "5901234" stays in front: "5901234123-45". The 'r' in the second parameter records
    // right fill.
    QTest::newRow("right to left") << "@@@-@@" << true << "5901234123-45"
                                   << "@@@-@@;r;";
    // "(" then "59", ")" then "0123", "-" then "4123", and the remaining "45" is appended:
    // "(59)0123-412345".
    QTest::newRow("left to right, literals") << "(@@)@@@@-@@@@" << false << "(59)0123-412345"
                                             << "(@@)@@@@-@@@@;;";
}

void TestFieldProp::stringMask()
{
    QFETCH(QString, mask);
    QFETCH(bool, rightFill);
    QFETCH(QString, shown);
    QFETCH(QString, stored);
    QVERIFY(openGoods(*m_module, m_database, 1));
    TfrmFieldProp dialog(*m_module);
    // The field starts as a String format with empty mask parameters, so each row's mask and fill
    // setting are the only changes made.
    QVERIFY(prepare(dialog, QStringLiteral("Code"), 1, fmString, QStringLiteral(";;")));
    control<QComboBox>(&dialog, "cbStringMask")->setCurrentText(mask);
    control<QCheckBox>(&dialog, "cbRightFill")->setChecked(rightFill);
    control<QPushButton>(&dialog, "btnApply")->click();
    dialog.reject();
    QCOMPARE(plainText(*m_editor), QStringLiteral("Before ") + shown + QStringLiteral(" after"));
    QCOMPARE(definitionOf(taggedItem(*m_editor)).formatParameters(), stored);
    QVERIFY(m_prompts->messages.isEmpty());
}

// Switching the page is enough to change the format kind: Apply uses the visible page and stores
// fmString with ";;", and the Code value is shown unmasked.
void TestFieldProp::otherPageApplied()
{
    // A number field switched to the String page: Apply formats with that page, and the page
    // was not filled with an example mask.
    QVERIFY(openGoods(*m_module, m_database, 1));
    TfrmFieldProp dialog(*m_module);
    QVERIFY(prepare(dialog, QStringLiteral("Code"), 1, fmNumber, QStringLiteral("$;,;2;0;;")));
    QCOMPARE(control<QTabWidget>(&dialog, "pcFormat")->currentIndex(), int(fmNumber));
    control<QTabWidget>(&dialog, "pcFormat")->setCurrentIndex(fmString);
    QVERIFY(control<QComboBox>(&dialog, "cbStringMask")->currentText().isEmpty());
    // The combo has two entries but shows none, so switching pages did not choose a mask on its
    // own.
    QCOMPARE(control<QComboBox>(&dialog, "cbStringMask")->count(), 2);
    control<QPushButton>(&dialog, "btnApply")->click();
    dialog.reject();
    QCOMPARE(plainText(*m_editor), QStringLiteral("Before 590123412345 after"));
    QCOMPARE(definitionOf(taggedItem(*m_editor)).formatKind(), int(fmString));
    QCOMPARE(definitionOf(taggedItem(*m_editor)).formatParameters(), QStringLiteral(";;"));
}

// Number field with 16 negative patterns offered, starting on row 0, the locale's pattern shown
// for the sample value 12,345.67.
void TestFieldProp::negativeFormatRow()
{
    QVERIFY(openGoods(*m_module, m_database, 1));
    TfrmFieldProp dialog(*m_module);
    QVERIFY(prepare(dialog, QStringLiteral("Price"), 6, -1));
    auto *list = control<QListWidget>(&dialog, "lbNegNumber");
    QCOMPARE(list->count(), 16);
    QCOMPARE(list->currentRow(), 0); // the locale's own pattern
    QCOMPARE(list->item(0)->text(), QStringLiteral("($12,345.67)"));
    // The dialog must be shown and exposed so that visualItemRect gives real geometry for the
    // mouse click.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QRect fifth = list->visualItemRect(list->item(4));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, fifth.center());
    // Clicking the fifth row selects pattern 4, which puts the symbol after the number inside the
    // parentheses: "(1,234.50$)".
    QCOMPARE(dialog.numberSettings().negCurrFormat, 4);
    control<QPushButton>(&dialog, "btnApply")->click();
    dialog.reject();
    QCOMPARE(plainText(*m_editor), QStringLiteral("Before (1,234.50$) after"));
    QCOMPARE(TNumberFormatParams::read(definitionOf(taggedItem(*m_editor)).formatParameters())
                 .negativePattern,
             4);
}

// Turns off the symbol and thousands separator, sets one decimal, red negatives and null text
// "none", then checks that a reopened dialog reads all of these back from the stored tag.
void TestFieldProp::numberSettingsReopen()
{
    QVERIFY(openGoods(*m_module, m_database, 1));
    {
        TfrmFieldProp dialog(*m_module);
        QVERIFY(prepare(dialog, QStringLiteral("Price"), 6, -1));
        control<QCheckBox>(&dialog, "cbUseSymbol")->click(); // off
        control<QCheckBox>(&dialog, "cbThousand")->click();  // off
        control<QSpinBox>(&dialog, "elDecimals")->setValue(1);
        control<QCheckBox>(&dialog, "cbNegNumbersRed")->setChecked(true);
        control<QLineEdit>(&dialog, "elStringDef")->setText(QStringLiteral("none"));
        control<QPushButton>(&dialog, "btnApply")->click();
        dialog.reject();
    }
    QCOMPARE(plainText(*m_editor), QStringLiteral("Before (1234.5) after"));
    // Layout as in applyKeepsNeverFormattedField: empty symbol, empty separator, 1 decimal,
    // pattern 0, "red", null text "none".
    QCOMPARE(definitionOf(taggedItem(*m_editor)).formatParameters(),
             QStringLiteral(";;1;0;red;none"));
    // Reopened, the dialog shows what was stored, and the list is built with it.
    QTextCursor cursor = m_editor->textCursor();
    // Position 9 lies inside "(1234.5)", which starts at 7 after "Before ", so the caret is on the
    // field.
    cursor.setPosition(9);
    m_editor->setTextCursor(cursor);
    TfrmFieldProp dialog(*m_module);
    QVERIFY(dialog.PrepareForCurrentField(m_editor));
    QVERIFY(!dialog.newField());
    QVERIFY(!control<QCheckBox>(&dialog, "cbUseSymbol")->isChecked());
    QVERIFY(control<QLineEdit>(&dialog, "eSymbol")->text().isEmpty());
    QVERIFY(!control<QCheckBox>(&dialog, "cbThousand")->isChecked());
    QCOMPARE(control<QSpinBox>(&dialog, "elDecimals")->value(), 1);
    QVERIFY(control<QCheckBox>(&dialog, "cbNegNumbersRed")->isChecked());
    QCOMPARE(control<QLineEdit>(&dialog, "elStringDef")->text(), QStringLiteral("none"));
    // The sample 12,345.67, shown without symbol or separator and with one decimal, rounds to
    // "(12345.7)", so the list is rebuilt from the stored settings.
    QCOMPARE(control<QListWidget>(&dialog, "lbNegNumber")->item(0)->text(),
             QStringLiteral("(12345.7)"));
    dialog.reject();
    QCOMPARE(plainText(*m_editor), QStringLiteral("Before (1234.5) after"));
}

// The format combo starts with five entries, the last being the first and the fourth joined by a
// space. A text typed into it is stored in quotes, and on reopening it is added as a sixth entry
// and selected.
void TestFieldProp::dateTimeFormat()
{
    QVERIFY(openGoods(*m_module, m_database, 1));
    {
        TfrmFieldProp dialog(*m_module);
        QVERIFY(prepare(dialog, QStringLiteral("Made"), 11, -1));
        auto *formats = control<QComboBox>(&dialog, "cbDateTimeFmt");
        // The count is taken before the custom text is set, and checked again as 6 after
        // reopening.
        QCOMPARE(formats->count(), 5);
        QCOMPARE(formats->itemText(4), formats->itemText(0) + u' ' + formats->itemText(3));
        formats->setCurrentText(QStringLiteral("yyyy-mm-dd hh:nn"));
        control<QPushButton>(&dialog, "btnApply")->click();
        dialog.reject();
    }
    QCOMPARE(plainText(*m_editor), QStringLiteral("Before 2026-03-09 14:30 after"));
    QCOMPARE(definitionOf(taggedItem(*m_editor)).formatParameters(),
             QStringLiteral("\"yyyy-mm-dd hh:nn\";0;"));
    QTextCursor cursor = m_editor->textCursor();
    cursor.setPosition(9);
    m_editor->setTextCursor(cursor);
    TfrmFieldProp dialog(*m_module);
    QVERIFY(dialog.PrepareForCurrentField(m_editor));
    auto *formats = control<QComboBox>(&dialog, "cbDateTimeFmt");
    QCOMPARE(formats->count(), 6);
    QCOMPARE(formats->currentIndex(), 5);
    QCOMPARE(formats->currentText(), QStringLiteral("yyyy-mm-dd hh:nn"));
    dialog.reject();
}

// Each row makes a different page fail on Apply. "yyyy;1;" on Made asks for a day count (the
// second parameter as in expirationDate), which a date value is not. The last two rows name a
// column the query lacks, on the String and Image pages.
void TestFieldProp::applyFailure_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("params");
    QTest::addColumn<QString>("message");
    QTest::newRow("a word is no number") << "Name" << int(fmNumber) << "$;,;2;0;;"
                                         << "Unable to read this field as a number!";
    QTest::newRow("a word is no date") << "Name" << int(fmDateTime) << "yyyy;0;"
                                       << "Unable to read this field as date/time!";
    QTest::newRow("a date is no day count") << "Made" << int(fmDateTime) << "yyyy;1;"
                                            << "Unable to read this field as date/time!";
    QTest::newRow("column not in the query") << "Nowhere" << int(fmString) << ";;"
                                             << "Unable to read this field as a string!";
    QTest::newRow("image column not in the query") << "Nowhere" << int(fmImage) << "1;;"
                                                   << "Unable to read field!";
}

// Every row uses data type 1. The item list and the dialog's DB tag are captured before Apply, so
// equality afterwards shows that neither was touched.
void TestFieldProp::applyFailure()
{
    // Each page fails with its own message and changes nothing, neither in the template nor in
    // the tag the dialog holds.
    QFETCH(QString, column);
    QFETCH(int, kind);
    QFETCH(QString, params);
    QFETCH(QString, message);
    QVERIFY(openGoods(*m_module, m_database, 1));
    TfrmFieldProp dialog(*m_module);
    QVERIFY(prepare(dialog, column, 1, kind, params));
    const std::vector<TItem> before = items(*m_editor);
    const QString definition = dialog.fieldDBTag().text();
    control<QPushButton>(&dialog, "btnApply")->click();
    QCOMPARE(m_prompts->messages.size(), 1);
    QCOMPARE(m_prompts->messages.first().kind, TUserPrompts::Error);
    QCOMPARE(m_prompts->messages.first().text, message);
    QVERIFY(items(*m_editor) == before);
    QCOMPARE(dialog.fieldDBTag().text(), definition);
    dialog.reject();
    // These fields have a format kind, so reject keeps the text "Shown" instead of removing it as
    // for a never-formatted field.
    QCOMPARE(plainText(*m_editor), QStringLiteral("Before Shown after"));
}

// Builds a field whose tag says it spans two lines (count 2, read-before action), followed by a
// continuation item, with the caret placed on the second line.
void TestFieldProp::continuationLine()
{
    // The caret on the second line of a two-line field: the dialog takes the whole field, and
    // Apply puts the one-line value in place of both lines.
    TDocument d = document();
    d.body.items = {
        text(QStringLiteral("Before "), Normal),
        text(QStringLiteral("Line one"), Field, true, false,
             fieldTag(QStringLiteral("Name"), 16, fmString, QStringLiteral(";;"), 2, raReadBefore)),
        text(QStringLiteral("Line two"), Field, true, true, continuationTag(1)),
        text(QStringLiteral(" after"), Normal, true)};
    modelToTextDocument(d, *m_editor->document());
    QTextCursor cursor(m_editor->document());
    // "Before " is 7 characters and "Line one" 8, so with one separator the second line starts at
    // 16, and 19 falls inside "Line two".
    cursor.setPosition(19);
    m_editor->setTextCursor(cursor);
    QVERIFY(openGoods(*m_module, m_database, 1));
    TfrmFieldProp dialog(*m_module);
    QVERIFY(dialog.PrepareForCurrentField(m_editor));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Name (Memo) - Properties"));
    QCOMPARE(m_editor->textCursor().selectedText(),
             QStringLiteral("Line one") + QChar(0x2028) + QStringLiteral("Line two"));
    QVERIFY(control<QRadioButton>(&dialog, "rbAction1")->isChecked());
    control<QPushButton>(&dialog, "btnApply")->click();
    dialog.reject();
    // Both lines are replaced by row 1's one-line Name value. The tag keeps its action, and its
    // count drops to 1.
    QCOMPARE(plainText(*m_editor), QStringLiteral("Before Pear after"));
    QCOMPARE(TFieldTag(taggedItem(*m_editor).tag).action(), raReadBefore);
    QCOMPARE(TFieldTag(taggedItem(*m_editor).tag).count(), 1);
}

void TestFieldProp::imagePageControls()
{
    // good.png is a real 4x4 image, while bad.png holds plain text and cannot load as a picture.
    QTemporaryDir work;
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::yellow);
    const QString good = work.filePath(QStringLiteral("good.png"));
    QVERIFY(image.save(good));
    const QString bad = work.filePath(QStringLiteral("bad.png"));
    QFile text(bad);
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    QVERIFY(openGoods(*m_module, m_database, 1));
    TfrmFieldProp dialog(*m_module);
    QVERIFY(prepare(dialog, QStringLiteral("Photo"), 1, fmImage, QStringLiteral("1;;")));
    auto *defaultImage = control<QLineEdit>(&dialog, "elDefaultImg");

    // The file answers are consumed in order: the first browse gets bad.png and the second gets
    // good.png. The filter answer is returned with the first choice.
    m_prompts->fileAnswers = {bad, good};
    m_prompts->filterAnswers = {QStringLiteral("PNG images (*.png)")};
    control<QAbstractButton>(&dialog, "btnDefImage")->click();
    QCOMPARE(m_prompts->fileQuestions, QStringList{QStringLiteral("Picture")});
    QCOMPARE(m_prompts->messages.size(), 1);
    QCOMPARE(m_prompts->messages.last().text, QStringLiteral("Error Loading Image File!"));
    // A file that fails to load gives one error and leaves the default image text empty.
    QVERIFY(defaultImage->text().isEmpty());
    control<QAbstractButton>(&dialog, "btnDefImage")->click();
    QCOMPARE(defaultImage->text(), good);
    // The chooser starts on the filter chosen last time.
    QCOMPARE(m_prompts->filtersOffered,
             (QStringList{QString(), QStringLiteral("PNG images (*.png)")}));
    // Loading the good file adds no message; the count is still the one from the bad file.
    QCOMPARE(m_prompts->messages.size(), 1);

    defaultImage->setText(bad);
    // editingFinished is emitted by hand because setText does not emit it. It makes the dialog
    // check the typed path, which gives a second, differently worded message.
    emit defaultImage->editingFinished();
    QCOMPARE(m_prompts->messages.size(), 2);
    QCOMPARE(m_prompts->messages.last().text,
             QStringLiteral("Unable to read the default image!\r\nThis image will not be used."));

    m_prompts->folderAnswers = {work.path()};
    control<QAbstractButton>(&dialog, "btnRootFolder")->click();
    QCOMPARE(control<QLineEdit>(&dialog, "elImgsRootFolder")->text(), work.path());

    // Apply finds the field's picture under the root folder and drops the default that does
    // not load from the stored format.
    QVERIFY(image.save(work.filePath(QStringLiteral("pear.png"))));
    // Content kind 2 looks the field's value up relative to the root folder, where pear.png was
    // just saved.
    control<QRadioButton>(&dialog, "rbImageContent2")->click();
    control<QPushButton>(&dialog, "btnApply")->click();
    QCOMPARE(m_prompts->messages.size(), 2);
    // Apply clears the default image that fails to load without adding a message, so the count
    // stays at 2.
    QVERIFY(defaultImage->text().isEmpty());
    dialog.reject();
    const TItem picture = taggedItem(*m_editor);
    QVERIFY(picture.isPicture());
    const TTagImageFmt stored = TTagImageFmt::read(definitionOf(picture).formatParameters());
    QCOMPARE(stored.contentKind, quint8(TTagImageFmt::RelativePath));
    QVERIFY(stored.defaultImage.isEmpty());
    QCOMPARE(stored.rootFolder, work.path());
}

// Row 1's Days value is 10, and the second parameter 1 makes the dialog show today plus that many
// days, in the stored date format.
void TestFieldProp::expirationDate()
{
    // The field holds a number of days: the date is today plus that many.
    QVERIFY(openGoods(*m_module, m_database, 1));
    TfrmFieldProp dialog(*m_module);
    QVERIFY(
        prepare(dialog, QStringLiteral("Days"), 3, fmDateTime, QStringLiteral("yyyy-mm-dd;1;")));
    QVERIFY(control<QCheckBox>(&dialog, "cbExpirationDate")->isChecked());
    control<QPushButton>(&dialog, "btnApply")->click();
    dialog.reject();
    QCOMPARE(plainText(*m_editor),
             QStringLiteral("Before %1 after")
                 .arg(QDate::currentDate().addDays(10).toString(Qt::ISODate)));
    QCOMPARE(definitionOf(taggedItem(*m_editor)).formatParameters(),
             QStringLiteral("yyyy-mm-dd;1;"));
}

// stored is the action written into a tag with a count of 1, and checked is the radio button
// expected on opening. Action 3 on a one-line field checks rbAction0 and is stored back as 0.
void TestFieldProp::storedAction_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("checked");
    QTest::addColumn<int>("applied");
    QTest::newRow("no action") << 0 << "rbAction0" << 0;
    QTest::newRow("read before") << 1 << "rbAction1" << 1;
    QTest::newRow("read after") << 2 << "rbAction2" << 2;
    QTest::newRow("end mark is no action of a first line") << 3 << "rbAction0" << 0;
}

void TestFieldProp::storedAction()
{
    QFETCH(int, stored);
    QFETCH(QString, checked);
    QFETCH(int, applied);
    QVERIFY(openGoods(*m_module, m_database, 1));
    loadField(*m_editor,
              fieldTag(QStringLiteral("Name"), 1, fmString, QStringLiteral(";;"), 1, stored));
    TfrmFieldProp dialog(*m_module);
    QVERIFY(dialog.PrepareForCurrentField(m_editor));
    // qPrintable gives a temporary char pointer that lasts only until the end of this full
    // expression, which is enough for findChild.
    QVERIFY(control<QRadioButton>(&dialog, qPrintable(checked))->isChecked());
    control<QPushButton>(&dialog, "btnApply")->click();
    dialog.reject();
    QCOMPARE(int(TFieldTag(taggedItem(*m_editor).tag).action()), applied);
}

// Page 1 of pcAll holds the action buttons. Choosing one updates the dialog's tag at once, before
// Apply.
void TestFieldProp::actionPage()
{
    QVERIFY(openGoods(*m_module, m_database, 1));
    TfrmFieldProp dialog(*m_module);
    QVERIFY(prepare(dialog, QStringLiteral("Name"), 1, fmString, QStringLiteral(";;")));
    control<QTabWidget>(&dialog, "pcAll")->setCurrentIndex(1);
    control<QRadioButton>(&dialog, "rbAction2")->click();
    QCOMPARE(dialog.fieldTag().action(), raReadAfter);
    // Apply from the Action page runs the format page's Apply.
    control<QPushButton>(&dialog, "btnApply")->click();
    dialog.reject();
    QCOMPARE(plainText(*m_editor), QStringLiteral("Before Pear after"));
    QCOMPARE(TFieldTag(taggedItem(*m_editor).tag).action(), raReadAfter);
}

// content 0 reads the image from the Picture column, and 1 and 2 take a file path from Photo, 2
// relative to the root folder. The colours tell the sources apart: blue is the default image,
// green the copy under root, red the copy in the working folder (never expected), magenta the JPEG
// in the column. An invalid colour means the template stays unchanged.
void TestFieldProp::imageFromField_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("content");
    QTest::addColumn<bool>("withDefault");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QColor>("shown"); // invalid: the template is unchanged
    // pear.png lies in the working folder and in the root folder; only a path is looked up.
    QTest::newRow("bare name is not looked up: default")
        << 1 << 1 << true << QStringList{"Unable to read this field as an image!"}
        << QColor(Qt::blue);
    QTest::newRow("relative to the root folder")
        << 1 << 2 << true << QStringList{} << QColor(Qt::green);
    QTest::newRow("null: default without a word")
        << 2 << 1 << true << QStringList{} << QColor(Qt::blue);
    QTest::newRow("JPEG in the column") << 1 << 0 << true << QStringList{} << QColor(Qt::magenta);
    QTest::newRow("PNG in the column is not read: default")
        << 3 << 0 << true << QStringList{"Unable to read this field as an image!"}
        << QColor(Qt::blue);
    QTest::newRow("neither") << 1 << 1 << false
                             << QStringList{"Unable to read this field as an image!",
                                            "Field and Default Image could not be used!"}
                             << QColor();
}

void TestFieldProp::imageFromField()
{
    QFETCH(int, row);
    QFETCH(int, content);
    QFETCH(bool, withDefault);
    QFETCH(QStringList, messages);
    QFETCH(QColor, shown);
    // Each run gets its own folder, so the root and working copies of pear.png never clash between
    // rows.
    QTemporaryDir work;
    QDir(work.path()).mkdir(QStringLiteral("root"));
    auto solid = [](QColor c) {
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(c);
        return image;
    };
    QVERIFY(solid(Qt::green).save(work.filePath(QStringLiteral("root/pear.png"))));
    QVERIFY(solid(Qt::red).save(work.filePath(QStringLiteral("pear.png"))));
    const QString defaultImage = work.filePath(QStringLiteral("default.png"));
    QVERIFY(solid(Qt::blue).save(defaultImage));
    const QString previous = QDir::currentPath();
    // The working folder is set to the one holding the red pear.png, so a bare name resolved
    // against it would show red. It is restored right after the dialog work, before the
    // comparisons.
    QDir::setCurrent(work.path());

    QVERIFY(openGoods(*m_module, m_database, row));
    TfrmFieldProp dialog(*m_module);
    TTagImageFmt image;
    image.contentKind = quint8(content);
    image.defaultImage = withDefault ? defaultImage : QString();
    image.rootFolder = work.filePath(QStringLiteral("root"));
    const QString column = content == 0 ? QStringLiteral("Picture") : QStringLiteral("Photo");
    // The last argument loads the field as a picture item, and image.text() gives the parameters
    // that are checked again after Apply.
    QVERIFY(prepare(dialog, column, 1, fmImage, image.text(), true));
    const std::vector<TItem> before = items(*m_editor);
    control<QPushButton>(&dialog, "btnApply")->click();
    dialog.reject();
    QDir::setCurrent(previous);

    QStringList told;
    // The texts are collected in order, so the "neither" row checks both messages and their
    // sequence.
    for (const auto &message : m_prompts->messages)
        told << message.text;
    QCOMPARE(told, messages);
    const TItem picture = taggedItem(*m_editor);
    if (!shown.isValid()) {
        QVERIFY(items(*m_editor) == before);
        return;
    }
    QVERIFY(picture.isPicture());
    // JPEG blurs a colour a little.
    const QColor pixel = picture.graphic->image().pixelColor(2, 2);
    QVERIFY2(qAbs(pixel.red() - shown.red()) < 8 && qAbs(pixel.green() - shown.green()) < 8 &&
                 qAbs(pixel.blue() - shown.blue()) < 8,
             qPrintable(pixel.name()));
    // Reading the stored parameters and writing them back must give the prepared text, so Apply
    // stored the settings unchanged.
    QCOMPARE(TTagImageFmt::read(definitionOf(picture).formatParameters()).text(), image.text());
    QCOMPARE(definitionOf(picture).formatKind(), int(fmImage));
}

// No database is opened, since only the module field is tested. 60 is refused quietly and the old
// value is put back; 3 is accepted and changes the barcode.
void TestFieldProp::barcodeModulRefused()
{
    TfrmFieldProp dialog(*m_module);
    QVERIFY(prepare(dialog, QStringLiteral("Code"), 1, fmBarcode, QString()));
    auto *modul = control<QLineEdit>(&dialog, "eModulo");
    const int kept = dialog.barcodeSettings()->barcode().Modul();
    QCOMPARE(modul->text(), QString::number(kept));
    modul->setText(QStringLiteral("60"));
    emit modul->editingFinished();
    QCOMPARE(modul->text(), QString::number(kept));
    modul->setText(QStringLiteral("3"));
    emit modul->editingFinished();
    QCOMPARE(dialog.barcodeSettings()->barcode().Modul(), 3);
    // The width follows the new module.
    QCOMPARE(control<QLineEdit>(&dialog, "eWidth")->text(),
             QString::number(dialog.barcodeSettings()->barcode().Width()));
    QVERIFY(m_prompts->messages.isEmpty());
}

void TestFieldProp::barcodeLetters()
{
    // Row 3's Code holds letters, which the default EAN-13 type cannot encode.
    QVERIFY(openGoods(*m_module, m_database, 3));
    TfrmFieldProp dialog(*m_module);
    QVERIFY(prepare(dialog, QStringLiteral("Code"), 1, -1));
    control<QTabWidget>(&dialog, "pcFormat")->setCurrentIndex(fmBarcode);
    QCOMPARE(control<QComboBox>(&dialog, "cbBarCodeType")->currentText(),
             QStringLiteral("CodeEAN13"));
    // The record's value is named on the page before Apply.
    auto *problem = control<QLabel>(&dialog, "lblCodeProblem");
    QVERIFY(!problem->isHidden());
    // The label names the problem while the page is open; only its start is checked, because the
    // value follows in the angle brackets.
    QVERIFY2(problem->text().startsWith(QLatin1String("TAsBarcode:EAN13 invalid data <")),
             qPrintable(problem->text()));
    QVERIFY(m_prompts->messages.isEmpty());
    const std::vector<TItem> before = items(*m_editor);
    const QString definition = dialog.fieldDBTag().text();
    control<QPushButton>(&dialog, "btnApply")->click();
    // Apply then fails with one error, leaves the editor and tag unchanged, and the field stays
    // new.
    QCOMPARE(m_prompts->messages.size(), 1);
    QCOMPARE(m_prompts->messages.first().kind, TUserPrompts::Error);
    QCOMPARE(m_prompts->messages.first().text, BarcodeFailure);
    QVERIFY(items(*m_editor) == before);
    QCOMPARE(dialog.fieldDBTag().text(), definition);
    QVERIFY(dialog.newField());
}

// Row 1's Code "590123412345" has twelve digits. With the checksum option on, the bars match a
// reference built from the thirteen digits ending in check digit 7, while printedText stays at the
// twelve digits read.
void TestFieldProp::barcodeFromField()
{
    QVERIFY(openGoods(*m_module, m_database, 1));
    TfrmFieldProp dialog(*m_module);
    QVERIFY(prepare(dialog, QStringLiteral("Code"), 1, fmBarcode, QString()));
    QVERIFY(control<QLabel>(&dialog, "lblCodeProblem")->isHidden());
    control<QCheckBox>(&dialog, "CBCheckSum")->click();
    control<QCheckBox>(&dialog, "cbShowCode")->click();
    control<QPushButton>(&dialog, "btnApply")->click();
    QVERIFY(m_prompts->messages.isEmpty());
    dialog.reject();
    const TItem picture = taggedItem(*m_editor);
    QVERIFY(picture.isPicture());
    // The bars are those of the thirteen digits with the check digit.
    TAsBarcode reference;
    reference.setText(QStringLiteral("5901234123457"));
    QCOMPARE(reference.EncodeElements(), dialog.barcodeSettings()->barcode().EncodeElements());
    QCOMPARE(dialog.barcodeSettings()->barcode().printedText(), QStringLiteral("590123412345"));
    // The picture placed in the template has the size of the dialog's barcode picture.
    QCOMPARE(picture.graphic->image().size(), dialog.barcodeSettings()->picture().size());
    const TBarcodeFormatParams stored =
        TBarcodeFormatParams::read(definitionOf(picture).formatParameters());
    QVERIFY(stored.checksum);
    QCOMPARE(stored.typ, int(bcCodeEAN13));
    QCOMPARE(stored.textPosition, int(stpTopLeft));
    QCOMPARE(definitionOf(picture).formatKind(), int(fmBarcode));
    QCOMPARE(definitionOf(picture).columnName(), QStringLiteral("Code"));
}

// Changes the type, angle, shown text, text position, height, font, background and bar colours,
// applies them, and checks every one after reopening on the field.
void TestFieldProp::barcodeReopen()
{
    QVERIFY(openGoods(*m_module, m_database, 1));
    {
        TfrmFieldProp dialog(*m_module);
        QVERIFY(prepare(dialog, QStringLiteral("Code"), 1, fmBarcode, QString()));
        auto *type = control<QComboBox>(&dialog, "cbBarCodeType");
        type->setCurrentIndex(int(bcCode128B));
        // Setting the index from code does not emit activated, so it is emitted by hand to run the
        // dialog's handler; the same is done for the text position and editingFinished below.
        emit type->activated(int(bcCode128B));
        control<QRadioButton>(&dialog, "rbAngle90")->click();
        control<QCheckBox>(&dialog, "cbShowCode")->click();
        auto *position = control<QComboBox>(&dialog, "cbTextPosition");
        position->setCurrentIndex(int(stpBottomRight));
        emit position->activated(int(stpBottomRight));
        auto *height = control<QLineEdit>(&dialog, "eHeight");
        height->setText(QStringLiteral("33"));
        emit height->editingFinished();
        // Answers are queued before the buttons that ask for them are clicked, so the font and
        // colour dialogs get these values.
        m_prompts->fontAnswers << QFont(QStringLiteral("Liberation Serif"), 13);
        control<QPushButton>(&dialog, "BtnFont")->click();
        m_prompts->colorAnswers << QColor(255, 128, 0);
        control<QAbstractButton>(&dialog, "btnBackColorChange")->click();
        auto *bars = control<QComboBox>(&dialog, "BCBarsColor");
        bars->setCurrentIndex(bars->findText(QStringLiteral("Navy blue")));
        control<QPushButton>(&dialog, "btnApply")->click();
        QVERIFY(m_prompts->messages.isEmpty());
        dialog.reject();
    }
    QTextCursor cursor = m_editor->textCursor();
    // Position 7 is just after "Before ", at the start of the field, which the dialog still takes
    // as the current field.
    cursor.setPosition(7);
    m_editor->setTextCursor(cursor);
    TfrmFieldProp dialog(*m_module);
    QVERIFY(dialog.PrepareForCurrentField(m_editor));
    QCOMPARE(control<QTabWidget>(&dialog, "pcFormat")->currentIndex(), int(fmBarcode));
    QCOMPARE(control<QComboBox>(&dialog, "cbBarCodeType")->currentIndex(), int(bcCode128B));
    QVERIFY(control<QRadioButton>(&dialog, "rbAngle90")->isChecked());
    QVERIFY(control<QCheckBox>(&dialog, "cbShowCode")->isChecked());
    QCOMPARE(control<QComboBox>(&dialog, "cbTextPosition")->currentIndex(), int(stpBottomRight));
    QCOMPARE(control<QLineEdit>(&dialog, "eHeight")->text(), QStringLiteral("33"));
    QCOMPARE(dialog.barcodeSettings()->barcode().ShowTextFont().family(),
             QStringLiteral("Liberation Serif"));
    QCOMPARE(dialog.barcodeSettings()->barcode().ShowTextFont().pointSize(), 13);
    auto *back = control<QComboBox>(&dialog, "BCBackColor");
    // The custom background colour is shown as its RGB components in the combo, which then holds
    // 51 entries.
    QCOMPARE(back->currentText(), QStringLiteral("255,128,0"));
    QCOMPARE(back->count(), 51);
    QCOMPARE(control<QComboBox>(&dialog, "BCBarsColor")->currentText(),
             QStringLiteral("Navy blue"));
    QCOMPARE(dialog.barcodeSettings()->barcode().Color(), QColor(255, 128, 0));
}

// The letters that EAN-13 refuses make a Data Matrix; stored with its settings, shown at its
// module size, and the settings come back on reopening.
void TestFieldProp::barcode2DTakesLetters()
{
    // Row 3 again, whose letters make the EAN-13 problem label appear before Data Matrix is
    // chosen.
    QVERIFY(openGoods(*m_module, m_database, 3));
    {
        TfrmFieldProp dialog(*m_module);
        QVERIFY(prepare(dialog, QStringLiteral("Code"), 1, -1));
        control<QTabWidget>(&dialog, "pcFormat")->setCurrentIndex(fmBarcode);
        auto *problem = control<QLabel>(&dialog, "lblCodeProblem");
        QVERIFY(!problem->isHidden());
        auto *type = control<QComboBox>(&dialog, "cbBarCodeType");
        const int dataMatrix = type->findText(QStringLiteral("Data Matrix"));
        // Data Matrix sits at index BarcodeTypeCount + 1 in the type combo, which is also how the
        // type is read back on reopening.
        QCOMPARE(dataMatrix, BarcodeTypeCount + 1);
        type->setCurrentIndex(dataMatrix);
        emit type->activated(dataMatrix);
        // Choosing Data Matrix hides the problem label at once, since it accepts the letters, and
        // disables the error correction combo.
        QVERIFY(problem->isHidden());
        QVERIFY(!control<QComboBox>(&dialog, "cb2DErrorCorrection")->isEnabled());
        auto *module = control<QSpinBox>(&dialog, "e2DModuleSize");
        module->setValue(45);
        emit module->editingFinished();
        control<QPushButton>(&dialog, "btnApply")->click();
        QVERIFY(m_prompts->messages.isEmpty());
        dialog.reject();
    }
    const TItem picture = taggedItem(*m_editor);
    QVERIFY(picture.isPicture());
    const TBarcodeFormatParams stored =
        TBarcodeFormatParams::read(definitionOf(picture).formatParameters());
    QCOMPARE(stored.symbology2D, int(sym2DDataMatrix));
    QCOMPARE(stored.moduleSize2D, 45);
    QVERIFY(picture.extraProperty(ppImageWidth) > 0);
    // 600 dpi in the template, shown at 96.
    QVERIFY(qAbs(picture.graphic->size().width() -
                 picture.extraProperty(ppImageWidth) * 600 / 96) <= 1);

    QTextCursor cursor = m_editor->textCursor();
    cursor.setPosition(7);
    m_editor->setTextCursor(cursor);
    TfrmFieldProp dialog(*m_module);
    QVERIFY(dialog.PrepareForCurrentField(m_editor));
    QCOMPARE(control<QComboBox>(&dialog, "cbBarCodeType")->currentIndex(), BarcodeTypeCount + 1);
    QCOMPARE(control<QSpinBox>(&dialog, "e2DModuleSize")->value(), 45);
    QVERIFY(control<QLabel>(&dialog, "lblCodeProblem")->isHidden());
}

// The data module was never opened, so the dialog has no record to format from.
void TestFieldProp::readOnly()
{
    // No data source at all: Apply is disabled, every page can still be looked at, and the
    // never-formatted field goes on closing.
    TfrmFieldProp dialog(*m_module);
    QVERIFY(prepare(dialog, QStringLiteral("Price"), 6, -1));
    auto *apply = control<QPushButton>(&dialog, "btnApply");
    QVERIFY(!apply->isEnabled());
    // Clicking a disabled button does nothing. Calling btnApplyClick directly checks that Apply
    // also does nothing on its own: the field stays selected and no message is shown.
    apply->click();
    dialog.btnApplyClick();
    QCOMPARE(m_editor->textCursor().selectedText(), QStringLiteral("Shown"));
    auto *pages = control<QTabWidget>(&dialog, "pcFormat");
    // Each format page is made current in turn and must stay enabled, so the settings can be read
    // without data.
    for (int page = 0; page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        QVERIFY(pages->currentWidget()->isEnabled());
    }
    dialog.reject();
    QCOMPARE(plainText(*m_editor), QStringLiteral("Before  after"));
    QVERIFY(m_prompts->messages.isEmpty());
}

// QTEST_MAIN supplies main with the application object. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestFieldProp)
#include "tst_fieldprop.moc"
