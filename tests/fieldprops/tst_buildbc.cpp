/*
 * Exercises the barcode dialog TfrmBuildBC on a one-field template loaded by the fixture.
 * PrepareForCurrentBarcode reads the field under the caret, and the test sets controls directly or
 * emits their user signals. Apply then replaces the field with a picture whose tag stores the code
 * and the encoded settings. Messages, fonts and colours pass through TAnsweringPrompts, which
 * records messages and hands out queued answers. init and cleanup give each test a fresh editor
 * and prompts. Tests that reopen the dialog move the caret to 7, where the applied picture sits.
 */
#include "AnsweringPrompts.h"
#include "DocumentFile.h"
#include "FieldFormatter.h"
#include "FieldPropFixture.h"
#include "TAsBarcode.h"
#include "TBarcodeSettings.h"
#include "TemplateEditor.h"
#include "TfrmBuildBC.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#ifdef VANTERO_HAVE_ZXING
// Set before the include so that result.text() gives a UTF-8 std::string, which
// QString::fromStdString reads as UTF-8.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>
#endif

using namespace fixture;

namespace {

// Text of the message Apply shows for any code the chosen type cannot paint. Two tests compare it
// literally.
const QString BarcodeFailure = QStringLiteral("Unable to read this field as a barcode!\r\nSome "
                                              "barcode types accept only numbers!");

// Aborts the whole run with qFatal when the named child is missing, so a renamed control gives one
// clear failure instead of a null dereference.
template<typename T> T *control(QObject *dialog, const char *name)
{
    T *found = dialog->findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

// The tag of the placeholder the Bar Code command inserts.
QString placeholderTag()
{
    // A tag of kind tkBarcode with code "0". The dialog treats a field carrying it as a new
    // barcode (newBarcode true, eCode "0").
    return fieldTag(QStringLiteral("0"), 1, -1, QString(), 1, raNone, tkBarcode);
}

} // namespace

class TestBuildBC : public QObject
{
    Q_OBJECT
private slots:
    // Fixes the default locale so decimal text such as "2.5" in eRatio reads and prints the same
    // on every machine.
    void initTestCase();
    void init();
    void cleanup();
    void unreadableTag_data();
    void unreadableTag();
    void placeholderClosed();
    void failedApplyKeepsPlaceholder();
    void ean13WithChecksum();
    void emptyCode();
    void reopenShowsSettings();
    void componentErrorWhileChanging();
    void codeProblemShownBeforeApply_data();
    void codeProblemShownBeforeApply();
    void fixed2DCode();

private:
    // Recreated in init and deleted in cleanup, so recorded messages and queued answers never
    // carry over to the next test.
    TAnsweringPrompts *m_prompts = nullptr;
    TTemplateEditor *m_editor = nullptr;
};

void TestBuildBC::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestBuildBC::init()
{
    m_prompts = new TAnsweringPrompts;
    m_editor = new TTemplateEditor;
}

void TestBuildBC::cleanup()
{
    delete m_editor;
    delete m_prompts;
}

// Two tags the dialog cannot read as a barcode: no tag at all, and a tag built by TFieldTag::build
// for one item. Each gives its own old-format error.
void TestBuildBC::unreadableTag_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("message");
    QTest::newRow("plain text") << QString() << "Bar code with old format!";
    TFieldTag tag;
    tag.build(tkBarcode, 1, QStringLiteral("123"), raNone);
    QTest::newRow("definition of one item") << tag.text() << "Bar code (DB) with old format!";
}

void TestBuildBC::unreadableTag()
{
    QFETCH(QString, tag);
    QFETCH(QString, message);
    loadField(*m_editor, tag);
    {
        TfrmBuildBC dialog;
        // Refusing the tag shows exactly one Error message and leaves the template text unchanged.
        QVERIFY(!dialog.PrepareForCurrentBarcode(m_editor));
    }
    QCOMPARE(m_prompts->messages.size(), 1);
    QCOMPARE(m_prompts->messages.first().kind, TUserPrompts::Error);
    QCOMPARE(m_prompts->messages.first().text, message);
    QCOMPARE(plainText(*m_editor), QStringLiteral("Before Shown after"));
}

