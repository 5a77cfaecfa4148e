#include "TfrmPageSetup.h"

#include "TTitleFit.h"
#include "ui_TfrmPageSetup.h"

#include <QLineEdit>
#include <QPageSize>

namespace {

constexpr QPageSize::PageSizeId Papers[] = {
    QPageSize::A4,         QPageSize::Letter,     QPageSize::Legal,     QPageSize::A3,
    QPageSize::A5,         QPageSize::B5,         QPageSize::Executive, QPageSize::EnvelopeDL,
    QPageSize::EnvelopeC5, QPageSize::Envelope10, QPageSize::Tabloid,
};

// How many characters of a header or footer its box shows at least.
constexpr int HeaderFooterChars = 50;

} // namespace

TfrmPageSetup::TfrmPageSetup(const TPageSettings &page, bool inches, QWidget *parent)
    : QDialog(parent), ui(new Ui::TfrmPageSetup), m_page(page), m_inches(inches)
{
    ui->setupUi(this);
    TTitleFit::apply(this);
    for (QPageSize::PageSizeId id : Papers)
        ui->cbPaper->addItem(QPageSize::name(id), QPageSize::windowsId(id));
    int index = ui->cbPaper->findData(page.paperCode);
    if (index < 0) {
        // A code this list does not show (a rotated size, a driver's own) stays selectable.
        const QPageSize::PageSizeId id = QPageSize::id(page.paperCode);
        const QString name = page.hasCustomPaper()
                                 ? TPageSettings::customPaperName(page.customPaperMM)
                             : id == QPageSize::Custom ? tr("Paper code %1").arg(page.paperCode)
                                                       : QPageSize::name(id);
        ui->cbPaper->addItem(name, page.paperCode);
        index = ui->cbPaper->count() - 1;
    }
    ui->cbPaper->setCurrentIndex(index);
    ui->cbPaper->setEnabled(page.hasDeviceMode);
    (page.landscape ? ui->rbLandscape : ui->rbPortrait)->setChecked(true);

    const double scale = inches ? 1 / 25.4 : 1;
    const QString suffix = inches ? tr(" in") : tr(" mm");
    m_lengths = {
        {ui->eTop, &TPageSettings::topMarginMM, 0},
        {ui->eBottom, &TPageSettings::bottomMarginMM, 0},
        {ui->eLeft, &TPageSettings::leftMarginMM, 0},
        {ui->eRight, &TPageSettings::rightMarginMM, 0},
        {ui->eHeaderY, &TPageSettings::headerYMM, 0},
        {ui->eFooterY, &TPageSettings::footerYMM, 0},
    };
    for (Length &length : m_lengths) {
        QDoubleSpinBox *box = length.box;
        box->setDecimals(inches ? 3 : 2);
        box->setSingleStep(inches ? 0.1 : 1);
        box->setMaximum(inches ? 40 : 999);
        box->setSuffix(suffix);
        box->setValue(page.*length.member * scale);
        length.shown = box->value();
    }
    ui->cbMirror->setChecked(page.mirrorMargins);
    // A header or footer is a line of the page: its boxes show a good part of one, both alike.
    const int lineWidth = ui->eHeader->fontMetrics().averageCharWidth() * HeaderFooterChars;
    for (QLineEdit *edit : {ui->eHeader, ui->eFooter})
        edit->setMinimumWidth(lineWidth);
    ui->eHeader->setText(page.headerText);
    ui->eFooter->setText(page.footerText);
    connect(ui->buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui->buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

TfrmPageSetup::~TfrmPageSetup()
{
    delete ui;
}

TPageSettings TfrmPageSetup::pageSettings() const
{
    TPageSettings page = m_page;
    const double scale = m_inches ? 25.4 : 1;
    for (const Length &length : m_lengths) {
        if (length.box->value() != length.shown)
            page.*length.member = length.box->value() * scale;
    }
    page.mirrorMargins = ui->cbMirror->isChecked();
    page.headerText = ui->eHeader->text();
    page.footerText = ui->eFooter->text();
    page.landscape = ui->rbLandscape->isChecked();
    if (page.hasDeviceMode) {
        page.paperCode = ui->cbPaper->currentData().toInt();
        if (page.paperCode != DmPaperUser)
            page.customPaperMM = QSizeF();
    }
    return page;
}
