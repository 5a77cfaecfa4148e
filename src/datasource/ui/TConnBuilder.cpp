#include "TConnBuilder.h"

#include "ConnectionString.h"
#include "DataAccess.h"
#include "ProviderError.h"
#include "TTitleFit.h"
#include "TfrmODBCList.h"
#include "UserPrompts.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

TConnBuilder::TConnBuilder(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TConnBuilder"));
    setWindowTitle(tr("Data Link Properties"));
    auto *top = new QVBoxLayout(this);
    TTitleFit::apply(this);
    m_kept = new QLabel(tr("The settings below do not show all of this connection string. It is "
                           "kept as it is unless you change a setting."),
                        this);
    m_kept->setObjectName(QStringLiteral("lblKept"));
    m_kept->setWordWrap(true);
    m_kept->hide();
    top->addWidget(m_kept);
    m_form = new QFormLayout;
    top->addLayout(m_form);
    m_provider = new QComboBox(this);
    m_provider->setObjectName(QStringLiteral("cbProvider"));
    m_provider->addItems({tr("MS Access Database"), tr("MS Excel WorkBook"),
                          tr("Folder of CSV text files"), tr("SQLite database"),
                          tr("PostgreSQL server"), tr("ODBC driver")});
    m_form->addRow(tr("Provider:"), m_provider);
    auto line = [this](const char *name) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(name));
        return edit;
    };
    m_file = line("eFile");
    m_browse = new QPushButton(tr("Browse..."), this);
    m_browse->setObjectName(QStringLiteral("btnBrowse"));
    m_browse->setAutoDefault(false);
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(m_file);
    fileRow->addWidget(m_browse);
    m_form->addRow(tr("File or folder:"), fileRow);
    m_driver = new QComboBox(this);
    m_driver->setObjectName(QStringLiteral("cbDriver"));
    m_driver->addItems(odbcDrivers());
    m_form->addRow(tr("ODBC driver:"), m_driver);
    m_host = line("eHost");
    m_form->addRow(tr("Server:"), m_host);
    m_port = line("ePort");
    m_form->addRow(tr("Port:"), m_port);
    m_database = line("eDatabase");
    m_form->addRow(tr("Database:"), m_database);
    m_user = line("eUser");
    m_form->addRow(tr("User name:"), m_user);
    m_password = line("ePassword");
    m_password->setEchoMode(QLineEdit::Password);
    m_form->addRow(tr("Password:"), m_password);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton *test = buttons->addButton(tr("Test Connection"), QDialogButtonBox::ActionRole);
    test->setObjectName(QStringLiteral("btnTest"));
    top->addWidget(buttons);
    connect(m_provider, &QComboBox::currentIndexChanged, this, &TConnBuilder::providerChanged);
    connect(m_provider, &QComboBox::currentIndexChanged, this, &TConnBuilder::settingChanged);
    connect(m_driver, &QComboBox::currentTextChanged, this, &TConnBuilder::settingChanged);
    for (QLineEdit *edit : {m_file, m_host, m_port, m_database, m_user, m_password})
        connect(edit, &QLineEdit::textChanged, this, &TConnBuilder::settingChanged);
    for (QLineEdit *edit : {m_host, m_port, m_user})
        connect(edit, &QLineEdit::textEdited, this, &TConnBuilder::serverOrUserChanged);
    connect(m_password, &QLineEdit::textEdited, this, [this] { m_passwordTaken = false; });
    connect(m_browse, &QPushButton::clicked, this, &TConnBuilder::browse);
    connect(test, &QPushButton::clicked, this, &TConnBuilder::TestClick);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    providerChanged();
}

QStringList TConnBuilder::odbcDrivers()
{
    const QString folder = qEnvironmentVariable("ODBCSYSINI", QStringLiteral("/etc"));
    QSettings ini(QDir(folder).filePath(QStringLiteral("odbcinst.ini")), QSettings::IniFormat);
    QStringList drivers = ini.childGroups();
    drivers.removeAll(QStringLiteral("ODBC"));
    return drivers;
}