void TestBuildBC::placeholderClosed()
{
    loadField(*m_editor, placeholderTag());
    TfrmBuildBC dialog;
    QVERIFY(dialog.PrepareForCurrentBarcode(m_editor));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Bar Code"));
    QVERIFY(dialog.newBarcode());
    QCOMPARE(control<QLineEdit>(&dialog, "eCode")->text(), QStringLiteral("0"));
    // A placeholder has no settings: the component's defaults, black bars on white.
    QCOMPARE(control<QComboBox>(&dialog, "cbBarCodeType")->currentText(),
             QStringLiteral("CodeEAN13"));
    QCOMPARE(control<QComboBox>(&dialog, "BCBarsColor")->currentText(), QStringLiteral("Black"));
    QCOMPARE(control<QComboBox>(&dialog, "BCBackColor")->currentText(), QStringLiteral("White"));
    QVERIFY(control<QPushButton>(&dialog, "btnApply")->isEnabled());
    QVERIFY(dialog.findChild<QCheckBox *>(QStringLiteral("cbCheckSum")));
    control<QPushButton>(&dialog, "btnCancel")->click();
    // Cancelling a new barcode removes the placeholder's text "Shown", leaving the two spaces of
    // "Before " and " after".
    QCOMPARE(plainText(*m_editor), QStringLiteral("Before  after"));
}

void TestBuildBC::failedApplyKeepsPlaceholder()
{
    loadField(*m_editor, placeholderTag());
    TfrmBuildBC dialog;
    QVERIFY(dialog.PrepareForCurrentBarcode(m_editor));
    const std::vector<TItem> before = items(*m_editor);
    // "EAN 12345678901234" cannot be painted as the default EAN-13, so Apply must fail.
    control<QLineEdit>(&dialog, "eCode")->setText(QStringLiteral("EAN 12345678901234"));
    control<QPushButton>(&dialog, "btnApply")->click();
    QCOMPARE(m_prompts->messages.size(), 1);
    QCOMPARE(m_prompts->messages.first().text, BarcodeFailure);
    QVERIFY(items(*m_editor) == before);
    // Even a failed Apply clears newBarcode. Rejecting afterwards therefore keeps the placeholder
    // instead of deleting it, as the next two checks show.
    QVERIFY(!dialog.newBarcode());
    dialog.reject();
    QCOMPARE(plainText(*m_editor), QStringLiteral("Before Shown after"));
    QCOMPARE(taggedItem(*m_editor).tag, placeholderTag());
}

