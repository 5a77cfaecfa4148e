/*
 * Drives the label-sheet dialog TfrmLabel the way a user would, then checks what it leaves behind.
 * Each test builds a QTextEdit from a document model, opens a fresh dialog on it through open(),
 * and works it through named controls: typing into line edits, choosing combo entries and clicking
 * buttons. Results are read back by converting the editor's document to a TDocument, by reading
 * the dialog's page settings, or from the catalogue files. The catalogue files live in a temporary
 * folder kept for the whole run, and init rewrites them before every test. The dialog's messages
 * and the file answers it is given are recorded in the TAnsweringPrompts object made in init and
 * deleted in cleanup.
 */
#include "AnsweringPrompts.h"
#include "ComboRoom.h"
#include "DocumentOps.h"
#include "FieldTag.h"
#include "GridPreview.h"
#include "MyStringList.h"
#include "TextDocumentConverter.h"
#include "TfrmLabel.h"
#include "TfrmLabelName.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QTest>
#include <QDoubleSpinBox>
#include <QCheckBox>
#include <QTextEdit>
#include <QTextTable>
#include <QTimer>

#include <memory>

// Qt Test runs each private slot below as one test, calling init before and cleanup after it; a
// slot ending in _data supplies the rows for the slot of the same name without that suffix.
class TestLabelDialog : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void pixelSizesAt96Dpi();
    void paddingWiderThanLabel();
    void shrinkToFitOption();
    void gridTag_data();
    void gridTag();
    void pageMargins_data();
    void pageMargins();
    void unitSwitching();
    void landscapeSwap();
    void catalogueEntry();
    void damagedCatalogue();
    void okChecks_data();
    void okChecks();
    void insertsAtStart();
    void reshapeInOneUndoStep();
    void notShownWithoutPrinterSettings();
    void readOnlyDocument();
    void saveAs();
    void importFromDialog();
    void diagnosticReadouts();
    void searchNarrowsSheetList_data();
    void searchNarrowsSheetList();
    void searchedSheetApplies();
    void listsShowWholeNames();

private:
    // Returns nullptr when PrepareLabels refuses the editor, so callers that dereference the
    // result rely on the default page settings being accepted.
    std::unique_ptr<TfrmLabel> open(QTextEdit &editor);
    // The user catalogue comes first and the standard one second; both sit in the temporary
    // folder, so no test touches catalogue files outside it.
    TCatalogueFiles files() const
    {
        return {m_dir.filePath(QStringLiteral("userlbls.ini")),
                m_dir.filePath(QStringLiteral("labels.ini"))};
    }
    // Only the standard file is written here; the user file is created by the dialog when a sheet
    // is saved.
    void writeCatalogue(const QByteArray &standard);

    // Lives as long as the test object, so files left by one test survive into the next unless
    // init removes or rewrites them.
    QTemporaryDir m_dir;
    // Owned here and deleted in cleanup; tests read its recorded messages and push file answers
    // into it.
    TAnsweringPrompts *m_prompts = nullptr;
    // Passed to every dialog opened by open(); a test that needs other starting margins or no
    // printer settings changes it before calling open().
    TPageSettings m_page;
    // The dialog writes the chosen unit back into this flag after OK, which pageMargins checks;
    // init resets it to millimetres.
    bool m_inches = false;
};

