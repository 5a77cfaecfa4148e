#include "TBarcodeSettings.h"

#include "FieldFormatter.h"
#include "FieldPropLists.h"
#include "UserPrompts.h"
#include "ui_TBarcodeSettings.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLocale>

namespace {

const char *const TextPositions[] = {"Top Left",    "Top Right",    "Top Center",
                                     "Bottom Left", "Bottom Right", "Bottom Center"};

void showError(const QString &text)
{
    TUserPrompts::current().message(TUserPrompts::Error, text, TUserPrompts::Ok, TUserPrompts::Ok);
}

// An integer box's value: the fallback when its text is not a whole number.
int boxInteger(const QLineEdit *box, int fallback)
{
    bool ok = false;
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
    for (const TBCdata &data : BCdata)
        ui->cbBarCodeType->addItem(QLatin1String(data.listText));
    ui->cbBarCodeType->setCurrentIndex(int(m_barcode.Typ()));
    for (const char *position : TextPositions)
        ui->cbTextPosition->addItem(QLatin1String(position));
    ui->cbTextPosition->setCurrentIndex(int(stpTopLeft));
    auto *angles = new QButtonGroup(this);
    angles->addButton(ui->rbAngle0, 0);
    angles->addButton(ui->rbAngle90, 1);
    angles->addButton(ui->rbAngleMinus90, 2);
    ui->rbAngle0->setChecked(true);
    ui->BCBarsColor->setColor(m_barcode.ColorBar());
    ui->BCBackColor->setColor(m_barcode.Color());
    m_font = m_barcode.ShowTextFont();
    m_problemLabel = new QLabel(this);
    m_problemLabel->setObjectName(QStringLiteral("lblCodeProblem"));
    m_problemLabel->setWordWrap(true);
    m_problemLabel->setStyleSheet(QStringLiteral("color: #b00000"));
    m_problemLabel->hide();
    ui->gridLayout->addWidget(m_problemLabel, ui->gridLayout->rowCount(), 0, 1, -1);
    showValues();

    // Activation, not index changes: only the user's choice sets the barcode.
    connect(ui->cbBarCodeType, &QComboBox::activated, this, &TBarcodeSettings::cbBarCodeTypeClick);
    connect(ui->CBCheckSum, &QCheckBox::clicked, this, &TBarcodeSettings::CBCheckSumClick);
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
    m_onChange = connect(&m_barcode, &TAsBarcode::OnChange, this, &TBarcodeSettings::refresh);
}

TBarcodeSettings::~TBarcodeSettings() = default;

template<typename F> void TBarcodeSettings::guarded(F &&change)
{
    try {
        change();
    } catch (const Exception &error) {
        showError(error.message());
    }
}

void TBarcodeSettings::refresh()
{
    guarded([this] { m_picture = paintBarcodeImage(m_barcode); });
    showValues();
    checkCode();
}

void TBarcodeSettings::setCode(const QString &code)
{
    m_code = code;
    checkCode();
}

void TBarcodeSettings::checkCode()
{
    m_codeProblem.clear();
    if (!m_code.isNull()) {
        // Encoding alone decides; the barcode itself keeps the text it has until Apply.
        try {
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
        ui->eWidth->setText(QString::number(m_barcode.Width()));
    } catch (const Exception &) {
        // The text cannot be encoded: the refresh has said so, the box keeps its value.
    }
    ui->eHeight->setText(QString::number(m_barcode.Height()));
    ui->eRatio->setText(QLocale().toString(m_barcode.Ratio()));
    ui->eModulo->setText(QString::number(m_barcode.Modul()));
}

void TBarcodeSettings::loadFormat(const TBarcodeFormatParams &params)
{
    // One repaint for the whole format, not one per property.
    disconnect(m_onChange);
    try {
        applyBarcodeParams(m_barcode, params);
    } catch (...) {
        m_onChange = connect(&m_barcode, &TAsBarcode::OnChange, this, &TBarcodeSettings::refresh);
        throw;
    }
    m_onChange = connect(&m_barcode, &TAsBarcode::OnChange, this, &TBarcodeSettings::refresh);
    ui->cbBarCodeType->setCurrentIndex(int(m_barcode.Typ()));
    ui->CBCheckSum->setChecked(m_barcode.Checksum());
    const double angle = m_barcode.Angle();
    (angle == 90    ? ui->rbAngle90
     : angle == -90 ? ui->rbAngleMinus90
                    : ui->rbAngle0)
        ->setChecked(true);
    const bool showCode = m_barcode.ShowText() != bcoNone;
    ui->cbShowCode->setChecked(showCode);
    if (showCode)
        ui->cbTextPosition->setCurrentIndex(int(m_barcode.ShowTextPosition()));
    m_font.setFamily(m_barcode.ShowTextFont().family());
    m_font.setPointSize(qMax(1, m_barcode.ShowTextFont().pointSize()));
    ui->BCBarsColor->setColor(m_barcode.ColorBar());
    ui->BCBackColor->setColor(m_barcode.Color());
    refresh();
}

void TBarcodeSettings::connectColorLists()
{
    disconnect(m_barsChange);
    disconnect(m_backChange);
    m_barsChange = connect(ui->BCBarsColor, &QComboBox::currentIndexChanged, this,
                           &TBarcodeSettings::BCBarsColorChange);
    m_backChange = connect(ui->BCBackColor, &QComboBox::currentIndexChanged, this,
                           &TBarcodeSettings::BCBackColorChange);
}

TBarcodeFormatParams TBarcodeSettings::paint(const QString &text)
{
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
    m_barcode.setText(text);
    m_picture = QImage();
    QImage painted = paintBarcodeImage(m_barcode);
    const TBarcodeFormatParams params = barcodeFormatOf(m_barcode);
    m_picture = painted;
    return params;
}

void TBarcodeSettings::cbBarCodeTypeClick()
{
    guarded([this] { m_barcode.setTyp(TBarcodeType(ui->cbBarCodeType->currentIndex())); });
}

void TBarcodeSettings::CBCheckSumClick()
{
    guarded([this] { m_barcode.setChecksum(ui->CBCheckSum->isChecked()); });
}

void TBarcodeSettings::eWidthExit()
{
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
    const double angle = ui->rbAngle90->isChecked()        ? 90.0
                         : ui->rbAngleMinus90->isChecked() ? -90.0
                                                           : 0.0;
    guarded([this, angle] { m_barcode.setAngle(angle); });
}

void TBarcodeSettings::cbShowCodeClick()
{
    guarded([this] {
        if (ui->cbShowCode->isChecked()) {
            if (ui->cbTextPosition->currentIndex() < 0)
                ui->cbTextPosition->setCurrentIndex(0);
            m_barcode.setShowTextPosition(TShowTextPosition(ui->cbTextPosition->currentIndex()));
            m_barcode.setShowTextFont(m_font, m_barcode.ShowTextFontColor());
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
    m_font = font;
    guarded([this, font] { m_barcode.setShowTextFont(font, m_barcode.ShowTextFontColor()); });
}

void TBarcodeSettings::BCBarsColorChange()
{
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