void TestBuildBC::ean13WithChecksum()
{
    loadField(*m_editor, placeholderTag());
    TfrmBuildBC dialog;
    QVERIFY(dialog.PrepareForCurrentBarcode(m_editor));
    control<QLineEdit>(&dialog, "eCode")->setText(QStringLiteral("590123412345"));
    // Each click toggles the box from the placeholder's default, giving Checksum() true and
    // ShowText() bcoCode below.
    control<QCheckBox>(&dialog, "cbCheckSum")->click();
    control<QCheckBox>(&dialog, "cbShowCode")->click();
    control<QPushButton>(&dialog, "btnApply")->click();
    QVERIFY(m_prompts->messages.isEmpty());
    dialog.reject();

    const TItem picture = taggedItem(*m_editor);
    QVERIFY(picture.isPicture());
    QCOMPARE(TFieldTag(picture.tag).kind(), tkBarcode);
    const TFieldDBTag definition = definitionOf(picture);
    // Apply stores the code as the column name of the field's DB definition, with format kind
    // fmBarcode and the settings in formatParameters.
    QCOMPARE(definition.columnName(), QStringLiteral("590123412345"));
    QCOMPARE(definition.formatKind(), int(fmBarcode));
    // The picture is that of the thirteen digits, the caption the twelve typed.
    TAsBarcode barcode;
    applyBarcodeParams(barcode, TBarcodeFormatParams::read(definition.formatParameters()));
    QVERIFY(barcode.Checksum());
    QCOMPARE(barcode.ShowText(), bcoCode);
    // A component rebuilt from the stored parameters and painted must match the picture pixel for
    // pixel once both images are RGB32.
    barcode.setText(definition.columnName());
    const QImage painted = paintBarcodeImage(barcode);
    QCOMPARE(picture.graphic->image().convertToFormat(QImage::Format_RGB32),
             painted.convertToFormat(QImage::Format_RGB32));
    QCOMPARE(barcode.printedText(), QStringLiteral("590123412345"));
    // EAN check digit of 590123412345: weights 1,3 alternating give 17 + 3*22 = 83, so the check
    // digit is 7. Hence the twelve typed digits with Checksum encode the same elements as
    // "5901234123457".
    TAsBarcode full;
    full.setText(QStringLiteral("5901234123457"));
    QCOMPARE(barcode.EncodeElements(), full.EncodeElements());
}

void TestBuildBC::emptyCode()
{
    loadField(*m_editor, placeholderTag());
    {
        TfrmBuildBC dialog;
        QVERIFY(dialog.PrepareForCurrentBarcode(m_editor));
        control<QLineEdit>(&dialog, "eCode")->clear();
        control<QPushButton>(&dialog, "btnApply")->click();
        // After an empty code is applied, the component keeps "0" as its text, while the stored
        // column name below is empty and no message appears.
        QCOMPARE(dialog.barcodeSettings()->barcode().Text(), QStringLiteral("0"));
        dialog.reject();
    }
    QVERIFY(m_prompts->messages.isEmpty());
    QVERIFY(definitionOf(taggedItem(*m_editor)).columnName().isEmpty());
    QTextCursor cursor = m_editor->textCursor();
    // Position 7 is just after "Before ", where the applied picture now sits, so
    // PrepareForCurrentBarcode finds it.
    cursor.setPosition(7);
    m_editor->setTextCursor(cursor);
    TfrmBuildBC dialog;
    QVERIFY(dialog.PrepareForCurrentBarcode(m_editor));
    // A stored barcode reopens as existing (newBarcode false), with the empty stored code shown as
    // it is.
    QVERIFY(!dialog.newBarcode());
    QVERIFY(control<QLineEdit>(&dialog, "eCode")->text().isEmpty());
    dialog.reject();
    QVERIFY(taggedItem(*m_editor).isPicture()); // an applied barcode stays on closing
}

