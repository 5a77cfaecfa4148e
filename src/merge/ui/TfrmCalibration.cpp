#include "TfrmCalibration.h"

#include "PrintJob.h"
#include "PrinterPageSettings.h"
#include "Printing.h"
#include "SafeFile.h"
#include "UserPrompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

void showMessage(TUserPrompts::Kind kind, const QString &text)
{
    TUserPrompts::current().message(kind, text, TUserPrompts::Ok, TUserPrompts::Ok);
}

QSpinBox *spinBox(QWidget *parent, const char *name, int minimum, int maximum,
                  const QString &suffix)
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(minimum, maximum);
    box->setSuffix(suffix);
    return box;
}

} // namespace

TfrmCalibration::TfrmCalibration(const QString &settingsPath, const QString &printer,
                                 const TPageSettings &page, const TDocument &templ, QWidget *parent)
    : QDialog(parent), m_settingsPath(settingsPath), m_page(page), m_template(templ)
{
    setObjectName(QStringLiteral("frmCalibration"));
    setWindowTitle(tr("Printer Calibration"));
    cbPrinter = new QComboBox(this);
    cbPrinter->setObjectName(QStringLiteral("cbPrinter"));
    QStringList printers = QPrinterInfo::availablePrinterNames();
    if (!printer.isEmpty() && !printers.contains(printer))
        printers.prepend(printer);
    cbPrinter->addItems(printers);
    cbPrinter->setCurrentIndex(qMax(0, int(printers.indexOf(printer))));
    eOffsetX = spinBox(this, "eOffsetX", -TPrinterCalibration::MaxOffset,
                       TPrinterCalibration::MaxOffset, tr(" tenths of a mm"));
    eOffsetY = spinBox(this, "eOffsetY", -TPrinterCalibration::MaxOffset,
                       TPrinterCalibration::MaxOffset, tr(" tenths of a mm"));
    eScale = spinBox(this, "eScale", TPrinterCalibration::MinScale, TPrinterCalibration::MaxScale,
                     tr(" per mille"));
    cbApplyToSheet = new QCheckBox(tr("Print the sheet &with these values, to check them"), this);
    cbApplyToSheet->setObjectName(QStringLiteral("cbApplyToSheet"));
    lblProblems = new QLabel(this);
    lblProblems->setObjectName(QStringLiteral("lblProblems"));
    lblProblems->setWordWrap(true);
    lblProblems->setStyleSheet(QStringLiteral("color: #b00000"));
    lblProblems->hide();
    btnAlignmentSheet = new QPushButton(tr("Print &Alignment Sheet"), this);
    btnAlignmentSheet->setObjectName(QStringLiteral("btnAlignmentSheet"));
    btnAlignmentSheet->setAutoDefault(false);

    auto *explanation = new QLabel(
        tr("Print the alignment sheet, then read off the paper how far the marks lie right of "
           "and below their place, and how long the printer makes 1000 mm."),
        this);
    explanation->setWordWrap(true);
    auto *form = new QFormLayout;
    form->addRow(tr("&Printer:"), cbPrinter);
    form->addRow(tr("Offset &right:"), eOffsetX);
    form->addRow(tr("Offset &down:"), eOffsetY);
    form->addRow(tr("&Scale:"), eScale);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnCancel"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(explanation);
    layout->addLayout(form);
    layout->addWidget(lblProblems);
    layout->addWidget(btnAlignmentSheet);
    layout->addWidget(cbApplyToSheet);
    layout->addWidget(buttons);

    connect(cbPrinter, &QComboBox::currentIndexChanged, this, &TfrmCalibration::cbPrinterChange);
    connect(btnAlignmentSheet, &QPushButton::clicked, this,
            &TfrmCalibration::btnAlignmentSheetClick);
    connect(buttons, &QDialogButtonBox::accepted, this, &TfrmCalibration::btnOKClick);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    cbPrinterChange();
}

QString TfrmCalibration::printerName() const
{
    return cbPrinter->currentText();
}

TPrinterCalibration TfrmCalibration::calibration() const
{
    TPrinterCalibration calibration;
    calibration.offsetX = eOffsetX->value();
    calibration.offsetY = eOffsetY->value();
    calibration.scale = eScale->value();
    return calibration;
}

void TfrmCalibration::cbPrinterChange()
{
    QStringList problems;
    const TPrinterCalibration stored =
        TPrinterCalibration::load(m_settingsPath, printerName(), &problems);
    eOffsetX->setValue(stored.offsetX);
    eOffsetY->setValue(stored.offsetY);
    eScale->setValue(stored.scale);
    // What the file holds and cannot be used is said here; OK writes the boxes over it.
    lblProblems->setText(problems.join(QLatin1Char('\n')));
    lblProblems->setVisible(!problems.isEmpty());
    btnAlignmentSheet->setEnabled(!printerName().isEmpty());
}

void TfrmCalibration::btnAlignmentSheetClick()
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(printerName());
    if (info.isNull()) {
        showMessage(TUserPrompts::Error,
                    tr("There is no printer named \"%1\".").arg(printerName()));
        return;
    }
    QPrinter printer(info, QPrinter::HighResolution);
    applyToPrinter(m_page, printer);
    setUpPrinter(printer, m_page);
    printer.setDocName(tr("Alignment sheet"));
    TDocumentCopies copies(m_template);
    TPrintJob job(copies, m_page, TPrintOptions{});
    const bool calibrated = cbApplyToSheet->isChecked();
    const TPrinterCalibration values = calibration();
    if (calibrated)
        job.setCalibration(values);
    job.setAlignmentSheet(
        true, calibrated && !values.isNone()
                  ? tr("Printed on \"%1\" with offset %2, %3 (tenths of a millimetre) and scale "
                       "%4 per mille: every mark should lie at its place.")
                        .arg(printerName())
                        .arg(values.offsetX)
                        .arg(values.offsetY)
                        .arg(values.scale)
                  : tr("Printed on \"%1\" without calibration.").arg(printerName()));
    if (!job.print(printer))
        showMessage(TUserPrompts::Error,
                    tr("The printer \"%1\" could not be started.").arg(printerName()));
}

void TfrmCalibration::btnOKClick()
{
    if (printerName().isEmpty()) {
        // No printer is set up here: there is nothing to store the values for.
        showMessage(TUserPrompts::Error, tr("There is no printer to calibrate."));
        return;
    }
    try {
        TPrinterCalibration::save(m_settingsPath, printerName(), calibration());
    } catch (const EWriteError &error) {
        // Nothing is lost: the dialog stays open with the values typed.
        showMessage(TUserPrompts::Error, error.message());
        return;
    }
    accept();
}
