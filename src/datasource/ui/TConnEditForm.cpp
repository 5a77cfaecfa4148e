#include "TConnEditForm.h"

#include "ConnectionString.h"
#include "Providers.h"
#include "TConnBuilder.h"
#include "TTitleFit.h"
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

// What the edit box shows in place of a password: the box never shows one, and the user sees
// that there is one, can leave it, type over it or delete it.
const QString Hidden = QStringLiteral("\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022");

// The text with each password value replaced by the placeholder, nothing else touched.
QString hidePasswords(const QString &text)
{
    QString shown = text;
    const auto secrets = TConnectionString::secrets(text);
    for (auto it = secrets.crbegin(); it != secrets.crend(); ++it)
        shown.replace(it->start, it->end - it->start, Hidden);
    return shown;
}

// The box's text as typed, except for placeholders still standing as password values: each
// gets its password back from the given text, written as it was there, when the box names
// the same source for the same user; otherwise it is emptied, so that a password never goes
// to another server or user than the one it was given for.
QString restorePasswords(const QString &box, const QString &given)
{
    if (!box.contains(Hidden))
        return box;
    const bool sameSource = TConnectionString::sameSource(box, given);
    const auto kept = TConnectionString::secrets(given);
    QString result = box;
    const auto secrets = TConnectionString::secrets(box);
    for (auto it = secrets.crbegin(); it != secrets.crend(); ++it) {
        if (box.mid(it->start, it->end - it->start) != Hidden)
            continue;
        QString password;
        if (sameSource) {
            for (const auto &k : kept) {
                if (k.key == it->key) {
                    password = given.mid(k.start, k.end - k.start);
                    break;
                }
            }
        }
        result.replace(it->start, it->end - it->start, password);
    }
    return result;
}

} // namespace

TConnEditForm::TConnEditForm(QWidget *parent) : QDialog(parent), ui(new Ui::TConnEditForm)
{
    ui->setupUi(this);
    TTitleFit::apply(this);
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
        m_given = text;
        ui->ConnectionString->setText(hidePasswords(text));
        ui->UseConnectionString->setChecked(true);
    }
    SourceButtonClick();
    if (exec() != QDialog::Accepted)
        return result;
    if (ui->UseConnectionString->isChecked()) {
        result = restorePasswords(ui->ConnectionString->text(), m_given);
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
    const QString initial = restorePasswords(ui->ConnectionString->text(), m_given);
    const QString built = m_builder(this, initial);
    m_given = built;
    ui->ConnectionString->setText(hidePasswords(built));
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