void TestBuildBC::reopenShowsSettings()
{
    loadField(*m_editor, placeholderTag());
    {
        TfrmBuildBC dialog;
        QVERIFY(dialog.PrepareForCurrentBarcode(m_editor));
        control<QLineEdit>(&dialog, "eCode")->setText(QStringLiteral("VANTERO-1"));
        auto *type = control<QComboBox>(&dialog, "cbBarCodeType");
        // setCurrentIndex and setText do not emit activated or editingFinished, so the test emits
        // them to run the dialog's handlers as a user's choice would.
        type->setCurrentIndex(int(bcCode39));
        emit type->activated(int(bcCode39));
        control<QRadioButton>(&dialog, "rbAngleMinus90")->click();
        control<QCheckBox>(&dialog, "cbShowCode")->click();
        auto *position = control<QComboBox>(&dialog, "cbTextPosition");
        position->setCurrentIndex(int(stpBottomCenter));
        emit position->activated(int(stpBottomCenter));
        auto *width = control<QLineEdit>(&dialog, "eRatio");
        width->setText(QStringLiteral("2.5"));
        emit width->editingFinished();
        // Consumed by the font button. The two colour answers are consumed in click order: bars
        // (12,34,56), then background (255,128,0).
        m_prompts->fontAnswers << QFont(QStringLiteral("Liberation Mono"), 9);
        control<QPushButton>(&dialog, "BtnFont")->click();
        m_prompts->colorAnswers << QColor(12, 34, 56) << QColor(255, 128, 0);
        control<QAbstractButton>(&dialog, "btnBarsColorChange")->click();
        control<QAbstractButton>(&dialog, "btnBackColorChange")->click();
        control<QPushButton>(&dialog, "btnApply")->click();
        QVERIFY(m_prompts->messages.isEmpty());
        dialog.reject();
    }
    const TItem picture = taggedItem(*m_editor);
    QVERIFY(picture.isPicture());
    const QImage painted = picture.graphic->image().convertToFormat(QImage::Format_RGB32);
    // Counts exact pixel colours to show that both chosen colours reached the painted picture.
    int orange = 0;
    int bars = 0;
    for (int y = 0; y < painted.height(); ++y) {
        for (int x = 0; x < painted.width(); ++x) {
            const QColor c = painted.pixelColor(x, y);
            orange += c == QColor(255, 128, 0);
            bars += c == QColor(12, 34, 56);
        }
    }
    QVERIFY(orange > 0);
    QVERIFY(bars > 0);
    QTextCursor cursor = m_editor->textCursor();
    cursor.setPosition(7);
    m_editor->setTextCursor(cursor);
    TfrmBuildBC dialog;
    QVERIFY(dialog.PrepareForCurrentBarcode(m_editor));
    QCOMPARE(control<QLineEdit>(&dialog, "eCode")->text(), QStringLiteral("VANTERO-1"));
    QCOMPARE(control<QComboBox>(&dialog, "cbBarCodeType")->currentIndex(), int(bcCode39));
    QVERIFY(control<QRadioButton>(&dialog, "rbAngleMinus90")->isChecked());
    QVERIFY(control<QCheckBox>(&dialog, "cbShowCode")->isChecked());
    QCOMPARE(control<QComboBox>(&dialog, "cbTextPosition")->currentIndex(), int(stpBottomCenter));
    QCOMPARE(control<QLineEdit>(&dialog, "eRatio")->text(), QStringLiteral("2.5"));
    QCOMPARE(dialog.barcodeSettings()->barcode().ShowTextFont().family(),
             QStringLiteral("Liberation Mono"));
    QCOMPARE(dialog.barcodeSettings()->barcode().ShowTextFont().pointSize(), 9);
    // Custom colours appear in the colour combo boxes as "r,g,b" text.
    QCOMPARE(control<QComboBox>(&dialog, "BCBarsColor")->currentText(), QStringLiteral("12,34,56"));
    QCOMPARE(control<QComboBox>(&dialog, "BCBackColor")->currentText(),
             QStringLiteral("255,128,0"));
    dialog.reject();
    QVERIFY(taggedItem(*m_editor).isPicture());
}

void TestBuildBC::componentErrorWhileChanging()
{
    loadField(*m_editor, placeholderTag());
    TfrmBuildBC dialog;
    QVERIFY(dialog.PrepareForCurrentBarcode(m_editor));
    // The thirteen digits are applied first, so the component holds them when the type changes
    // below.
    control<QLineEdit>(&dialog, "eCode")->setText(QStringLiteral("1234567890128"));
    control<QPushButton>(&dialog, "btnApply")->click();
    QVERIFY(m_prompts->messages.isEmpty());
    // EAN-8 cannot hold the thirteen digits the barcode now has: the component says so.
    auto *type = control<QComboBox>(&dialog, "cbBarCodeType");
    type->setCurrentIndex(int(bcCodeEAN8));
    // The type change alone makes the component reject the length, reported at once as an Error
    // with the component's own text, before any Apply.
    emit type->activated(int(bcCodeEAN8));
    QCOMPARE(m_prompts->messages.size(), 1);
    QCOMPARE(m_prompts->messages.first().kind, TUserPrompts::Error);
    QCOMPARE(m_prompts->messages.first().text, QStringLiteral("Invalid Text len (EAN8)"));
    dialog.reject();
}