void TConnBuilder::settingChanged()
{
    if (!m_taking)
        m_changed = true;
}

void TConnBuilder::serverOrUserChanged()
{
    if (!m_passwordTaken)
        return;
    m_passwordTaken = false;
    m_password->clear();
}

void TConnBuilder::providerChanged()
{
    const int p = m_provider->currentIndex();
    const bool file = p == Access || p == Excel || p == TextFolder || p == SQLite;
    const bool server = p == PostgreSQL || p == Odbc;
    m_form->setRowVisible(1, file); // the file row, after the provider
    m_form->setRowVisible(m_driver, p == Odbc);
    m_form->setRowVisible(m_host, server);
    m_form->setRowVisible(m_port, server);
    m_form->setRowVisible(m_database, server);
    m_form->setRowVisible(m_user, server);
    m_form->setRowVisible(m_password, server);
}

void TConnBuilder::browse()
{
    TUserPrompts &prompts = TUserPrompts::current();
    QString path;
    switch (m_provider->currentIndex()) {
    case Access:
        path =
            prompts.openFileName(tr("Open"), m_file->text(), tr("MS Access files (*.mdb *.accdb)"));
        break;
    case Excel:
        path =
            prompts.openFileName(tr("Open"), m_file->text(), tr("MS Excel files (*.xls *.xlsx)"));
        break;
    case TextFolder:
        path = prompts.folderName(tr("Browse for folder where Data Source can be found."),
                                  m_file->text());
        break;
    default:
        path = prompts.openFileName(tr("Open"), m_file->text(), tr("SQLite databases (*)"));
        break;
    }
    if (!path.isEmpty())
        m_file->setText(path);
}

QString TConnBuilder::connectionString() const
{
    const QString file = m_file->text();
    TConnectionString cs;
    switch (m_provider->currentIndex()) {
    case Access:
        return TfrmODBCList::accessConnection(file);
    case Excel:
        return TfrmODBCList::excelConnection(file);
    case TextFolder:
        return TfrmODBCList::csvConnection(file);
    case SQLite:
        cs.setValue(QStringLiteral("Provider"), QStringLiteral("SQLite"));
        cs.setValue(QStringLiteral("Data Source"), file);
        return cs.toString();
    case PostgreSQL:
        cs.setValue(QStringLiteral("Provider"), QStringLiteral("PostgreSQL"));
        cs.setValue(QStringLiteral("Host"), m_host->text());
        if (!m_port->text().isEmpty())
            cs.setValue(QStringLiteral("Port"), m_port->text());
        cs.setValue(QStringLiteral("Database"), m_database->text());
        cs.setValue(QStringLiteral("User ID"), m_user->text());
        cs.setValue(QStringLiteral("Password"), m_password->text());
        return cs.toString();
    default:
        cs.setValue(QStringLiteral("Driver"), m_driver->currentText(), true);
        if (!m_host->text().isEmpty())
            cs.setValue(QStringLiteral("Server"), m_host->text());
        if (!m_port->text().isEmpty())
            cs.setValue(QStringLiteral("Port"), m_port->text());
        cs.setValue(QStringLiteral("Database"), m_database->text());
        if (!m_user->text().isEmpty())
            cs.setValue(QStringLiteral("UID"), m_user->text());
        if (!m_password->text().isEmpty())
            cs.setValue(QStringLiteral("PWD"), m_password->text());
        return cs.toString();
    }
}

namespace {

// Whether two strings hold the same entries, in any order.
bool sameEntries(const QString &a, const QString &b)
{
    try {
        const TConnectionString x = TConnectionString::parse(a);
        const TConnectionString y = TConnectionString::parse(b);
        if (x.entries().size() != y.entries().size())
            return false;
        for (const auto &entry : x.entries()) {
            if (!y.contains(entry.key) || y.value(entry.key) != entry.value)
                return false;
        }
        return true;
    } catch (const EProviderError &) {
        return false;
    }
}

} // namespace