namespace {

// A missing control calls qFatal, which ends the whole run rather than failing one test, so a
// renamed control shows at once.
template<typename T> T *child(QWidget *parent, const char *name)
{
    T *widget = parent->findChild<T *>(QLatin1String(name));
    if (!widget)
        qFatal("no control %s", name);
    return widget;
}

QLineEdit *box(QWidget *dialog, const char *name)
{
    return child<QLineEdit>(dialog, name);
}

// What the user does to a box: types into it and leaves it.
void type(QWidget *dialog, const char *name, const QString &text)
{
    QLineEdit *edit = box(dialog, name);
    edit->selectAll();
    QTest::keyClicks(edit, text);
    // Typing alone neither presses Return nor moves focus, so the signal the dialog listens to for
    // a finished entry is sent by hand.
    emit edit->editingFinished();
}

void chooseIn(QWidget *dialog, const char *name, int index)
{
    auto *combo = child<QComboBox>(dialog, name);
    // setCurrentIndex does not emit activated, the signal for a user's choice, so it is sent
    // explicitly; this also sends it when the index is already selected, which landscapeSwap
    // relies on.
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

void clickOk(QWidget *dialog)
{
    QTest::mouseClick(child<QPushButton>(dialog, "OkBtn"), Qt::LeftButton);
}

// Returns an empty list when the body holds no label grid; otherwise the grid item's tag data is
// split as delimited text, one entry per stored measure.
QStringList gridItems(const TDocument &model)
{
    const int grid = findLabelGrid(model.body);
    if (grid < 0)
        return {};
    return TMyStringList::fromDelimitedText(TFieldTag(model.body.items[size_t(grid)].tag).data());
}

// A 10 by 3 sheet of 30 by 70 mm labels with 2 mm padding, 10 mm from the top, 5 from the left.
void fillTenByThree(QWidget *dialog)
{
    type(dialog, "eRows", QStringLiteral("10"));
    type(dialog, "eColumns", QStringLiteral("3"));
    type(dialog, "eTopMargin", QStringLiteral("10"));
    type(dialog, "eLeftMargin", QStringLiteral("5"));
    type(dialog, "eCellPadding", QStringLiteral("2"));
    type(dialog, "eLabelHeight", QStringLiteral("30"));
    type(dialog, "eLabelWidth", QStringLiteral("70"));
    type(dialog, "eVSpacing", QStringLiteral("0"));
    type(dialog, "eHSpacing", QStringLiteral("2.5"));
}

} // namespace

// Each test starts with millimetres, default page settings and a zero diagnostic click count, so
// the state one test leaves cannot leak into the next.
void TestLabelDialog::init()
{
    m_prompts = new TAnsweringPrompts;
    m_page = TPageSettings{};
    m_inches = false;
    LabelDiagClicks = 0;
    // Removing the user file means no sheet saved in an earlier test is listed.
    QFile::remove(files().user);
    // A catalogue with only its header line gives each test a standard file to read; tests that
    // need entries overwrite it.
    writeCatalogue("header\r\n");
}

void TestLabelDialog::cleanup()
{
    delete m_prompts;
    m_prompts = nullptr;
}

void TestLabelDialog::writeCatalogue(const QByteArray &standard)
{
    QFile file(files().standard);
    // A failed QVERIFY here only leaves this helper; the test that called it goes on and is
    // reported as failed.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(standard);
}

std::unique_ptr<TfrmLabel> TestLabelDialog::open(QTextEdit &editor)
{
    // The dialog is built before the resolution is fixed; every pixel expectation in this suite
    // assumes 96 dots per inch.
    auto dialog = std::make_unique<TfrmLabel>(files(), m_page, m_inches);
    TScreenResolution::set(96);
    // The numbers are the Windows paper codes for A4 and Letter, matching QPageSize::windowsId
    // used in listsShowWholeNames.
    dialog->setPapers({{QStringLiteral("A4"), 9}, {QStringLiteral("Letter"), 1}});
    // The page margins are passed so the dialog's margin boxes start from the page's, not from any
    // existing grid.
    if (!dialog->PrepareLabels(&editor, m_page.topMarginMM, m_page.leftMarginMM))
        return nullptr;
    return dialog;
}

// The expected pixels are the millimetres at 96 dpi with the fraction dropped: 30 mm is 113.39 px
// giving 113, 70 mm is 264.57 px giving 264, and 2 mm is 7.56 px giving 7.
void TestLabelDialog::pixelSizesAt96Dpi()
{
    QTextEdit editor;
    modelToTextDocument(TDocument::makeEmpty(), *editor.document());
    auto dialog = open(editor);
    type(dialog.get(), "eLabelHeight", QStringLiteral("30"));
    type(dialog.get(), "eLabelWidth", QStringLiteral("70"));
    type(dialog.get(), "eCellPadding", QStringLiteral("2"));
    QCOMPARE(dialog->measure(TfrmLabel::LabelHeight).pixels, 113);
    QCOMPARE(dialog->measure(TfrmLabel::LabelWidth).pixels, 264);
    QCOMPARE(dialog->measure(TfrmLabel::CellPadding).pixels, 7);
    clickOk(dialog.get());
    QCOMPARE(dialog->result(), int(QDialog::Accepted));

    const TDocument model = textDocumentToModel(*editor.document());
    const TTable &grid = *model.body.items[0].table;
    QCOMPARE(grid.cellPadding, 7.0);
    // The cell's best size is the label less the padding on both sides: 113 − 2 × 7 = 99 and 264 −
    // 2 × 7 = 250.
    QCOMPARE(grid.cell(0, 0)->bestHeight, 99.0);
    QCOMPARE(grid.cell(0, 0)->bestWidth, 250.0);
    // Label grids are written with no table border, no cell border and no background colour, so
    // only the text shows on the sheet.
    QCOMPARE(grid.borderWidth, 0.0);
    QCOMPARE(grid.cellBorderWidth, 0.0);
    QVERIFY(!grid.color.isValid());
}

// The document reads a negative cell width as a share of the page: a padding that leaves no
// room gives the smallest cell instead.
void TestLabelDialog::paddingWiderThanLabel()
{
    QTextEdit editor;
    modelToTextDocument(TDocument::makeEmpty(), *editor.document());
    auto dialog = open(editor);
    type(dialog.get(), "eLabelHeight", QStringLiteral("5"));
    type(dialog.get(), "eLabelWidth", QStringLiteral("5"));
    type(dialog.get(), "eCellPadding", QStringLiteral("3"));
    clickOk(dialog.get());
    const TDocument model = textDocumentToModel(*editor.document());
    // 5 mm is 18 px and 3 mm of padding is 11 px, so 18 − 2 × 11 = −4 would be left; the cell gets
    // 1 px instead.
    QCOMPARE(model.body.items[0].table->cell(0, 0)->bestWidth, 1.0);
    QCOMPARE(model.body.items[0].table->cell(0, 0)->bestHeight, 1.0);
}

// The shrink option shows what the template holds and gives back what the user set; its size
// box only counts while it is ticked.
void TestLabelDialog::shrinkToFitOption()
{
    QTextEdit editor;
    modelToTextDocument(TDocument::makeEmpty(), *editor.document());
    auto dialog = open(editor);
    auto *shrink = child<QCheckBox>(dialog.get(), "chkShrink");
    auto *points = child<QDoubleSpinBox>(dialog.get(), "spnShrinkPT");
    QVERIFY(!shrink->isChecked() && !points->isEnabled());
    QCOMPARE(dialog->shrinkToFit(), 0.0);
    // Setting a non-zero size from the template ticks the box and enables the size spinner, as a
    // user's tick would.
    dialog->setShrinkToFit(7.5);
    QVERIFY(shrink->isChecked() && points->isEnabled());
    QCOMPARE(points->value(), 7.5);
    points->setValue(5);
    QCOMPARE(dialog->shrinkToFit(), 5.0);
    // Unticking returns 0 even though the spinner still holds 5, so a cleared option never reaches
    // the template.
    QTest::mouseClick(shrink, Qt::LeftButton);
    QCOMPARE(dialog->shrinkToFit(), 0.0);
}

void TestLabelDialog::gridTag_data()
{
    // The dialog opens in inches when this is true, which the test checks through the radio
    // button.
    QTest::addColumn<bool>("inches");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("columns");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QStringList>("items");
    // The pixel values are truncated at 96 dpi: 0.2 inch is 19.2 px giving 19, 0.3 inch is 28.8
    // giving 28, 0.2 mm is 0.76 giving 0, 0.3 mm is 1.13 giving 1.
    QTest::addColumn<QList<double>>("spacingPixels"); // down, across

    // The spacing boxes hold 0.2 (vertical) and 0.3 (horizontal) in every row.
    QTest::newRow("inches, 1 inch high")
        << true << "2"
        << "2"
        << "1" << QStringList{"0", "2", "2", "0", "200", "300", "1000", "2000"}
        << QList<double>{19, 28};
    // The height 25.4 mm is stored as 25400 thousandths of a millimetre, not converted to the inch
    // row's 1000.
    QTest::newRow("the same label in millimetres")
        << false << "2"
        << "2"
        << "25.4" << QStringList{"1", "2", "2", "0", "200", "300", "25400", "2000"}
        << QList<double>{0, 1};
    // One row has no gap down, so the vertical spacing item is 0 though the box held 0.2.
    QTest::newRow("single row: no vertical distance")
        << false << "1"
        << "3"
        << "25.4" << QStringList{"1", "1", "3", "0", "0", "300", "25400", "2000"}
        << QList<double>{0, 1};
    // A sixteenth of an inch is kept: half a thousandth in the list rather than rounded away.
    QTest::newRow("inches, 1-1/16 inch high")
        << true << "2"
        << "2"
        << "1.0625" << QStringList{"0", "2", "2", "0", "200", "300", "1062.5", "2000"}
        << QList<double>{19, 28};
    // The width, typed as 2, stays 2000 in every row because the width box is not a column of this
    // table.
    QTest::newRow("single column: no horizontal distance")
        << true << "4"
        << "1"
        << "1" << QStringList{"0", "4", "1", "0", "200", "0", "1000", "2000"}
        << QList<double>{19, 0};
}

void TestLabelDialog::gridTag()
{
    QFETCH(bool, inches);
    QFETCH(QString, rows);
    QFETCH(QString, columns);
    QFETCH(QString, height);
    QFETCH(QStringList, items);
    QFETCH(QList<double>, spacingPixels);

    // Set before open() so the dialog starts in the unit under test.
    m_inches = inches;
    QTextEdit editor;
    modelToTextDocument(TDocument::makeEmpty(), *editor.document());
    auto dialog = open(editor);
    QCOMPARE(child<QRadioButton>(dialog.get(), "rbInches")->isChecked(), inches);
    type(dialog.get(), "eRows", rows);
    type(dialog.get(), "eColumns", columns);
    type(dialog.get(), "eLabelHeight", height);
    type(dialog.get(), "eLabelWidth", QStringLiteral("2"));
    type(dialog.get(), "eVSpacing", QStringLiteral("0.2"));
    type(dialog.get(), "eHSpacing", QStringLiteral("0.3"));
    clickOk(dialog.get());
    QCOMPARE(dialog->result(), int(QDialog::Accepted));

    const TDocument model = textDocumentToModel(*editor.document());
    // The tag is compared item by item, so the order of the stored measures is fixed.
    QCOMPARE(gridItems(model), items);
    const TTable &grid = *model.body.items[0].table;
    // The table really has the typed rows and columns, not only the tag.
    QCOMPARE(grid.rowCount(), rows.toInt());
    QCOMPARE(grid.columnCount(), columns.toInt());
    // The table's spacings in pixels: none where there is one row or column.
    QCOMPARE((QList<double>{grid.cellVSpacing, grid.cellHSpacing}), spacingPixels);
}

void TestLabelDialog::pageMargins_data()
{
    QTest::addColumn<bool>("inches");
    QTest::addColumn<QString>("top");
    QTest::addColumn<QString>("left");
    // Each expected bottom is the top less 1 mm (or 0.04 inch), and each right is the left less
    // the same amount, clamped at zero.
    QTest::addColumn<QList<double>>("marginsMM"); // top, bottom, left, right

    // 10.7 gives a bottom of 9.7 and 4.5 gives a right of 3.5.
    QTest::newRow("millimetres: 1 mm less") << false << "10.7"
                                            << "4.5" << QList<double>{10.7, 9.7, 4.5, 3.5};
    // 0.04 inch less is 1.016 mm less; the typed inches are kept exact.
    QTest::newRow("inches: 0.04 inch less")
        << true << "0.5"
        << "0.1875" << QList<double>{12.7, 11.684, 4.7625, 3.7465};
    // A top of 0 would give −1 and a left of 0.4 would give −0.6; both are held at 0.
    QTest::newRow("no margin below zero") << false << "0"
                                          << "0.4" << QList<double>{0, 0, 0.4, 0};
}

void TestLabelDialog::pageMargins()
{
    QFETCH(bool, inches);
    QFETCH(QString, top);
    QFETCH(QString, left);
    QFETCH(QList<double>, marginsMM);

    QTextEdit editor;
    modelToTextDocument(TDocument::makeEmpty(), *editor.document());
    // Page margins of 20 make it visible that the boxes start from the page and that the typed
    // values replace them.
    m_page.topMarginMM = 20;
    m_page.leftMarginMM = 20;
    auto dialog = open(editor);
    // The margins start from the page's.
    QCOMPARE(box(dialog.get(), "eTopMargin")->text(), QStringLiteral("20"));
    // The unit is switched by clicking before typing, so the typed values are read as inches.
    if (inches)
        QTest::mouseClick(child<QRadioButton>(dialog.get(), "rbInches"), Qt::LeftButton);
    type(dialog.get(), "eTopMargin", top);
    type(dialog.get(), "eLeftMargin", left);
    type(dialog.get(), "eLabelHeight", QStringLiteral("1"));
    type(dialog.get(), "eLabelWidth", QStringLiteral("1"));
    clickOk(dialog.get());
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    const TPageSettings &page = dialog->pageSettings();
    const QList<double> margins{page.topMarginMM, page.bottomMarginMM, page.leftMarginMM,
                                page.rightMarginMM};
    // The inch rows go through a conversion, so the margins are compared within 1e-9 rather than
    // exactly.
    for (int i = 0; i < 4; ++i)
        QVERIFY2(qAbs(margins[i] - marginsMM[i]) < 1e-9, qPrintable(QString::number(margins[i])));
    // The unit chosen in the dialog has been written back into the flag passed to it.
    QCOMPARE(m_inches, inches);
}

void TestLabelDialog::unitSwitching()
{
    QTextEdit editor;
    modelToTextDocument(TDocument::makeEmpty(), *editor.document());
    auto dialog = open(editor);
    auto *inches = child<QRadioButton>(dialog.get(), "rbInches");
    auto *mm = child<QRadioButton>(dialog.get(), "rbMM");
    QVERIFY(mm->isChecked());
    type(dialog.get(), "eLabelHeight", QStringLiteral("25.4004"));
    // The box shows the value rounded for display, while saveAs shows that 25.4004 is saved as
    // 25400 thousandths.
    QCOMPARE(box(dialog.get(), "eLabelHeight")->text(), QStringLiteral("25.4"));
    type(dialog.get(), "eTopMargin", QStringLiteral("12.7"));
    inches->click();
    // Switching to inches converts what each box shows: 25.4 mm shows as 1 and 12.7 mm as 0.5.
    QCOMPARE(box(dialog.get(), "eLabelHeight")->text(), QStringLiteral("1"));
    QCOMPARE(box(dialog.get(), "eTopMargin")->text(), QStringLiteral("0.5"));
    type(dialog.get(), "eLabelWidth", QStringLiteral("1"));
    QCOMPARE(box(dialog.get(), "eLabelWidth")->text(), QStringLiteral("1"));
    mm->click();
    // A width typed as 1 inch comes back as 25.4 mm, and the values typed in millimetres return
    // unchanged after the round trip.
    QCOMPARE(box(dialog.get(), "eLabelWidth")->text(), QStringLiteral("25.4"));
    QCOMPARE(box(dialog.get(), "eLabelHeight")->text(), QStringLiteral("25.4"));
    QCOMPARE(box(dialog.get(), "eTopMargin")->text(), QStringLiteral("12.7"));
    // A box without a number holds 0.
    type(dialog.get(), "eVSpacing", QStringLiteral("abc"));
    QCOMPARE(box(dialog.get(), "eVSpacing")->text(), QStringLiteral("0"));
}

void TestLabelDialog::landscapeSwap()
{
    QTextEdit editor;
    modelToTextDocument(TDocument::makeEmpty(), *editor.document());
    auto dialog = open(editor);
    fillTenByThree(dialog.get());
    // Reads the nine boxes in a fixed order so the portrait and landscape states compare as whole
    // lists.
    auto shown = [&dialog] {
        QStringList texts;
        for (const char *name : {"eRows", "eColumns", "eTopMargin", "eLeftMargin", "eCellPadding",
                                 "eLabelHeight", "eLabelWidth", "eVSpacing", "eHSpacing"})
            texts << box(dialog.get(), name)->text();
        return texts;
    };
    // Rows and columns trade places, as do top and left margins, height and width, and the two
    // spacings; the padding stays.
    const QStringList swapped{"3", "10", "5", "10", "2", "70", "30", "2.5", "0"};
    chooseIn(dialog.get(), "cmbOrientation", 1);
    QCOMPARE(shown(), swapped);
    // Choosing Landscape again turns nothing.
    chooseIn(dialog.get(), "cmbOrientation", 1);
    QCOMPARE(shown(), swapped);
    chooseIn(dialog.get(), "cmbOrientation", 0);
    // Choosing Portrait swaps everything back to what fillTenByThree typed.
    QCOMPARE(shown(), (QStringList{"10", "3", "10", "5", "2", "30", "70", "0", "2.5"}));
}

// The entry's fields are the name, paper code 999, orientation 1, 4 rows, 2 columns, top margin
// 10000, left margin 5000, padding 1500, height 50800, width 101600, spacing down 3000 and across
// 2500, all lengths in thousandths of a millimetre.
void TestLabelDialog::catalogueEntry()
{
    // A note line lists nothing.
    writeCatalogue("header\r\n"
                   "; Wide sheet: measured on a sample\r\n"
                   "\"Wide sheet\",999,1,4,2,10000,5000,1500,50800,101600,3000,2500\r\n");
    QTextEdit editor;
    modelToTextDocument(TDocument::makeEmpty(), *editor.document());
    auto dialog = open(editor);
    auto *list = child<QComboBox>(dialog.get(), "cbLabelsBuilt");
    // The prompt plus one sheet: the note line adds no entry.
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->itemText(0), QStringLiteral("Click to select"));