void TestBuildBC::codeProblemShownBeforeApply_data()
{
    QTest::addColumn<int>("typ");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("problem"); // empty: the code can be painted

    // Each failing row gives a character or length the type cannot carry, and the reason text
    // names the type and echoes the code. Rows with an empty problem must paint.
    QTest::newRow("letters for EAN-13") << int(bcCodeEAN13) << "12AB34"
                                        << "TAsBarcode:EAN13 invalid data <12AB34>";
    QTest::newRow("lower case in Code 39") << int(bcCode39) << "Vantero"
                                           << "TAsBarcode:Code39 invalid data <Vantero>";
    QTest::newRow("a star in Code 39") << int(bcCode39) << "A*B"
                                       << "TAsBarcode:Code39 invalid data <A*B>";
    QTest::newRow("lower case in Code 128 A") << int(bcCode128A) << "abc"
                                              << "TAsBarcode:Code128A invalid data <abc>";
    QTest::newRow("beyond Latin-1 in Code 128 B")
        << int(bcCode128B) << QString::fromUtf8("Stra\u00dfe \u20ac")
        << QString::fromUtf8("TAsBarcode:Code128B invalid data <Stra\u00dfe \u20ac>");
    QTest::newRow("too long for EAN-8") << int(bcCodeEAN8) << "123456789"
                                        << "Invalid Text len (EAN8)";
    QTest::newRow("upper case in Code 39") << int(bcCode39) << "VANTERO"
                                           << "";
    // Spaces between digit groups are accepted for EAN-13, and the code is stored with the spaces
    // as typed.
    QTest::newRow("grouped digits in EAN-13") << int(bcCodeEAN13) << "590 1234 12345"
                                              << "";
}

void TestBuildBC::codeProblemShownBeforeApply()
{
    QFETCH(int, typ);
    QFETCH(QString, code);
    QFETCH(QString, problem);

    loadField(*m_editor, placeholderTag());
    TfrmBuildBC dialog;
    QVERIFY(dialog.PrepareForCurrentBarcode(m_editor));
    auto *label = control<QLabel>(&dialog, "lblCodeProblem");
    QVERIFY(label->isHidden()); // the placeholder's "0" is a barcode of every type
    auto *type = control<QComboBox>(&dialog, "cbBarCodeType");
    type->setCurrentIndex(typ);
    // The type is chosen before the code is typed, so the check that runs on each text change uses
    // the new type.
    emit type->activated(typ);
    control<QLineEdit>(&dialog, "eCode")->setText(code);
    // Said in the dialog as the code is typed, with no message box.
    QVERIFY(m_prompts->messages.isEmpty());
    QCOMPARE(label->text(), problem);
    QCOMPARE(label->isHidden(), problem.isEmpty());
    // The dialog exposes the same reason through codeProblem, and the label is hidden exactly when
    // the reason is empty.
    QCOMPARE(dialog.barcodeSettings()->codeProblem(), problem);

    const std::vector<TItem> before = items(*m_editor);
    control<QPushButton>(&dialog, "btnApply")->click();
    if (problem.isEmpty()) {
        QVERIFY(m_prompts->messages.isEmpty());
        // A paintable code is stored as typed, as the field's column name.
        QCOMPARE(definitionOf(taggedItem(*m_editor)).columnName(), code);
    } else {
        // Apply refuses it: the template keeps what it had.
        QCOMPARE(m_prompts->messages.size(), 1);
        QCOMPARE(m_prompts->messages.first().text, BarcodeFailure);
        // A refused Apply leaves every item as it was before the click.
        QVERIFY(items(*m_editor) == before);
    }
    // Another code, or another type that carries it, takes the reason away again.
    control<QLineEdit>(&dialog, "eCode")->setText(QStringLiteral("12"));
    QVERIFY(label->isHidden());
    dialog.reject();
}

