/*
 * Builds the barcode settings panel. Each control's handler changes one TAsBarcode property, or,
 * for a two-dimensional code, the T2DOptions kept beside it. The component's OnChange then runs
 * refresh, which repaints the off-screen picture, writes width, height, ratio and module back into
 * their boxes and checks the code again. A two-dimensional code never becomes the component's
 * type: it is drawn from format2D through barcodeGraphic, and the linear controls are disabled
 * while it is chosen. loadFormat and paint disconnect OnChange while they set many properties,
 * then reconnect it, also on a throw. The owning dialog calls loadFormat, then setCode, then
 * connectColorLists, and calls paint on Apply.
 */
#include "TBarcodeSettings.h"

#include "FieldFormatter.h"
#include "FieldPropLists.h"
#include "FieldTag.h"
#include "UserPrompts.h"
#include "ui_TBarcodeSettings.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QSpinBox>

namespace {

// Rows of cbTextPosition; a row index is cast to TShowTextPosition and back, so this order must
// follow that enumeration.
const char *const TextPositions[] = {"Top Left",    "Top Right",    "Top Center",
                                     "Bottom Left", "Bottom Right", "Bottom Center"};

void showError(const QString &text)
{
    // An error box with OK as its only button.
    TUserPrompts::current().message(TUserPrompts::Error, text, TUserPrompts::Ok, TUserPrompts::Ok);
}

// An integer box's value: the fallback when its text is not a whole number.
int boxInteger(const QLineEdit *box, int fallback)
{
    bool ok = false;
    // Spaces around the number are ignored; " 120 " gives 120, while "", "12a" or a number too
    // large for int give the fallback.
    const int value = box->text().trimmed().toInt(&ok);
    return ok ? value : fallback;
}

} // namespace

TBarcodeSettings::TBarcodeSettings(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::TBarcodeSettings>())
{
    ui->setupUi(this);
    // Enter in the dialog applies; it must not open the font chooser.
    ui->BtnFont->setAutoDefault(false);
    // cbBarCodeTypeClick and loadFormat read row BarcodeTypeCount + s - 1 as symbology s, so
    // BCdata must have exactly BarcodeTypeCount entries.
    for (const TBCdata &data : BCdata)
        ui->cbBarCodeType->addItem(QLatin1String(data.listText));
    // The two-dimensional codes follow the linear ones, so the index of a linear one is its Typ.
    for (int s = 1; s < Symbology2DCount; ++s)
        ui->cbBarCodeType->addItem(symbology2DName(s));
    ui->cbBarCodeType->setCurrentIndex(int(m_barcode.Typ()));
    for (const char *position : TextPositions)
        ui->cbTextPosition->addItem(QLatin1String(position));
    ui->cbTextPosition->setCurrentIndex(int(stpTopLeft));
    // The ids are never read back: rgAngleClick asks each button whether it is checked.
    auto *angles = new QButtonGroup(this);
    angles->addButton(ui->rbAngle0, 0);
    angles->addButton(ui->rbAngle90, 1);
    angles->addButton(ui->rbAngleMinus90, 2);
    ui->rbAngle0->setChecked(true);
    ui->BCBarsColor->setColor(m_barcode.ColorBar());
    ui->BCBackColor->setColor(m_barcode.Color());
    // The font dialog and the show-code check box start from the component's own caption font.
    m_font = m_barcode.ShowTextFont();
    m_problemLabel = new QLabel(this);
    m_problemLabel->setObjectName(QStringLiteral("lblCodeProblem"));
    m_problemLabel->setWordWrap(true);
    m_problemLabel->setStyleSheet(QStringLiteral("color: #b00000"));
    // Stays hidden until checkCode finds a reason.
    m_problemLabel->hide();
    add2DControls();
    // add2DControls appends its rows first, so the problem label goes on the row after them,
    // spanning every column.
    ui->gridLayout->addWidget(m_problemLabel, ui->gridLayout->rowCount(), 0, 1, -1);
    // Fills the four boxes and sets the enabled state of the 2D controls for the linear type the
    // component starts with.
    showValues();
    show2DControls();

    // Activation, not index changes: only the user's choice sets the barcode.
    connect(ui->cbBarCodeType, &QComboBox::activated, this, &TBarcodeSettings::cbBarCodeTypeClick);
    // clicked rather than toggled: loadFormat's setChecked must not write the value back to the
    // component.
    connect(ui->CBCheckSum, &QCheckBox::clicked, this, &TBarcodeSettings::CBCheckSumClick);
    // editingFinished comes on Enter or when focus leaves, so a half-typed number is never
    // applied.
    connect(ui->eWidth, &QLineEdit::editingFinished, this, &TBarcodeSettings::eWidthExit);
    connect(ui->eHeight, &QLineEdit::editingFinished, this, &TBarcodeSettings::eHeightExit);
    connect(ui->eRatio, &QLineEdit::editingFinished, this, &TBarcodeSettings::eRatioExit);
    connect(ui->eModulo, &QLineEdit::editingFinished, this, &TBarcodeSettings::eModuloExit);
    connect(angles, &QButtonGroup::idClicked, this, &TBarcodeSettings::rgAngleClick);
    connect(ui->cbShowCode, &QCheckBox::clicked, this, &TBarcodeSettings::cbShowCodeClick);
    connect(ui->cbTextPosition, &QComboBox::activated, this,
            &TBarcodeSettings::cbTextPositionChange);
    connect(ui->BtnFont, &QPushButton::clicked, this, &TBarcodeSettings::BtnFontClick);
    connect(ui->btnBarsColorChange, &QToolButton::clicked, this,
            &TBarcodeSettings::btnBarsColorChangeClick);
    connect(ui->btnBackColorChange, &QToolButton::clicked, this,
            &TBarcodeSettings::btnBackColorChangeClick);
    // Kept so that loadFormat and paint can hold repaints off and reconnect.
    m_onChange = connect(&m_barcode, &TAsBarcode::OnChange, this, &TBarcodeSettings::refresh);
}