    // The prompt changes nothing.
    chooseIn(dialog.get(), "cbLabelsBuilt", 0);
    QCOMPARE(box(dialog.get(), "eRows")->text(), QStringLiteral("1"));
    QCOMPARE(child<QComboBox>(dialog.get(), "cmbSize")->currentIndex(), 0);

    // The picture shown before any sheet is chosen, kept to prove the miniature replaces it and
    // later comes back.
    const QPixmap before = child<QLabel>(dialog.get(), "Image1")->pixmap();
    chooseIn(dialog.get(), "cbLabelsBuilt", 1);
    QCOMPARE(box(dialog.get(), "eRows")->text(), QStringLiteral("4"));
    QCOMPARE(box(dialog.get(), "eColumns")->text(), QStringLiteral("2"));
    // 50800 thousandths show as 50.8 mm and 101600 as 101.6 mm.
    QCOMPARE(box(dialog.get(), "eLabelHeight")->text(), QStringLiteral("50.8"));
    QCOMPARE(box(dialog.get(), "eLabelWidth")->text(), QStringLiteral("101.6"));
    QCOMPARE(box(dialog.get(), "eVSpacing")->text(), QStringLiteral("3"));
    QCOMPARE(box(dialog.get(), "eHSpacing")->text(), QStringLiteral("2.5"));
    QCOMPARE(box(dialog.get(), "eCellPadding")->text(), QStringLiteral("1.5"));
    // Landscape from the entry, without any swap; a paper the printer lacks selects none.
    QCOMPARE(child<QComboBox>(dialog.get(), "cmbOrientation")->currentIndex(), 1);
    QCOMPARE(child<QComboBox>(dialog.get(), "cmbSize")->currentIndex(), -1);
    // The miniature of the sheet's 4 by 2 labels replaced the explanatory picture.
    const QImage miniature = child<QLabel>(dialog.get(), "Image1")
                                 ->pixmap()
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32);
    QVERIFY(miniature != before.toImage().convertToFormat(QImage::Format_RGB32));
    QImage expected(miniature.size(), QImage::Format_RGB32);
    expected.fill(Qt::white);
    TGridSpec sheet;
    sheet.rows = 4;
    sheet.columns = 2;
    // At 96 dpi 50.8 mm is 192 px and 101.6 mm is 384 px; 3 mm is 11.34 px and 2.5 mm 9.45 px,
    // truncated to 11 and 9.
    sheet.labelHeight = 192; // 50.8 mm
    sheet.labelWidth = 384;  // 101.6 mm
    sheet.vGap = 11;         // 3 mm
    sheet.hGap = 9;          // 2.5 mm
    QPainter painter(&expected);
    int scale = 0;
    // The expected image is drawn with the same preview routine on a white image of the
    // miniature's size, so any difference in layout fails the comparison pixel by pixel.
    DrawGridPreview(painter, sheet, false, expected.size(), scale, QPoint());
    painter.end();
    QCOMPARE(miniature, expected);
    // Opening the list's own drop-down keeps the miniature; leaving the list puts the
    // explanatory picture back.
    QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(list, &popup);
    QCOMPARE(child<QLabel>(dialog.get(), "Image1")
                 ->pixmap()
                 .toImage()
                 .convertToFormat(QImage::Format_RGB32),
             miniature);
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(list, &leave);
    QCOMPARE(child<QLabel>(dialog.get(), "Image1")->pixmap().toImage(), before.toImage());

    clickOk(dialog.get());
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    // The entry's paper 999 is not among the dialog's papers, so the page keeps its own paper
    // code.
    QCOMPARE(dialog->pageSettings().paperCode, 9); // left as it was
    QVERIFY(dialog->pageSettings().landscape);
    // The top margin comes from the entry's 10000 thousandths of a millimetre.
    QCOMPARE(dialog->pageSettings().topMarginMM, 10.0);
}

