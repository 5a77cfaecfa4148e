/*
 * Runs the bar code dialog over a template editor. PrepareForCurrentBarcode selects the barcode
 * field at the caret, parses its field tag and the database tag inside it, and loads the stored
 * format into the shared settings panel. Apply paints the typed code, writes the painted format
 * and the code into a copy of the database tag, inserts the picture field over the selection and
 * selects the inserted range again. done runs FormClose once for each preparation, and
 * finishFieldDialog removes a new barcode that was never applied.
 */
#include "TfrmBuildBC.h"

#include "EditorFields.h"
#include "FormatParams.h"
#include "TBarcodeSettings.h"
#include "TTitleFit.h"
#include "UserPrompts.h"
#include "ui_TfrmBuildBC.h"

#include <QCheckBox>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

namespace {

void showError(const QString &text)
{
    TUserPrompts::current().message(TUserPrompts::Error, text, TUserPrompts::Ok, TUserPrompts::Ok);
}

} // namespace

TfrmBuildBC::TfrmBuildBC(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::TfrmBuildBC>())
{
    ui->setupUi(this);
    TTitleFit::apply(this);
    // The panel's check box is found by its object name; if it is renamed in the panel's form,
    // this rename is skipped.
    if (auto *checksum = ui->BarcodeSettings->findChild<QCheckBox *>(QStringLiteral("CBCheckSum")))
        checksum->setObjectName(QStringLiteral("cbCheckSum"));
    // What Apply would paint is checked as it is typed: a code the symbology cannot carry is
    // named before Apply, which refuses it.
    connect(ui->eCode, &QLineEdit::textChanged, this, [this](const QString &code) {
        // An empty box is checked as "0", the same code Apply paints.
        ui->BarcodeSettings->setCode(code.isEmpty() ? QStringLiteral("0") : code);
    });
    connect(ui->btnApply, &QPushButton::clicked, this, &TfrmBuildBC::btnApplyClick);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmBuildBC::~TfrmBuildBC() = default;

TBarcodeSettings *TfrmBuildBC::barcodeSettings() const
{
    return ui->BarcodeSettings;
}

bool TfrmBuildBC::PrepareForCurrentBarcode(QTextEdit *editor)
{
    m_editor = editor;
    const int start = selectFieldAtCaret(editor);
    const TBlockItems items(editor->document()->findBlock(start));
    const auto at = items.itemAt(start);
    m_tag.parse(at ? items.itemTag(at->item) : QString());
    if (!m_tag.valid()) {
        showError(QStringLiteral("Bar code with old format!"));
        return false;
    }
    m_dbTag.parse(m_tag.data());
    if (!m_dbTag.valid()) {
        showError(QStringLiteral("Bar code (DB) with old format!"));
        return false;
    }
    // A negative format kind marks a barcode with no stored format yet, which FormClose removes
    // unless Apply is tried.
    m_newBarcode = m_dbTag.formatKind() < 0;
    ui->BarcodeSettings->loadFormat(TBarcodeFormatParams::read(m_dbTag.formatParameters()));
    ui->eCode->setText(m_dbTag.columnName());
    // Checked after loadFormat so that the loaded settings judge the code; the colour lists are
    // connected last so that showing the stored colours sets nothing.
    ui->BarcodeSettings->setCode(ui->eCode->text().isEmpty() ? QStringLiteral("0")
                                                             : ui->eCode->text());
    ui->BarcodeSettings->connectColorLists();
    // Arms done so that closing now runs FormClose.
    m_closed = false;
    return true;
}

void TfrmBuildBC::btnApplyClick()
{
    if (!m_editor)
        return;
    // Once Apply was tried the barcode is the user's, even when this Apply fails.
    m_newBarcode = false;
    const QString code = ui->eCode->text();
    try {
        // A throw from paint leaves the editor and m_dbTag unchanged.
        const TBarcodeFormatParams params =
            ui->BarcodeSettings->paint(code.isEmpty() ? QStringLiteral("0") : code);
        TFieldDBTag definition = m_dbTag;
        definition.setFormatParameters(params.text());
        definition.setColumnName(code);
        definition.setFormatKind(fmBarcode);
        // Taken before insertion; the caret ends after the inserted field, so start..end selects
        // it again for the next Apply.
        const int start = m_editor->textCursor().selectionStart();
        insertPictureField(m_editor, ui->BarcodeSettings->pictureGraphic(), definition.text(),
                           m_tag.kind(), m_tag.actionValue(),
                           pictureSizeAfter(m_dbTag, *ui->BarcodeSettings));
        // Updated only after the insertion succeeded, so the next Apply's pictureSizeAfter
        // compares with this picture.
        m_dbTag = definition;
        QTextCursor cursor = m_editor->textCursor();
        const int end = cursor.position();
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        m_editor->setTextCursor(cursor);
    } catch (const Exception &) {
        showError(QStringLiteral("Unable to read this field as a barcode!\r\n"
                                 "Some barcode types accept only numbers!"));
    }
}

void TfrmBuildBC::done(int result)
{
    // Runs FormClose at most once per preparation, and never before one.
    if (!m_closed) {
        m_closed = true;
        FormClose();
    }
    QDialog::done(result);
}

void TfrmBuildBC::FormClose()
{
    // The placeholder the Bar Code command inserted and nobody applied goes again.
    finishFieldDialog(m_editor, m_newBarcode);
}