TBarcodeSettings::~TBarcodeSettings() = default;

void TBarcodeSettings::add2DControls()
{
    auto addRow = [this](const QString &caption, QWidget *box, const char *labelName) {
        auto *label = new QLabel(caption, this);
        label->setObjectName(QLatin1String(labelName));
        label->setBuddy(box);
        // rowCount is the first free row, so each call appends below the form's rows.
        const int row = ui->gridLayout->rowCount();
        ui->gridLayout->addWidget(label, row, 0);
        ui->gridLayout->addWidget(box, row, 1, 1, -1);
    };
    m_errorCorrection = new QComboBox(this);
    m_errorCorrection->setObjectName(QStringLiteral("cb2DErrorCorrection"));
    addRow(tr("Error correction:"), m_errorCorrection, "lbl2DErrorCorrection");
    m_moduleSize = new QSpinBox(this);
    m_moduleSize->setObjectName(QStringLiteral("e2DModuleSize"));
    m_moduleSize->setRange(1, 10000);
    m_moduleSize->setValue(m_twoD.moduleSize);
    addRow(tr("Module (0.01 mm):"), m_moduleSize, "lbl2DModuleSize");
    m_quietZone = new QSpinBox(this);
    m_quietZone->setObjectName(QStringLiteral("e2DQuietZone"));
    m_quietZone->setRange(0, 100);
    m_quietZone->setValue(m_twoD.quietZone);
    addRow(tr("Quiet zone (modules):"), m_quietZone, "lbl2DQuietZone");
    // activated, not currentIndexChanged: show2DControls clears and refills this list, and that
    // must not run the handler.
    connect(m_errorCorrection, &QComboBox::activated, this,
            &TBarcodeSettings::cb2DErrorCorrectionChange);
    // The handlers ignore an unchanged value, so leaving the box without editing causes no
    // repaint.
    connect(m_moduleSize, &QSpinBox::editingFinished, this, &TBarcodeSettings::e2DModuleSizeExit);
    connect(m_quietZone, &QSpinBox::editingFinished, this, &TBarcodeSettings::e2DQuietZoneExit);
}

