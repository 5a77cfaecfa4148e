#pragma once

#include <QDialog>

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;

// Our stand-in for the system's data link properties dialog: a provider of the data-access
// layer, its few settings, a test of the connection, and the connection string that results.
class TConnBuilder : public QDialog
{
    Q_OBJECT
public:
    enum Provider
    {
        Access,
        Excel,
        TextFolder,
        SQLite,
        PostgreSQL,
        Odbc
    };

    explicit TConnBuilder(QWidget *parent = nullptr);

    // The built string (password included), or initial when the user cancels. A string the
    // settings cannot show whole (a DSN, a provider or options of its own) comes back as it
    // was unless the user changes a setting, and so does any string the user leaves alone.
    QString BuildConnectionString(const QString &initial);
    // The string for the current settings.
    QString connectionString() const;
    // The ODBC drivers unixODBC lists in its odbcinst.ini.
    static QStringList odbcDrivers();

    void TestClick();

private:
    void providerChanged();
    void browse();
    // Shows the settings of the string; false when they cannot show all of it.
    bool takeInitial(const QString &initial);
    void settingChanged();
    void serverOrUserChanged();

    QComboBox *m_provider;
    QFormLayout *m_form;
    QLineEdit *m_file;
    QPushButton *m_browse;
    QComboBox *m_driver;
    QLineEdit *m_host;
    QLineEdit *m_port;
    QLineEdit *m_database;
    QLineEdit *m_user;
    QLineEdit *m_password;
    QLabel *m_kept;
    bool m_taking = false;
    bool m_changed = false;
    // The password came with the initial string: it belongs to that server and user.
    bool m_passwordTaken = false;
};
