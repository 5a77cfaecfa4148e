#include "PasswordDialog.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QPointer>

TPasswordPrompt passwordDialog(QWidget *parent)
{
    QPointer<QWidget> owner(parent);
    return [owner](const QString &source, QString &password) {
        bool ok = false;
        const QString text = QInputDialog::getText(
            owner.data(), QInputDialog::tr("Data Source Password"),
            QInputDialog::tr("The data source needs a password:\n%1").arg(source),
            QLineEdit::Password, QString(), &ok);
        if (ok)
            password = text;
        return ok;
    };
}