// Shows the two-dimensional settings and lets only the controls that apply be used.
void TBarcodeSettings::show2DControls()
{
    const bool twoD = m_twoD.is2D();
    // Rebuilt for each symbology because a level index means something different in each one; with
    // no 2D symbology the list stays empty.
    m_errorCorrection->clear();
    switch (m_twoD.symbology) {
    case sym2DQrCode:
        m_errorCorrection->addItems(
            {tr("Automatic"), tr("L (7 %)"), tr("M (15 %)"), tr("Q (25 %)"), tr("H (30 %)")});
        break;
    case sym2DPdf417:
        m_errorCorrection->addItem(tr("Automatic"));
        for (int level = 0; level <= 8; ++level)
            m_errorCorrection->addItem(tr("Level %1").arg(level));
        break;
    case sym2DAztec:
        m_errorCorrection->addItems(
            {tr("Automatic"), tr("10 %"), tr("23 %"), tr("36 %"), tr("50 %")});
        break;
    case sym2DDataMatrix:
        m_errorCorrection->addItem(tr("ECC 200"));
        break;
    }
    // A stored level beyond this list is clamped to its last row, e.g. 6 under QR Code shows row 4
    // ("H (30 %)"); an empty list gets -1, which selects nothing.
    m_errorCorrection->setCurrentIndex(
        qMin(m_twoD.errorCorrection, int(m_errorCorrection->count()) - 1));
    // Data Matrix's single "ECC 200" row leaves nothing to choose, so the list stays disabled.
    m_errorCorrection->setEnabled(twoD && m_errorCorrection->count() > 1);
    m_moduleSize->setValue(m_twoD.moduleSize);
    m_moduleSize->setEnabled(twoD);
    m_quietZone->setValue(m_twoD.quietZone);
    m_quietZone->setEnabled(twoD);
    // A square of modules has no bar ratio, no check digit chosen and no caption.
    for (QWidget *linearOnly : std::initializer_list<QWidget *>{
             ui->CBCheckSum, ui->eWidth, ui->eHeight, ui->eRatio, ui->eModulo, ui->cbShowCode,
             ui->cbTextPosition, ui->BtnFont})
        linearOnly->setEnabled(!twoD);
}

TGraphicPtr TBarcodeSettings::pictureGraphic() const
{
    return m_twoD.is2D() ? TGraphic::fromImage(m_picture, "png") : TGraphic::fromImage(m_picture);
}

// The stored format of the two-dimensional code. The linear properties are not measured: the
// text need not suit the linear type the component still has.
TBarcodeFormatParams TBarcodeSettings::format2D() const
{
    TBarcodeFormatParams params;
    params.appliesProperties = true;
    // The stored linear type is bcCode128B whatever the component holds, and no width is set,
    // because the component's Width() encodes the text and can throw.
    params.typ = bcCode128B;
    params.height = m_barcode.Height();
    params.ratio = m_barcode.Ratio();
    params.modul = m_barcode.Modul();
    params.angle = int(m_barcode.Angle());
    params.fontName = m_barcode.ShowTextFont().family();
    // QFont::pointSize is -1 for a font sized in pixels, so the stored size is at least 1.
    params.fontSize = qMax(1, m_barcode.ShowTextFont().pointSize());
    params.colorBar = windowsValueFromColor(m_barcode.ColorBar());
    params.color = windowsValueFromColor(m_barcode.Color());
    params.symbology2D = m_twoD.symbology;
    params.errorCorrection2D = m_twoD.errorCorrection;
    params.moduleSize2D = m_twoD.moduleSize;
    params.quietZone2D = m_twoD.quietZone;
    return params;
}

