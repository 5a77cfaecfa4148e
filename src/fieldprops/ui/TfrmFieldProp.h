#pragma once

#include "DocumentOps.h"
#include "FieldTag.h"
#include "FormatSettings.h"

#include <QDialog>

#include <memory>
#include <optional>

class QTextEdit;
class TBarcodeSettings;
class TdmDataSrc;

namespace Ui {
class TfrmFieldProp;
}

// The field properties dialog: the output format and the record action of one data field.
// Each Apply formats the field's value in the data source's current record, stores the format
// in the field's tag and puts the result in the template in place of the field.
class TfrmFieldProp : public QDialog
{
    Q_OBJECT
public:
    TfrmFieldProp(TdmDataSrc &dataSource, QWidget *parent = nullptr); // FormCreate
    ~TfrmFieldProp() override;

    // Selects the field at the editor's caret and loads its format; false (after saying why)
    // when its tag cannot be read, and the dialog is then not to be shown.
    bool PrepareForCurrentField(QTextEdit *editor);

    void btnApplyClick();
    void rgActionClick();
    void btnDefImageClick();
    void elDefaultImgExit();
    void btnRootFolderClick();
    void cbUseSymbolClick();
    void eSymbolChange();
    void cbThousandClick();
    void elDecimalsChange();
    void lbNegNumberClick();

    // What the dialog holds for the field (for the editor and tests).
    const TFieldTag &fieldTag() const { return m_tag; }
    const TFieldDBTag &fieldDBTag() const { return m_dbTag; }
    bool newField() const { return m_newField; }
    const TFormatSettings &numberSettings() const { return m_settings; }
    TBarcodeSettings *barcodeSettings() const;

public slots:
    void done(int result) override;

private:
    void FormClose();
    void fillNegativeFormats();
    void loadPage(int page);
    // The current record's column of the field; raises when the query has none.
    int currentColumn() const;
    void applyNumber();
    void applyString();
    void applyDateTime();
    void applyImage();
    void applyBarcode();
    void storeFormat(int kind, const QString &parameters);
    void writeBackText();
    void writeBackPicture(const TGraphicPtr &graphic, std::optional<QSize> size = std::nullopt);
    void reselect(int start);
    bool defaultImageLoads(TPicture &picture) const;

    std::unique_ptr<Ui::TfrmFieldProp> ui;
    class QCheckBox *m_removeEmptyLine = nullptr;
    class QCheckBox *m_shrink = nullptr;
    class QDoubleSpinBox *m_shrinkPoints = nullptr;
    TdmDataSrc &m_dataSource;
    QTextEdit *m_editor = nullptr;
    TFieldTag m_tag;
    TFieldDBTag m_dbTag;
    bool m_newField = false;
    bool m_defaultImageChecked = false;
    bool m_closed = true; // until prepared: closing then leaves the editor alone
    QString m_displayText;
    QString m_pictureFilter; // the picture chooser's last filter, while the dialog exists
    TFormatSettings m_settings;
    QString m_localeSymbol;
    QChar m_localeThousand;
    int m_fieldStart = 0; // document position of the field's first item
};
