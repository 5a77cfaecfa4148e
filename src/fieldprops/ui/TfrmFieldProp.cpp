#include "TfrmFieldProp.h"

#include "EditorFields.h"
#include "FieldFormatter.h"
#include "FieldPropLists.h"
#include "FormatParams.h"
#include "TBarcodeSettings.h"
#include "ShrinkToFitRow.h"
#include "TTitleFit.h"
#include "TdmDataSrc.h"
#include "UserPrompts.h"
#include "ui_TfrmFieldProp.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>

#include <QButtonGroup>
#include <QFileInfo>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

namespace {

const QString LineBreak = QStringLiteral("\r\n");

// An Apply that cannot go on; the message is the page's.
struct ApplyFailure
{
    QString message;
};

void showMessage(TUserPrompts::Kind kind, const QString &text)
{
    TUserPrompts::current().message(kind, text, TUserPrompts::Ok, TUserPrompts::Ok);
}

// The tag of the item at a document position of the editor; empty when there is none.
QString tagAt(QTextEdit *editor, int position)
{
    const TBlockItems items(editor->document()->findBlock(position));
    const auto at = items.itemAt(position);
    return at ? items.itemTag(at->item) : QString();
}

} // namespace

TfrmFieldProp::TfrmFieldProp(TdmDataSrc &dataSource, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmFieldProp>()), m_dataSource(dataSource)
{
    ui->setupUi(this);
    // Whether the field's line goes when it and the line's other fields merge empty.
    m_removeEmptyLine = new QCheckBox(tr("Remove this line when its fields are empty"), this);
    m_removeEmptyLine->setObjectName(QStringLiteral("chkRemoveEmptyLine"));
    ui->formatLayout->addWidget(m_removeEmptyLine);
    // Whether the field's text may shrink, down to a smallest size, where its label's content
    // does not fit.
    const TShrinkToFitRow shrinkRow(this, tr("Shrink text to fit the label, down to"), tr(" pt"),
                                    DefaultShrinkToFitPoints);
    m_shrink = shrinkRow.check;
    m_shrink->setObjectName(QStringLiteral("chkShrinkToFit"));
    m_shrinkPoints = shrinkRow.points;
    ui->formatLayout->addLayout(shrinkRow.layout);
    TTitleFit::apply(this);
    auto *content = new QButtonGroup(this);
    content->addButton(ui->rbImageContent0, TTagImageFmt::ColumnHoldsImage);
    content->addButton(ui->rbImageContent1, TTagImageFmt::FullPath);
    content->addButton(ui->rbImageContent2, TTagImageFmt::RelativePath);
    ui->rbImageContent0->setChecked(true);
    auto *actions = new QButtonGroup(this);
    actions->addButton(ui->rbAction0, raNone);
    actions->addButton(ui->rbAction1, raReadBefore);
    actions->addButton(ui->rbAction2, raReadAfter);
    ui->rbAction0->setChecked(true);

    m_settings = TFormatSettings::fromLocale(QLocale());
    m_localeSymbol = m_settings.currencySymbol;
    m_localeThousand = m_settings.thousandSeparator;
    ui->eSymbol->setText(m_settings.currencySymbol);
    ui->cbUseSymbol->setChecked(!m_settings.currencySymbol.isEmpty());
    ui->cbThousand->setChecked(!m_settings.thousandSeparator.isNull());
    ui->elDecimals->setValue(m_settings.currencyDecimals);
    fillNegativeFormats();
    // The mask list offers examples; none is chosen until a format says so.
    ui->cbStringMask->setCurrentIndex(-1);
    ui->cbRightFill->setChecked(false);
    ui->cbDateTimeFmt->addItems({m_settings.shortDateFormat, m_settings.shortTimeFormat,
                                 m_settings.longDateFormat, m_settings.longTimeFormat,
                                 m_settings.shortDateFormat + u' ' + m_settings.longTimeFormat});
    ui->cbDateTimeFmt->setCurrentIndex(0);

    connect(ui->btnApply, &QPushButton::clicked, this, &TfrmFieldProp::btnApplyClick);
    connect(ui->btnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(actions, &QButtonGroup::idClicked, this, &TfrmFieldProp::rgActionClick);
    connect(ui->btnDefImage, &QToolButton::clicked, this, &TfrmFieldProp::btnDefImageClick);
    connect(ui->elDefaultImg, &QLineEdit::editingFinished, this, &TfrmFieldProp::elDefaultImgExit);
    connect(ui->btnRootFolder, &QToolButton::clicked, this, &TfrmFieldProp::btnRootFolderClick);
    connect(ui->cbUseSymbol, &QCheckBox::clicked, this, &TfrmFieldProp::cbUseSymbolClick);
    connect(ui->eSymbol, &QLineEdit::textChanged, this, &TfrmFieldProp::eSymbolChange);
    connect(ui->cbThousand, &QCheckBox::clicked, this, &TfrmFieldProp::cbThousandClick);
    connect(ui->elDecimals, &QSpinBox::valueChanged, this, &TfrmFieldProp::elDecimalsChange);
    connect(ui->lbNegNumber, &QListWidget::currentRowChanged, this,
            &TfrmFieldProp::lbNegNumberClick);
}

TfrmFieldProp::~TfrmFieldProp() = default;

TBarcodeSettings *TfrmFieldProp::barcodeSettings() const
{
    return ui->BarcodeSettings;
}

void TfrmFieldProp::fillNegativeFormats()
{
    // Rebuilding moves the current row; that is not the user's choice.
    const QSignalBlocker blocker(ui->lbNegNumber);
    ui->lbNegNumber->clear();
    ui->lbNegNumber->addItems(negativeFormatTexts(m_settings));
    ui->lbNegNumber->setCurrentRow(m_settings.negCurrFormat);
}

bool TfrmFieldProp::PrepareForCurrentField(QTextEdit *editor)
{
    m_editor = editor;
    m_fieldStart = selectFieldAtCaret(editor);
    m_tag.parse(tagAt(editor, m_fieldStart));
    if (!m_tag.valid()) {
        showMessage(TUserPrompts::Error, QStringLiteral("Field with old format!"));
        return false;
    }
    m_dbTag.parse(m_tag.data());
    if (!m_dbTag.valid()) {
        showMessage(TUserPrompts::Error, QStringLiteral("Field DB with old format!"));
        return false;
    }
    const TDataQuery &query = m_dataSource.ADOQuery1;
    ui->btnApply->setEnabled(query.active() && !query.eof());
    setWindowTitle(fieldPropCaption(m_dbTag.columnName(), m_dbTag.dataType()));
    m_removeEmptyLine->setChecked(m_dbTag.removesEmptyLine());
    const double shrinkTo = m_dbTag.shrinkToFit();
    m_shrink->setChecked(shrinkTo > 0);
    m_shrinkPoints->setValue(shrinkTo > 0 ? shrinkTo : DefaultShrinkToFitPoints);
    ui->pcAll->setCurrentIndex(0);
    const int page = formatPageFor(m_dbTag.formatKind(), m_dbTag.dataType(), &m_newField);
    ui->pcFormat->setCurrentIndex(page);
    loadPage(page);
    // The current record's value is what the barcode page's Apply paints: checked now, so
    // that the page names a value its symbology cannot carry before Apply refuses it.
    QString code;
    if (query.active() && !query.eof()) {
        const int column = query.indexOf(m_dbTag.columnName());
        try {
            if (column >= 0)
                code = query.isNull(column) ? QStringLiteral("0") : query.text(column);
        } catch (const Exception &) {
            // A value that cannot be read as text: Apply says so in its own words.
        }
    }
    ui->BarcodeSettings->setCode(code);
    const int action = m_tag.actionValue();
    if (action < 3) {
        (action == raReadBefore  ? ui->rbAction1
         : action == raReadAfter ? ui->rbAction2
                                 : ui->rbAction0)
            ->setChecked(true);
    } else {
        ui->rbAction0->setChecked(true);
        m_tag.setAction(raNone);
    }
    ui->BarcodeSettings->connectColorLists();
    m_closed = false;
    return true;
}

void TfrmFieldProp::loadPage(int page)
{
    const QString params = m_dbTag.formatParameters();
    switch (page) {
    case fmImage: {
        const TTagImageFmt image = TTagImageFmt::read(params);
        (image.contentKind == TTagImageFmt::ColumnHoldsImage ? ui->rbImageContent0
         : image.contentKind == TTagImageFmt::RelativePath   ? ui->rbImageContent2
                                                             : ui->rbImageContent1)
            ->setChecked(true);
        ui->elDefaultImg->setText(image.defaultImage);
        ui->elImgsRootFolder->setText(image.rootFolder);
        break;
    }
    case fmBarcode:
        ui->BarcodeSettings->loadFormat(TBarcodeFormatParams::read(params));
        break;
    case fmNumber: {
        const TNumberFormatParams number = TNumberFormatParams::read(params);
        if (number.applies) {
            m_settings.currencySymbol = number.currencySymbol;
            m_settings.thousandSeparator = number.thousandsSeparator;
            m_settings.currencyDecimals = number.decimals;
            m_settings.negCurrFormat = number.negativePattern;
        }
        const TFormatSettings loaded = m_settings; // the boxes' change handlers write back
        ui->eSymbol->setText(loaded.currencySymbol);
        ui->cbUseSymbol->setChecked(!loaded.currencySymbol.isEmpty());
        ui->cbThousand->setChecked(!loaded.thousandSeparator.isNull());
        ui->elDecimals->setValue(loaded.currencyDecimals);
        m_settings = loaded;
        ui->cbNegNumbersRed->setChecked(number.negativeRed);
        ui->elStringDef->setText(number.nullText);
        fillNegativeFormats();
        break;
    }
    case fmString: {
        const TStringFormatParams string = TStringFormatParams::read(params);
        ui->cbStringMask->setCurrentText(string.mask);
        ui->cbRightFill->setChecked(string.rightToLeft);
        ui->elStringDef->setText(string.nullText);
        break;
    }
    case fmDateTime: {
        const TDateTimeFormatParams dateTime = TDateTimeFormatParams::read(params);
        const QString format = dateTime.format.value_or(ui->cbDateTimeFmt->itemText(0));
        int index = ui->cbDateTimeFmt->findText(format);
        if (index < 0) {
            ui->cbDateTimeFmt->addItem(format);
            index = ui->cbDateTimeFmt->count() - 1;
        }
        ui->cbDateTimeFmt->setCurrentIndex(index);
        ui->cbExpirationDate->setChecked(dateTime.expiration);
        ui->elStringDef->setText(dateTime.nullText);
        break;
    }
    default:
        break;
    }
}

int TfrmFieldProp::currentColumn() const
{
    const TDataQuery &query = m_dataSource.ADOQuery1;
    if (!query.active() || query.eof())
        throw ApplyFailure{};
    const int column = query.indexOf(m_dbTag.columnName());
    if (column < 0)
        throw ApplyFailure{};
    return column;
}

void TfrmFieldProp::btnApplyClick()
{
    if (!ui->btnApply->isEnabled() || !m_editor)
        return;
    static const QString messages[FormatPageCount] = {
        QStringLiteral("Unable to read field!"),
        QStringLiteral("Unable to read this field as a barcode!") + LineBreak +
            QStringLiteral("Some barcode types accept only numbers!"),
        QStringLiteral("Unable to read this field as a number!"),
        QStringLiteral("Unable to read this field as a string!"),
        QStringLiteral("Unable to read this field as date/time!")};
    const int page = ui->pcFormat->currentIndex();
    // A failed Apply leaves the tag as it was, in the template and here.
    const TFieldDBTag keptDefinition = m_dbTag;
    QString failure;
    try {
        switch (page) {
        case fmImage:
            applyImage();
            break;
        case fmBarcode:
            applyBarcode();
            break;
        case fmNumber:
            applyNumber();
            break;
        case fmString:
            applyString();
            break;
        case fmDateTime:
            applyDateTime();
            break;
        default:
            return;
        }
        return;
    } catch (const ApplyFailure &error) {
        failure = error.message.isEmpty() ? messages[page] : error.message;
    } catch (const Exception &) {
        failure = messages[page];
    }
    m_dbTag = keptDefinition;
    showMessage(TUserPrompts::Error, failure);
}

void TfrmFieldProp::storeFormat(int kind, const QString &parameters)
{
    m_dbTag.setFormatParameters(parameters);
    m_dbTag.setFormatKind(kind);
    m_dbTag.setRemovesEmptyLine(m_removeEmptyLine->isChecked());
    m_dbTag.setShrinkToFit(m_shrink->isChecked() ? m_shrinkPoints->value() : 0);
}

void TfrmFieldProp::applyNumber()
{
    const int column = currentColumn();
    const TDataQuery &query = m_dataSource.ADOQuery1;
    if (query.isNull(column)) {
        m_displayText = ui->elStringDef->text();
    } else {
        bool ok = false;
        const double value = query.number(column, &ok);
        if (!ok)
            throw ApplyFailure{};
        m_displayText = formatCurrency(value, m_settings);
    }
    TNumberFormatParams number;
    number.applies = true;
    number.currencySymbol = m_settings.currencySymbol;
    number.thousandsSeparator = m_settings.thousandSeparator;
    number.decimals = quint8(m_settings.currencyDecimals);
    number.negativePattern = quint8(m_settings.negCurrFormat);
    number.negativeRed = ui->cbNegNumbersRed->isChecked();
    number.nullText = ui->elStringDef->text();
    storeFormat(fmNumber, number.text());
    if (m_displayText.trimmed().isEmpty()) {
        showMessage(TUserPrompts::Information,
                    QStringLiteral("The formating result is empty!") + LineBreak +
                        QStringLiteral("Zero will be used in the template,") + LineBreak +
                        QStringLiteral("but when printing, nothing will appear!"));
        m_displayText = QStringLiteral("0");
    }
    writeBackText();
}

void TfrmFieldProp::applyString()
{
    const int column = currentColumn();
    const TDataQuery &query = m_dataSource.ADOQuery1;
    QString text = query.isNull(column) ? QString() : query.text(column);
    const QString mask = ui->cbStringMask->currentText();
    const bool rightFill = ui->cbRightFill->isChecked();
    if (!mask.isEmpty())
        text = rightFill ? maskRightToLeft(text, mask) : maskLeftToRight(text, mask);
    TStringFormatParams string;
    string.mask = mask;
    string.rightToLeft = rightFill && !mask.isEmpty();
    string.nullText = ui->elStringDef->text();
    storeFormat(fmString, string.text());
    if (text.trimmed().isEmpty()) {
        text = string.nullText;
        if (text.trimmed().isEmpty()) {
            showMessage(TUserPrompts::Information,
                        QStringLiteral("The formating result is empty!") + LineBreak +
                            QStringLiteral("The Field Name will be used in the template,") +
                            LineBreak + QStringLiteral("but when printing, nothing will appear!"));
        }
    }
    m_displayText = text;
    writeBackText();
}

void TfrmFieldProp::applyDateTime()
{
    const int column = currentColumn();
    const TDataQuery &query = m_dataSource.ADOQuery1;
    TDateTimeFormatParams dateTime;
    dateTime.format = ui->cbDateTimeFmt->currentText();
    dateTime.expiration = ui->cbExpirationDate->isChecked();
    dateTime.nullText = ui->elStringDef->text();
    QString text;
    // A null value has no moment to format: it prints as the null string, as the merge does.
    if (!query.isNull(column)) {
        bool ok = false;
        QDateTime moment;
        if (dateTime.expiration) {
            const qint64 days = query.integer(column, &ok);
            if (ok)
                moment = QDateTime::currentDateTime().addDays(days);
        } else {
            moment = query.dateTime(column, &ok);
        }
        if (!ok || !moment.isValid())
            throw ApplyFailure{};
        text = formatDateTime(*dateTime.format, moment, m_settings);
    }
    storeFormat(fmDateTime, dateTime.text());
    if (text.trimmed().isEmpty())
        text = dateTime.nullText;
    m_displayText = text;
    writeBackText();
}

bool TfrmFieldProp::defaultImageLoads(TPicture &picture) const
{
    const QString path = ui->elDefaultImg->text();
    return !path.isEmpty() && loadPictureFromFile(picture, path);
}

void TfrmFieldProp::applyImage()
{
    const int column = currentColumn();
    const TDataQuery &query = m_dataSource.ADOQuery1;
    TTagImageFmt image;
    image.contentKind = ui->rbImageContent0->isChecked()   ? TTagImageFmt::ColumnHoldsImage
                        : ui->rbImageContent2->isChecked() ? TTagImageFmt::RelativePath
                                                           : TTagImageFmt::FullPath;
    TPicture picture;
    bool loaded = false;
    if (!query.isNull(column)) {
        if (image.contentKind == TTagImageFmt::ColumnHoldsImage) {
            // A fresh picture, as the merge passes: what loads here prints there.
            loaded = loadPictureFromBytes(picture, query.bytes(column));
        } else {
            image.rootFolder = ui->elImgsRootFolder->text();
            const QString path = fieldPicturePath(image, query.text(column));
            // Only a name with a folder is looked up: a bare name would be found, or not,
            // in whatever folder the program happens to run in.
            if (path.contains(u'/') || path.contains(u'\\'))
                loaded = loadPictureFromFile(picture, path);
        }
        if (!loaded)
            showMessage(TUserPrompts::Error,
                        QStringLiteral("Unable to read this field as an image!"));
    }
    if (!loaded && !defaultImageLoads(picture))
        throw ApplyFailure{QStringLiteral("Field and Default Image could not be used!")};
    TPicture probe;
    if (!ui->elDefaultImg->text().isEmpty() && !defaultImageLoads(probe))
        ui->elDefaultImg->clear();
    image.defaultImage = ui->elDefaultImg->text();
    image.rootFolder = ui->elImgsRootFolder->text();
    storeFormat(fmImage, image.text());
    writeBackPicture(picture.graphic);
}

void TfrmFieldProp::applyBarcode()
{
    const int column = currentColumn();
    const TDataQuery &query = m_dataSource.ADOQuery1;
    const QString text = query.isNull(column) ? QStringLiteral("0") : query.text(column);
    const TFieldDBTag before = m_dbTag;
    const TBarcodeFormatParams params = ui->BarcodeSettings->paint(text);
    storeFormat(fmBarcode, params.text());
    writeBackPicture(ui->BarcodeSettings->pictureGraphic(),
                     pictureSizeAfter(before, *ui->BarcodeSettings));
}

void TfrmFieldProp::writeBackText()
{
    m_newField = false;
    const QString text = m_displayText.isEmpty() ? m_dbTag.columnName() : m_displayText;
    const int start = m_editor->textCursor().selectionStart();
    insertTextField(m_editor, text, m_dbTag.text(), tkDataField, m_tag.actionValue());
    reselect(start);
}

void TfrmFieldProp::writeBackPicture(const TGraphicPtr &graphic, std::optional<QSize> size)
{
    m_newField = false;
    const int start = m_editor->textCursor().selectionStart();
    insertPictureField(m_editor, graphic, m_dbTag.text(), tkDataField, m_tag.actionValue(), size);
    reselect(start);
}

void TfrmFieldProp::reselect(int start)
{
    QTextCursor cursor = m_editor->textCursor();
    const int end = cursor.position();
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    m_editor->setTextCursor(cursor);
}

void TfrmFieldProp::rgActionClick()
{
    const int action = ui->rbAction1->isChecked()   ? raReadBefore
                       : ui->rbAction2->isChecked() ? raReadAfter
                                                    : raNone;
    if (m_tag.valid())
        m_tag.setAction(action);
}

void TfrmFieldProp::btnDefImageClick()
{
    // The formats the picture loader knows by extension.
    static const QString filters = QStringLiteral(
        "All pictures (*.bmp *.dib *.jpg *.jpeg *.jpe *.jfif *.gif *.png *.ico);;"
        "Bitmaps (*.bmp *.dib);;JPEG images (*.jpg *.jpeg *.jpe *.jfif);;GIF images (*.gif);;"
        "PNG images (*.png);;Icons (*.ico)");
    const QString file = TUserPrompts::current().openFileNameWithFilter(
        QStringLiteral("Picture"), QFileInfo(ui->elDefaultImg->text()).path(), filters,
        m_pictureFilter, QStringLiteral("bmp"));
    if (file.isEmpty())
        return;
    TPicture picture;
    if (!loadPictureFromFile(picture, file)) {
        showMessage(TUserPrompts::Error, QStringLiteral("Error Loading Image File!"));
        return;
    }
    ui->elDefaultImg->setText(file);
    elDefaultImgExit();
}

void TfrmFieldProp::elDefaultImgExit()
{
    m_defaultImageChecked = false;
    if (ui->elDefaultImg->text().isEmpty())
        return;
    TPicture picture;
    if (defaultImageLoads(picture)) {
        m_defaultImageChecked = true;
        return;
    }
    showMessage(TUserPrompts::Error, QStringLiteral("Unable to read the default image!") +
                                         LineBreak +
                                         QStringLiteral("This image will not be used."));
}

void TfrmFieldProp::btnRootFolderClick()
{
    const QString from = !ui->elImgsRootFolder->text().isEmpty()
                             ? ui->elImgsRootFolder->text()
                             : QFileInfo(ui->elDefaultImg->text()).path();
    const QString folder =
        TUserPrompts::current().folderName(QStringLiteral("Root folder of images"), from);
    if (!folder.isEmpty())
        ui->elImgsRootFolder->setText(folder);
}

void TfrmFieldProp::cbUseSymbolClick()
{
    m_settings.currencySymbol = ui->cbUseSymbol->isChecked() ? m_localeSymbol : QString();
    const QSignalBlocker blocker(ui->eSymbol);
    ui->eSymbol->setText(m_settings.currencySymbol);
}

void TfrmFieldProp::eSymbolChange()
{
    m_settings.currencySymbol = ui->eSymbol->text();
}

void TfrmFieldProp::cbThousandClick()
{
    m_settings.thousandSeparator = ui->cbThousand->isChecked() ? m_localeThousand : QChar();
}

void TfrmFieldProp::elDecimalsChange()
{
    m_settings.currencyDecimals = ui->elDecimals->value();
}

void TfrmFieldProp::lbNegNumberClick()
{
    const int row = ui->lbNegNumber->currentRow();
    if (row >= 0)
        m_settings.negCurrFormat = row;
}

void TfrmFieldProp::done(int result)
{
    if (!m_closed) {
        m_closed = true;
        FormClose();
    }
    QDialog::done(result);
}

void TfrmFieldProp::FormClose()
{
    // A field that was never formatted and not applied now either goes again.
    finishFieldDialog(m_editor, m_newField);
}