void TestLabelDialog::damagedCatalogue()
{
    // A hand-written line whose name has an unquoted space, after a note; and a user file that
    // is a folder.
    writeCatalogue("header\r\n;\r\nMy Label,9,0,1,1,0,0,0,1000,1000,0,0\r\n");
    // A folder where the user file should be makes reading that file fail when the dialog opens.
    QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("userlbls.ini")));
    QTextEdit editor;
    modelToTextDocument(TDocument::makeEmpty(), *editor.document());
    auto dialog = open(editor);
    // The folder is removed at once, since init only removes a user file with QFile::remove, which
    // leaves a folder in place, and later tests would still find it.
    QDir(m_dir.path()).rmdir(QStringLiteral("userlbls.ini"));
    QCOMPARE(m_prompts->messages.size(), 1);
    // The one message names the user file as the platform shows paths.
    QVERIFY(m_prompts->messages.first().text.contains(QDir::toNativeSeparators(files().user)));

    auto *list = child<QComboBox>(dialog.get(), "cbLabelsBuilt");
    // Without quotes the name ends at the space, so only "My" is listed.
    QCOMPARE(list->itemText(1), QStringLiteral("My"));
    chooseIn(dialog.get(), "cbLabelsBuilt", 1);
    QCOMPARE(m_prompts->messages.size(), 2);
    // The error comes when the broken entry is chosen, not when the list is filled.
    QCOMPARE(m_prompts->messages.last().kind, TUserPrompts::Error);
    QVERIFY(m_prompts->messages.last().text.contains(QDir::toNativeSeparators(files().standard)));
    // The line's own number, the note before it counted.
    QVERIFY(m_prompts->messages.last().text.contains(QLatin1String("line 3 ")));
    // The failed entry leaves the height box at 0.
    QCOMPARE(box(dialog.get(), "eLabelHeight")->text(), QStringLiteral("0"));

    // Neither file: only the replaced prompt.
    QFile::remove(files().standard);
    // The same editor is reused; a second dialog is opened with no standard file and a user file
    // that no longer exists.
    auto empty = open(editor);
    QCOMPARE(child<QComboBox>(empty.get(), "cbLabelsBuilt")->count(), 1);
    QCOMPARE(child<QComboBox>(empty.get(), "cbLabelsBuilt")->itemText(0),
             QStringLiteral("No Labels defined"));
}

