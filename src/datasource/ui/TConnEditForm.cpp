#include "TConnEditForm.h"

#include "ConnectionString.h"
#include "ProviderError.h"
#include "Providers.h"
#include "TConnBuilder.h"
#include "UserPrompts.h"
#include "ui_TConnEditForm.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

const QString FileNameMarker = QStringLiteral("FILE NAME=");
// Paths longer than this are cut, as the system's own limit on a path does.
constexpr int MaxPath = 260;

bool hasFolderPart(const QString &path)
{
    return path.contains(u'/') || path.contains(QDir::separator());
}

// The string with its password values emptied, and the first password taken out.
QString withoutPassword(const QString &text, QString &password)
{
    try {
        const TConnectionString cs = TConnectionString::parse(text);
        password = cs.password();
        if (!password.isEmpty()) {
            QString result = cs.withoutPasswords().toString();
            if (!text.endsWith(u';') && result.endsWith(u';'))
                result.chop(1);
            return result;
        }
    } catch (const EProviderError &) {
    }
    password.clear();
    return text;
}

// Puts a kept password back where the string still has the emptied key.
QString withPassword(const QString &text, const QString &password)
{
    if (password.isEmpty())
        return text;
    try {
        TConnectionString cs = TConnectionString::parse(text);
        for (const auto &entry : cs.entries()) {
            if (TConnectionString::isPasswordKey(entry.key) && entry.value.isEmpty()) {
                cs.setValue(entry.key, password);
                QString result = cs.toString();
                // The string keeps its own ending: with or without the final ";".
                if (!text.endsWith(u';') && result.endsWith(u';'))
                    result.chop(1);
                return result;
            }
        }
    } catch (const EProviderError &) {
    }
    return text;
}

} // namespace

TConnEditForm::TConnEditForm(QWidget *parent) : QDialog(parent), ui(new Ui::TConnEditForm)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    m_builder = [](QWidget *owner, const QString &initial) {
        TConnBuilder builder(owner);
        return builder.BuildConnectionString(initial);
    };
    const QString folder = dataLinkFolder();
    if (!folder.isEmpty()) {
        QStringList names =
            QDir(folder).entryList({QStringLiteral("*.udl")}, QDir::Files | QDir::Hidden);
        names.sort(Qt::CaseInsensitive);
        ui->DataLinkFile->addItems(names);
    }
    ui->DataLinkFile->setCurrentIndex(-1);
    connect(ui->Browse, &QPushButton::clicked, this, &TConnEditForm::BrowseClick);
    connect(ui->Build, &QPushButton::clicked, this, &TConnEditForm::BuildClick);
    connect(ui->UseDataLinkFile, &QRadioButton::clicked, this, &TConnEditForm::SourceButtonClick);
    connect(ui->UseConnectionString, &QRadioButton::clicked, this,
            &TConnEditForm::SourceButtonClick);
    connect(ui->OkButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

TConnEditForm::~TConnEditForm() = default;

QString TConnEditForm::dataLinkFolder()
{
    const QString folder = ::dataLinkFolder();
    QDir().mkpath(folder);
    return folder;
}

QString TConnEditForm::EditConnectionString(const QString &text)
{
    QString result = text;
    ui->UseDataLinkFile->setChecked(true);
    if (text.startsWith(FileNameMarker)) {
        const QString path = text.mid(FileNameMarker.size(), MaxPath);
        const QFileInfo info(path);
        if (hasFolderPart(path) &&
            path.left(path.size() - info.fileName().size()) == dataLinkFolder() + u'/')
            ui->DataLinkFile->setEditText(info.fileName());
        else
            ui->DataLinkFile->setEditText(path);
    } else {
        ui->ConnectionString->setText(withoutPassword(text, m_password));
        ui->UseConnectionString->setChecked(true);
    }
    SourceButtonClick();
    if (exec() != QDialog::Accepted)
        return result;
    if (ui->UseConnectionString->isChecked()) {
        result = withPassword(ui->ConnectionString->text(), m_password);
    } else {
        const QString file = ui->DataLinkFile->currentText();
        if (file.isEmpty())
            result.clear();
        else if (hasFolderPart(file))
            result = FileNameMarker + file;
        else
            result = FileNameMarker + dataLinkFolder() + u'/' + file;
    }
    return result;
}

void TConnEditForm::BrowseClick()
{
    const QString current = ui->DataLinkFile->currentText();
    const QString folder =
        hasFolderPart(current) ? QFileInfo(current).absolutePath() : dataLinkFolder();
    const QString path = TUserPrompts::current().openFileName(tr("Choose a data link file"), folder,
                                                              tr("Data link files (*.udl)"));
    if (!path.isEmpty())
        ui->DataLinkFile->setEditText(path);
    ui->UseDataLinkFile->setChecked(true);
    SourceButtonClick();
}

void TConnEditForm::BuildClick()
{
    const QString initial = withPassword(ui->ConnectionString->text(), m_password);
    const QString built = m_builder(this, initial);
    ui->ConnectionString->setText(withoutPassword(built, m_password));
    ui->UseConnectionString->setChecked(true);
    SourceButtonClick();
}

void TConnEditForm::SourceButtonClick()
{
    const bool file = ui->UseDataLinkFile->isChecked();
    ui->DataLinkFile->setEnabled(file);
    ui->Browse->setEnabled(file);
    ui->ConnectionString->setEnabled(!file);
    ui->Build->setEnabled(!file);
    // The disabled box is greyed by the style itself; the enabled one takes the focus.
    if (file)
        ui->DataLinkFile->setFocus();
    else
        ui->ConnectionString->setFocus();
}