bool TConnBuilder::takeInitial(const QString &initial)
{
    TConnectionString cs;
    try {
        cs = TConnectionString::parse(initial);
    } catch (const EProviderError &) {
        return false;
    }
    const QString provider = cs.value(QStringLiteral("Provider"));
    const QString extended = cs.value(QStringLiteral("Extended Properties"));
    if (provider.compare(QLatin1String("PostgreSQL"), Qt::CaseInsensitive) == 0) {
        m_provider->setCurrentIndex(PostgreSQL);
        m_host->setText(cs.value(QStringLiteral("Host")));
        m_port->setText(cs.value(QStringLiteral("Port")));
        m_database->setText(cs.value(QStringLiteral("Database")));
        m_user->setText(cs.value(QStringLiteral("User ID")));
        m_password->setText(cs.password());
    } else if (provider.compare(QLatin1String("SQLite"), Qt::CaseInsensitive) == 0) {
        m_provider->setCurrentIndex(SQLite);
        m_file->setText(cs.value(QStringLiteral("Data Source")));
    } else if (provider.isEmpty() && cs.contains(QStringLiteral("Driver"))) {
        m_provider->setCurrentIndex(Odbc);
        m_driver->setCurrentText(cs.value(QStringLiteral("Driver")));
        m_host->setText(cs.value(QStringLiteral("Server")));
        m_port->setText(cs.value(QStringLiteral("Port")));
        m_database->setText(cs.value(QStringLiteral("Database")));
        m_user->setText(cs.value(QStringLiteral("UID")));
        m_password->setText(cs.password());
    } else if (provider.startsWith(QLatin1String("Microsoft.Jet"), Qt::CaseInsensitive) &&
               (extended.isEmpty() ||
                extended.contains(QLatin1String("excel"), Qt::CaseInsensitive))) {
        m_provider->setCurrentIndex(extended.isEmpty() ? Access : Excel);
        m_file->setText(cs.value(QStringLiteral("Data Source")));
    } else if (provider.startsWith(QLatin1String("MSDASQL"), Qt::CaseInsensitive)) {
        try {
            const QString folder = TConnectionString::parse(extended).value(QStringLiteral("DBQ"));
            if (folder.isEmpty())
                return false;
            m_provider->setCurrentIndex(TextFolder);
            m_file->setText(folder);
        } catch (const EProviderError &) {
            return false;
        }
    } else {
        // A data source name, a Jet text folder, a provider of its own: nothing here shows it.
        return false;
    }
    m_passwordTaken = !m_password->text().isEmpty();
    return sameEntries(connectionString(), initial);
}

QString TConnBuilder::BuildConnectionString(const QString &initial)
{
    m_changed = false;
    if (!initial.isEmpty()) {
        m_taking = true;
        m_kept->setVisible(!takeInitial(initial));
        m_taking = false;
    }
    if (exec() != QDialog::Accepted)
        return initial;
    return initial.isEmpty() || m_changed ? connectionString() : initial;
}

void TConnBuilder::TestClick()
{
    TDataConnection connection;
    connection.setConnectionString(connectionString());
    try {
        connection.open();
        const int tables = int(connection.tableNames().size());
        TUserPrompts::current().message(
            TUserPrompts::Information,
            tr("Test connection succeeded: %n table(s).", nullptr, tables), TUserPrompts::Ok,
            TUserPrompts::Ok);
    } catch (const EProviderError &e) {
        TUserPrompts::current().message(TUserPrompts::Error,
                                        tr("Test connection failed:") + QStringLiteral("\r\n") +
                                            e.message(),
                                        TUserPrompts::Ok, TUserPrompts::Ok);
    }
}