void TestLabelDialog::okChecks_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("columns");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("message");
    // Text that is not a whole number counts as no rows, giving the same message as 0.
    QTest::newRow("rows not a number") << "3a"
                                       << "2"
                                       << "10"
                                       << "10"
                                       << "Rows must be greater than 0";
    QTest::newRow("no rows") << "0"
                             << "2"
                             << "10"
                             << "10"
                             << "Rows must be greater than 0";
    QTest::newRow("no columns") << "2"
                                << "-1"
                                << "10"
                                << "10"
                                << "Columns must be greater than 0";
    // 0.2 mm is 0.76 px at 96 dpi, which becomes 0 px, so a height under one pixel is refused like
    // 0.
    QTest::newRow("height under a pixel") << "2"
                                          << "2"
                                          << "0.2"
                                          << "10"
                                          << "Label Height must be greater than 0";
    QTest::newRow("no width") << "2"
                              << "2"
                              << "10"
                              << ""
                              << "Label Width must be greater than 0";
}

void TestLabelDialog::okChecks()
{
    QFETCH(QString, rows);
    QFETCH(QString, columns);
    QFETCH(QString, height);
    QFETCH(QString, width);
    QFETCH(QString, message);

    QTextEdit editor;
    modelToTextDocument(TDocument::makeEmpty(), *editor.document());
    auto dialog = open(editor);
    // The dialog is shown so that its still being visible after OK proves the error kept it open.
    dialog->show();
    type(dialog.get(), "eRows", rows);
    type(dialog.get(), "eColumns", columns);
    type(dialog.get(), "eLabelHeight", height);
    type(dialog.get(), "eLabelWidth", width);
    clickOk(dialog.get());
    QCOMPARE(m_prompts->messages.size(), 1);
    QCOMPARE(m_prompts->messages.first().kind, TUserPrompts::Error);
    QCOMPARE(m_prompts->messages.first().text, message);
    QVERIFY(dialog->isVisible());
    // A refused OK changes nothing in the editor: no modification and no grid.
    QVERIFY(!editor.document()->isModified());
    QCOMPARE(findLabelGrid(textDocumentToModel(*editor.document()).body), -1);
}

void TestLabelDialog::insertsAtStart()
{
    TDocument start = TDocument::makeEmpty();
    TParaStyle centred;
    centred.alignment = TParaStyle::Center;
    // The centred style is added after the default one, so its index is 1, which the moved
    // paragraph must keep.
    start.styles.paraStyles.push_back(centred);
    start.body.items[0] = TItem::textItem(QStringLiteral("Hello"), 0, 1);
    QTextEdit editor;
    modelToTextDocument(start, *editor.document());
    // The caret is put at the end on purpose: the grid still goes in at the very start of the
    // body.
    editor.moveCursor(QTextCursor::End);
    auto dialog = open(editor);
    // The title tells the user that a new grid will be inserted, as opposed to "Labels - Editing"
    // in reshapeInOneUndoStep.
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Labels - Inserting"));
    type(dialog.get(), "eRows", QStringLiteral("2"));
    type(dialog.get(), "eColumns", QStringLiteral("2"));
    type(dialog.get(), "eLabelHeight", QStringLiteral("20"));
    type(dialog.get(), "eLabelWidth", QStringLiteral("40"));
    clickOk(dialog.get());
    QVERIFY(editor.document()->isModified());

    const TDocument model = textDocumentToModel(*editor.document());
    QCOMPARE(model.body.count(), 2);
    QVERIFY(model.body.items[0].isTable());
    QCOMPARE(findLabelGrid(model.body), 0);
    // The grid item is recognised by this text and by its tag, whose kind, count and action are
    // checked below.
    QCOMPARE(model.body.items[0].text, QStringLiteral("TblLbl"));
    const TFieldTag tag(model.body.items[0].tag);
    QCOMPARE(tag.kind(), tkLabelGrid);
    QCOMPARE(tag.count(), 1);
    QCOMPARE(tag.action(), raNone);
    // The paragraph that was first follows the grid with its own style.
    QCOMPARE(model.body.items[1].text, QStringLiteral("Hello"));
    QCOMPARE(model.body.items[1].paraNo, 1);
    // The caret waits in the first label.
    QTextTable *grid = findLabelGridTable(&editor);
    QVERIFY(grid);
    QCOMPARE(editor.textCursor().currentTable(), grid);
    QCOMPARE(grid->cellAt(editor.textCursor()).row(), 0);
    QCOMPARE(grid->cellAt(editor.textCursor()).column(), 0);
    // Undo takes the whole grid away in one step.
    editor.undo();
    // A single undo returns the body to exactly the model the editor started from.
    QCOMPARE(textDocumentToModel(*editor.document()).body, start.body);
}

