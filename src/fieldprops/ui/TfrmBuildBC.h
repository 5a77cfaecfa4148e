#pragma once

#include "FieldTag.h"

#include <QDialog>

#include <memory>

class QTextEdit;
class TBarcodeSettings;

namespace Ui {
class TfrmBuildBC;
}

// The bar code dialog: edits a fixed barcode of the template, a picture whose code is typed
// here instead of read from the data source.
class TfrmBuildBC : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmBuildBC(QWidget *parent = nullptr); // FormCreate
    ~TfrmBuildBC() override;

    // Selects the barcode at the editor's caret and loads its settings; false (after saying
    // why) when its tag cannot be read, and the dialog is then not to be shown.
    bool PrepareForCurrentBarcode(QTextEdit *editor);
    void btnApplyClick();

    const TFieldDBTag &fieldDBTag() const { return m_dbTag; }
    bool newBarcode() const { return m_newBarcode; }
    TBarcodeSettings *barcodeSettings() const;

public slots:
    void done(int result) override;

private:
    void FormClose();

    std::unique_ptr<Ui::TfrmBuildBC> ui;
    QTextEdit *m_editor = nullptr;
    TFieldTag m_tag;
    TFieldDBTag m_dbTag;
    bool m_newBarcode = false;
    bool m_closed = true; // until prepared: closing then leaves the editor alone
};
