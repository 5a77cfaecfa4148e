#pragma once

#include "Document.h"
#include "PageSettings.h"
#include "PrinterCalibration.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

// The printer calibration dialog, reached from the merge dialog's Printer Setup: the offset
// and scale of one printer, as the user reads them off the alignment sheet that printer
// printed, kept in the settings file. OK stores them; Cancel leaves the file as it was.
class TfrmCalibration : public QDialog
{
    Q_OBJECT
public:
    // templ: the template whose sheet the alignment sheet shows; printer: the one chosen.
    TfrmCalibration(const QString &settingsPath, const QString &printer, const TPageSettings &page,
                    const TDocument &templ, QWidget *parent = nullptr);

    QString printerName() const;
    // The values the boxes hold.
    TPrinterCalibration calibration() const;

    void cbPrinterChange();
    // Prints the template's alignment sheet on the chosen printer: without calibration, so
    // that the printer's own error is what the paper shows, unless the check box asks to check
    // the values in the boxes.
    void btnAlignmentSheetClick();
    void btnOKClick();

private:
    QString m_settingsPath;
    TPageSettings m_page;
    TDocument m_template;
    QComboBox *cbPrinter;
    QSpinBox *eOffsetX;
    QSpinBox *eOffsetY;
    QSpinBox *eScale;
    QCheckBox *cbApplyToSheet;
    QLabel *lblProblems;
    QPushButton *btnAlignmentSheet;
};