void TestLabelDialog::reshapeInOneUndoStep()
{
    QTextEdit editor;
    modelToTextDocument(TDocument::makeEmpty(), *editor.document());
    {
        auto dialog = open(editor);
        fillTenByThree(dialog.get());
        clickOk(dialog.get());
    }
    QTextTable *grid = findLabelGridTable(&editor);
    QVERIFY(grid);
    // Text in the first and the last label shows which content survives the reshape and which the
    // undo restores.
    QTextCursor(grid->cellAt(0, 0).firstCursorPosition()).insertText(QStringLiteral("first"));
    QTextCursor(grid->cellAt(9, 2).firstCursorPosition()).insertText(QStringLiteral("last"));
    const TDocument tenRows = textDocumentToModel(*editor.document());

    auto dialog = open(editor);
    // The document already holds a grid, so the dialog edits it instead of inserting another.
    QVERIFY(dialog->editing());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Labels - Editing"));
    QCOMPARE(box(dialog.get(), "eRows")->text(), QStringLiteral("10"));
    QCOMPARE(box(dialog.get(), "eLabelWidth")->text(), QStringLiteral("70"));
    // The margins come from the page, not from the grid.
    QCOMPARE(box(dialog.get(), "eTopMargin")->text(), QStringLiteral("20"));
    type(dialog.get(), "eRows", QStringLiteral("8"));
    type(dialog.get(), "eColumns", QStringLiteral("4"));
    clickOk(dialog.get());

    const TDocument eightRows = textDocumentToModel(*editor.document());
    // The body keeps the same number of items: the grid is reshaped in place, not added a second
    // time.
    QCOMPARE(eightRows.body.count(), tenRows.body.count());
    const TTable &table = *eightRows.body.items[0].table;
    QCOMPARE(table.rowCount(), 8);
    QCOMPARE(table.columnCount(), 4);
    QCOMPARE(table.cell(0, 0)->content.items[0].text, QStringLiteral("first"));
    // The new cells get the same width as the old ones.
    QCOMPARE(table.cell(7, 3)->bestWidth, table.cell(0, 0)->bestWidth);
    // Items 1 and 2 of the tag are the row and column counts, updated to the new shape.
    QCOMPARE(gridItems(eightRows).mid(1, 2), (QStringList{"8", "4"}));
    QVERIFY(!textDocumentToModel(*editor.document())
                 .body.items[0]
                 .table->cell(0, 0)
                 ->content.items.empty());

    // Shrinking to 8 rows dropped the cell holding "last"; one undo brings back the tag, the 10 by
    // 3 shape and that text together.
    editor.undo();
    const TDocument undone = textDocumentToModel(*editor.document());
    QCOMPARE(undone.body.items[0].tag, tenRows.body.items[0].tag);
    QCOMPARE(undone.body.items[0].table->rowCount(), 10);
    QCOMPARE(undone.body.items[0].table->columnCount(), 3);
    QCOMPARE(undone.body.items[0].table->cell(9, 2)->content.items[0].text, QStringLiteral("last"));
}

void TestLabelDialog::notShownWithoutPrinterSettings()
{
    // Without printer settings PrepareLabels refuses, so open() returns nullptr and no dialog is
    // shown.
    m_page.hasDeviceMode = false;
    QTextEdit editor;
    QVERIFY(!open(editor));
}

void TestLabelDialog::readOnlyDocument()
{
    QTextEdit editor;
    modelToTextDocument(TDocument::makeEmpty(), *editor.document());
    editor.setReadOnly(true);
    auto dialog = open(editor);
    // The dialog still opens on a read-only editor, but OK is disabled so it cannot change the
    // document.
    QVERIFY(!child<QPushButton>(dialog.get(), "OkBtn")->isEnabled());
}

void TestLabelDialog::saveAs()
{
    QTextEdit editor;
    modelToTextDocument(TDocument::makeEmpty(), *editor.document());
    auto dialog = open(editor);
    fillTenByThree(dialog.get());
    type(dialog.get(), "eLabelHeight", QStringLiteral("25.4004"));
    type(dialog.get(), "eTopMargin", QStringLiteral("12.7"));
    // Three labels across that fit the width of A4 (a sheet off its paper is not saved).
    type(dialog.get(), "eLabelWidth", QStringLiteral("66"));

    QString offered;
    // The single-shot timer fires inside the modal name dialog's own event loop once the Save
    // click opens it; it records the offered name, types the given one and clicks Save or Cancel.
    auto answer = [&offered](const QString &name, bool save) {
        QTimer::singleShot(0, [&offered, name, save] {
            auto *asked = qobject_cast<TfrmLabelName *>(QApplication::activeModalWidget());
            QVERIFY(asked);
            QCOMPARE(asked->windowTitle(), QStringLiteral("Save Label As..."));
            offered = child<QLineEdit>(asked, "eLabelName")->text();
            child<QLineEdit>(asked, "eLabelName")->setText(name);
            QTest::mouseClick(child<QPushButton>(asked, save ? "btnSave" : "btnCancel"),
                              Qt::LeftButton);
        });
    };
    answer(QStringLiteral("A"), true);
    QTest::mouseClick(child<QPushButton>(dialog.get(), "btnSave"), Qt::LeftButton);
    // The offered name is built from rows by columns, the paper's name and the orientation.
    QCOMPARE(offered, QStringLiteral("10x3 A4 Portrait"));
    answer(QStringLiteral("B"), true);
    QTest::mouseClick(child<QPushButton>(dialog.get(), "btnSave"), Qt::LeftButton);
    // C is cancelled, so it appears neither in the list nor in the file.
    answer(QStringLiteral("C"), false);
    QTest::mouseClick(child<QPushButton>(dialog.get(), "btnSave"), Qt::LeftButton);

    auto *list = child<QComboBox>(dialog.get(), "cbLabelsBuilt");
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->itemText(1), QStringLiteral("A"));
    QCOMPARE(list->itemText(2), QStringLiteral("B"));
    QFile file(files().user);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file gets its header on the first save and each new entry right under the header, so B
    // comes before A; all lengths are in thousandths of a millimetre, with 25.4004 stored as
    // 25400.
    QCOMPARE(file.readAll(),
             QByteArray("Open labels.ini to see how to format. Do not delete this line\r\n"
                        "B,9,0,10,3,12700,5000,2000,25400,66000,0,2500\r\n"
                        "A,9,0,10,3,12700,5000,2000,25400,66000,0,2500\r\n"));
    // Chosen from the list, a saved entry gives back the same measures.
    chooseIn(dialog.get(), "cbLabelsBuilt", 2);
    QCOMPARE(box(dialog.get(), "eLabelHeight")->text(), QStringLiteral("25.4"));

    // Wider than its paper: said, and neither listed nor saved.
    type(dialog.get(), "eLabelWidth", QStringLiteral("80"));
    const qsizetype said = m_prompts->messages.size();
    answer(QStringLiteral("Wide"), true);
    QTest::mouseClick(child<QPushButton>(dialog.get(), "btnSave"), Qt::LeftButton);
    QCOMPARE(m_prompts->messages.size(), said + 1);
    QVERIFY2(m_prompts->messages.last().text.contains(QLatin1String("do not fit on its paper")),
             qPrintable(m_prompts->messages.last().text));
    QCOMPARE(list->count(), 3);
    file.close();
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(!file.readAll().contains("Wide"));
}