// A QR Code typed into the dialog: stored with its settings, drawn finer than the screen at
// its module size, read back by a decoder, shown again on reopening; a linear code applied
// over it drops the QR Code's picture size.
void TestBuildBC::fixed2DCode()
{
    // Mixes a non-ASCII letter with URL punctuation, so the UTF-8 text must survive the tag, the
    // saved file and the decoder unchanged.
    const QString code = QStringLiteral("Jürgen https://x.org/?a=1&b=2");
    loadField(*m_editor, placeholderTag());
    {
        TfrmBuildBC dialog;
        QVERIFY(dialog.PrepareForCurrentBarcode(m_editor));
        control<QLineEdit>(&dialog, "eCode")->setText(code);
        auto *type = control<QComboBox>(&dialog, "cbBarCodeType");
        const int qr = type->findText(QStringLiteral("QR Code"));
        // QR Code comes right after the linear types, at index BarcodeTypeCount.
        QCOMPARE(qr, BarcodeTypeCount);
        type->setCurrentIndex(qr);
        emit type->activated(qr);
        // The checksum has no meaning for the 2D type and is disabled.
        QVERIFY(!control<QCheckBox>(&dialog, "cbCheckSum")->isEnabled());
        auto *level = control<QComboBox>(&dialog, "cb2DErrorCorrection");
        QCOMPARE(level->count(), 5);
        // Five correction levels are listed, and index 4 is the last, which the stored
        // errorCorrection2D repeats.
        level->setCurrentIndex(4);
        emit level->activated(4);
        auto *module = control<QSpinBox>(&dialog, "e2DModuleSize");
        module->setValue(60);
        emit module->editingFinished();
        auto *quiet = control<QSpinBox>(&dialog, "e2DQuietZone");
        quiet->setValue(4);
        emit quiet->editingFinished();
        control<QPushButton>(&dialog, "btnApply")->click();
        QVERIFY(m_prompts->messages.isEmpty());
        dialog.reject();
    }
    const TItem picture = taggedItem(*m_editor);
    QVERIFY(picture.isPicture());
    const TFieldDBTag definition = definitionOf(picture);
    QCOMPARE(definition.columnName(), code);
    const auto params = TBarcodeFormatParams::read(definition.formatParameters());
    QCOMPARE(params.symbology2D, int(sym2DQrCode));
    QCOMPARE(params.errorCorrection2D, 4);
    QCOMPARE(params.moduleSize2D, 60);
    QCOMPARE(params.quietZone2D, 4);
    QCOMPARE(params.typ, int(bcCode128B)); // what a reader without 2D codes prints
    // Shown at the module size: (modules + 8) x 0.6 mm at 96 dpi; the bitmap holds 600 dpi.
    const T2DSymbol symbol = encode2D(options2DOf(params), code);
    // Worked example: a 29-module symbol gives (29 + 8) * 0.6 = 22.2 mm, which is 0.874 in, times
    // 96 = 83.9, rounded to 84 pixels shown. The +8 is the quiet zone of 4 modules on each side.
    const int shown = qRound((symbol.columns + 8) * 0.6 / 25.4 * 96);
    QCOMPARE(picture.extraProperty(ppImageWidth), shown);
    QCOMPARE(picture.extraProperty(ppImageHeight), shown);
    // The bitmap holds 600 dpi, so 84 shown pixels mean 84 * 600 / 96 = 525. One pixel of slack
    // allows for rounding.
    QVERIFY(qAbs(picture.graphic->size().width() - shown * 600 / 96) <= 1);
#ifdef VANTERO_HAVE_ZXING
    const QImage gray = picture.graphic->image().convertToFormat(QImage::Format_Grayscale8);
    // The row stride is passed because QImage pads each scanline to 32 bits, which a width not a
    // multiple of 4 would otherwise skew.
    const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(),
                                ZXing::ImageFormat::Lum, int(gray.bytesPerLine()));
    const ZXing::Result result = ZXing::ReadBarcode(view, ZXing::DecodeHints());
    QVERIFY(result.isValid());
    QCOMPARE(result.format(), ZXing::BarcodeFormat::QRCode);
    QCOMPARE(QString::fromStdString(result.text()), code);