void TBarcodeSettings::paint2D(const QString &text)
{
    const TBarcodeFormatParams params = format2D();
    const TGraphicPtr graphic = barcodeGraphic(params, text);
    const QSize size = graphic->size();
    // The graphic's size is in 96-dpi pixels; at 600 dpi the scale is 6.25, so a 100 by 100
    // graphic becomes a 625 by 625 image.
    const double scale = PictureDpi / 96.0;
    QImage image(qMax(1, qRound(size.width() * scale)), qMax(1, qRound(size.height() * scale)),
                 QImage::Format_RGB32);
    // Filled with the background colour first, so the area around the modules has the same colour
    // as the code's background.
    image.fill(m_barcode.Color());
    {
        QPainter painter(&image);
        // Maps the graphic's units onto the rounded image size, e.g. 625 / 100 = 6.25 in each
        // direction.
        painter.scale(double(image.width()) / size.width(), double(image.height()) / size.height());
        graphic->drawing()(painter);
    }
    // 600 / 0.0254 = 23622.05, rounded to 23622 dots per metre, so the image reports 600 dpi to
    // whoever prints it.
    const int dotsPerMetre = qRound(PictureDpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    // The picture and its display size change only after drawing succeeded; a throw from
    // barcodeGraphic leaves the previous ones.
    m_picture = image;
    m_displaySize = size;
}

template<typename F> void TBarcodeSettings::guarded(F &&change)
{
    // Only Exception is caught; any other exception passes on to the caller.
    try {
        change();
    } catch (const Exception &error) {
        showError(error.message());
    }
}

void TBarcodeSettings::refresh()
{
    if (m_twoD.is2D()) {
        // The preview shows the code being edited, or a sample until one is known.
        const QString code = m_code.isEmpty() ? QStringLiteral("0") : m_code;
        // A 2D encoding error opens no message box here; it is shown only in the label under the
        // settings.
        try {
            paint2D(code);
        } catch (const Exception &) {
            // checkCode below names the reason under the settings.
        }
        showValues();
        checkCode();
        return;
    }
    // A linear picture has no display size of its own; pictureSizeAfter decides its size from the
    // earlier picture.
    m_displaySize = QSize();
    // The assignment happens only after painting succeeded, so an error keeps the last picture and
    // is shown in a message box.
    guarded([this] { m_picture = paintBarcodeImage(m_barcode); });
    showValues();
    checkCode();
}

void TBarcodeSettings::setCode(const QString &code)
{
    // A null code means no code is known and is not checked; an empty but non-null code is encoded
    // and may be refused.
    m_code = code;
    checkCode();
}

void TBarcodeSettings::checkCode()
{
    m_codeProblem.clear();
    if (!m_code.isNull()) {
        // Encoding alone decides; the barcode itself keeps the text it has until Apply.
        try {
            // Encodes with the current settings only to learn whether they accept the code;
            // nothing is painted or stored.
            if (m_twoD.is2D())
                encode2D(m_twoD, m_code);
            else
                encodeBarcode(int(m_barcode.Typ()), m_code, m_barcode.Checksum(),
                              m_barcode.CheckSumMethod());
        } catch (const Exception &error) {
            m_codeProblem = error.message();
        }
    }
    m_problemLabel->setText(m_codeProblem);
    m_problemLabel->setVisible(!m_codeProblem.isEmpty());
}

void TBarcodeSettings::showValues()
{
    try {
        // Width() encodes the component's current text and throws when that text does not suit the
        // type.
        ui->eWidth->setText(QString::number(m_barcode.Width()));
    } catch (const Exception &) {
        // The text cannot be encoded: the refresh has said so, the box keeps its value.
    }
    ui->eHeight->setText(QString::number(m_barcode.Height()));
    // Written with the current locale so that eRatioExit reads it back with the same decimal
    // separator.
    ui->eRatio->setText(QLocale().toString(m_barcode.Ratio()));
    ui->eModulo->setText(QString::number(m_barcode.Modul()));
}

void TBarcodeSettings::loadFormat(const TBarcodeFormatParams &params)
{
    // One repaint for the whole format, not one per property.
    disconnect(m_onChange);
    try {
        // On any exception OnChange is reconnected before the exception is rethrown, so the panel
        // never stays deaf to the component.
        applyBarcodeParams(m_barcode, params);
    } catch (...) {
        m_onChange = connect(&m_barcode, &TAsBarcode::OnChange, this, &TBarcodeSettings::refresh);
        throw;
    }
    m_onChange = connect(&m_barcode, &TAsBarcode::OnChange, this, &TBarcodeSettings::refresh);
    // Reset first: a stored symbology2D of 0 means a linear code, which keeps the default options
    // with no 2D symbology.
    m_twoD = T2DOptions();
    if (params.symbology2D != 0) {
        m_twoD.symbology = params.symbology2D;
        m_twoD.errorCorrection = params.errorCorrection2D;
        m_twoD.moduleSize = params.moduleSize2D;
        m_twoD.quietZone = params.quietZone2D;
    }
    // Symbology s sits at row BarcodeTypeCount + s - 1, e.g. symbology 1 at row BarcodeTypeCount.
    ui->cbBarCodeType->setCurrentIndex(m_twoD.is2D() ? BarcodeTypeCount + m_twoD.symbology - 1
                                                     : int(m_barcode.Typ()));
    show2DControls();
    ui->CBCheckSum->setChecked(m_barcode.Checksum());
    const double angle = m_barcode.Angle();
    (angle == 90    ? ui->rbAngle90
     : angle == -90 ? ui->rbAngleMinus90
                    : ui->rbAngle0)
        ->setChecked(true);
    const bool showCode = m_barcode.ShowText() != bcoNone;
    ui->cbShowCode->setChecked(showCode);
    // With the caption off, the position list keeps its previous row for when the caption is
    // turned on again.
    if (showCode)
        ui->cbTextPosition->setCurrentIndex(int(m_barcode.ShowTextPosition()));
    // Only the family and size are copied; the other attributes of m_font stay as they were.
    m_font.setFamily(m_barcode.ShowTextFont().family());
    m_font.setPointSize(qMax(1, m_barcode.ShowTextFont().pointSize()));
    // Until connectColorLists has run, these selections do not reach the barcode.
    ui->BCBarsColor->setColor(m_barcode.ColorBar());
    ui->BCBackColor->setColor(m_barcode.Color());
    // Applying the format caused no repaint while OnChange was disconnected, so it is done once
    // here.
    refresh();
}

void TBarcodeSettings::connectColorLists()
{
    // Disconnected first so that a second call, one per prepared barcode, does not connect the
    // handlers twice.
    disconnect(m_barsChange);
    disconnect(m_backChange);
    m_barsChange = connect(ui->BCBarsColor, &QComboBox::currentIndexChanged, this,
                           &TBarcodeSettings::BCBarsColorChange);
    m_backChange = connect(ui->BCBackColor, &QComboBox::currentIndexChanged, this,
                           &TBarcodeSettings::BCBackColorChange);
}

TBarcodeFormatParams TBarcodeSettings::paint(const QString &text)
{
    // Its destructor reconnects OnChange on every way out of paint, including a throw from setText
    // or from painting.
    struct Reconnect
    {
        TBarcodeSettings *self;
        ~Reconnect()
        {
            self->m_onChange =
                connect(&self->m_barcode, &TAsBarcode::OnChange, self, &TBarcodeSettings::refresh);
        }
    };
    disconnect(m_onChange);
    Reconnect reconnect{this};
    // The text changes while OnChange is off, so no refresh runs in the middle of painting.
    m_barcode.setText(text);
    // Cleared first: when painting fails, no picture of earlier settings is left for Apply.
    m_picture = QImage();
    if (m_twoD.is2D()) {
        paint2D(text);
        return format2D();
    }
    m_displaySize = QSize();
    QImage painted = paintBarcodeImage(m_barcode);
    // barcodeFormatOf reads the encoded width and may throw; m_picture is set only after it has
    // succeeded.
    const TBarcodeFormatParams params = barcodeFormatOf(m_barcode);
    m_picture = painted;
    return params;
}

void TBarcodeSettings::cbBarCodeTypeClick()
{
    const int index = ui->cbBarCodeType->currentIndex();
    // The rows after the linear types are the 2D symbologies, e.g. row BarcodeTypeCount + 1 is
    // symbology 2.
    if (index >= BarcodeTypeCount) {
        const int symbology = index - BarcodeTypeCount + 1;
        // Choosing the symbology that is already set keeps its level.
        if (symbology != m_twoD.symbology) {
            // Levels mean something else in each symbology: a new one starts at its default.
            m_twoD.symbology = symbology;
            m_twoD.errorCorrection = 0;
        }
        show2DControls();
        refresh();
        return;
    }
    const bool was2D = m_twoD.is2D();
    m_twoD.symbology = sym2DNone;
    // Switched to linear before setTyp, so that the refresh run by the component's OnChange paints
    // a linear code.
    show2DControls();
    guarded([this, index] { m_barcode.setTyp(TBarcodeType(index)); });
    // Back to the linear type it had: the component sees no change, so repaint here.
    if (was2D)
        refresh();
}

void TBarcodeSettings::cb2DErrorCorrectionChange()
{
    // currentIndex is -1 when nothing is selected; that is stored as level 0.
    m_twoD.errorCorrection = qMax(0, m_errorCorrection->currentIndex());
    refresh();
}

void TBarcodeSettings::e2DModuleSizeExit()
{
    // Leaving the box without a change causes no repaint.
    if (m_moduleSize->value() == m_twoD.moduleSize)
        return;
    m_twoD.moduleSize = m_moduleSize->value();
    refresh();
}

void TBarcodeSettings::e2DQuietZoneExit()
{
    if (m_quietZone->value() == m_twoD.quietZone)
        return;
    m_twoD.quietZone = m_quietZone->value();
    refresh();
}

void TBarcodeSettings::CBCheckSumClick()
{
    guarded([this] { m_barcode.setChecksum(ui->CBCheckSum->isChecked()); });
}

void TBarcodeSettings::eWidthExit()
{
    // Text that is not a number is taken as 50 and applied; 0 or a negative number changes
    // nothing, and showValues then puts the component's width back in the box.
    const int width = boxInteger(ui->eWidth, 50);
    guarded([this, width] {
        if (width > 0)
            m_barcode.setWidth(width);
    });
    showValues();
}

void TBarcodeSettings::eHeightExit()
{
    const int height = boxInteger(ui->eHeight, 50);
    guarded([this, height] {
        if (height > 0)
            m_barcode.setHeight(height);
    });
    showValues();
}

void TBarcodeSettings::eRatioExit()
{
    bool ok = false;
    // Text the locale cannot read becomes 0 and is not applied; showValues then puts the kept
    // ratio back in the box.
    double ratio = QLocale().toDouble(ui->eRatio->text().trimmed(), &ok);
    if (!ok)
        ratio = 0;
    guarded([this, ratio] {
        if (ratio > 0)
            m_barcode.setRatio(ratio);
    });
    showValues();
}

void TBarcodeSettings::eModuloExit()
{
    // Text that is not a number is taken as 2.
    const int modul = boxInteger(ui->eModulo, 2);
    // The component refuses a Modul outside 1..49 without a word; the box then shows the
    // value it kept.
    guarded([this, modul] {
        if (modul > 0)
            m_barcode.setModul(modul);
    });
    showValues();
}

void TBarcodeSettings::rgAngleClick()
{
    // The buttons are read directly; anything but 90 or -90 is 0 degrees.
    const double angle = ui->rbAngle90->isChecked()        ? 90.0
                         : ui->rbAngleMinus90->isChecked() ? -90.0
                                                           : 0.0;
    guarded([this, angle] { m_barcode.setAngle(angle); });
}

void TBarcodeSettings::cbShowCodeClick()
{
    guarded([this] {
        if (ui->cbShowCode->isChecked()) {
            // With no position row selected, the first one ("Top Left") is used.
            if (ui->cbTextPosition->currentIndex() < 0)
                ui->cbTextPosition->setCurrentIndex(0);
            m_barcode.setShowTextPosition(TShowTextPosition(ui->cbTextPosition->currentIndex()));
            // The last font chosen in the font dialog is applied when the caption is turned on
            // again.
            m_barcode.setShowTextFont(m_font, m_barcode.ShowTextFontColor());
            // Set last, after the position and font are in place.
            m_barcode.setShowText(bcoCode);
        } else {
            m_barcode.setShowText(bcoNone);
        }
    });
}

void TBarcodeSettings::cbTextPositionChange()
{
    guarded([this] {
        m_barcode.setShowTextPosition(TShowTextPosition(ui->cbTextPosition->currentIndex()));
    });
}

void TBarcodeSettings::BtnFontClick()
{
    QFont font = m_barcode.ShowTextFont();
    if (!TUserPrompts::current().chooseFont(font, true))
        return;
    // m_font takes the choice even when the component refuses it below.
    m_font = font;
    guarded([this, font] { m_barcode.setShowTextFont(font, m_barcode.ShowTextFontColor()); });
}

void TBarcodeSettings::BCBarsColorChange()
{
    // Runs only once connectColorLists has connected it, when the user selects another entry.
    m_barcode.setColorBar(ui->BCBarsColor->color());
}

void TBarcodeSettings::BCBackColorChange()
{
    m_barcode.setColor(ui->BCBackColor->color());
}

void TBarcodeSettings::btnBarsColorChangeClick()
{
    QColor color = m_barcode.ColorBar();
    if (!TUserPrompts::current().chooseColor(color))
        return;
    // The colour is read back from the list because setColor may have added it as an opaque custom
    // entry, and the barcode gets that entry's colour.
    ui->BCBarsColor->setColor(color);
    m_barcode.setColorBar(ui->BCBarsColor->color());
}

void TBarcodeSettings::btnBackColorChangeClick()
{
    QColor color = m_barcode.Color();
    if (!TUserPrompts::current().chooseColor(color))
        return;
    ui->BCBackColor->setColor(color);
    m_barcode.setColor(ui->BCBackColor->color());
}

std::optional<QSize> pictureSizeAfter(const TFieldDBTag &before, const TBarcodeSettings &settings)
{
    // A 2D code is always shown at the size it was drawn for.
    if (settings.is2D())
        return settings.pictureDisplaySize();
    // An empty size, not no size: the bars' size replaces a size fitted to an earlier 2D picture;
    // any other earlier tag keeps the user's size (nullopt).
    if (before.valid() && before.formatKind() == fmBarcode &&
        TBarcodeFormatParams::read(before.formatParameters()).symbology2D != 0)
        return QSize();
    return std::nullopt;
}