void TestLabelDialog::importFromDialog()
{
    writeCatalogue("header\r\nS1,9,0,1,1,0,0,0,1000,1000,0,0\r\n");
    QTextEdit editor;
    modelToTextDocument(TDocument::makeEmpty(), *editor.document());
    auto dialog = open(editor);
    // The queued answer stands in for the user's choice in the file dialog that the Import button
    // opens.
    m_prompts->fileAnswers << QStringLiteral(VANTERO_TEST_DATA "/sample-templates.xml");
    QTest::mouseClick(child<QPushButton>(dialog.get(), "btnImport"), Qt::LeftButton);
    QCOMPARE(m_prompts->messages.size(), 1);
    QCOMPARE(m_prompts->messages.first().kind, TUserPrompts::Information);
    QVERIFY2(m_prompts->messages.first().text.startsWith(QLatin1String("5 label sheet(s) added")),
             qPrintable(m_prompts->messages.first().text));
    auto *list = child<QComboBox>(dialog.get(), "cbLabelsBuilt");
    // The prompt, the five imported sheets and S1 from the standard catalogue make seven items.
    QCOMPARE(list->count(), 7);
    QCOMPARE(list->itemText(1), QStringLiteral("Acme 100 - Address labels"));
    QCOMPARE(list->itemText(6), QStringLiteral("S1"));

    // A damaged file: its name in the error, nothing added.
    m_prompts->fileAnswers << QStringLiteral(VANTERO_TEST_DATA "/damaged-templates.xml");
    QTest::mouseClick(child<QPushButton>(dialog.get(), "btnImport"), Qt::LeftButton);
    QCOMPARE(m_prompts->messages.last().kind, TUserPrompts::Error);
    QVERIFY(m_prompts->messages.last().text.contains(QLatin1String("damaged-templates.xml")));
    // A failed import adds nothing to the list.
    QCOMPARE(list->count(), 7);
}

void TestLabelDialog::diagnosticReadouts()
{
    QTextEdit editor;
    modelToTextDocument(TDocument::makeEmpty(), *editor.document());
    auto doubleClicks = [](TfrmLabel *dialog, int times) {
        for (int i = 0; i < times; ++i)
            QTest::mouseDClick(child<QLabel>(dialog, "Image1"), Qt::LeftButton);
    };
    auto readouts = [](TfrmLabel *dialog) {
        // Both readouts must be visible for the diagnostic mode to count as on.
        return child<QLabel>(dialog, "Label2")->isVisibleTo(dialog) &&
               child<QLabel>(dialog, "Label11")->isVisibleTo(dialog);
    };
    {
        auto dialog = open(editor);
        // Four double clicks in one opening are not enough to show the readouts.
        doubleClicks(dialog.get(), 4);
        QVERIFY(!readouts(dialog.get()));
    }
    {
        // Four in an earlier opening do not count.
        auto dialog = open(editor);
        doubleClicks(dialog.get(), 1);
        QVERIFY(!readouts(dialog.get()));
        // After one more and then four double clicks in this opening, five in all, the readouts
        // appear.
        doubleClicks(dialog.get(), 4);
        QVERIFY(readouts(dialog.get()));
        type(dialog.get(), "eLabelHeight", QStringLiteral("25.4"));
        // 25.4 mm is 96 px at 96 dpi.
        QCOMPARE(child<QLabel>(dialog.get(), "Label11")->text(), QStringLiteral("96"));
        type(dialog.get(), "eRows", QStringLiteral("3"));
        type(dialog.get(), "eVSpacing", QStringLiteral("2"));
        // Clicking the panel updates the readouts after the boxes change.
        QTest::mouseClick(child<QWidget>(dialog.get(), "Panel1"), Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(child<QLabel>(dialog.get(), "Label11")->text(),
                 QStringLiteral("302")); // 7*2 + 3*96
        // In millimetres the same column is 3 × 25.4 + 2 × 2 = 80.2.
        QCOMPARE(child<QLabel>(dialog.get(), "Label2")->text(), QStringLiteral("80.2"));
    }
    {
        auto dialog = open(editor);
        // Once switched on, the readouts show in later openings too, until one double click
        // switches them off; init resets the click count so this does not leak into other tests.
        QVERIFY(readouts(dialog.get()));
        doubleClicks(dialog.get(), 1);
        QVERIFY(!readouts(dialog.get()));
    }
}

namespace {

// Four sheets whose names and measures differ, so each search row below can pick out a known
// subset; lengths are in thousandths of a millimetre.
const QByteArray SearchCatalogue =
    "header\r\n"
    "\"Avery 5160 Address 1 x 2-5/8 in, 30 per sheet\",1,0,10,3,12700,4762,1500,25400,66675,0,"
    "3175\r\n"
    "\"Avery Zweckform 3657 Multipurpose 25.4 x 48.5 mm, 40 per sheet\",9,0,10,4,21500,8000,0,"
    "25400,48500,0,0\r\n"
    "\"Herma 4226 70 x 37 mm\",9,0,8,3,0,0,1000,37000,70000,0,0\r\n"
    "\"Shipping sheet\",9,0,7,2,15150,7750,1000,38100,63500,0,2500\r\n";

using fixture::textRoom;

// Skips item 0, which is the prompt line, and returns only the sheet names.
QStringList listed(QWidget *dialog)
{
    auto *list = child<QComboBox>(dialog, "cbLabelsBuilt");
    QStringList names;
    for (int i = 1; i < list->count(); ++i)
        names << list->itemText(i);
    return names;
}

} // namespace

// The search looks in the name and in the label's size, however the size is typed; every word
// must match.
void TestLabelDialog::searchNarrowsSheetList_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("expected");
    const QString avery = QStringLiteral("Avery 5160 Address 1 x 2-5/8 in, 30 per sheet");
    const QString zweckform =
        QStringLiteral("Avery Zweckform 3657 Multipurpose 25.4 x 48.5 mm, 40 per sheet");
    const QString herma = QStringLiteral("Herma 4226 70 x 37 mm");
    const QString shipping = QStringLiteral("Shipping sheet");
    QTest::newRow("nothing typed") << QString() << QStringList{avery, zweckform, herma, shipping};
    QTest::newRow("maker") << QStringLiteral("avery") << QStringList{avery, zweckform};
    QTest::newRow("number") << QStringLiteral("5160") << QStringList{avery};
    QTest::newRow("maker and number") << QStringLiteral("AVERY 3657") << QStringList{zweckform};
    // The Herma sheet is 70 by 37 mm in its name and in its measures, so the size matches with or
    // without blanks.
    QTest::newRow("size without blanks") << QStringLiteral("70x37") << QStringList{herma};
    QTest::newRow("size with a times sign")
        << QStringLiteral("70 \u00d7 37 mm") << QStringList{herma};
    // The Shipping sheet has no size in its name; 63500 and 38100 in its measures make 63.5 by
    // 38.1 match.
    QTest::newRow("size from the measures")
        << QStringLiteral("63.5 x 38.1") << QStringList{shipping};
    QTest::newRow("height by width") << QStringLiteral("38.1x63.5") << QStringList{shipping};
    QTest::newRow("decimal comma") << QStringLiteral("63,5") << QStringList{shipping};
    // 66675 thousandths is the Avery 5160 width, matched to the last digit.
    QTest::newRow("exact length") << QStringLiteral("66.675") << QStringList{avery};
    QTest::newRow("size in the name") << QStringLiteral("25.4 x 48.5 mm") << QStringList{zweckform};
    QTest::newRow("inch size in the name") << QStringLiteral("1 x 2-5/8") << QStringList{avery};
    // No sheet holds both words, so the list is empty.
    QTest::newRow("one word missing") << QStringLiteral("herma 5160") << QStringList{};
}