#endif

    // Saved and loaded, the template keeps the picture, its size and the settings.
    const TDocument loaded = documentFromBytes(
        documentToBytes(textDocumentToModel(*m_editor->document())), QStringLiteral("t.vnt"));
    // Points into loaded, which outlives every use below. The last tagged picture wins, and the
    // template holds only one.
    const TItem *kept = nullptr;
    for (const TItem &item : loaded.body.items) {
        if (item.isPicture() && !item.tag.isEmpty())
            kept = &item;
    }
    QVERIFY(kept);
    QCOMPARE(kept->extraProperty(ppImageWidth), shown);
    // Saving and loading keeps the 600 dpi bitmap at its size, and the decode below reads it back
    // to the same code.
    QCOMPARE(kept->graphic->size(), picture.graphic->size());
    QCOMPARE(TBarcodeFormatParams::read(definitionOf(*kept).formatParameters()).symbology2D,
             int(sym2DQrCode));
#ifdef VANTERO_HAVE_ZXING
    {
        const QImage image = kept->graphic->image().convertToFormat(QImage::Format_Grayscale8);
        const ZXing::ImageView view(image.constBits(), image.width(), image.height(),
                                    ZXing::ImageFormat::Lum, int(image.bytesPerLine()));
        QCOMPARE(QString::fromStdString(ZXing::ReadBarcode(view, ZXing::DecodeHints()).text()),
                 code);
    }
#endif

    QTextCursor cursor = m_editor->textCursor();
    cursor.setPosition(7);
    m_editor->setTextCursor(cursor);
    {
        TfrmBuildBC dialog;
        QVERIFY(dialog.PrepareForCurrentBarcode(m_editor));
        auto *type = control<QComboBox>(&dialog, "cbBarCodeType");
        // Reopening restores the 2D type, error correction level, module size and quiet zone from
        // the stored parameters.
        QCOMPARE(type->currentIndex(), BarcodeTypeCount);
        QCOMPARE(control<QComboBox>(&dialog, "cb2DErrorCorrection")->currentIndex(), 4);
        QCOMPARE(control<QSpinBox>(&dialog, "e2DModuleSize")->value(), 60);
        QCOMPARE(control<QSpinBox>(&dialog, "e2DQuietZone")->value(), 4);
        control<QLineEdit>(&dialog, "eCode")->setText(QStringLiteral("VANTERO-1"));
        type->setCurrentIndex(int(bcCode39));
        emit type->activated(int(bcCode39));
        // Choosing a linear type disables the 2D controls.
        QVERIFY(!control<QComboBox>(&dialog, "cb2DErrorCorrection")->isEnabled());
        control<QPushButton>(&dialog, "btnApply")->click();
        QVERIFY(m_prompts->messages.isEmpty());
        dialog.reject();
    }
    const TItem linear = taggedItem(*m_editor);
    // Applying a linear code over the QR Code resets symbology2D to 0 and clears the stored
    // picture width and height.
    QCOMPARE(TBarcodeFormatParams::read(definitionOf(linear).formatParameters()).symbology2D, 0);
    QCOMPARE(linear.extraProperty(ppImageWidth), 0);
    QCOMPARE(linear.extraProperty(ppImageHeight), 0);
}

QTEST_MAIN(TestBuildBC)
#include "tst_buildbc.moc"