void TestLabelDialog::searchNarrowsSheetList()
{
    QFETCH(QString, search);
    QFETCH(QStringList, expected);
    writeCatalogue(SearchCatalogue);
    QTextEdit editor;
    modelToTextDocument(TDocument::makeEmpty(), *editor.document());
    auto dialog = open(editor);
    auto *searchBox = box(dialog.get(), "eSearch");
    QTest::keyClicks(searchBox, search);
    QCOMPARE(listed(dialog.get()), expected);
    auto *list = child<QComboBox>(dialog.get(), "cbLabelsBuilt");
    // Typing a search resets the choice to the prompt line, whose text tells when nothing matches.
    QCOMPARE(list->currentIndex(), 0);
    if (expected.isEmpty())
        QCOMPARE(list->itemText(0), QStringLiteral("No label sheet matches the search"));
    else
        QCOMPARE(list->itemText(0), QStringLiteral("Click to select"));
    // Clearing the search lists every sheet again.
    searchBox->clear();
    // All four sheets are listed again after the search is cleared.
    QCOMPARE(listed(dialog.get()).size(), 4);
}

// A sheet chosen from a narrowed list is that sheet, not the one at its place in the whole
// list; it stays chosen while the search still finds it.
void TestLabelDialog::searchedSheetApplies()
{
    writeCatalogue(SearchCatalogue);
    QTextEdit editor;
    modelToTextDocument(TDocument::makeEmpty(), *editor.document());
    auto dialog = open(editor);
    QTest::keyClicks(box(dialog.get(), "eSearch"), QStringLiteral("63.5"));
    QCOMPARE(listed(dialog.get()), QStringList{QStringLiteral("Shipping sheet")});
    // In the whole list index 1 is the Avery 5160 sheet with 10 rows; 7 rows proves the narrowed
    // list's index maps to the Shipping sheet.
    chooseIn(dialog.get(), "cbLabelsBuilt", 1);
    QCOMPARE(box(dialog.get(), "eRows")->text(), QStringLiteral("7"));
    QCOMPARE(box(dialog.get(), "eLabelWidth")->text(), QStringLiteral("63.5"));
    QCOMPARE(box(dialog.get(), "eLabelHeight")->text(), QStringLiteral("38.1"));
    box(dialog.get(), "eSearch")->clear();
    auto *list = child<QComboBox>(dialog.get(), "cbLabelsBuilt");
    // Clearing the search keeps the chosen sheet selected in the full list.
    QCOMPARE(list->currentText(), QStringLiteral("Shipping sheet"));

    // Saving a sheet lists it even when the search would hide it.
    QTest::keyClicks(box(dialog.get(), "eSearch"), QStringLiteral("herma"));
    // Saving clears the search box, so the new sheet shows next to the four others.
    dialog->SaveCatalogueEntry(QStringLiteral("My own sheet"));
    QVERIFY(box(dialog.get(), "eSearch")->text().isEmpty());
    QVERIFY(listed(dialog.get()).contains(QStringLiteral("My own sheet")));
    QCOMPARE(listed(dialog.get()).size(), 5);
}

// The sheet list and the paper list are as wide as their longest names.
void TestLabelDialog::listsShowWholeNames()
{
    writeCatalogue(SearchCatalogue);
    QTextEdit editor;
    modelToTextDocument(TDocument::makeEmpty(), *editor.document());
    // Built directly instead of through open() so the dialog can be given five papers, including
    // the long envelope names.
    auto dialog = std::make_unique<TfrmLabel>(files(), m_page, m_inches);
    QList<TPaper> papers;
    for (QPageSize::PageSizeId id : {QPageSize::A4, QPageSize::Letter, QPageSize::Legal,
                                     QPageSize::EnvelopeDL, QPageSize::Envelope10})
        papers.append({QPageSize::name(id), QPageSize::windowsId(id)});
    dialog->setPapers(papers);
    // Zero page margins are accepted; the editor holds an empty document.
    QVERIFY(dialog->PrepareLabels(&editor, 0, 0));
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    // Nothing is squeezed below what it needs, nor lies outside the dialog.
    for (QWidget *widget : dialog->findChildren<QWidget *>()) {
        // Hidden widgets and the toolkit's own children, named with "qt_", are left out of the
        // layout checks.
        if (!widget->isVisible() || widget->objectName().startsWith(QLatin1String("qt_")))
            continue;
        const QRect inDialog(widget->mapTo(dialog.get(), QPoint(0, 0)), widget->size());
        QVERIFY2(dialog->rect().contains(inDialog), qPrintable(widget->objectName()));
        QVERIFY2(widget->width() >= widget->minimumSizeHint().width(),
                 qPrintable(widget->objectName()));
    }
    for (const char *name : {"cbLabelsBuilt", "cmbSize"}) {
        auto *list = child<QComboBox>(dialog.get(), name);
        for (int i = 0; i < list->count(); ++i) {
            // Every item's text must fit in the room the fixture's textRoom reports for that combo
            // box.
            QVERIFY2(list->fontMetrics().horizontalAdvance(list->itemText(i)) <= textRoom(list),
                     qPrintable(list->itemText(i)));
        }
    }
}

// QTEST_MAIN builds the application object the widgets need and runs every private slot of
// TestLabelDialog.
QTEST_MAIN(TestLabelDialog)
#include "tst_labeldialog.moc"
